#include "bench/bench_photo.h"

#include "tools/artkit/jpeg_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace lvbench {

bool WritePhotoJpeg(const std::string& path, unsigned width, unsigned height) {
    if (std::filesystem::exists(path))
        return true;
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    // Each channel is a wave across plus a wave down, so a row costs additions only.
    std::vector<float> across(static_cast<std::size_t>(width) * 3);
    for (unsigned x = 0; x < width; ++x) {
        const double fx = static_cast<double>(x) / width;
        across[3 * x] = static_cast<float>(70 * std::sin(fx * 9.0));
        across[3 * x + 1] = static_cast<float>(60 * std::cos(fx * 5.0));
        across[3 * x + 2] = static_cast<float>(80 * fx);
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t noise = 12345;
    artkit::WriteRgbJpeg(file, width, height, [&](unsigned y) {
        const double fy = static_cast<double>(y) / height;
        const float down[3] = {static_cast<float>(128 + 40 * std::sin(fy * 7.0)),
                               static_cast<float>(120 + 50 * std::cos(fy * 3.0)),
                               static_cast<float>(60 + 60 * fy)};
        for (std::size_t i = 0; i < row.size(); ++i) {
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 28) - 8;
            row[i] = static_cast<std::uint8_t>(
                std::clamp(static_cast<int>(across[i] + down[i % 3]) + n, 0, 255));
        }
        return row.data();
    });
    const bool written = std::fclose(file) == 0;
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return written && !error;
}

} // namespace lvbench
