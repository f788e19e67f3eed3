#include "system/file_lock.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

// Another open of the lock file holds the lock, as another program's would.
class HeldLock {
public:
    explicit HeldLock(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0);
    }
    ~HeldLock() { release(); }
    void release() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Where stderr goes for a while: a pipe the test reads as the text arrives.
class StderrPipe {
public:
    StderrPipe() {
        EXPECT_EQ(::pipe2(m_pipe, O_CLOEXEC), 0);
        m_saved = ::dup(2);
        ::dup2(m_pipe[1], 2);
    }
    ~StderrPipe() { restore(); }
    void restore() {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, 2);
        ::close(m_saved);
        ::close(m_pipe[1]);
        ::close(m_pipe[0]);
        m_saved = -1;
    }
    // Blocks until `text` has been written (false when the writing end closes first).
    bool wait_for(const std::string& text) {
        char chunk[512];
        while (m_seen.find(text) == std::string::npos) {
            long n = ::read(m_pipe[0], chunk, sizeof chunk);
            if (n <= 0)
                return false;
            m_seen.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
    const std::string& seen() const { return m_seen; }

private:
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    std::string m_seen;
};

} // namespace

TEST(FileLock, GivesUpAfterItsPatienceAndSaysWhatItWaitedFor) {
    lvtest::ScratchDir dir;
    const std::string path = (dir / "test.lock").string();
    HeldLock holder(path);
    for (auto kind : {lv::FileLock::Kind::Exclusive, lv::FileLock::Kind::Shared}) {
        ::testing::internal::CaptureStderr();
        lv::FileLock lock(path, kind, "the test files", std::chrono::milliseconds(50));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(lock.timed_out());
        EXPECT_NE(said.find("waiting for the test files: " + path), std::string::npos) << said;
        EXPECT_NE(said.find("gave up waiting for the test files"), std::string::npos) << said;
    }
}

// The waiter sleeps until the holder lets go, and then holds the lock.
TEST(FileLock, TakesTheLockWhenTheHolderLetsGo) {
    lvtest::ScratchDir dir;
    const std::string path = (dir / "test.lock").string();
    HeldLock holder(path);
    StderrPipe stderr_pipe;
    bool held = false, timed_out = true;
    std::thread waiter([&] {
        lv::FileLock lock(path, lv::FileLock::Kind::Exclusive, "the test files",
                          std::chrono::minutes(5));
        held = lock.held();
        timed_out = lock.timed_out();
    });
    // Let go only once the waiter says it waits, so that the wait itself is what is tried.
    EXPECT_TRUE(stderr_pipe.wait_for("waiting for the test files"));
    holder.release();
    waiter.join();
    stderr_pipe.restore();
    EXPECT_TRUE(held);
    EXPECT_FALSE(timed_out);
    EXPECT_EQ(stderr_pipe.seen().find("gave up"), std::string::npos) << stderr_pipe.seen();
}
