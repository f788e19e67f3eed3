// JPEG files that store a picture in the row and column order of an EXIF orientation, as
// cameras and phones write them: the stored pixels are made from the upright picture, encoded
// with the image library's JPEG writer, and given an EXIF section holding the orientation tag.
// Header only: for tests that link the image library.
#pragma once

#include "imagelib/px_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace lvtest {

// Where the stored pixel (column, row), both counted from the top-left, is seen in the upright
// picture of seenWidth x seenHeight. Orientations 5 to 8 store the picture transposed: its
// stored width is the seen height.
inline std::pair<LONG, LONG> SeenPosition(int orientation, LONG seenWidth, LONG seenHeight,
                                          LONG column, LONG row) {
    const LONG w = seenWidth - 1, h = seenHeight - 1;
    switch (orientation) {
    case 2:
        return {w - column, row};
    case 3:
        return {w - column, h - row};
    case 4:
        return {column, h - row};
    case 5:
        return {row, column};
    case 6:
        return {w - row, column};
    case 7:
        return {w - row, h - column};
    case 8:
        return {row, h - column};
    default:
        return {column, row};
    }
}

// The upright 24-bit picture as a file of this orientation stores it.
inline PxImage StoredForOrientation(const PxImage& upright, int orientation) {
    const LONG w = static_cast<LONG>(upright.GetWidth()),
               h = static_cast<LONG>(upright.GetHeight());
    const bool transposed = orientation >= 5 && orientation <= 8;
    const LONG sw = transposed ? h : w, sh = transposed ? w : h;
    PxImage stored(sw, sh, 24, PXIMAGE_FORMAT_BMP);
    for (LONG r = 0; r < sh; ++r)
        for (LONG c = 0; c < sw; ++c) {
            const auto [x, y] = SeenPosition(orientation, w, h, c, r);
            // Stored rows count from the bottom.
            stored.SetPixelColor(c, sh - 1 - r, upright.GetPixelColor(x, h - 1 - y, false));
        }
    return stored;
}

// An APP1 segment with a little-endian EXIF block whose first directory holds the orientation
// tag alone.
inline std::vector<std::uint8_t> ExifOrientationSegment(int orientation) {
    const auto o = static_cast<std::uint8_t>(orientation);
    return {0xFF, 0xE1, 0,   34,                          // APP1, its length (two bytes and 32)
            'E',  'x',  'i', 'f', 0, 0,                   // header
            'I',  'I',  42,  0,   8, 0, 0, 0,             // TIFF block, first directory at 8
            1,    0,                                      // one entry
            0x12, 0x01, 3,   0,   1, 0, 0, 0, o, 0, 0, 0, // orientation, SHORT, 1 value
            0,    0,    0,   0};                          // no next directory
}

// The upright picture as a JPEG file of this orientation (1 to 8); empty when the writer fails.
inline std::vector<std::uint8_t> OrientedJpeg(const PxImage& upright, int orientation) {
    PxImage stored = StoredForOrientation(upright, orientation);
    stored.SetJpegQuality(95);
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!stored.EncodeToMemory(buffer, size, PXIMAGE_FORMAT_JPG))
        return {};
    std::vector<std::uint8_t> jpeg(buffer, buffer + size);
    std::free(buffer);
    // The EXIF section goes first, after the start of image, as cameras write it.
    const std::vector<std::uint8_t> segment = ExifOrientationSegment(orientation);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A picture of flat 16 x 16 blocks, each of its own colour, so that JPEG keeps it nearly
// exactly and every turn or mirror of it looks different. Width and height are multiples of 16.
inline PxImage BlockPicture(LONG width, LONG height) {
    PxImage picture(width, height, 24, PXIMAGE_FORMAT_BMP);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const LONG bx = x / 16, by = (height - 1 - y) / 16;
            picture.SetPixelColor(x, y,
                                  PxRgbQuad{static_cast<BYTE>(40 + 50 * (bx % 5)),
                                            static_cast<BYTE>(30 + 70 * (by % 4)),
                                            static_cast<BYTE>((bx + by) % 2 ? 220 : 20), 0});
        }
    return picture;
}

// The largest difference of one colour component between two pictures of the same size, or
// 256 when their sizes differ.
inline int PictureDifference(const PxImage& a, const PxImage& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return 256;
    int largest = 0;
    for (LONG y = 0; y < static_cast<LONG>(a.GetHeight()); ++y)
        for (LONG x = 0; x < static_cast<LONG>(a.GetWidth()); ++x) {
            const PxRgbQuad p = a.GetPixelColor(x, y, false), q = b.GetPixelColor(x, y, false);
            largest =
                std::max({largest, std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                          std::abs(p.rgbBlue - q.rgbBlue)});
        }
    return largest;
}

} // namespace lvtest
