// Headless observation of a slide show, for the people and tests who watch it from outside:
// LUMIVISTA_CAPTURE=DIR writes the screen as a numbered PNG each time a slide is on screen,
// LUMIVISTA_QUIT_AFTER=N ends the show after N slides. Both are read once, as the show starts.
#pragma once

#include <string>

namespace lv::testing {

class ShowObservation {
public:
    ShowObservation();

    // Called once a slide is fully shown; true exactly once, when the show should now end.
    bool slide_shown();

    int slides_shown() const { return m_shown; }

private:
    std::string m_capture_folder;
    int m_quit_after = 0;
    int m_shown = 0;
};

} // namespace lv::testing
