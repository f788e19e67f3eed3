// The installer as a program on a scratch machine: the packed installer of the build, and
// installers assembled here from the same program with other payloads.
#include "installer/install_steps.h"
#include "installer/staging_folder.h"
#include "loopback_http_server.h"
#include "system/paths.h"
#include "tests/installer/install_fixture.h"
#include "tests/installer/package_fixture.h"
#include "tests/support/process_runner.h"
#include "win32/process_id.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace lvtest {
namespace {

namespace fs = std::filesystem;

const std::string kTitle = LV_THEME_TITLE;

class InstallerProgramTest : public InstallTest {
protected:
    ProcessResult Run(const fs::path& program, const std::vector<std::string>& args,
                      std::map<std::string, std::string> env = {},
                      const std::vector<std::string>& answers = {}) {
        env["LUMIVISTA_ROOT"] = (m_scratch / "root").string();
        if (!answers.empty()) {
            std::ofstream script(m_scratch / "answers.txt");
            for (const std::string& answer : answers)
                script << answer << "\n";
            env["LUMIVISTA_ANSWERS"] = (m_scratch / "answers.txt").string();
        }
        return RunProgram(program, args, env);
    }
    // The installer program with this payload, packed as the build packs it.
    fs::path Assemble(const Bytes& theme, const Bytes& saver) {
        const AssembledPackage package =
            AssemblePackage(ReadWholeFile(LV_INSTALLER), {{kTitle + "\\", kTitle + ".dat", theme},
                                                          {kTitle + "\\", kTitle + ".scr", saver}});
        const fs::path path = m_scratch / "setup";
        WriteFileBytes(path, package.bytes);
        fs::permissions(path, fs::perms(0755));
        return path;
    }
    // The installer program with the delivered payload and `extra` files after it, its records
    // then edited by `edit`.
    fs::path AssembleWith(const std::vector<PackedFile>& extra,
                          const std::function<void(std::vector<TrailerRecord>&)>& edit = {}) {
        std::vector<PackedFile> files = {{kTitle + "\\", kTitle + ".dat", ThemeBytes(kTitle)},
                                         {kTitle + "\\", kTitle + ".scr", {'s'}}};
        files.insert(files.end(), extra.begin(), extra.end());
        const AssembledPackage package = AssemblePackage(ReadWholeFile(LV_INSTALLER), files);
        std::vector<TrailerRecord> records = package.records;
        if (edit)
            edit(records);
        const fs::path path = m_scratch / "setup";
        WriteFileBytes(path, Reassemble(package, records));
        fs::permissions(path, fs::perms(0755));
        return path;
    }
    fs::path Staging() const { return Host(StagingFolderFor(ProgramFilesFolder(), kTitle)); }
    fs::path Claim() const {
        return Host(StagingClaimPath(StagingFolderFor(ProgramFilesFolder(), kTitle)));
    }
    void ExpectInstalled() {
        const std::string saver = Installed(kTitle, ".scr");
        EXPECT_EQ(ReadWholeFile(Host(saver)), ReadWholeFile(LV_LUMIVISTA));
        EXPECT_EQ(ReadWholeFile(Host(Installed(kTitle, ".dat"))),
                  ReadWholeFile(LV_SAMPLE_THEME_FILE));
        EXPECT_NE(fs::status(Host(saver)).permissions() & fs::perms::owner_exec, fs::perms::none);
        EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "DisplayName"),
                  kTitle + " Screensaver");
        EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "UninstallString"),
                  saver + " /u");
        EXPECT_EQ(RegString(HKEY_CURRENT_USER, kDesktopKey, kScreenSaverValue), saver);
        EXPECT_EQ(RegString(HKEY_CURRENT_USER, kDesktopKey, "ScreenSaveActive"), "1");
        EXPECT_FALSE(fs::exists(Staging()));
        EXPECT_FALSE(fs::exists(Claim()));
    }
    // The installed saver's mode u: the uninstaller it writes out is answered through the script
    // and removes what the installer put into the system folder and the uninstall entry.
    void ExpectUninstalledBy(const ProcessResult& run) {
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

        // The uninstaller runs on after the saver has ended.
        const fs::path uninstaller = Host(SystemFolder()) / "uninst_saver.exe";
        ASSERT_TRUE(WaitForFile(uninstaller));
        const auto entryGone = [&] {
            return !RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "DisplayName")
                        .has_value();
        };
        EXPECT_TRUE(WaitUntil(entryGone));
        EXPECT_FALSE(fs::exists(Host(Installed(kTitle, ".scr"))));
        EXPECT_FALSE(fs::exists(Host(Installed(kTitle, ".dat"))));
        HKEY key = nullptr;
        EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kUninstallKeyPrefix + kTitle).c_str(), 0,
                                KEY_READ, &key),
                  ERROR_SUCCESS);
    }
};

