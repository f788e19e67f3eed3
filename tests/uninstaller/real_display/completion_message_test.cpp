// The uninstaller on a desktop with a window manager as well as on the bare server: its
// question waits with the keyboard, Uninstall removes the saver, and the completion message
// comes over the dialog on top, with the keyboard, whole on the screen and drawn; answered,
// the program ends.
#include "tests/support/dialog_on_screen.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tests/uninstaller/installed_saver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using lvtest::WindowManager;
using namespace uninstalltest;

constexpr RECT kUninstallButton{112, 21, 112 + 50, 21 + 14};

class UninstallerOnADesktop : public ::testing::TestWithParam<WindowManager> {
protected:
    // Waits for the question (caption `title`, a pattern), drawn and with the keyboard, clicks
    // Uninstall and checks the message that comes over it (screenshot `shot` after the desktop's
    // name); then answers it and expects the program to end.
    void UninstallAndAnswer(const lvtest::XScreen& x, lvtest::BackgroundProgram& uninstaller,
                            const std::string& title, const std::string& shot,
                            const std::function<void()>& whileShown) {
        const std::string dialog = x.WindowNamed(uninstaller.Pid(), title, 60);
        ASSERT_FALSE(dialog.empty()) << uninstaller.Output();
        EXPECT_TRUE(x.FocusComesTo(dialog)) << "the keyboard is with " << x.Focused();
        const RECT frame = x.Geometry(dialog);
        EXPECT_TRUE(lvtest::Eventually([&] { return x.ColoursIn(frame) >= 3; })) << "not drawn";

        const POINT button = lvtest::Centre(lvtest::DialogControlOnScreen(frame, kUninstallButton));
        x.MoveTo(button.x, button.y);
        x.Click();
        const std::string message = x.NewWindowOf(uninstaller.Pid(), {dialog}, 30);
        lvtest::ExpectSecondWindow(x, uninstaller, message, dialog, lvtest::Keyboard::taken,
                                   std::string("wm-") + lvtest::NameOf(GetParam()) + "-" + shot);
        whileShown();
        x.Key("Return");
        EXPECT_EQ(uninstaller.Wait(20), std::optional<int>(0)) << uninstaller.Output();
    }
};

TEST_P(UninstallerOnADesktop, TheCompletionMessageComesOverTheDialogAndEndsTheProgram) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::VirtualXServer server(1280, 720, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    const ScratchRoot root;
    const InstalledSaver saver("Quiet Horizons");

    lvtest::BackgroundProgram uninstaller(
        LV_UNINSTALLER, {Lowered(saver.saverPath())},
        {{"DISPLAY", server.Display()}, {"LUMIVISTA_ROOT", root.path()}});
    UninstallAndAnswer(x, uninstaller, "Uninstaller for Glimmerwright Saver", "uninstall-completed",
                       [&] { EXPECT_FALSE(FileExists(saver.saverPath())); });
}

// The failure message names what stayed: a saver already gone, and an uninstall entry that a
// read-only registry kept. Each language's lines come whole on the screen.
TEST_P(UninstallerOnADesktop, TheFailureMessageNamesWhatStayedInEveryLanguage) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::VirtualXServer server(1152, 864, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ScratchRoot root;
        const InstalledSaver saver("Quiet Horizons");
        ASSERT_TRUE(DeleteFileA(saver.saverPath().c_str()));
        MakeRegistryReadOnly(root);
        lvtest::BackgroundProgram uninstaller(
            LV_UNINSTALLER, {Lowered(saver.saverPath())},
            {{"DISPLAY", server.Display()}, {"LUMIVISTA_ROOT", root.path()}, {"LC_ALL", locale}});
        // The Japanese and Korean captions are the program's name alone.
        UninstallAndAnswer(x, uninstaller, ".*Glimmerwright Saver",
                           "uninstall-failed-" + std::string(locale, 2), [&] {
                               EXPECT_FALSE(FileExists(saver.dataPath()));
                               EXPECT_TRUE(KeyExists(saver.entry()));
                           });
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, UninstallerOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
