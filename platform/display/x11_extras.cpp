#include "display/x11_extras.h"

#include "display/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <string>

namespace lv::display {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window x11_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return X11Window{info.info.x11.display, info.info.x11.window};
}

bool has_shape_extension(Display* display) {
    static const bool present = [display] {
        int event_base = 0, error_base = 0;
        return XShapeQueryExtension(display, &event_base, &error_base) != 0;
    }();
    return present;
}

// The 32-bit values of a property of a window (atoms, windows); empty when it has none or the
// window is gone.
std::vector<unsigned long> property_values(Display* display, Window window, const char* name) {
    std::vector<unsigned long> values;
    XErrorTrap trap(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
    if (trap.failed() || status != Success) // the window named went away
        return values;
    if (data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Whether a window manager runs that carries out _NET_ACTIVE_WINDOW. A manager that ended
// leaves the root's properties behind: its check window, which names itself, is gone with it.
bool manager_activates_windows(Display* display) {
    const Window root = DefaultRootWindow(display);
    auto check = property_values(display, root, "_NET_SUPPORTING_WM_CHECK");
    if (check.empty())
        return false;
    auto self = property_values(display, check.front(), "_NET_SUPPORTING_WM_CHECK");
    if (self.empty() || self.front() != check.front())
        return false;
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    for (unsigned long supported : property_values(display, root, "_NET_SUPPORTED"))
        if (supported == active)
            return true;
    return false;
}

bool is_viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

bool shape_window(SDL_Window* window, const std::vector<RECT>& rects) {
    X11Window x = x11_of(window);
    if (!x.display || !has_shape_extension(x.display))
        return false;
    XErrorTrap trap(x.display);
    if (rects.empty()) {
        XShapeCombineMask(x.display, x.window, ShapeBounding, 0, 0, None, ShapeSet);
        return !trap.failed();
    }
    std::vector<XRectangle> list;
    list.reserve(rects.size());
    for (const RECT& r : rects)
        list.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                                  static_cast<unsigned short>(r.right - r.left),
                                  static_cast<unsigned short>(r.bottom - r.top)});
    XShapeCombineRectangles(x.display, x.window, ShapeBounding, 0, 0, list.data(),
                            static_cast<int>(list.size()), ShapeSet, Unsorted);
    return !trap.failed();
}

bool query_pointer(SDL_Window* any_window, POINT& screen) {
    X11Window x = x11_of(any_window);
    if (!x.display)
        return false;
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(x.display, DefaultRootWindow(x.display), &root, &child, &root_x, &root_y,
                       &window_x, &window_y, &buttons))
        return false;
    screen = POINT{root_x, root_y};
    return true;
}

bool set_window_type(SDL_Window* window, const char* type) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    XErrorTrap trap(x.display);
    const std::string name = std::string("_NET_WM_WINDOW_TYPE_") + type;
    Atom value = XInternAtom(x.display, name.c_str(), False);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
    return !trap.failed();
}

bool add_window_state(SDL_Window* window, const char* state) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    const std::string name = std::string("_NET_WM_STATE_") + state;
    Atom value = XInternAtom(x.display, name.c_str(), False);
    for (unsigned long present : property_values(x.display, x.window, "_NET_WM_STATE"))
        if (present == value)
            return true;
    XErrorTrap trap(x.display);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_STATE", False), XA_ATOM,
                    32, PropModeAppend, reinterpret_cast<unsigned char*>(&value), 1);
    return !trap.failed();
}

