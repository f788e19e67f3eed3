#include "desk/desk_applet.h"
#include "mfc/winapp.h"
#include "session/screensaver_service.h"
#include "system/applets.h"
#include "window/mci_notify.h"
#include "window/termination_signals.h"

#include <cstring>

int main(int argc, char** argv) {
    // Any program of the layer serves as the desktop's screen-saver service when asked.
    if (argc == 2 && std::strcmp(argv[1], lv::session::kServiceSwitch) == 0)
        return lv::session::run_screensaver_service();
    lv::window::end_on_termination_signals();
    // Started again as one of the layer's control-panel pieces (ShellExecute of desk.cpl).
    if (const std::optional<int> code = lv::desk::run_applet_if_asked())
        return lv::window::exit_after_termination_signal(*code);
    lv::applets::executable_runs_applets();
    lv::window::install_mci_notify_poster();
    return lv::window::exit_after_termination_signal(lv::mfc::run_application(argc, argv));
}
