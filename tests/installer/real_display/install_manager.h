// The Install Manager on a real display: where its Install button stands on the screen.
#pragma once

#include "dialog/dialog_units.h"
#include "win32/win32.h"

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

} // namespace install_manager
