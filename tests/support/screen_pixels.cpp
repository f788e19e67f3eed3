#include "tests/support/screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace lvtest {
namespace {

// One channel of a pixel, brought to 8 bits whatever the visual's mask.
unsigned long Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return bits == 0xff ? value : value * 0xff / bits;
}

// Reads the root window's pixels in the rectangle cut to the screen and hands each, as
// 0xRRGGBB, to `each`; false when nothing could be read. Cutting first matters: an image
// request beyond the screen is an X error, and Xlib's default handler ends the process.
bool ReadScreen(const std::string& display, int left, int top, int right, int bottom,
                const std::function<void(std::uint32_t)>& each) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    const int screen = DefaultScreen(x);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, DisplayWidth(x, screen));
    bottom = std::min(bottom, DisplayHeight(x, screen));
    XImage* image = nullptr;
    if (left < right && top < bottom)
        image = XGetImage(x, RootWindow(x, screen), left, top, static_cast<unsigned>(right - left),
                          static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image) {
        const Visual* visual = DefaultVisual(x, screen);
        for (int row = 0; row < bottom - top; ++row)
            for (int column = 0; column < right - left; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row);
                each(static_cast<std::uint32_t>(Channel(pixel, visual->red_mask) << 16 |
                                                Channel(pixel, visual->green_mask) << 8 |
                                                Channel(pixel, visual->blue_mask)));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return image != nullptr;
}

} // namespace

long ScreenPixel(const std::string& display, int x, int y) {
    long colour = -1;
    ReadScreen(display, x, y, x + 1, y + 1, [&](std::uint32_t c) { colour = c; });
    return colour;
}

int ScreenColours(const std::string& display, int left, int top, int right, int bottom) {
    std::unordered_set<std::uint32_t> colours;
    ReadScreen(display, left, top, right, bottom, [&](std::uint32_t c) { colours.insert(c); });
    return static_cast<int>(colours.size());
}

} // namespace lvtest
