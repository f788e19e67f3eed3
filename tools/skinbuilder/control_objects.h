// The control objects more than one look holds, each made from that look's parts and colours;
// and the Application object that names a skin.
#pragma once

#include "skin/core/bordered_control_skin.h"
#include "skin/core/check_box_skin.h"
#include "skin/core/group_box_skin.h"
#include "skin/core/progress_skin.h"
#include "skin/core/skin_info.h"
#include "skin/core/static_skin.h"

#include <array>
#include <memory>

std::unique_ptr<SkinInfo> MakeApplication(const char* description, const char* application);

// Check boxes and radio buttons: a box per state, and a label background per state where the
// look has one.
struct BoxButtonLook {
    const char* image;
    RECT (*box)(int state);
    RECT (*labelBackground)(int state) = nullptr;
    int labelBackgroundMargin = 0;
    bool transparent = false;
    std::array<COLORREF, CheckBoxSkin::kStateCount> labelText;
};
std::unique_ptr<CheckBoxSkin> MakeCheckBox(const BoxButtonLook& look);
std::unique_ptr<RadioSkin> MakeRadio(const BoxButtonLook& look);

// Edit, list and view controls: a border, and a pattern tiled under the control's own pixels
// where the look has one.
struct BorderedLook {
    SkinNineGridRef border;
    SkinImageRef pattern{};
    COLORREF window;
    COLORREF text;
    COLORREF disabledWindow;
};
std::unique_ptr<BorderedControlSkin> MakeBorderedControl(const char* name, std::uint32_t type,
                                                         const BorderedLook& look);

struct GroupBoxLook {
    SkinNineGridRef frame;
    SkinNineGridRef caption{}; // a plate under the caption; empty for none
    LONG captionWeight;
    COLORREF text;
    COLORREF captionColor;
    bool transparent;
};
std::unique_ptr<GroupBoxSkin> MakeGroupBox(const GroupBoxLook& look);

struct StaticLook {
    SkinNineGridRef background{}; // empty for none
    COLORREF text;
    COLORREF face;
    bool transparent;
};
std::unique_ptr<StaticSkin> MakeStatic(const StaticLook& look);

struct ProgressLook {
    SkinNineGridRef track;
    SkinNineGridRef fill;
    COLORREF text;
    COLORREF trackColor;
    COLORREF fillColor;
    bool percent = false; // the bar shows its percentage
};
std::unique_ptr<ProgressSkin> MakeProgressBar(const ProgressLook& look);
