// The screen-saver password of Windows 98 on a desktop, bare and under the window managers:
// `/a` sets it through its dialog, typed as a person types; the full-screen show then asks for
// it over the running show, stays up on a wrong one and ends on the right one. With "Password
// protected" off, and on the NT family, the first key ends the show.
#include "desk/saver_choice.h"
#include "tests/saver/real_display/saver_desktop.h"
#include "tests/support/scoped_env.h"

namespace saver_desktop {
namespace {

constexpr char kPromptTitle[] = "Screen Saver";
constexpr char kChangeTitle[] = "Change Password";

class PasswordOnADesktop : public SaverOnADesktop {
protected:
    std::unique_ptr<lvtest::BackgroundProgram> StartAs(const char* winver,
                                                       const std::string& mode) {
        return std::make_unique<lvtest::BackgroundProgram>(
            Program(), std::vector<std::string>{mode},
            std::map<std::string, std::string>{{"DISPLAY", m_server->Display()},
                                               {"HOME", Home().string()},
                                               {"LUMIVISTA_WINVER", winver}});
    }

    // Runs `what` against the programs' registry (the one their HOME gives them).
    template <class What> void InProgramsRegistry(What what) {
        const char* was = std::getenv("LUMIVISTA_ROOT");
        const std::string kept = was ? was : "";
        setenv("LUMIVISTA_ROOT", Root().c_str(), 1);
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            what(key);
            RegCloseKey(key);
        }
        if (was)
            setenv("LUMIVISTA_ROOT", kept.c_str(), 1);
        else
            unsetenv("LUMIVISTA_ROOT");
    }

