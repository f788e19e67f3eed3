// Test tracks made on the spot: a sine tone as a 16-bit PCM WAV file, or encoded by sox.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lvtest {

struct ToneSpec {
    std::uint32_t milliseconds = 400;
    std::uint32_t sample_rate = 22050;
    std::uint16_t channels = 1;
    double frequency = 440.0;
    // What the header states instead of the true values (a hostile or damaged track).
    std::optional<std::uint16_t> stated_channels = std::nullopt;
    std::optional<std::uint32_t> stated_rate = std::nullopt;
    std::optional<std::uint16_t> stated_block_align = std::nullopt;
    std::optional<std::uint16_t> stated_bits = std::nullopt;
};

std::vector<std::uint8_t> tone_wav_bytes(const ToneSpec& spec);
void write_tone_wav(const std::filesystem::path& path, const ToneSpec& spec = {});
// The same tone as a big-endian AIFF file (block align has no field there).
std::vector<std::uint8_t> tone_aiff_bytes(const ToneSpec& spec);
void write_track_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Encodes a tone with sox into the format its extension names (".mp3", ".ogg"); false when sox
// or its encoder for that format is not there.
bool write_tone_with_sox(const std::filesystem::path& path, std::uint32_t milliseconds);

} // namespace lvtest
