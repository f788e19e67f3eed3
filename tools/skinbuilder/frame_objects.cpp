#include "tools/skinbuilder/frame_objects.h"

#include "tools/skinbuilder/frame_image_layout.h"
#include "tools/skinbuilder/skin_parts.h"

#include "skin/core/caption_button_skin.h"
#include "skin/core/frame_text_skin.h"

using namespace frame_image;
using namespace skin_parts;

namespace {

// Visibility rules of frame elements.
constexpr std::uint32_t kVisibleIconic = 1;
constexpr std::uint32_t kVisibleNotIconic = 2;
constexpr std::uint32_t kVisibleZoomed = 3;
constexpr std::uint32_t kVisibleNotZoomed = 4;
// Anchor modes and region modes of frame elements.
constexpr std::uint32_t kAnchorTopRight = 4;
constexpr std::uint32_t kRegionOr = 2;
constexpr std::uint32_t kContextHelpCommand = 0xF180; // SC_CONTEXTHELP

constexpr RECT kIconPlace{8, 7, 24, 23};

// The place of the caption button `fromRight` buttons in from the right edge.
constexpr RECT ButtonSlot(int fromRight) {
    const int right = kFrameWidth - 8 - fromRight * (kCaptionButton + 2);
    return {right - kCaptionButton, 6, right, 6 + kCaptionButton};
}

std::unique_ptr<CaptionButtonSkin> CaptionButton(const char* image, const char* name, int glyph,
                                                 std::uint32_t kind, RECT place,
                                                 std::uint32_t visibility) {
    auto button = std::make_unique<CaptionButtonSkin>();
    button->SetName(name);
    button->rect = place;
    button->anchorMode = kAnchorTopRight;
    button->buttonKind = kind;
    button->visibilityRule = visibility;
    button->image = ImagePart(image, CaptionButtonCell(glyph, CaptionNormal), kCopyClipped);
    button->stateImages = {
        ImagePart(image, CaptionButtonCell(glyph, CaptionHot), kCopyClipped),
        ImagePart(image, CaptionButtonCell(glyph, CaptionPressed), kCopyClipped),
        ImagePart(image, CaptionButtonCell(glyph, CaptionDisabled), kCopyClipped)};
    return button;
}

std::unique_ptr<CaptionButtonSkin> SystemIcon(const char* name) {
    auto icon = std::make_unique<CaptionButtonSkin>();
    icon->SetName(name);
    icon->rect = kIconPlace;
    icon->buttonKind = CaptionButtonSkin::WindowIcon;
    return icon;
}

// A help button that stays down once pressed, sending the context-help command.
std::unique_ptr<CaptionButtonSkin> HelpButton(const char* image, const char* name, RECT place) {
    auto help = CaptionButton(image, name, GlyphHelp, CaptionButtonSkin::Custom, place, 0);
    help->commandId = kContextHelpCommand;
    help->toggle = 1;
    SetText(help->secondText, "Help");
    return help;
}

std::unique_ptr<FrameTextSkin> Title(const char* image, const FrameTitleLook& look) {
    auto title = std::make_unique<FrameTextSkin>();
    title->SetName("Title");
    title->rect = {30, look.top, 180, look.top + look.plate.bottom - look.plate.top};
    title->image = ImagePart(image, look.plate, kStretch);
    title->textKind = FrameTextSkin::kOwnerText;
    title->anchors = {1, 1, 1, 0, 0};
    title->regionMode = kRegionOr;
    title->font = UiFont(700, look.text);
    title->effect = ShadowedText(look.text, look.shadow);
    title->horizontalAlign = 1; // centred on its plate, clear of the plate's round ends
    title->verticalAlign = 1;
    return title;
}

// The caption row's corners hold only the icon and the caption buttons, so that the middle
// part, where the title goes, is as wide as it can be: "Error" on a narrow message box shows
// whole.
void NarrowCaptionCorners(FrameSkin& frame, int buttons) {
    constexpr int kTitleGap = 6;
    const int left = kIconPlace.right + kTitleGap;
    const int right = ButtonSlot(buttons - 1).left - kTitleGap;
    frame.partRects[0] = {0, 0, left, kCaptionHeight};
    frame.partRects[1] = {left, 0, right, kCaptionHeight};
    frame.partRects[2] = {right, 0, kFrameWidth, kCaptionHeight};
}

void FillMenuBar(FontElementSkin& element, const MenuBarLook& look) {
    element.font = UiFont(400, look.text.normal);
    SetBlockColor(element.blocks[0], look.text.normal);
    SetBlockColor(element.blocks[1], look.text.disabled);
    SetBlockColor(element.blocks[2], look.text.hot);
    SetBlockColor(element.blocks[3], look.text.open);
    element.color1 = look.bar;
    element.color1Own = look.hotTitle;
    element.color2Own = look.openTitle;
    element.nineGrid1 = look.hotTitleGrid;
    element.nineGrid2 = look.openTitleGrid;
    element.nineGrid3 = look.barGrid;
    element.stateImages = look.buttons;
}

void AddDialogButtons(FrameSkin& frame, const FrameLook& look) {
    frame.AddChild(HelpButton(look.image, "DlgHelp", ButtonSlot(1)));
    frame.AddChild(CaptionButton(look.image, "SysMenu", GlyphSystemMenu,
                                 CaptionButtonSkin::SystemMenu, ButtonSlot(2), 0));
}

void AddSizeButtons(FrameSkin& frame, const char* image) {
    frame.AddChild(CaptionButton(image, "Max", GlyphMaximize, CaptionButtonSkin::MaximizeRestore,
                                 ButtonSlot(1), kVisibleNotZoomed));
    frame.AddChild(CaptionButton(image, "MaxRestore", GlyphRestore,
                                 CaptionButtonSkin::MaximizeRestore, ButtonSlot(1),
                                 kVisibleZoomed));
    frame.AddChild(CaptionButton(image, "Min", GlyphMinimize, CaptionButtonSkin::MinimizeRestore,
                                 ButtonSlot(2), kVisibleNotIconic));
    frame.AddChild(CaptionButton(image, "MinRestore", GlyphRestore,
                                 CaptionButtonSkin::MinimizeRestore, ButtonSlot(2),
                                 kVisibleIconic));
}

} // namespace

