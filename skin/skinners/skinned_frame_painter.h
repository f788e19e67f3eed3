// What the dialog, frame and popup-menu skinners share in painting a skinned frame: the cached
// client background that erasing and the child controls copy from, and the frame drawn off
// screen with only its bands copied to the window.
#pragma once

#include "skin/core/skin_mem_dc.h"
#include "skin/skinners/frame_geometry.h"

#include <functional>
#include <memory>

class NinePartFrameSkin;

// SetWindowPos flags that only make the frame be measured and drawn again.
inline constexpr UINT kFrameChangedQuietly =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
// RedrawWindow flags that repaint a skinned frame, its client and its children at once.
inline constexpr UINT kRedrawAll =
    RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_FRAME;

class SkinnedFrameBackground {
public:
    // Fills a new background; true asks for one more erase once it is in place (a stretched
    // image is drawn again at the size the window settles at).
    using Fill = std::function<bool(HDC dc, const RECT& client)>;

    // Drops the cache and builds it for a client of `size`; an empty `fill` or size leaves none.
    void Build(HWND hwnd, SIZE size, const Fill& fill);
    void Reset() { m_background.reset(); }
    // The cached background; null when there is none.
    HDC Get() const { return m_background ? m_background->GetDC() : nullptr; }
    // WM_ERASEBKGND: the cache copied into the DC's clip box within the client, after
    // `rebuild` for a missing cache or a new client size. FALSE when there is nothing to copy.
    BOOL Paint(HWND hwnd, HDC dc, const std::function<void(SIZE client)>& rebuild);

private:
    std::unique_ptr<SkinMemDC> m_background;
    SIZE m_size{};
    bool m_redrawPending = false;
};

// The frame's centre part over the whole client, in the frame's third colour where the image
// leaves it; true when the part stretches.
bool FillWithCentrePart(HDC dc, const RECT& client, const NinePartFrameSkin& frame);

// Draws the frame into a memory DC of the window's `size` with `draw`, which answers the bands
// to show, and copies those bands to the window DC; `clip` (window coordinates) limits both.
void PaintFrameBands(HDC windowDc, SIZE size, HRGN clip,
                     const std::function<frame_geometry::Bands(HDC dc)>& draw);
