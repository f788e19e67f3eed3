// Whether the mixer can take a track without dividing by a count its header gives as zero.
// The mixer's WAV and AIFF decoder divides by the frame size it works out from the format
// chunk (channels times bytes a sample, channels cut to 8 bits) and takes down the whole
// program when that is 0; a track that fails this check is not handed to it at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace lv::media {

// Fills `into` from `offset` of the file; returns how many bytes it gave (fewer at its end).
using ReadAt = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> into)>;

// False when the file is a WAV or AIFF file one of whose format chunks names no channels, more
// than the mixer plays, no sample rate, no bits a sample or (WAV) no block size, or is cut off;
// true for every other file (other formats are left to their decoders).
bool track_header_sound(const ReadAt& read, std::uint64_t size);
bool track_header_sound(std::span<const std::uint8_t> file);
bool track_file_header_sound(const std::string& host_path);

} // namespace lv::media
