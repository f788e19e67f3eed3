// Frame descriptions as the frame dialog reads them, through the profile calls and CIniReader,
// from arbitrary file contents: no crash, no value longer than a description value can be.
#include "saver/shared/ini_reader.h"
#include "settings/dialogs/frame_description.h"
#include "system/paths.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

std::filesystem::path g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const auto root = std::filesystem::temp_directory_path() /
                             ("frame-description-fuzz-" + std::to_string(std::random_device{}()));
    setenv("LUMIVISTA_ROOT", root.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    g_folder = std::filesystem::path(lv::drive_c_folder()) / "frame";
    std::filesystem::create_directories(g_folder);
    // The pictures are there, so that Apply reads the whole description.
    std::ofstream(g_folder / "fuzz.bmp").flush();
    std::ofstream(g_folder / "fuzz.png").flush();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(g_folder / "fuzz.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const FrameListEntry entry = ReadFrameListing("C:\\frame\\fuzz.INI");
    if (entry.title.GetLength() > static_cast<int>(CIniReader::kLargestValue))
        std::abort();
    FrameSettingsValues frame;
    (void)ReadFrameSettings(entry, frame);
    // Section and key lists of the same file, as the profile calls hand them out.
    char names[4096];
    DWORD length = GetPrivateProfileSectionNamesA(names, sizeof names, "C:\\frame\\fuzz.ini");
    if (length >= sizeof names)
        std::abort();
    CIniReader reader;
    reader.SetPath("C:\\frame\\fuzz.ini");
    for (const char* name = names; *name && name < names + length; name += std::strlen(name) + 1) {
        char keys[4096];
        DWORD got =
            GetPrivateProfileStringA(name, nullptr, "", keys, sizeof keys, "C:\\frame\\fuzz.ini");
        for (const char* key = keys; *key && key < keys + got; key += std::strlen(key) + 1)
            (void)reader.GetInt(name, key, 0, 10);
    }
    return 0;
}
