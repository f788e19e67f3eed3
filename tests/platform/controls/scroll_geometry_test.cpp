// The one scroll-bar geometry: parts from sizes, numbers, thumb rules and the skin's margins;
// hit tests on them; and the clamping the bars store their numbers with.
#include "controls/control_scroll_bar.h"
#include "controls/scroll_geometry.h"
#include "controls_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using lv::controls::ScrollBarMetrics;
using lv::controls::ScrollBarParts;
using lv::controls::ScrollPart;
using lv::controls::ThumbSpan;
using lv::window::ScrollNumbers;

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

SCROLLINFO info(int minimum, int maximum, UINT page, int position) {
    return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, minimum, maximum, page, position, position};
}

TEST(ScrollGeometry, PartsFromTheBarTheMetricsAndTheThumb) {
    struct Case {
        const char* what;
        RECT bar;
        bool vertical;
        ScrollBarMetrics metrics;
        ThumbSpan thumb;
        RECT first, second, track, knob;
    };
    const Case cases[] = {
        {"flat, no margins",
         {0, 0, 200, 16},
         false,
         {16, 16},
         {40, 20},
         {0, 0, 16, 16},
         {184, 0, 200, 16},
         {16, 0, 184, 16},
         {56, 0, 76, 16}},
        {"the skin's margins keep the thumb off the edges",
         {0, 0, 200, 16},
         false,
         {16, 16, 2, 3},
         {40, 20},
         {0, 0, 16, 16},
         {184, 0, 200, 16},
         {16, 0, 184, 16},
         {56, 2, 76, 13}},
        {"upright: margins across are left and right",
         {10, 20, 26, 220},
         true,
         {16, 16, 2, 3},
         {0, 30},
         {10, 20, 26, 36},
         {10, 204, 26, 220},
         {10, 36, 26, 204},
         {12, 36, 23, 66}},
        {"shorter than two arrows: each takes half",
         {0, 0, 25, 16},
         false,
         {16, 16},
         {},
         {0, 0, 12, 16},
         {13, 0, 25, 16},
         {12, 0, 13, 16},
         {}},
        {"the skinned control's arrows keep their length and overlap",
         {0, 0, 25, 16},
         false,
         {.arrow = 16, .min_thumb = 16, .arrows_overlap = true},
         {},
         {0, 0, 16, 16},
         {9, 0, 25, 16},
         {16, 0, 9, 16},
         {}},
        {"no thumb",
         {0, 0, 200, 16},
         false,
         {16, 16},
         {0, 0},
         {0, 0, 16, 16},
         {184, 0, 200, 16},
         {16, 0, 184, 16},
         {}},
    };
    for (const Case& c : cases) {
        const ScrollBarParts p =
            lv::controls::lay_out_scroll_bar(c.bar, c.vertical, c.metrics, c.thumb);
        EXPECT_EQ(text(p.first_arrow), text(c.first)) << c.what;
        EXPECT_EQ(text(p.second_arrow), text(c.second)) << c.what;
        EXPECT_EQ(text(p.track), text(c.track)) << c.what;
        EXPECT_EQ(text(p.thumb), text(c.knob)) << c.what;
    }
}

