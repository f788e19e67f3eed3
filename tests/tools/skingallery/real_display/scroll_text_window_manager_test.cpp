// The text of the gallery's "Scroll bars, animation" window on a desktop with a window manager
// as well as on the bare server: its drawn bar's arrows, the wheel and a dragged thumb move the
// text, the thumb stays where a drag leaves it, and the list beside it keeps its drawn bar.
#include "tests/support/screenshots.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/skingallery/real_display/gallery_on_a_desktop.h"
#include "tests/tools/skingallery/real_display/gallery_on_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lvtest::WindowManager;

// The window's template, and its text box in it (dialog units).
constexpr SIZE kScrollAnimUnits{300, 176};
constexpr RECT kTextBox{135, 19, 135 + 151, 19 + 56};
constexpr RECT kList{14, 19, 14 + 100, 19 + 128};
// Inside the text box, in pixels: the vertical bar's middle from the right edge, an arrow's
// middle from the bar's ends, and the room the horizontal bar takes at the bottom.
constexpr int kBarFromRight = 9;
constexpr int kArrowMiddle = 8;
constexpr int kHorizontalBar = 17;

class GalleryScrollTextOnADesktop : public ::testing::TestWithParam<WindowManager> {};

TEST_P(GalleryScrollTextOnADesktop, ArrowsWheelAndADraggedThumbScrollTheText) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    gallery_screen::GalleryOnADesktop desktop(GetParam(), {"--dialog"});
    ASSERT_TRUE(desktop.server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = desktop.server.Screen();
    lvtest::BackgroundProgram& gallery = desktop.gallery;
    const std::string main_window = x.WindowNamed(gallery.Pid(), "Skin Gallery", 60);
    ASSERT_FALSE(main_window.empty()) << gallery.Output();
    ASSERT_TRUE(x.FocusComesTo(main_window)) << "the keyboard is with " << x.Focused();
    x.Key("alt+a");
    const std::string window = x.WindowNamed(gallery.Pid(), "Scroll Bars and Animation", 30);
    ASSERT_FALSE(window.empty()) << gallery.Output();
    const RECT at = x.SteadyGeometry(window);
    ASSERT_TRUE(lvtest::Eventually([&] { return x.ColoursIn(at) >= 3; })) << "not drawn";

    const POINT topLeft = gallery_screen::TemplatePointOnScreen(
        at, POINT{kTextBox.left, kTextBox.top}, kScrollAnimUnits);
    const POINT bottomRight = gallery_screen::TemplatePointOnScreen(
        at, POINT{kTextBox.right, kTextBox.bottom}, kScrollAnimUnits);
    const int barX = bottomRight.x - kBarFromRight;
    const int upArrow = topLeft.y + kArrowMiddle + 1;
    const int downArrow = bottomRight.y - kHorizontalBar - kArrowMiddle;
    // What the text shows, and where the thumb is, as digests of the screen's pixels.
    const auto digest = [&](int left, int top, int right, int bottom) {
        return x.Run("import -window root -crop " + std::to_string(right - left) + "x" +
                     std::to_string(bottom - top) + "+" + std::to_string(left) + "+" +
                     std::to_string(top) + " rgb:- | md5sum");
    };
    const auto text = [&] {
        return digest(topLeft.x + 3, topLeft.y + 3, barX - 10, downArrow - kArrowMiddle);
    };
    const auto bar = [&] {
        return digest(barX - 3, upArrow + kArrowMiddle, barX + 3, downArrow - kArrowMiddle);
    };
    // The list's drawn bar, which the text taking the keyboard from the list leaves as it is.
    const POINT listTopRight =
        gallery_screen::TemplatePointOnScreen(at, POINT{kList.right, kList.top}, kScrollAnimUnits);
    const POINT listBottomRight = gallery_screen::TemplatePointOnScreen(
        at, POINT{kList.right, kList.bottom}, kScrollAnimUnits);
    const auto listBar = [&] {
        const int middle = listTopRight.x - kBarFromRight;
        return digest(middle - 3, listTopRight.y + 2 * kArrowMiddle + 12, middle + 3,
                      listBottomRight.y - 2 * kArrowMiddle);
    };
    const std::string shot = std::string("wm-") + lvtest::NameOf(GetParam()) + "-scroll-text-";
    // The text and its bar as first drawn: the same in two pictures in a row.
    std::string atTop, thumbAtTop;
    ASSERT_TRUE(lvtest::Eventually([&] {
        const std::string before = text() + bar();
        atTop = text();
        thumbAtTop = bar();
        return atTop + thumbAtTop == before;
    })) << "the text does not stand still";
    const std::string listBarAsDrawn = listBar();

    // The down arrow, three times: the text and the thumb move.
    x.MoveTo(barX, downArrow);
    x.Click(1, 3);
    EXPECT_TRUE(lvtest::Eventually([&] { return text() != atTop && bar() != thumbAtTop; }))
        << "the arrows do not scroll the text";
    x.Screenshot(lvtest::ScreenshotPath(shot + "arrows.png"));
    // The up arrow, as often: back at the top.
    x.MoveTo(barX, upArrow);
    x.Click(1, 3);
    EXPECT_TRUE(lvtest::Eventually([&] { return text() == atTop && bar() == thumbAtTop; }))
        << "the up arrow does not bring the text back";

    // The wheel over the text that has the keyboard: down, then up again.
    x.MoveTo((topLeft.x + barX) / 2, (topLeft.y + downArrow) / 2);
    x.Click();
    x.Click(5);
    EXPECT_TRUE(lvtest::Eventually([&] { return text() != atTop && bar() != thumbAtTop; }))
        << "the wheel does not scroll the text";
    x.Click(4);
    EXPECT_TRUE(lvtest::Eventually([&] { return text() == atTop && bar() == thumbAtTop; }))
        << "the wheel does not scroll the text back";

    // The thumb, at the top of the track, dragged down: the text follows, and after the
    // release text and thumb stay as they were.
    x.MoveTo(barX, upArrow + kArrowMiddle + 3);
    x.Press();
    x.MoveBy(0, 10);
    x.MoveBy(0, 10);
    EXPECT_TRUE(lvtest::Eventually([&] { return text() != atTop; }))
        << "the dragged thumb does not scroll the text";
    const std::string dragged = text(), thumbDragged = bar();
    x.Release();
    x.Screenshot(lvtest::ScreenshotPath(shot + "dragged.png"));
    // Given time to jump back, they do not.
    x.MoveTo(barX, downArrow);
    x.Click();
    EXPECT_TRUE(lvtest::Eventually([&] { return text() != dragged; }));
    EXPECT_NE(text(), atTop) << "the thumb went back to the top";
    EXPECT_NE(thumbDragged, thumbAtTop);
    EXPECT_EQ(listBar(), listBarAsDrawn) << "the list's bar was painted over";

    x.Key("Escape");
    EXPECT_TRUE(x.WindowClosed(gallery.Pid(), "Scroll Bars and Animation"));
}

INSTANTIATE_TEST_SUITE_P(Desktops, GalleryScrollTextOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
