// Waiting for one X event, asleep in poll() until it comes or a deadline passes. Include only
// where Xlib is already in use: its names clash with the platform's own.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>

namespace lvtest {

// Reads the connection's events until one satisfies `wanted` (true, the event in `*found` when
// given) or `until` passes (false). The events read before it are consumed.
bool WaitForXEvent(Display* display, std::chrono::steady_clock::time_point until,
                   const std::function<bool(const XEvent&)>& wanted, XEvent* found = nullptr);

} // namespace lvtest
