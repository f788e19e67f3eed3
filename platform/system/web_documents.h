// Web addresses and HTML documents go to the person's browser through the desktop's handler
// (`xdg-open` on PATH), unless the layer's own registry names a handler for them.
#pragma once

#include "win32/types.h"

#include <string>

namespace lv {

// True for what only a browser opens: an http or https address (or one beginning "www."), or
// an .htm/.html document.
bool is_web_document(const std::string& file);

// Opens `file` (a web address, or a document by its Windows path) in the browser. Returns the
// result ShellExecute gives: above 32 when the handler started, else the platform's error
// (SE_ERR_NOASSOC when nothing here opens web pages or the registry's handler is the caller's
// to run, SE_ERR_FNF for a missing document).
HINSTANCE open_web_document(const std::string& file);

// Starts a host program with one argument, detached; 0 when it runs, else the errno that
// stopped it.
int start_host_program(const std::string& program, const std::string& argument);

} // namespace lv
