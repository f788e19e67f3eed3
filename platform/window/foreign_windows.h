// Windows of other programs of the layer, known here by the handle they were handed over as (a
// preview's parent): a handle that is none of this process's windows may name a window that
// another program shares on the same display. The window table then holds a stand-in for it, a
// top-level window of this process below all others, whose pixels the display sends into that
// window; children made in it draw there.
#pragma once

#include "window/window_object.h"

namespace lv::window {

// Under the tree lock: a stand-in, child of the desktop, for the window of another program that
// the handle names; nullptr when it names none (asked of the display once per handle). The
// caller enters it into the window table.
WindowPtr make_foreign_stand_in(HWND hwnd, Window* desktop);

} // namespace lv::window
