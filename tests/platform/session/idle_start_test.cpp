// The desktop's screen-saver service on a real display, bare and under the window managers: the
// active saver comes on by itself once nobody has touched keyboard or pointer for the stored
// wait, goes on input and comes back after the next wait; a program that keeps the screen on,
// saving turned off and a saver file removed keep it away; one service per display; the waiting
// costs no processor time; the installer's activation starts the service and registers it with
// the person's later sessions.
#include "system/paths.h"
#include "tests/saver/real_display/saver_desktop.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screensaver_probe.h"
#include "tests/support/wayland_compositor.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace saver_desktop {
namespace {

constexpr char kServiceSwitch[] = "--screensaver-service";

class IdleStart : public SaverOnADesktop {
protected:
    void SetUp() override {
        SaverOnADesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_root_env.emplace("LUMIVISTA_ROOT", Root().string());
        WriteTheme();
        Store("SCRNSAVE.EXE", lv::to_windows_path(Program().string()));
        Store("ScreenSaveActive", "1");
        Store("ScreenSaveTimeOut", "2");
        // The pointer rests where a move of it ends the show.
        X().MoveTo(kScreenWidth / 3, kScreenHeight / 3);
    }

    // As the activation and the display settings store them.
    void Store(const char* name, const std::string& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                                 static_cast<DWORD>(value.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    std::unique_ptr<lvtest::BackgroundProgram> StartService() {
        auto service = std::make_unique<lvtest::BackgroundProgram>(
            LV_LUMIVISTA, std::vector<std::string>{kServiceSwitch},
            std::map<std::string, std::string>{{"DISPLAY", m_server->Display()},
                                               {"HOME", Home().string()}});
        EXPECT_TRUE(lvtest::Eventually(
            [&] { return lvtest::ServicePid(m_server->Display()) == service->Pid(); }, 60))
            << service->Output();
        return service;
    }

    bool ShowRunning() const { return lvtest::ShowRunning(m_server->Display()); }
    bool ShowCovers() const {
        return ShowRunning() &&
               X().Pixel(kScreenWidth / 2, kScreenHeight / 2) == Rgb(kPictureColour);
    }
    // Whether a show comes within `seconds` (false: it stayed away that long).
    bool ShowComesWithin(int seconds) const {
        return lvtest::Eventually([&] { return ShowRunning(); }, seconds);
    }
    // Ends the show by a move of 10 pixels, as a person does.
    void EndShowByMoving() {
        X().MoveBy(10, 0);
        EXPECT_TRUE(lvtest::Eventually([&] { return !ShowRunning(); }, 30));
    }

    std::optional<lvtest::ScopedEnv> m_root_env;
};

TEST_P(IdleStart, TheSaverComesOnAfterTheWaitGoesOnAMoveAndComesBack) {
    auto service = StartService();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(lvtest::Eventually([&] { return ShowCovers(); }, 60)) << service->Output();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The wait (2 s) and the show's start.
    EXPECT_LE(took, 4.0);
    X().Screenshot(lvtest::ScreenshotPath(Shot("idle-start") + ".png"));
    EndShowByMoving();
    // The next wait starts with that move; nothing comes before it has passed.
    EXPECT_TRUE(lvtest::Eventually([&] { return ShowCovers(); }, 60)) << service->Output();
    X().Screenshot(lvtest::ScreenshotPath(Shot("idle-start-again") + ".png"));
    X().Key("Escape");
    EXPECT_TRUE(lvtest::Eventually([&] { return !ShowRunning(); }, 30));
    EXPECT_TRUE(service->Running()) << service->Output();
}

TEST_P(IdleStart, AProgramThatSuspendsTheScreenSaverKeepsTheShowAway) {
    std::optional<lvtest::ScreenSaverSuspender> player(std::in_place, m_server->Display());
    ASSERT_TRUE(player->Suspending());
    auto service = StartService();
    EXPECT_FALSE(ShowComesWithin(6)) << service->Output();
    // Once the program lets go, the wait starts again and the show comes.
    player.reset();
    EXPECT_TRUE(lvtest::Eventually([&] { return ShowCovers(); }, 60)) << service->Output();
    EndShowByMoving();
}

TEST_P(IdleStart, NothingStartsWhileSavingIsOffOrTheSaverIsGone) {
    Store("ScreenSaveActive", "0");
    auto service = StartService();
    EXPECT_FALSE(ShowComesWithin(5)) << service->Output();
    // Turned on by another process: the service follows without a restart.
    Store("ScreenSaveActive", "1");
    EXPECT_TRUE(lvtest::Eventually([&] { return ShowCovers(); }, 60)) << service->Output();
    EndShowByMoving();
    // The uninstaller leaves the value behind when it removes the saver.
    ASSERT_TRUE(lvtest::Eventually([&] {
        std::error_code ec;
        return fs::remove(Program(), ec) || !fs::exists(Program());
    }));
    EXPECT_FALSE(ShowComesWithin(5)) << service->Output();
    EXPECT_NE(service->Output().find("does not exist"), std::string::npos) << service->Output();
    EXPECT_TRUE(service->Running());
}

TEST_P(IdleStart, ASecondServiceOnTheDisplayEndsAndTheFirstEndsWithTheDisplay) {
    Store("ScreenSaveTimeOut", "600");
    auto first = StartService();
    lvtest::BackgroundProgram second(LV_LUMIVISTA, {kServiceSwitch},
                                     {{"DISPLAY", m_server->Display()}, {"HOME", Home().string()}});
    EXPECT_EQ(second.Wait(60), 0) << second.Output();
    EXPECT_NE(second.Output().find("already runs"), std::string::npos) << second.Output();
    EXPECT_EQ(lvtest::ServicePid(m_server->Display()), first->Pid());
    EXPECT_TRUE(first->Running());
    m_server.reset();
    EXPECT_TRUE(first->Wait(30).has_value()) << first->Output();
}

TEST_P(IdleStart, ASettingsDialogLeftOpenDoesNotKeepTheShowAway) {
    Store("ScreenSaveTimeOut", "600");
    ASSERT_FALSE(StartSettings().empty());
    auto service = StartService();
    Store("ScreenSaveTimeOut", "2");
    EXPECT_TRUE(lvtest::Eventually([&] { return ShowCovers(); }, 60)) << service->Output();
    X().Screenshot(lvtest::ScreenshotPath(Shot("idle-start-over-settings") + ".png"));
    EndShowByMoving();
}

INSTANTIATE_TEST_SUITE_P(Desktops, IdleStart, ::testing::ValuesIn(lvtest::kAllWindowManagers),
                         lvtest::DesktopName);

// What one desktop tells as well as another: the cost of waiting, and a Wayland session.
class ServiceAlone : public IdleStart {};

// Waiting costs nothing: the service sleeps until the X server tells it the wait has passed.
// Over 20 s of a 10-minute wait its processor time does not move by a single tick (a minute
// would say the same at three times the cost).
TEST_P(ServiceAlone, TheWaitingServiceTakesNoProcessorTime) {
    Store("ScreenSaveTimeOut", "600");
    auto service = StartService();
    // What it did to start is done once the display is claimed and the hive read.
    const double before = service->CpuSeconds();
    // A stretch of time is what is measured here, so it is slept through.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    EXPECT_EQ(service->CpuSeconds(), before);
    EXPECT_TRUE(service->Running()) << service->Output();
}

// On a Wayland session the X server's idle time sees only the input to X programs: the service
// starts nothing from it, and says so once.
TEST_P(ServiceAlone, OnAWaylandSessionNothingStartsFromTheXServersIdleTime) {
    auto service = std::make_unique<lvtest::BackgroundProgram>(
        LV_LUMIVISTA, std::vector<std::string>{kServiceSwitch},
        std::map<std::string, std::string>{{"DISPLAY", m_server->Display()},
                                           {"WAYLAND_DISPLAY", "wayland-lumivista-test"},
                                           {"HOME", Home().string()}});
    ASSERT_TRUE(lvtest::Eventually(
        [&] { return lvtest::ServicePid(m_server->Display()) == service->Pid(); }, 60))
        << service->Output();
    EXPECT_FALSE(ShowComesWithin(5)) << service->Output();
    const std::string said = service->Output();
    const auto first = said.find("compositor");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("compositor", first + 1), std::string::npos) << said;
}

// Stored values no person could have chosen: a saver that is a folder, no program or a path
// longer than any, a wait of 0, a negative one or one of 2^31 seconds. Nothing starts (the
// waits count as the default's ten minutes or the longest), and the service says why once.
TEST_P(ServiceAlone, HostileStoredValuesStartNothing) {
    fs::create_directories(Program().parent_path() / "Folder.scr");
    lvtest::WriteFileBytes(Program().parent_path() / "notes.txt", {'t', 'e', 'x', 't'});
    const std::string folder = lv::to_windows_path(Program().parent_path().string());
    const struct {
        const char* value;
        std::string stored;
        const char* said;
    } cases[] = {
        {"SCRNSAVE.EXE", folder + "\\Folder.scr", "is a folder"},
        {"SCRNSAVE.EXE", folder + "\\notes.txt", "is no program"},
        {"SCRNSAVE.EXE", "C:\\" + std::string(70000, 'x') + ".scr", "longer than"},
        {"ScreenSaveTimeOut", "0", nullptr},
        {"ScreenSaveTimeOut", "-5", nullptr},
        {"ScreenSaveTimeOut", "2147483648", nullptr},
    };
    // Each value replaces the one before directly: no startable state comes between.
    Store(cases[0].value, cases[0].stored);
    auto service = StartService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 60));
        // A move starts the wait again.
        X().MoveBy(1, 0);
        Store(c.value, c.stored);
        if (std::string(c.value) == "ScreenSaveTimeOut")
            Store("SCRNSAVE.EXE", lv::to_windows_path(Program().string()));
        EXPECT_FALSE(ShowComesWithin(4)) << service->Output();
        if (c.said) {
            EXPECT_NE(service->Output().find(c.said), std::string::npos) << service->Output();
        }
    }
    EXPECT_TRUE(service->Running()) << service->Output();
}

