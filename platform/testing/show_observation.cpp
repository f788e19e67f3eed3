#include "testing/show_observation.h"

#include "testing/screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace lv::testing {

ShowObservation::ShowObservation() {
    if (const char* folder = std::getenv("LUMIVISTA_CAPTURE"))
        m_capture_folder = folder;
    if (const char* count = std::getenv("LUMIVISTA_QUIT_AFTER"))
        m_quit_after = std::max(0, std::atoi(count));
}

bool ShowObservation::slide_shown() {
    ++m_shown;
    if (!m_capture_folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(m_capture_folder, ignored);
        char name[32];
        std::snprintf(name, sizeof name, "slide-%03d.png", m_shown);
        save_screen_png((std::filesystem::path(m_capture_folder) / name).string());
    }
    return m_quit_after > 0 && m_shown == m_quit_after;
}

} // namespace lv::testing
