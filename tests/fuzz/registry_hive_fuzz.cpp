// The hive reader on arbitrary text: no crash; whatever it accepts is within the limits a hive
// has, is written out (every key with its whole path), and that text reads back to itself.
#include "system/registry_hive.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = lv::parse_hive(text);
    if (!parsed)
        return 0;
    // What the reader took the writer writes, unless the text is near the size limit (the
    // title line and the root's header are not part of what the reader counts).
    auto written = lv::serialize_hive_within_limits(**parsed, "FUZZ");
    if (!written) {
        if (size < lv::kMaxHiveBytes / 2)
            std::abort();
        return 0;
    }
    if (*written != lv::serialize_hive(**parsed, "FUZZ"))
        std::abort();
    auto again = lv::parse_hive(*written);
    if (!again || lv::serialize_hive_within_limits(**again, "FUZZ") != written)
        std::abort();
    return 0;
}
