#include "display/foreign_window.h"

#include "display/backend.h"
#include "display/sdl_presenter.h"
#include "display/x11_errors.h"
#include "win32/window.h"
#include "window/display_port.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lv::display {
namespace {

// The property that marks a shared X window with the handle it stands for: two 32-bit
// cardinals, the handle's low and high halves.
constexpr char kHandleProperty[] = "_LUMIVISTA_WINDOW_HANDLE";
// How deep the search goes below the root: a window manager's frame, the program's window, the
// shared window, and room for a manager that nests deeper.
constexpr int kSearchDepth = 8;
// How long sharing waits for the top-level window to be shown.
constexpr auto kNativeWait = std::chrono::seconds(10);

// This file's own connection to the X server, used from the program's threads and the
// watcher, always under `mutex` (SDL's connection belongs to the display thread). Everything
// else here is guarded by the same mutex.
struct Shared {
    std::mutex mutex;
    std::condition_variable native_shown;
    bool opened = false;
    Display* display = nullptr;
    std::map<HWND, unsigned long> natives;   // this process's top-level windows
    std::map<HWND, unsigned long> shared;    // children shared with other programs
    std::map<HWND, unsigned long> stand_ins; // handles of other programs' shared windows
    std::map<unsigned long, HWND> watched;   // foreign windows drawn into, and by whom
    HWND handed_taker = nullptr;             // the window drawing into XSCREENSAVER_WINDOW
    bool watching = false;
    int wake[2] = {-1, -1}; // wakes the watcher: a byte per request sent, 't' for SIGTERM
};

Shared& shared() {
    static auto* s = new Shared; // lives to the end: the watcher may run while the process exits
    return *s;
}

// Under the mutex.
Display* connection(Shared& s) {
    if (!s.opened) {
        s.opened = true;
        s.display = XOpenDisplay(nullptr);
    }
    return s.display;
}

// Tells the watcher to look at the connection again: a reply read by another thread may have
// brought events along into Xlib's queue, where poll() does not see them.
void wake_watcher(Shared& s) {
    if (s.wake[1] < 0)
        return;
    const char byte = 'x';
    ssize_t ignored = ::write(s.wake[1], &byte, 1);
    (void)ignored;
}

bool parse_window_id(const char* text, unsigned long& out) {
    if (!text || !*text)
        return false;
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    if (!*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, base);
    if (errno != 0 || *end != '\0' || value == 0 || *text == '-' || *text == '+')
        return false;
    out = value;
    return true;
}

// Under the mutex: the window's attributes, false when it does not exist.
bool attributes_of(Display* d, unsigned long window, XWindowAttributes& attributes) {
    XErrorTrap trap(d);
    const Status status = XGetWindowAttributes(d, window, &attributes);
    return !trap.failed() && status != 0;
}

// Under the mutex: the window XSCREENSAVER_WINDOW hands over, checked once (0: none).
unsigned long handed_window(Shared& s) {
    static bool decided = false;
    static unsigned long window = 0;
    if (decided)
        return window;
    decided = true;
    unsigned long id = 0;
    Display* d = connection(s);
    if (!d || !parse_window_id(std::getenv("XSCREENSAVER_WINDOW"), id))
        return 0;
    XWindowAttributes attributes;
    if (!attributes_of(d, id, attributes)) {
        std::fprintf(stderr,
                     "Lumivista: XSCREENSAVER_WINDOW names no window of the display (0x%lx); the "
                     "show makes its own\n",
                     id);
        return 0;
    }
    window = id;
    return window;
}

bool marked_with(Display* d, Window window, Atom property, std::uint64_t handle) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(d, window, property, 0, 2, False, XA_CARDINAL, &type,
                                          &format, &count, &after, &data);
    bool same = false;
    if (status == Success && data && format == 32 && count == 2) {
        const auto* halves = reinterpret_cast<const unsigned long*>(data);
        same = (halves[0] & 0xFFFFFFFFu) == (handle & 0xFFFFFFFFu) &&
               (halves[1] & 0xFFFFFFFFu) == (handle >> 32);
    }
    if (data)
        XFree(data);
    return same;
}

// Under the mutex: the shared window marked with the handle, below `window` (0: none). Windows
// that vanish meanwhile fail their requests, which only ends that branch.
Window find_shared(Display* d, Window window, Atom property, std::uint64_t handle, int depth) {
    if (marked_with(d, window, property, handle))
        return window;
    if (depth == 0)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && !found;) // the topmost first
        found = find_shared(d, children[i], property, handle, depth - 1);
    if (children)
        XFree(children);
    return found;
}

void on_terminate(int) {
    Shared& s = shared();
    const char byte = 't';
    ssize_t ignored = ::write(s.wake[1], &byte, 1);
    (void)ignored;
}

// What the watcher does once it has let go of the mutex.
struct Order {
    HWND window;
    bool close; // else redraw
};

