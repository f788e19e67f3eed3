// The screen-saver password of the 95/98/ME family: MPR.DLL's "PwdChangePasswordA" and
// PASSWORD.CPL's "VerifyScreenSavePwd", with their dialogs. The password itself is never kept:
// a salted Argon2id hash stands in HKEY_CURRENT_USER\Control Panel\Desktop\ScreenSave_Data.
#pragma once

#include "win32/types.h"

#include <string>
#include <string_view>

namespace lv::dialog {

inline constexpr const char* kDesktopKey = "Control Panel\\Desktop";
inline constexpr const char* kPasswordHashValue = "ScreenSave_Data";
inline constexpr const char* kUsePasswordValue = "ScreenSaveUsePassword";

// The dialogs' controls.
inline constexpr int kOldPasswordId = 1001;
inline constexpr int kNewPasswordId = 1002;
inline constexpr int kConfirmPasswordId = 1003;
inline constexpr int kPasswordId = 1004;
inline constexpr int kPromptId = 1005;

enum class SavedPasswordKind {
    none,       // no value, or an empty one
    hash,       // a hash this layer can check
    unreadable, // a value that no password could ever match: damaged, or another system's
};

struct SavedPassword {
    SavedPasswordKind kind = SavedPasswordKind::none;
    std::string hash;
};

SavedPassword read_saved_password();
// Hashes and stores `password` (an empty one removes the password) and turns "Password
// protected" on; false when the registry cannot be written (nothing then changes).
bool save_password(std::string_view password);
bool password_matches(const SavedPassword& saved, std::string_view password);
// "Password protected": ScreenSaveUsePassword as a DWORD or a "0"/"1" string; absent, on (a
// password that someone set is meant to protect).
bool password_protection_on();

// What Display Properties' "Password protected" shows: the stored setting, or, where none is
// stored, whether a password is set.
bool password_protected_shown();
// Stores "Password protected" as the platform does (a DWORD 0 or 1); false when it cannot.
bool store_password_protection(bool on);

// The pause after the n-th wrong password in a row (n from 1), in milliseconds.
unsigned wrong_password_pause_ms(int failures);

// Registers MPR.DLL and PASSWORD.CPL as modules present on the 95/98/ME family only.
void register_password_modules();

} // namespace lv::dialog

// The platform's entries, as GetProcAddress hands them out.
DWORD PwdChangePasswordA(LPCSTR provider, HWND owner, DWORD reserved1, DWORD reserved2);
BOOL VerifyScreenSavePwd(HWND owner);
