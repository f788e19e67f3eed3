// The names of the full skin's four artwork images, which its objects cut their pieces from.
#pragma once

namespace full_skin {

constexpr const char* kFrameImage = "frame.bmp";
constexpr const char* kButtonsImage = "buttons.bmp";
constexpr const char* kControlsImage = "controls.bmp";
constexpr const char* kItemsImage = "items.bmp";

} // namespace full_skin
