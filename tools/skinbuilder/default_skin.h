// The system's default skin: its artwork drawn in code and its ten objects.
#pragma once

#include "tools/skinbuilder/skin_file_writer.h"
#include "tools/skinbuilder/skin_look.h"

namespace default_skin {

constexpr const char* kWindowsImage = "windows.bmp";
constexpr const char* kButtonImage = "button.bmp";

// The look's artwork images, drawn in code.
std::vector<LookImage> Artwork();

// Soft greys with one accent; the ten objects the programs' windows and dialogs use.
SkinLook Look();

// Header 1.11, the ten objects and the two images.
inline SkinFileWriter Build() {
    return BuildSkin(Look());
}

// The objects alone, for tests that damage them.
inline void AddObjects(SkinFileWriter& writer) {
    AddLookObjects(writer, Look());
}

} // namespace default_skin
