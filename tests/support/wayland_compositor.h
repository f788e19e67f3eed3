// A private headless Wayland compositor (sway, with XWayland) for the tests of what the layer does
// on a Wayland session. sway refuses to run as root: under root it runs as the unprivileged
// "nobody".
#pragma once

#include "tests/support/virtual_display.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lvtest {

class HeadlessCompositor {
public:
    // Whether sway and XWayland are installed (and, under root, setpriv to leave root and xhost
    // to let root's programs onto XWayland).
    static bool Installed();
    // Starts sway on the headless backend with XWayland and waits until both accept clients.
    HeadlessCompositor();
    ~HeadlessCompositor();
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

    bool Running() const { return !m_wayland.empty() && !m_x.empty(); }
    // WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY (XWayland's) for its clients.
    const std::string& WaylandDisplay() const { return m_wayland; }
    std::string RuntimeDir() const { return (m_folder / "run").string(); }
    const std::string& XDisplay() const { return m_x; }
    std::string Output() const { return m_sway ? m_sway->Output() : std::string(); }

private:
    // A short name of its own: the compositor's socket path must fit in 108 bytes.
    std::filesystem::path m_folder;
    std::unique_ptr<BackgroundProgram> m_sway;
    std::string m_wayland;
    std::string m_x;
};

} // namespace lvtest