// Under a Wayland compositor (headless sway, the programs on its XWayland) the compositor's
// idleness starts the show, not XWayland's: with the X side kept busy, the show still comes
// after the wait.
TEST_P(ServiceAlone, OnAWaylandSessionTheCompositorsIdlenessStartsTheShow) {
    if (!lvtest::HeadlessCompositor::Installed())
        GTEST_SKIP() << "sway or XWayland is not installed: the Wayland session is not tested";
    lvtest::HeadlessCompositor sway;
    ASSERT_TRUE(sway.Running()) << sway.Output();
    const lvtest::XScreen xwayland(sway.XDisplay());
    auto service = std::make_unique<lvtest::BackgroundProgram>(
        LV_LUMIVISTA, std::vector<std::string>{kServiceSwitch},
        std::map<std::string, std::string>{{"DISPLAY", sway.XDisplay()},
                                           {"WAYLAND_DISPLAY", sway.WaylandDisplay()},
                                           {"XDG_RUNTIME_DIR", sway.RuntimeDir()},
                                           {"HOME", Home().string()}});
    ASSERT_TRUE(lvtest::Eventually(
        [&] { return lvtest::ServicePid(sway.XDisplay()) == service->Pid(); }, 60))
        << service->Output();
    // Input to the X programs every half second: XWayland is never idle for the wait.
    int moves = 0;
    EXPECT_TRUE(lvtest::Eventually(
        [&] {
            if (++moves % 5 == 0)
                xwayland.MoveBy(moves % 10 == 0 ? 3 : -3, 0);
            return lvtest::ShowRunning(sway.XDisplay());
        },
        60))
        << service->Output();
    EXPECT_EQ(service->Output().find("compositor"), std::string::npos) << service->Output();
    EXPECT_TRUE(service->Running()) << service->Output();
}

