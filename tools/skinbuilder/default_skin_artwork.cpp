#include "tools/skinbuilder/default_skin.h"
#include "tools/skinbuilder/default_skin_layout.h"
#include "tools/skinbuilder/frame_artwork.h"

namespace default_skin {

using namespace layout;

namespace {

using frame_artwork::DrawCaptionGlyph;
using frame_artwork::DrawTick;

// Soft grey frames with a round corner all round; the active one has an accent line under its
// caption.
constexpr frame_artwork::FrameCorners kCorners{5, true};
// Face, caption gradient top and bottom, caption line, client, client edge, border.
constexpr frame_artwork::FrameDesign kActiveDesign{
    kFace, RGB(248, 249, 250), RGB(232, 235, 239), kAccent, kClient, kBorderSoft, kBorder};
constexpr frame_artwork::FrameDesign kInactiveDesign{
    kInactiveFace, RGB(251, 251, 252), RGB(243, 244, 246), kBorderSoft,
    kClient,       kBorderSoft,        kBorderSoft};

// Buttons at rest are only their glyph over the caption (the key colour around it); hover
// and press give them a rounded plate, and the hot plate is the button's hit region.
void DrawCaptionButtons(Canvas& c) {
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        for (int state = 0; state < kCaptionStates; ++state) {
            const RECT cell = CaptionButtonCell(glyph, state);
            COLORREF paper = Canvas::kKey;
            COLORREF ink = state == CaptionDisabled ? kMutedText : kText;
            if (state == CaptionHot || state == CaptionPressed) {
                paper = state == CaptionHot ? kAccentSoft : kAccent;
                c.Fill(cell, paper);
                c.RoundedFrame(cell, 3, state == CaptionHot ? kAccentLine : kAccent, true, true);
                if (state == CaptionPressed)
                    ink = kWhite;
            }
            DrawCaptionGlyph(c, cell, glyph, ink, paper);
        }
    }
}

void DrawMenuDesign(Canvas& c) {
    const RECT whole{0, kMenuTop, kMenuWidth, kMenuTop + kMenuHeight};
    c.Fill(whole, kWhite);
    c.RoundedFrame(whole, 3, kBorder, true, true);

    c.Fill(kMenuActiveItem, kAccentSoft);
    c.RoundedFrame(kMenuActiveItem, 2, kAccentLine, true, true);

    c.Fill(kMenuSeparator, kWhite);
    const int middle = (kMenuSeparator.top + kMenuSeparator.bottom) / 2;
    c.Fill({kMenuSeparator.left, middle, kMenuSeparator.right, middle + 1}, kBorderSoft);

    const RECT& arrow = kMenuSubmenuArrow;
    for (int i = 0; i < 4; ++i)
        c.Fill({arrow.left + 2 + i, arrow.top + i, arrow.left + 3 + i, arrow.bottom - i}, kText);

    const RECT& check = kMenuCheck;
    for (int d = 0; d < 2; ++d) {
        c.Line(check.left + 2, check.top + 6 + d, check.left + 4, check.top + 8 + d, kAccent);
        c.Line(check.left + 4, check.top + 8 + d, check.left + 9, check.top + 3 + d, kAccent);
    }
}

void DrawCheckBoxes(Canvas& c) {
    enum { Normal, Selected, Disabled, GrayedNormal, GrayedSelected, HotNormal, HotSelected };
    for (int state = 0; state < kCheckStateCount; ++state) {
        const RECT box = CheckBoxCell(state);
        COLORREF fill = kWhite;
        COLORREF edge = kBorder;
        bool tick = false;
        COLORREF ink = kWhite;
        switch (state) {
        case Selected:
            fill = edge = kAccent;
            tick = true;
            break;
        case Disabled:
            fill = kFace;
            edge = kBorderSoft;
            break;
        case GrayedNormal:
            fill = kFace;
            break;
        case GrayedSelected:
            fill = edge = kMutedText;
            tick = true;
            break;
        case HotNormal:
            fill = kAccentSoft;
            edge = kAccent;
            break;
        case HotSelected:
            fill = edge = RGB(84, 140, 212);
            tick = true;
            break;
        default:
            break;
        }
        c.Fill(box, fill);
        c.RoundedFrame(box, 2, edge, true, true);
        if (tick)
            DrawTick(c, box, ink);
        if (state == GrayedNormal)
            c.Fill({box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, kMutedText);
    }
}

void DrawFrames(Canvas& c) {
    frame_artwork::DrawFrameDesigns(c, kActiveDesign, kInactiveDesign, kCorners);
}

void DrawControlPieces(Canvas& c) {
    // The edit's border and the progress bar's track are drawn without the key: their round
    // corners take the dialogs' colour.
    c.Fill(kEditBorder, kWhite);
    c.RoundedFrame(kEditBorder, 2, RGB(170, 175, 182), true, true);
    c.Ground(kEditBorder, Mix(RGB(170, 175, 182), kClient, 50));

    c.RoundedFrame(kGroupFrame, kGroupMargin, kBorderSoft, true, true);

    c.Fill(kProgressTrack, RGB(232, 234, 238));
    c.RoundedFrame(kProgressTrack, 3, RGB(190, 195, 202), true, true);
    c.Ground(kProgressTrack, kClient);

    c.VerticalGradient(kProgressFill, RGB(92, 146, 214), kAccent);
    c.RoundCorners(kProgressFill, 3, true, true);
}

} // namespace

std::vector<LookImage> Artwork() {
    return {{kButtonImage, kButtonsWidth, kButtonsHeight, {DrawCheckBoxes, DrawControlPieces}},
            {kWindowsImage,
             kWindowsWidth,
             kWindowsHeight,
             {DrawFrames, DrawCaptionButtons, DrawMenuDesign}}};
}

} // namespace default_skin
