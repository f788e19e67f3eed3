#include "tools/artkit/jpeg_rows.h"

#include <cstdlib>

#include <jpeglib.h>

namespace artkit {
namespace {

// Compresses into the destination `cinfo` was given, then releases it.
void Compress(jpeg_compress_struct& cinfo, unsigned width, unsigned height, const JpegRow& row) {
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < height) {
        // libjpeg reads a row and leaves it as it is.
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(row(cinfo.next_scanline))};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

} // namespace

void WriteRgbJpeg(std::FILE* file, unsigned width, unsigned height, const JpegRow& row) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    Compress(cinfo, width, height, row);
}

std::vector<std::uint8_t> RgbJpegBytes(unsigned width, unsigned height, const JpegRow& row) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    Compress(cinfo, width, height, row);
    std::vector<std::uint8_t> result(out, out + outSize);
    std::free(out);
    return result;
}

} // namespace artkit
