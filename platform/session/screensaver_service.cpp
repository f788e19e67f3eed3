// The screen-saver service. It lets the X server keep the time: the server's own screen saver is
// set to the wait, with a window of the service standing in for the blanking, so the server
// counts idleness from the last key or pointer input, stops counting while a program suspends it
// (MIT-SCREEN-SAVER, as video players and other desktop programs do) and starts again when a
// program resets it. The service sleeps in poll() until the server says its saver came on (or
// the registry's hive changes, or a signal comes), then starts the active saver with /s. Waits
// longer than the server can hold finish on a SYNC IDLETIME alarm.
#include "session/screensaver_service.h"
#include "session/compositor_idle.h"
#include "system/paths.h"
#include "win32/system.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/sync.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace lv::session {
namespace {

// The X server keeps its screen-saver timeout in 16 bits of seconds.
constexpr long kLongestServerTimeout = 32767;
constexpr char kHiveFile[] = "HKEY_CURRENT_USER.reg";

void say(const char* text) {
    std::fprintf(stderr, "Lumivista screen saver service: %s\n", text);
}

int display_gone(Display*) {
    // The session ended: so does the service, quietly.
    std::_Exit(0);
}

int refused_request = 0;
int note_refusal(Display*, XErrorEvent* error) {
    refused_request = error->error_code;
    return 0;
}

class Service {
public:
    int run();

private:
    bool claim_display();
    bool use_server_saver();
    void find_idle_counter();
    int watch_hive();
    void apply_settings();
    void server_saver_changed(bool on);
    void arm_long_wait();
    void drop_long_wait();
    void start_saver();
    bool waited_long_enough();
    void say_once(const std::string& text);
    void restore_display();

