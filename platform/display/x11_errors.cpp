#include "display/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace lv::display {
namespace {

// What each connection's refused requests were. Each connection has its own serials (SDL's on
// the display thread, the shared windows' own one on the program's threads), so a refusal on one
// says nothing of a request on another.
struct Refusals {
    unsigned long last = 0;       // the serial of the last request refused (0: none yet)
    unsigned long quiet_from = 0; // refusals from this serial on are expected: not told (0: none)
};

std::mutex& refusals_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<Display*, Refusals>& refusals() {
    static auto* all = new std::map<Display*, Refusals>; // the handler may run as the program exits
    return *all;
}

// Each kind of failure (request, error) is told once: a window manager that refuses a request
// refuses it every time, and a log of thousands of lines hides the one that matters.
bool first_time(unsigned char request, unsigned char error) {
    // Kept to the very end: a refusal may be read as the display thread closes the connection
    // while the program's exit-time destructors run.
    static auto* told = new std::set<std::pair<unsigned char, unsigned char>>;
    std::lock_guard lock(refusals_mutex());
    return told->emplace(request, error).second;
}

int on_error(Display* display, XErrorEvent* error) {
    bool expected = false;
    {
        std::lock_guard lock(refusals_mutex());
        Refusals& r = refusals()[display];
        r.last = error->serial;
        expected = r.quiet_from != 0 && error->serial >= r.quiet_from;
    }
    if (!expected && first_time(error->request_code, error->error_code)) {
        char text[160] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr,
                     "Lumivista: the display refused a request (%s; request %d.%d, resource "
                     "0x%lx); the call fails and the program goes on\n",
                     text, error->request_code, error->minor_code, error->resourceid);
    }
    return 0;
}

[[noreturn]] int on_connection_lost(Display*) {
    // Nothing can be shown any more and Xlib may not be entered again; exit-time destructors
    // would wait for the display thread that is running this. End at once, saying why.
    std::fprintf(stderr, "Lumivista: the connection to the display was lost; ending\n");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void install_x_error_handlers() {
    XSetErrorHandler(&on_error);
    XSetIOErrorHandler(&on_connection_lost);
}

XErrorTrap::XErrorTrap(Display* display, bool expected)
    : m_display(display), m_first(NextRequest(display)), m_expected(expected) {
    std::lock_guard lock(refusals_mutex());
    Refusals& r = refusals()[display];
    // Serials only grow on a connection: a record beyond this one is of a connection closed
    // before this one was opened at the same place.
    if (r.last >= m_first)
        r = Refusals{};
    if (m_expected && r.quiet_from == 0)
        r.quiet_from = m_first;
    else
        m_expected = false; // an outer trap already expects them
}

XErrorTrap::~XErrorTrap() {
    if (!m_expected)
        return;
    // The answers to this trap's requests come while their refusals are still expected.
    XSync(m_display, False);
    std::lock_guard lock(refusals_mutex());
    refusals()[m_display].quiet_from = 0;
}

bool XErrorTrap::failed() {
    XSync(m_display, False);
    std::lock_guard lock(refusals_mutex());
    const unsigned long last = refusals()[m_display].last;
    return last != 0 && last >= m_first;
}

} // namespace lv::display
