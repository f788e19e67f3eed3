// Where a point of the gallery's template lies on the screen, given the gallery's window
// rectangle there. The skinned frame's caption is taller than the template says, so the point
// is measured from the bottom-right corner, where the frame is as wide as at the sides.
#pragma once

#include "dialog/dialog_units.h"
#include "win32/win32.h"

namespace gallery_screen {

// The gallery's template: its width and height in dialog units.
inline constexpr SIZE kGalleryUnits{460, 278};

// A point of a template of `template_units` in a window of that template on the screen.
inline POINT TemplatePointOnScreen(const RECT& window, POINT units, SIZE template_units) {
    HFONT font = lv::dialog::create_dialog_font("Tahoma", 8);
    const SIZE base = lv::dialog::font_base_units(font);
    DeleteObject(font);
    const RECT client =
        lv::dialog::dialog_units_to_pixels(RECT{0, 0, template_units.cx, template_units.cy}, base);
    const RECT rest = lv::dialog::dialog_units_to_pixels(
        RECT{0, 0, template_units.cx - units.x, template_units.cy - units.y}, base);
    const int border = ((window.right - window.left) - client.right) / 2;
    return POINT{window.right - border - rest.right, window.bottom - border - rest.bottom};
}

inline POINT GalleryPointOnScreen(const RECT& window, POINT units) {
    return TemplatePointOnScreen(window, units, kGalleryUnits);
}

} // namespace gallery_screen
