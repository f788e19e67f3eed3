// The uninstaller run as a program on a scratch root, answered through the answer script.
#include "installed_saver.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/win_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace uninstalltest;
namespace fs = std::filesystem;

constexpr char kSucceeded[] = "MessageBox [Information]: Uninstall completed successfully!";
constexpr char kFailed[] = "MessageBox [Error]: Uninstall Failed!";

class UninstallerProgram : public ::testing::Test {
protected:
    lvtest::ProcessResult Run(const std::string& commandLine, const std::string& answers) {
        const fs::path script = m_root.scratch() / "answers.txt";
        std::ofstream(script) << answers;
        return lvtest::RunProgram(
            LV_UNINSTALLER, {commandLine},
            {{"LUMIVISTA_ROOT", m_root.path()}, {"LUMIVISTA_ANSWERS", script.string()}});
    }

    static void ExpectInstalled(const InstalledSaver& saver, const std::string& why) {
        EXPECT_TRUE(FileExists(saver.saverPath())) << why;
        EXPECT_TRUE(FileExists(saver.dataPath())) << why;
        EXPECT_TRUE(KeyExists(saver.entry() + "\\Parts\\Deeper")) << why;
    }
    static void ExpectRemoved(const InstalledSaver& saver) {
        EXPECT_FALSE(FileExists(saver.saverPath()));
        EXPECT_FALSE(FileExists(saver.dataPath()));
        EXPECT_FALSE(KeyExists(saver.entry()));
    }

    // This process and the program share the scratch root: files and hives.
    ScratchRoot m_root;
};

