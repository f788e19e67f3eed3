// A JPEG of one flat colour at any size libjpeg takes, written row by row, so that a test can
// have a picture of a hundred megapixels without holding its pixels: it compresses to a few
// bytes a block.
#pragma once

#include <cstdint>
#include <vector>

namespace lvtest {

std::vector<std::uint8_t> FlatJpeg(unsigned width, unsigned height, std::uint8_t red,
                                   std::uint8_t green, std::uint8_t blue);

} // namespace lvtest
