// One registry hive in memory and its text form on disk.
#pragma once

#include "win32/types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

struct RegistryValue {
    std::string name; // empty: the key's default value
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegistryKey {
    std::string name;
    std::map<std::string, std::unique_ptr<RegistryKey>> children; // by lower-case name
    std::vector<RegistryValue> values;                            // in creation order

    RegistryKey* child(std::string_view name) const;
    RegistryKey& add_child(const std::string& name);
    RegistryValue* value(std::string_view name);
    bool remove_value(std::string_view name);
};

// What a hive may hold. Depth and name lengths are the platform's own limits; a hive larger
// than kMaxHiveBytes in its text form, or with more keys and values than kMaxHiveEntries,
// holds more than any of our programs would ever store, and is taken for damage.
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr std::size_t kMaxHiveBytes = 8u << 20;
constexpr std::size_t kMaxHiveEntries = 1u << 18;

// The text form: "[Key\Sub]" lines followed by that key's values, one per line.
std::string serialize_hive(const RegistryKey& root, std::string_view title);
// The same, or nothing when the text would hold more than the limits above let a reader take.
std::optional<std::string> serialize_hive_within_limits(const RegistryKey& root,
                                                        std::string_view title);
// Nothing when the text is not a well-formed hive or one beyond the limits above.
std::optional<std::unique_ptr<RegistryKey>> parse_hive(std::string_view text);

} // namespace lv
