#include "imagelib/codecs/px_image_pcx.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imagelib/core/px_codec_io.h"
#include "util/le_bytes.h"
#include "util/le_fields.h"

namespace {

constexpr BYTE kManufacturer = 10;
constexpr BYTE kVersion5 = 5;
constexpr BYTE kRunLength = 1;
constexpr std::size_t kHeaderSize = 128;
constexpr BYTE kPaletteSignature = 12;
// The 256-colour palette: its signature byte and 256 red, green, blue triplets end the file.
constexpr LONG kTrailingPaletteSize = 1 + 256 * 3;
constexpr BYTE kRunFlag = 0xC0;
constexpr int kMaxRun = 63;

struct PcxHeader {
    BYTE manufacturer = 0;
    BYTE version = 0;
    BYTE encoding = 0;
    BYTE bitsPerPixel = 0;
    std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t hRes = 0, vRes = 0;
    std::array<BYTE, 48> colourMap{};
    BYTE reserved = 0;
    BYTE planes = 0;
    std::uint16_t bytesPerLine = 0;
    std::uint16_t paletteInfo = 0;
    std::array<BYTE, 58> filler{}; // to the header's 128 bytes
};

template <typename V, lv::RecordOf<PcxHeader> R> void visit_fields(V& v, R& h) {
    v.u8(h.manufacturer);
    v.u8(h.version);
    v.u8(h.encoding);
    v.u8(h.bitsPerPixel);
    v.u16(h.xMin);
    v.u16(h.yMin);
    v.u16(h.xMax);
    v.u16(h.yMax);
    v.u16(h.hRes);
    v.u16(h.vRes);
    v.bytes(h.colourMap);
    v.u8(h.reserved);
    v.u8(h.planes);
    v.u16(h.bytesPerLine);
    v.u16(h.paletteInfo);
    v.bytes(h.filler);
}

// Run-length data of the whole picture, handed out one line (all planes of a row) at a time.
// A run may go on from one line into the next, as older writers let it.
class RunLengthLines {
public:
    RunLengthLines(PxFile* file, std::uint64_t totalBytes) : m_in(file), m_left(totalBytes) {}

    // Fills line; false with the reason when the data end early or a run passes the picture.
    bool Next(std::vector<BYTE>& line, const char*& error) {
        std::size_t at = 0;
        while (at < line.size()) {
            if (m_runLeft == 0) {
                const int code = m_in.Next();
                if (code < 0) {
                    error = "corrupted PCX";
                    return false;
                }
                if ((code & kRunFlag) == kRunFlag) {
                    const int value = m_in.Next();
                    if (value < 0) {
                        error = "corrupted PCX";
                        return false;
                    }
                    m_runLeft = static_cast<DWORD>(code & 0x3F);
                    m_runValue = static_cast<BYTE>(value);
                } else {
                    m_runLeft = 1;
                    m_runValue = static_cast<BYTE>(code);
                }
                if (m_runLeft > m_left) {
                    error = "repeat count spans end of image";
                    return false;
                }
                m_left -= m_runLeft;
            }
            const std::size_t part = std::min<std::size_t>(m_runLeft, line.size() - at);
            std::fill_n(line.begin() + static_cast<long>(at), part, m_runValue);
            at += part;
            m_runLeft -= static_cast<DWORD>(part);
        }
        return true;
    }

private:
    PxByteSource m_in;
    std::uint64_t m_left; // bytes of the picture not yet started by a code
    DWORD m_runLeft = 0;
    BYTE m_runValue = 0;
};

// The pixel packer of the byte-per-value layouts. Its run never spans two lines: each line
// ends with EndLine, which writes what is pending and starts afresh.
class PixelPacker {
public:
    explicit PixelPacker(std::vector<BYTE>& out) : m_out(out) {}

    void Put(BYTE value) {
        if (m_count > 0 && (value != m_last || m_count == kMaxRun))
            WriteRun();
        m_last = value;
        ++m_count;
    }
    // pad adds the 0 byte that makes an odd-width line even.
    void EndLine(bool pad) {
        if (m_count > 0)
            WriteRun();
        if (pad)
            m_out.push_back(0);
    }

private:
    void WriteRun() {
        if (m_count == 1 && m_last < kRunFlag) {
            m_out.push_back(m_last);
        } else {
            m_out.push_back(static_cast<BYTE>(kRunFlag | m_count));
            m_out.push_back(m_last);
        }
        m_count = 0;
    }