TEST(ScrollGeometry, TheThreeThumbRules) {
    struct Case {
        const char* what;
        ThumbSpan got;
        ThumbSpan want;
    };
    const ScrollNumbers third{0, 2, 1, 1, 1};
    const Case cases[] = {
        // The layer's: the page's share truncated, placed by truncation.
        {"layer, a third", lv::controls::proportional_thumb(100, third, 1, 8, 0), {33, 33}},
        {"layer, page 0 is the shortest",
         lv::controls::proportional_thumb(100, {0, 10, 0, 5, 5}, 5, 8, 0),
         {46, 8}},
        {"layer, track just the shortest thumb",
         lv::controls::proportional_thumb(8, {0, 99, 10, 0, 0}, 0, 8, 0),
         {0, 8}},
        {"layer, track shorter than the shortest",
         lv::controls::proportional_thumb(7, {0, 99, 10, 0, 0}, 0, 8, 0),
         {}},
        // The frame bars of lists and edits need a track longer than the shortest thumb.
        {"frame, track just the shortest thumb",
         lv::controls::proportional_thumb(8, {0, 99, 10, 0, 0}, 0, 8, 9),
         {}},
        {"frame, a pixel more",
         lv::controls::proportional_thumb(9, {0, 99, 10, 0, 0}, 0, 8, 9),
         {0, 8}},
        {"layer, nothing to scroll",
         lv::controls::proportional_thumb(100, {0, 9, 10, 0, 0}, 0, 8, 0),
         {}},
        {"layer, position past the end",
         lv::controls::proportional_thumb(100, {0, 99, 10, 0, 0}, 500, 8, 0),
         {90, 10}},
        // The drawn bars': the page's share and the offset rounded.
        {"drawn, two thirds", lv::controls::rounded_thumb(100, 16, info(0, 2, 2, 1), 6), {33, 67}},
        {"drawn, page 0 is an arrow",
         lv::controls::rounded_thumb(100, 16, info(0, 99, 0, 0), 6),
         {0, 16}},
        {"drawn, too wide a range",
         lv::controls::rounded_thumb(100, 16, info(INT_MIN, INT_MAX, 10, 0), 6),
         {0, 0}},
        {"drawn, longer than the track",
         lv::controls::rounded_thumb(0, 15, info(0, 99, 10, 0), 6),
         {0, 6}},
        // The skinned control's: a fixed length centred on the position's share.
        {"centred, middle", lv::controls::centred_thumb(168, 16, info(0, 100, 10, 50)), {76, 16}},
        {"centred, at the end",
         lv::controls::centred_thumb(168, 16, info(0, 100, 10, 100)),
         {152, 16}},
        {"centred, empty range", lv::controls::centred_thumb(168, 16, info(7, 7, 0, 7)), {0, 16}},
        {"centred, track too short", lv::controls::centred_thumb(8, 16, info(0, 100, 0, 50)), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.offset, c.want.offset) << c.what;
        EXPECT_EQ(c.got.length, c.want.length) << c.what;
    }
}

