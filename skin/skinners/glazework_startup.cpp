// The public start-up lives here rather than in the core: the core knows the skinners only
// through the port they install, and a start-up that installs it first cannot forget it.
#include "skin/skinners/glazework_startup.h"

#include "skin/core/glazework.h"
#include "skin/core/skinner_port.h"
#include "skin/skinners/scroll_api_hooks.h"
#include "skin/skinners/skin_dialog_wnd.h"
#include "skin/skinners/skin_frame_wnd.h"
#include "skin/skinners/skin_popup_menu_wnd.h"
#include "skin/skinners/skin_tool_bar_wnd.h"

namespace {

class ToolkitSkinners final : public SkinnerPort {
public:
    std::unique_ptr<Skinner> MakeDialogSkinner() override {
        return std::make_unique<SkinDialogWnd>();
    }
    std::unique_ptr<Skinner> MakeFrameSkinner() override {
        return std::make_unique<SkinFrameWnd>();
    }
    // A floating toolbar has no skinned owner.
    std::unique_ptr<Skinner> MakeToolbarSkinner() override {
        return std::make_unique<SkinToolBarWnd>(nullptr);
    }
    bool RegisterClasses(HINSTANCE instance) override {
        return RegisterPopupMenuClass(instance) != FALSE;
    }
    void UnregisterClasses(HINSTANCE instance) override { UnregisterPopupMenuClass(instance); }
    void HookScrollApis() override { GlazeworkHookScrollApis(); }
    void UnhookScrollApis() override { GlazeworkUnhookScrollApis(); }
};

} // namespace

void GlazeworkInstallSkinners() {
    static ToolkitSkinners skinners;
    glazework::InstallSkinners(skinners);
}

int GlazeworkStartup(HINSTANCE instance, const char*, DWORD, DWORD) {
    GlazeworkInstallSkinners();
    return glazework::StartToolkit(instance);
}