    std::vector<BYTE>& m_out;
    BYTE m_last = 0;
    int m_count = 0;
};

// One plane line of bytes, in runs of up to 63.
void PackPlane(const BYTE* bytes, std::size_t length, std::vector<BYTE>& out) {
    PixelPacker packer(out);
    for (std::size_t i = 0; i < length; ++i)
        packer.Put(bytes[i]);
    packer.EndLine(false);
}

// How the planes of a line hold a row's pixels.
enum class PcxPlanes {
    Rgb,    // three or four planes of 8 bits: red, green, blue and maybe alpha
    Bits,   // two to four planes of 1 bit, each a bit of the palette index
    Packed, // one plane of 1, 2, 4 or 8-bit indices
};

// A line's planes into the row of 24-bit pixels (and of alpha, for a fourth plane).
void UnpackRgbRow(const BYTE* plane0, const PcxHeader& h, LONG width, BYTE* bits, BYTE* alpha) {
    const BYTE* plane1 = plane0 + h.bytesPerLine;
    const BYTE* plane2 = plane1 + h.bytesPerLine;
    for (LONG x = 0; x < width; ++x) {
        bits[3 * x] = plane2[x];
        bits[3 * x + 1] = plane1[x];
        bits[3 * x + 2] = plane0[x];
    }
    if (h.planes == 4) {
        const BYTE* plane3 = plane2 + h.bytesPerLine;
        std::copy_n(plane3, width, alpha);
    }
}

void UnpackPackedRow(const BYTE* plane0, const PcxHeader& h, LONG width, LONG row, PxImage& image) {
    if (h.bitsPerPixel == 8) {
        std::copy_n(plane0, width, image.GetBits(static_cast<DWORD>(row)));
        return;
    }
    const int bits1 = h.bitsPerPixel;
    const int perByte = 8 / bits1;
    const int mask = (1 << bits1) - 1;
    for (LONG x = 0; x < width; ++x) {
        const int shift = 8 - bits1 * (x % perByte + 1);
        image.SetPixelIndex(x, row, static_cast<BYTE>((plane0[x / perByte] >> shift) & mask));
    }
}

void UnpackBitPlanesRow(const BYTE* plane0, const PcxHeader& h, LONG width, LONG row,
                        PxImage& image) {
    for (LONG x = 0; x < width; ++x) {
        BYTE index = 0;
        for (int p = 0; p < h.planes; ++p) {
            const BYTE byte = plane0[static_cast<std::size_t>(p) * h.bytesPerLine + x / 8];
            index |= static_cast<BYTE>(((byte >> (7 - x % 8)) & 1) << p);
        }
        image.SetPixelIndex(x, row, index);
    }
}

} // namespace

// What the header tells the later steps.
struct PxImagePCX::Layout {
    PcxHeader header;
    LONG width = 0;
    LONG height = 0;
    PcxPlanes planes = PcxPlanes::Packed;

    DWORD Bpp() const {
        return planes == PcxPlanes::Rgb ? 24 : planes == PcxPlanes::Bits ? 4 : header.bitsPerPixel;
    }
};

bool PxImagePCX::Decode(PxFile* file) {
    if (!file)
        return false;
    Layout layout;
    if (const char* failure = ReadHeader(file, layout)) {
        SetLastErrorText(failure);
        return false;
    }
    if (!Create(layout.width, layout.height, layout.Bpp(), PXIMAGE_FORMAT_PCX))
        return false;
    SetXDPI(layout.header.hRes);
    SetYDPI(layout.header.vRes);
    const char* failure = nullptr;
    if (layout.header.planes == 4 && layout.planes == PcxPlanes::Rgb && !AlphaCreate())
        failure = "PxImage::Create can't allocate memory";
    else if (CheckCancel())
        failure = "Cancelled";
    else if (!(failure = ReadPixels(file, layout)))
        failure = ReadPalette(file, layout);
    if (!failure)
        return true;
    Destroy();
    SetLastErrorText(failure);
    return false;
}

