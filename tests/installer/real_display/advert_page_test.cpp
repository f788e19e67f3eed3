// The installer's advert page on the bare server and on desktops with a window manager: the
// theme's page, served by a loopback server, takes the left picture's place with its pictures,
// its text and no scroll bar; its link and the web-site button open in the desktop's browser (a
// handler on PATH that writes down its argument); Escape ends the program at once.
#include "loopback_http_server.h"
#include "tests/installer/install_fixture.h"
#include "tests/installer/package_fixture.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screenshots.h"
#include "tests/support/second_window.h"
#include "tests/support/virtual_display.h"
#include "tests/support/web_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using lvtest::AdvertPageLayout;
using lvtest::WindowManager;

constexpr const char* kShop = "http://shop.example/deal?id=3";

bool Near(long colour, COLORREF wanted, int tolerance = 40) {
    if (colour < 0)
        return false;
    const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    return std::abs(r - GetRValue(wanted)) + std::abs(g - GetGValue(wanted)) +
               std::abs(b - GetBValue(wanted)) <=
           tolerance;
}

bool Dark(long colour) {
    return colour >= 0 && ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF) < 384;
}

// The installer program with a theme whose advert page is at `advertBase` + "/ad.htm".
fs::path AssembleInstaller(const fs::path& path, const std::string& advertBase) {
    const std::string title = LV_THEME_TITLE;
    const lvtest::AssembledPackage package = lvtest::AssemblePackage(
        lvtest::ReadWholeFile(LV_INSTALLER),
        {{title + "\\", title + ".dat", lvtest::ThemeBytes(title, {}, 1, advertBase)},
         {title + "\\", title + ".scr", {'s'}}});
    lvtest::WriteFileBytes(path, package.bytes);
    fs::permissions(path, fs::perms(0755));
    return path;
}

class AdvertPageOnADesktop : public ::testing::TestWithParam<WindowManager> {};

