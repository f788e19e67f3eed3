// Display Properties on its Screen Saver page, in the layer's own plain look: the savers of the
// system folder and "(None)", a monitor whose screen shows the chosen saver's preview (the
// saver started with /p and the screen's handle, which is shared with it), Settings (/c) and
// Preview (/s) with the monitor's preview stopped meanwhile, and the wait; OK and Apply store
// the choice the platform's way.
#pragma once

namespace lv::desk {

// Runs the dialog until it is closed; the exit code.
int run_display_properties();

} // namespace lv::desk
