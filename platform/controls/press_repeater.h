// A press that repeats while it is held: the arrows and tracks of scroll bars, the up-down
// arrows and the trackbar's page clicks. The owner acts once at the press and starts the
// repeater; its window's WM_TIMER then asks `due`, which answers true after the first delay and
// at every interval after it. The repeat ends at the release (`stop`), and, for an owner that
// asks for it, by itself once the window no longer holds the capture.
#pragma once

#include "win32/window.h"

namespace lv::controls {

struct RepeatTiming {
    UINT first_ms = 0; // from the press to the first repeat
    UINT every_ms = 0; // between repeats
};

// When a repeat ends: at the release only (the skinners, whose release may come after the
// capture went elsewhere), or also as soon as the window has lost the capture.
enum class RepeatEnd { release, release_or_capture_loss };

class PressRepeater {
public:
    PressRepeater(UINT_PTR timer_id, RepeatTiming timing, RepeatEnd end)
        : PressRepeater(timer_id, timer_id, timing, end) {}
    // The first delay and the interval each under a timer id of their own.
    PressRepeater(UINT_PTR first_id, UINT_PTR every_id, RepeatTiming timing, RepeatEnd end)
        : m_first_id(first_id), m_every_id(every_id), m_timing(timing), m_end(end) {}

    // Arms the first delay (again, when it already runs).
    void start(HWND hwnd);
    void stop(HWND hwnd);
    bool running() const { return m_running != 0; }
    // Whether a WM_TIMER id is one of the repeater's.
    bool owns(WPARAM id) const { return id == m_first_id || id == m_every_id; }
    // For the repeater's WM_TIMER: true when the press repeats now; the first delay gives way
    // to the interval. A timer of a repeat that ended is killed.
    bool due(HWND hwnd, WPARAM id);

private:
    UINT_PTR m_first_id;
    UINT_PTR m_every_id;
    RepeatTiming m_timing;
    RepeatEnd m_end;
    UINT_PTR m_running = 0; // the id of the timer that runs, 0 for none
};

} // namespace lv::controls
