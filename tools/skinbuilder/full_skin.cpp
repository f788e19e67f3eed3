#include "tools/skinbuilder/full_skin.h"

#include "tools/skinbuilder/control_objects.h"
#include "tools/skinbuilder/frame_objects.h"
#include "tools/skinbuilder/full_skin_layout.h"
#include "tools/skinbuilder/full_skin_objects.h"
#include "tools/skinbuilder/skin_parts.h"

namespace full_skin {

using namespace layout;
using namespace skin_parts;

namespace {

// The bar's own pieces: its ground, the hot and open title plates, and a maximised MDI child's
// buttons in threes (normal, hot, pressed) with the child's icon last.
MenuBarLook MenuBar() {
    MenuBarLook bar{.text = {kText, kMutedText, kText, kLightText},
                    .bar = kFace,
                    .hotTitle = kHot,
                    .openTitle = kPressed,
                    .buttons = {},
                    .hotTitleGrid = NineGrid(kFrameImage, kMenuBarHot, 3, kStretchEdges),
                    .openTitleGrid = NineGrid(kFrameImage, kMenuBarOpen, 3, kStretchEdges),
                    .barGrid = NineGrid(kFrameImage, kMenuBar, 2, kStretchEdges)};
    for (int i = 0; i < 12; ++i)
        bar.buttons[static_cast<std::size_t>(i)] =
            ImagePart(kFrameImage, MenuBarButtonCell(i), kCopyClipped);
    return bar;
}

// Light text on a dark caption, every caption button there is, and the title on a plate.
FrameLook Frames() {
    return {.image = kFrameImage,
            .face = kFace,
            .inactiveFace = kDisabled,
            .client = kFace,
            .captionText = kLightText,
            .captionEffect = ShadowedText(kLightText, kPressed),
            .menuBar = MenuBar(),
            .helpButtons = true,
            .mdiClientTile = ImagePart(kFrameImage, kMdiClient, kTile),
            .title = FrameTitleLook{kFrameText, kTitleTop, kLightText, RGB(0, 0, 0)}};
}

constexpr PopupMenuLook kPopupMenu{.image = kFrameImage,
                                   .background = kWindow,
                                   .text = {kText, kMutedText, kPressed, kPressed},
                                   .activeItem = kHot,
                                   .separator = kEdge};

// Disabled and grey boxes have muted labels.
constexpr std::array<COLORREF, CheckBoxSkin::kStateCount> kBoxLabels{
    kText, kText, kMutedText, kMutedText, kMutedText, kText, kText};

constexpr BoxButtonLook kCheckBoxes{.image = kButtonsImage,
                                    .box = CheckBoxCell,
                                    .labelBackground = CheckBackgroundCell,
                                    .labelBackgroundMargin = kBackMargin,
                                    .transparent = false,
                                    .labelText = kBoxLabels};

constexpr BoxButtonLook kRadios{.image = kButtonsImage,
                                .box = RadioCell,
                                .labelBackground = RadioBackgroundCell,
                                .labelBackgroundMargin = kBackMargin,
                                .transparent = false,
                                .labelText = kBoxLabels};

// Each bordered control has a border and a pattern of its own, so that a picture tells which
// object drew it.
BorderedLook Bordered(int which) {
    return {.border = NineGrid(kControlsImage, BorderCell(which), kBorderMargin, kStretchEdges),
            .pattern = ImagePart(kControlsImage, BackgroundCell(which), kTile),
            .window = kWindow,
            .text = kText,
            .disabledWindow = kDisabled};
}

GroupBoxLook GroupBox() {
    return {.frame = NineGrid(kControlsImage, kGroupFrame, kGroupMargin, kStretchEdges),
            .caption = NineGrid(kControlsImage, kGroupCaption, kGroupCaptionMargin, kStretchEdges),
            .captionWeight = 700,
            .text = kText,
            .captionColor = kRest,
            .transparent = false};
}

StaticLook Static() {
    return {.background = NineGrid(kControlsImage, kStaticBack, 2, kStretchEdges),
            .text = kText,
            .face = kFace,
            .transparent = false};
}

ProgressLook ProgressBar() {
    return {.track = NineGrid(kControlsImage, kProgressTrack, kProgressMargin, kStretchEdges),
            .fill = NineGrid(kControlsImage, kProgressFill, kProgressMargin, kStretchEdges),
            .text = kText,
            .trackColor = kWindow,
            .fillColor = kChecked,
            .percent = true};
}

std::function<std::unique_ptr<SkinObject>()> BorderedObject(const char* name, std::uint32_t type,
                                                            int which) {
    return [=] { return MakeBorderedControl(name, type, Bordered(which)); };
}

} // namespace

SkinLook Look() {
    // Family by family: frames and menus, buttons, bordered, range and item controls, the rest.
    return {.objects = {
                [] {
                    return MakeApplication("Lumivista full skin: every object type",
                                           "Skin Gallery");
                },
                [] { return MakeFrame(FrameRole::Main, Frames()); },
                [] { return MakeFrame(FrameRole::Dialog, Frames()); },
                [] { return MakePopupMenu(kPopupMenu); },
                PushButton,
                [] { return MakeCheckBox(kCheckBoxes); },
                [] { return MakeRadio(kRadios); },
                [] { return MakeGroupBox(GroupBox()); },
                [] { return MakeStatic(Static()); },
                BorderedObject("Edit", BorderedControlSkin::kEdit, BorderEdit),
                BorderedObject("ListBox", BorderedControlSkin::kListBox, BorderListBox),
                BorderedObject("IPAddress", BorderedControlSkin::kIpAddress, BorderIp),
                BorderedObject("ListView", BorderedControlSkin::kListView, BorderListView),
                BorderedObject("TreeView", BorderedControlSkin::kTreeView, BorderTreeView),
                BorderedObject("RichEdit", BorderedControlSkin::kRichEdit, BorderRichEdit),
                ComboBox,
                Slider,
                Spin,
                [] { return MakeProgressBar(ProgressBar()); },
                ScrollBar,
                Tab,
                Header,
                StatusBar,
                ToolBar,
                ControlBar,
                ReBar,
                Animate,
                Custom,
                Type2,
                Type39,
            },
            .images = Artwork(),
            .namedEntries = {{"Gallery", "Skin Gallery"}, {"Revision", "1.11"}}};
}

} // namespace full_skin
