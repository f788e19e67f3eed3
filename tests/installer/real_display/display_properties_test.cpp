// Display Properties as a person meets it after installing, on the bare server and under
// window managers: the installer's question answered Yes opens it in a process of its own; its
// monitor shows the installed saver's slides; Settings and Preview run the saver's settings
// and its show, the monitor's preview stopped meanwhile and back after; a new wait applied is
// stored in the profile, in seconds.
#include "imagelib/px_image.h"
#include "tests/installer/real_display/install_manager.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screenshots.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tools/themebuilder/theme_builder.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using lvtest::WindowManager;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr COLORREF kFirst = RGB(200, 40, 40);
constexpr COLORREF kSecond = RGB(40, 70, 200);

// Display Properties' page, in dialog units (its template): the client area, the monitor's
// screen and the buttons.
constexpr SIZE kPageUnits{252, 198};
constexpr RECT kMonitorScreen{74, 15, 178, 89};
constexpr RECT kSettingsButton{130, 127, 184, 141};
constexpr RECT kPreviewButton{187, 127, 241, 141};
constexpr RECT kWaitEdit{72, 150, 106, 162};
constexpr RECT kApplyButton{194, 178, 244, 192};
constexpr RECT kOkButton{84, 178, 134, 192};

long Rgb(COLORREF c) {
    return static_cast<long>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}

std::vector<unsigned char> SolidBmp(COLORREF colour, const fs::path& file) {
    PxImage image;
    image.Create(160, 120, 24);
    for (LONG y = 0; y < 120; ++y)
        for (LONG x = 0; x < 160; ++x)
            image.SetPixelColor(x, y, PxImage::RgbToRgbQuad(colour));
    EXPECT_TRUE(image.Save(file.string().c_str(), PXIMAGE_FORMAT_BMP));
    return lvtest::ReadFileBytes(file);
}

