#include "system/thread_id.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace lv::system {

DWORD current_thread_id() {
    thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
    return id;
}

} // namespace lv::system

// Hooks, PostThreadMessage and the windows' owners take this id.
DWORD GetCurrentThreadId() {
    return lv::system::current_thread_id();
}
