#include "controls/press_repeater.h"

namespace lv::controls {

void PressRepeater::start(HWND hwnd) {
    stop(hwnd);
    if (SetTimer(hwnd, m_first_id, m_timing.first_ms, nullptr))
        m_running = m_first_id;
}

void PressRepeater::stop(HWND hwnd) {
    if (!m_running)
        return;
    KillTimer(hwnd, m_running);
    m_running = 0;
}

bool PressRepeater::due(HWND hwnd, WPARAM id) {
    if (!owns(id))
        return false;
    const bool lost = m_end == RepeatEnd::release_or_capture_loss && GetCapture() != hwnd;
    if (m_running != id || lost) {
        stop(hwnd);
        KillTimer(hwnd, id);
        return false;
    }
    if (m_first_id != m_every_id)
        KillTimer(hwnd, m_first_id);
    m_running = SetTimer(hwnd, m_every_id, m_timing.every_ms, nullptr) ? m_every_id : 0;
    return true;
}

} // namespace lv::controls
