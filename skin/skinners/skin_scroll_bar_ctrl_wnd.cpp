#include "skin/skinners/skin_scroll_bar_ctrl_wnd.h"

#include "skin/core/skin_draw.h"
#include "skin/core/skin_geometry.h"
#include "skin/core/skin_mem_dc.h"
#include "skin/core/skin_messages.h"
#include "skin/skinners/skin_turn.h"
#include "win32/scroll_bar.h"

#include <algorithm>

using lv::controls::ScrollBarParts;
using lv::controls::ScrollPart;

ScrollBarParts SkinScrollBarCtrlWnd::LayOut(int length, int thickness, int arrowLength,
                                            int thumbLength, int thumbTop, int thumbBottom,
                                            const SCROLLINFO& numbers) {
    // The arrows keep their length on a short bar, and a press on a track too short for the
    // thumb pages up.
    const lv::controls::ScrollBarMetrics metrics{.arrow = arrowLength,
                                                 .min_thumb = thumbLength,
                                                 .thumb_margin_before = thumbTop,
                                                 .thumb_margin_after = thumbBottom,
                                                 .arrows_overlap = true,
                                                 .bare_track = ScrollPart::page_before};
    const int track = length - 2 * lv::controls::arrow_length(length, metrics);
    return lv::controls::lay_out_scroll_bar(
        RECT{0, 0, length, thickness}, false, metrics,
        lv::controls::centred_thumb(track, thumbLength, numbers));
}

int SkinScrollBarCtrlWnd::PositionAt(const ScrollBarParts& layout, int along,
                                     const SCROLLINFO& numbers) {
    if (along >= layout.thumb.left && along < layout.thumb.right && !IsRectEmpty(&layout.thumb))
        return numbers.nPos;
    const int trackLength = lv::controls::track_length(layout);
    const double range = static_cast<double>(numbers.nMax) - numbers.nMin;
    if (trackLength <= 0 || range <= 0)
        return numbers.nMin;
    const double position = numbers.nMin + (along - layout.track.left) * range / trackLength;
    return static_cast<int>(
        std::clamp(position, static_cast<double>(numbers.nMin), static_cast<double>(numbers.nMax)));
}

bool SkinScrollBarCtrlWnd::IsVertical() const {
    return (GetWindowLongA(GetHwnd(), GWL_STYLE) & SBS_VERT) != 0;
}

ScrollBarParts SkinScrollBarCtrlWnd::CurrentLayout() const {
    const RECT client = ClientRect();
    const bool vertical = IsVertical();
    const int length = vertical ? client.bottom : client.right;
    const int thickness = vertical ? client.right : client.bottom;
    const auto* skin = dynamic_cast<const ScrollBarSkin*>(Object());
    const SkinNineGridRef track =
        skin ? skin->states[ScrollBarSkin::Normal].track : SkinNineGridRef{};
    return LayOut(length, thickness, m_arrowLength, m_thumbLength, track.topMargin,
                  track.bottomMargin, m_info);
}

int SkinScrollBarCtrlWnd::Along(POINT at) const {
    return IsVertical() ? at.y : at.x;
}

ScrollPart SkinScrollBarCtrlWnd::HitTest(POINT at) const {
    const POINT flat = IsVertical() ? POINT{at.y, at.x} : at;
    return lv::controls::scroll_part_at(CurrentLayout(), flat);
}

SkinObject* SkinScrollBarCtrlWnd::ApplySkin(SkinObject* object) {
    if (const auto* skin = dynamic_cast<const ScrollBarSkin*>(object)) {
        const auto& normal = skin->states[ScrollBarSkin::Normal];
        m_thumbLength = RectWidth(normal.thumb.source);
        m_arrowLength = RectWidth(normal.arrow1.source);
    }
    return SkinControlWnd::ApplySkin(object);
}

LONG_PTR SkinScrollBarCtrlWnd::Attach(HWND hwnd) {
    const LONG_PTR result = SkinControlWnd::Attach(hwnd);
    PostMessageA(hwnd, GWM_POSTATTACH_COLORS, 0, 0);
    return result;
}

void SkinScrollBarCtrlWnd::RedrawIfDirty() {
    m_part = ScrollPart::none;
    SkinControlWnd::RedrawIfDirty();
}

void SkinScrollBarCtrlWnd::SendScroll(WORD code, int position) {
    HWND hwnd = GetHwnd();
    SendMessageA(GetParent(hwnd), IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(hwnd));
}

