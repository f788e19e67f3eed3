#include "media/track_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace lv::media {

namespace {

// The audio library refuses more channels than this itself; beyond 255 the mixer's count
// wraps, to 0 among others.
constexpr std::uint16_t kMostChannels = 8;
constexpr std::uint64_t kFirstChunk = 12; // after the container's tag, length and form type
constexpr std::size_t kWavFormatBytes = 16;
constexpr std::size_t kAiffCommonBytes = 18;

enum class Container { Wav, Aiff };

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(le16(p)) | static_cast<std::uint32_t>(le16(p + 2)) << 16;
}
std::uint16_t be16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(be16(p)) << 16 | be16(p + 2);
}
std::uint64_t be64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(be32(p)) << 32 | be32(p + 4);
}

bool tagged(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

bool channels_sound(std::uint16_t channels) {
    return channels >= 1 && channels <= kMostChannels;
}

// channels, rate, bytes a second, block align, bits a sample (little-endian)
bool wav_format_sound(const std::uint8_t* format) {
    return channels_sound(le16(format + 2)) && le32(format + 4) > 0 && le16(format + 12) > 0 &&
           le16(format + 14) > 0;
}

// The rate is an 80-bit extended float: sign and exponent, then a 64-bit mantissa. Anything
// below 1 Hz, negative, infinite or not a number plays nothing.
bool aiff_rate_sound(const std::uint8_t* rate) {
    const std::uint16_t sign_exponent = be16(rate);
    const std::uint64_t mantissa = be64(rate + 2);
    if (sign_exponent & 0x8000 || (sign_exponent & 0x7fff) == 0x7fff)
        return false;
    const int exponent = static_cast<int>(sign_exponent & 0x7fff) - 16383 - 63;
    return std::ldexp(static_cast<double>(mantissa), exponent) >= 1.0;
}

// channels, sample frames, bits a sample, rate (big-endian)
bool aiff_common_sound(const std::uint8_t* common) {
    return channels_sound(be16(common)) && be16(common + 6) > 0 && aiff_rate_sound(common + 8);
}

// Walks the chunks as the decoder does, with or without the pad byte after an odd-sized chunk
// (walked both ways, so that no format chunk hides from one walk in the other).
bool chunks_sound(const ReadAt& read, std::uint64_t size, Container kind, bool padded) {
    std::uint64_t pos = kFirstChunk;
    while (pos < size) {
        std::uint8_t head[8] = {};
        const std::size_t got = read(pos, head);
        if (got < 4)
            return true;
        const std::uint32_t length = got < 8                  ? 0
                                     : kind == Container::Wav ? le32(head + 4)
                                                              : be32(head + 4);
        if (kind == Container::Wav) {
            // The decoder stops at the first chunk without a length.
            if (length == 0)
                return true;
            if (tagged(head, "fmt ")) {
                std::uint8_t format[kWavFormatBytes];
                if (length < kWavFormatBytes || read(pos + 8, format) < kWavFormatBytes ||
                    !wav_format_sound(format))
                    return false;
            }
        } else if (tagged(head, "COMM")) {
            // The decoder reads the whole common chunk whatever length it gives, zeros past
            // the file's end.
            std::uint8_t common[kAiffCommonBytes];
            if (read(pos + 8, common) < kAiffCommonBytes || !aiff_common_sound(common))
                return false;
        }
        pos += 8 + static_cast<std::uint64_t>(length) + (padded ? length & 1 : 0);
    }
    return true;
}

} // namespace

bool track_header_sound(const ReadAt& read, std::uint64_t size) {
    std::uint8_t magic[4];
    if (read(0, magic) < sizeof magic)
        return true;
    Container kind;
    if (tagged(magic, "RIFF") || tagged(magic, "WAVE"))
        kind = Container::Wav;
    else if (tagged(magic, "FORM"))
        kind = Container::Aiff;
    else
        return true;
    return chunks_sound(read, size, kind, false) && chunks_sound(read, size, kind, true);
}

bool track_header_sound(std::span<const std::uint8_t> file) {
    return track_header_sound(
        [file](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
            if (offset >= file.size())
                return 0;
            const std::size_t count = std::min<std::uint64_t>(into.size(), file.size() - offset);
            std::memcpy(into.data(), file.data() + offset, count);
            return count;
        },
        file.size());
}

bool track_file_header_sound(const std::string& host_path) {
    std::ifstream file(host_path, std::ios::binary | std::ios::ate);
    if (!file)
        return true; // nothing to hand the decoder either: it fails to open the file itself
    const std::streamoff end = file.tellg();
    if (end <= 0)
        return true;
    return track_header_sound(
        [&file](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
            file.clear();
            file.seekg(static_cast<std::streamoff>(offset));
            file.read(reinterpret_cast<char*>(into.data()),
                      static_cast<std::streamsize>(into.size()));
            return static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0));
        },
        static_cast<std::uint64_t>(end));
}

} // namespace lv::media
