#include "saver/show/slide_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

SIZE FitSlidePicture(LONG width, LONG height, LONG pw, LONG ph) {
    if (width <= 0 || height <= 0 || pw <= 0 || ph <= 0)
        return SIZE{pw, ph};
    const float canvasRatio = static_cast<float>(height) / static_cast<float>(width);
    const float ratio = static_cast<float>(ph) / static_cast<float>(pw);
    if (ratio > canvasRatio)
        return SIZE{static_cast<LONG>(static_cast<float>(height) / ratio), height};
    return SIZE{width, static_cast<LONG>(static_cast<float>(width) * ratio)};
}

bool LoadShownPicture(const char* path, SIZE fit, PxImage& picture) {
    picture.SetDecodeFit(fit.cx, fit.cy);
    if (picture.Load(path, PXIMAGE_FORMAT_UNKNOWN))
        return true;
    if (std::string_view(picture.GetLastError()) != "PXIMAGE_MAX_MEMORY exceeded")
        return false;
    // Said once for each picture, not at every slide that shows it.
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::string_view full(path);
    const std::size_t slash = full.find_last_of("\\/");
    const std::string name(slash == std::string_view::npos ? full : full.substr(slash + 1));
    const std::lock_guard<std::mutex> lock(guard);
    if (reported.insert(name).second) {
        const SIZE size = picture.GetSourceSize();
        std::fprintf(stderr, "Lumivista: %s is not shown: at %ld x %ld pixels it is too large\n",
                     name.c_str(), static_cast<long>(size.cx), static_cast<long>(size.cy));
    }
    return false;
}

namespace {

// Colour pixels onto colour pixels: each row's part inside the canvas is copied, with the alpha
// value (the image's, or its transparent colour's) where the canvas has a plane.
void PasteColourRows(PxImage& canvas, const PxImage& image, LONG x, LONG y) {
    const LONG iw = static_cast<LONG>(image.GetWidth()), ih = static_cast<LONG>(image.GetHeight());
    const LONG cw = static_cast<LONG>(canvas.GetWidth()),
               ch = static_cast<LONG>(canvas.GetHeight());
    const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t end = std::min<std::int64_t>(iw, std::int64_t{cw} - x);
    const BYTE alphaOff = image.GetTransColor().rgbReserved;
    for (LONG j = 0; j < ih && first < end; ++j) {
        const std::int64_t row = std::int64_t{y} + j;
        if (row < 0 || row >= ch)
            continue;
        const LONG cx = static_cast<LONG>(x + first), cy = static_cast<LONG>(row);
        const LONG ix = static_cast<LONG>(first);
        const auto count = static_cast<std::size_t>(end - first);
        std::memcpy(canvas.GetBits(static_cast<DWORD>(cy)) + 3 * cx,
                    image.GetBits(static_cast<DWORD>(j)) + 3 * ix, count * 3);
        if (BYTE* to = canvas.AlphaGetPointer(cx, cy)) {
            if (const BYTE* from = image.AlphaGetPointer(ix, j))
                std::memcpy(to, from, count);
            else
                std::memset(to, alphaOff, count);
        }
    }
}

// Any other depths: pixel by pixel through the images' colour lookups.
void PastePixels(PxImage& canvas, const PxImage& image, LONG x, LONG y) {
    for (DWORD j = 0; j < image.GetHeight(); ++j)
        for (DWORD i = 0; i < image.GetWidth(); ++i)
            canvas.SetPixelColor(
                x + static_cast<LONG>(i), y + static_cast<LONG>(j),
                image.GetPixelColor(static_cast<LONG>(i), static_cast<LONG>(j), true), true);
}

} // namespace

void PasteSlideImage(PxImage& canvas, const PxImage& image, LONG x, LONG y) {
    if (image.GetBpp() == 24 && canvas.GetBpp() == 24)
        PasteColourRows(canvas, image, x, y);
    else
        PastePixels(canvas, image, x, y);
}
