// A drawn scroll bar laid out along its axis with the layer's scroll-bar geometry: the parts
// for hit testing, and the lengths painting and dragging work with. The thumb is sized by the
// drawn bars' own rule (rounded to the nearest pixel, as long as an arrow without a page).
#pragma once

#include "controls/scroll_geometry.h"
#include "win32/win32.h"

namespace drawn_sb {

using lv::controls::ScrollPart;

// Flag bits of a bar.
constexpr UINT kFlagArrow1Disabled = 0x1;
constexpr UINT kFlagArrow2Disabled = 0x2;
constexpr UINT kFlagAlwaysThumb = 0x4;
constexpr UINT kFlagWanted = 0x8;

// The bar's parts (a thumb only where a press can take it: shorter than the channel), and the
// lengths along it: arrows, channel and thumb, and the thumb's start (absolute, on the axis).
struct Layout {
    lv::controls::ScrollBarParts parts;
    int start = 0;
    int end = 0;
    int arrow = 0;
    int channel = 0;
    int thumbLength = 0;
    int thumbStart = 0;
};

// A negative value is that many times the system metric.
int ResolveMetric(int value, int metricIndex);

// The range can be scrolled: nMax >= nPage, not both zero, and nMin < nMax.
bool RangeUsable(const SCROLLINFO& info);
// The bar takes clicks: not both arrows disabled, and the range usable or the thumb forced.
bool BarUsable(const SCROLLINFO& info, UINT flags);

// The bar in `rect` with the given arrow length (already resolved).
Layout LayOut(const RECT& rect, bool vertical, int arrowLength, const SCROLLINFO& info,
              int minThumb);
// Whether a thumb can be drawn at all.
bool ThumbFits(const Layout& layout, const SCROLLINFO& info, UINT flags);
// The track position for a thumb dragged to `thumbStart`.
int TrackPosition(const Layout& layout, const SCROLLINFO& info, int thumbStart);

} // namespace drawn_sb
