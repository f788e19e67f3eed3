#include "tests/support/x_event_wait.h"

#include <poll.h>

namespace lvtest {

bool WaitForXEvent(Display* display, std::chrono::steady_clock::time_point until,
                   const std::function<bool(const XEvent&)>& wanted, XEvent* found) {
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (wanted(e)) {
                if (found)
                    *found = e;
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
}

} // namespace lvtest