INSTANTIATE_TEST_SUITE_P(BareServer, ServiceAlone, ::testing::Values(WindowManager::none),
                         lvtest::DesktopName);

// The installer's activation on a desktop: the service starts from the installed saver (nothing
// of the build is needed), registers one autostart entry, and starts the saver after the wait.
class InstallationOnADesktop : public SaverOnADesktop {};

TEST_P(InstallationOnADesktop, TheInstallationStartsTheServiceAndRegistersItOnce) {
    const std::map<std::string, std::string> env{{"DISPLAY", m_server->Display()},
                                                 {"HOME", Home().string()}};
    long first_service = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first installation" : "installed again");
        const fs::path answers = m_scratch / "answers.txt";
        std::ofstream(answers) << "Yes\n";
        auto with_answers = env;
        with_answers["LUMIVISTA_ANSWERS"] = answers.string();
        lvtest::BackgroundProgram installer(LV_PACKED_INSTALLER, {"/install"}, with_answers);
        ASSERT_TRUE(installer.Wait(240).has_value()) << installer.Output();
        const fs::path autostart = Home() / ".config" / "autostart";
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(autostart))
            entries.push_back(entry.path());
        ASSERT_EQ(entries.size(), 1u);
        const std::string text = lvtest::ReadFileText(entries.front());
        EXPECT_NE(text.find(std::string(kTitle) + ".scr\" --screensaver-service\n"),
                  std::string::npos)
            << text;
        ASSERT_TRUE(
            lvtest::Eventually([&] { return lvtest::ServicePid(m_server->Display()) > 0; }, 60))
            << installer.Output();
        const long pid = lvtest::ServicePid(m_server->Display());
        if (round == 0) {
            // The service runs from the installed saver, under the layer's root.
            const fs::path program = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe");
            EXPECT_EQ(program.filename(), std::string(kTitle) + ".scr");
            EXPECT_EQ(program.string().rfind(Root().string(), 0), 0u) << program;
            first_service = pid;
        } else {
            // The one already running is kept.
            EXPECT_EQ(pid, first_service);
        }
    }
    lvtest::ScopedEnv root("LUMIVISTA_ROOT", Root().string());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    RegSetValueExA(key, "ScreenSaveTimeOut", 0, REG_SZ, reinterpret_cast<const BYTE*>("2"), 1);
    RegCloseKey(key);
    X().MoveTo(kScreenWidth / 3, kScreenHeight / 3);
    // The installed sample theme's first slide covers the screen (not black in the middle).
    EXPECT_TRUE(lvtest::Eventually(
        [&] {
            return lvtest::ShowRunning(m_server->Display()) &&
                   X().Pixel(kScreenWidth / 2, kScreenHeight / 2) > 0;
        },
        60));
    X().Screenshot(lvtest::ScreenshotPath(Shot("activation-idle-start") + ".png"));
    X().MoveBy(10, 0);
    EXPECT_TRUE(lvtest::Eventually([&] { return !lvtest::ShowRunning(m_server->Display()); }, 30));

    // The session ends, and the service with it; the next session starts it from its entry.
    m_server.reset();
    EXPECT_TRUE(lvtest::Eventually(
        [&] { return !fs::exists("/proc/" + std::to_string(first_service)); }, 30));
    m_server.emplace(kScreenWidth, kScreenHeight, GetParam());
    ASSERT_TRUE(m_server->Running());
    const std::string entry =
        lvtest::ReadFileText(Home() / ".config" / "autostart" / "lumivista-screensaver.desktop");
    const auto exec_at = entry.find("\nExec=");
    ASSERT_NE(exec_at, std::string::npos) << entry;
    // The path holds nothing the entry escapes, so the line is also a shell's command line.
    const std::string exec =
        entry.substr(exec_at + 6, entry.find('\n', exec_at + 1) - (exec_at + 6));
    lvtest::BackgroundProgram session(
        "/bin/sh", {"-c", exec}, {{"DISPLAY", m_server->Display()}, {"HOME", Home().string()}});
    EXPECT_TRUE(lvtest::Eventually([&] { return lvtest::ServicePid(m_server->Display()) > 0; }, 60))
        << exec << "\n"
        << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, InstallationOnADesktop,
                         ::testing::ValuesIn(lvtest::kAllWindowManagers), lvtest::DesktopName);

} // namespace
} // namespace saver_desktop
