// SIGTERM and SIGINT end a program as its own quit does: the main thread's message loop (or
// the modal loop it is in) receives WM_QUIT, so the program removes what it made on the way out.
#pragma once

namespace lv::window {

// Called once by main() on the thread that runs the message loop. A program that is not back
// in its message loop a few seconds after the signal, or that is sent a second one, ends as
// the signal's default action would have it.
void end_on_termination_signals();

// Returns `exit_code`, or ends the process by the signal that asked for the end, as a parent
// expects of a program ended by it.
int exit_after_termination_signal(int exit_code);

} // namespace lv::window
