// What a taskbar reads of an X display to list its tasks: the windows the manager manages (the
// root's _NET_CLIENT_LIST), the ones among them that ask to be left out
// (_NET_WM_STATE_SKIP_TASKBAR), and the window each one stays over (WM_TRANSIENT_FOR). Kept
// apart so that no X header meets the platform's own names.
#pragma once

#include <string>
#include <vector>

namespace lvtest {

struct TaskbarFacts {
    bool managed = false;      // in the manager's client list (never where no manager runs)
    bool skip_taskbar = false; // asks taskbars to leave it out
    std::string transient_for; // the window it stays over, as xdotool names it ("": none)
    // Whether a taskbar that lists every managed window not asking to be left out (as icewm's
    // and fluxbox's do, dialogs and all) shows an entry for it.
    bool Listed() const { return managed && !skip_taskbar; }
};

// The facts of a window named as xdotool names it; all false when it is gone.
TaskbarFacts TaskbarFactsOf(const std::string& display, const std::string& window);

struct OwnedWindow {
    std::string window;
    std::string owner;
};

// Checks a program's shown windows as a taskbar reads them: `main` (a window without an owner)
// does not ask to be left out; each owned window stays over its owner and asks to be left out.
// Under a manager (`managed`) the entries are read once the manager has taken every window into
// its list: `main` is the one listed.
void ExpectOnlyMainOnTheTaskbar(const std::string& display, bool managed, const std::string& main,
                                const std::vector<OwnedWindow>& owned);

} // namespace lvtest
