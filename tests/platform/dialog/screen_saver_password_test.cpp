// The 95/98/ME screen-saver password: the modules only that family carries, the change dialog
// (old, new, confirmation; refusals change nothing), the password dialog, and what a damaged
// or foreign hash, a very long password and non-ASCII passwords do.
#include "dialog/screen_saver_password.h"
#include "dialog_test_support.h"
#include "testing/answers.h"
#include "testing/virtual_clock.h"
#include "testing/window_input.h"
#include "tests/platform/system/layer_root_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace input = lv::testing;
using lv::dialog::kConfirmPasswordId;
using lv::dialog::kNewPasswordId;
using lv::dialog::kOldPasswordId;
using lv::dialog::kPasswordId;

using ChangeProc = DWORD (*)(LPCSTR, HWND, DWORD, DWORD);
using VerifyProc = BOOL (*)(HWND);

template <class Proc> Proc proc_of(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::optional<std::string> desktop_string(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::string> text;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::string data(size, '\0');
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        text = data.c_str();
    }
    RegCloseKey(key);
    return text;
}

void set_desktop_value(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void set_desktop_string(const char* name, const std::string& text) {
    set_desktop_value(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// What a person types into the dialog's boxes, then Enter.
struct Typing {
    std::vector<std::pair<int, std::string>> boxes;
};

class ScreenSaverPasswordTest : public lvtest::LayerRootTest {
protected:
    void SetUp() override {
        LayerRootTest::SetUp();
        input::clear_answers();
        mpr = LoadLibraryA("MPR.DLL");
        cpl = LoadLibraryA("PASSWORD.CPL");
        ASSERT_NE(mpr, nullptr);
        ASSERT_NE(cpl, nullptr);
        change = proc_of<ChangeProc>(mpr, "PwdChangePasswordA");
        verify = proc_of<VerifyProc>(cpl, "VerifyScreenSavePwd");
        ASSERT_NE(change, nullptr);
        ASSERT_NE(verify, nullptr);
    }
    void TearDown() override {
        FreeLibrary(mpr);
        FreeLibrary(cpl);
        input::clear_answers();
        dlgtest::pump(nullptr);
        LayerRootTest::TearDown();
    }

    // Queues a person who types each attempt in turn, pressing Enter after each; the boxes the
    // dialog showed are recorded.
    void QueueTyping(std::vector<Typing> attempts) {
        input::push_modal_answer({0, [this, attempts](HWND dialog) {
                                      dlgtest::pump(dialog);
                                      had_old_box = GetDlgItem(dialog, kOldPasswordId) != nullptr;
                                      for (const Typing& attempt : attempts) {
                                          for (const auto& [id, text] : attempt.boxes)
                                              SetDlgItemTextA(dialog, id, text.c_str());
                                          SetFocus(GetDlgItem(dialog, attempt.boxes.back().first));
                                          input::key_press(VK_RETURN);
                                          dlgtest::pump(dialog);
                                          if (!IsWindow(dialog))
                                              return;
                                      }
                                  }});
    }
    DWORD SetPassword(const std::string& fresh, std::optional<std::string> old = std::nullopt) {
        Typing typing;
        if (old)
            typing.boxes.emplace_back(kOldPasswordId, *old);
        typing.boxes.emplace_back(kNewPasswordId, fresh);
        typing.boxes.emplace_back(kConfirmPasswordId, fresh);
        QueueTyping({typing});
        return change("SCRSAVE", nullptr, 0, 0);
    }
    BOOL Verify(const std::string& typed) {
        QueueTyping({Typing{{{kPasswordId, typed}}}});
        return verify(nullptr);
    }
    std::vector<std::string> MessagesShown() {
        std::vector<std::string> texts;
        for (const auto& record : input::message_box_log())
            texts.push_back(record.text);
        return texts;
    }

    lvtest::ScopedEnv winver{"LUMIVISTA_WINVER", "98"};
    lvtest::ScopedEnv clock{"LUMIVISTA_CLOCK", "virtual"};
    HMODULE mpr = nullptr;
    HMODULE cpl = nullptr;
    ChangeProc change = nullptr;
    VerifyProc verify = nullptr;
    bool had_old_box = false;
};

TEST(ScreenSaverPasswordModules, OnlyTheOlderFamilyCarriesThem) {
    struct Case {
        const char* winver;
        bool present;
    };
    for (const Case& c : {Case{"95", true}, Case{"98", true}, Case{"ME", true}, Case{"NT4", false},
                          Case{"2000", false}, Case{"XP", false}}) {
        lvtest::ScopedEnv winver("LUMIVISTA_WINVER", c.winver);
        HMODULE mpr = LoadLibraryA("C:\\WINDOWS\\SYSTEM\\mpr.dll");
        HMODULE cpl = LoadLibraryA("password.cpl");
        EXPECT_EQ(mpr != nullptr, c.present) << c.winver;
        EXPECT_EQ(cpl != nullptr, c.present) << c.winver;
        if (!c.present) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
            continue;
        }
        EXPECT_NE(GetProcAddress(mpr, "PwdChangePasswordA"), nullptr);
        EXPECT_NE(GetProcAddress(cpl, "VerifyScreenSavePwd"), nullptr);
        // Only the two entries: anything else stays absent.
        for (const char* other : {"PwdChangePasswordW", "WNetAddConnectionA", "CPlApplet"}) {
            EXPECT_EQ(GetProcAddress(mpr, other), nullptr) << other;
            EXPECT_EQ(GetProcAddress(cpl, other), nullptr) << other;
        }
        EXPECT_EQ(LoadLibraryA("PASSWORD.DLL"), nullptr);
        FreeLibrary(mpr);
        FreeLibrary(cpl);
    }
}

TEST(ScreenSaverPasswordPause, GrowsWithEachFailureUpToALimit) {
    EXPECT_EQ(lv::dialog::wrong_password_pause_ms(1), 1000u);
    EXPECT_EQ(lv::dialog::wrong_password_pause_ms(2), 2000u);
    EXPECT_EQ(lv::dialog::wrong_password_pause_ms(3), 4000u);
    EXPECT_EQ(lv::dialog::wrong_password_pause_ms(4), 8000u);
    EXPECT_EQ(lv::dialog::wrong_password_pause_ms(1000), 8000u);
}

TEST_F(ScreenSaverPasswordTest, SettingAPasswordKeepsOnlyItsHashAndTurnsProtectionOn) {
    EXPECT_EQ(SetPassword("sesame"), 0u);
    EXPECT_FALSE(had_old_box); // nothing to ask for yet
    const auto stored = desktop_string("ScreenSave_Data");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->starts_with("$argon2id$")) << *stored;
    EXPECT_EQ(stored->find("sesame"), std::string::npos);
    EXPECT_TRUE(lv::dialog::password_protection_on());
    // A second password of the same text is salted differently.
    EXPECT_EQ(SetPassword("sesame", "sesame"), 0u);
    EXPECT_TRUE(had_old_box);
    EXPECT_NE(desktop_string("ScreenSave_Data"), stored);

    EXPECT_TRUE(Verify("sesame"));
    EXPECT_FALSE(Verify("Sesame"));
    EXPECT_FALSE(Verify(""));
}

TEST_F(ScreenSaverPasswordTest, RefusalsAndCancelChangeNothing) {
    ASSERT_EQ(SetPassword("first"), 0u);
    const auto stored = desktop_string("ScreenSave_Data");
    input::clear_answers();

    // The wrong old password, then a mismatched confirmation: each refused with a message.
    QueueTyping(
        {Typing{{{kOldPasswordId, "wrong"}, {kNewPasswordId, "x"}, {kConfirmPasswordId, "x"}}},
         Typing{{{kOldPasswordId, "first"}, {kNewPasswordId, "x"}, {kConfirmPasswordId, "y"}}}});
    EXPECT_EQ(change("SCRSAVE", nullptr, 0, 0), static_cast<DWORD>(ERROR_CANCELLED));
    const auto shown = MessagesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("old password"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("do not match"), std::string::npos) << shown[1];
    EXPECT_EQ(desktop_string("ScreenSave_Data"), stored);

    input::push_modal_answer({IDCANCEL, {}});
    EXPECT_EQ(change("SCRSAVE", nullptr, 0, 0), static_cast<DWORD>(ERROR_CANCELLED));
    // Nobody at a headless display: cancelled too.
    EXPECT_EQ(change("SCRSAVE", nullptr, 0, 0), static_cast<DWORD>(ERROR_CANCELLED));
    // Another provider's password is not this dialog's.
    EXPECT_EQ(change("MAPI", nullptr, 0, 0), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(desktop_string("ScreenSave_Data"), stored);
    EXPECT_TRUE(Verify("first"));

    // An empty new password removes the password: the show then ends without asking.
    ASSERT_EQ(SetPassword("", "first"), 0u);
    EXPECT_FALSE(desktop_string("ScreenSave_Data"));
    input::clear_answers();
    EXPECT_TRUE(verify(nullptr));
}

TEST_F(ScreenSaverPasswordTest, VerifyAsksOnlyWhenAPasswordProtects) {
    // No password: yes at once, without a dialog (the queued Cancel stays unused).
    input::push_modal_answer({IDCANCEL, {}});
    EXPECT_TRUE(verify(nullptr));
    input::clear_answers();

    ASSERT_EQ(SetPassword("open"), 0u);
    input::push_modal_answer({IDCANCEL, {}});
    EXPECT_FALSE(verify(nullptr));
    // Escape is Cancel; an answer script's OK carries no password.
    input::push_modal_answer({0, [](HWND dialog) {
                                  dlgtest::pump(dialog);
                                  input::key_press(VK_ESCAPE);
                                  dlgtest::pump(dialog);
                              }});
    EXPECT_FALSE(verify(nullptr));
    input::push_modal_answer({IDOK, {}});
    EXPECT_FALSE(verify(nullptr));
    // Nobody types: the dialog gives up and the show goes on.
    EXPECT_FALSE(verify(nullptr));

    // "Password protected" off, as a DWORD or a string; absent, a set password protects.
    const DWORD off = 0;
    set_desktop_value("ScreenSaveUsePassword", REG_DWORD, &off, sizeof off);
    EXPECT_TRUE(verify(nullptr));
    set_desktop_string("ScreenSaveUsePassword", "0");
    EXPECT_TRUE(verify(nullptr));
    set_desktop_string("ScreenSaveUsePassword", "00");
    EXPECT_TRUE(verify(nullptr));
    set_desktop_string("ScreenSaveUsePassword", "1");
    EXPECT_FALSE(verify(nullptr));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    RegDeleteValueA(key, "ScreenSaveUsePassword");
    RegCloseKey(key);
    EXPECT_FALSE(verify(nullptr));
    EXPECT_TRUE(Verify("open"));
}

TEST_F(ScreenSaverPasswordTest, WrongPasswordsWaitLongerEachTimeAndSilenceGivesUp) {
    ASSERT_EQ(SetPassword("patience"), 0u);
    lv::testing::VirtualClockScope virtual_time;
    // Each wrong password holds the dialog for a pause that Escape cannot cut short.
    DWORD previous_pause = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const DWORD before = GetTickCount();
        bool escape_ignored = false;
        input::push_modal_answer({0, [&](HWND dialog) {
                                      dlgtest::pump(dialog);
                                      SetDlgItemTextA(dialog, kPasswordId, "guess");
                                      SetFocus(GetDlgItem(dialog, kPasswordId));
                                      input::key_press(VK_RETURN);
                                      dlgtest::pump(dialog);
                                      input::key_press(VK_ESCAPE);
                                      dlgtest::pump(dialog);
                                      escape_ignored = IsWindow(dialog) != FALSE;
                                  }});
        EXPECT_FALSE(verify(nullptr));
        EXPECT_TRUE(escape_ignored);
        const DWORD pause = GetTickCount() - before;
        EXPECT_GE(pause, lv::dialog::wrong_password_pause_ms(attempt));
        EXPECT_GT(pause, previous_pause);
        previous_pause = pause;
    }
    // Nobody types: after half a minute the dialog gives up and the show goes on.
    const DWORD before = GetTickCount();
    input::push_modal_answer({0, [](HWND dialog) { dlgtest::pump(dialog); }});
    EXPECT_FALSE(verify(nullptr));
    EXPECT_GE(GetTickCount() - before, 30000u);
    // The right one is still let in, and the pauses start short again.
    EXPECT_TRUE(Verify("patience"));
    const DWORD start = GetTickCount();
    EXPECT_FALSE(Verify("guess"));
    EXPECT_LT(GetTickCount() - start, lv::dialog::wrong_password_pause_ms(2));
}

TEST_F(ScreenSaverPasswordTest, ADamagedOrForeignHashCountsAsNoPassword) {
    ASSERT_EQ(SetPassword("kept"), 0u);
    const std::string good = *desktop_string("ScreenSave_Data");
    const std::vector<std::string> hostile = {
        good.substr(0, good.size() / 2),    // cut short
        "$argon2i$" + good.substr(10),      // another algorithm's form
        "$argon2id$v=19$m=65536,t=2,p=1$$", // no salt, no hash
        "4B5A1C0FFE3D",                     // another system's scrambled form
        std::string(300, '$'),              // overlong
        // Whole hashes that name limits other than the ones written here: checking them would
        // take gigabytes or minutes.
        replaced(good, "m=65536", "m=4194304"),
        replaced(good, "t=2", "t=4000000"),
    };
    for (const std::string& value : hostile) {
        set_desktop_string("ScreenSave_Data", value);
        input::clear_answers();
        input::push_modal_answer({IDCANCEL, {}});
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(verify(nullptr)) << value;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("damaged"), std::string::npos) << said;
        // A new password is set without the old one, which nothing could prove.
        input::clear_answers();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SetPassword("renewed"), 0u) << value;
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(had_old_box) << value;
        EXPECT_TRUE(Verify("renewed")) << value;
    }
    // A value of another type is no hash either.
    const DWORD number = 7;
    set_desktop_value("ScreenSave_Data", REG_DWORD, &number, sizeof number);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(verify(nullptr));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
}

