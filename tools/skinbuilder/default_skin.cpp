#include "tools/skinbuilder/default_skin.h"

#include "tools/skinbuilder/default_skin_layout.h"
#include "tools/skinbuilder/skin_parts.h"

#include "skin/core/bordered_control_skin.h"
#include "skin/core/caption_button_skin.h"
#include "skin/core/check_box_skin.h"
#include "skin/core/frame_skin.h"
#include "skin/core/group_box_skin.h"
#include "skin/core/popup_menu_skin.h"
#include "skin/core/progress_skin.h"
#include "skin/core/skin_info.h"
#include "skin/core/static_skin.h"

namespace default_skin {

using namespace layout;
using namespace skin_parts;

namespace {

// Visibility rules of frame elements.
constexpr std::uint32_t kVisibleIconic = 1;
constexpr std::uint32_t kVisibleNotIconic = 2;
constexpr std::uint32_t kVisibleZoomed = 3;
constexpr std::uint32_t kVisibleNotZoomed = 4;
// Anchor modes of frame elements.
constexpr std::uint32_t kAnchorTopRight = 4;

std::unique_ptr<CaptionButtonSkin> CaptionButton(const char* name, int glyph, std::uint32_t kind,
                                                 RECT place, std::uint32_t visibility) {
    auto button = std::make_unique<CaptionButtonSkin>();
    button->SetName(name);
    button->rect = place;
    button->anchorMode = kAnchorTopRight;
    button->buttonKind = kind;
    button->visibilityRule = visibility;
    button->image = ImagePart(kWindowsImage, CaptionButtonCell(glyph, CaptionNormal), kCopyClipped);
    button->stateImages = {
        ImagePart(kWindowsImage, CaptionButtonCell(glyph, CaptionHot), kCopyClipped),
        ImagePart(kWindowsImage, CaptionButtonCell(glyph, CaptionPressed), kCopyClipped),
        ImagePart(kWindowsImage, CaptionButtonCell(glyph, CaptionDisabled), kCopyClipped)};
    return button;
}

constexpr RECT kIconPlace{8, 7, 24, 23};

std::unique_ptr<CaptionButtonSkin> SystemIcon(const char* name) {
    auto icon = std::make_unique<CaptionButtonSkin>();
    icon->SetName(name);
    icon->rect = kIconPlace;
    icon->buttonKind = CaptionButtonSkin::WindowIcon;
    return icon;
}

constexpr RECT ButtonSlot(int fromRight) {
    const int right = kFrameWidth - 8 - fromRight * (kButtonCell + 2);
    return {right - kButtonCell, 6, right, 6 + kButtonCell};
}

// The caption row's corners hold only the icon and the caption buttons, so that the middle
// part, where the title goes, is as wide as it can be: "Error" on a narrow message box shows
// whole.
void FitCaptionCorners(FrameSkin& frame, int buttons) {
    constexpr int kTitleGap = 6;
    const int left = kIconPlace.right + kTitleGap;
    const int right = ButtonSlot(buttons - 1).left - kTitleGap;
    frame.partRects[0] = {0, 0, left, kCaptionHeight};
    frame.partRects[1] = {left, 0, right, kCaptionHeight};
    frame.partRects[2] = {right, 0, kFrameWidth, kCaptionHeight};
}

std::unique_ptr<FrameSkin> Frame(const char* name, bool withSizeButtons) {
    auto frame = std::make_unique<FrameSkin>();
    frame->SetName(name);
    FitCaptionCorners(*frame, withSizeButtons ? 3 : 1);
    for (int i = 0; i < NinePartFrameSkin::kPartCount; ++i) {
        const RECT part = frame->partRects[i];
        frame->partImages[i] =
            ImagePart(kWindowsImage, Offset(part, 0, kActiveFrameTop), kStretchAll);
        frame->partImages[NinePartFrameSkin::kPartCount + i] =
            ImagePart(kWindowsImage, Offset(part, 0, kInactiveFrameTop), kStretchAll);
    }
    frame->frameColor1 = kFace;
    frame->frameColor2 = kInactiveFace;
    frame->frameColor3 = kClient;
    frame->font = UiFont(700, kText);
    frame->effect = PlainText(kText);
    frame->fontElement.font = UiFont(400, kText);
    SetBlockColor(frame->fontElement.blocks[0], kText);
    SetBlockColor(frame->fontElement.blocks[1], kMutedText);
    SetBlockColor(frame->fontElement.blocks[2], kText);
    SetBlockColor(frame->fontElement.blocks[3], kWhite);
    frame->fontElement.color1Own = kAccentSoft;
    frame->fontElement.color2Own = kAccent;
    frame->fontElement.color1 = kFace;
    // The maximised MDI child's minimise, restore and close buttons on the menu bar look like
    // the caption's: normal, hot and pressed.
    const int barGlyphs[] = {GlyphMinimize, GlyphRestore, GlyphClose};
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 3; ++s)
            frame->fontElement.stateImages[static_cast<std::size_t>(b * 3 + s)] =
                ImagePart(kWindowsImage, CaptionButtonCell(barGlyphs[b], s), kStretch);