TEST(ScrollGeometry, HitTestsAndTheirScrollCodes) {
    const ScrollBarParts p =
        lv::controls::lay_out_scroll_bar({0, 0, 200, 16}, false, {16, 16, 2, 2}, ThumbSpan{40, 20});
    const ScrollBarParts bare =
        lv::controls::lay_out_scroll_bar({0, 0, 200, 16}, false, {16, 16}, ThumbSpan{});
    const ScrollBarParts pages_up = lv::controls::lay_out_scroll_bar(
        {0, 0, 40, 16}, false, {.arrow = 16, .bare_track = ScrollPart::page_before}, ThumbSpan{});
    const ScrollBarParts pages_down = lv::controls::lay_out_scroll_bar(
        {0, 0, 200, 16}, false, {.arrow = 16, .bare_track = ScrollPart::page_after}, ThumbSpan{});
    const ScrollBarParts overlapping = lv::controls::lay_out_scroll_bar(
        {0, 0, 20, 16}, false,
        {.arrow = 16, .arrows_overlap = true, .bare_track = ScrollPart::page_before}, ThumbSpan{});
    struct Case {
        const ScrollBarParts* parts;
        POINT at;
        ScrollPart part;
        WORD code;
    };
    const Case cases[] = {
        {&p, {0, 8}, ScrollPart::first_arrow, SB_LINEUP},
        {&p, {199, 8}, ScrollPart::second_arrow, SB_LINEDOWN},
        {&p, {55, 8}, ScrollPart::page_before, SB_PAGEUP},
        {&p, {56, 8}, ScrollPart::thumb, SB_THUMBTRACK},
        {&p, {75, 8}, ScrollPart::thumb, SB_THUMBTRACK},
        {&p, {76, 8}, ScrollPart::page_after, SB_PAGEDOWN},
        // Beside the thumb, in the skin's margin: the track after the thumb's leading edge.
        {&p, {60, 0}, ScrollPart::page_after, SB_PAGEDOWN},
        {&p, {100, 16}, ScrollPart::none, SB_ENDSCROLL},
        {&p, {-1, 8}, ScrollPart::none, SB_ENDSCROLL},
        // Without a thumb the track takes no press.
        {&bare, {100, 8}, ScrollPart::none, SB_ENDSCROLL},
        {&bare, {5, 8}, ScrollPart::first_arrow, SB_LINEUP},
        // The skinned control pages up from a track too short for its thumb; the drawn bars
        // page down beside a thumb of no length.
        {&pages_up, {20, 8}, ScrollPart::page_before, SB_PAGEUP},
        {&pages_up, {23, 8}, ScrollPart::page_before, SB_PAGEUP},
        {&pages_down, {16, 8}, ScrollPart::page_after, SB_PAGEDOWN},
        {&pages_down, {183, 8}, ScrollPart::page_after, SB_PAGEDOWN},
        // Overlapping arrows: the first wins where they overlap, and there is no track.
        {&overlapping, {10, 8}, ScrollPart::first_arrow, SB_LINEUP},
        {&overlapping, {16, 8}, ScrollPart::second_arrow, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        const ScrollPart part = lv::controls::scroll_part_at(*c.parts, c.at);
        EXPECT_EQ(part, c.part) << c.at.x << "," << c.at.y;
        EXPECT_EQ(lv::controls::scroll_code(part), c.code) << c.at.x << "," << c.at.y;
    }
}

TEST(ScrollGeometry, TheSkinnedControlsCopyKeepsItsPositionBetweenTheEnds) {
    struct Case {
        int minimum, maximum, position, want;
    };
    const Case cases[] = {
        {0, 100, 95, 95},                                       // the page plays no part
        {0, 100, 150, 100}, {0, 100, -5, 0},  {50, 10, 30, 30}, // upside down: between the two ends
        {50, 10, 5, 10},    {50, 10, 60, 50}, {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lv::window::position_between_ends(c.minimum, c.maximum, c.position), c.want)
            << c.minimum << ".." << c.maximum << "@" << c.position;
}

TEST(ScrollGeometry, NumbersAreKeptWithinTheirRange) {
    struct Case {
        int minimum, maximum;
        UINT page;
        int position;
        UINT want_page;
        int want_position;
    };
    const Case cases[] = {
        {0, 100, 10, 95, 10, 91}, // at most the last page's start
        {0, 100, 10, -5, 10, 0},  // at least the minimum
        {0, 99, 0, 500, 0, 99},   // without a page the maximum is the last
        {0, 9, 50, 5, 10, 0},     // a page over the range is the range
        {50, 10, 0, 30, 0, 50},   // upside down: the minimum
        {INT_MIN, INT_MAX, 1, INT_MAX, 1, INT_MAX},
        {200, 300, 0, 999, 0, 300},
    };
    for (const Case& c : cases) {
        const UINT page = lv::window::page_within_range(c.minimum, c.maximum, c.page);
        EXPECT_EQ(page, c.want_page) << c.minimum << ".." << c.maximum << "/" << c.page;
        EXPECT_EQ(lv::window::position_within_range(c.minimum, c.maximum, page, c.position),
                  c.want_position)
            << c.minimum << ".." << c.maximum << "/" << c.page << "@" << c.position;
    }
}

// The bar a list or an edit draws in its frame shows a thumb only on a track longer than
// the 8-pixel shortest thumb: a press on a track of just 8 pixels does nothing.
class FrameBarGeometry : public ctltest::ControlsTest {};

TEST_F(FrameBarGeometry, AThumbNeedsATrackLongerThanTheShortestThumb) {
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    const lv::controls::ScrollModel model{0, 10, 100, 1};
    for (const int track : {8, 9}) {
        HWND box = create("STATIC", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 60,
                          2 * arrow + track, 1);
        ASSERT_NE(box, nullptr);
        RECT client{};
        GetClientRect(box, &client);
        ASSERT_EQ(client.bottom, 2 * arrow + track);
        const RECT bar = lv::controls::scroll_bar_rect(box);
        RECT window{};
        GetWindowRect(box, &window);
        // The track's first pixel, where a thumb at the top would lie.
        const POINT at{window.left + (bar.left + bar.right) / 2, window.top + bar.top + arrow};
        EXPECT_EQ(lv::controls::scroll_code_at(box, model, at),
                  track == 8 ? SB_ENDSCROLL : SB_THUMBTRACK)
            << track;
        DestroyWindow(box);
    }
}

} // namespace