std::unique_ptr<FrameSkin> MakeFrame(FrameRole role, const FrameLook& look) {
    const bool dialog = role == FrameRole::Dialog;
    auto frame = std::make_unique<FrameSkin>();
    frame->SetName(dialog ? "Dialog" : "MainFrame");
    if (look.narrowCaptionCorners)
        NarrowCaptionCorners(*frame, dialog ? 1 : 3);
    for (int i = 0; i < NinePartFrameSkin::kPartCount; ++i) {
        const RECT part = frame->partRects[i];
        frame->partImages[i] = ImagePart(look.image, Offset(part, 0, kActiveFrameTop), kStretchAll);
        frame->partImages[NinePartFrameSkin::kPartCount + i] =
            ImagePart(look.image, Offset(part, 0, kInactiveFrameTop), kStretchAll);
    }
    frame->frameColor1 = look.face;
    frame->frameColor2 = look.inactiveFace;
    frame->frameColor3 = look.client;
    frame->font = UiFont(700, look.captionText);
    frame->effect = look.captionEffect;
    FillMenuBar(frame->fontElement, look.menuBar);
    frame->mdiClientImage = look.mdiClientTile;

    frame->AddChild(CaptionButton(look.image, dialog ? "DlgClose" : "Close", GlyphClose,
                                  CaptionButtonSkin::Close, ButtonSlot(0), 0));
    frame->AddChild(SystemIcon(dialog ? "DlgSyS" : "Sys"));
    if (dialog) {
        if (look.helpButtons)
            AddDialogButtons(*frame, look);
        return frame;
    }
    AddSizeButtons(*frame, look.image);
    if (look.helpButtons)
        frame->AddChild(HelpButton(look.image, "Help", ButtonSlot(3)));
    if (look.title)
        frame->AddChild(Title(look.image, *look.title));
    return frame;
}

std::unique_ptr<PopupMenuSkin> MakePopupMenu(const PopupMenuLook& look) {
    auto menu = std::make_unique<PopupMenuSkin>();
    menu->SetName("PopupMenu");
    for (int i = 0; i < NinePartFrameSkin::kPartCount; ++i)
        menu->partImages[i] =
            ImagePart(look.image, Offset(menu->partRects[i], 0, kMenuTop), kStretchAll);
    menu->frameColor1 = look.background;
    menu->font = UiFont(400, look.text.normal);
    menu->effect = PlainText(look.text.normal);
    SetBlockColor(menu->itemBlocks[0], look.text.normal);
    SetBlockColor(menu->itemBlocks[1], look.text.disabled);
    SetBlockColor(menu->itemBlocks[2], look.text.hot);
    menu->itemActiveColor = look.activeItem;
    menu->itemSeparatorColor = look.separator;
    menu->itemSeparatorImage = NineGrid(look.image, kMenuSeparator, 2, kStretchAll);
    menu->itemActiveImage = NineGrid(look.image, kMenuActiveItem, 3, kStretchAll);
    menu->submenuImage = ImagePart(look.image, kMenuSubmenuArrow, kCopyClipped);
    menu->checkImage = ImagePart(look.image, kMenuCheck, kCopyClipped);
    return menu;
}