    Display* m_display = nullptr;
    Window m_root = 0;
    Window m_window = 0;
    Atom m_service = None;
    Atom m_show = None;
    int m_saver_event = 0;
    int m_sync_event = 0;
    bool m_sync = false;
    XSyncCounter m_idle = None;
    XSyncAlarm m_alarm = None;
    bool m_attributes_set = false;
    int m_saved_timeout = 0, m_saved_interval = 0, m_saved_blanking = 0, m_saved_exposures = 0;
    long m_server_timeout = -1;
    bool m_server_saver_on = false;
    bool m_server_saver_used = false;
    // On a Wayland session: the compositor's idleness, where it tells it.
    std::unique_ptr<CompositorIdle> m_compositor;
    long m_compositor_wait = -1;
    SaverSettings m_settings;
    std::string m_said;
};

bool Service::claim_display() {
    m_service = XInternAtom(m_display, kServiceSelection, False);
    m_show = XInternAtom(m_display, kShowSelection, False);
    if (XGetSelectionOwner(m_display, m_service) != None) {
        say("a service already runs on this display");
        return false;
    }
    m_window = XCreateSimpleWindow(m_display, m_root, -1, -1, 1, 1, 0, 0, 0);
    const long pid = static_cast<long>(::getpid());
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    // Told when another service takes the display over (the two started at the same moment).
    XSelectInput(m_display, m_window, StructureNotifyMask);
    XSetSelectionOwner(m_display, m_service, m_window, CurrentTime);
    if (XGetSelectionOwner(m_display, m_service) != m_window) {
        say("a service already runs on this display");
        return false;
    }
    return true;
}

bool Service::use_server_saver() {
    int error_base = 0;
    if (!XScreenSaverQueryExtension(m_display, &m_saver_event, &error_base)) {
        say("the X server has no screen-saver extension: no screen saver starts");
        return false;
    }
    XGetScreenSaver(m_display, &m_saved_timeout, &m_saved_interval, &m_saved_blanking,
                    &m_saved_exposures);
    m_server_saver_used = true;
    // A window of ours stands in for the server's blanking (the show draws its own screen); it
    // sits off the screen and takes no input.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    refused_request = 0;
    XScreenSaverSetAttributes(m_display, m_root, -1, -1, 1, 1, 0, 0, InputOnly, nullptr,
                              CWOverrideRedirect, &attributes);
    XSync(m_display, False);
    m_attributes_set = refused_request == 0;
    if (!m_attributes_set)
        say("another program draws the X server's screen saver; it shows before the saver does");
    XScreenSaverSelectInput(m_display, m_root, ScreenSaverNotifyMask);
    return true;
}

void Service::find_idle_counter() {
    int error_base = 0, major = 0, minor = 0;
    if (!XSyncQueryExtension(m_display, &m_sync_event, &error_base) ||
        !XSyncInitialize(m_display, &major, &minor))
        return;
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(m_display, &count);
    for (int i = 0; counters && i < count; ++i)
        if (std::strcmp(counters[i].name, "IDLETIME") == 0)
            m_idle = counters[i].counter;
    if (counters)
        XSyncFreeSystemCounterList(counters);
    m_sync = m_idle != None;
}

int Service::watch_hive() {
    const std::string folder = lv::layer_root() + "/registry";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0)
        return -1;
    // Writers replace the hive by a rename; a first writer may also create it in place.
    if (::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Service::say_once(const std::string& text) {
    if (text == m_said)
        return;
    m_said = text;
    if (!text.empty())
        say(text.c_str());
}

void Service::apply_settings() {
    m_settings = read_saver_settings();
    if (!m_settings.active)
        say_once("screen saving is off");
    else
        say_once(m_settings.refusal);
    if (m_compositor) {
        if (m_settings.wait_seconds != m_compositor_wait) {
            m_compositor_wait = m_settings.wait_seconds;
            m_compositor->watch(m_compositor_wait);
        }
        return;
    }
    const long timeout = std::min(m_settings.wait_seconds, kLongestServerTimeout);
    if (timeout != m_server_timeout) {
        m_server_timeout = timeout;
        XSetScreenSaver(m_display, static_cast<int>(timeout), 0, DontPreferBlanking,
                        AllowExposures);
    }
    if (m_server_saver_on) {
        drop_long_wait();
        arm_long_wait();
    }
    XFlush(m_display);
}

void Service::arm_long_wait() {
    if (!m_sync)
        return;
    XSyncAlarmAttributes attributes{};
    attributes.trigger.counter = m_idle;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.test_type = XSyncPositiveComparison;
    const long long ms = static_cast<long long>(m_settings.wait_seconds) * 1000;
    XSyncIntsToValue(&attributes.trigger.wait_value, static_cast<unsigned>(ms & 0xffffffffLL),
                     static_cast<int>(ms >> 32));
    XSyncIntToValue(&attributes.delta, 0);
    attributes.events = True;
    m_alarm = XSyncCreateAlarm(m_display,
                               XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue |
                                   XSyncCADelta | XSyncCAEvents,
                               &attributes);
}

void Service::drop_long_wait() {
    if (m_alarm != None)
        XSyncDestroyAlarm(m_display, m_alarm);
    m_alarm = None;
}

void Service::server_saver_changed(bool on) {
    m_server_saver_on = on;
    drop_long_wait();
    if (!on)
        return;
    if (m_settings.wait_seconds <= m_server_timeout)
        start_saver();
    else if (m_sync)
        arm_long_wait(); // the alarm fires at once where the wait has passed already
    else
        say_once("the X server cannot count a wait this long: no screen saver starts");
    XFlush(m_display);
}

void Service::start_saver() {
    m_settings = read_saver_settings();
    if (!m_settings.active) {
        say_once("screen saving is off");
        return;
    }
    if (!m_settings.refusal.empty()) {
        say_once(m_settings.refusal);
        return;
    }
    if (XGetSelectionOwner(m_display, m_show) != None)
        return; // a show runs already
    if (m_server_saver_used && !waited_long_enough())
        return; // the wait grew meanwhile: the alarm set for the new one comes back here
    const std::string command = "\"" + m_settings.saver + "\" /s";
    if (WinExec(command.c_str(), SW_SHOWNORMAL) <= 31)
        say_once("the chosen screen saver " + m_settings.saver + " cannot be started");
    else
        say_once({});
}

bool Service::waited_long_enough() {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return true;
    const bool asked = XScreenSaverQueryInfo(m_display, m_root, info) != 0;
    const unsigned long idle_ms = info->idle;
    XFree(info);
    // The server's clock and its timer agree to the millisecond; a little slack all the same.
    return !asked || idle_ms + 250 >= static_cast<unsigned long>(m_settings.wait_seconds) * 1000;
}

void Service::restore_display() {
    drop_long_wait();
    if (m_attributes_set)
        XScreenSaverUnsetAttributes(m_display, m_root);
    if (m_server_saver_used)
        XSetScreenSaver(m_display, m_saved_timeout, m_saved_interval, m_saved_blanking,
                        m_saved_exposures);
    XCloseDisplay(m_display);
    m_compositor.reset();
}

int Service::run() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    const int signals = ::signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);

