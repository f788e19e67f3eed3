// What a skinned window's paint costs beyond its pixels: a caption drawn with a font made for
// that paint (as the frame painters do), so that the face the font needs is found again each
// time, and a frame band tiled from a small image.
#include "win32/win32.h"

#include <benchmark/benchmark.h>

namespace {

// A 260 x 30 32-bit section: a caption band of a small dialog.
HBITMAP Band() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 260;
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

void BM_CaptionWithFontPerPaint(benchmark::State& state) {
    HBITMAP bitmap = Band();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, "Tahoma");
        HGDIOBJ previous = SelectObject(dc, font);
        RECT caption{30, 0, 230, 30};
        DrawTextA(dc, "Settings", -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}
BENCHMARK(BM_CaptionWithFontPerPaint)->Unit(benchmark::kMicrosecond);

// A 260 x 30 band covered by a 4 x 4 image, tile by tile.
void BM_TileSmallImageOverBand(benchmark::State& state) {
    HBITMAP band = Band();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, band);
    HDC tileDc = CreateCompatibleDC(dc);
    HBITMAP tile = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ oldTile = SelectObject(tileDc, tile);
    for (auto _ : state) {
        for (int y = 0; y < 30; y += 4)
            for (int x = 0; x < 260; x += 4)
                BitBlt(dc, x, y, 4, 4, tileDc, 0, 0, SRCCOPY);
    }
    SelectObject(tileDc, oldTile);
    DeleteObject(tile);
    DeleteDC(tileDc);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(band);
}
BENCHMARK(BM_TileSmallImageOverBand)->Unit(benchmark::kMicrosecond);

} // namespace
