// The preparing step on hostile packages: whatever a package says, it unpacks inside the
// staging folder or not at all, and it is refused before anything is unpacked when it would
// inflate to more than a saver and a theme can be or than the volume has free.
#include "installer/install_steps.h"
#include "installer/prepare_staging.h"
#include "installer/staging_folder.h"
#include "installer/staging_payload.h"
#include "system/paths.h"
#include "tests/installer/install_fixture.h"
#include "tests/installer/package_fixture.h"
#include "tests/support/process_runner.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace lvtest {
namespace {

namespace fs = std::filesystem;

const std::string kTitle = "Amber Tides";
const Bytes kSaver = {'M', 'Z', 's', 'a', 'v', 'e', 'r'};

// Every file under a folder with its bytes, by path relative to it.
std::map<std::string, Bytes> FilesUnder(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    return files;
}

class PrepareStagingTest : public InstallTest {
protected:
    // The theme and the saver as the build packs them, and `extra` files after them.
    std::string Package(const std::vector<PackedFile>& extra) {
        std::vector<PackedFile> files = {{kTitle + "\\", kTitle + ".dat", ThemeBytes(kTitle)},
                                         {kTitle + "\\", kTitle + ".scr", kSaver}};
        files.insert(files.end(), extra.begin(), extra.end());
        return Write(AssemblePackage(NoiseBytes(5000), files).bytes);
    }
    std::string Write(const Bytes& bytes) {
        WriteFileBytes(m_scratch / "setup.exe", bytes);
        return lv::to_windows_path((m_scratch / "setup.exe").string());
    }
    PreparedStaging Prepare(const std::string& package) {
        InstallThemeHeader header;
        return PrepareStaging(package, ProgramFilesFolder(), kTitle, header);
    }
    fs::path ProgramFiles() const { return Host(ProgramFilesFolder()); }
    std::string Staging() const { return StagingFolderFor(ProgramFilesFolder(), kTitle); }
};

// An entry in another program's folder, in none, in "...", or in a folder whose name only
// looks like the staging folder's: the package is refused whole, another program's file is
// not replaced, and once the staging folder is removed Program Files is as it was.
TEST_F(PrepareStagingTest, EntriesOutsideTheStagingFolderRefuseThePackageWhole) {
    fs::create_directories(ProgramFiles() / "OtherApp");
    WriteFileBytes(ProgramFiles() / "OtherApp" / "app.exe", {'t', 'h', 'e', 'i', 'r', 's'});
    const std::map<std::string, Bytes> before = FilesUnder(ProgramFiles());
    const std::string folders[] = {
        "OtherApp\\", "", "NULL", "...\\", kTitle + " \\", kTitle + ".\\", kTitle, "..\\", "\\",
    };
    for (const std::string& folder : folders) {
        SCOPED_TRACE("folder \"" + folder + "\"");
        const PreparedStaging staging =
            Prepare(Package({{folder, "app.exe", {'e', 'v', 'i', 'l'}}}));
        EXPECT_EQ(staging.result, PrepareResult::Failed);
        if (staging.made) {
            // Refused before anything was unpacked.
            EXPECT_TRUE(fs::is_empty(Host(Staging())));
            EXPECT_TRUE(DeleteStagingFolder(Staging()));
        }
        EXPECT_EQ(FilesUnder(ProgramFiles()), before);
        EXPECT_FALSE(fs::exists(ProgramFiles() / "Amber Tides "));
        EXPECT_FALSE(fs::exists(ProgramFiles() / "..."));
    }
}

// A folder inside the staging folder is the package's to use, and goes with it.
TEST_F(PrepareStagingTest, AFolderInsideTheStagingFolderIsUnpackedAndRemovedWithIt) {
    const PreparedStaging staging =
        Prepare(Package({{kTitle + "\\extra\\", "notes.txt", TextLikeBytes(100)}}));
    ASSERT_EQ(staging.result, PrepareResult::Prepared) << staging.reason;
    EXPECT_TRUE(staging.reason.empty());
    EXPECT_EQ(ReadFileBytes(Host(Staging() + "\\extra\\notes.txt")), TextLikeBytes(100));
    EXPECT_TRUE(DeleteStagingFolder(Staging()));
    EXPECT_TRUE(fs::is_empty(ProgramFiles()));
}

// Sizes are what the records say: the inflater stops any stream at its record's size, so the
// sum of the records bounds what a package can write, and it is checked before the first byte.
TEST_F(PrepareStagingTest, APackageLargerThanASaverAndAThemeIsRefusedBeforeUnpacking) {
    AssembledPackage package =
        AssemblePackage(NoiseBytes(5000), {{kTitle + "\\", kTitle + ".dat", ThemeBytes(kTitle)},
                                           {kTitle + "\\", kTitle + ".scr", kSaver},
                                           {kTitle + "\\", "zeros.bin", Bytes(1 << 16, 0)}});
    std::vector<TrailerRecord> records = package.records;
    records[2].uncompressedSize = 0xFFFFFFFF;
    const PreparedStaging staging = Prepare(Write(Reassemble(package, records)));
    EXPECT_EQ(staging.result, PrepareResult::Failed);
    EXPECT_NE(staging.reason.find("more than a screen saver and its theme can be"),
              std::string::npos)
        << staging.reason;
    ASSERT_TRUE(staging.made);
    EXPECT_TRUE(fs::is_empty(Host(Staging())));
    EXPECT_TRUE(DeleteStagingFolder(Staging()));
}

// The drive's free space, as the system reports it, bounds the package too: on a Program Files
// folder of 1 MiB (a small tmpfs, in a mount namespace of a child of its own) a package of
// 2 MiB is refused before anything is unpacked.
TEST_F(PrepareStagingTest, APackageLargerThanTheFreeSpaceIsRefusedBeforeUnpacking) {
    const std::string package =
        Package({{kTitle + "\\", "zeros.bin", Bytes(std::size_t{2} << 20, 0)}});
    enum Exit { kRefused = 0, kNoMount = 77, kPrepared = 1, kOtherReason = 2, kUnpacked = 3 };
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string programFiles = ProgramFiles().string();
        const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount("tmpfs", programFiles.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted)
            ::_exit(kNoMount);
        const PreparedStaging staging = Prepare(package);
        if (staging.result == PrepareResult::Prepared)
            ::_exit(kPrepared);
        if (staging.reason.find("are free at") == std::string::npos)
            ::_exit(kOtherReason);
        ::_exit(staging.made && !fs::is_empty(Host(Staging())) ? kUnpacked : kRefused);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), kRefused)
        << "1: prepared, 2: refused for another reason, 3: files were unpacked first";
}

