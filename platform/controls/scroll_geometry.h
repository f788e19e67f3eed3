// Where the pieces of a scroll bar lie: an arrow at each end, the track between them, the
// thumb on the track and a page on either side of it. Every scroll bar uses it: the
// "ScrollBar" control, the bars the list, edit and tree controls draw in their frame, and the
// skin's bars, which keep their thumb off the bar's edges by the margins of the skin's track.
// Painting, hit testing and dragging all take their rectangles from here.
#pragma once

#include "win32/controls.h"
#include "window/scroll_numbers.h"

#include <cstdint>

namespace lv::controls {

enum class ScrollPart { none, first_arrow, second_arrow, page_before, page_after, thumb };

struct ScrollBarParts {
    bool vertical = false;
    RECT first_arrow{};
    RECT second_arrow{};
    RECT track{};
    RECT thumb{}; // empty when the bar has no thumb
    // What a press on the track means while the bar has no thumb.
    ScrollPart bare_track = ScrollPart::none;
};

struct ScrollBarMetrics {
    int arrow = 16;     // length of an arrow along the bar, when the bar is long enough
    int min_thumb = 16; // the shortest thumb
    // Across the bar: the skin's track margins keep the thumb off the bar's edges (the top and
    // the bottom of a bar lying flat).
    int thumb_margin_before = 0;
    int thumb_margin_after = 0;
    // On a bar shorter than two arrows each arrow keeps its length and they overlap (the
    // skin's scroll-bar control); otherwise each takes half the bar.
    bool arrows_overlap = false;
    // The shortest track that shows a thumb; below the shortest thumb it is that thumb's length.
    int min_track = 0;
    // A press on the track of a bar without a thumb: nothing for the layer's bars; the skin's
    // control pages up, and the drawn bars page down beside a thumb of no length.
    ScrollPart bare_track = ScrollPart::none;
};

// The thumb along the track: its start from the track's start, and its length (0: none).
struct ThumbSpan {
    int offset = 0;
    int length = 0;
};

// a * b / c rounded half away from zero, as MulDiv does, in 64 bits; 0 for a zero divisor.
int mul_div_rounded(std::int64_t a, std::int64_t b, std::int64_t c);
// The arrows of a bar `length` long: their own length, or half the bar when two do not fit
// (unless `metrics.arrows_overlap`).
int arrow_length(int length, int arrow);
int arrow_length(int length, const ScrollBarMetrics& metrics);
// The arrows at the ends of `bar`, the track between them and `thumb` on the track.
ScrollBarParts lay_out_scroll_bar(const RECT& bar, bool vertical, const ScrollBarMetrics& metrics,
                                  ThumbSpan thumb);
int track_length(const ScrollBarParts& parts);

// The thumb rules. The layer's: the page's share of the track, at least `min_thumb` (the
// shortest thumb without a page), placed by `position` (the tracked one during a drag); none
// when nothing scrolls or the track is shorter than `min_track` or the shortest thumb (the
// control shows a thumb on a track just as long as it, the frame bars need a longer one).
ThumbSpan proportional_thumb(int track, const window::ScrollNumbers& n, int position, int min_thumb,
                             int min_track);
// The skin's drawn bars: the page's share rounded to the nearest pixel, at least `min_thumb`;
// without a page as long as an arrow; none for a range wider than a LONG. The length may
// exceed the track: whether it fits is the caller's to decide.
ThumbSpan rounded_thumb(int track, int arrow, const SCROLLINFO& info, int min_thumb);
// The skin's scroll-bar control: a thumb of a fixed length centred where the position lies
// along the track, kept inside it; the page plays no part; none when the track is shorter.
ThumbSpan centred_thumb(int track, int length, const SCROLLINFO& info);

// The bar laid out with the layer's thumb.
ScrollBarParts scroll_bar_parts(const RECT& bar, bool vertical, const window::ScrollNumbers& n,
                                int thumb_position, const ScrollBarMetrics& metrics);
bool has_thumb(const ScrollBarParts& parts);
ScrollPart scroll_part_at(const ScrollBarParts& parts, POINT at);
// The scroll code a press on the part sends: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
// SB_THUMBTRACK for the thumb, SB_ENDSCROLL for none.
WORD scroll_code(ScrollPart part);
// The position for a thumb whose leading edge is dragged to `thumb_start` along the bar.
int position_for_thumb(const ScrollBarParts& parts, const window::ScrollNumbers& n,
                       int thumb_start);
// Along-the-bar coordinate of a point, and the leading edge of a rectangle.
int along(const ScrollBarParts& parts, POINT at);
int leading_edge(const ScrollBarParts& parts, const RECT& r);

} // namespace lv::controls
