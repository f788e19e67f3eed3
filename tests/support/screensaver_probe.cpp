#include "tests/support/screensaver_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace lvtest {
namespace {

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

long SelectionOwnerPid(const std::string& display, const char* selection) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return 0;
    // The owner may go (and its window with it) between the two questions.
    const auto kept = XSetErrorHandler(ignore_error);
    long pid = 0;
    const Window owner = XGetSelectionOwner(x, XInternAtom(x, selection, False));
    if (owner != None) {
        pid = -1;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const int read =
            XGetWindowProperty(x, owner, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False,
                               XA_CARDINAL, &type, &format, &count, &left, &data);
        if (read != Success)
            pid = 0; // the window went, and the ownership with it
        else if (data && count == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
    }
    XSync(x, False);
    XSetErrorHandler(kept);
    XCloseDisplay(x);
    return pid;
}

long ServicePid(const std::string& display) {
    return SelectionOwnerPid(display, "_LUMIVISTA_SCREENSAVER_SERVICE");
}

bool ShowRunning(const std::string& display) {
    return SelectionOwnerPid(display, "_LUMIVISTA_SCREENSAVER_RUNNING") != 0;
}

SelectionHolder::SelectionHolder(const std::string& display, const char* selection) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        return;
    const Window window =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, XInternAtom(m_display, selection, False), window, CurrentTime);
    XSync(m_display, False);
}

SelectionHolder::~SelectionHolder() {
    if (m_display)
        XCloseDisplay(m_display);
}

ScreenSaverSuspender::ScreenSaverSuspender(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    int event_base = 0, error_base = 0;
    if (!m_display || !XScreenSaverQueryExtension(m_display, &event_base, &error_base))
        return;
    XScreenSaverSuspend(m_display, True);
    XSync(m_display, False);
    m_suspending = true;
}

ScreenSaverSuspender::~ScreenSaverSuspender() {
    if (m_display)
        XCloseDisplay(m_display);
}

} // namespace lvtest