TEST_P(AdvertPageOnADesktop, ThePageTakesThePicturesPlaceAndItsLinkOpensTheBrowser) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::ScratchDir scratch;
    ASSERT_TRUE(lvtest::WriteAdvertPage(scratch / "site" / "theme", kShop));
    lvtest::LoopbackHttpServer site(scratch / "site", std::chrono::seconds(300));
    const fs::path setup = AssembleInstaller(scratch / "setup", site.url("/theme"));
    const fs::path bin = scratch / "bin";
    const fs::path opened = scratch / "opened.txt";
    fs::create_directories(bin);
    lvtest::WriteArgumentRecorder(bin / "xdg-open", opened);

    lvtest::VirtualXServer server(1152, 700, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    lvtest::BackgroundProgram installer(setup, {},
                                        {{"DISPLAY", server.Display()},
                                         {"LUMIVISTA_ROOT", (scratch / "root").string()},
                                         {"LUMIVISTA_ONLINE", "1"},
                                         {"PATH", bin.string() + ":/usr/bin:/bin"}});
    const std::string dialog = x.WindowNamed(installer.Pid(), "Install Manager", 240);
    ASSERT_FALSE(dialog.empty()) << installer.Output();
    const RECT r = x.SteadyGeometry(dialog);
    // The page's green band, at the top of where the left picture was.
    POINT band{-1, -1};
    ASSERT_TRUE(lvtest::Eventually(
        [&] {
            for (int y = r.top; y < r.top + 120 && band.x < 0; y += 2) {
                for (int xx = r.left; xx < r.left + 80; xx += 4) {
                    if (Near(x.Pixel(xx, y), AdvertPageLayout::kBand, 0)) {
                        band = {xx, y};
                        break;
                    }
                }
            }
            return band.x >= 0;
        },
        120))
        << installer.Output();
    // The band's top-left corner: the view's.
    while (Near(x.Pixel(band.x - 1, band.y), AdvertPageLayout::kBand, 0))
        --band.x;
    while (Near(x.Pixel(band.x, band.y - 1), AdvertPageLayout::kBand, 0))
        --band.y;
    const int left = band.x, top = band.y;
    EXPECT_TRUE(lvtest::Eventually([&] {
        return Near(x.Pixel(left + 10, top + AdvertPageLayout::kBandHeight + 10),
                    AdvertPageLayout::kPng) &&
               Near(x.Pixel(left + 10, top + AdvertPageLayout::kBandHeight +
                                           AdvertPageLayout::kPictureHeight + 10),
                    AdvertPageLayout::kJpeg);
    })) << "the pictures are not in their places";
    int dark = 0;
    for (int y = top + AdvertPageLayout::kTextTop; y < top + AdvertPageLayout::kTextTop + 24; ++y) {
        for (int xx = left; xx < left + 150; xx += 2)
            dark += Dark(x.Pixel(xx, y)) ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << "no text drawn";
    // No scroll bar: the band reaches as far right as the page goes, and the page's white fills
    // the view to its right edge below it.
    int right = left;
    while (Near(x.Pixel(right + 1, top + 5), AdvertPageLayout::kBand, 0))
        ++right;
    EXPECT_GT(right - left, 100);
    EXPECT_EQ(x.Pixel(right, top + 300), 0xFFFFFF);
    x.Screenshot(lvtest::ScreenshotPath(std::string("wm-") + lvtest::NameOf(GetParam()) +
                                        "-advert-page.png"));

    x.MoveTo(left + 20, top + AdvertPageLayout::kLinkTop + AdvertPageLayout::kLinkHeight / 2);
    x.Click();
    ASSERT_TRUE(lvtest::WaitForFile(opened, 60)) << installer.Output();
    EXPECT_EQ(lvtest::ReadFileText(opened), kShop);
    EXPECT_TRUE(installer.Running()) << installer.Output();

    // The web-site button, below the welcome text: the maker's site in the same browser. Its
    // place comes from the dialog's layout, scaled as the view's width is.
    fs::remove(opened);
    const double scale = (right - left + 1) / 105.0; // pixels per dialog unit
    x.MoveTo(left + static_cast<int>((117 + 56 - 4) * scale),
             top + static_cast<int>((180 + 7 - 2) * scale));
    x.Click();
    ASSERT_TRUE(lvtest::WaitForFile(opened, 60)) << installer.Output();
    EXPECT_EQ(lvtest::ReadFileText(opened), "http://www.glimmerwright.example.com/");

    x.Key("Escape");
    EXPECT_TRUE(installer.Wait(20).has_value()) << installer.Output();
}

// A page that never stops coming: the view stays an empty page and the dialog answers the
// person all the while; Escape ends the program at once.
TEST_P(AdvertPageOnADesktop, AnEndlessPageLeavesTheDialogAnswering) {
    LV_SKIP_UNLESS_DESKTOP(GetParam());
    lvtest::ScratchDir scratch;
    fs::create_directories(scratch / "site");
    lvtest::LoopbackHttpServer site(scratch / "site", std::chrono::seconds(300));
    lvtest::CannedResponse endless;
    endless.body = "<html><body style=\"background:#00c000\">" + std::string(100000, ' ');
    endless.byteInterval = std::chrono::milliseconds(10);
    site.answer("/theme/ad.htm", endless);
    const fs::path setup = AssembleInstaller(scratch / "setup", site.url("/theme"));

    lvtest::VirtualXServer server(1152, 700, GetParam());
    ASSERT_TRUE(server.Running()) << "the desktop did not start";
    const lvtest::XScreen x = server.Screen();
    lvtest::BackgroundProgram installer(setup, {},
                                        {{"DISPLAY", server.Display()},
                                         {"LUMIVISTA_ROOT", (scratch / "root").string()},
                                         {"LUMIVISTA_ONLINE", "1"}});
    const std::string dialog = x.WindowNamed(installer.Pid(), "Install Manager", 240);
    ASSERT_FALSE(dialog.empty()) << installer.Output();
    ASSERT_TRUE(x.FocusComesTo(dialog, 60));
    ASSERT_TRUE(lvtest::Eventually([&] { return site.requests().size() == 1; }));
    const RECT r = x.SteadyGeometry(dialog);
    // The view is an empty white page while the page comes.
    bool white = false;
    for (int y = r.top + 40; y < r.top + 120 && !white; y += 4)
        white = x.Pixel(r.left + 40, y) == 0xFFFFFF;
    EXPECT_TRUE(white);
    x.Key("Escape");
    EXPECT_TRUE(installer.Wait(20).has_value()) << installer.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, AdvertPageOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
