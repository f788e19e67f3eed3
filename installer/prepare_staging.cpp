#include "installer/prepare_staging.h"

#include "installer/extract_wnd.h"
#include "installer/install_steps.h"
#include "installer/staging_payload.h"

#include <limits>

namespace {

std::string PackageText(PackageResult result) {
    switch (result) {
    case PackageResult::OpenFailed:
        return "the installer's own file cannot be opened";
    case PackageResult::NoEntries:
        return "the installer's package holds no files";
    default:
        return "the installer carries no package, or a damaged one";
    }
}

// What the volume of `folder` has free for this process; when the system cannot tell, only
// the fixed bound holds.
std::uint64_t FreeBytes(const std::string& folder) {
    ULARGE_INTEGER free{};
    if (!GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr))
        return std::numeric_limits<std::uint64_t>::max();
    return free.QuadPart;
}

std::string PayloadText(const PayloadCheck& check, const std::string& stagingFolder,
                        const std::string& programFiles, std::uint64_t freeBytes) {
    switch (check.refusal) {
    case PayloadRefusal::OutsideStaging:
        return "the package was refused: its file \"" + check.entry->folder +
               check.entry->fileName + "\" lies outside the folder " + stagingFolder;
    case PayloadRefusal::TooLarge:
        return "the package was refused: its files would take " + std::to_string(check.bytes) +
               " bytes, more than a screen saver and its theme can be (" +
               std::to_string(kMaxStagedBytes) + ")";
    case PayloadRefusal::NoRoom:
        return "the package was refused: its files would take " + std::to_string(check.bytes) +
               " bytes, but only " + std::to_string(freeBytes) + " are free at " + programFiles;
    case PayloadRefusal::None:
        break;
    }
    return {};
}

} // namespace

PreparedStaging PrepareStaging(const std::string& packagePath, const std::string& programFiles,
                               const std::string& title, InstallThemeHeader& header) {
    PreparedStaging staging;
    const std::string stagingFolder = StagingFolderFor(programFiles, title);
    if (stagingFolder.empty()) {
        staging.reason = "the theme title \"" + title + "\" cannot name a folder";
        return staging;
    }
    const ClaimResult claim = ClaimStagingFolder(stagingFolder);
    if (claim.state == StagingClaim::InUse || claim.state == StagingClaim::InTheWay) {
        staging.result =
            claim.state == StagingClaim::InUse ? PrepareResult::InUse : PrepareResult::InTheWay;
        staging.obstacle = claim.obstacle;
        staging.reason = (claim.state == StagingClaim::InUse
                              ? "another installer is using the folder "
                              : "something the installer did not make is in the way at ") +
                         claim.obstacle;
        return staging;
    }
    staging.reason = "the folder " + stagingFolder + " cannot be made";
    if (claim.state != StagingClaim::Claimed)
        return staging;
    if (!CreateDirectoryA(stagingFolder.c_str(), nullptr)) {
        // Something came to stand at the name that the claim did not see (a dangling link).
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            staging.result = PrepareResult::InTheWay;
            staging.obstacle = stagingFolder;
            staging.reason =
                "something the installer did not make is in the way at " + stagingFolder;
        }
        ReleaseStagingClaim(stagingFolder);
        return staging;
    }
    staging.made = true;
    CExtractWnd extractor(packagePath.empty() ? PackageArchive().GetPackagePath() : packagePath);
    extractor.SetTargetDir(programFiles);
    const PackageResult read = extractor.ReadPackage(extractor.Archive().GetPackagePath());
    if (read != PackageResult::Success) {
        staging.reason = PackageText(read);
        return staging;
    }
    const PackageArchive& archive = extractor.Archive();
    std::vector<PackageEntry> entries;
    for (std::uint32_t i = 0; i < archive.GetEntryCount(); ++i)
        entries.push_back(archive.GetEntry(i));
    const std::uint64_t freeBytes = FreeBytes(stagingFolder);
    const PayloadCheck payload = CheckStagingPayload(entries, title, freeBytes);
    if (payload.refusal != PayloadRefusal::None) {
        staging.reason = PayloadText(payload, stagingFolder, programFiles, freeBytes);
        return staging;
    }
    if (!extractor.Extract()) {
        staging.reason = "the package's files could not all be unpacked into " + stagingFolder;
        return staging;
    }
    const std::string theme = stagingFolder + "\\" + title + ".dat";
    if (!ReadInstallThemeHeader(theme, header)) {
        staging.reason = "the unpacked theme data file " + theme + " cannot be read";
        return staging;
    }
    staging.result = PrepareResult::Prepared;
    staging.reason.clear();
    return staging;
}