// The 128-byte header, checked for a layout this decoder reads and for lines and run-length
// data that can hold the picture.
const char* PxImagePCX::ReadHeader(PxFile* file, Layout& layout) {
    std::array<BYTE, kHeaderSize> raw{};
    if (!PxReadExact(file, raw.data(), raw.size()))
        return "Can't read PCX image";
    lv::ByteReader reader(raw);
    lv::read_record(reader, layout.header);
    const PcxHeader& h = layout.header;
    if (h.manufacturer != kManufacturer)
        return "Error: Not a PCX file";
    if (h.encoding != kRunLength)
        return "PCX file has unknown encoding scheme";
    layout.width = static_cast<LONG>(h.xMax) - h.xMin + 1;
    layout.height = static_cast<LONG>(h.yMax) - h.yMin + 1;
    if (h.planes > 4)
        return "Can't handle image with more than 4 planes";
    if (h.planes >= 3 && h.bitsPerPixel == 8)
        layout.planes = PcxPlanes::Rgb;
    else if (h.planes >= 2 && h.bitsPerPixel == 1)
        layout.planes = PcxPlanes::Bits;
    else if (h.planes == 1 && (h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 ||
                               h.bitsPerPixel == 8))
        layout.planes = PcxPlanes::Packed;
    else
        return h.planes > 1 ? "Can't handle more than 1 bit per pixel"
                            : "PCX file has unknown bit depth";
    // Each plane line must hold the row's pixels, or the row would be read past its end.
    const std::uint64_t neededBytes =
        (static_cast<std::uint64_t>(std::max<LONG>(layout.width, 0)) * h.bitsPerPixel + 7) / 8;
    if (h.bytesPerLine < neededBytes)
        return "PCX bytes per line too short for the width";
    // A code of two bytes gives at most 63 bytes of picture.
    const std::uint64_t pictureBytes = static_cast<std::uint64_t>(h.planes) * h.bytesPerLine *
                                       static_cast<std::uint64_t>(std::max<LONG>(layout.height, 0));
    const LONG left = PxBytesLeft(file);
    if (left >= 0 && (pictureBytes + kMaxRun - 1) / kMaxRun * 2 > static_cast<DWORD>(left))
        return "corrupted PCX";
    return nullptr;
}

// The run-length data, a line of all planes at a time, into the rows from the top down.
const char* PxImagePCX::ReadPixels(PxFile* file, const Layout& layout) {
    const PcxHeader& h = layout.header;
    const std::size_t lineBytes = static_cast<std::size_t>(h.planes) * h.bytesPerLine;
    std::vector<BYTE> line(lineBytes);
    RunLengthLines lines(file,
                         static_cast<std::uint64_t>(lineBytes) * static_cast<DWORD>(layout.height));
    const char* error = nullptr;
    for (LONG y = 0; y < layout.height; ++y) {
        if (CheckCancel())
            return "Cancelled";
        if (!lines.Next(line, error))
            return error;
        const LONG row = layout.height - 1 - y;
        switch (layout.planes) {
        case PcxPlanes::Rgb:
            UnpackRgbRow(line.data(), h, layout.width, GetBits(static_cast<DWORD>(row)),
                         h.planes == 4 ? AlphaGetPointer(0, row) : nullptr);
            break;
        case PcxPlanes::Packed:
            UnpackPackedRow(line.data(), h, layout.width, row, *this);
            break;
        case PcxPlanes::Bits:
            UnpackBitPlanesRow(line.data(), h, layout.width, row, *this);
            break;
        }
    }
    return nullptr;
}

// The palette: the header's 16 colours, the 256 colours at the end of an 8-bit file, or black
// and white for one bit.
const char* PxImagePCX::ReadPalette(PxFile* file, const Layout& layout) {
    if (!HasPalette())
        return nullptr;
    const PcxHeader& h = layout.header;
    std::array<BYTE, 256 * 3> colours{};
    std::copy(h.colourMap.begin(), h.colourMap.end(), colours.begin());
    if (h.bitsPerPixel == 8) {
        // The palette is the last 769 bytes of the file, whatever padding the data left.
        std::array<BYTE, kTrailingPaletteSize> trailer{};
        if (!file->Seek(-kTrailingPaletteSize, 2) ||
            !PxReadExact(file, trailer.data(), trailer.size()) || trailer[0] != kPaletteSignature)
            return "bad color map signature";
        std::copy(trailer.begin() + 1, trailer.end(), colours.begin());
    } else if (h.bitsPerPixel == 1 && h.planes == 1) {
        colours.fill(0);
        colours[3] = colours[4] = colours[5] = 255;
    }
    SetPalette(colours.data(), GetPaletteCount());
    return nullptr;
}

