// What the installer changes on the machine: the copies in the system folder, the uninstall
// entry and the activation of the screen saver.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char kUninstallKeyPrefix[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr char kDesktopKey[] = "Control Panel\\Desktop\\";
inline constexpr char kScreenSaverValue[] = "SCRNSAVE.EXE";

// A title names files in the system folder, a folder under Program Files and a key under the
// uninstall key: one plain name component, nothing that leaves those places.
bool IsSafeInstallTitle(std::string_view title);

// The Program Files folder, or "NA" when the system has none.
std::string ProgramFilesFolder();
std::string SystemFolder();

// The uninstall entry of the title: its display name and the command that removes it.
void RegisterUninstall(const std::string& title, const std::string& installedSaver);
// Makes the installed screen saver the active one (SYSTEM.INI too on Windows 95 and 98).
// False when SYSTEM.INI was to be written and could not be.
bool ActivateScreensaver(const std::string& installedSaver, std::int16_t osCode);

enum class InstallOutcome {
    Installed,    // copied, registered and activated
    KeptExisting, // the user kept the installed copies; registered and activated again
    Failed,       // "Install Failed" was shown; nothing was registered, or (SYSTEM.INI could
                  // not be written) the saver was installed and registered but is not active
};

// The install step: copies <staging>\<title>.scr and .dat into the system folder (asking
// first when the screen saver is installed already), then registers and activates it. On
// failure `reason`, when given, receives why in a line. The question and the failure message
// are owned by `owner` (the Install Manager): it waits under them for the answer.
InstallOutcome RunInstallStep(const std::string& stagingFolder, const std::string& title,
                              std::int16_t osCode, std::string* reason = nullptr,
                              HWND owner = nullptr);
