#include "tests/support/task_list.h"

#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

namespace lvtest {
namespace {

// A window gone between the look at the list and the look at it is an X error, which Xlib's
// own handler would answer by ending the test.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

std::vector<unsigned long> Values(Display* x, Window window, const char* property, Atom type) {
    std::vector<unsigned long> values;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, 4096, False, type,
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace

TaskbarFacts TaskbarFactsOf(const std::string& display, const std::string& window) {
    TaskbarFacts facts;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return facts;
    auto* was = XSetErrorHandler(IgnoreError);
    const Window id = std::strtoul(window.c_str(), nullptr, 10);
    const auto clients = Values(x, DefaultRootWindow(x), "_NET_CLIENT_LIST", XA_WINDOW);
    facts.managed = std::find(clients.begin(), clients.end(), id) != clients.end();
    const auto states = Values(x, id, "_NET_WM_STATE", XA_ATOM);
    const Atom skip = XInternAtom(x, "_NET_WM_STATE_SKIP_TASKBAR", False);
    facts.skip_taskbar = std::find(states.begin(), states.end(), skip) != states.end();
    Window owner = 0;
    if (XGetTransientForHint(x, id, &owner) && owner)
        facts.transient_for = std::to_string(owner);
    XSync(x, False);
    XSetErrorHandler(was);
    XCloseDisplay(x);
    return facts;
}

void ExpectOnlyMainOnTheTaskbar(const std::string& display, bool managed, const std::string& main,
                                const std::vector<OwnedWindow>& owned) {
    if (managed) {
        std::vector<std::string> all{main};
        for (const OwnedWindow& o : owned)
            all.push_back(o.window);
        EXPECT_TRUE(Eventually([&] {
            return std::all_of(all.begin(), all.end(), [&](const std::string& window) {
                return TaskbarFactsOf(display, window).managed;
            });
        })) << "the manager did not take every window into its client list";
    }
    const TaskbarFacts facts = TaskbarFactsOf(display, main);
    EXPECT_FALSE(facts.skip_taskbar) << "the main window " << main << " asks to be left out";
    EXPECT_EQ(facts.Listed(), managed) << "the main window " << main;
    for (const OwnedWindow& o : owned) {
        const TaskbarFacts f = TaskbarFactsOf(display, o.window);
        EXPECT_TRUE(f.skip_taskbar)
            << o.window << ", owned by " << o.owner << ", does not ask to be left off the taskbar";
        EXPECT_FALSE(f.Listed()) << o.window << ", owned by " << o.owner << ", is listed";
        EXPECT_EQ(f.transient_for, o.owner) << o.window << " does not stay over its owner";
    }
}

} // namespace lvtest