TEST_F(ScreenSaverPasswordTest, AVeryLongPasswordIsKeptWhole) {
    const std::string longest(100000, 'k');
    std::string last_differs = longest;
    last_differs.back() = 'q';
    ASSERT_EQ(SetPassword(longest), 0u);
    EXPECT_LT(desktop_string("ScreenSave_Data")->size(), 200u);
    EXPECT_FALSE(Verify(last_differs));
    EXPECT_FALSE(Verify(longest.substr(0, 30000))); // a cut copy is not the password
    EXPECT_TRUE(Verify(longest));
}

TEST_F(ScreenSaverPasswordTest, NonAsciiPasswordsInEachLanguage) {
    struct Case {
        const char* lang;
        const char* password;
        const char* near_miss;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "Pässwörd-€", "Passwörd-€"},
                          Case{"ja_JP.UTF-8", "合言葉はひらけごま", "合言葉はひらけゴマ"},
                          Case{"ko_KR.UTF-8", "열려라참깨", "열려라 참깨"}}) {
        lvtest::ScopedEnv lang("LANG", c.lang);
        lvtest::ScopedEnv all("LC_ALL", c.lang);
        input::clear_answers();
        // Each language starts over from no password.
        set_desktop_string("ScreenSave_Data", "");
        ASSERT_EQ(SetPassword(c.password), 0u) << c.lang;
        EXPECT_EQ(desktop_string("ScreenSave_Data")->find(c.password), std::string::npos);
        EXPECT_FALSE(Verify(c.near_miss)) << c.lang;
        EXPECT_TRUE(Verify(c.password)) << c.lang;
    }
}