TEST_F(InstallerProgramTest, PackedInstallerInstallsTheSaverAndItsTheme) {
    const ProcessResult run = Run(LV_PACKED_INSTALLER, {"/install"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectInstalled();
    // Unattended: no dialog waited for anyone.
    EXPECT_EQ(run.err.find("Install Manager"), std::string::npos) << run.err;
    EXPECT_EQ(fs::status(LV_PACKED_INSTALLER).permissions() & fs::perms::mask, fs::perms(0755));
}

TEST_F(InstallerProgramTest, ReinstallAsksAndFollowsTheAnswer) {
    ASSERT_EQ(Run(LV_PACKED_INSTALLER, {"/install"}).exitCode, 0);
    const fs::path theme = Host(Installed(kTitle, ".dat"));
    const Bytes edited = {'e', 'd', 'i', 't'};
    WriteFileBytes(theme, edited);

    ProcessResult no = Run(LV_PACKED_INSTALLER, {"/install"}, {}, {"No"});
    ASSERT_EQ(no.exitCode, 0) << no.out << no.err;
    EXPECT_EQ(ReadWholeFile(theme), edited);
    EXPECT_FALSE(fs::exists(Staging()));

    ProcessResult yes = Run(LV_PACKED_INSTALLER, {"/install"}, {}, {"Yes"});
    ASSERT_EQ(yes.exitCode, 0) << yes.out << yes.err;
    ExpectInstalled();
}

TEST_F(InstallerProgramTest, SystemIniIsWrittenOnWindows98Only) {
    const std::pair<const char*, bool> cases[] = {
        {"98", true}, {"XP", false}, {"95", true}, {"2000", false}};
    const fs::path ini = Host(SystemFolder()).parent_path() / "SYSTEM.INI";
    for (const auto& [winver, written] : cases) {
        fs::remove(ini);
        ASSERT_EQ(Run(LV_PACKED_INSTALLER, {"/install"}, {{"LUMIVISTA_WINVER", winver}}, {"Yes"})
                      .exitCode,
                  0);
        const std::string text = fs::exists(ini) ? ReadFileText(ini) : std::string();
        EXPECT_EQ(text.find("SCRNSAVE.EXE=" + Installed(kTitle, ".scr")) != std::string::npos,
                  written)
            << winver << ": " << text;
    }
}

TEST_F(InstallerProgramTest, CancelChangesNothingAndTheStagingFolderGoes) {
    const ProcessResult run = Run(LV_PACKED_INSTALLER, {}, {}, {"1001"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Cancel was clicked: the dialog did not wait until it was given up on.
    EXPECT_EQ(run.err.find("nobody can give"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Staging()));
    EXPECT_FALSE(fs::exists(Host(Installed(kTitle, ".scr"))));
    EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "DisplayName"));
}

TEST_F(InstallerProgramTest, TheProgramWithoutPayloadFailsPreparation) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"/install"}, {}}) {
        const ProcessResult run = Run(LV_INSTALLER, args);
        // A script can tell the failure from success, and read why.
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find("Installer: the installer carries no package, or a damaged one\n"),
                  std::string::npos)
            << run.err;
        // The dialog closed itself: nothing asked, nothing waited for.
        EXPECT_EQ(run.err.find("Install Manager"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("MessageBox"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Staging()));
        EXPECT_TRUE(fs::is_empty(Host(SystemFolder())));
    }
}

