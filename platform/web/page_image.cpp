#include "web/page_image.h"

#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace lv::web {

namespace {

std::uint32_t big_endian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

int big_endian16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}

std::optional<std::pair<int, int>> png_size(const unsigned char* p, std::size_t size) {
    if (size < 24 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = big_endian32(p + 16), height = big_endian32(p + 20);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<std::pair<int, int>> jpeg_size(const unsigned char* p, std::size_t size) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xFF)
            return std::nullopt;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(big_endian16(p + at + 2));
        if (length < 2)
            return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size)
                return std::nullopt;
            return std::pair{big_endian16(p + at + 7), big_endian16(p + at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> claimed_image_size(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0)
        return png_size(p, size);
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return jpeg_size(p, size);
    if (size >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return std::pair{p[6] | (p[7] << 8), p[8] | (p[9] << 8)};
    return std::nullopt;
}

std::optional<PageImage> decode_page_image(std::string_view bytes) {
    const auto claimed = claimed_image_size(bytes);
    if (!claimed)
        return std::nullopt;
    const auto [claimedWidth, claimedHeight] = *claimed;
    if (claimedWidth <= 0 || claimedHeight <= 0 || claimedWidth > kMaxImageSide ||
        claimedHeight > kMaxImageSide ||
        std::int64_t{claimedWidth} * claimedHeight > kMaxImagePixels)
        return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return std::nullopt;
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded)
        return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb)
        return std::nullopt;
    // The decoder may disagree with the header (GIF frames); what it made is checked again.
    if (argb->w <= 0 || argb->h <= 0 || argb->w > kMaxImageSide || argb->h > kMaxImageSide) {
        SDL_FreeSurface(argb);
        return std::nullopt;
    }
    PageImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 255) {
                out[x] = p;
                continue;
            }
            const std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255,
                                b = (p & 0xFF) * a / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

} // namespace lv::web
