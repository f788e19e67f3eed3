#include "desk/saver_choice.h"

#include "win32/win32.h"

#include <algorithm>
#include <cstring>

namespace lv::desk {
namespace {

constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kSaverValue[] = "SCRNSAVE.EXE";
constexpr int kMaxMinutes = 9999;

std::string system_folder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string short_path(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

std::string stored_saver() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    char value[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(key, kSaverValue, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return std::string(value, ::strnlen(value, std::min<DWORD>(size, MAX_PATH)));
}

} // namespace

std::vector<SaverFile> installed_savers() {
    std::vector<SaverFile> savers;
    const std::string folder = system_folder();
    if (folder.empty())
        return savers;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*.scr").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return savers;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string name = found.cFileName;
        const auto dot = name.find_last_of('.');
        savers.push_back(SaverFile{name.substr(0, dot), folder + "\\" + name});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(savers.begin(), savers.end(), [](const SaverFile& a, const SaverFile& b) {
        return lstrcmpiA(a.title.c_str(), b.title.c_str()) < 0;
    });
    return savers;
}

std::optional<std::size_t> active_saver(const std::vector<SaverFile>& savers) {
    BOOL active = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) || !active)
        return std::nullopt;
    const std::string stored = stored_saver();
    if (stored.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < savers.size(); ++i)
        if (lstrcmpiA(stored.c_str(), savers[i].path.c_str()) == 0 ||
            lstrcmpiA(stored.c_str(), short_path(savers[i].path).c_str()) == 0)
            return i;
    return std::nullopt;
}

int wait_minutes() {
    int seconds = 0;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0) || seconds <= 0)
        return 10;
    return std::clamp((seconds + 59) / 60, 1, kMaxMinutes);
}

bool store_choice(const SaverFile* saver, int minutes) {
    constexpr UINT kStore = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;
    bool stored = true;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    if (saver) {
        const std::string path = short_path(saver->path);
        stored =
            RegSetValueExA(key, kSaverValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                           static_cast<DWORD>(path.size())) == ERROR_SUCCESS;
    } else {
        const LONG removed = RegDeleteValueA(key, kSaverValue);
        stored = removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }
    RegCloseKey(key);
    stored =
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, saver ? TRUE : FALSE, nullptr, kStore) &&
        stored;
    const UINT seconds = static_cast<UINT>(std::clamp(minutes, 1, kMaxMinutes)) * 60u;
    stored = SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, seconds, nullptr, kStore) && stored;
    return stored;
}

} // namespace lv::desk
