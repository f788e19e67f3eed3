// The mark of a running show: an X selection owned by a window of a connection the showing
// process keeps open. The X server drops the ownership when that connection closes, so a show
// that was killed leaves no stale mark behind.
#include "display/backend.h"
#include "session/screensaver_service.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>

namespace lv::session {
namespace {

struct Mark {
    std::mutex mutex;
    int shows = 0;
    Display* owner = nullptr; // the connection that holds the mark while shows > 0
    Window window = 0;
    Display* reader = nullptr; // asks who holds the mark
};

Mark& mark() {
    static auto* m = new Mark;
    return *m;
}

bool on_x_display() {
    const char* display = std::getenv("DISPLAY");
    return display && *display && lv::display::real_display_running();
}

} // namespace

void mark_show_running(bool running) {
    if (!on_x_display())
        return;
    Mark& m = mark();
    std::lock_guard lock(m.mutex);
    if (running) {
        if (m.shows++ > 0)
            return;
        m.owner = XOpenDisplay(nullptr);
        if (!m.owner)
            return;
        m.window = XCreateSimpleWindow(m.owner, DefaultRootWindow(m.owner), -1, -1, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m.owner, XInternAtom(m.owner, kShowSelection, False), m.window,
                           CurrentTime);
        XSync(m.owner, False);
        return;
    }
    if (m.shows == 0 || --m.shows > 0)
        return;
    if (m.owner) {
        // Closing the connection gives the selection up and destroys the window.
        XCloseDisplay(m.owner);
        m.owner = nullptr;
        m.window = 0;
    }
}

bool show_running_on_display() {
    if (!on_x_display())
        return false;
    Mark& m = mark();
    std::lock_guard lock(m.mutex);
    if (!m.reader)
        m.reader = XOpenDisplay(nullptr);
    if (!m.reader)
        return false;
    return XGetSelectionOwner(m.reader, XInternAtom(m.reader, kShowSelection, False)) != None;
}

} // namespace lv::session
