// Handles what is waiting in the calling thread's message queue, as an application's loop does.
#pragma once

#include "win32/win32.h"

#include <chrono>
#include <functional>

namespace lvtest {

// Dispatches every waiting message and returns when the queue is empty; messages for `dialog`
// (while it exists) go through its keyboard handling first.
void PumpMessages(HWND dialog = nullptr);

// Pumps until `done` holds or `limit` passes, sleeping until something arrives in the queue;
// what another thread changes without a message is looked at again within a short slice.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit);

} // namespace lvtest
