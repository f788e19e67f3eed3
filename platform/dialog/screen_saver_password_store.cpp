// The screen-saver password's hash in the registry, made and checked with libsodium.
#include "dialog/screen_saver_password.h"

#include "win32/errors.h"
#include "win32/registry.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace lv::dialog {
namespace {

constexpr std::string_view kArgon2idPrefix = "$argon2id$";

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The value's text, or nothing when it is absent; `typed` is false for a value that is not a
// string at all.
std::optional<std::string> read_desktop_string(const char* name, bool& typed) {
    typed = true;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::string> text;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            typed = type == REG_SZ || type == REG_EXPAND_SZ;
            const auto* chars = reinterpret_cast<const char*>(data.data());
            text = std::string(chars, strnlen(chars, size));
        }
    }
    RegCloseKey(key);
    return text;
}

} // namespace

SavedPassword read_saved_password() {
    bool typed = true;
    const auto value = read_desktop_string(kPasswordHashValue, typed);
    if (!value || (typed && value->empty()))
        return {};
    // The hash must be one whole Argon2id string that libsodium reads back with the limits
    // this system writes. Anything else (cut short, edited, another system's form) could never
    // match a password, and a hash that names other limits could make each check take
    // gigabytes or minutes.
    const bool readable =
        typed && sodium_ready() && value->size() < crypto_pwhash_STRBYTES &&
        value->starts_with(kArgon2idPrefix) &&
        crypto_pwhash_str_needs_rehash(value->c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    if (!readable)
        return {SavedPasswordKind::unreadable, {}};
    return {SavedPasswordKind::hash, *value};
}

bool save_password(std::string_view password) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool saved = false;
    if (password.empty()) {
        const LONG removed = RegDeleteValueA(key, kPasswordHashValue);
        saved = removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    } else if (sodium_ready()) {
        char hash[crypto_pwhash_STRBYTES] = {};
        if (crypto_pwhash_str(hash, password.data(), password.size(),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0) {
            saved = RegSetValueExA(key, kPasswordHashValue, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(hash),
                                   static_cast<DWORD>(std::strlen(hash) + 1)) == ERROR_SUCCESS;
        }
    }
    RegCloseKey(key);
    if (saved)
        store_password_protection(true);
    return saved;
}

bool password_matches(const SavedPassword& saved, std::string_view password) {
    if (saved.kind != SavedPasswordKind::hash || !sodium_ready())
        return false;
    return crypto_pwhash_str_verify(saved.hash.c_str(), password.data(), password.size()) == 0;
}

namespace {

bool use_password_stored() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const bool stored = RegQueryValueExA(key, kUsePasswordValue, nullptr, nullptr, nullptr,
                                         nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

} // namespace

bool password_protected_shown() {
    if (use_password_stored())
        return password_protection_on();
    return read_saved_password().kind == SavedPasswordKind::hash;
}

bool store_password_protection(bool on) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD value = on ? 1 : 0;
    const bool stored =
        RegSetValueExA(key, kUsePasswordValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

bool password_protection_on() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return true;
    DWORD type = 0, size = 0;
    BYTE data[16] = {};
    size = sizeof data - 1;
    const LONG read = RegQueryValueExA(key, kUsePasswordValue, nullptr, &type, data, &size);
    RegCloseKey(key);
    if (read == ERROR_FILE_NOT_FOUND)
        return true;
    if (read != ERROR_SUCCESS)
        return true; // an overlong value is not a clear "off"
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, data, sizeof value);
        return value != 0;
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return data[0] == 0 || std::strtol(reinterpret_cast<const char*>(data), nullptr, 10) != 0;
    if (type == REG_BINARY && size > 0)
        return std::any_of(data, data + size, [](BYTE b) { return b != 0; });
    return true;
}

unsigned wrong_password_pause_ms(int failures) {
    constexpr unsigned kFirst = 1000, kLongest = 8000;
    unsigned pause = kFirst;
    for (int i = 1; i < failures && pause < kLongest; ++i)
        pause *= 2;
    return std::min(pause, kLongest);
}

} // namespace lv::dialog
