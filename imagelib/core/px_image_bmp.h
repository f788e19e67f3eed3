// The BMP format class: Windows bitmaps with or without the 14-byte file header, OS/2 core and
// version 2 headers, 1/4/8/16/24/32 bits, RLE4 and RLE8.
#pragma once

#include "imagelib/px_image.h"

class PxImageBMP : public PxImage {
public:
    PxImageBMP() : PxImage(PXIMAGE_FORMAT_BMP) {}
    bool Decode(PxFile* file);
    bool Encode(PxFile* file);

private:
    // The decoder's steps: headers, palette, pixels. Each answers its failure text, or null.
    struct Layout;
    const char* DecodeSteps(PxFile* file);
    static const char* ReadHeaders(PxFile* file, Layout& layout);
    const char* ReadPalette(PxFile* file, const Layout& layout);
    const char* ReadPixels(PxFile* file, const Layout& layout);
};
