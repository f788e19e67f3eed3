// The settings dialog and the windows it opens as a desktop's taskbar lists them: the dialog
// that `/c` opens has no owner and is the program's one entry; the dialogs and message boxes it
// owns stay over their owners and ask to be left out, so that a taskbar that lists every window
// its manager frames (icewm's, fluxbox's) shows them no more than the platform's does.
#include "tests/saver/real_display/saver_desktop.h"
#include "tests/support/task_list.h"

namespace saver_desktop {
namespace {

class SettingsOnTheTaskbar : public SaverOnADesktop {
protected:
    void ExpectOnlySettingsListed(const std::vector<lvtest::OwnedWindow>& owned,
                                  const std::string& shot) {
        lvtest::ExpectOnlyMainOnTheTaskbar(X().Display(), GetParam() != WindowManager::none,
                                           m_settings, owned);
        X().Screenshot(lvtest::ScreenshotPath(Shot(shot) + ".png"));
    }
};

TEST_P(SettingsOnTheTaskbar, OnlyTheSettingsAreListedNotTheDialogsAndMessageBoxesTheyOwn) {
    WriteTheme();
    ASSERT_FALSE(StartSettings().empty()) << m_program->Output();
    ExpectOnlySettingsListed({}, "taskbar-settings");

    // A message box over the settings: an interval of 99 refused.
    ClickAt(OnPage(m_frame, kIntervalEdit));
    X().Key("End BackSpace BackSpace BackSpace");
    X().Run("xdotool type 99");
    ClickAt(OnPage(m_frame, kMuteCheck));
    const std::string box = X().NewWindowOf(m_program->Pid(), {m_settings}, 30);
    ASSERT_FALSE(box.empty()) << m_program->Output();
    ExpectOnlySettingsListed({{box, m_settings}}, "taskbar-message-box");
    X().Key("Return");
    lvtest::ExpectClosedBackTo(X(), *m_program, box, m_settings);

    // The background colour dialog, and over it the colour dialog of its popup's "More Colors...".
    ShowAdvancedPage();
    const std::string back = OpenAdvanced(kBackColourDialog);
    ASSERT_FALSE(back.empty()) << m_program->Output();
    ClickAt(OnScreen(X().Geometry(back), kColourButton));
    const std::string popup = X().NewWindowOf(m_program->Pid(), {m_settings, back});
    ASSERT_FALSE(popup.empty()) << m_program->Output();
    ASSERT_TRUE(X().FocusComesTo(popup)) << "the keyboard is with " << X().Focused();
    X().Key("Up Down Return"); // the last cell, then "More Colors..." below it
    const std::string colour = X().WindowNamed(m_program->Pid(), "Color", 30);
    ASSERT_FALSE(colour.empty()) << m_program->Output();
    ExpectOnlySettingsListed({{back, m_settings}, {colour, back}}, "taskbar-colour");
    EscapeBackTo(colour, back);
    EscapeBackTo(back, m_settings);
    EndSettings(false);
}

constexpr WindowManager kDesktops[] = {WindowManager::none, WindowManager::openbox,
                                       WindowManager::xfwm4, WindowManager::icewm,
                                       WindowManager::fluxbox};

INSTANTIATE_TEST_SUITE_P(Desktops, SettingsOnTheTaskbar, ::testing::ValuesIn(kDesktops),
                         lvtest::DesktopName);

} // namespace
} // namespace saver_desktop
