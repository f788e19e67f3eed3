#include "installer/staging_payload.h"

#include "installer/package_names.h"

PayloadCheck CheckStagingPayload(std::span<const PackageEntry> entries, std::string_view title,
                                 std::uint64_t freeBytes) {
    PayloadCheck check;
    for (const PackageEntry& entry : entries) {
        if (!IsStagingPackageFolder(entry.folder, title)) {
            check.refusal = PayloadRefusal::OutsideStaging;
            check.entry = &entry;
            return check;
        }
        // At most 1024 entries of 32-bit sizes: the sum cannot overflow.
        check.bytes += entry.uncompressedSize;
    }
    if (check.bytes > kMaxStagedBytes)
        check.refusal = PayloadRefusal::TooLarge;
    else if (check.bytes > freeBytes)
        check.refusal = PayloadRefusal::NoRoom;
    return check;
}