// A package the installer refuses leaves nothing anywhere: not beside the staging folder, not
// in another program's folder, not gigabytes of inflated zeros; unattended, the installer ends
// with 1 and says why on standard error.
TEST_F(InstallerProgramTest, ARefusedPackageWritesNothingAndTheInstallerSaysWhyAndFails) {
    const fs::path programFiles = Host(ProgramFilesFolder());
    fs::create_directories(programFiles / "OtherApp");
    const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
    const Bytes evil = {'e', 'v', 'i', 'l'};
    WriteFileBytes(programFiles / "OtherApp" / "app.exe", theirs);
    const Bytes zeros(1 << 20, 0);
    const auto twinStream = [](std::vector<TrailerRecord>& r) {
        TrailerRecord twin = r.back();
        twin.name = "zeros2.bin";
        r.push_back(twin);
    };
    const auto claims4GiB = [](std::vector<TrailerRecord>& r) {
        r.back().uncompressedSize = 0xFFFFFFFF;
    };
    struct Case {
        const char* what;
        std::function<fs::path()> setup; // each writes the one installer file
        std::string says;
    };
    const Case cases[] = {
        {"an entry in another program's folder",
         [&] {
             return AssembleWith({{"OtherApp\\", "app.exe", evil}});
         },
         "the package was refused: its file \"OtherApp\\app.exe\" lies outside the folder " +
             StagingFolderFor(ProgramFilesFolder(), kTitle)},
        {"an entry beside the staging folder",
         [&] {
             return AssembleWith({{kTitle + " \\", "app.exe", evil}});
         },
         "the package was refused"},
        {"two entries sharing one stream",
         [&] {
             return AssembleWith({{kTitle + "\\", "zeros1.bin", zeros}}, twinStream);
         },
         "the installer carries no package, or a damaged one"},
        {"an entry that says it inflates to 4 GiB",
         [&] {
             return AssembleWith({{kTitle + "\\", "zeros.bin", zeros}}, claims4GiB);
         },
         "more than a screen saver and its theme can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult run = Run(c.setup(), {"/install"});
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find("Installer: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(programFiles / "OtherApp" / "app.exe"), theirs);
        // OtherApp and its app.exe, nothing else.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(programFiles),
                                fs::recursive_directory_iterator()),
                  2);
        EXPECT_TRUE(fs::is_empty(Host(SystemFolder())));
        EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "DisplayName"));
    }
}