bool PxImagePCX::Encode(PxFile* file) {
    if (CheckEncodeTarget(file))
        return false;
    const LONG width = static_cast<LONG>(GetWidth());
    const LONG height = static_cast<LONG>(GetHeight());
    if (width > 65536 || height > 65536) {
        SetLastErrorText("Can't save this image as PCX");
        return false;
    }
    const WORD bpp = GetBpp();
    PcxHeader h;
    h.manufacturer = kManufacturer;
    h.version = kVersion5;
    h.encoding = kRunLength;
    h.xMax = static_cast<std::uint16_t>(width - 1);
    h.yMax = static_cast<std::uint16_t>(height - 1);
    h.hRes = static_cast<std::uint16_t>(GetXDPI());
    h.vRes = static_cast<std::uint16_t>(GetYDPI());
    DWORD bytesPerLine = 0;
    if (bpp == 8 || bpp == 24) {
        h.bitsPerPixel = 8;
        h.planes = HasPalette() ? 1 : AlphaIsValid() ? 4 : 3;
        bytesPerLine = static_cast<DWORD>(width);
    } else {
        h.bitsPerPixel = 1;
        h.planes = GetPaletteCount() == 16 ? 4 : 1;
        bytesPerLine = static_cast<DWORD>(width + 7) / 8;
        if (h.planes == 1) {
            h.colourMap[3] = h.colourMap[4] = h.colourMap[5] = 255;
        } else {
            for (BYTE i = 0; i < 16; ++i) {
                const PxRgbQuad c = GetPaletteColor(i);
                h.colourMap[3 * i] = c.rgbRed;
                h.colourMap[3 * i + 1] = c.rgbGreen;
                h.colourMap[3 * i + 2] = c.rgbBlue;
            }
        }
    }
    bytesPerLine += bytesPerLine & 1;
    if (bytesPerLine > 0xFFFF) {
        SetLastErrorText("Can't save this image as PCX");
        return false;
    }
    h.bytesPerLine = static_cast<std::uint16_t>(bytesPerLine);
    std::vector<BYTE> header;
    lv::ByteWriter writer(header);
    lv::write_record(writer, h);
    if (!PxWriteExact(file, header.data(), header.size())) {
        SetLastErrorText("cannot write PCX header");
        return false;
    }

    std::vector<BYTE> data;
    const bool padLine = (width & 1) != 0;
    if (bpp == 8) {
        PixelPacker packer(data);
        for (LONG y = height - 1; y >= 0; --y) {
            const BYTE* row = GetBits(static_cast<DWORD>(y));
            for (LONG x = 0; x < width; ++x)
                packer.Put(row[x]);
            packer.EndLine(padLine);
        }
        data.push_back(kPaletteSignature);
        for (DWORD i = 0; i < 256; ++i) {
            const PxRgbQuad c = GetPaletteColor(static_cast<BYTE>(i));
            data.insert(data.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    } else if (bpp == 24) {
        PixelPacker packer(data);
        for (LONG y = height - 1; y >= 0; --y) {
            const BYTE* row = GetBits(static_cast<DWORD>(y));
            for (int channel = 2; channel >= 0; --channel) {
                for (LONG x = 0; x < width; ++x)
                    packer.Put(row[3 * x + channel]);
                packer.EndLine(padLine);
            }
            if (h.planes == 4) {
                const BYTE* alpha = AlphaGetPointer(0, y);
                for (LONG x = 0; x < width; ++x)
                    packer.Put(alpha[x]);
                packer.EndLine(padLine);
            }
        }
    } else {
        // Two colours are stored as black and white, so a palette whose first entry is the
        // brighter one is written with its indices inverted.
        const PxRgbQuad* palette = GetPalette();
        const BYTE invert =
            h.planes == 1 && CompareColorLuma(&palette[0].rgbBlue, &palette[1].rgbBlue) > 0 ? 1 : 0;
        std::vector<BYTE> plane(bytesPerLine);
        for (LONG y = height - 1; y >= 0; --y) {
            for (int p = 0; p < h.planes; ++p) {
                std::fill(plane.begin(), plane.end(), 0);
                for (LONG x = 0; x < width; ++x) {
                    const BYTE index = GetPixelIndexUnchecked(x, y) ^ invert;
                    if ((index >> p) & 1)
                        plane[static_cast<std::size_t>(x) / 8] |=
                            static_cast<BYTE>(0x80 >> (x % 8));
                }
                PackPlane(plane.data(), plane.size(), data);
            }
        }
    }
    if (!PxWriteExact(file, data.data(), data.size())) {
        SetLastErrorText("Write Error in PCX file");
        return false;
    }
    return true;
}
