// The desktop's part for screen savers on an X display: a service of the layer, one per display,
// that starts the active saver with /s once nobody has touched keyboard or pointer for the wait,
// and the mark by which every process of the layer on the display knows that a show runs.
#pragma once

#include "win32/types.h"

#include <optional>
#include <string>

namespace lv::session {

// The switch that makes any program of the layer run as the service instead of itself; the
// layer's main() reads it before the program starts.
inline constexpr char kServiceSwitch[] = "--screensaver-service";
// The autostart entry's file name under $XDG_CONFIG_HOME/autostart.
// The X selections: held by the service (one per display) and by a process while it shows a saver.
inline constexpr char kServiceSelection[] = "_LUMIVISTA_SCREENSAVER_SERVICE";
inline constexpr char kShowSelection[] = "_LUMIVISTA_SCREENSAVER_RUNNING";
inline constexpr char kAutostartName[] = "lumivista-screensaver.desktop";
// The platform's wait where none is stored, and the longest the display settings offer.
inline constexpr long kDefaultWaitSeconds = 600;
inline constexpr long kLongestWaitSeconds = 9999L * 60;

// Runs the service on $DISPLAY until the display ends, another service takes over or it is told
// to end (SIGTERM, SIGINT, SIGHUP). The exit code.
int run_screensaver_service();

// What the service reads under HKEY_CURRENT_USER\Control Panel\Desktop.
struct SaverSettings {
    bool active = true;
    long wait_seconds = kDefaultWaitSeconds;
    // "SCRNSAVE.EXE" as stored; empty when none is stored.
    std::string saver;
    // Set when the stored saver cannot be started; says why, for the service's message.
    std::string refusal;
};
SaverSettings read_saver_settings();
// The wait a stored "ScreenSaveTimeOut" text means: a whole number of seconds from 1 up; larger
// than the longest wait, the longest; anything else (0, negative, not a number) the default.
long wait_from_text(const std::string& text);

// The activation (SPI_SETSCREENSAVEACTIVE stored): on a desktop session, registers the service
// for the person's later sessions (the autostart entry, rewritten) and starts it on the current
// display, where it ends at once when one already runs. Does nothing without a real X display.
void service_wanted();
// The autostart entry's text for a program (host path) and the layer root it should use (empty:
// the default); nothing when the path cannot be written into an entry.
std::optional<std::string> autostart_entry(const std::string& program, const std::string& root);

// A show of this process runs (true) or ended (false): while any does, the display carries the
// mark. No effect without a real X display.
void mark_show_running(bool running);
// Whether any process of the layer shows a saver on this process's X display.
bool show_running_on_display();

} // namespace lv::session
