#include "tools/skinbuilder/frame_artwork.h"

#include "tools/skinbuilder/frame_image_layout.h"

namespace frame_artwork {

using namespace frame_image;

namespace {

void DrawFrameDesign(Canvas& c, int top, const FrameDesign& design, const FrameCorners& corners) {
    const RECT whole{0, top, kFrameWidth, top + kFrameHeight};
    c.Fill(whole, design.face);
    c.VerticalGradient({0, top, kFrameWidth, top + kCaptionHeight}, design.captionTop,
                       design.captionBottom);
    if (design.captionLine)
        c.Fill({1, top + kCaptionHeight - 1, kFrameWidth - 1, top + kCaptionHeight},
               *design.captionLine);
    // The client edge runs down the sides and along the bottom only: a line along the top would
    // lie in the centre part, which is repeated down a dialog's background.
    const int clientBottom = top + kFrameHeight - 12;
    c.Fill({10, top + kCaptionHeight, kFrameWidth - 10, clientBottom}, design.client);
    c.Fill({9, top + kCaptionHeight, 10, clientBottom + 1}, design.clientEdge);
    c.Fill({kFrameWidth - 10, top + kCaptionHeight, kFrameWidth - 9, clientBottom + 1},
           design.clientEdge);
    c.Fill({9, clientBottom, kFrameWidth - 9, clientBottom + 1}, design.clientEdge);
    c.RoundedFrame(whole, corners.radius, design.border, true, corners.roundBottom);
}

} // namespace

void DrawFrameDesigns(Canvas& c, const FrameDesign& active, const FrameDesign& inactive,
                      const FrameCorners& corners) {
    DrawFrameDesign(c, kActiveFrameTop, active, corners);
    DrawFrameDesign(c, kInactiveFrameTop, inactive, corners);
}

void DrawCaptionGlyph(Canvas& c, const RECT& cell, int glyph, COLORREF ink,
                      std::optional<COLORREF> paper) {
    const int x = cell.left;
    const int y = cell.top;
    switch (glyph) {
    case GlyphClose:
        for (int d = 0; d < 2; ++d) {
            c.Line(x + 5 + d, y + 5, x + 12, y + 12 - d, ink);
            c.Line(x + 12 - d, y + 5, x + 5, y + 12 - d, ink);
        }
        break;
    case GlyphMaximize:
        c.Frame({x + 5, y + 5, x + 13, y + 13}, ink);
        c.Fill({x + 5, y + 6, x + 13, y + 7}, ink);
        break;
    case GlyphRestore:
        c.Frame({x + 7, y + 4, x + 14, y + 11}, ink);
        if (paper)
            c.Fill({x + 4, y + 7, x + 11, y + 14}, *paper);
        c.Frame({x + 4, y + 7, x + 11, y + 14}, ink);
        break;
    case GlyphMinimize:
        c.Fill({x + 5, y + 11, x + 13, y + 13}, ink);
        break;
    case GlyphHelp:
        c.Frame({x + 6, y + 4, x + 12, y + 8}, ink);
        c.Fill({x + 9, y + 8, x + 11, y + 11}, ink);
        c.Fill({x + 9, y + 12, x + 11, y + 14}, ink);
        break;
    case GlyphSystemMenu: // three menu lines
        for (int line = 0; line < 3; ++line)
            c.Fill({x + 4, y + 5 + 3 * line, x + 14, y + 6 + 3 * line}, ink);
        break;
    }
}

void DrawTick(Canvas& c, const RECT& box, COLORREF ink) {
    for (int d = 0; d < 2; ++d) {
        c.Line(box.left + 3, box.top + 6 + d, box.left + 5, box.top + 8 + d, ink);
        c.Line(box.left + 5, box.top + 8 + d, box.left + 9, box.top + 4 + d, ink);
    }
}

} // namespace frame_artwork
