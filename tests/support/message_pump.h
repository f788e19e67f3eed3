// Handles what is waiting in the calling thread's message queue, as an application's loop does.
#pragma once

#include "win32/win32.h"

namespace lvtest {

// Dispatches every waiting message and returns when the queue is empty; messages for `dialog`
// (while it exists) go through its keyboard handling first.
void PumpMessages(HWND dialog = nullptr);

} // namespace lvtest
