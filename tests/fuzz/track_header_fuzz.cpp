// The check in front of the mixer takes any bytes: an answer, never a crash, a read past them
// or a walk that does not end.
#include "media/track_header.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lv::media::track_header_sound(std::span<const std::uint8_t>(data, size));
    return 0;
}
