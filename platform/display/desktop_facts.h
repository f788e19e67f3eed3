// What the display knows of the real desktop, which the presenter learns and the native
// windows place themselves by.
#pragma once

#include "win32/types.h"

namespace lv::display {

// The real desktop, relative to the display's top-left corner.
struct DesktopFacts {
    SIZE size{};
    RECT work_area{};
    POINT origin{}; // of the display in the display server's coordinates
};

} // namespace lv::display
