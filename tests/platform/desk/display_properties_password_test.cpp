// Display Properties' "Password protected" and "Change...": shown on the 95/98/ME family only
// (the page closes up beneath them on the NT family), the setting shown as stored or, where
// none is, as whether a password is set, and stored by OK.
#include "desk/screen_saver_page.h"
#include "dialog/screen_saver_password.h"
#include "resources/desk_resource_ids.h"
#include "testing/answers.h"
#include "tests/platform/system/layer_root_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scoped_env.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<DWORD> StoredProtection() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, size = sizeof value, type = 0;
    const LONG read = RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

void ForgetProtection() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(key, "ScreenSaveUsePassword");
        RegDeleteValueA(key, "ScreenSave_Data");
        RegCloseKey(key);
    }
}

void Pump(HWND dialog) {
    lvtest::PumpMessages(dialog);
}

struct PageSeen {
    bool check_visible = false;
    bool change_visible = false;
    bool checked = false;
    bool change_enabled = false;
    int height = 0;
};

// Opens the page, notes what it shows, optionally clicks the check box, and ends it by OK.
PageSeen OpenPage(bool click_check) {
    PageSeen seen;
    lv::testing::push_modal_answer(
        {0, [&](HWND dialog) {
             Pump(dialog);
             seen.check_visible = IsWindowVisible(GetDlgItem(dialog, IDC_PASSWORD_CHECK)) != FALSE;
             seen.change_visible =
                 IsWindowVisible(GetDlgItem(dialog, IDC_PASSWORD_CHANGE)) != FALSE;
             seen.checked = IsDlgButtonChecked(dialog, IDC_PASSWORD_CHECK) == BST_CHECKED;
             seen.change_enabled =
                 IsWindowEnabled(GetDlgItem(dialog, IDC_PASSWORD_CHANGE)) != FALSE;
             RECT r{};
             GetWindowRect(dialog, &r);
             seen.height = r.bottom - r.top;
             if (click_check)
                 SendMessageA(GetDlgItem(dialog, IDC_PASSWORD_CHECK), BM_CLICK, 0, 0);
             Pump(dialog);
             SendMessageA(dialog, WM_COMMAND, IDOK, 0);
             Pump(dialog);
         }});
    EXPECT_EQ(lv::desk::run_display_properties(), 0);
    lv::testing::clear_answers();
    return seen;
}

// Each test with a registry of its own.
class DisplayPropertiesPassword : public lvtest::LayerRootTest {};

TEST_F(DisplayPropertiesPassword, OnlyTheOlderFamilyShowsTheControlsAndTheNtFamilyClosesUp) {
    ForgetProtection();
    int older_height = 0;
    for (const char* winver : {"95", "98", "ME"}) {
        lvtest::ScopedEnv version("LUMIVISTA_WINVER", winver);
        const PageSeen seen = OpenPage(false);
        EXPECT_TRUE(seen.check_visible) << winver;
        EXPECT_TRUE(seen.change_visible) << winver;
        older_height = seen.height;
    }
    for (const char* winver : {"NT4", "2000", "XP"}) {
        lvtest::ScopedEnv version("LUMIVISTA_WINVER", winver);
        const PageSeen seen = OpenPage(false);
        EXPECT_FALSE(seen.check_visible) << winver;
        EXPECT_FALSE(seen.change_visible) << winver;
        EXPECT_LT(seen.height, older_height) << winver;
        EXPECT_GT(seen.height, older_height * 4 / 5) << winver;
    }
    // The NT family's OK stores nothing of it.
    lvtest::ScopedEnv version("LUMIVISTA_WINVER", "XP");
    ForgetProtection();
    OpenPage(false);
    EXPECT_EQ(StoredProtection(), std::nullopt);
}

TEST_F(DisplayPropertiesPassword, TheCheckBoxShowsTheSettingAndOkStoresIt) {
    lvtest::ScopedEnv version("LUMIVISTA_WINVER", "98");
    ForgetProtection();
    // Nothing stored and no password: off, and "Change..." waits for it.
    PageSeen seen = OpenPage(true);
    EXPECT_FALSE(seen.checked);
    EXPECT_FALSE(seen.change_enabled);
    EXPECT_EQ(StoredProtection(), std::optional<DWORD>(1));
    seen = OpenPage(true);
    EXPECT_TRUE(seen.checked);
    EXPECT_EQ(StoredProtection(), std::optional<DWORD>(0));
    seen = OpenPage(false);
    EXPECT_FALSE(seen.checked);
    EXPECT_EQ(StoredProtection(), std::optional<DWORD>(0));

    // Nothing stored but a password set: it protects, and the box says so.
    ForgetProtection();
    ASSERT_TRUE(lv::dialog::save_password("shown"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    RegDeleteValueA(key, "ScreenSaveUsePassword");
    RegCloseKey(key);
    seen = OpenPage(false);
    EXPECT_TRUE(seen.checked);
    EXPECT_EQ(StoredProtection(), std::optional<DWORD>(1));
}

} // namespace
