#include "system/file_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace lv {
namespace {

// False with errno EWOULDBLOCK while someone else holds the lock.
bool try_lock(int fd, int operation) {
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Re-tries of 1, 2, 4 ... 64 ms after a close: 127 ms in all.
constexpr int kRetriesAfterClose = 7;

} // namespace

FileLock::FileLock(const std::string& lock_path, Kind kind, const std::string& what,
                   std::chrono::milliseconds patience) {
    const bool exclusive = kind == Kind::Exclusive;
    const int create = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (exclusive) {
        m_fd = ::open(lock_path.c_str(), create, 0644);
    } else {
        m_fd = ::open(lock_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT)
            m_fd = ::open(lock_path.c_str(), create, 0644); // where the folder lets us
    }
    if (m_fd < 0)
        return;
    const int operation = exclusive ? LOCK_EX : LOCK_SH;
    if (try_lock(m_fd, operation))
        return;
    if (errno != EWOULDBLOCK || !wait_for_holder(lock_path, operation, what, patience)) {
        int saved = errno;
        ::close(m_fd);
        m_fd = -1;
        errno = saved;
    }
}

// A holder lets go of the lock by closing the lock file (or by ending, which closes it), so
// the wait sleeps until somebody closes the file and tries again, until `patience` is spent.
// Our own programs hold the lock for moments; a wait longer than kQuietWait is said on stderr.
bool FileLock::wait_for_holder(const std::string& lock_path, int operation, const std::string& what,
                               std::chrono::milliseconds patience) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return false;
    if (::inotify_add_watch(watch, lock_path.c_str(), IN_CLOSE) < 0) {
        int saved = errno;
        ::close(watch);
        errno = saved;
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + patience;
    const auto announce = start + std::min(patience, kQuietWait);
    bool announced = false, locked = false;
    // The kernel tells of the last close of the holder's file just before it lets go of the
    // lock, so a try right after the event can still find it held: a few short re-tries follow
    // each close, growing from 1 ms.
    int retries_after_close = 0;
    for (;;) {
        // Tried after the watch is in place, so that a close in between is not missed.
        if (try_lock(m_fd, operation)) {
            locked = true;
            break;
        }
        if (errno != EWOULDBLOCK)
            break;
        const auto now = Clock::now();
        if (!announced && now >= announce) {
            std::fprintf(stderr, "Lumivista: waiting for %s: %s is locked by another program\n",
                         what.c_str(), lock_path.c_str());
            announced = true;
        }
        if (now >= deadline) {
            m_timed_out = true;
            break;
        }
        const auto until = announced ? deadline : announce;
        long long left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        if (retries_after_close > 0) {
            left = std::min(left, 1LL << (kRetriesAfterClose - retries_after_close));
            --retries_after_close;
        }
        pollfd event{watch, POLLIN, 0};
        const int ready = ::poll(&event, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0)
            retries_after_close = kRetriesAfterClose;
        char drained[4096];
        while (::read(watch, drained, sizeof drained) > 0) {
        }
    }
    int saved = errno;
    ::close(watch);
    if (m_timed_out) {
        std::fprintf(stderr, "Lumivista: gave up waiting for %s after %lld ms\n", what.c_str(),
                     static_cast<long long>(patience.count()));
        saved = ETIMEDOUT;
    }
    errno = saved;
    return locked;
}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing lets go of the lock
}

} // namespace lv
