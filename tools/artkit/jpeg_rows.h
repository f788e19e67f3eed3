// RGB JPEGs written row by row through libjpeg at quality 90, so that a picture of any size
// libjpeg takes is never held whole: the caller hands out one row at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace artkit {

// Row `y` of the picture: width x 3 samples (red, green, blue), valid until the next call.
using JpegRow = std::function<const std::uint8_t*(unsigned y)>;

// Writes the picture into `file`, which stays open.
void WriteRgbJpeg(std::FILE* file, unsigned width, unsigned height, const JpegRow& row);
// The picture as the bytes of a JPEG file.
std::vector<std::uint8_t> RgbJpegBytes(unsigned width, unsigned height, const JpegRow& row);

} // namespace artkit
