// Where each piece of the default skin's artwork sits in its image, shared by the drawing
// and by the objects that refer to it.
#pragma once

#include "tools/skinbuilder/frame_image_layout.h"
#include "tools/skinbuilder/image_cells.h"

#include "win32/win32.h"

namespace default_skin::layout {

// windows.bmp: the frame image's shared places, and nothing beside them.
using namespace frame_image;
constexpr int kWindowsWidth = 288;
constexpr int kWindowsHeight = 510;
constexpr int kButtonCell = kCaptionButton;
// The default skin draws the four window glyphs, not help or the system menu.
constexpr int kGlyphCount = GlyphMinimize + 1;
constexpr int kMenuBorder = 4;

// button.bmp
constexpr int kButtonsWidth = 120;
constexpr int kButtonsHeight = 40;
constexpr int kCheckBox = 13;
constexpr int kCheckStateCount = 7;
constexpr RECT CheckBoxCell(int state) {
    return CellInRow(0, 0, kCheckBox, kCheckBox, state);
}
constexpr RECT kEditBorder{0, 16, 24, 40};
constexpr int kEditMargin = 2;
constexpr RECT kGroupFrame{24, 16, 48, 40};
constexpr int kGroupMargin = 4;
constexpr RECT kProgressTrack{48, 16, 72, 32};
constexpr RECT kProgressFill{72, 16, 96, 32};
constexpr int kProgressMargin = 3;

// The palette: soft neutral greys and one accent.
constexpr COLORREF kAccent = RGB(64, 120, 192);
constexpr COLORREF kAccentSoft = RGB(222, 232, 246);
constexpr COLORREF kAccentLine = RGB(170, 196, 232);
constexpr COLORREF kBorder = RGB(150, 156, 164);
constexpr COLORREF kBorderSoft = RGB(205, 209, 214);
constexpr COLORREF kFace = RGB(240, 241, 243);
constexpr COLORREF kInactiveFace = RGB(246, 247, 248);
constexpr COLORREF kWhite = RGB(252, 252, 253);
// The client area of frames and dialogs: the colour the programs' dialogs are drawn in.
constexpr COLORREF kClient = RGB(250, 250, 250);
constexpr COLORREF kText = RGB(40, 44, 52);
constexpr COLORREF kMutedText = RGB(140, 146, 156);

} // namespace default_skin::layout