    XSetIOErrorHandler(display_gone);
    XSetErrorHandler(note_refusal);
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        say("the display cannot be opened");
        return 1;
    }
    m_root = DefaultRootWindow(m_display);
    if (!claim_display()) {
        XCloseDisplay(m_display);
        return 0;
    }
    // On a Wayland session the X server's idle time sees only the input to X programs: the
    // compositor's word alone counts there.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool on_wayland = wayland && *wayland;
    bool idle_known = true;
    if (on_wayland) {
        m_compositor = std::make_unique<CompositorIdle>();
        std::string why;
        if (!m_compositor->open(why)) {
            say((why + ": no screen saver starts").c_str());
            m_compositor.reset();
            idle_known = false;
        }
    } else if (!use_server_saver()) {
        XCloseDisplay(m_display);
        return 1;
    }
    find_idle_counter();
    const int hive = watch_hive();
    if (hive < 0)
        say("the registry cannot be watched: changes take effect at the next start");
    if (idle_known)
        apply_settings();

    int status = 0;
    for (;;) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (m_server_saver_used && event.type == m_saver_event + ScreenSaverNotify) {
                const auto& notify = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
                server_saver_changed(notify.state == ScreenSaverOn);
            } else if (m_sync && event.type == m_sync_event + XSyncAlarmNotify) {
                const auto& alarm = reinterpret_cast<const XSyncAlarmNotifyEvent&>(event);
                if (alarm.alarm == m_alarm && m_server_saver_on) {
                    drop_long_wait();
                    start_saver();
                }
            } else if (event.type == SelectionClear) {
                say("another service took the display over");
                restore_display();
                return 0;
            }
        }
        if (m_compositor && !m_compositor->before_wait()) {
            say("the Wayland compositor went away");
            break;
        }
        pollfd fds[4] = {{ConnectionNumber(m_display), POLLIN, 0},
                         {hive, POLLIN, 0},
                         {signals, POLLIN, 0},
                         {m_compositor ? m_compositor->fd() : -1, POLLIN, 0}};
        const int woke = ::poll(fds, 4, -1);
        if (m_compositor) {
            if (!m_compositor->after_wait(woke < 0 ? 0 : fds[3].revents)) {
                say("the Wayland compositor went away");
                break;
            }
            if (m_compositor->take_idled())
                start_saver();
            XFlush(m_display);
        }
        if (woke < 0)
            continue;
        if (fds[2].revents & POLLIN)
            break;
        if (fds[1].revents & POLLIN) {
            alignas(inotify_event) char buffer[4096];
            bool hive_changed = false;
            for (ssize_t n; (n = ::read(hive, buffer, sizeof buffer)) > 0;) {
                for (char* at = buffer; at < buffer + n;) {
                    auto* change = reinterpret_cast<inotify_event*>(at);
                    if (change->len > 0 && std::strcmp(change->name, kHiveFile) == 0)
                        hive_changed = true;
                    at += sizeof(inotify_event) + change->len;
                }
            }
            if (hive_changed && idle_known)
                apply_settings();
        }
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            status = 0;
            break;
        }
    }
    restore_display();
    return status;
}

} // namespace

int run_screensaver_service() {
    Service service;
    return service.run();
}

} // namespace lv::session
