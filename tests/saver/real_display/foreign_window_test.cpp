// The saver drawing into windows of other programs, on the bare server and under window
// managers: the preview in a window that another program of the layer shares (`/p <handle>`,
// as Display Properties' monitor hands it over), and the show in the window a desktop's screen
// saver hands over in XSCREENSAVER_WINDOW. Each ends when that window's program says so (the
// window goes, or SIGTERM), its work folder removed.
#include "tests/saver/real_display/saver_desktop.h"
#include "tests/support/foreign_x_window.h"
#include "tests/support/work_folders.h"

#include <sstream>
#include <string>

namespace saver_desktop {
namespace {

class ForeignWindowOnADesktop : public SaverOnADesktop {
protected:
    std::unique_ptr<lvtest::BackgroundProgram>
    StartWith(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
        env["DISPLAY"] = m_server->Display();
        env["HOME"] = Home().string();
        return std::make_unique<lvtest::BackgroundProgram>(Program(), args, env);
    }

    // The work folders beside the program (of any process).
    std::vector<std::string> WorkEntries() const {
        return lvtest::WorkEntries(m_program_dir, kTitle);
    }

    bool ShowsPicture(const RECT& area) const {
        const POINT p = Centre(area);
        return X().Pixel(p.x, p.y) == Rgb(kPictureColour);
    }
};

// What the share host prints: the shared handle and the panel's place in its window.
struct Shared {
    std::string handle;
    RECT panel{};
};

std::optional<Shared> ReadShared(const std::string& output) {
    const auto at = output.find("shared ");
    if (at == std::string::npos || output.find('\n', at) == std::string::npos)
        return std::nullopt;
    std::istringstream line(output.substr(at + 7));
    Shared shared;
    std::string word;
    line >> shared.handle >> word >> shared.panel.left >> shared.panel.top >> shared.panel.right >>
        shared.panel.bottom;
    if (!line || word != "at")
        return std::nullopt;
    return shared;
}

TEST_P(ForeignWindowOnADesktop, ThePreviewDrawsIntoAWindowThatAnotherProgramSharesUntilItGoes) {
    WriteTheme();
    lvtest::BackgroundProgram host(LV_SHARE_HOST, {},
                                   {{"DISPLAY", m_server->Display()}, {"HOME", Home().string()}});
    ASSERT_TRUE(lvtest::Eventually([&] { return ReadShared(host.Output()).has_value(); }))
        << host.Output();
    const Shared shared = *ReadShared(host.Output());
    const auto windows = X().WindowsOf(host.Pid());
    ASSERT_EQ(windows.size(), 1u);
    const RECT window = X().SteadyGeometry(windows.front());
    RECT panel = shared.panel;
    OffsetRect(&panel, window.left, window.top);
    const long outside_before = X().Pixel(window.left + 20, window.bottom - 20);

    auto preview = StartWith({"/p", shared.handle});
    EXPECT_TRUE(lvtest::Eventually([&] { return ShowsPicture(panel); }))
        << preview->Output() << host.Output();
    X().Screenshot(lvtest::ScreenshotPath(Shot("preview-in-shared-window") + ".png"));
    // Inside the panel only: the host's own face around it is untouched, and no window of the
    // preview's own shows anywhere.
    EXPECT_EQ(X().Pixel(window.left + 20, window.bottom - 20), outside_before);
    EXPECT_NE(X().Pixel(panel.left - 5, panel.top - 5), Rgb(kPictureColour));
    EXPECT_TRUE(preview->Running()) << preview->Output();
    EXPECT_FALSE(WorkEntries().empty());

    // The host ends: its shared window goes, and the preview ends with it.
    host.Terminate();
    EXPECT_TRUE(host.Wait(20).has_value());
    EXPECT_EQ(preview->Wait(20), 0) << preview->Output();
    EXPECT_TRUE(WorkEntries().empty());
}

// A handle that names no window, of this program or of another, ends the preview with the
// platform's reason, as it did before windows were shared.
TEST_P(ForeignWindowOnADesktop, APreviewHandleThatNamesNoWindowEndsWithThePlatformsReason) {
    WriteTheme();
    auto preview = StartWith({"/p", "1234"});
    EXPECT_EQ(preview->Wait(30), 0) << preview->Output();
    EXPECT_NE(preview->Output().find("the preview cannot be shown in window 1234: Invalid window "
                                     "handle. (1400)"),
              std::string::npos)
        << preview->Output();
    EXPECT_TRUE(WorkEntries().empty());
}

// The road of a desktop that runs XScreenSaver: the show goes into the window it hands over,
// fitted to that window, and SIGTERM ends it cleanly. Sound is left as the desktop has it
// (unset) and as a silent machine has it (the dummy driver).
TEST_P(ForeignWindowOnADesktop, TheShowGoesIntoTheWindowAScreenSaverHandsOverAndEndsOnSigterm) {
    WriteTheme();
    for (const char* audio : {"", "dummy"}) {
        SCOPED_TRACE(std::string("SDL_AUDIODRIVER=") + audio);
        lvtest::ForeignXWindow handed(m_server->Display(), 300, 200, 480, 300);
        ASSERT_NE(handed.Id(), 0u);
        const RECT area = X().SteadyGeometry(std::to_string(handed.Id()));
        std::map<std::string, std::string> env{{"XSCREENSAVER_WINDOW", handed.HexId()}};
        if (*audio)
            env["SDL_AUDIODRIVER"] = audio;
        auto show = StartWith({"/s"}, env);
        EXPECT_TRUE(lvtest::Eventually([&] { return ShowsPicture(area); })) << show->Output();
        X().Screenshot(lvtest::ScreenshotPath(Shot(std::string("handed-window") + audio) + ".png"));
        // The picture is fitted to the window, not to the screen: the screen around it stays
        // the desktop's.
        EXPECT_NE(X().Pixel(area.left / 2, area.top / 2), Rgb(kPictureColour));
        EXPECT_NE(X().Pixel(kScreenWidth / 2, area.bottom + 40), Rgb(kPictureColour));
        EXPECT_TRUE(show->Running()) << show->Output();
        EXPECT_FALSE(WorkEntries().empty());
        show->Terminate();
        EXPECT_EQ(show->Wait(20), 0) << show->Output();
        EXPECT_TRUE(WorkEntries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ForeignWindowOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
} // namespace saver_desktop
