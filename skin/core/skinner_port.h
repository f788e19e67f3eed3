// What the core asks of the window skinners without including them: the skinners' side
// installs its port when the toolkit starts (GlazeworkStartup does), before the first window is
// skinned. Until then the manager makes no skinner and the start-up sets nothing up.
#pragma once

#include "skin/core/skinner.h"

#include <memory>

class SkinnerPort {
public:
    virtual ~SkinnerPort() = default;

    // The skinners the manager makes on the hooks' behalf: a dialog's frame; a frame window
    // (menu bar, MDI client); a toolbar floating in a tool window of its own.
    virtual std::unique_ptr<Skinner> MakeDialogSkinner() = 0;
    virtual std::unique_ptr<Skinner> MakeFrameSkinner() = 0;
    virtual std::unique_ptr<Skinner> MakeToolbarSkinner() = 0;
    // The window classes the skinners own (the skinned popup menus); false when one cannot be
    // registered.
    virtual bool RegisterClasses(HINSTANCE instance) = 0;
    virtual void UnregisterClasses(HINSTANCE instance) = 0;
    // The interception of the scroll-bar functions that serves the drawn scroll bars.
    virtual void HookScrollApis() = 0;
    virtual void UnhookScrollApis() = 0;
};

namespace glazework {

// Makes the port the one the core asks (it is kept, not owned, and must outlive the toolkit).
void InstallSkinners(SkinnerPort& port);
// The installed port; null before the first installation.
SkinnerPort* Skinners();
// What GlazeworkStartup does once the port is installed: the first call in the process sets
// the toolkit up; every call hooks the calling thread. 0 without a port.
int StartToolkit(HINSTANCE instance);

} // namespace glazework