TEST_F(UninstallerProgram, UninstallRemovesTheSaverItsThemeAndItsEntry) {
    const InstalledSaver saver("Quiet Horizons");
    const InstalledSaver neighbour("Neighbour");
    // The saver starts it with its own path in whatever case; the title has a space.
    std::string command = saver.saverPath();
    for (char& ch : command)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto result = Run(command, "1004\nOK\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find(kSucceeded), std::string::npos) << result.err;
    ExpectRemoved(saver);
    ExpectInstalled(neighbour, "the neighbour stays");
}

TEST_F(UninstallerProgram, AMissingThemeFileIsReportedAsFailure) {
    const InstalledSaver saver("Quiet Horizons");
    ASSERT_TRUE(DeleteFileA(saver.dataPath().c_str()));
    const auto result = Run(saver.saverPath(), "1004\nOK\n");
    EXPECT_NE(result.err.find(kFailed), std::string::npos) << result.err;
    EXPECT_FALSE(FileExists(saver.saverPath()));
    EXPECT_FALSE(KeyExists(saver.entry()));
}

TEST_F(UninstallerProgram, ASaverAlreadyGoneStillLosesItsThemeAndEntryAndIsNamed) {
    const InstalledSaver saver("Quiet Horizons");
    const InstalledSaver neighbour("Neighbour");
    ASSERT_TRUE(DeleteFileA(saver.saverPath().c_str()));
    const auto result = Run(saver.saverPath(), "1004\nOK\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string named = std::string(kFailed) + "\nNot found: " + saver.saverPath();
    EXPECT_NE(Lowered(result.err).find(Lowered(named)), std::string::npos) << result.err;
    EXPECT_FALSE(FileExists(saver.dataPath()));
    EXPECT_FALSE(KeyExists(saver.entry()));
    ExpectInstalled(neighbour, "the neighbour stays");
}

TEST_F(UninstallerProgram, AQuotedPathIsTheSamePath) {
    const InstalledSaver saver("Quiet Horizons");
    const auto result = Run("\"" + saver.saverPath() + "\"", "1004\nOK\n");
    EXPECT_NE(result.err.find(kSucceeded), std::string::npos) << result.err;
    ExpectRemoved(saver);
}

TEST_F(UninstallerProgram, CommandLinesThatNameNoInstalledSaverDeleteNothing) {
    const InstalledSaver saver("Quiet Horizons");
    const std::string folder = SystemFolder();
    ASSERT_TRUE(WriteFile(folder + "\\.scr"));
    const InstalledSaver gone("Gone Elsewhere");
    ASSERT_TRUE(DeleteFileA(gone.saverPath().c_str()));
    SetUninstallCommand(gone.title, m_root.path() + "\\Gone Elsewhere.scr /u");
    const std::string commands[] = {
        saver.dataPath(),         // not a screen saver
        folder + "\\.scr",        // no title
        folder + "\\missing.scr", // nothing installed under that name
        gone.saverPath(),         // gone, and its entry names another place
        "\"" + saver.saverPath(), // an unbalanced quote is part of the name
        folder,                   // a folder
    };
    for (const std::string& command : commands) {
        const auto result = Run(command, "1004\nOK\n");
        EXPECT_NE(result.err.find(kFailed), std::string::npos) << command << "\n" << result.err;
        ExpectInstalled(saver, command);
        EXPECT_TRUE(KeyExists(kUninstallRoot + std::string("Quiet Horizons"))) << command;
        EXPECT_TRUE(FileExists(gone.dataPath())) << command;
        EXPECT_TRUE(KeyExists(gone.entry())) << command;
    }
}

// A ".scr" the installer did not record, named in any spelling, stays with its ".dat" sibling,
// inside the layer's root or outside it.
TEST_F(UninstallerProgram, SaversTheInstallerDidNotRecordAreNotDeleted) {
    const InstalledSaver saver("Quiet Horizons");
    const fs::path outside = m_root.scratch() / "outside";
    fs::create_directories(outside);
    const std::string host = outside.string();
    const std::string otherApp = "C:\\Program Files\\OtherApp";
    ASSERT_TRUE(CreateDirectoryA(otherApp.c_str(), nullptr));
    const std::string files[] = {
        host + "/important.scr",      host + "/important.dat",      host + "/Other.SCR",
        host + "/Other.dat",          otherApp + "\\tool.scr",      otherApp + "\\tool.dat",
        SystemFolder() + "\\sys.scr", SystemFolder() + "\\sys.dat",
    };
    for (const std::string& file : files)
        ASSERT_TRUE(WriteFile(file)) << file;
    const std::string commands[] = {
        host + "/important.scr",
        lvtest::WinPath(host) + "\\OTHER.scr",
        "z:" + host + "\\..\\outside\\other.Scr",
        SystemFolder() + "\\..\\..\\Program Files\\OtherApp\\tool.scr",
        otherApp + "\\tool.scr",
        SystemFolder() + "\\sys.scr",
    };
    for (const std::string& command : commands) {
        const auto result = Run(command, "1004\nOK\n");
        EXPECT_NE(result.err.find(kFailed), std::string::npos) << command << "\n" << result.err;
        for (const std::string& file : files)
            EXPECT_TRUE(FileExists(file)) << command << ": " << file;
        ExpectInstalled(saver, command);
    }
}

// A registry that can be read but not written: the files go, the entry stays, and the
// uninstaller says it failed and what it could not remove.
TEST_F(UninstallerProgram, AnEntryThatCannotBeRemovedIsReportedAsFailure) {
    const InstalledSaver saver("Quiet Horizons");
    MakeRegistryReadOnly(m_root);
    const auto result = Run(saver.saverPath(), "1004\nOK\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find(kSucceeded), std::string::npos) << result.err;
    const std::string named =
        std::string(kFailed) + "\nNot removed: HKEY_LOCAL_MACHINE\\" + saver.entry();
    EXPECT_NE(Lowered(result.err).find(Lowered(named)), std::string::npos) << result.err;
    EXPECT_FALSE(FileExists(saver.saverPath()));
    EXPECT_FALSE(FileExists(saver.dataPath()));
    EXPECT_TRUE(KeyExists(saver.entry()));
}

TEST_F(UninstallerProgram, CancelChangesNothing) {
    const InstalledSaver saver("Quiet Horizons");
    for (const char* answer : {"1003\n", "Cancel\n"}) {
        const auto result = Run(saver.saverPath(), answer);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.find("MessageBox ["), std::string::npos) << result.err;
        ExpectInstalled(saver, answer);
    }
}

} // namespace
