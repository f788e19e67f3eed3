// Photographs of a hundred megapixels and more for the benchmarks, written as JPEG row by row
// with libjpeg (the image library cannot hold such a picture whole): smooth gradients with a
// little noise, like a photograph, at a camera's quality.
#pragma once

#include <string>

namespace lvbench {

// Writes the photo unless a file of that name is already there; false when it cannot be had.
bool WritePhotoJpeg(const std::string& path, unsigned width, unsigned height);

} // namespace lvbench
