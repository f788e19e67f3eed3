#include "window/foreign_windows.h"

#include "system/thread_id.h"
#include "window/display_port.h"

#include <set>

namespace lv::window {
namespace {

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

WindowPtr make_foreign_stand_in(HWND hwnd, Window* desktop) {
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
    w->parent = desktop;
    w->rect = *place;
    w->client = RECT{0, 0, place->right - place->left, place->bottom - place->top};
    w->normal_rect = w->rect;
    w->creating = false;
    w->nc_created = true;
    return w;
}

} // namespace lv::window