// Windows 98 starts the saver SYSTEM.INI names: when that cannot be written the saver is not
// active, and the installer says so instead of reporting the install done.
TEST_F(InstallerProgramTest, AWindows98ActivationThatCannotWriteSystemIniFails) {
    const fs::path ini = Host(SystemFolder()).parent_path() / "SYSTEM.INI";
    fs::create_directories(ini);
    const ProcessResult run = Run(LV_PACKED_INSTALLER, {"/install"}, {{"LUMIVISTA_WINVER", "98"}});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("Install Failed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Installer: the screen saver could not be made the active one in "
                           "C:\\WINDOWS\\SYSTEM.INI\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_directory(ini));
    EXPECT_FALSE(fs::exists(Staging()));
}

// Offline, the advert page is not asked for. Online it is; a page that is still coming when
// nobody can answer the dialog keeps neither the dialog nor the program from ending.
TEST_F(InstallerProgramTest, AdvertPageOnlyWhenOnlineAndItNeverHoldsTheProgram) {
    LoopbackHttpServer server(m_scratch / "site", std::chrono::seconds(120));
    CannedResponse endless;
    endless.body = std::string(100000, ' ');
    endless.byteInterval = std::chrono::milliseconds(1);
    server.answer("/theme/ad.htm", endless);
    const fs::path setup = Assemble(ThemeBytes(kTitle, {}, 1, server.url("/theme")), {'s'});
    for (const char* online : {"0", "1"}) {
        const ProcessResult run = Run(setup, {}, {{"LUMIVISTA_ONLINE", online}});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        if (online[0] == '0') {
            EXPECT_TRUE(server.requests().empty());
        }
    }
}

TEST_F(InstallerProgramTest, InstallThenUninstallLeavesNothingOfTheInstallation) {
    ASSERT_EQ(Run(LV_PACKED_INSTALLER, {"/install"}).exitCode, 0);
    ExpectInstalled();
    ExpectUninstalledBy(Run(Host(Installed(kTitle, ".scr")), {"/u"}, {}, {"1004", "OK"}));
}

// As a person installs: the dialog's Install button, the question of a reinstallation
// answered, the offer of Display Properties declined; then the installed saver's uninstall.
TEST_F(InstallerProgramTest, InstallButtonInstallsAndTheInstalledSaverUninstallsItAll) {
    const ProcessResult first = Run(LV_PACKED_INSTALLER, {}, {}, {"1002", "No"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // The one box is the offer.
    const std::string offer =
        "MessageBox [Information]: Screensaver has been installed successfully.\nDo you want to "
        "open Display Properties dialog?";
    EXPECT_EQ(first.err.find("MessageBox"), first.err.find(offer)) << first.err;
    EXPECT_EQ(first.err.find("MessageBox", first.err.find(offer) + 1), std::string::npos)
        << first.err;
    ExpectInstalled();

    const ProcessResult again = Run(LV_PACKED_INSTALLER, {}, {}, {"1002", "Yes", "No"});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_NE(again.err.find("is already exist"), std::string::npos) << again.err;
    EXPECT_NE(again.err.find(offer), std::string::npos) << again.err;
    ExpectInstalled();

    ExpectUninstalledBy(Run(Host(Installed(kTitle, ".scr")), {"/u"}, {}, {"1004", "OK"}));
}

// An installer killed while its staging folder stands leaves the folder and its claim; the
// next one sees that their installer has ended, clears them away and installs.
TEST_F(InstallerProgramTest, AKilledInstallerDoesNotKeepTheNextFromInstalling) {
    const ProcessResult killed = RunProgramUntil(
        LV_PACKED_INSTALLER, {"/install"}, {{"LUMIVISTA_ROOT", (m_scratch / "root").string()}},
        [&] { return fs::exists(Staging()); });
    ASSERT_EQ(killed.exitCode, -1) << "ended before it was killed: " << killed.out << killed.err;
    ASSERT_TRUE(fs::exists(Staging()));
    ASSERT_TRUE(fs::exists(Claim()));

    const ProcessResult next = Run(LV_PACKED_INSTALLER, {"/install"});
    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_EQ(next.err.find("MessageBox"), std::string::npos) << next.err;
    ExpectInstalled();
}

// What no ended installer left (a running installer's folder, a folder of someone else's) is
// neither used nor removed: the installer says what is in the way, installs nothing and fails,
// unattended or not.
TEST_F(InstallerProgramTest, AFolderInTheWayIsLeftAloneAndTheInstallerSaysSoAndFails) {
    const std::string folder = StagingFolderFor(ProgramFilesFolder(), kTitle);
    // The test itself stands in for a running installer.
    const std::string running = FormatClaim(RunningProcess(GetCurrentProcessId()).value());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::optional<std::string> claim;
        std::string says;
    };
    const Case cases[] = {
        {"someone else's folder, unattended",
         {"/install"},
         std::nullopt,
         "something it did not make is in the way at\n" + folder + "\n"},
        {"someone else's folder, with the dialog",
         {},
         std::nullopt,
         "something it did not make is in the way at\n" + folder + "\n"},
        {"a running installer's folder",
         {"/install"},
         running,
         "Another installer is running and is using the folder\n" + folder + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Claim());
        fs::create_directories(Staging());
        WriteFileBytes(Staging() / "theirs.txt", {'t'});
        if (c.claim)
            WriteFileBytes(Claim(), Bytes(c.claim->begin(), c.claim->end()));

        const ProcessResult run = Run(LV_PACKED_INSTALLER, c.args);
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find("MessageBox [Error]: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << "[" << run.err << "]";
        EXPECT_EQ(run.err.find("Install Manager"), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(Staging() / "theirs.txt"), Bytes{'t'});
        EXPECT_EQ(fs::exists(Claim()), c.claim.has_value());
        EXPECT_TRUE(fs::is_empty(Host(SystemFolder())));
        EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix + kTitle, "DisplayName"));
    }
}

} // namespace
} // namespace lvtest
