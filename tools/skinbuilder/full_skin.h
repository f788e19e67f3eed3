// The full skin: an object of every type a skin file holds, with artwork for every state, for
// the skin gallery and the tests. The programs carry the default skin, not this one.
#pragma once

#include "tools/skinbuilder/skin_file_writer.h"
#include "tools/skinbuilder/skin_look.h"

namespace full_skin {

constexpr const char* kFrameImage = "frame.bmp";
constexpr const char* kButtonsImage = "buttons.bmp";
constexpr const char* kControlsImage = "controls.bmp";
constexpr const char* kItemsImage = "items.bmp";

// The look's artwork images, drawn in code.
std::vector<LookImage> Artwork();

// A colour of its own for every state of every piece; every object type.
SkinLook Look();

// Header 1.11, the objects, the four images and the named entries.
inline SkinFileWriter Build() {
    return BuildSkin(Look());
}

// The objects alone, for tests that damage them.
inline void AddObjects(SkinFileWriter& writer) {
    AddLookObjects(writer, Look());
}

} // namespace full_skin
