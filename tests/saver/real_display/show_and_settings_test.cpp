// The settings opened while a show runs (a person's dialog, the desktop starting the show over
// it): a dialog below the full-screen show does not take the keyboard from it, nothing of the
// desktop comes over the show, and the first Escape ends the show, not a dialog nobody sees.
#include "tests/saver/real_display/saver_desktop.h"

#include <chrono>
#include <functional>

namespace saver_desktop {
namespace {

class ShowAndSettings : public SaverOnADesktop {};

// Waits until `state` has named the same window for a second and a half, no other in between
// (a program that has just mapped its window may still ask for the keyboard; a look at the
// stacking order taken while a manager restacks sees none on top); that window, or empty.
std::string Steadily(const std::function<std::string()>& state) {
    std::string seen;
    auto since = std::chrono::steady_clock::now();
    const bool steady = lvtest::Eventually(
        [&] {
            const std::string now = state();
            if (now.empty())
                return false;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(1500);
        },
        40);
    return steady ? seen : std::string();
}

// The window of these that is on top of the screen and has the keyboard; empty when none is.
std::string SeenWithTheKeyboard(const lvtest::XScreen& x, const std::vector<std::string>& windows) {
    for (const std::string& w : windows)
        if (x.OnTop(w) && x.FocusComesTo(w, 0))
            return w;
    return {};
}

TEST_P(ShowAndSettings, SettingsOpenedUnderARunningShowLeaveItTheKeyboard) {
    WriteTheme();
    X().MoveTo(kScreenWidth / 2, kScreenHeight / 2);
    auto show = Start("/s");
    const auto shows = X().WindowsOf(show->Pid(), 60);
    ASSERT_EQ(shows.size(), 1u) << show->Output();
    const std::string window = shows.front();
    ASSERT_TRUE(lvtest::Eventually([&] {
        return X().Pixel(kScreenWidth / 2, kScreenHeight / 2) == Rgb(kPictureColour);
    })) << show->Output();
    ASSERT_TRUE(X().FocusComesTo(window)) << "the keyboard is with " << X().Focused();

    m_program = Start("/c");
    const auto dialogs = X().WindowsOf(m_program->Pid(), 60);
    ASSERT_EQ(dialogs.size(), 1u) << m_program->Output();
    const std::string settings = dialogs.front();
    // Either the dialog comes over the show and has the keyboard (the bare server, xfwm4), or
    // it stays under it and the show keeps the keyboard; nothing of the desktop is on top.
    const std::string seen = Steadily([&] { return SeenWithTheKeyboard(X(), {settings, window}); });
    ASSERT_FALSE(seen.empty()) << "the keyboard is with " << X().Focused()
                               << "; the show on top: " << X().OnTop(window)
                               << "; the dialog on top: " << X().OnTop(settings);
    const bool dialog_over_show = seen == settings;
    X().Screenshot(lvtest::ScreenshotPath(Shot("settings-under-show") + ".png"));
    if (dialog_over_show) {
        // The person sees the dialog and ends it first; the show is back with the keyboard.
        X().Key("Escape");
        EXPECT_TRUE(m_program->Wait(20).has_value()) << m_program->Output();
        EXPECT_TRUE(X().FocusComesTo(window)) << "the keyboard is with " << X().Focused();
        X().Key("Escape");
        EXPECT_EQ(show->Wait(20), 0) << show->Output();
        return;
    }
    // What is on the screen is the show (no taskbar over it): its picture and black edges. (A
    // taskbar raised for the moment the manager gave the dialog the keyboard goes down again.)
    const POINT corners[] = {POINT{0, 0}, POINT{kScreenWidth - 1, 0}, POINT{0, kScreenHeight - 1},
                             POINT{kScreenWidth - 1, kScreenHeight - 1}};
    EXPECT_TRUE(lvtest::Eventually([&] {
        for (const POINT& corner : corners)
            if (X().Pixel(corner.x, corner.y) != 0)
                return false;
        return true;
    })) << "the desktop shows over the show";
    // The first Escape ends the show; the settings, now seen, take the keyboard and the next.
    X().Key("Escape");
    EXPECT_EQ(show->Wait(20), 0) << show->Output();
    EXPECT_FALSE(m_program->Wait(1).has_value()) << "the settings ended on the show's Escape";
    EXPECT_TRUE(X().FocusComesTo(settings)) << "the keyboard is with " << X().Focused();
    X().Key("Escape");
    EXPECT_TRUE(m_program->Wait(20).has_value()) << m_program->Output();
}

// Two shows, the later over the earlier: Escape ends the one with the keyboard, and the one
// left takes the keyboard (no manager hands it on on the bare server), so that the next Escape
// ends it too, with no mouse move.
TEST_P(ShowAndSettings, TheShowLeftWhenAnotherEndsTakesTheKeyboard) {
    WriteTheme();
    X().MoveTo(kScreenWidth / 2, kScreenHeight / 2);
    auto first = Start("/s");
    const auto firsts = X().WindowsOf(first->Pid(), 60);
    ASSERT_EQ(firsts.size(), 1u) << first->Output();
    ASSERT_TRUE(X().FocusComesTo(firsts.front())) << "the keyboard is with " << X().Focused();
    auto second = Start("/s");
    const auto seconds = X().WindowsOf(second->Pid(), 60);
    ASSERT_EQ(seconds.size(), 1u) << second->Output();
    const std::string with_keys = Steadily([&] {
        return SeenWithTheKeyboard(X(), {seconds.front(), firsts.front()});
    });
    ASSERT_FALSE(with_keys.empty()) << "the keyboard is with " << X().Focused();

    X().Key("Escape");
    lvtest::BackgroundProgram& ended = with_keys == seconds.front() ? *second : *first;
    lvtest::BackgroundProgram& left = with_keys == seconds.front() ? *first : *second;
    const std::string left_window = with_keys == seconds.front() ? firsts.front() : seconds.front();
    EXPECT_EQ(ended.Wait(20), 0) << ended.Output();
    EXPECT_TRUE(X().FocusComesTo(left_window)) << "the keyboard is with " << X().Focused();
    X().Key("Escape");
    EXPECT_EQ(left.Wait(20), 0) << left.Output();
}

// A start as any, of the show and of the settings: each comes up with the keyboard, and nothing
// was refused on the way (a window asked to take the keyboard before it could).
TEST_P(ShowAndSettings, TheShowAndTheSettingsStartWithoutARefusedRequest) {
    WriteTheme();
    X().MoveTo(kScreenWidth / 2, kScreenHeight / 2);
    auto show = Start("/s");
    const auto shows = X().WindowsOf(show->Pid(), 60);
    ASSERT_EQ(shows.size(), 1u) << show->Output();
    ASSERT_TRUE(lvtest::Eventually([&] {
        return X().Pixel(kScreenWidth / 2, kScreenHeight / 2) == Rgb(kPictureColour);
    })) << show->Output();
    ASSERT_TRUE(X().FocusComesTo(shows.front())) << "the keyboard is with " << X().Focused();
    X().Key("Escape");
    EXPECT_EQ(show->Wait(20), 0) << show->Output();
    EXPECT_EQ(show->Output().find("refused"), std::string::npos) << show->Output();

    ASSERT_FALSE(StartSettings().empty()) << m_program->Output();
    const std::string started = m_program->Output();
    EXPECT_EQ(started.find("refused"), std::string::npos) << started;
    EndSettings();
}

constexpr lvtest::WindowManager kDesktops[] = {
    lvtest::WindowManager::none,  lvtest::WindowManager::openbox, lvtest::WindowManager::xfwm4,
    lvtest::WindowManager::icewm, lvtest::WindowManager::fluxbox, lvtest::WindowManager::metacity};
INSTANTIATE_TEST_SUITE_P(Desktops, ShowAndSettings, ::testing::ValuesIn(kDesktops),
                         lvtest::DesktopName);

} // namespace
} // namespace saver_desktop
