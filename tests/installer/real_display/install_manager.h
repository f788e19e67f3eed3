// The Install Manager on a real display: where its Install button stands on the screen, the
// dialog alone once the payload is unpacked, and an installed copy for it to find (the tests
// define LV_THEME_TITLE).
#pragma once

#include "dialog/dialog_units.h"
#include "tests/support/process_runner.h"
#include "tests/support/virtual_display.h"
#include "win32/win32.h"

#include <filesystem>
#include <string>

namespace install_manager {

// The Install Manager's template: its size and the Install button's centre, in dialog units.
inline constexpr SIZE kDialogUnits{380, 206};
inline constexpr POINT kInstallCentre{313 + 30, 167 + 15};

// The Install button on the screen, measured from the skinned dialog's bottom-right corner
// (its frame is as wide at the bottom as at the sides).
inline POINT InstallButton(const RECT& window) {
    HFONT font = lv::dialog::create_dialog_font("Tahoma", 8);
    const SIZE base = lv::dialog::font_base_units(font);
    DeleteObject(font);
    const RECT client =
        lv::dialog::dialog_units_to_pixels(RECT{0, 0, kDialogUnits.cx, kDialogUnits.cy}, base);
    const RECT from_corner = lv::dialog::dialog_units_to_pixels(
        RECT{0, 0, kDialogUnits.cx - kInstallCentre.x, kDialogUnits.cy - kInstallCentre.y}, base);
    const int border = ((window.right - window.left) - client.right) / 2;
    return POINT{window.right - border - from_corner.right,
                 window.bottom - border - from_corner.bottom};
}

// The Install Manager once the "Please Wait..." box has made way for it (the payload unpacks
// meanwhile): alone and with the keyboard. Empty when it did not come, or the program ended.
inline std::string WaitAlone(const lvtest::XScreen& x, lvtest::BackgroundProgram& installer) {
    std::string dialog;
    lvtest::Eventually(
        [&] {
            if (!installer.Running())
                return true;
            const std::string named = x.WindowNamed(installer.Pid(), "Install Manager", 0);
            const auto windows = x.WindowsOf(installer.Pid(), 0);
            if (!named.empty() && windows.size() == 1 && windows.front() == named &&
                x.Focused() == named)
                dialog = named;
            return !dialog.empty();
        },
        240);
    return dialog;
}

// Clicks Install once the dialog is drawn; false when it never was.
inline bool ClickInstall(const lvtest::XScreen& x, const std::string& dialog) {
    const RECT frame = x.Geometry(dialog);
    if (!lvtest::Eventually([&] { return x.ColoursIn(frame) >= 3; }))
        return false;
    const POINT install = InstallButton(frame);
    x.MoveTo(install.x, install.y);
    x.Click();
    return true;
}

// The saver installed already under the root: an old copy in the system folder; its path.
inline std::filesystem::path WriteInstalledCopy(const std::filesystem::path& root) {
    const std::filesystem::path installed =
        root / "drive_c" / "WINDOWS" / "system32" / (std::string(LV_THEME_TITLE) + ".scr");
    std::filesystem::create_directories(installed.parent_path());
    lvtest::WriteFileBytes(installed, {'o', 'l', 'd'});
    return installed;
}

} // namespace install_manager
