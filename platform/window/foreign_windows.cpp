#include "window/foreign_windows.h"

#include "system/thread_id.h"
#include "window/display_port.h"
#include "window/paint_state.h"
#include "window/window_events.h"
#include "window/window_table.h"

#include <unistd.h>

#include <set>

namespace lv::window {
namespace {

// Handles start in one of this many ranges, picked by the process id; a range holds 4096
// windows before it runs into the next one's.
constexpr std::uintptr_t kHandleRanges = 0x0E00;
constexpr std::uintptr_t kRangeSize = 0x10000;

std::shared_ptr<WindowClass> foreign_class() {
    static const auto cls = [] {
        auto made = std::make_shared<WindowClass>();
        made->atom = 0x8002;
        made->name = "#foreign";
        made->proc = DefWindowProcA;
        made->registered = false;
        return made;
    }();
    return cls;
}

} // namespace

std::uintptr_t first_window_handle() {
    static const std::uintptr_t first =
        0x10010 + (static_cast<std::uintptr_t>(::getpid()) % kHandleRanges) * kRangeSize;
    return first;
}

Window* adopt_foreign_window(HWND hwnd) {
    auto& t = table();
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    // A handle this process gave out was one of its own windows, never another program's.
    if (value == 0 || (value >= first_window_handle() && value < t.next_handle))
        return nullptr;
    static std::set<HWND> unknown;
    if (unknown.count(hwnd))
        return nullptr;
    const std::optional<RECT> place = display_port::foreign_window(hwnd);
    if (!place) {
        unknown.insert(hwnd);
        return nullptr;
    }
    auto w = std::make_shared<Window>();
    w->handle = hwnd;
    w->cls = foreign_class();
    w->cls->window_count++;
    w->thread = lv::system::current_thread_id();
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->proc = DefWindowProcA;
    w->parent = t.desktop.get();
    w->rect = *place;
    w->client = RECT{0, 0, place->right - place->left, place->bottom - place->top};
    w->normal_rect = w->rect;
    w->creating = false;
    w->nc_created = true;
    t.desktop->children.push_back(w.get()); // below every window of the process's own
    t.windows[hwnd] = w;
    on_geometry_changed(w.get());
    mark_screen_dirty();
    return w.get();
}

} // namespace lv::window
