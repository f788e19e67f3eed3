#include "tests/support/foreign_x_window.h"

#include "tests/support/x_event_wait.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>

namespace lvtest {

struct ForeignXWindow::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
};

ForeignXWindow::ForeignXWindow(const std::string& display, int x, int y, int width, int height)
    : m_connection(std::make_unique<Connection>()) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return;
    m_connection->display = d;
    const int screen = DefaultScreen(d);
    const Window window =
        XCreateSimpleWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, BlackPixel(d, screen));
    // Placed where asked under a manager too, and never given the keyboard.
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(d, window, &hints);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = False;
    XSetWMHints(d, window, &wm);
    XStoreName(d, window, "foreign window");
    XSelectInput(d, window, StructureNotifyMask);
    XMapWindow(d, window);
    const bool mapped = WaitForXEvent(
        d, std::chrono::steady_clock::now() + std::chrono::seconds(20),
        [&](const XEvent& e) { return e.type == MapNotify && e.xmap.window == window; });
    XSelectInput(d, window, NoEventMask);
    XSync(d, False);
    if (mapped)
        m_id = window;
}

ForeignXWindow::~ForeignXWindow() = default;

std::string ForeignXWindow::HexId() const {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", m_id);
    return text;
}

void ForeignXWindow::Destroy() {
    if (!m_id || !m_connection->display)
        return;
    XDestroyWindow(m_connection->display, m_id);
    XSync(m_connection->display, False);
    m_id = 0;
}

} // namespace lvtest
