// A picture of a page (PNG, JPEG or GIF), decoded to premultiplied 32-bit BGRA. The size the
// file claims is checked before anything is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lv::web {

struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // top-down rows, premultiplied BGRA
};

inline constexpr int kMaxImageSide = 4096;
inline constexpr std::int64_t kMaxImagePixels = 4096LL * 2048;

// The width and height a PNG, JPEG or GIF file claims, or nothing for another kind of file.
std::optional<std::pair<int, int>> claimed_image_size(std::string_view bytes);

std::optional<PageImage> decode_page_image(std::string_view bytes);

} // namespace lv::web
