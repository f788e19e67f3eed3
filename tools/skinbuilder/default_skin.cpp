#include "tools/skinbuilder/default_skin.h"

#include "tools/skinbuilder/control_objects.h"
#include "tools/skinbuilder/default_skin_layout.h"
#include "tools/skinbuilder/frame_objects.h"
#include "tools/skinbuilder/skin_parts.h"

namespace default_skin {

using namespace layout;
using namespace skin_parts;

namespace {

// The maximised MDI child's minimise, restore and close buttons on the menu bar look like the
// caption's: normal, hot and pressed.
std::array<SkinImageRef, 12> MenuBarButtons() {
    std::array<SkinImageRef, 12> buttons{};
    const int glyphs[] = {GlyphMinimize, GlyphRestore, GlyphClose};
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 3; ++s)
            buttons[static_cast<std::size_t>(b * 3 + s)] =
                ImagePart(kWindowsImage, CaptionButtonCell(glyphs[b], s), kStretch);
    return buttons;
}

// Dark text on a light caption; the title gets all the room the buttons leave.
FrameLook Frames() {
    return {.image = kWindowsImage,
            .face = kFace,
            .inactiveFace = kInactiveFace,
            .client = kClient,
            .captionText = kText,
            .captionEffect = PlainText(kText),
            .menuBar = {.text = {kText, kMutedText, kText, kWhite},
                        .bar = kFace,
                        .hotTitle = kAccentSoft,
                        .openTitle = kAccent,
                        .buttons = MenuBarButtons()},
            .narrowCaptionCorners = true};
}

constexpr PopupMenuLook kPopupMenu{.image = kWindowsImage,
                                   .background = kWhite,
                                   .text = {kText, kMutedText, kText, kText},
                                   .activeItem = kAccentSoft,
                                   .separator = kBorderSoft};

// Only a disabled box's label is muted.
constexpr BoxButtonLook kCheckBoxes{
    .image = kButtonImage,
    .box = CheckBoxCell,
    .transparent = true,
    .labelText = {kText, kText, kMutedText, kText, kText, kText, kText}};

// The edit and the rich edit share one border.
BorderedLook Bordered() {
    return {.border = NineGrid(kButtonImage, kEditBorder, kEditMargin, kStretchEdges),
            .window = kWhite,
            .text = kText,
            .disabledWindow = kFace};
}

GroupBoxLook GroupBox() {
    return {.frame = NineGrid(kButtonImage, kGroupFrame, kGroupMargin, kStretchEdges),
            .captionWeight = 400,
            .text = kText,
            .captionColor = kFace,
            .transparent = true};
}

ProgressLook ProgressBar() {
    return {.track = NineGrid(kButtonImage, kProgressTrack, kProgressMargin, kStretchEdges),
            .fill = NineGrid(kButtonImage, kProgressFill, kProgressMargin, kStretchEdges),
            .text = kText,
            .trackColor = RGB(232, 234, 238),
            .fillColor = kAccent};
}

constexpr StaticLook kStatic{.text = kText, .face = kFace, .transparent = true};

} // namespace

SkinLook Look() {
    // By name, as the file has always listed them.
    return {.objects = {
                [] { return MakeApplication("Lumivista default skin", "Lumivista"); },
                [] { return MakeCheckBox(kCheckBoxes); },
                [] { return MakeFrame(FrameRole::Dialog, Frames()); },
                [] { return MakeBorderedControl("Edit", BorderedControlSkin::kEdit, Bordered()); },
                [] { return MakeGroupBox(GroupBox()); },
                [] { return MakeFrame(FrameRole::Main, Frames()); },
                [] { return MakePopupMenu(kPopupMenu); },
                [] { return MakeProgressBar(ProgressBar()); },
                [] {
                    return MakeBorderedControl("RichEdit", BorderedControlSkin::kRichEdit,
                                               Bordered());
                },
                [] { return MakeStatic(kStatic); },
            },
            .images = Artwork()};
}

} // namespace default_skin
