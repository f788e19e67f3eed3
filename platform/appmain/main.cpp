#include "mfc/winapp.h"
#include "window/mci_notify.h"
#include "window/termination_signals.h"

int main(int argc, char** argv) {
    lv::window::end_on_termination_signals();
    lv::window::install_mci_notify_poster();
    return lv::window::exit_after_termination_signal(lv::mfc::run_application(argc, argv));
}
