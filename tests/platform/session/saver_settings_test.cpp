// What the screen-saver service reads from the registry, and the autostart entry it is started
// by: hostile stored values give the platform's default or a refusal, never a start.
#include "session/screensaver_service.h"
#include "tests/platform/system/layer_root_fixture.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using lv::session::kDefaultWaitSeconds;
using lv::session::kLongestWaitSeconds;

TEST(ScreenSaverWait, StoredTextsGiveTheWaitOrTheDefault) {
    const struct {
        const char* text;
        long seconds;
    } cases[] = {
        {"2", 2},
        {" 30 ", 30},
        {"600", 600},
        {"599940", kLongestWaitSeconds},
        {"0", kDefaultWaitSeconds},
        {"-5", kDefaultWaitSeconds},
        {"-2147483648", kDefaultWaitSeconds},
        {"2147483648", kLongestWaitSeconds},
        {"99999999999999999999999", kLongestWaitSeconds},
        {"-99999999999999999999999", kDefaultWaitSeconds},
        {"", kDefaultWaitSeconds},
        {"ten", kDefaultWaitSeconds},
        {"12abc", kDefaultWaitSeconds},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lv::session::wait_from_text(c.text), c.seconds) << '"' << c.text << '"';
}

class ScreenSaverSettings : public lvtest::LayerRootTest {
protected:
    void Store(const char* name, const std::string& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                       static_cast<DWORD>(value.size()));
        RegCloseKey(key);
    }
    void StoreWait(DWORD seconds) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "ScreenSaveTimeOut", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&seconds), sizeof seconds);
        RegCloseKey(key);
    }
    std::filesystem::path System32() const { return drive_c() / "WINDOWS" / "system32"; }
};

TEST_F(ScreenSaverSettings, NothingStoredIsTheDefaultWaitWithNoSaver) {
    const auto settings = lv::session::read_saver_settings();
    EXPECT_TRUE(settings.active);
    EXPECT_EQ(settings.wait_seconds, kDefaultWaitSeconds);
    EXPECT_TRUE(settings.saver.empty());
    EXPECT_FALSE(settings.refusal.empty());
}

TEST_F(ScreenSaverSettings, AnInstalledSaverIsTakenWithItsWaitAndFlag) {
    std::ofstream(System32() / "Quiet.scr") << "program";
    Store("SCRNSAVE.EXE", "C:\\WINDOWS\\system32\\QUIET.SCR");
    Store("ScreenSaveTimeOut", "2");
    Store("ScreenSaveActive", "1");
    auto settings = lv::session::read_saver_settings();
    EXPECT_TRUE(settings.active);
    EXPECT_EQ(settings.wait_seconds, 2);
    EXPECT_EQ(settings.saver, "C:\\WINDOWS\\system32\\QUIET.SCR");
    EXPECT_EQ(settings.refusal, "");

    Store("ScreenSaveActive", "0");
    StoreWait(90);
    settings = lv::session::read_saver_settings();
    EXPECT_FALSE(settings.active);
    EXPECT_EQ(settings.wait_seconds, 90);
}

TEST_F(ScreenSaverSettings, ASaverThatCannotRunIsRefused) {
    std::filesystem::create_directories(System32() / "Folder.scr");
    std::ofstream(System32() / "notes.txt") << "text";
    const struct {
        std::string stored;
        const char* why;
    } cases[] = {
        {"C:\\WINDOWS\\system32\\Folder.scr", "is a folder"},
        {"C:\\WINDOWS\\system32\\notes.txt", "is no program"},
        {"C:\\WINDOWS\\system32\\Gone.scr", "does not exist"},
        {"C:\\" + std::string(100000, 'a') + ".scr", "longer than"},
        {"   ", "no screen saver"},
    };
    for (const auto& c : cases) {
        Store("SCRNSAVE.EXE", c.stored);
        const auto settings = lv::session::read_saver_settings();
        EXPECT_NE(settings.refusal.find(c.why), std::string::npos)
            << c.stored.substr(0, 40) << ": " << settings.refusal;
    }
}

TEST(ScreenSaverAutostart, TheEntryRunsTheProgramAsTheServiceWhateverItsName) {
    const auto entry =
        lv::session::autostart_entry("/home/me/My $aver \"1\" 100%.scr", "/data/root");
    ASSERT_TRUE(entry.has_value());
    EXPECT_NE(
        entry->find("\nExec=env \"LUMIVISTA_ROOT=/data/root\" "
                    "\"/home/me/My \\\\$aver \\\\\"1\\\\\" 100%%.scr\" --screensaver-service\n"),
        std::string::npos)
        << *entry;
    EXPECT_NE(entry->find("\nTryExec=/home/me/My $aver \"1\" 100%.scr\n"), std::string::npos)
        << *entry;
    EXPECT_EQ(entry->rfind("[Desktop Entry]\n", 0), 0u);

    const auto plain = lv::session::autostart_entry("/opt/saver.scr", "");
    ASSERT_TRUE(plain.has_value());
    EXPECT_NE(plain->find("\nExec=\"/opt/saver.scr\" --screensaver-service\n"), std::string::npos)
        << *plain;

    EXPECT_FALSE(lv::session::autostart_entry("/home/me/two\nlines.scr", "").has_value());
    EXPECT_FALSE(lv::session::autostart_entry("relative.scr", "").has_value());
    EXPECT_FALSE(lv::session::autostart_entry("/opt/saver.scr", "/root\twith tab").has_value());
}

} // namespace