void SkinScrollBarCtrlWnd::SendPartScroll(ScrollPart part) {
    if (part != ScrollPart::none && part != ScrollPart::thumb)
        SendScroll(lv::controls::scroll_code(part), 0);
}

void SkinScrollBarCtrlWnd::OnButtonDown(POINT at) {
    HWND hwnd = GetHwnd();
    m_part = HitTest(at);
    SetCapture(hwnd);
    if (m_part == ScrollPart::none) {
        ReleaseCapture();
        return;
    }
    m_pressed = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (m_part == ScrollPart::thumb) {
        SendScroll(SB_THUMBTRACK, m_info.nPos);
        return;
    }
    const auto alive = AliveToken();
    SendPartScroll(m_part);
    if (*alive && IsWindow(hwnd))
        m_repeater.start(hwnd);
}

void SkinScrollBarCtrlWnd::OnMouseMove(WPARAM keys, POINT at) {
    HWND hwnd = GetHwnd();
    if ((keys & MK_LBUTTON) && m_pressed) {
        if (m_part == ScrollPart::thumb) {
            SendScroll(SB_THUMBTRACK, PositionAt(CurrentLayout(), Along(at), m_info));
        } else if (HitTest(at) == m_part) {
            m_repeater.start(hwnd);
        } else {
            m_repeater.stop(hwnd);
        }
    } else if (!(keys & MK_LBUTTON)) {
        const ScrollPart hovered = HitTest(at);
        if (hovered != m_part) {
            m_part = hovered;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    }
    TrackMouseLeave();
}

void SkinScrollBarCtrlWnd::OnButtonUp(POINT at) {
    HWND hwnd = GetHwnd();
    m_repeater.stop(hwnd);
    ReleaseCapture();
    const auto alive = AliveToken();
    if (m_pressed && m_part == ScrollPart::thumb)
        SendScroll(SB_THUMBPOSITION, PositionAt(CurrentLayout(), Along(at), m_info));
    if (m_pressed && *alive)
        SendScroll(SB_ENDSCROLL, 0);
    if (!*alive || !IsWindow(hwnd))
        return;
    m_pressed = false;
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT SkinScrollBarCtrlWnd::SetScrollInfoFromMessage(WPARAM redraw, const SCROLLINFO* info) {
    if (!info || info->cbSize != sizeof(SCROLLINFO))
        return CallSaved(SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info));
    const int previous = m_info.nPos;
    // The range first, so that a position given with it is clamped into the new range.
    if (info->fMask & SIF_RANGE) {
        m_info.nMin = info->nMin;
        m_info.nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        m_info.nPage = info->nPage;
    // The copy keeps the page as given and the position between the range's ends alone.
    if (info->fMask & SIF_POS)
        m_info.nPos = lv::window::position_between_ends(m_info.nMin, m_info.nMax, info->nPos);
    if (info->fMask & SIF_POS)
        m_info.nTrackPos = m_info.nPos;
    if (info->fMask & SIF_TRACKPOS)
        m_info.nTrackPos = info->nTrackPos;
    if (info->fMask & SIF_DISABLENOSCROLL) {
        EnableWindow(GetHwnd(), FALSE);
        return previous;
    }
    CallSaved(SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(info));
    if (redraw == 1)
        InvalidateRect(GetHwnd(), nullptr, FALSE);
    return m_info.nPos;
}

LRESULT SkinScrollBarCtrlWnd::GetScrollInfoFromCopy(SCROLLINFO* info) const {
    if (!info)
        return FALSE;
    if (info->fMask & SIF_PAGE)
        info->nPage = m_info.nPage;
    if (info->fMask & SIF_POS)
        info->nPos = m_info.nPos;
    if (info->fMask & SIF_RANGE) {
        info->nMin = m_info.nMin;
        info->nMax = m_info.nMax;
    }
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = m_info.nTrackPos;
    return (info->fMask & (SIF_PAGE | SIF_POS | SIF_RANGE | SIF_TRACKPOS)) ? TRUE : FALSE;
}

void SkinScrollBarCtrlWnd::DrawFlat(HDC dc, int length, int thickness) const {
    const auto* skin = dynamic_cast<const ScrollBarSkin*>(Object());
    const bool enabled = IsWindowEnabled(GetHwnd()) != FALSE;
    ScrollBarSkin::StateImages look = skin->states[ScrollBarSkin::Normal];
    if (!enabled) {
        const auto& disabled = skin->states[ScrollBarSkin::Disabled];
        if (!GlazeworkIsImageRefEmpty(disabled.arrow1))
            look.arrow1 = disabled.arrow1;
        if (!GlazeworkIsImageRefEmpty(disabled.arrow2))
            look.arrow2 = disabled.arrow2;
        if (!GlazeworkIsNineGridEmpty(disabled.track))
            look.track = disabled.track;
        if (!GlazeworkIsNineGridEmpty(disabled.thumb))
            look.thumb = disabled.thumb;
    } else if (m_part != ScrollPart::none) {
        const auto& state =
            skin->states[m_pressed ? ScrollBarSkin::Pressed : ScrollBarSkin::Highlighted];
        if (m_part == ScrollPart::first_arrow && !GlazeworkIsImageRefEmpty(state.arrow1))
            look.arrow1 = state.arrow1;
        if (m_part == ScrollPart::second_arrow && !GlazeworkIsImageRefEmpty(state.arrow2))
            look.arrow2 = state.arrow2;
        if (m_part == ScrollPart::thumb && !GlazeworkIsNineGridEmpty(state.thumb))
            look.thumb = state.thumb;
    }
    const SkinNineGridRef& track = skin->states[ScrollBarSkin::Normal].track;
    const ScrollBarParts l = LayOut(length, thickness, m_arrowLength, m_thumbLength,
                                    track.topMargin, track.bottomMargin, m_info);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    GlazeworkDrawNineGrid(dc, RECT{0, 0, length, thickness}, look.track, face, TRUE);
    GlazeworkDrawImagePart(dc, l.first_arrow, look.arrow1, face, TRUE);
    GlazeworkDrawImagePart(dc, l.second_arrow, look.arrow2, face, TRUE);
    if (!IsRectEmpty(&l.thumb))
        GlazeworkDrawTransparent(dc, l.thumb, look.thumb, KeyColor());
}

void SkinScrollBarCtrlWnd::Draw(HDC dc) {
    const auto* skin = dynamic_cast<const ScrollBarSkin*>(Object());
    if (!skin)
        return;
    const RECT client = ClientRect();
    const auto style = static_cast<DWORD>(GetWindowLongA(GetHwnd(), GWL_STYLE));
    if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
        GlazeworkDrawImagePart(dc, client, skin->gripper, GetSysColor(COLOR_BTNFACE), TRUE);
        return;
    }
    if (!m_ready) {
        GlazeworkDrawNineGrid(dc, client, skin->states[ScrollBarSkin::Normal].track,
                              GetSysColor(COLOR_BTNFACE), TRUE);
        return;
    }
    if (!IsVertical()) {
        DrawFlat(dc, client.right, client.bottom);
        return;
    }
    // Lying flat, turned clockwise: the first arrow comes to the top.
    SkinMemDC lying(dc, client.bottom, client.right);
    DrawFlat(lying.GetDC(), client.bottom, client.right);
    DrawTurned(dc, lying.Detach(), Turn::Clockwise);
}

LRESULT SkinScrollBarCtrlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = GetHwnd();
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const bool handlesMouse =
        m_ready && !(GetWindowLongA(hwnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP));
    switch (message) {
    case GWM_POSTATTACH_COLORS:
        m_info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, SB_CTL, &m_info);
        m_ready = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!handlesMouse)
            break;
        OnButtonDown(at);
        return 0;
    case WM_MOUSEMOVE:
        if (!handlesMouse)
            break;
        OnMouseMove(wParam, at);
        return 0;
    case WM_LBUTTONUP:
        if (!handlesMouse)
            break;
        OnButtonUp(at);
        return 0;
    case WM_TIMER:
        if (!m_repeater.owns(wParam))
            break;
        if (m_repeater.due(hwnd, wParam) && m_pressed)
            SendPartScroll(m_part);
        return 0;
    case SBM_SETSCROLLINFO:
        if (!m_ready)
            break;
        return SetScrollInfoFromMessage(wParam, reinterpret_cast<const SCROLLINFO*>(lParam));
    case SBM_GETSCROLLINFO:
        if (!m_ready)
            break;
        return GetScrollInfoFromCopy(reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_GETPOS:
        if (!m_ready)
            break;
        return m_info.nPos;
    case WM_ENABLE: {
        const LRESULT result = CallSavedHidden(message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    default:
        break;
    }
    return SkinControlWnd::WindowProc(message, wParam, lParam);
}
