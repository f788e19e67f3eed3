#include "controls/scroll_geometry.h"

#include "win32/gdi.h"

#include <algorithm>
#include <cstdint>

namespace lv::controls {
namespace {

// Rectangles are worked out along a horizontal bar; a vertical bar swaps x and y.
RECT oriented(const RECT& r, bool vertical) {
    return vertical ? RECT{r.top, r.left, r.bottom, r.right} : r;
}

} // namespace

int mul_div_rounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0)
        return 0;
    const std::int64_t product = a * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const std::int64_t rounded =
        ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(std::clamp<std::int64_t>(rounded, INT32_MIN, INT32_MAX));
}

int arrow_length(int length, int arrow) {
    return std::min(arrow, std::max(0, length) / 2);
}

int arrow_length(int length, const ScrollBarMetrics& metrics) {
    return metrics.arrows_overlap ? metrics.arrow : arrow_length(length, metrics.arrow);
}

ScrollBarParts lay_out_scroll_bar(const RECT& bar, bool vertical, const ScrollBarMetrics& metrics,
                                  ThumbSpan thumb) {
    const RECT b = oriented(bar, vertical);
    const int arrow = arrow_length(b.right - b.left, metrics);
    const RECT first{b.left, b.top, b.left + arrow, b.bottom};
    const RECT second{b.right - arrow, b.top, b.right, b.bottom};
    const RECT track{first.right, b.top, second.left, b.bottom};
    RECT knob{};
    if (thumb.length > 0) {
        const int start = track.left + thumb.offset;
        knob = RECT{start, b.top + metrics.thumb_margin_before, start + thumb.length,
                    b.bottom - metrics.thumb_margin_after};
    }
    ScrollBarParts parts;
    parts.vertical = vertical;
    parts.first_arrow = oriented(first, vertical);
    parts.second_arrow = oriented(second, vertical);
    parts.track = oriented(track, vertical);
    parts.thumb = oriented(knob, vertical);
    parts.bare_track = metrics.bare_track;
    return parts;
}

int track_length(const ScrollBarParts& parts) {
    const RECT t = oriented(parts.track, parts.vertical);
    return t.right - t.left;
}

ThumbSpan proportional_thumb(int track, const window::ScrollNumbers& n, int position, int min_thumb,
                             int min_track) {
    if (!window::can_scroll(n) || track < std::max(min_thumb, min_track))
        return {};
    const long long span = static_cast<long long>(n.maximum) - n.minimum + 1;
    const int size = n.page == 0
                         ? min_thumb
                         : static_cast<int>(std::clamp<long long>(
                               track * static_cast<long long>(n.page) / span, min_thumb, track));
    const long long travel = track - size;
    const long long steps = static_cast<long long>(window::last_position(n)) - n.minimum;
    const long long from_start =
        std::clamp<long long>(static_cast<long long>(position) - n.minimum, 0, steps);
    return ThumbSpan{static_cast<int>(travel * from_start / steps), size};
}

ThumbSpan rounded_thumb(int track, int arrow, const SCROLLINFO& info, int min_thumb) {
    const std::int64_t range = static_cast<std::int64_t>(info.nMax) - info.nMin;
    int length = arrow;
    if (info.nPage != 0)
        length = range < 0 || range > 0x7FFFFFFE
                     ? 0
                     : std::max(mul_div_rounded(info.nPage, track, range + 1), min_thumb);
    const int room = track - length;
    if (length <= 0 || room <= 0)
        return ThumbSpan{0, length};
    const std::int64_t steps = range - std::max<std::int64_t>(info.nPage, 1) + 1;
    const int offset =
        mul_div_rounded(static_cast<std::int64_t>(info.nPos) - info.nMin, room, steps);
    return ThumbSpan{std::clamp(offset, 0, room), length};
}

ThumbSpan centred_thumb(int track, int length, const SCROLLINFO& info) {
    if (track < length)
        return {};
    // An empty range keeps the thumb at the track's start.
    const double range = static_cast<double>(info.nMax) - info.nMin;
    const double share = range > 0 ? (static_cast<double>(info.nPos) - info.nMin) / range : 0;
    const int centre = static_cast<int>(track * share);
    return ThumbSpan{std::clamp(centre - length / 2, 0, track - length), length};
}

ScrollBarParts scroll_bar_parts(const RECT& bar, bool vertical, const window::ScrollNumbers& n,
                                int thumb_position, const ScrollBarMetrics& metrics) {
    const RECT b = oriented(bar, vertical);
    const int length = std::max(0, static_cast<int>(b.right - b.left));
    const int track = length - 2 * arrow_length(length, metrics);
    return lay_out_scroll_bar(
        bar, vertical, metrics,
        proportional_thumb(track, n, thumb_position, metrics.min_thumb, metrics.min_track));
}

bool has_thumb(const ScrollBarParts& parts) {
    return !IsRectEmpty(&parts.thumb);
}

int along(const ScrollBarParts& parts, POINT at) {
    return parts.vertical ? at.y : at.x;
}

int leading_edge(const ScrollBarParts& parts, const RECT& r) {
    return parts.vertical ? r.top : r.left;
}

ScrollPart scroll_part_at(const ScrollBarParts& parts, POINT at) {
    if (PtInRect(&parts.first_arrow, at))
        return ScrollPart::first_arrow;
    if (PtInRect(&parts.second_arrow, at))
        return ScrollPart::second_arrow;
    if (!PtInRect(&parts.track, at))
        return ScrollPart::none;
    if (!has_thumb(parts))
        return parts.bare_track;
    if (PtInRect(&parts.thumb, at))
        return ScrollPart::thumb;
    return along(parts, at) < leading_edge(parts, parts.thumb) ? ScrollPart::page_before
                                                               : ScrollPart::page_after;
}

WORD scroll_code(ScrollPart part) {
    switch (part) {
    case ScrollPart::first_arrow:
        return SB_LINEUP;
    case ScrollPart::second_arrow:
        return SB_LINEDOWN;
    case ScrollPart::page_before:
        return SB_PAGEUP;
    case ScrollPart::page_after:
        return SB_PAGEDOWN;
    case ScrollPart::thumb:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

int position_for_thumb(const ScrollBarParts& parts, const window::ScrollNumbers& n,
                       int thumb_start) {
    const RECT t = oriented(parts.track, parts.vertical);
    const RECT k = oriented(parts.thumb, parts.vertical);
    const long long travel = (t.right - t.left) - (k.right - k.left);
    if (!has_thumb(parts) || travel <= 0)
        return n.position;
    const long long offset = std::clamp<long long>(thumb_start - t.left, 0, travel);
    const long long steps = static_cast<long long>(window::last_position(n)) - n.minimum;
    // Rounded to the nearest position, so that the thumb follows the pointer both ways alike.
    return static_cast<int>(n.minimum + (offset * steps + travel / 2) / travel);
}

} // namespace lv::controls
