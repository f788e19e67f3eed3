#include "session/compositor_idle.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace lv::session {

struct CompositorIdle::State {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    org_kde_kwin_idle* kde_idle = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    org_kde_kwin_idle_timeout* kde_timeout = nullptr;
    bool idled = false;
    bool reading = false;
};

namespace {

using State = CompositorIdle::State;

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
    auto* state = static_cast<State*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat)
        state->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        state->notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        state->kde_idle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

void on_global_remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {on_global, on_global_remove};

void on_idled(void* data, ext_idle_notification_v1*) {
    static_cast<State*>(data)->idled = true;
}
void on_resumed(void*, ext_idle_notification_v1*) {}
const ext_idle_notification_v1_listener kNotificationListener = {on_idled, on_resumed};

void on_kde_idle(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<State*>(data)->idled = true;
}
void on_kde_resumed(void*, org_kde_kwin_idle_timeout*) {}
const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = {on_kde_idle, on_kde_resumed};

void drop_watch(State& state) {
    if (state.notification)
        ext_idle_notification_v1_destroy(state.notification);
    if (state.kde_timeout)
        org_kde_kwin_idle_timeout_release(state.kde_timeout);
    state.notification = nullptr;
    state.kde_timeout = nullptr;
}

} // namespace

CompositorIdle::CompositorIdle() : m_state(std::make_unique<State>()) {}

CompositorIdle::~CompositorIdle() {
    State& s = *m_state;
    if (!s.display)
        return;
    if (s.reading)
        wl_display_cancel_read(s.display);
    drop_watch(s);
    if (s.notifier)
        ext_idle_notifier_v1_destroy(s.notifier);
    if (s.kde_idle)
        org_kde_kwin_idle_destroy(s.kde_idle);
    if (s.seat)
        wl_seat_destroy(s.seat);
    if (s.registry)
        wl_registry_destroy(s.registry);
    wl_display_disconnect(s.display);
}

bool CompositorIdle::open(std::string& why) {
    State& s = *m_state;
    s.display = wl_display_connect(nullptr);
    if (!s.display) {
        why = "the Wayland compositor cannot be reached";
        return false;
    }
    s.registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(s.registry, &kRegistryListener, &s);
    if (wl_display_roundtrip(s.display) < 0) {
        why = "the Wayland compositor does not answer";
        return false;
    }
    if (!s.seat || (!s.notifier && !s.kde_idle)) {
        why = "the Wayland compositor tells no idleness (neither idle-notification protocol)";
        return false;
    }
    return true;
}

int CompositorIdle::fd() const {
    return m_state->display ? wl_display_get_fd(m_state->display) : -1;
}

void CompositorIdle::watch(long seconds) {
    State& s = *m_state;
    drop_watch(s);
    const auto ms = static_cast<uint32_t>(seconds * 1000);
    if (s.notifier) {
        s.notification = ext_idle_notifier_v1_get_idle_notification(s.notifier, ms, s.seat);
        ext_idle_notification_v1_add_listener(s.notification, &kNotificationListener, &s);
    } else {
        s.kde_timeout = org_kde_kwin_idle_get_idle_timeout(s.kde_idle, s.seat, ms);
        org_kde_kwin_idle_timeout_add_listener(s.kde_timeout, &kKdeTimeoutListener, &s);
    }
    s.idled = false;
}

bool CompositorIdle::before_wait() {
    State& s = *m_state;
    while (wl_display_prepare_read(s.display) != 0)
        if (wl_display_dispatch_pending(s.display) < 0)
            return false;
    s.reading = true;
    return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
}

bool CompositorIdle::after_wait(short revents) {
    State& s = *m_state;
    s.reading = false;
    if (revents & POLLIN) {
        if (wl_display_read_events(s.display) < 0)
            return false;
    } else {
        wl_display_cancel_read(s.display);
    }
    if (revents & (POLLERR | POLLHUP))
        return false;
    return wl_display_dispatch_pending(s.display) >= 0;
}

bool CompositorIdle::take_idled() {
    const bool idled = m_state->idled;
    m_state->idled = false;
    return idled;
}

} // namespace lv::session