TEST(StagingPayload, BoundsTheWholePackageBySaverThemeAndFreeSpace) {
    auto entry = [](std::uint32_t size, std::string folder = kTitle + "\\") {
        PackageEntry e;
        e.folder = std::move(folder);
        e.fileName = "f";
        e.uncompressedSize = size;
        return e;
    };
    constexpr std::uint64_t kPlenty = std::uint64_t{1} << 40;
    struct Case {
        const char* what;
        std::vector<PackageEntry> entries;
        std::uint64_t freeBytes;
        PayloadRefusal refusal;
    };
    const Case cases[] = {
        {"saver and theme", {entry(6 << 20), entry(40 << 20)}, kPlenty, PayloadRefusal::None},
        {"at the bound",
         {entry(static_cast<std::uint32_t>(kMaxStagedSaverBytes)),
          entry(static_cast<std::uint32_t>(kMaxStagedThemeBytes))},
         kPlenty,
         PayloadRefusal::None},
        {"one byte beyond",
         {entry(static_cast<std::uint32_t>(kMaxStagedSaverBytes) + 1),
          entry(static_cast<std::uint32_t>(kMaxStagedThemeBytes))},
         kPlenty,
         PayloadRefusal::TooLarge},
        {"1024 entries of 4 GiB", std::vector<PackageEntry>(1024, entry(0xFFFFFFFF)), kPlenty,
         PayloadRefusal::TooLarge},
        {"more than is free", {entry(1000), entry(1001)}, 2000, PayloadRefusal::NoRoom},
        {"just what is free", {entry(1000), entry(1000)}, 2000, PayloadRefusal::None},
        {"outside first",
         {entry(1, "OtherApp\\"), entry(0xFFFFFFFF)},
         0,
         PayloadRefusal::OutsideStaging},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckStagingPayload(c.entries, kTitle, c.freeBytes).refusal, c.refusal);
    }
}

} // namespace
} // namespace lvtest
