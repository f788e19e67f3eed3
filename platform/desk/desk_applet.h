// Running a control-panel piece of the layer in place of the program (see system/applets.h).
#pragma once

#include <optional>

namespace lv::desk {

// Runs the piece the environment names and gives its exit code; nothing when it names none.
// The name is taken out of the environment first, so that programs the piece starts run as
// themselves.
std::optional<int> run_applet_if_asked();

} // namespace lv::desk
