#include "desk/child_process.h"

#include "system/paths.h"
#include "win32/win32.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace lv::desk {

DWORD start_child(const std::string& program, const std::string& parameters, HWND window,
                  UINT message) {
    const std::string host = to_host_path(program);
    if (host.empty())
        return 0;
    std::string argument = parameters;
    char* argv[] = {const_cast<char*>(host.c_str()), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    // The child is reaped here, asleep until it ends; the window hears of it.
    std::thread([pid, window, message] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        PostMessageA(window, message, static_cast<WPARAM>(pid), 0);
    }).detach();
    return static_cast<DWORD>(pid);
}

} // namespace lv::desk
