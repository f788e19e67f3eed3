// The installer's windows as a desktop's taskbar lists them: the Install Manager is the
// program's one entry; the question it asks when the saver is installed already ("Error") and
// the offer of Display Properties that follows ("Information") are its own, stay over it and
// ask to be left out, so that a taskbar that lists every window its manager frames (icewm's,
// fluxbox's) shows them no more than the platform's does.
#include "tests/installer/real_display/install_manager.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screenshots.h"
#include "tests/support/second_window.h"
#include "tests/support/task_list.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using lvtest::WindowManager;

class InstallerOnTheTaskbar : public ::testing::TestWithParam<WindowManager> {};

TEST_P(InstallerOnTheTaskbar, OnlyTheInstallManagerIsListedNotTheBoxesItOwns) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::VirtualXServer server(1280, 720, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    const bool managed = GetParam() != WindowManager::none;
    const std::string shot = std::string("wm-") + lvtest::NameOf(GetParam()) + "-taskbar-";
    lvtest::ScratchDir scratch;
    const fs::path root = scratch / "root";
    install_manager::WriteInstalledCopy(root);

    lvtest::BackgroundProgram installer(
        LV_PACKED_INSTALLER, {},
        {{"DISPLAY", server.Display()}, {"LUMIVISTA_ROOT", root.string()}});
    const std::string dialog = install_manager::WaitAlone(x, installer);
    ASSERT_FALSE(dialog.empty()) << installer.Output();
    lvtest::ExpectOnlyMainOnTheTaskbar(x.Display(), managed, dialog, {});

    ASSERT_TRUE(install_manager::ClickInstall(x, dialog)) << "not drawn";
    const std::string question = x.WindowNamed(installer.Pid(), "Error", 60);
    ASSERT_FALSE(question.empty()) << installer.Output();
    ASSERT_TRUE(x.FocusComesTo(question)) << "the keyboard is with " << x.Focused();
    lvtest::ExpectOnlyMainOnTheTaskbar(x.Display(), managed, dialog, {{question, dialog}});
    x.Screenshot(lvtest::ScreenshotPath(shot + "reinstall-question.png"));

    x.Key("Tab space"); // No: the installed copy stays, and Display Properties is offered
    const std::string offer = x.NewWindowOf(installer.Pid(), {dialog, question}, 60);
    ASSERT_FALSE(offer.empty()) << installer.Output();
    ASSERT_TRUE(x.FocusComesTo(offer)) << "the keyboard is with " << x.Focused();
    lvtest::ExpectOnlyMainOnTheTaskbar(x.Display(), managed, dialog, {{offer, dialog}});
    x.Key("Tab space"); // declined
    EXPECT_TRUE(installer.Wait(60).has_value()) << installer.Output();
    // Nothing was refused on the way (a window asked for the keyboard before it could take it).
    EXPECT_EQ(installer.Output().find("refused"), std::string::npos) << installer.Output();
}

constexpr WindowManager kDesktops[] = {WindowManager::none, WindowManager::openbox,
                                       WindowManager::xfwm4, WindowManager::icewm,
                                       WindowManager::fluxbox};

INSTANTIATE_TEST_SUITE_P(Desktops, InstallerOnTheTaskbar, ::testing::ValuesIn(kDesktops),
                         lvtest::DesktopName);

} // namespace
