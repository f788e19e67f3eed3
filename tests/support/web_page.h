// A small advert page for the HTML view's tests, written into a folder that a loopback server
// serves: a style sheet, a PNG and a JPEG picture, Japanese text and a link. The places and
// colours below are what the page shows, for tests that read its pixels.
#pragma once

#include "win32/types.h"

#include <filesystem>
#include <string>

namespace lvtest {

struct AdvertPageLayout {
    static constexpr int kBandHeight = 20;        // green band from the style sheet, at the top
    static constexpr int kPictureWidth = 40;      // both pictures, one under the other
    static constexpr int kPictureHeight = 30;     // below the band: the PNG, then the JPEG
    static constexpr COLORREF kBand = 0x0000C000; // RGB(0, 192, 0)
    static constexpr COLORREF kPng = 0x000000FF;  // RGB(255, 0, 0)
    static constexpr COLORREF kJpeg = 0x00FF0000; // RGB(0, 0, 255)
    // Where the Japanese text and the link lie (below the pictures), in page pixels.
    static constexpr int kTextTop = 80;
    static constexpr int kLinkTop = 110;
    static constexpr int kLinkHeight = 24;
    // Empty space after the link: the page is taller than the views that show it.
    static constexpr int kTailHeight = 600;
};

// Writes ad.htm, ad.css, red.png and blue.jpg; the link on the page goes to `linkTarget`.
// False when a picture could not be made.
bool WriteAdvertPage(const std::filesystem::path& folder, const std::string& linkTarget);

} // namespace lvtest
