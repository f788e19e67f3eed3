// A program of the layer that shares a child window with the other programs on its display, as
// Display Properties shares its monitor's screen: a window with a black panel, whose handle it
// prints ("shared <handle>") once the panel is shared. It runs until it is closed or ended.
#include "display/foreign_window.h"
#include "win32/win32.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kPanelId = 100;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

int main() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = HostProc;
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = "ShareHost";
    if (!RegisterClassA(&cls))
        return 1;
    HWND host = CreateWindowExA(0, "ShareHost", "Share host", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                100, 100, 420, 320, nullptr, nullptr, nullptr, nullptr);
    HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 40, 40, 320,
                                 200, host, reinterpret_cast<HMENU>(kPanelId), nullptr, nullptr);
    if (!host || !panel)
        return 1;
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    if (!lv::display::share_window(panel)) {
        std::fprintf(stderr, "share host: the panel cannot be shared\n");
        return 2;
    }
    // Where the panel lies in the window, which a window manager may place anywhere.
    RECT window{};
    GetWindowRect(host, &window);
    RECT area{};
    GetClientRect(panel, &area);
    MapWindowPoints(panel, nullptr, reinterpret_cast<POINT*>(&area), 2);
    std::printf("shared %llu at %d %d %d %d\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(panel)),
                area.left - window.left, area.top - window.top, area.right - window.left,
                area.bottom - window.top);
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
