// Windows of other programs of the layer, known here by the handle they were handed over as (a
// preview's parent): a handle that is none of this process's windows may name a window that
// another program shares on the same display. It then stands in the window table as a
// top-level window of this process, below all others, whose pixels the display sends into that
// window; children made in it draw there.
#pragma once

#include "window/window_object.h"

#include <cstdint>

namespace lv::window {

// The first handle this process gives a window. Processes start their handles apart, so that a
// handle handed to another program seldom names one of that program's own windows too.
std::uintptr_t first_window_handle();

// Under the tree lock: the stand-in for the window of another program that the handle names,
// made on first use; nullptr when it names none (asked of the display once per handle).
Window* adopt_foreign_window(HWND hwnd);

} // namespace lv::window
