// The frame and popup-menu objects of a skin, made from a look's colours and extras; their
// images lie where frame_image_layout.h says, in the image the look names.
#pragma once

#include "skin/core/frame_skin.h"
#include "skin/core/popup_menu_skin.h"

#include <array>
#include <memory>
#include <optional>

// The text colours of menu items: normal, disabled, hot and open.
struct ItemTextColors {
    COLORREF normal;
    COLORREF disabled;
    COLORREF hot;
    COLORREF open;
};

// The menu bar every frame embeds. The bar and its titles are drawn from the colours where
// their grids are left empty.
struct MenuBarLook {
    ItemTextColors text;
    COLORREF bar;
    COLORREF hotTitle;
    COLORREF openTitle;
    // A maximised MDI child's buttons on the bar, in threes: normal, hot, pressed.
    std::array<SkinImageRef, 12> buttons;
    SkinNineGridRef hotTitleGrid{};
    SkinNineGridRef openTitleGrid{};
    SkinNineGridRef barGrid{};
};

// The main frame's title as an element of its own: text on a plate over the caption.
struct FrameTitleLook {
    RECT plate; // in the frame image
    int top;    // of the title in the caption
    COLORREF text;
    COLORREF shadow;
};

struct FrameLook {
    const char* image;
    COLORREF face;
    COLORREF inactiveFace;
    COLORREF client; // the dialogs' background
    COLORREF captionText;
    SkinTextEffect captionEffect;
    MenuBarLook menuBar;
    // The caption's corner parts narrowed to the icon and the buttons, so that the middle part,
    // where the title goes, is as wide as it can be.
    bool narrowCaptionCorners = false;
    // A context-help button on both frames, and a system-menu button on the dialog.
    bool helpButtons = false;
    // The MDI client's tile; empty for none.
    SkinImageRef mdiClientTile{};
    std::optional<FrameTitleLook> title{};
};

struct PopupMenuLook {
    const char* image;
    COLORREF background;
    ItemTextColors text; // normal, disabled and hot; menus have no open item
    COLORREF activeItem;
    COLORREF separator;
};

enum class FrameRole { Main, Dialog };

// "MainFrame" or "Dialog" with its caption buttons.
std::unique_ptr<FrameSkin> MakeFrame(FrameRole role, const FrameLook& look);
std::unique_ptr<PopupMenuSkin> MakePopupMenu(const PopupMenuLook& look);