    std::string StoredHash() {
        std::string text;
        InProgramsRegistry([&](HKEY key) {
            char data[512] = {};
            DWORD size = sizeof data - 1, type = 0;
            if (RegQueryValueExA(key, "ScreenSave_Data", nullptr, &type,
                                 reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
                text = data;
        });
        return text;
    }

    void Type(const std::string& text) const { X().Run("xdotool type --delay 40 '" + text + "'"); }

    // `/a` as a person uses it: the new password twice, Enter, and the message's OK.
    void SetPasswordByDialog(const std::string& password) {
        auto change = StartAs("98", "/a");
        const std::string dialog = X().WindowNamed(change->Pid(), kChangeTitle, 60);
        ASSERT_FALSE(dialog.empty()) << change->Output();
        ASSERT_TRUE(X().FocusComesTo(dialog)) << "the keyboard is with " << X().Focused();
        EXPECT_TRUE(lvtest::Eventually([&] { return X().ColoursIn(X().Geometry(dialog)) >= 3; }));
        X().Screenshot(lvtest::ScreenshotPath(Shot("password-change") + ".png"));
        Type(password);
        X().Key("Tab");
        Type(password);
        X().Key("Return");
        const std::string done = X().NewWindowOf(change->Pid(), {dialog}, 30);
        ASSERT_FALSE(done.empty()) << change->Output();
        X().Screenshot(lvtest::ScreenshotPath(Shot("password-changed") + ".png"));
        ASSERT_TRUE(X().FocusComesTo(done));
        X().Key("Return");
        EXPECT_EQ(change->Wait(30), 0) << change->Output();
    }

    // Starts the show and waits for its first slide over the whole screen.
    std::unique_ptr<lvtest::BackgroundProgram> StartShow(const char* winver) {
        X().MoveTo(kScreenWidth / 2, kScreenHeight / 2);
        auto show = StartAs(winver, "/s");
        const auto windows = X().WindowsOf(show->Pid(), 60);
        EXPECT_EQ(windows.size(), 1u) << show->Output();
        EXPECT_TRUE(lvtest::Eventually([&] {
            return X().Pixel(kScreenWidth / 2, kScreenHeight / 2) == Rgb(kPictureColour);
        })) << show->Output();
        if (!windows.empty()) {
            EXPECT_TRUE(X().FocusComesTo(windows.front()));
        }
        return show;
    }

    // A key on the show brings the password dialog over it, with the keyboard.
    std::string AskByKey(lvtest::BackgroundProgram& show) {
        X().Key("Escape");
        const std::string prompt = X().WindowNamed(show.Pid(), kPromptTitle, 30);
        EXPECT_FALSE(prompt.empty()) << show.Output();
        if (prompt.empty())
            return {};
        EXPECT_TRUE(X().FocusComesTo(prompt)) << "the keyboard is with " << X().Focused();
        EXPECT_TRUE(X().OnTop(prompt));
        return prompt;
    }
};

TEST_P(PasswordOnADesktop, ASetPasswordKeepsTheShowUpUntilItIsTyped) {
    WriteTheme();
    SetPasswordByDialog("sesame");
    const std::string hash = StoredHash();
    EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
    EXPECT_EQ(hash.find("sesame"), std::string::npos);

    auto show = StartShow("98");
    // Cancel by Escape: the show goes on.
    std::string prompt = AskByKey(*show);
    ASSERT_FALSE(prompt.empty());
    X().Screenshot(lvtest::ScreenshotPath(Shot("password-prompt") + ".png"));
    // The show runs on beneath: the picture still shows beside the dialog.
    EXPECT_EQ(X().Pixel(10, 10), 0);
    EXPECT_EQ(X().Pixel(kScreenWidth / 2, kScreenHeight / 4), Rgb(kPictureColour));
    X().Key("Escape");
    EXPECT_TRUE(X().WindowGone(show->Pid(), prompt, 20));
    EXPECT_FALSE(show->Wait(1).has_value()) << "ended on Escape: " << show->Output();

    // A wrong password: refused after a pause, the show goes on.
    prompt = AskByKey(*show);
    ASSERT_FALSE(prompt.empty());
    Type("sesamE");
    X().Key("Return");
    EXPECT_TRUE(X().WindowGone(show->Pid(), prompt, 20));
    EXPECT_FALSE(show->Wait(1).has_value()) << "ended on a wrong password: " << show->Output();

    // The right one ends it.
    prompt = AskByKey(*show);
    ASSERT_FALSE(prompt.empty());
    Type("sesame");
    X().Key("Return");
    EXPECT_EQ(show->Wait(30), 0) << show->Output();
}

// The slides keep changing, with their transitions, beneath the password dialog, and nothing of
// them is drawn over it.
TEST_P(PasswordOnADesktop, TheShowRunsOnBeneathThePasswordDialog) {
    const COLORREF colours[] = {kPictureColour, RGB(200, 60, 40)};
    lvtools::ThemeSpec spec;
    spec.header.title = kTitle;
    spec.settings.imageTime = 1;
    spec.settings.transitionFlags[0] = 1;  // a wipe
    spec.settings.transitionFlags[20] = 1; // the fade
    for (int i = 0; i < 2; ++i) {
        PxImage image;
        image.Create(320, 240, 24);
        for (LONG y = 0; y < 240; ++y)
            for (LONG x = 0; x < 320; ++x)
                image.SetPixelColor(x, y, PxImage::RgbToRgbQuad(colours[i]));
        const fs::path file = m_scratch / ("p" + std::to_string(i) + ".bmp");
        ASSERT_TRUE(image.Save(file.string().c_str(), PXIMAGE_FORMAT_BMP));
        const auto bytes = lvtest::ReadFileBytes(file);
        spec.images.push_back({file.filename().string(), "", {bytes.begin(), bytes.end()}});
    }
    WriteSpec(spec);
    SetPasswordByDialog("beneath");

    auto show = StartShow("98");
    const std::string prompt = AskByKey(*show);
    ASSERT_FALSE(prompt.empty());
    const RECT r = X().SteadyGeometry(prompt);
    const POINT inside{r.left + 4, r.bottom - 4};
    const POINT beside{kScreenWidth / 2, kScreenHeight / 6};
    ASSERT_TRUE(lvtest::Eventually([&] { return X().Pixel(inside.x, inside.y) > 0; }));
    const long face = X().Pixel(inside.x, inside.y);
    // Both pictures come by beside the dialog while it waits.
    for (COLORREF colour : {colours[1], colours[0]}) {
        EXPECT_TRUE(lvtest::Eventually([&] {
            EXPECT_EQ(X().Pixel(inside.x, inside.y), face);
            return X().Pixel(beside.x, beside.y) == Rgb(colour);
        })) << "the show stood still";
    }
    X().Screenshot(lvtest::ScreenshotPath(Shot("password-over-running-show") + ".png"));
    Type("beneath");
    X().Key("Return");
    EXPECT_EQ(show->Wait(30), 0) << show->Output();
}

TEST_P(PasswordOnADesktop, UnprotectedOrOnTheNtFamilyTheFirstKeyEndsTheShow) {
    WriteTheme();
    SetPasswordByDialog("sesame");
    // On XP the show never asks.
    auto show = StartShow("XP");
    X().Key("Escape");
    EXPECT_EQ(show->Wait(20), 0) << show->Output();
    // "Password protected" off: 98 does not ask either.
    InProgramsRegistry([](HKEY key) {
        const DWORD off = 0;
        RegSetValueExA(key, "ScreenSaveUsePassword", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&off), sizeof off);
    });
    show = StartShow("98");
    X().Key("Escape");
    EXPECT_EQ(show->Wait(20), 0) << show->Output();
}

TEST_P(PasswordOnADesktop, ADamagedHashLetsTheShowEndAndSaysSo) {
    WriteTheme();
    InProgramsRegistry([](HKEY key) {
        const char damaged[] = "$argon2id$v=19$m=65536,t=2,p=1$cut";
        RegSetValueExA(key, "ScreenSave_Data", 0, REG_SZ, reinterpret_cast<const BYTE*>(damaged),
                       sizeof damaged);
    });
    auto show = StartShow("98");
    X().Key("Escape");
    EXPECT_EQ(show->Wait(20), 0) << show->Output();
    EXPECT_NE(show->Output().find("damaged"), std::string::npos) << show->Output();
}

// Display Properties on 98: "Password protected" ticked, "Change..." runs the chosen saver's
// password change over the page, and OK keeps the setting.
TEST_P(PasswordOnADesktop, DisplayPropertiesChangesThePasswordOfTheChosenSaver) {
    WriteTheme();
    const fs::path system = Root() / "drive_c" / "WINDOWS" / "system32";
    fs::create_directories(system);
    const std::string title = kTitle;
    fs::copy_file(Program(), system / (title + ".scr"));
    fs::copy_file(m_program_dir / (title + ".dat"), system / (title + ".dat"));
    {
        lvtest::ScopedEnv root("LUMIVISTA_ROOT", Root().string());
        lvtest::ScopedEnv winver("LUMIVISTA_WINVER", "98");
        const auto savers = lv::desk::installed_savers();
        ASSERT_EQ(savers.size(), 1u);
        ASSERT_TRUE(lv::desk::store_choice(&savers[0], 5));
    }
    auto properties = std::make_unique<lvtest::BackgroundProgram>(
        Program(), std::vector<std::string>{},
        std::map<std::string, std::string>{{"DISPLAY", m_server->Display()},
                                           {"HOME", Home().string()},
                                           {"LUMIVISTA_WINVER", "98"},
                                           {"LUMIVISTA_APPLET", "desk.cpl"}});
    const std::string page = X().WindowNamed(properties->Pid(), "Display Properties", 60);
    ASSERT_FALSE(page.empty()) << properties->Output();
    ASSERT_TRUE(X().FocusComesTo(page));
    X().Key("alt+p"); // "Password protected"
    X().Screenshot(lvtest::ScreenshotPath(Shot("display-properties-98") + ".png"));
    X().Key("alt+c"); // "Change..."
    std::string change;
    ASSERT_TRUE(lvtest::Eventually([&] {
        change = X().Run("xdotool search --onlyvisible --name '^Change Password$'");
        return !change.empty();
    })) << properties->Output();
    change = change.substr(0, change.find('\n'));
    ASSERT_TRUE(X().FocusComesTo(change)) << "the keyboard is with " << X().Focused();
    Type("chosen");
    X().Key("Tab");
    Type("chosen");
    X().Key("Return");
    // The message that it changed, then back to the page.
    ASSERT_TRUE(lvtest::Eventually([&] {
        const std::string focus = X().Focused();
        return !focus.empty() && focus != change && focus != page;
    }));
    X().Key("Return");
    ASSERT_TRUE(X().WindowGone(properties->Pid(), change, 30) ||
                X().Run("xdotool search --onlyvisible --name '^Change Password$'").empty());
    // The page takes keys again once the saver's password mode has ended, not only its windows
    // (a loaded machine may take a while over the rest).
    const std::string mode = "pgrep -P " + std::to_string(properties->Pid()) + " -f ' /a '";
    ASSERT_TRUE(lvtest::Eventually([&] { return X().Run(mode).empty(); }, 30));
    // Back to the page by a click on its caption (a bare server hands the keyboard on to no
    // one), then OK.
    const RECT r = X().Geometry(page);
    X().MoveTo(r.left + (r.right - r.left) / 3, r.top + 10);
    X().Click();
    ASSERT_TRUE(X().FocusComesTo(page, 30)) << "the keyboard is with " << X().Focused();
    X().Key("Tab Return"); // from "Change..." on to OK
    EXPECT_TRUE(X().WindowGone(properties->Pid(), page, 30)) << properties->Output();
    EXPECT_EQ(properties->Wait(30), 0) << properties->Output();
    EXPECT_TRUE(StoredHash().starts_with("$argon2id$")) << StoredHash();
    DWORD on = 0;
    InProgramsRegistry([&](HKEY key) {
        DWORD size = sizeof on;
        RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, nullptr,
                         reinterpret_cast<BYTE*>(&on), &size);
    });
    EXPECT_EQ(on, 1u);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PasswordOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
} // namespace saver_desktop
