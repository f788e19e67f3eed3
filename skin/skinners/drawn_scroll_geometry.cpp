#include "skin/skinners/drawn_scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace drawn_sb {

int ResolveMetric(int value, int metricIndex) {
    return value < 0 ? -value * GetSystemMetrics(metricIndex) : value;
}

bool RangeUsable(const SCROLLINFO& info) {
    return static_cast<std::int64_t>(info.nMax) >= static_cast<std::int64_t>(info.nPage) &&
           !(info.nPage == 0 && info.nMax == 0) && info.nMin < info.nMax;
}

bool BarUsable(const SCROLLINFO& info, UINT flags) {
    const UINT both = kFlagArrow1Disabled | kFlagArrow2Disabled;
    return (flags & both) != both && ((flags & kFlagAlwaysThumb) || RangeUsable(info));
}

Layout LayOut(const RECT& rect, bool vertical, int arrowLength, const SCROLLINFO& info,
              int minThumb) {
    Layout l;
    l.start = vertical ? rect.top : rect.left;
    l.end = vertical ? rect.bottom : rect.right;
    const int length = std::max(l.end - l.start, 0);
    l.arrow = lv::controls::arrow_length(length, arrowLength);
    l.channel = length - 2 * l.arrow;
    const lv::controls::ThumbSpan thumb =
        lv::controls::rounded_thumb(l.channel, l.arrow, info, minThumb);
    l.thumbLength = thumb.length;
    l.thumbStart = l.start + l.arrow + thumb.offset;
    // A thumb that fills the channel leaves nothing to press there; one of no length (a range
    // wider than a LONG) stands at the channel's start, so the whole channel pages down.
    const bool pressable = thumb.length < l.channel;
    lv::controls::ScrollBarMetrics metrics{.arrow = arrowLength};
    if (pressable && thumb.length <= 0)
        metrics.bare_track = ScrollPart::page_after;
    l.parts = lv::controls::lay_out_scroll_bar(rect, vertical, metrics,
                                               pressable ? thumb : lv::controls::ThumbSpan{});
    return l;
}

bool ThumbFits(const Layout& l, const SCROLLINFO& info, UINT flags) {
    const UINT both = kFlagArrow1Disabled | kFlagArrow2Disabled;
    return l.thumbLength > 0 && l.channel >= l.thumbLength && RangeUsable(info) &&
           (flags & both) != both;
}

int TrackPosition(const Layout& l, const SCROLLINFO& info, int thumbStart) {
    const int moved = thumbStart - (l.start + l.arrow);
    const std::int64_t range = static_cast<std::int64_t>(info.nMax) - info.nMin;
    if (range <= 0)
        return moved;
    return info.nMin +
           lv::controls::mul_div_rounded(moved, range - static_cast<std::int64_t>(info.nPage) + 1,
                                         l.channel - l.thumbLength);
}

} // namespace drawn_sb
