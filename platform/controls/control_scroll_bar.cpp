#include "controls/control_scroll_bar.h"

#include "controls/scroll_geometry.h"

#include "win32/gdi.h"

#include <algorithm>

namespace lv::controls {
namespace {

constexpr int kMinThumb = 8;

int max_top(const ScrollModel& m) {
    return std::max(0, m.count - m.visible);
}

// The bar as the layer's geometry sees it: range 0 to count - 1, a page of `visible` units,
// square arrows and a thumb of at least 8 pixels.
window::ScrollNumbers numbers_of(const ScrollModel& m) {
    return window::ScrollNumbers{0, std::max(0, m.count - 1),
                                 static_cast<UINT>(std::max(0, m.visible)), m.top, m.top};
}

ScrollBarParts parts_of(const RECT& bar, const ScrollModel& m) {
    // A thumb shows only on a track longer than the shortest thumb.
    const ScrollBarMetrics metrics{.arrow = static_cast<int>(bar.right - bar.left),
                                   .min_thumb = kMinThumb,
                                   .min_track = kMinThumb + 1};
    return scroll_bar_parts(bar, true, numbers_of(m), m.top, metrics);
}

POINT window_point(HWND hwnd, POINT screen) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    return POINT{screen.x - window.left, screen.y - window.top};
}

POINT to_screen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

bool begin_thumb_drag(HWND hwnd, const ScrollModel& m, POINT screen, ThumbDrag& drag) {
    const POINT at = window_point(hwnd, screen);
    const ScrollBarParts p = parts_of(scroll_bar_rect(hwnd), m);
    if (scroll_part_at(p, at) != ScrollPart::thumb)
        return false;
    drag.active = true;
    drag.grab = at.y - p.thumb.top;
    return true;
}

int dragged_top(HWND hwnd, const ScrollModel& m, const ThumbDrag& drag, POINT screen) {
    const POINT at = window_point(hwnd, screen);
    const ScrollBarParts p = parts_of(scroll_bar_rect(hwnd), m);
    return position_for_thumb(p, numbers_of(m), at.y - drag.grab);
}

void send_scroll(HWND hwnd, WORD code, int position) {
    const auto high = static_cast<WORD>(std::clamp(position, 0, 0xFFFF));
    SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(code, high), 0);
}

} // namespace

void publish_scroll_model(HWND hwnd, const ScrollModel& m) {
    SCROLLINFO info{sizeof(info),
                    SIF_ALL,
                    0,
                    std::max(0, m.count - 1),
                    static_cast<UINT>(std::max(0, m.visible)),
                    m.top,
                    m.top};
    SetScrollInfo(hwnd, SB_VERT, &info, FALSE);
}

void show_scroll_model(HWND hwnd, const ScrollModel& m) {
    SCROLLINFO now{sizeof(now), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &now);
    const SCROLLINFO wanted{sizeof(wanted),
                            SIF_ALL,
                            0,
                            std::max(0, m.count - 1),
                            static_cast<UINT>(std::max(0, m.visible)),
                            m.top,
                            m.top};
    const bool same = now.nMin == wanted.nMin && now.nMax == wanted.nMax &&
                      now.nPage == wanted.nPage && now.nPos == wanted.nPos;
    SetScrollInfo(hwnd, SB_VERT, &wanted, same ? FALSE : TRUE);
}

RECT scroll_bar_rect(HWND hwnd) {
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int left = origin.x - window.left + client.right;
    const int top = origin.y - window.top;
    return RECT{left, top, left + GetSystemMetrics(SM_CXVSCROLL), top + client.bottom};
}

void paint_scroll_bar(HWND hwnd, const ScrollModel& m) {
    const RECT bar = scroll_bar_rect(hwnd);
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    ScrollBarParts p = parts_of(bar, m);
    const UINT inactive = m.count > m.visible ? 0 : DFCS_INACTIVE;
    FillRect(dc, &p.track, GetSysColorBrush(COLOR_SCROLLBAR));
    DrawFrameControl(dc, &p.first_arrow, DFC_SCROLL, DFCS_SCROLLUP | inactive);
    DrawFrameControl(dc, &p.second_arrow, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
    if (has_thumb(p)) {
        FillRect(dc, &p.thumb, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(dc, &p.thumb, EDGE_RAISED, BF_RECT);
    }
    ReleaseDC(hwnd, dc);
}

WORD scroll_code_at(HWND hwnd, const ScrollModel& m, POINT screen) {
    const POINT at = window_point(hwnd, screen);
    return scroll_code(scroll_part_at(parts_of(scroll_bar_rect(hwnd), m), at));
}

int scrolled_top(const ScrollModel& m, WORD code, int thumb_position) {
    int top = m.top;
    switch (code) {
    case SB_LINEUP:
        top -= m.line;
        break;
    case SB_LINEDOWN:
        top += m.line;
        break;
    case SB_PAGEUP:
        top -= std::max(1, m.visible);
        break;
    case SB_PAGEDOWN:
        top += std::max(1, m.visible);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        top = thumb_position;
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = max_top(m);
        break;
    default:
        break;
    }
    return clamped_top(m, top);
}

int clamped_top(const ScrollModel& m, int top) {
    return std::clamp(top, 0, max_top(m));
}

LRESULT press_scroll_bar(HWND hwnd, const ScrollModel& m, WPARAM hit, LPARAM screen_point,
                         ThumbDrag& drag) {
    if (static_cast<LRESULT>(hit) != HTVSCROLL)
        return DefWindowProcA(hwnd, WM_NCLBUTTONDOWN, hit, screen_point);
    const POINT screen{GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
    const WORD code = scroll_code_at(hwnd, m, screen);
    if (code == SB_THUMBTRACK) {
        if (begin_thumb_drag(hwnd, m, screen, drag))
            SetCapture(hwnd);
    } else if (code != SB_ENDSCROLL) {
        send_scroll(hwnd, code, 0);
    }
    return 0;
}

bool follow_thumb_drag(HWND hwnd, const ScrollModel& m, ThumbDrag& drag, POINT client) {
    if (!drag.active)
        return false;
    send_scroll(hwnd, SB_THUMBTRACK, dragged_top(hwnd, m, drag, to_screen(hwnd, client)));
    return true;
}

bool end_thumb_drag(HWND hwnd, const ScrollModel& m, ThumbDrag& drag, POINT client) {
    if (!drag.active)
        return false;
    const int top = dragged_top(hwnd, m, drag, to_screen(hwnd, client));
    drag.active = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    send_scroll(hwnd, SB_THUMBPOSITION, top);
    send_scroll(hwnd, SB_ENDSCROLL, 0);
    return true;
}

void cancel_thumb_drag(HWND hwnd, ThumbDrag& drag) {
    if (!drag.active)
        return;
    drag.active = false;
    send_scroll(hwnd, SB_ENDSCROLL, 0);
}

} // namespace lv::controls
