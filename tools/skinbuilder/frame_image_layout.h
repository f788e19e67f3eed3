// Where the frame designs, the caption buttons and the popup menu lie in a skin's frame image.
// Every look puts them in the same places, so that one builder makes the frame and menu objects
// of any look; a look adds pieces of its own beside them.
#pragma once

#include "tools/skinbuilder/image_cells.h"

#include "win32/win32.h"

namespace frame_image {

// The active design above the inactive one, each a whole frame with its caption.
constexpr int kFrameWidth = 276;
constexpr int kFrameHeight = 160;
constexpr int kActiveFrameTop = 0;
constexpr int kInactiveFrameTop = 160;
constexpr int kCaptionHeight = 30;

// The caption buttons in one row, a cell per glyph and state.
constexpr int kCaptionButtonTop = 320;
constexpr int kCaptionButton = 18;
enum Glyph { GlyphClose, GlyphMaximize, GlyphRestore, GlyphMinimize, GlyphHelp, GlyphSystemMenu };
enum CaptionState { CaptionNormal, CaptionHot, CaptionPressed, CaptionDisabled, kCaptionStates };
constexpr RECT CaptionButtonCell(int glyph, int state) {
    return CellInRow(0, kCaptionButtonTop, kCaptionButton, kCaptionButton,
                     glyph * kCaptionStates + state);
}

// The popup menu's frame, and its item pieces in a row below it.
constexpr int kMenuTop = 338;
constexpr int kMenuWidth = 278;
constexpr int kMenuHeight = 152;
constexpr RECT kMenuActiveItem{0, 490, 40, 510};
constexpr RECT kMenuSeparator{40, 490, 80, 497};
constexpr RECT kMenuSubmenuArrow{80, 490, 88, 498};
constexpr RECT kMenuCheck{90, 490, 102, 502};

} // namespace frame_image
