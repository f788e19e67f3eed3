// Locks that our processes share through a lock file (flock): many readers or one writer.
#pragma once

#include <chrono>
#include <string>

namespace lv {

// How long a program waits for a lock another program holds: far longer than any of our
// programs holds one, short enough that a stuck holder is reported rather than waited out.
constexpr std::chrono::milliseconds kLockPatience{5000};
// A wait shorter than this is ordinary turn-taking and goes unsaid.
constexpr std::chrono::milliseconds kQuietWait{500};

class FileLock {
public:
    enum class Kind { Shared, Exclusive };

    // Exclusive: opens the lock file read-write, creating it when missing. Shared: opens what
    // is there read-only, so that a read-only folder can still be read, and creates the file
    // only where it is missing and the folder allows it; otherwise the lock stays unheld.
    // When another program holds the lock, waits asleep at most `patience`, saying on stderr
    // that it waits for `what` once the wait outlasts kQuietWait; then the lock stays unheld,
    // timed_out() is true and errno is ETIMEDOUT.
    FileLock(const std::string& lock_path, Kind kind, const std::string& what,
             std::chrono::milliseconds patience = kLockPatience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }
    bool timed_out() const { return m_timed_out; }

private:
    bool wait_for_holder(const std::string& lock_path, int operation, const std::string& what,
                         std::chrono::milliseconds patience);

    int m_fd = -1;
    bool m_timed_out = false;
};

} // namespace lv
