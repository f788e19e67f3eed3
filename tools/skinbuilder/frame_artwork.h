// The drawing every look's frame image shares: the frame designs, parametrised by their
// colours, and the caption glyphs; and the tick of check boxes and menus.
#pragma once

#include "tools/artkit/canvas.h"

#include <optional>

namespace frame_artwork {

// One frame design, active or inactive.
struct FrameDesign {
    COLORREF face;
    COLORREF captionTop;
    COLORREF captionBottom;
    // A line along the caption's foot, where the look draws one.
    std::optional<COLORREF> captionLine;
    COLORREF client;
    COLORREF clientEdge;
    COLORREF border;
};

// The corners of a frame: their radius, and whether the bottom ones are round too.
struct FrameCorners {
    int radius;
    bool roundBottom;
};

// Draws the active and the inactive design at their places in the frame image, their round
// corners in the key colour.
void DrawFrameDesigns(Canvas& c, const FrameDesign& active, const FrameDesign& inactive,
                      const FrameCorners& corners);

// Draws a caption glyph in its cell. With `paper`, the restore glyph's front window hides the
// back one's lines behind it; without, both windows show whole.
void DrawCaptionGlyph(Canvas& c, const RECT& cell, int glyph, COLORREF ink,
                      std::optional<COLORREF> paper = std::nullopt);

// A two-pixel tick in a 13-pixel box.
void DrawTick(Canvas& c, const RECT& box, COLORREF ink);

} // namespace frame_artwork
