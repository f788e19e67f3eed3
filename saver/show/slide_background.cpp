#include "saver/show/slide_background.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One gradient step: each component c1 + (c2 - c1) * k / d, truncating, kept to its byte.
// Divisors below 1 (canvases too narrow for the kind) count as 1, and a step below 0 (the
// mirrored kinds' far edge) as 0, so every canvas draws.
COLORREF GradientColor(COLORREF c1, COLORREF c2, int k, int d) {
    d = std::max(d, 1);
    k = std::max(k, 0);
    auto mix = [&](int a, int b) { return static_cast<BYTE>((a + (b - a) * k / d) & 0xFF); };
    return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
               mix(GetBValue(c1), GetBValue(c2)));
}

void FillRow(PxImage& canvas, LONG row, COLORREF colour) {
    BYTE* p = canvas.GetBits(static_cast<DWORD>(row));
    if (!p)
        return;
    for (DWORD x = 0; x < canvas.GetWidth(); ++x, p += 3) {
        p[0] = GetBValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetRValue(colour);
    }
}

// Every stored row of a 24-bit image takes the pixels of its row 0.
void RepeatFirstRow(PxImage& canvas) {
    const BYTE* first = canvas.GetBits(0);
    if (!first)
        return;
    const std::size_t bytes = static_cast<std::size_t>(canvas.GetWidth()) * 3;
    for (DWORD y = 1; y < canvas.GetHeight(); ++y)
        std::memcpy(canvas.GetBits(y), first, bytes);
}

// Columns of a colour each, from the left: `colour` gives the colour of column x.
template <typename Colour> void FillColumns(PxImage& canvas, Colour colour) {
    BYTE* p = canvas.GetBits(0);
    if (!p)
        return;
    for (LONG x = 0; x < static_cast<LONG>(canvas.GetWidth()); ++x, p += 3) {
        const COLORREF c = colour(x);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
    RepeatFirstRow(canvas);
}

// Mirrored step of kinds 1 and 3: rising to the middle, falling back after it.
int MirroredStep(int i, int half) {
    return i < half ? i : (half - 1) - (i - (half - 1));
}

// Concentric ellipses drawn by the platform into a section, copied row for row, so the
// canvas holds the drawing as its stored rows (upside down on screen, as the others).
void PaintEllipses(PxImage& canvas, COLORREF c1, COLORREF c2) {
    const LONG w = static_cast<LONG>(canvas.GetWidth()), h = static_cast<LONG>(canvas.GetHeight());
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        DeleteDC(dc);
        return;
    }
    HGDIOBJ old = SelectObject(dc, section);
    RECT all{0, 0, w, h};
    HBRUSH first = CreateSolidBrush(c1);
    FillRect(dc, &all, first);
    DeleteObject(first);
    const int d = w / 4;
    if (d >= 1) {
        for (int k = 0;; ++k) {
            COLORREF c = GradientColor(c1, c2, k, d);
            HBRUSH brush = CreateSolidBrush(c);
            HPEN pen = CreatePen(PS_SOLID, 1, c);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            Ellipse(dc, k, k, w - k, h - k);
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
            DeleteObject(pen);
            DeleteObject(brush);
            if (!(k + 1 < (w - 2 * k) / 4))
                break;
        }
    }
    GdiFlush();
    const auto* pixels = static_cast<const BYTE*>(bits);
    for (LONG y = 0; y < h; ++y) {
        const BYTE* src = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        BYTE* dst = canvas.GetBits(static_cast<DWORD>(y));
        for (LONG x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
}

// Rectangle k covers the pixels at least k from every edge; the last drawn wins.
void PaintRectangles(PxImage& canvas, COLORREF c1, COLORREF c2) {
    const LONG w = static_cast<LONG>(canvas.GetWidth()), h = static_cast<LONG>(canvas.GetHeight());
    int last = 0;
    while (3 * last + 1 < h)
        ++last;
    std::vector<COLORREF> colours(static_cast<std::size_t>(last) + 1);
    for (int k = 0; k <= last; ++k)
        colours[static_cast<std::size_t>(k)] = GradientColor(c1, c2, k, w / 3);
    for (LONG y = 0; y < h; ++y) {
        BYTE* p = canvas.GetBits(static_cast<DWORD>(y));
        for (LONG x = 0; x < w; ++x, p += 3) {
            int k = static_cast<int>(std::min({x, y, w - 1 - x, h - 1 - y}));
            COLORREF c = colours[static_cast<std::size_t>(std::min(k, last))];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
}

void PaintGradient(PxImage& canvas, GradientKind kind, COLORREF c1, COLORREF c2) {
    const LONG w = static_cast<LONG>(canvas.GetWidth()), h = static_cast<LONG>(canvas.GetHeight());
    switch (kind) {
    case GradientKind::Horizontal:
        FillColumns(canvas, [&](LONG x) { return GradientColor(c1, c2, x, w); });
        break;
    case GradientKind::HorizontalCenter:
        FillColumns(canvas,
                    [&](LONG x) { return GradientColor(c1, c2, MirroredStep(x, w / 2), w / 2); });
        break;
    case GradientKind::Vertical:
        for (LONG y = 0; y < h; ++y)
            FillRow(canvas, y, GradientColor(c1, c2, y, w));
        break;
    case GradientKind::VerticalCenter:
        for (LONG y = 0; y < h; ++y)
            FillRow(canvas, y, GradientColor(c1, c2, MirroredStep(y, h / 2), w / 2));
        break;
    case GradientKind::Rectangle:
        PaintRectangles(canvas, c1, c2);
        break;
    case GradientKind::Elliptic:
        PaintEllipses(canvas, c1, c2);
        break;
    default:
        break;
    }
}

} // namespace

void FillSlideColour(PxImage& canvas, COLORREF colour) {
    FillRow(canvas, 0, colour);
    RepeatFirstRow(canvas);
}

void PaintSlideBackground(PxImage& canvas, const SaverSettingsValues& s) {
    const auto mode = static_cast<BackgroundMode>(s.backgroundMode);
    if (mode == BackgroundMode::Solid) {
        FillSlideColour(canvas, s.solidColor);
        return;
    }
    if (mode == BackgroundMode::Gradient)
        PaintGradient(canvas, static_cast<GradientKind>(s.gradientKind), s.gradientStartColor,
                      s.gradientEndColor);
}
