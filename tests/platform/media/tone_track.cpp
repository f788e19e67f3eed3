#include "tests/platform/media/tone_track.h"

#include "util/le_bytes.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace lvtest {

namespace {

std::uint32_t frame_count(const ToneSpec& spec) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(spec.sample_rate) *
                                      spec.milliseconds / 1000);
}

std::int16_t tone_sample(const ToneSpec& spec, std::uint32_t frame) {
    double t = static_cast<double>(frame) / spec.sample_rate;
    return static_cast<std::int16_t>(
        std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * spec.frequency * t)));
}

void put_be16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_be16(out, static_cast<std::uint16_t>(v >> 16));
    put_be16(out, static_cast<std::uint16_t>(v));
}

// An 80-bit extended float of a whole number: exponent, then the mantissa with its top bit set.
void put_extended(std::vector<std::uint8_t>& out, std::uint32_t value) {
    if (value == 0) {
        out.insert(out.end(), 10, 0);
        return;
    }
    int top = 31;
    while (!(value >> top))
        --top;
    put_be16(out, static_cast<std::uint16_t>(16383 + top));
    const std::uint64_t mantissa = static_cast<std::uint64_t>(value) << (63 - top);
    put_be32(out, static_cast<std::uint32_t>(mantissa >> 32));
    put_be32(out, static_cast<std::uint32_t>(mantissa));
}

} // namespace

std::vector<std::uint8_t> tone_wav_bytes(const ToneSpec& spec) {
    const std::uint32_t frames = frame_count(spec);
    const std::uint16_t block_align = static_cast<std::uint16_t>(2 * spec.channels);
    const std::uint32_t data_bytes = frames * block_align;
    const std::uint32_t rate = spec.stated_rate.value_or(spec.sample_rate);

    std::vector<std::uint8_t> bytes;
    lv::ByteWriter out(bytes);
    out.bytes("RIFF", 4);
    out.u32(36 + data_bytes);
    out.bytes("WAVE", 4);
    out.bytes("fmt ", 4);
    out.u32(16);
    out.u16(1); // PCM
    out.u16(spec.stated_channels.value_or(spec.channels));
    out.u32(rate);
    out.u32(rate * block_align);
    out.u16(spec.stated_block_align.value_or(block_align));
    out.u16(spec.stated_bits.value_or(16));
    out.bytes("data", 4);
    out.u32(data_bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t sample = tone_sample(spec, i);
        for (std::uint16_t c = 0; c < spec.channels; ++c)
            out.i16(sample);
    }
    return bytes;
}

std::vector<std::uint8_t> tone_aiff_bytes(const ToneSpec& spec) {
    const std::uint32_t frames = frame_count(spec);
    const std::uint32_t data_bytes = frames * 2u * spec.channels;
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'F', 'O', 'R', 'M'});
    put_be32(out, 4 + 8 + 18 + 8 + 8 + data_bytes);
    out.insert(out.end(), {'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M'});
    put_be32(out, 18);
    put_be16(out, spec.stated_channels.value_or(spec.channels));
    put_be32(out, frames);
    put_be16(out, spec.stated_bits.value_or(16));
    put_extended(out, spec.stated_rate.value_or(spec.sample_rate));
    out.insert(out.end(), {'S', 'S', 'N', 'D'});
    put_be32(out, 8 + data_bytes);
    put_be32(out, 0); // offset
    put_be32(out, 0); // block size
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t sample = tone_sample(spec, i);
        for (std::uint16_t c = 0; c < spec.channels; ++c)
            put_be16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

void write_track_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void write_tone_wav(const std::filesystem::path& path, const ToneSpec& spec) {
    write_track_bytes(path, tone_wav_bytes(spec));
}

bool write_tone_with_sox(const std::filesystem::path& path, std::uint32_t milliseconds) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0)
        return false;
    std::filesystem::create_directories(path.parent_path());
    std::string command = "sox -q -n -r 44100 -c 2 '" + path.string() + "' synth " +
                          std::to_string(milliseconds / 1000.0) + " sine 440 >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::file_size(path) > 0;
}

} // namespace lvtest
