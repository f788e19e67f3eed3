// The control-panel pieces the layer provides. Each is built into every program of the layer;
// ShellExecute of one starts the calling program's own executable again, in a process of its
// own, with the piece's name in kAppletVariable, and the program runs that piece instead of
// itself (see desk/desk_applet.h).
#pragma once

#include <string>
#include <string_view>

namespace lv::applets {

inline constexpr char kAppletVariable[] = "LUMIVISTA_APPLET";
inline constexpr char kDisplayProperties[] = "desk.cpl";

// The piece a ShellExecute of `file` with `parameters` opens: "rundll32.exe" with
// "shell32.dll,Control_RunDLL desk.cpl,...", "desk.cpl" and "control.exe desk.cpl" open Display
// Properties. Empty for anything else.
std::string applet_of(std::string_view file, std::string_view parameters);

// Whether this process's executable can be started again as a piece: a program's main() (the
// one every program of the layer has) says so; other executables, such as test runners,
// cannot, and ShellExecute of a piece fails there as it does where the piece is missing.
void executable_runs_applets();
bool applets_available();

} // namespace lv::applets
