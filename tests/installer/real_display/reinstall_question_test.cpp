// The installer on a desktop with a window manager as well as on the bare server: with the
// saver already installed, Install asks whether to overwrite it; the question comes over the
// Install Manager on top, with the keyboard, whole on the screen and drawn. No keeps the
// installed copy; Display Properties is offered and declined, and the program ends.
#include "tests/installer/real_display/install_manager.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

using lvtest::WindowManager;

class InstallerOnADesktop : public ::testing::TestWithParam<WindowManager> {};

TEST_P(InstallerOnADesktop, TheReinstallQuestionComesOverTheInstallManagerAndNoKeepsTheCopy) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::VirtualXServer server(1280, 720, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    lvtest::ScratchDir scratch;
    const fs::path root = scratch / "root";
    const fs::path installed = install_manager::WriteInstalledCopy(root);

    lvtest::BackgroundProgram installer(
        LV_PACKED_INSTALLER, {},
        {{"DISPLAY", server.Display()}, {"LUMIVISTA_ROOT", root.string()}});
    // The "Please Wait..." box stays while the payload unpacks; then the dialog is alone and
    // has the keyboard.
    const std::string dialog = install_manager::WaitAlone(x, installer);
    ASSERT_FALSE(dialog.empty()) << installer.Output();
    ASSERT_TRUE(install_manager::ClickInstall(x, dialog)) << "not drawn";
    const std::string question = x.NewWindowOf(installer.Pid(), {dialog}, 60);
    lvtest::ExpectSecondWindow(x, installer, question, dialog, lvtest::Keyboard::taken,
                               std::string("wm-") + lvtest::NameOf(GetParam()) +
                                   "-reinstall-question");
    ASSERT_FALSE(question.empty());
    // No: from Yes, the box's first button, to No.
    x.Key("Tab space");
    // The installed copy stays the active saver, and Display Properties is offered: declined.
    const std::string offer = x.NewWindowOf(installer.Pid(), {dialog, question}, 60);
    ASSERT_FALSE(offer.empty()) << installer.Output();
    EXPECT_TRUE(x.FocusComesTo(offer));
    x.Key("Tab space");
    EXPECT_TRUE(installer.Wait(60).has_value()) << installer.Output();
    EXPECT_EQ(lvtest::ReadFileText(installed), "old") << "the installed copy was overwritten";
    EXPECT_EQ(installer.Output().find("nobody can give"), std::string::npos) << installer.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, InstallerOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
