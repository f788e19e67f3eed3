#include "saver/shared/private_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/win_path.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writers of one target at once: each sweeps what ended writers left before it makes its
// private file, and none may take another's file, just made and not yet held, for a leftover.
// Every write succeeds, the target is always one writer's whole file, and nothing is left.
TEST(PrivateFile, WritersOfOneTargetAtOnceNeverTakeEachOthersFiles) {
    lvtest::ScratchDir dir;
    const fs::path target = dir / "shared.dat";
    const CString windowsTarget(lvtest::WinPath(target).c_str());
    constexpr int kWriters = 4;
    constexpr int kWrites = 400;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            (void)!::read(start[0], &go, 1); // returns once the parent closes the pipe
            const std::vector<std::uint8_t> bytes(4096, static_cast<std::uint8_t>('a' + writer));
            int failures = 0;
            for (int n = 0; n < kWrites; ++n)
                failures += WriteWholeFile(windowsTarget, bytes) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a write failed";
    }
    std::ifstream in(target, std::ios::binary);
    const std::vector<char> kept{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(kept.size(), 4096u);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), kept.front()), 4096);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path() != target)
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.size() << " private file(s) left, first " << left.front();
}

} // namespace
