#include "system/web_documents.h"

#include "system/paths.h"
#include "win32/registry.h"
#include "win32/system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool starts_with(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_web_address(const std::string& lower) {
    return starts_with(lower, "http://") || starts_with(lower, "https://") ||
           starts_with(lower, "www.");
}

// The registry names a handler for web pages when ".htm" names a class with an open command.
bool registry_has_handler() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    char handler[256] = {};
    DWORD size = sizeof handler - 1;
    LONG result =
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(handler), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || handler[0] == '\0')
        return false;
    std::string command = std::string(handler) + "\\shell\\open\\command";
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, command.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The desktop's handler on PATH, or empty.
std::string find_desktop_handler() {
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/xdg-open";
            struct stat info {};
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

HINSTANCE shell_result(int code) {
    return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(code));
}

} // namespace

namespace lv {

bool is_web_document(const std::string& file) {
    std::string lower = to_lower_ascii(file);
    return is_web_address(lower) || ends_with(lower, ".htm") || ends_with(lower, ".html");
}

HINSTANCE open_web_document(const std::string& file) {
    std::string lower = to_lower_ascii(file);
    std::string target = file;
    if (!is_web_address(lower)) {
        target = to_host_path(file);
        struct stat info {};
        if (target.empty() || ::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return shell_result(SE_ERR_FNF);
    } else if (starts_with(lower, "www.")) {
        target = "http://" + file;
    }
    // A handler the layer's registry names is run by the caller, with its own command line.
    if (registry_has_handler())
        return shell_result(SE_ERR_NOASSOC);
    std::string handler = find_desktop_handler();
    if (handler.empty())
        return shell_result(SE_ERR_NOASSOC);
    if (start_host_program(handler, target) != 0)
        return shell_result(SE_ERR_NOASSOC);
    return shell_result(42);
}

} // namespace lv
