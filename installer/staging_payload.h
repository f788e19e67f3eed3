// Whether a package's entries may be unpacked into the staging folder: every file inside it,
// and no more bytes than a saver and its theme can take or the volume has free. Checked
// before anything is written, so that a refused package leaves nothing behind.
#pragma once

#include "installer/package_entry.h"

#include <cstdint>
#include <span>
#include <string_view>

// The most a screen saver program and a theme data file can be: a theme's embedded files
// and their offsets are 32-bit signed, and the saver is a program of a few megabytes.
inline constexpr std::uint64_t kMaxStagedSaverBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxStagedThemeBytes = 0x7FFFFFFF;
inline constexpr std::uint64_t kMaxStagedBytes = kMaxStagedSaverBytes + kMaxStagedThemeBytes;

enum class PayloadRefusal {
    None,
    OutsideStaging, // an entry's folder is not the staging folder or one inside it
    TooLarge,       // the entries inflate to more than kMaxStagedBytes
    NoRoom,         // the entries inflate to more than the volume has free
};

struct PayloadCheck {
    PayloadRefusal refusal = PayloadRefusal::None;
    std::uint64_t bytes = 0;             // what the entries inflate to, all together
    const PackageEntry* entry = nullptr; // OutsideStaging: the first entry found outside
};

// `freeBytes`: what the volume of the staging folder has free.
PayloadCheck CheckStagingPayload(std::span<const PackageEntry> entries, std::string_view title,
                                 std::uint64_t freeBytes);
