// Windows shared between programs on an X display. A program of the layer may hand the handle
// of one of its child windows to another (a preview's parent, `/p <handle>`): the owner shares
// the child as an X window of its own over the child's client area, marked with the handle, and
// the other program's window table takes that handle for a top-level window whose pixels go
// into the shared X window. A desktop's screen saver hands a window over in
// XSCREENSAVER_WINDOW: the window that covers the screen draws into it, and the screen is its
// size. A window drawn into so follows the foreign window's end (it is closed), and SIGTERM
// closes it too, so that the program ends the way it does when its window is closed.
#pragma once

#include "win32/types.h"

#include <optional>

struct SDL_Window;

namespace lv::display {

// Owner side: shares a child window (its client area) with the other programs of the layer on
// this display. Waits for the top-level window's native window to be shown. False where there
// is no X display, or the window is no child of a shown top-level window.
bool share_window(HWND child);
// Ends the sharing: the X window goes, and a program drawing into it learns so.
void unshare_window(HWND child);

// The size of the window handed over in XSCREENSAVER_WINDOW (a decimal or 0x hexadecimal X
// window id), when it names a window of the display.
std::optional<SIZE> handed_window_size();

// The X window that a top-level window's native window draws into instead of one of its own
// (0: none): the shared window it stands in for, or the handed-over window for the first window
// that covers the screen. The window is then watched for its end.
unsigned long foreign_x_window_for(HWND top_level, bool covers_screen);

// The native windows of this process's top-level windows, for sharing their children.
void note_native_window(HWND top_level, SDL_Window* window);
void forget_native_window(HWND top_level);

} // namespace lv::display
