// The objects only the full look holds, made from its layout and colours: the push button, the
// range and item controls, the custom object and object types 2 and 39.
#pragma once

#include "skin/core/animate_skin.h"
#include "skin/core/button_skin.h"
#include "skin/core/combo_box_skin.h"
#include "skin/core/custom_skin_object.h"
#include "skin/core/header_skin.h"
#include "skin/core/rebar_skin.h"
#include "skin/core/scroll_bar_skin.h"
#include "skin/core/skin_object_types_2_39.h"
#include "skin/core/slider_skin.h"
#include "skin/core/spin_skin.h"
#include "skin/core/status_bar_skin.h"
#include "skin/core/tab_skin.h"
#include "skin/core/tool_bar_skin.h"

#include <memory>

namespace full_skin {

std::unique_ptr<ButtonSkin> PushButton();
std::unique_ptr<ComboBoxSkin> ComboBox();
std::unique_ptr<SliderSkin> Slider();
std::unique_ptr<SpinSkin> Spin();
std::unique_ptr<ScrollBarSkin> ScrollBar();
std::unique_ptr<TabSkin> Tab();
std::unique_ptr<HeaderSkin> Header();
std::unique_ptr<StatusBarSkin> StatusBar();
std::unique_ptr<ToolBarSkin> ToolBar();
std::unique_ptr<ControlBarSkin> ControlBar();
std::unique_ptr<ReBarSkin> ReBar();
std::unique_ptr<AnimateSkin> Animate();
std::unique_ptr<CustomSkinObject> Custom();
std::unique_ptr<SkinObjectType2> Type2();
std::unique_ptr<SkinObjectType39> Type39();

} // namespace full_skin
