// What the desktop's screen-saver part leaves on an X display, seen from outside: who holds the
// service's and the running show's selections, and a client that keeps the screen on as video
// players do.
#pragma once

#include <string>

struct _XDisplay;

namespace lvtest {

// The process id of the owner of an X selection on `display` (from _NET_WM_PID on its window):
// 0 when nobody owns it, -1 when the owner's window names no process.
long SelectionOwnerPid(const std::string& display, const char* selection);
// The service's selection and the running show's.
long ServicePid(const std::string& display);
bool ShowRunning(const std::string& display);

// A client that holds an X selection for its lifetime, as another process would.
class SelectionHolder {
public:
    SelectionHolder(const std::string& display, const char* selection);
    ~SelectionHolder();
    SelectionHolder(const SelectionHolder&) = delete;
    SelectionHolder& operator=(const SelectionHolder&) = delete;

private:
    _XDisplay* m_display = nullptr;
};

// A client that suspends the X server's screen saver through MIT-SCREEN-SAVER for its lifetime.
class ScreenSaverSuspender {
public:
    explicit ScreenSaverSuspender(const std::string& display);
    ~ScreenSaverSuspender();
    ScreenSaverSuspender(const ScreenSaverSuspender&) = delete;
    ScreenSaverSuspender& operator=(const ScreenSaverSuspender&) = delete;
    bool Suspending() const { return m_suspending; }

private:
    _XDisplay* m_display = nullptr;
    bool m_suspending = false;
};

} // namespace lvtest
