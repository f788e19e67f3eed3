// Display Properties without a display: the ShellExecute calls that open it, the savers it
// offers and the one it finds active, what OK and Apply store, and its page's labels whole in
// each language.
#include "desk/saver_choice.h"
#include "resources/desk_resource_ids.h"
#include "system/applets.h"
#include "tests/support/label_fit.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(DisplayPropertiesApplet, TheControlPanelCallsOfDisplayPropertiesOpenIt) {
    struct Case {
        const char* file;
        const char* parameters;
        bool opens;
    };
    const Case cases[] = {
        {"rundll32.exe", "shell32.dll,Control_RunDLL desk.cpl,@0,1", true},
        {"RUNDLL32.EXE", "Shell32.dll,Control_RunDLL Desk.cpl", true},
        {"C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,Control_RunDLL desk.cpl,,1", true},
        {"desk.cpl", "", true},
        {"C:\\WINDOWS\\system32\\desk.cpl", ",@screensaver", true},
        {"control.exe", "desk.cpl", true},
        {"control", " desk.cpl,@0,1", true},
        // Other pieces and other entry points are none of Display Properties'.
        {"rundll32.exe", "shell32.dll,Control_RunDLL password.cpl", false},
        {"rundll32.exe", "user32.dll,LockWorkStation desk.cpl", false},
        {"rundll32.exe", "", false},
        {"control.exe", "", false},
        {"control.exe", "main.cpl", false},
        {"password.cpl", "", false},
        {"desk.cpl.exe", "", false},
        {"notepad.exe", "desk.cpl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.parameters);
        EXPECT_EQ(lv::applets::applet_of(c.file, c.parameters), c.opens ? "desk.cpl" : "");
    }
}

// Display Properties is the program started again; an executable that is no program of the
// layer (this test runner) cannot be, and the call fails as where the piece is missing.
TEST(DisplayPropertiesApplet, AnExecutableThatIsNoProgramOfTheLayerCannotOpenIt) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, "rundll32.exe", "shell32.dll,Control_RunDLL desk.cpl,@0,1",
                      nullptr, SW_SHOW));
    EXPECT_EQ(result, SE_ERR_NOASSOC);
}

class SaverChoice : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH] = {};
        ASSERT_GT(GetSystemDirectoryA(folder, MAX_PATH), 0u);
        m_system = lv_host(folder);
        for (const char* name : {"Quiet Horizons.scr", "amber tides.SCR", "notes.txt"})
            std::ofstream(m_system / name) << "x";
        fs::create_directories(m_system / "folder.scr");
    }
    void TearDown() override {
        for (const char* name : {"Quiet Horizons.scr", "amber tides.SCR", "notes.txt"})
            fs::remove(m_system / name);
        fs::remove(m_system / "folder.scr");
    }

    static fs::path lv_host(const char* windows) {
        // The system folder lies on drive C: under the layer's root.
        std::string path = windows;
        for (char& c : path)
            if (c == '\\')
                c = '/';
        const char* root = std::getenv("LUMIVISTA_ROOT");
        return fs::path(root) / "drive_c" / path.substr(3);
    }

    static std::string Stored(const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS)
            return "none";
        char value[MAX_PATH] = {};
        DWORD size = sizeof(value) - 1;
        const LONG result =
            RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::string(value, size) : std::string("none");
    }

    fs::path m_system;
};

// Every saver of the system folder by its title (a folder named so is none), the one stored
// found again, and "(None)" stored as saving turned off.
TEST_F(SaverChoice, TheSaversAreOfferedByTitleAndTheChoiceIsStoredThePlatformsWay) {
    const auto savers = lv::desk::installed_savers();
    ASSERT_EQ(savers.size(), 2u);
    EXPECT_EQ(savers[0].title, "amber tides");
    EXPECT_EQ(savers[1].title, "Quiet Horizons");

    ASSERT_TRUE(lv::desk::store_choice(&savers[1], 7));
    EXPECT_EQ(Stored("ScreenSaveActive"), "1");
    EXPECT_EQ(Stored("ScreenSaveTimeOut"), "420");
    char expected[MAX_PATH] = {};
    GetShortPathNameA(savers[1].path.c_str(), expected, MAX_PATH);
    EXPECT_EQ(Stored("SCRNSAVE.EXE"), expected);
    EXPECT_EQ(lv::desk::active_saver(savers), std::optional<std::size_t>(1));
    EXPECT_EQ(lv::desk::wait_minutes(), 7);

    ASSERT_TRUE(lv::desk::store_choice(nullptr, 9999));
    EXPECT_EQ(Stored("ScreenSaveActive"), "0");
    EXPECT_EQ(Stored("SCRNSAVE.EXE"), "none");
    EXPECT_EQ(Stored("ScreenSaveTimeOut"), "599940");
    EXPECT_EQ(lv::desk::active_saver(savers), std::nullopt);
    EXPECT_EQ(lv::desk::wait_minutes(), 9999);
}

TEST(DisplayPropertiesLabels, ThePageShowsItsLabelsWholeInEveryLanguage) {
    for (const char* locale : {"C", "ja_JP.UTF-8", "ko_KR.UTF-8"}) {
        lvtest::ScopedEnv language("LC_ALL", locale);
        SCOPED_TRACE(locale);
        bool created = false;
        for (const lvtest::ClippedLabel& label :
             lvtest::ClippedLabelsOfTemplate(IDD_SCREEN_SAVER_PAGE, created))
            ADD_FAILURE() << label;
        EXPECT_TRUE(created);
    }
}

} // namespace
