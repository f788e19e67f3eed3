#include "desk/desk_applet.h"
#include "mfc/winapp.h"
#include "system/applets.h"
#include "window/mci_notify.h"

int main(int argc, char** argv) {
    // Started again as one of the layer's control-panel pieces (ShellExecute of desk.cpl).
    if (const std::optional<int> code = lv::desk::run_applet_if_asked())
        return *code;
    lv::applets::executable_runs_applets();
    lv::window::install_mci_notify_poster();
    return lv::mfc::run_application(argc, argv);
}
