#include "skin/skinners/skinned_frame_painter.h"

#include "skin/core/nine_part_frame_skin.h"
#include "skin/core/skin_draw.h"
#include "skin/core/skin_geometry.h"

namespace {

constexpr std::uint32_t kStretchMode = 2;
constexpr int kCentrePart = 4;

} // namespace

void SkinnedFrameBackground::Build(HWND hwnd, SIZE size, const Fill& fill) {
    m_background.reset();
    m_size = size;
    if (!fill || size.cx <= 0 || size.cy <= 0)
        return;
    HDC dc = GetDC(hwnd);
    auto background = std::make_unique<SkinMemDC>(dc, size.cx, size.cy);
    ::ReleaseDC(hwnd, dc);
    if (!background->GetDC() || !background->GetBitmap())
        return;
    if (fill(background->GetDC(), RECT{0, 0, size.cx, size.cy}))
        m_redrawPending = true;
    m_background = std::move(background);
}

BOOL SkinnedFrameBackground::Paint(HWND hwnd, HDC dc,
                                   const std::function<void(SIZE client)>& rebuild) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const SIZE size{RectWidth(client), RectHeight(client)};
    if (!m_background || m_size.cx != size.cx || m_size.cy != size.cy)
        rebuild(size);
    if (m_redrawPending) {
        m_redrawPending = false;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_ERASE | RDW_INVALIDATE);
        return TRUE;
    }
    if (!m_background)
        return FALSE;
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    RECT box{};
    if (GetClipBox(dc, &box) == NULLREGION || IsRectEmpty(&box))
        box = client;
    BitBlt(dc, box.left, box.top, RectWidth(box), RectHeight(box), m_background->GetDC(), box.left,
           box.top, SRCCOPY);
    return TRUE;
}

bool FillWithCentrePart(HDC dc, const RECT& client, const NinePartFrameSkin& frame) {
    const SkinImageRef& ref = frame.partImages[kCentrePart];
    GlazeworkDrawImagePart(dc, client, ref, frame.frameColor3, TRUE);
    return ref.drawMode == kStretchMode;
}

void PaintFrameBands(HDC windowDc, SIZE size, HRGN clip,
                     const std::function<frame_geometry::Bands(HDC dc)>& draw) {
    SkinMemDC memory(windowDc, size.cx, size.cy);
    HDC dc = memory.GetDC();
    if (!dc || !memory.GetBitmap())
        return;
    if (clip) {
        SelectClipRgn(dc, clip);
        SelectClipRgn(windowDc, clip);
    }
    for (const RECT& band : draw(dc))
        BitBlt(windowDc, band.left, band.top, RectWidth(band), RectHeight(band), dc, band.left,
               band.top, SRCCOPY);
    if (clip)
        SelectClipRgn(windowDc, nullptr);
}
