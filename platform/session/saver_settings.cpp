// The screen-saver values where the platform keeps them, read for the service.
#include "session/screensaver_service.h"
#include "system/paths.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/registry.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace lv::session {
namespace {

constexpr char kDesktopKey[] = "Control Panel\\Desktop";

// The value's text (a string's data without its NULs, or a DWORD in decimal); nothing when it
// is not stored. `limit` bounds what is read; a longer value comes back as `too_long`.
std::optional<std::string> read_value(HKEY key, const char* name, DWORD limit, bool& too_long) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (size > limit) {
        too_long = true;
        return std::string();
    }
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number =
            data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
        return std::to_string(static_cast<long>(static_cast<LONG>(number)));
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(data.data()), size);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

long wait_from_text(const std::string& text) {
    const std::string number = trimmed(text);
    if (number.empty())
        return kDefaultWaitSeconds;
    errno = 0;
    char* end = nullptr;
    const long long seconds = std::strtoll(number.c_str(), &end, 10);
    if (*end != '\0' || (errno == ERANGE && seconds < 0) || seconds < 1)
        return kDefaultWaitSeconds;
    if (errno == ERANGE || seconds > kLongestWaitSeconds)
        return kLongestWaitSeconds;
    return static_cast<long>(seconds);
}

SaverSettings read_saver_settings() {
    SaverSettings settings;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        settings.refusal = "no screen saver is chosen";
        return settings;
    }
    bool ignored = false;
    if (auto active = read_value(key, "ScreenSaveActive", 64, ignored))
        settings.active = trimmed(*active) != "0";
    if (auto wait = read_value(key, "ScreenSaveTimeOut", 64, ignored))
        settings.wait_seconds = wait_from_text(*wait);
    bool too_long = false;
    auto saver = read_value(key, "SCRNSAVE.EXE", MAX_PATH, too_long);
    RegCloseKey(key);

    if (too_long) {
        settings.refusal = "the chosen screen saver's path is longer than a path can be";
        return settings;
    }
    settings.saver = saver ? trimmed(*saver) : std::string();
    if (settings.saver.empty()) {
        settings.refusal = "no screen saver is chosen";
        return settings;
    }
    const DWORD attributes = GetFileAttributesA(settings.saver.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        settings.refusal = "the chosen screen saver " + settings.saver + " does not exist";
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        settings.refusal = "the chosen screen saver " + settings.saver + " is a folder";
    else if (!lv::is_program_name(settings.saver))
        settings.refusal = "the chosen screen saver " + settings.saver + " is no program";
    return settings;
}

} // namespace lv::session
