// Answers for the layer's modals (message boxes, dialogs, common dialogs), given before the call
// that opens them. Without a queued answer the layer takes the next line of the answer script
// named by the environment variable LUMIVISTA_ANSWERS (one answer per line: OK, Cancel, Yes, No,
// Retry, Abort, Ignore, Close, Help, TryAgain, Continue or a number; consumed in order across the
// process), and without that the modal's default. Tests and scripts give answers through the
// lv::testing side; every modal asks the lv::dialog side before it waits for a person.
#pragma once

#include "win32/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv::testing {

struct ModalAnswer {
    int result = 0; // the button or the dialog's end result (IDOK, IDNO, ...)
    // For modals with a window: called once the modal shows, drives it by injected input.
    // Message boxes without a window use result alone.
    std::function<void(HWND modal)> driver;
};

void push_modal_answer(ModalAnswer answer);
void push_message_box_answer(int button);

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    int result = 0;
};

std::vector<MessageBoxRecord> message_box_log();
std::vector<UINT> message_beep_log();

// Drops queued answers and empties the logs.
void clear_answers();
// Reads LUMIVISTA_ANSWERS again from its first line at the next modal.
void restart_answer_script();

} // namespace lv::testing

namespace lv::dialog {

// The next queued answer, else the next answer of the script, else nothing.
std::optional<testing::ModalAnswer> take_modal_answer();

// "OK", "cancel", "TryAgain", "7", ... -> the result id; nothing for an unknown word.
std::optional<int> parse_answer(std::string_view word);

// An answer that presses the dialog's control with the id, as a person would, so the dialog's
// own handlers run; IDOK and IDCANCEL without such a control arrive as the commands.
testing::ModalAnswer pressing_answer(int id);

void record_message_box(testing::MessageBoxRecord record);
void record_message_beep(UINT type);

} // namespace lv::dialog
