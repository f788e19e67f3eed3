// Which files and entry the uninstaller removes for a command line, and the removal itself.
#include "installed_saver.h"
#include "tests/support/win_path.h"
#include "uninstaller/uninstall_target.h"

#include <gtest/gtest.h>

namespace {

using namespace uninstalltest;

class UninstallTargetTest : public ::testing::Test {
protected:
    ScratchRoot m_root;
};

TEST_F(UninstallTargetTest, CommandLinesThatNameNoInstalledSaverAreRefused) {
    const InstalledSaver saver("Quiet Horizons");
    const std::string folder = SystemFolder();
    ASSERT_TRUE(WriteFile(folder + "\\.scr"));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\folder.scr").c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    struct Case {
        std::string command;
        const char* title; // null: refused
    };
    const Case cases[] = {
        {saver.saverPath(), "Quiet Horizons"},
        {"\"" + saver.saverPath() + "\"", "Quiet Horizons"},
        {folder + "\\quiet horizons.scr", "quiet horizons"},
        {saver.dataPath(), nullptr},
        {folder + "\\.scr", nullptr},
        {folder + "\\missing.scr", nullptr},
        {folder + "\\folder.scr", nullptr},
        {folder + "\\", nullptr},
        {"\"" + saver.saverPath(), nullptr},
        {"", nullptr},
        {"\"\"", nullptr},
    };
    for (const Case& c : cases) {
        const auto target = FindUninstallTarget(c.command.c_str());
        if (c.title == nullptr) {
            EXPECT_FALSE(target) << c.command;
            continue;
        }
        ASSERT_TRUE(target) << c.command;
        EXPECT_EQ(target->title, c.title);
        EXPECT_EQ(target->themeDataPath.CompareNoCase(saver.dataPath().c_str()), 0);
    }
}

TEST_F(UninstallTargetTest, AGoneSaverCountsOnlyWhereItsEntrySaysItWasInstalled) {
    const InstalledSaver saver("Quiet Horizons");
    ASSERT_TRUE(DeleteFileA(saver.saverPath().c_str()));
    const std::string elsewhere = m_root.path() + "\\Quiet Horizons.scr";
    struct Case {
        const char* what;
        std::string command;
        std::string entryCommand; // empty: the entry as installed
        bool found;
    };
    const Case cases[] = {
        {"as installed", saver.saverPath(), "", true},
        {"in another case", SystemFolder() + "\\QUIET HORIZONS.SCR", "", true},
        {"entry names another saver", saver.saverPath(), SystemFolder() + "\\Other.scr /u", false},
        {"entry without the switch", saver.saverPath(), saver.saverPath(), false},
        {"not in the system folder", elsewhere, elsewhere + " /u", false},
        {"no entry of that title", SystemFolder() + "\\Unknown.scr", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUninstallCommand(saver.title,
                            c.entryCommand.empty() ? saver.saverPath() + " /u" : c.entryCommand);
        const auto target = FindUninstallTarget(c.command.c_str());
        EXPECT_EQ(target.has_value(), c.found);
        if (target) {
            EXPECT_EQ(target->themeDataPath.CompareNoCase(saver.dataPath().c_str()), 0);
        }
    }
}

TEST_F(UninstallTargetTest, AGoneSaverStillLosesItsThemeAndEntryAndIsNamedAsMissing) {
    const InstalledSaver saver("Quiet Horizons");
    const InstalledSaver neighbour("Neighbour");
    ASSERT_TRUE(DeleteFileA(saver.saverPath().c_str()));
    const auto target = FindUninstallTarget(saver.saverPath().c_str());
    ASSERT_TRUE(target);
    std::vector<CString> missing;
    EXPECT_FALSE(RemoveInstalledSaver(*target, &missing));
    EXPECT_FALSE(FileExists(saver.dataPath()));
    EXPECT_FALSE(KeyExists(saver.entry()));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].CompareNoCase(saver.saverPath().c_str()), 0);
    EXPECT_TRUE(FileExists(neighbour.dataPath()));
    EXPECT_TRUE(KeyExists(neighbour.entry()));
}

TEST_F(UninstallTargetTest, RelativePathsAreMadeAbsoluteFirst) {
    const InstalledSaver saver("Amber");
    ASSERT_TRUE(SetCurrentDirectoryA(SystemFolder().c_str()));
    const auto target = FindUninstallTarget("amber.scr");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->saverPath.CompareNoCase(saver.saverPath().c_str()), 0);
    EXPECT_EQ(target->themeDataPath.CompareNoCase(saver.dataPath().c_str()), 0);
}