TEST_F(ScreenSaverPasswordTest, BothDialogsSpeakTheUsersLanguageAndTheirTextsFit) {
    struct Case {
        const char* locale;
        const char* change_caption;
        const char* prompt_caption;
    };
    ASSERT_EQ(SetPassword("fit"), 0u);
    for (const Case& c : {Case{"C", "Change Password", "Screen Saver"},
                          Case{"ja_JP.UTF-8", "パスワードの変更", "スクリーン セーバー"},
                          Case{"ko_KR.UTF-8", "암호 변경", "화면 보호기"}}) {
        SCOPED_TRACE(c.locale);
        lvtest::ScopedEnv locale("LC_ALL", c.locale);
        auto check = [](HWND dialog, const char* caption) {
            dlgtest::pump(dialog);
            char shown[128] = {};
            GetWindowTextA(dialog, shown, sizeof shown);
            EXPECT_STREQ(shown, caption);
            for (const lvtest::ClippedLabel& label : lvtest::ClippedLabels(dialog))
                ADD_FAILURE() << label;
        };
        // The change dialog with all three boxes (a password is set).
        input::push_modal_answer({0, [&](HWND dialog) {
                                      EXPECT_NE(GetDlgItem(dialog, kOldPasswordId), nullptr);
                                      check(dialog, c.change_caption);
                                      EndDialog(dialog, IDCANCEL);
                                  }});
        change("SCRSAVE", nullptr, 0, 0);
        // The password dialog, asking and after a wrong password.
        input::push_modal_answer({0, [&](HWND dialog) {
                                      check(dialog, c.prompt_caption);
                                      SetDlgItemTextA(dialog, kPasswordId, "nope");
                                      SetFocus(GetDlgItem(dialog, kPasswordId));
                                      input::key_press(VK_RETURN);
                                      check(dialog, c.prompt_caption);
                                  }});
        EXPECT_FALSE(verify(nullptr));
    }
}

} // namespace
