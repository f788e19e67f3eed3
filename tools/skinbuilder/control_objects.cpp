#include "tools/skinbuilder/control_objects.h"

#include "tools/skinbuilder/skin_parts.h"

#include "tools/artkit/canvas.h"

using namespace skin_parts;

namespace {

template <typename Box>
std::unique_ptr<Box> BoxButton(const char* name, const BoxButtonLook& look) {
    auto button = std::make_unique<Box>();
    button->SetName(name);
    button->font = UiFont(400, look.labelText[CheckBoxSkin::Normal]);
    button->transparent = look.transparent ? 1 : 0;
    for (int s = 0; s < CheckBoxSkin::kStateCount; ++s) {
        if (look.labelBackground)
            button->states[s].background = NineGrid(look.image, look.labelBackground(s),
                                                    look.labelBackgroundMargin, kStretchEdges);
        button->states[s].box = ImagePart(look.image, look.box(s), kCopyClipped);
        button->states[s].effect = PlainText(look.labelText[static_cast<std::size_t>(s)]);
    }
    return button;
}

} // namespace

std::unique_ptr<SkinInfo> MakeApplication(const char* description, const char* application) {
    auto info = std::make_unique<SkinInfo>();
    info->SetName("Application");
    // Artwork pixels in the key colour are transparent.
    info->color3 = Canvas::kKey;
    info->useTransparentColor = 1;
    SetText(info->author, "Lumivista");
    SetText(info->description, description);
    SetText(info->application, application);
    return info;
}

std::unique_ptr<CheckBoxSkin> MakeCheckBox(const BoxButtonLook& look) {
    return BoxButton<CheckBoxSkin>("CheckBox", look);
}

std::unique_ptr<RadioSkin> MakeRadio(const BoxButtonLook& look) {
    return BoxButton<RadioSkin>("Radio", look);
}

std::unique_ptr<BorderedControlSkin> MakeBorderedControl(const char* name, std::uint32_t type,
                                                         const BorderedLook& look) {
    auto control = std::make_unique<BorderedControlSkin>(type);
    control->SetName(name);
    control->font = UiFont(400, look.text);
    control->background = look.border;
    control->backgroundImage = look.pattern;
    control->color1 = look.window;
    control->color2 = look.text;
    control->color3 = look.disabledWindow;
    return control;
}

std::unique_ptr<GroupBoxSkin> MakeGroupBox(const GroupBoxLook& look) {
    auto group = std::make_unique<GroupBoxSkin>();
    group->SetName("GroupBox");
    group->font = UiFont(look.captionWeight, look.text);
    group->background = look.frame;
    group->captionImage = look.caption;
    group->captionColor = look.captionColor;
    group->effect = PlainText(look.text);
    group->transparent = look.transparent ? 1 : 0;
    return group;
}

std::unique_ptr<StaticSkin> MakeStatic(const StaticLook& look) {
    auto text = std::make_unique<StaticSkin>();
    text->SetName("Static");
    text->font = UiFont(400, look.text);
    text->background = look.background;
    text->transparent = look.transparent ? 1 : 0;
    text->color1 = look.face;
    text->effect = PlainText(look.text);
    return text;
}

std::unique_ptr<ProgressSkin> MakeProgressBar(const ProgressLook& look) {
    auto progress = std::make_unique<ProgressSkin>();
    progress->SetName("ProgressBar");
    progress->font = UiFont(400, look.text);
    progress->background = look.track;
    progress->progressImage = look.fill;
    progress->color1 = look.trackColor;
    progress->color2 = look.fillColor;
    progress->usePercent = look.percent ? 1 : 0;
    return progress;
}
