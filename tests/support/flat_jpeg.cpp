#include "tests/support/flat_jpeg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lvtest {

std::vector<std::uint8_t> FlatJpeg(unsigned width, unsigned height, std::uint8_t red,
                                   std::uint8_t green, std::uint8_t blue) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (std::size_t x = 0; x < width; ++x) {
        row[3 * x] = red;
        row[3 * x + 1] = green;
        row[3 * x + 2] = blue;
    }
    // libjpeg reads the rows and leaves them as they are, so one row serves the whole picture.
    constexpr unsigned kBatch = 64;
    JSAMPROW rows[kBatch];
    for (JSAMPROW& r : rows)
        r = row.data();
    while (cinfo.next_scanline < height) {
        const unsigned batch = std::min(kBatch, height - cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, rows, batch);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> result(out, out + outSize);
    std::free(out);
    return result;
}

} // namespace lvtest