Activation request_activation(SDL_Window* window) {
    X11Window x = x11_of(window);
    if (!x.display) {
        SDL_RaiseWindow(window); // another display server
        return Activation::raised;
    }
    if (!is_viewable(x.display, x.window))
        return Activation::failed;
    const bool through_manager = manager_activates_windows(x.display);
    XErrorTrap trap(x.display);
    if (through_manager) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = x.window;
        e.xclient.message_type = XInternAtom(x.display, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // source: an application
        e.xclient.data.l[1] = CurrentTime;
        e.xclient.data.l[2] = 0; // the requester's own active window: none asked for
        XSendEvent(x.display, DefaultRootWindow(x.display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XRaiseWindow(x.display, x.window);
    }
    if (trap.failed())
        return Activation::failed;
    return through_manager ? Activation::by_manager : Activation::raised;
}

bool request_window_state(SDL_Window* window, const char* state) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    XErrorTrap trap(x.display);
    const std::string name = std::string("_NET_WM_STATE_") + state;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.window;
    e.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // add
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(x.display, name.c_str(), False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1; // source: an application
    XSendEvent(x.display, DefaultRootWindow(x.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    return !trap.failed();
}

void raise_windows(const std::vector<SDL_Window*>& bottom_first) {
    for (SDL_Window* w : bottom_first) {
        X11Window x = x11_of(w);
        if (!x.display) {
            SDL_RaiseWindow(w); // another display server
            continue;
        }
        XRaiseWindow(x.display, x.window);
    }
    for (SDL_Window* w : bottom_first)
        if (X11Window x = x11_of(w); x.display) {
            XFlush(x.display);
            break;
        }
}

namespace {

// The window's ancestor that is a child of the root (the manager's frame around it, or the
// window itself); 0 when it is gone.
Window top_level_of(Display* display, Window window) {
    XErrorTrap trap(display, true); // another program's window may go at any moment
    for (int depth = 0; depth < 32 && window; ++depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count) || trap.failed())
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// The root's children, bottom first (the stacking order); empty when it cannot be read.
std::vector<Window> root_children(Display* display) {
    std::vector<Window> stack;
    XErrorTrap trap(display, true);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) &&
        !trap.failed() && children)
        stack.assign(children, children + count);
    if (children)
        XFree(children);
    return stack;
}

} // namespace

bool keyboard_below(SDL_Window* window) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    XErrorTrap trap(x.display, true); // the windows looked at are other programs' too
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    const Window focus_top = top_level_of(x.display, focus);
    const Window own_top = top_level_of(x.display, x.window);
    if (!focus_top || !own_top || focus_top == own_top)
        return false;
    // Bottom first: whichever of the two comes first is the lower.
    for (Window w : root_children(x.display)) {
        if (w == own_top)
            return false;
        if (w == focus_top)
            return is_viewable(x.display, own_top);
    }
    return false;
}

bool under_another_full_screen(SDL_Window* window, const std::vector<SDL_Window*>& own) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    const Window own_top = top_level_of(x.display, x.window);
    if (!own_top)
        return false;
    std::vector<Window> own_tops;
    for (SDL_Window* w : own)
        if (X11Window o = x11_of(w); o.display == x.display)
            own_tops.push_back(top_level_of(x.display, o.window));
    XWindowAttributes root;
    if (!XGetWindowAttributes(x.display, DefaultRootWindow(x.display), &root))
        return false;
    const std::vector<Window> stack = root_children(x.display);
    auto it = std::find(stack.begin(), stack.end(), own_top);
    if (it == stack.end())
        return false;
    XErrorTrap trap(x.display, true); // another program's window may go as it is looked at
    for (++it; it != stack.end(); ++it) {
        if (std::find(own_tops.begin(), own_tops.end(), *it) != own_tops.end())
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(x.display, *it, &a) || a.map_state != IsViewable ||
            a.c_class == InputOnly)
            continue;
        if (a.x <= 0 && a.y <= 0 && a.x + a.width >= root.width && a.y + a.height >= root.height)
            return true;
    }
    return false;
}

bool watch_keyboard_going_nowhere(SDL_Window* any_window) {
    X11Window x = x11_of(any_window);
    if (!x.display)
        return false;
    const Window root = DefaultRootWindow(x.display);
    XErrorTrap trap(x.display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, root, &attributes))
        return false;
    // Added to what this connection already asks of the root (SDL's own selection).
    XSelectInput(x.display, root, attributes.your_event_mask | FocusChangeMask);
    XFlush(x.display);
    if (trap.failed())
        return false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

bool keyboard_went_nowhere(const SDL_SysWMmsg* message) {
    if (!message || message->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = message->msg.x11.event;
    if (e.type != FocusIn ||
        (e.xfocus.detail != NotifyDetailNone && e.xfocus.detail != NotifyPointerRoot))
        return false;
    Display* display = e.xfocus.display;
    return e.xfocus.window == DefaultRootWindow(display) && !manager_activates_windows(display);
}

bool highest_on_screen(SDL_Window* window) {
    X11Window x = x11_of(window);
    if (!x.display)
        return false;
    XErrorTrap trap(x.display, true); // another program's window may go as it is looked at
    const Window own_top = top_level_of(x.display, x.window);
    const std::vector<Window> stack = root_children(x.display);
    // Top first: the first window a person sees (not a menu or a tip of the moment).
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x.display, *it, &attributes) ||
            attributes.map_state != IsViewable || attributes.c_class == InputOnly ||
            attributes.override_redirect)
            continue;
        return *it == own_top;
    }
    return false;
}

bool key_held(SDL_Window* any_window, const char* keysym_name) {
    X11Window x = x11_of(any_window);
    if (!x.display)
        return false;
    const KeySym sym = XStringToKeysym(keysym_name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x.display, sym);
    if (code == 0)
        return false;
    char keys[32] = {};
    XQueryKeymap(x.display, keys);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

} // namespace lv::display
