// Idleness as a Wayland compositor tells it: on a Wayland session the X server (XWayland) sees
// only the input that goes to X programs, so the person's idleness is the compositor's to say,
// through the idle-notification protocol (ext-idle-notify-v1) or KDE's older one, which sway
// and KWin offer.
#pragma once

#include <memory>
#include <string>

namespace lv::session {

class CompositorIdle {
public:
    CompositorIdle();
    ~CompositorIdle();
    CompositorIdle(const CompositorIdle&) = delete;
    CompositorIdle& operator=(const CompositorIdle&) = delete;

    // Connects to $WAYLAND_DISPLAY and finds a seat and an idle protocol; false (and why) when
    // there is no compositor or it offers neither protocol.
    bool open(std::string& why);
    // The connection to wait on.
    int fd() const;
    // Asks to be told once nobody has touched the seat for `seconds`; replaces the earlier ask.
    void watch(long seconds);
    // Around the wait in poll(): sends what is queued before it, reads what came after it (the
    // poll's events on fd()). False once the connection is lost.
    bool before_wait();
    bool after_wait(short revents);
    // Whether the compositor said the seat became idle since the last call.
    bool take_idled();

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace lv::session