TEST_F(UninstallTargetTest, RemovesBothFilesAndTheWholeEntryOnly) {
    const InstalledSaver saver("Quiet Horizons");
    const InstalledSaver neighbour("Neighbour");
    const auto target = FindUninstallTarget((SystemFolder() + "\\quiet horizons.scr").c_str());
    ASSERT_TRUE(target);
    EXPECT_TRUE(RemoveInstalledSaver(*target));
    EXPECT_FALSE(FileExists(saver.saverPath()));
    EXPECT_FALSE(FileExists(saver.dataPath()));
    EXPECT_FALSE(KeyExists(saver.entry()));
    EXPECT_TRUE(FileExists(neighbour.saverPath()));
    EXPECT_TRUE(KeyExists(neighbour.entry() + "\\Parts\\Deeper"));
}

TEST_F(UninstallTargetTest, AMissingThemeFileFailsButTheRestIsStillRemoved) {
    const InstalledSaver saver("Quiet Horizons");
    ASSERT_TRUE(DeleteFileA(saver.dataPath().c_str()));
    const auto target = FindUninstallTarget(saver.saverPath().c_str());
    ASSERT_TRUE(target);
    std::vector<CString> missing;
    EXPECT_FALSE(RemoveInstalledSaver(*target, &missing));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].CompareNoCase(saver.dataPath().c_str()), 0);
    EXPECT_FALSE(FileExists(saver.saverPath()));
    EXPECT_FALSE(KeyExists(saver.entry()));
}

// Only the saver the installer recorded is ever found: a ".scr" anywhere else, or one in the
// system folder that no uninstall entry names, is refused whether it exists or not.
TEST_F(UninstallTargetTest, FilesTheInstallerDidNotRecordAreNeverTargets) {
    const InstalledSaver saver("Quiet Horizons");
    const std::string folder = SystemFolder();
    const std::string hostFolder = m_root.path() + "/host files";
    ASSERT_TRUE(CreateDirectoryA(hostFolder.c_str(), nullptr));
    ASSERT_TRUE(WriteFile(hostFolder + "/important.scr"));
    ASSERT_TRUE(WriteFile(folder + "\\system saver.scr"));
    const std::string otherApp = "C:\\Program Files\\OtherApp";
    ASSERT_TRUE(CreateDirectoryA(otherApp.c_str(), nullptr));
    ASSERT_TRUE(WriteFile(otherApp + "\\tool.scr"));
    // The system folder as a host path: the same file, reached by another road.
    char host[MAX_PATH] = {};
    ASSERT_GT(GetFullPathNameA((m_root.path() + "/drive_c/WINDOWS/system32").c_str(), MAX_PATH,
                               host, nullptr),
              0u);
    const std::string commands[] = {
        hostFolder + "/important.scr",
        lvtest::WinPath(hostFolder) + "\\Important.SCR",
        "z:" + std::string(host) + "\\QUIET HORIZONS.SCR",
        std::string(host) + "\\Quiet Horizons.scr",
        folder + "\\..\\..\\Program Files\\OtherApp\\tool.scr",
        otherApp + "\\tool.scr",
        folder + "\\system saver.scr",
        folder + "\\..\\system saver.scr",
    };
    for (const std::string& command : commands)
        EXPECT_FALSE(FindUninstallTarget(command.c_str())) << command;
    // Another road to the recorded saver that still names it is the saver itself.
    EXPECT_TRUE(FindUninstallTarget((folder + "\\..\\system32\\quiet horizons.scr").c_str()));
}

// A saver in the system folder whose entry is gone is no longer known to be ours.
TEST_F(UninstallTargetTest, AMissingEntryIsRefused) {
    const InstalledSaver saver("Quiet Horizons");
    ASSERT_EQ(DeleteRegKeyTree(HKEY_LOCAL_MACHINE, saver.entry().c_str()), ERROR_SUCCESS);
    EXPECT_FALSE(FindUninstallTarget(saver.saverPath().c_str()));
}

// A registry that can be read but not written keeps the entry: the removal fails and says so.
TEST_F(UninstallTargetTest, AnEntryThatCannotBeRemovedFailsTheRemoval) {
    const InstalledSaver saver("Quiet Horizons");
    const auto target = FindUninstallTarget(saver.saverPath().c_str());
    ASSERT_TRUE(target);
    MakeRegistryReadOnly(m_root);
    bool entryKept = false;
    EXPECT_FALSE(RemoveInstalledSaver(*target, nullptr, &entryKept));
    EXPECT_TRUE(entryKept);
    EXPECT_FALSE(FileExists(saver.saverPath()));
    EXPECT_FALSE(FileExists(saver.dataPath()));
    EXPECT_TRUE(KeyExists(saver.entry()));
}

} // namespace