    const bool dialog = !withSizeButtons;
    frame->AddChild(CaptionButton(dialog ? "DlgClose" : "Close", GlyphClose,
                                  CaptionButtonSkin::Close, ButtonSlot(0), 0));
    frame->AddChild(SystemIcon(dialog ? "DlgSyS" : "Sys"));
    if (dialog)
        return frame;
    frame->AddChild(CaptionButton("Max", GlyphMaximize, CaptionButtonSkin::MaximizeRestore,
                                  ButtonSlot(1), kVisibleNotZoomed));
    frame->AddChild(CaptionButton("MaxRestore", GlyphRestore, CaptionButtonSkin::MaximizeRestore,
                                  ButtonSlot(1), kVisibleZoomed));
    frame->AddChild(CaptionButton("Min", GlyphMinimize, CaptionButtonSkin::MinimizeRestore,
                                  ButtonSlot(2), kVisibleNotIconic));
    frame->AddChild(CaptionButton("MinRestore", GlyphRestore, CaptionButtonSkin::MinimizeRestore,
                                  ButtonSlot(2), kVisibleIconic));
    return frame;
}

std::unique_ptr<SkinInfo> Application() {
    auto info = std::make_unique<SkinInfo>();
    info->SetName("Application");
    info->color3 = Canvas::kKey;
    info->useTransparentColor = 1;
    SetText(info->author, "Lumivista");
    SetText(info->description, "Lumivista default skin");
    SetText(info->application, "Lumivista");
    return info;
}

std::unique_ptr<CheckBoxSkin> CheckBox() {
    auto box = std::make_unique<CheckBoxSkin>();
    box->SetName("CheckBox");
    box->font = UiFont(400, kText);
    box->transparent = 1;
    for (int s = 0; s < CheckBoxSkin::kStateCount; ++s) {
        box->states[s].box = ImagePart(kButtonImage, CheckBoxCell(s), kCopyClipped);
        box->states[s].effect = PlainText(s == CheckBoxSkin::Disabled ? kMutedText : kText);
    }
    return box;
}

std::unique_ptr<BorderedControlSkin> Bordered(const char* name, std::uint32_t type) {
    auto control = std::make_unique<BorderedControlSkin>(type);
    control->SetName(name);
    control->font = UiFont(400, kText);
    control->background = NineGrid(kButtonImage, kEditBorder, kEditMargin, kStretchEdges);
    control->color1 = kWhite;
    control->color2 = kText;
    control->color3 = kFace;
    return control;
}

std::unique_ptr<GroupBoxSkin> GroupBox() {
    auto group = std::make_unique<GroupBoxSkin>();
    group->SetName("GroupBox");
    group->font = UiFont(400, kText);
    group->background = NineGrid(kButtonImage, kGroupFrame, kGroupMargin, kStretchEdges);
    group->captionColor = kFace;
    group->effect = PlainText(kText);
    group->transparent = 1;
    return group;
}

std::unique_ptr<PopupMenuSkin> PopupMenu() {
    auto menu = std::make_unique<PopupMenuSkin>();
    menu->SetName("PopupMenu");
    for (int i = 0; i < NinePartFrameSkin::kPartCount; ++i)
        menu->partImages[i] =
            ImagePart(kWindowsImage, Offset(menu->partRects[i], 0, kMenuTop), kStretchAll);
    menu->frameColor1 = kWhite;
    menu->font = UiFont(400, kText);
    menu->effect = PlainText(kText);
    SetBlockColor(menu->itemBlocks[0], kText);
    SetBlockColor(menu->itemBlocks[1], kMutedText);
    SetBlockColor(menu->itemBlocks[2], kText);
    menu->itemActiveColor = kAccentSoft;
    menu->itemSeparatorColor = kBorderSoft;
    menu->itemSeparatorImage = NineGrid(kWindowsImage, kMenuSeparator, 2, kStretchAll);
    menu->itemActiveImage = NineGrid(kWindowsImage, kMenuActiveItem, 3, kStretchAll);
    menu->submenuImage = ImagePart(kWindowsImage, kMenuSubmenuArrow, kCopyClipped);
    menu->checkImage = ImagePart(kWindowsImage, kMenuCheck, kCopyClipped);
    return menu;
}

std::unique_ptr<ProgressSkin> ProgressBar() {
    auto progress = std::make_unique<ProgressSkin>();
    progress->SetName("ProgressBar");
    progress->font = UiFont(400, kText);
    progress->background = NineGrid(kButtonImage, kProgressTrack, kProgressMargin, kStretchEdges);
    progress->progressImage = NineGrid(kButtonImage, kProgressFill, kProgressMargin, kStretchEdges);
    progress->color1 = RGB(232, 234, 238);
    progress->color2 = kAccent;
    return progress;
}

std::unique_ptr<StaticSkin> Static() {
    auto text = std::make_unique<StaticSkin>();
    text->SetName("Static");
    text->font = UiFont(400, kText);
    text->transparent = 1;
    text->color1 = kFace;
    text->effect = PlainText(kText);
    return text;
}

} // namespace

void AddObjects(SkinFileWriter& writer) {
    writer.AddObject(Application());
    writer.AddObject(CheckBox());
    writer.AddObject(Frame("Dialog", false));
    writer.AddObject(Bordered("Edit", BorderedControlSkin::kEdit));
    writer.AddObject(GroupBox());
    writer.AddObject(Frame("MainFrame", true));
    writer.AddObject(PopupMenu());
    writer.AddObject(ProgressBar());
    writer.AddObject(Bordered("RichEdit", BorderedControlSkin::kRichEdit));
    writer.AddObject(Static());
}

void AddImages(SkinFileWriter& writer) {
    writer.AddImage(Image(kButtonImage, DrawButtonArtwork()));
    writer.AddImage(Image(kWindowsImage, DrawWindowsArtwork()));
}

SkinFileWriter Build() {
    SkinFileWriter writer;
    writer.SetRevision(SkinFormatRevision::kMajor, SkinFormatRevision::kNewestMinor);
    AddObjects(writer);
    AddImages(writer);
    return writer;
}

} // namespace default_skin
