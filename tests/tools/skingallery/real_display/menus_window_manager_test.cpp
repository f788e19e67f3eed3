// The skin gallery's menus on a desktop with a window manager as well as on the bare server:
// the File drop-down, its submenu, a picture's context menu and, from the keyboard (Alt+F, then
// Right), every title's drop-down each come on top of the frame, whole on the screen and drawn,
// with the program alive; Escape closes them and the frame has the keyboard again. A drop-down
// opened from the keyboard starts on its first item, and Escape comes back to its title, which
// stays lit until a second Escape or a click.
#include "tests/support/screenshots.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/skingallery/real_display/gallery_on_a_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using lvtest::Keyboard;
using lvtest::WindowManager;

// Where the full skin's frame puts things, from the frame's top-left corner.
constexpr POINT kFileTitle{29, 44};
constexpr POINT kFileTitleCorner{18, 38}; // inside File's highlight, clear of its text
constexpr POINT kRecentItem{120, 94};     // "Recent pictures" in the File drop-down
constexpr POINT kInPicture{150, 200};
// In the File drop-down, from its top-left corner: the first row ("New picture") and a row
// that is never highlighted here ("Controls dialog..."), both left of their text.
constexpr int kItemColumn = 8;
constexpr int kFirstItemRow = 15;
constexpr int kPlainItemRow = 82;

// The gallery started on the desktop, its frame drawn and with the keyboard.
class GalleryMenusOnADesktop : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        LV_SKIP_UNLESS_DESKTOP(GetParam());
        desktop = std::make_unique<gallery_screen::GalleryOnADesktop>(
            GetParam(), std::vector<std::string>{}, "en_GB.UTF-8");
        ASSERT_TRUE(desktop->server.Running()) << "the desktop did not start";
        x = desktop->server.Screen();
        const std::vector<std::string> windows = x.WindowsOf(desktop->gallery.Pid(), 60);
        ASSERT_FALSE(windows.empty()) << desktop->gallery.Output();
        frame = windows.front();
        ASSERT_TRUE(x.FocusComesTo(frame)) << "the keyboard is with " << x.Focused();
        at = x.SteadyGeometry(frame);
        ASSERT_TRUE(lvtest::Eventually([&] { return x.ColoursIn(at) >= 3; })) << "not drawn";
    }

    std::unique_ptr<gallery_screen::GalleryOnADesktop> desktop;
    lvtest::XScreen x{""};
    std::string frame;
    RECT at{};
    const std::string shot = std::string("wm-") + lvtest::NameOf(GetParam()) + "-gallery-";
};

TEST_P(GalleryMenusOnADesktop, DropDownSubmenuAndContextMenuComeOnTopAndEscapeClosesThem) {
    lvtest::BackgroundProgram& gallery = desktop->gallery;
    const auto move_to = [&](POINT p) { x.MoveTo(at.left + p.x, at.top + p.y); };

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

// A drop-down opened from the keyboard starts on its first item, and Escape in it leaves its
// title highlighted on the bar (a second Escape leaves the bar), as the platform's menus do.
TEST_P(GalleryMenusOnADesktop, FromTheKeyboardADropDownStartsOnItsFirstItemAndEscapeKeepsTheTitle) {
    lvtest::BackgroundProgram& gallery = desktop->gallery;
    const auto title = [&] {
        return x.Pixel(at.left + kFileTitleCorner.x, at.top + kFileTitleCorner.y);
    };
    const long unlit = title();
    ASSERT_GE(unlit, 0) << "the screen cannot be read";

    x.Key("F10");
    ASSERT_TRUE(lvtest::Eventually([&] { return title() != unlit; })) << "F10 lit no title";
    const long lit = title();

    // The drop-down's first row differs from a plain one once it is drawn highlighted.
    const auto opens_on_its_first_item = [&](const std::string& keys, const std::string& name) {
        x.Key(keys);
        const std::string drop_down = x.NewWindowOf(gallery.Pid(), {frame});
        lvtest::ExpectSecondWindow(x, gallery, drop_down, frame, Keyboard::left, shot + name);
        if (drop_down.empty())
            return drop_down;
        const RECT d = x.Geometry(drop_down);
        long first = -1, plain = -1;
        EXPECT_TRUE(lvtest::Eventually(
            [&] {
                first = x.Pixel(d.left + kItemColumn, d.top + kFirstItemRow);
                plain = x.Pixel(d.left + kItemColumn, d.top + kPlainItemRow);
                return first >= 0 && first != plain;
            },
            10))
            << "the first item is not highlighted: " << std::hex << first << " as a plain row "
            << plain;
        x.Screenshot(lvtest::ScreenshotPath(shot + name + "-first-item.png"));
        return drop_down;
    };
    // Escape closes the drop-down and leaves File lit as F10 lit it, until `leave` (a second
    // Escape, or a click elsewhere) leaves the bar.
    const auto escape_back_to_the_title = [&](const std::string& drop_down, const std::string& name,
                                              const std::function<void()>& leave) {
        x.Key("Escape");
        lvtest::ExpectClosedBackTo(x, gallery, drop_down, frame);
        EXPECT_TRUE(lvtest::Eventually([&] { return title() == lit; }, 10))
            << "File is not highlighted after Escape: " << std::hex << title();
        x.Screenshot(lvtest::ScreenshotPath(shot + name + "-escape.png"));
        leave();
        EXPECT_TRUE(lvtest::Eventually([&] { return title() == unlit; }))
            << "File stayed lit: " << std::hex << title();
    };

    std::string drop_down = opens_on_its_first_item("Down", "f10-down");
    ASSERT_FALSE(drop_down.empty());
    escape_back_to_the_title(drop_down, "f10-down", [&] { x.Key("Escape"); });

    drop_down = opens_on_its_first_item("alt+f", "alt-f");
    ASSERT_FALSE(drop_down.empty());
    escape_back_to_the_title(drop_down, "alt-f", [&] {
        x.MoveTo(at.left + kInPicture.x, at.top + kInPicture.y);
        x.Click();
    });

    gallery.Terminate();
    EXPECT_TRUE(gallery.Wait(20).has_value()) << gallery.Output();
}

// The keyboard's road to the menus, on the desktops with a taskbar of their own and the strict
// one too: what Alt does depends on the key data each desktop's keyboard hand-over leaves.
class GalleryMenuKeysOnADesktop : public GalleryMenusOnADesktop {};

// Alt+F at a person's pace (Alt held, F pressed and released, then Alt released, each a
// little apart): File opens and stays open once Alt is up; Escape closes it.
TEST_P(GalleryMenuKeysOnADesktop, AltFAtAPersonsPaceOpensFileAndItStaysOpen) {
    lvtest::BackgroundProgram& gallery = desktop->gallery;
    x.Run("xdotool keydown alt sleep 0.13 keydown f sleep 0.13 keyup f sleep 0.13 keyup alt");
    const std::string file = x.NewWindowOf(gallery.Pid(), {frame});
    ASSERT_FALSE(file.empty()) << "File did not open";
    // The check: a second after Alt went up, the drop-down is still there.
    EXPECT_FALSE(x.WindowGone(gallery.Pid(), file, 1)) << "File closed as Alt went up";
    x.Screenshot(lvtest::ScreenshotPath(shot + "alt-f-paced.png"));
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