void watch_loop() {
    Shared& s = shared();
    int connection_fd = -1;
    {
        std::lock_guard lock(s.mutex);
        connection_fd = ConnectionNumber(s.display);
    }
    bool terminated = false;
    for (;;) {
        pollfd fds[2] = {{connection_fd, POLLIN, 0}, {s.wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            char bytes[64];
            const ssize_t got = ::read(s.wake[0], bytes, sizeof bytes);
            for (ssize_t i = 0; i < got; ++i)
                terminated = terminated || bytes[i] == 't';
        }
        std::vector<Order> orders;
        {
            std::lock_guard lock(s.mutex);
            while (XPending(s.display) > 0) {
                XEvent e;
                XNextEvent(s.display, &e);
                if (e.type == DestroyNotify) {
                    auto it = s.watched.find(e.xdestroywindow.window);
                    if (it != s.watched.end()) {
                        orders.push_back({it->second, true});
                        s.watched.erase(it);
                    }
                } else if (e.type == Expose && e.xexpose.count == 0) {
                    auto it = s.watched.find(e.xexpose.window);
                    if (it != s.watched.end())
                        orders.push_back({it->second, false});
                }
            }
            if (terminated) {
                terminated = false;
                if (s.watched.empty())
                    ::raise(SIGTERM); // nothing left to close: the default action ends it
                for (const auto& [x_window, window] : s.watched)
                    orders.push_back({window, true});
            }
        }
        for (const Order& order : orders) {
            if (order.close)
                PostMessageA(order.window, WM_CLOSE, 0, 0);
            else
                RedrawWindow(order.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
    }
}

// Under the mutex: the window drawing into a foreign X window learns of its end and of
// exposures; SIGTERM closes it.
void watch(Shared& s, unsigned long x_window, HWND window) {
    XErrorTrap trap(s.display);
    XSelectInput(s.display, x_window, StructureNotifyMask | ExposureMask);
    if (trap.failed())
        return;
    s.watched[x_window] = window;
    if (s.watching)
        return;
    if (::pipe2(s.wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s.watching = true;
    // A window given by another program ends as that program says; a session or a desktop's
    // saver that ends the program by SIGTERM closes the window, so that the program ends as it
    // does when its window is closed (its work folder removed). A second SIGTERM ends it at once.
    struct sigaction action {};
    action.sa_handler = &on_terminate;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    std::thread(watch_loop).detach();
}

} // namespace

bool share_window(HWND child) {
    const HWND top = GetAncestor(child, GA_ROOT);
    if (!top || top == child || !IsWindowVisible(top))
        return false;
    RECT top_rect{}, client{};
    POINT origin{0, 0};
    if (!GetWindowRect(top, &top_rect) || !GetClientRect(child, &client) ||
        !ClientToScreen(child, &origin) || !real_display_running())
        return false;
    unshare_window(child);
    Shared& s = shared();
    std::unique_lock lock(s.mutex);
    Display* d = connection(s);
    if (!d)
        return false;
    if (!s.native_shown.wait_for(lock, kNativeWait, [&] { return s.natives.count(top) != 0; }))
        return false;
    const unsigned long parent = s.natives[top];
    XErrorTrap trap(d);
    const Window window =
        XCreateSimpleWindow(d, parent, origin.x - top_rect.left, origin.y - top_rect.top,
                            static_cast<unsigned int>(std::max<LONG>(client.right, 1)),
                            static_cast<unsigned int>(std::max<LONG>(client.bottom, 1)), 0, 0,
                            BlackPixel(d, DefaultScreen(d)));
    const auto handle = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(child));
    unsigned long halves[2] = {static_cast<unsigned long>(handle & 0xFFFFFFFFu),
                               static_cast<unsigned long>(handle >> 32)};
    XChangeProperty(d, window, XInternAtom(d, kHandleProperty, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(halves), 2);
    XMapWindow(d, window);
    if (trap.failed()) {
        XDestroyWindow(d, window);
        XFlush(d);
        return false;
    }
    s.shared[child] = window;
    wake_watcher(s);
    return true;
}

void unshare_window(HWND child) {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    auto it = s.shared.find(child);
    if (it == s.shared.end())
        return;
    XErrorTrap trap(s.display);
    XDestroyWindow(s.display, it->second);
    trap.failed(); // gone with its top-level window already: nothing more to do
    s.shared.erase(it);
    wake_watcher(s);
}

std::optional<SIZE> handed_window_size() {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    const unsigned long window = handed_window(s);
    XWindowAttributes attributes;
    if (!window || !attributes_of(s.display, window, attributes))
        return std::nullopt;
    wake_watcher(s);
    return SIZE{attributes.width, attributes.height};
}

unsigned long foreign_x_window_for(HWND top_level, bool covers_screen) {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    unsigned long window = 0;
    if (auto it = s.stand_ins.find(top_level); it != s.stand_ins.end()) {
        window = it->second;
    } else if (covers_screen && (!s.handed_taker || s.handed_taker == top_level)) {
        window = handed_window(s);
        if (window)
            s.handed_taker = top_level;
    }
    if (window)
        watch(s, window, top_level);
    return window;
}

void note_native_window(HWND top_level, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Shared& s = shared();
    {
        std::lock_guard lock(s.mutex);
        s.natives[top_level] = info.info.x11.window;
    }
    s.native_shown.notify_all();
}

void forget_native_window(HWND top_level) {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    s.natives.erase(top_level);
    for (auto it = s.watched.begin(); it != s.watched.end();)
        it = it->second == top_level ? s.watched.erase(it) : std::next(it);
}

} // namespace lv::display

namespace lv::window::display_port {

std::optional<RECT> foreign_window(HWND hwnd) {
    if (!display::real_display_running())
        return std::nullopt;
    display::Shared& s = display::shared();
    std::lock_guard lock(s.mutex);
    Display* d = display::connection(s);
    if (!d)
        return std::nullopt;
    const Window root = DefaultRootWindow(d);
    const Atom property = XInternAtom(d, display::kHandleProperty, False);
    const auto handle = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
    const Window found = display::find_shared(d, root, property, handle, display::kSearchDepth);
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!found || !display::attributes_of(d, found, attributes) ||
        !XTranslateCoordinates(d, found, root, 0, 0, &x, &y, &child)) {
        display::wake_watcher(s);
        return std::nullopt;
    }
    s.stand_ins[hwnd] = found;
    display::wake_watcher(s);
    const POINT origin = display::SdlPresenter::instance().desktop().origin;
    return RECT{x - origin.x, y - origin.y, x - origin.x + attributes.width,
                y - origin.y + attributes.height};
}

} // namespace lv::window::display_port
