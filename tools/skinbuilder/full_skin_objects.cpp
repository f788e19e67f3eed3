#include "tools/skinbuilder/full_skin_objects.h"

#include "tools/skinbuilder/full_skin.h"
#include "tools/skinbuilder/full_skin_layout.h"
#include "tools/skinbuilder/skin_parts.h"

#include "util/le_bytes.h"

namespace full_skin {

using namespace layout;
using namespace skin_parts;

namespace {

std::unique_ptr<SkinProperty> Entry(SkinPropertyKind kind, const char* name,
                                    std::vector<std::uint8_t> data, const char* text) {
    auto entry = std::make_unique<SkinProperty>();
    entry->KindField() = static_cast<std::uint32_t>(kind);
    SetText(entry->NameField(), name);
    SetText(entry->DefaultTextField(), "");
    entry->SetOwnedData(std::move(data));
    if (text)
        entry->TextField() = text;
    return entry;
}

std::vector<std::uint8_t> U32Bytes(std::uint32_t value) {
    std::vector<std::uint8_t> bytes;
    lv::ByteWriter(bytes).u32(value);
    return bytes;
}

} // namespace

// ---- the push button --------------------------------------------------------------------------

std::unique_ptr<ButtonSkin> PushButton() {
    auto button = std::make_unique<ButtonSkin>();
    button->SetName("Button");
    button->font = UiFont(400, kText);
    button->autoSkinFont = 1;
    const COLORREF text[ButtonSkin::kStateCount] = {kText, kLightText, kText,
                                                    kText, kText,      kMutedText};
    for (int s = 0; s < ButtonSkin::kStateCount; ++s) {
        button->states[s].image =
            NineGrid(kButtonsImage, PushButtonCell(s), kPushMargin, kStretchEdges);
        button->states[s].effect = PlainText(text[s]);
    }
    return button;
}

// ---- combo box, trackbar, up-down, scroll bar --------------------------------------------------

std::unique_ptr<ComboBoxSkin> ComboBox() {
    auto combo = std::make_unique<ComboBoxSkin>();
    combo->SetName("ComboBox");
    combo->font = UiFont(400, kText);
    combo->background = NineGrid(kControlsImage, kComboFrame, kBorderMargin, kStretchEdges);
    for (int s = 0; s < ComboBoxSkin::kThumbCount; ++s)
        combo->thumbs[s] = NineGrid(kControlsImage, ComboThumbCell(s), 3, kStretchEdges);
    combo->color1 = kWindow;
    combo->color2 = kText;
    combo->focusColor = kFocused;
    combo->focusTextColor = kText;
    combo->disabledBackground = kDisabled;
    combo->disabledText = kMutedText;
    return combo;
}

std::unique_ptr<SliderSkin> Slider() {
    auto slider = std::make_unique<SliderSkin>();
    slider->SetName("Slider");
    slider->background = NineGrid(kControlsImage, kSliderBack, 2, kStretchEdges);
    slider->channel = NineGrid(kControlsImage, kSliderChannel, 2, kStretchEdges);
    slider->horizontalThumb = NineGrid(kControlsImage, kSliderThumbHorizontal, 3, kStretchEdges);
    slider->verticalThumb = NineGrid(kControlsImage, kSliderThumbVertical, 3, kStretchEdges);
    slider->transparent = 0;
    return slider;
}

std::unique_ptr<SpinSkin> Spin() {
    auto spin = std::make_unique<SpinSkin>();
    spin->SetName("Spin");
    for (int s = 0; s < SpinSkin::kStateCount; ++s) {
        spin->states[s].up = ImagePart(kControlsImage, SpinUpCell(s), kStretch);
        spin->states[s].down = ImagePart(kControlsImage, SpinDownCell(s), kStretch);
    }
    return spin;
}

std::unique_ptr<ScrollBarSkin> ScrollBar() {
    auto bar = std::make_unique<ScrollBarSkin>();
    bar->SetName("ScrollBar");
    for (int s = 0; s < ScrollBarSkin::kStateCount; ++s) {
        auto& state = bar->states[s];
        state.arrow1 = ImagePart(kControlsImage, ScrollPieceCell(s, PieceArrow1), kCopyClipped);
        state.arrow2 = ImagePart(kControlsImage, ScrollPieceCell(s, PieceArrow2), kCopyClipped);
        state.track = NineGrid(kControlsImage, ScrollPieceCell(s, PieceTrack), 1, kStretchEdges);
        state.thumb = NineGrid(kControlsImage, ScrollPieceCell(s, PieceThumb), 4, kStretchEdges);
    }
    bar->gripper = ImagePart(kControlsImage, kGripper, kCopyClipped);
    return bar;
}

// ---- item controls ----------------------------------------------------------------------------

std::unique_ptr<TabSkin> Tab() {
    auto tab = std::make_unique<TabSkin>();
    tab->SetName("Tab");
    tab->font = UiFont(400, kText);
    tab->background = NineGrid(kItemsImage, kTabBackground, 2, kStretchEdges);
    tab->frame = NineGrid(kItemsImage, kTabFrame, 3, kStretchEdges);
    const COLORREF text[TabSkin::kStateCount] = {kText, kLightText, kMutedText, kText};
    for (int s = 0; s < TabSkin::kStateCount; ++s) {
        tab->states[s].image = NineGrid(kItemsImage, TabCell(s), kItemMargin, kStretchEdges);
        tab->states[s].effect = PlainText(text[s]);
    }
    tab->transparent = 0;
    return tab;
}

std::unique_ptr<HeaderSkin> Header() {
    auto header = std::make_unique<HeaderSkin>();
    header->SetName("Header");
    header->font = UiFont(700, kText);
    header->background = NineGrid(kItemsImage, kHeaderBackground, 2, kStretchEdges);
    header->itemImage = NineGrid(kItemsImage, kHeaderItem, 3, kStretchEdges);
    header->effect = PlainText(kText);
    return header;
}

std::unique_ptr<StatusBarSkin> StatusBar() {
    auto status = std::make_unique<StatusBarSkin>();
    status->SetName("StatusBar");
    status->font = UiFont(400, kText);
    status->background = NineGrid(kItemsImage, kStatusBack, 2, kStretchEdges);
    status->itemImage = NineGrid(kItemsImage, kStatusItem, 2, kStretchEdges);
    status->extraImage = ImagePart(kItemsImage, kStatusExtra, kCopyClipped);
    return status;
}

std::unique_ptr<ToolBarSkin> ToolBar() {
    auto tools = std::make_unique<ToolBarSkin>();
    tools->SetName("ToolBar");
    tools->font = UiFont(400, kText);
    tools->background = NineGrid(kItemsImage, kReBarBack, 2, kStretchEdges);
    for (int i = 0; i < 5; ++i)
        tools->images[static_cast<std::size_t>(i)] =
            NineGrid(kItemsImage, ToolBarCell(i), 3, kStretchEdges);
    return tools;
}

std::unique_ptr<ControlBarSkin> ControlBar() {
    auto bar = std::make_unique<ControlBarSkin>();
    bar->SetName("ControlBar");
    bar->background = NineGrid(kItemsImage, kControlBarBack, 2, kStretchEdges);
    return bar;
}

std::unique_ptr<ReBarSkin> ReBar() {
    auto rebar = std::make_unique<ReBarSkin>();
    rebar->SetName("ReBar");
    rebar->font = UiFont(400, kText);
    rebar->background = NineGrid(kItemsImage, kReBarBack, 3, kStretchEdges);
    rebar->bandImage = NineGrid(kItemsImage, kReBarBand, 3, kStretchEdges);
    SetBlockColor(rebar->bandBlock, kText);
    return rebar;
}

std::unique_ptr<AnimateSkin> Animate() {
    auto animate = std::make_unique<AnimateSkin>(); // named "AnimateCtrl32"
    animate->background = NineGrid(kControlsImage, kAnimateBorder, 3, kStretchEdges);
    animate->backgroundImage = ImagePart(kControlsImage, kAnimateBackground, kTile);
    return animate;
}

// ---- the rest ---------------------------------------------------------------------------------

std::unique_ptr<CustomSkinObject> Custom() {
    auto custom = std::make_unique<CustomSkinObject>();
    custom->SetName("Custom");
    custom->background = NineGrid(kItemsImage, kCustomBack, kItemMargin, kStretchEdges);
    SetText(custom->customText, "Gallery extras");
    custom->entries.push_back(Entry(SkinPropertyKind::Color, "ACCENT", U32Bytes(kAccent), nullptr));
    custom->entries.push_back(Entry(SkinPropertyKind::String, "MOTTO", {}, "Every state shows"));
    custom->entries.push_back(Entry(SkinPropertyKind::Boolean, "ANIMATED", U32Bytes(1), nullptr));
    return custom;
}

std::unique_ptr<SkinObjectType2> Type2() {
    auto object = std::make_unique<SkinObjectType2>();
    object->SetName("Type2");
    object->image = ImagePart(kFrameImage, kType2Image, kCopyClipped);
    return object;
}

std::unique_ptr<SkinObjectType39> Type39() {
    auto object = std::make_unique<SkinObjectType39>();
    object->SetName("Type39");
    object->image = ImagePart(kFrameImage, kType39Image, kCopyClipped);
    return object;
}

} // namespace full_skin
