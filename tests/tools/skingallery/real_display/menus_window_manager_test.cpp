// The skin gallery's menus on a desktop with a window manager as well as on the bare server:
// the File drop-down, its submenu, a picture's context menu and, from the keyboard (Alt+F, then
// Right), every title's drop-down each come on top of the frame, whole on the screen and drawn,
// with the program alive; Escape closes them and the frame has the keyboard again.
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/skingallery/real_display/gallery_on_a_desktop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lvtest::Keyboard;
using lvtest::WindowManager;

// Where the full skin's frame puts things, from the frame's top-left corner.
constexpr POINT kFileTitle{29, 44};
constexpr POINT kRecentItem{120, 94}; // "Recent pictures" in the File drop-down
constexpr POINT kInPicture{150, 200};

class GalleryMenusOnADesktop : public ::testing::TestWithParam<WindowManager> {};

// Waits for the gallery's frame: up, with the keyboard, standing still and drawn.
void FrameUp(const lvtest::XScreen& x, lvtest::BackgroundProgram& gallery, std::string& frame,
             RECT& at) {
    const std::vector<std::string> windows = x.WindowsOf(gallery.Pid(), 60);
    ASSERT_FALSE(windows.empty()) << gallery.Output();
    frame = windows.front();
    ASSERT_TRUE(x.FocusComesTo(frame)) << "the keyboard is with " << x.Focused();
    at = x.SteadyGeometry(frame);
    ASSERT_TRUE(lvtest::Eventually([&] { return x.ColoursIn(at) >= 3; })) << "not drawn";
}

TEST_P(GalleryMenusOnADesktop, DropDownSubmenuAndContextMenuComeOnTopAndEscapeClosesThem) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    gallery_screen::GalleryOnADesktop desktop(GetParam(), {}, "en_GB.UTF-8");
    ASSERT_TRUE(desktop.server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = desktop.server.Screen();
    lvtest::BackgroundProgram& gallery = desktop.gallery;
    std::string frame;
    RECT at{};
    ASSERT_NO_FATAL_FAILURE(FrameUp(x, gallery, frame, at));
    const auto move_to = [&](POINT p) { x.MoveTo(at.left + p.x, at.top + p.y); };
    const std::string shot = std::string("wm-") + lvtest::NameOf(GetParam()) + "-gallery-";

    move_to(kFileTitle);
    x.Click();
    const std::string drop_down = x.NewWindowOf(gallery.Pid(), {frame});
    lvtest::ExpectSecondWindow(x, gallery, drop_down, frame, Keyboard::left, shot + "drop-down");
    ASSERT_FALSE(drop_down.empty());
    move_to(kRecentItem);
    const std::string submenu = x.NewWindowOf(gallery.Pid(), {frame, drop_down});
    lvtest::ExpectSecondWindow(x, gallery, submenu, drop_down, Keyboard::left, shot + "submenu");
    ASSERT_FALSE(submenu.empty());
    // The submenu's owner is the drop-down: the keyboard goes back there.
    x.Key("Escape");
    lvtest::ExpectClosedBackTo(x, gallery, submenu, drop_down);
    x.Key("Escape");
    lvtest::ExpectClosedBackTo(x, gallery, drop_down, frame);

    move_to(kInPicture);
    x.Click(3);
    const std::string context = x.NewWindowOf(gallery.Pid(), {frame});
    lvtest::ExpectSecondWindow(x, gallery, context, frame, Keyboard::left, shot + "context-menu");
    ASSERT_FALSE(context.empty());
    x.Key("Escape");
    lvtest::ExpectClosedBackTo(x, gallery, context, frame);

    // From the keyboard: Alt+F opens File; Right walks the bar's other titles, each drop-down
    // in place of the one before.
    x.Key("alt+f");
    std::string open_menu = x.NewWindowOf(gallery.Pid(), {frame});
    lvtest::ExpectSecondWindow(x, gallery, open_menu, frame, Keyboard::left, shot + "alt-f");
    ASSERT_FALSE(open_menu.empty());
    for (const char* title : {"View", "Window", "Help"}) {
        SCOPED_TRACE(title);
        x.Key("Right");
        const std::string next = x.NewWindowOf(gallery.Pid(), {frame, open_menu});
        lvtest::ExpectSecondWindow(x, gallery, next, frame, Keyboard::left, shot + "menu-" + title);
        ASSERT_FALSE(next.empty());
        EXPECT_TRUE(x.WindowGone(gallery.Pid(), open_menu)) << "the drop-down before stayed";
        open_menu = next;
    }
    x.Key("Escape");
    lvtest::ExpectClosedBackTo(x, gallery, open_menu, frame);

    gallery.Terminate();
    EXPECT_TRUE(gallery.Wait(20).has_value()) << gallery.Output();
}

// The keyboard's road to the menus, on the desktops with a taskbar of their own and the strict
// one too: what Alt does depends on the key data each desktop's keyboard hand-over leaves.
class GalleryMenuKeysOnADesktop : public ::testing::TestWithParam<WindowManager> {};

// Alt+F at a person's pace (Alt held, F pressed and released, then Alt released, each a
// little apart): File opens and stays open once Alt is up; Escape closes it.
TEST_P(GalleryMenuKeysOnADesktop, AltFAtAPersonsPaceOpensFileAndItStaysOpen) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    gallery_screen::GalleryOnADesktop desktop(GetParam(), {}, "en_GB.UTF-8");
    ASSERT_TRUE(desktop.server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = desktop.server.Screen();
    lvtest::BackgroundProgram& gallery = desktop.gallery;
    std::string frame;
    RECT at{};
    ASSERT_NO_FATAL_FAILURE(FrameUp(x, gallery, frame, at));

    x.Run("xdotool keydown alt sleep 0.13 keydown f sleep 0.13 keyup f sleep 0.13 keyup alt");
    const std::string file = x.NewWindowOf(gallery.Pid(), {frame});
    ASSERT_FALSE(file.empty()) << "File did not open";
    // The check: a second after Alt went up, the drop-down is still there.
    EXPECT_FALSE(x.WindowGone(gallery.Pid(), file, 1)) << "File closed as Alt went up";
    x.Key("Escape");
    lvtest::ExpectClosedBackTo(x, gallery, file, frame);

    gallery.Terminate();
    EXPECT_TRUE(gallery.Wait(20).has_value()) << gallery.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, GalleryMenusOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

constexpr WindowManager kMenuKeyDesktops[] = {WindowManager::none,    WindowManager::openbox,
                                              WindowManager::xfwm4,   WindowManager::icewm,
                                              WindowManager::fluxbox, WindowManager::metacity};
INSTANTIATE_TEST_SUITE_P(Desktops, GalleryMenuKeysOnADesktop, ::testing::ValuesIn(kMenuKeyDesktops),
                         lvtest::DesktopName);

} // namespace
