// A program Display Properties starts and keeps an eye on (a saver's preview, its settings or
// its show): a child of this process, reaped by a thread of its own, which tells a window when
// it has ended.
#pragma once

#include "win32/types.h"

#include <string>

namespace lv::desk {

// Starts the program (a Windows path) with its parameters as one argument. When it ends,
// `message` is posted to `window` with the process id as wParam. The process id, or 0 when it
// could not be started.
DWORD start_child(const std::string& program, const std::string& parameters, HWND window,
                  UINT message);

} // namespace lv::desk