// A place of the page on the screen, from the page's window: its frame is the layer's plain
// one, as wide at the bottom as at the sides.
RECT OnPage(const RECT& window, const RECT& units) {
    HFONT font = lv::dialog::create_dialog_font("Tahoma", 8);
    const SIZE base = lv::dialog::font_base_units(font);
    DeleteObject(font);
    const RECT client =
        lv::dialog::dialog_units_to_pixels(RECT{0, 0, kPageUnits.cx, kPageUnits.cy}, base);
    const int border = ((window.right - window.left) - client.right) / 2;
    const POINT origin{window.left + border, window.bottom - border - client.bottom};
    RECT r = lv::dialog::dialog_units_to_pixels(units, base);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The user's registry hive as the programs keep it on disk, read afresh.
std::string UserHive(const fs::path& root) {
    const fs::path hive = root / "registry" / "HKEY_CURRENT_USER.reg";
    return fs::exists(hive) ? lvtest::ReadFileText(hive) : std::string();
}

class DisplayPropertiesOnADesktop : public ::testing::TestWithParam<WindowManager> {
protected:
    std::string Shot(const std::string& road) const {
        return "wm-" + std::string(lvtest::NameOf(GetParam())) + "-display-properties-" + road +
               ".png";
    }
};

TEST_P(DisplayPropertiesOnADesktop, OpenedAfterInstallingItPreviewsRunsTheModesAndStoresTheWait) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::VirtualXServer server(kScreenWidth, kScreenHeight, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    lvtest::ScratchDir scratch;
    const fs::path root = scratch / "root";
    const fs::path system = root / "drive_c" / "WINDOWS" / "system32";

    lvtest::BackgroundProgram installer(
        LV_PACKED_INSTALLER, {},
        {{"DISPLAY", server.Display()}, {"LUMIVISTA_ROOT", root.string()}});
    const std::string dialog = install_manager::WaitAlone(x, installer);
    ASSERT_FALSE(dialog.empty()) << installer.Output();
    ASSERT_TRUE(install_manager::ClickInstall(x, dialog)) << "not drawn";

    // Installed: the question comes. The installed theme is made one of two pictures a second
    // apart, so that the monitor shows slides change.
    const std::string question = x.NewWindowOf(installer.Pid(), {dialog}, 60);
    ASSERT_FALSE(question.empty()) << installer.Output();
    EXPECT_TRUE(x.FocusComesTo(question));
    lvtools::ThemeSpec spec;
    spec.header.title = LV_THEME_TITLE;
    spec.settings.imageTime = 1;
    spec.images = {{"first.bmp", "", SolidBmp(kFirst, scratch / "first.bmp")},
                   {"second.bmp", "", SolidBmp(kSecond, scratch / "second.bmp")}};
    const auto built = lvtools::BuildTheme(spec);
    lvtest::WriteFileBytes(system / (std::string(LV_THEME_TITLE) + ".dat"),
                           {built.bytes.begin(), built.bytes.end()});
    x.Key("Return"); // Yes, the default button
    EXPECT_EQ(installer.Wait(60), 0) << installer.Output();

    // Display Properties comes in a process of its own, the installer ended.
    std::string page;
    ASSERT_TRUE(lvtest::Eventually(
        [&] {
            std::istringstream found(
                x.Run("xdotool search --onlyvisible --name '^Display Properties$'"));
            found >> page;
            return !page.empty();
        },
        60))
        << installer.Output();
    const RECT window = x.SteadyGeometry(page);
    const POINT monitor = Centre(OnPage(window, kMonitorScreen));
    const auto shows_slide = [&] {
        const long colour = x.Pixel(monitor.x, monitor.y);
        return colour == Rgb(kFirst) || colour == Rgb(kSecond);
    };
    ASSERT_TRUE(lvtest::Eventually(shows_slide)) << x.Pixel(monitor.x, monitor.y);
    const long first = x.Pixel(monitor.x, monitor.y);
    x.Screenshot(lvtest::ScreenshotPath(Shot("monitor")));
    EXPECT_TRUE(lvtest::Eventually([&] {
        return shows_slide() && x.Pixel(monitor.x, monitor.y) != first;
    })) << "the monitor's slide did not change";
    EXPECT_EQ(x.Pixel(window.right - 8, window.bottom - 8) == Rgb(kFirst), false);

    const auto click = [&](const RECT& units) {
        const POINT p = Centre(OnPage(window, units));
        x.MoveTo(p.x, p.y);
        x.Click();
    };

    // Settings: the saver's settings dialog; the monitor dark meanwhile, its preview back after.
    click(kSettingsButton);
    std::string settings;
    ASSERT_TRUE(lvtest::Eventually(
        [&] {
            std::istringstream found(x.Run("xdotool search --onlyvisible --name '^Settings$'"));
            found >> settings;
            return !settings.empty();
        },
        60));
    EXPECT_TRUE(lvtest::Eventually([&] { return !shows_slide(); }))
        << "the monitor's preview went on under the settings";
    x.Screenshot(lvtest::ScreenshotPath(Shot("settings")));
    EXPECT_TRUE(x.FocusComesTo(settings));
    x.Key("Escape");
    EXPECT_TRUE(lvtest::Eventually(shows_slide)) << "the monitor's preview did not come back";

    // Preview: the saver's show over the whole screen, until a key ends it.
    click(kPreviewButton);
    EXPECT_TRUE(lvtest::Eventually([&] {
        const long colour = x.Pixel(kScreenWidth / 2, kScreenHeight / 2);
        return colour == Rgb(kFirst) || colour == Rgb(kSecond);
    })) << "no show";
    x.Screenshot(lvtest::ScreenshotPath(Shot("preview")));
    x.Key("Escape");
    EXPECT_TRUE(lvtest::Eventually([&] {
        return x.Pixel(kScreenWidth / 2, kScreenHeight / 2) == 0;
    })) << "the show stayed";
    EXPECT_TRUE(lvtest::Eventually(shows_slide)) << "the monitor's preview did not come back";

    // A wait of 7 minutes, applied: stored in seconds, with the saver and saving on.
    click(kWaitEdit);
    EXPECT_TRUE(x.FocusComesTo(page)) << "the keyboard is with " << x.Focused();
    x.Key("End BackSpace BackSpace BackSpace BackSpace 7");
    click(kApplyButton);
    EXPECT_TRUE(lvtest::Eventually([&] {
        return UserHive(root).find("\"ScreenSaveTimeOut\"=sz:\"420\"") != std::string::npos;
    })) << UserHive(root);
    const std::string hive = UserHive(root);
    EXPECT_NE(hive.find("\"ScreenSaveActive\"=sz:\"1\""), std::string::npos) << hive;
    EXPECT_NE(hive.find("\"SCRNSAVE.EXE\"=sz:\"C:\\\\WINDOWS\\\\system32\\\\"), std::string::npos)
        << hive;
    click(kOkButton);
    EXPECT_TRUE(lvtest::Eventually([&] {
        std::istringstream found(
            x.Run("xdotool search --onlyvisible --name '^Display Properties$'"));
        std::string left;
        found >> left;
        return left.empty();
    })) << "Display Properties stayed after OK";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DisplayPropertiesOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
