#include "tests/support/flat_jpeg.h"

#include "tools/artkit/jpeg_rows.h"

namespace lvtest {

std::vector<std::uint8_t> FlatJpeg(unsigned width, unsigned height, std::uint8_t red,
                                   std::uint8_t green, std::uint8_t blue) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (std::size_t x = 0; x < width; ++x) {
        row[3 * x] = red;
        row[3 * x + 1] = green;
        row[3 * x + 2] = blue;
    }
    // One row serves the whole picture.
    return artkit::RgbJpegBytes(width, height, [&](unsigned) { return row.data(); });
}

} // namespace lvtest
