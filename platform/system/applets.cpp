#include "system/applets.h"

#include "system/paths.h"

#include <atomic>

namespace lv::applets {
namespace {

std::string base_name(std::string_view path) {
    const auto sep = path.find_last_of("\\/");
    return to_lower_ascii(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

// The first word of the parameters, up to a blank or a comma.
std::string first_word(std::string_view text, const char* ends) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    const auto end = text.find_first_of(ends, start);
    return to_lower_ascii(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::atomic<bool> g_runs_applets{false};

} // namespace

void executable_runs_applets() {
    g_runs_applets = true;
}

bool applets_available() {
    return g_runs_applets;
}

std::string applet_of(std::string_view file, std::string_view parameters) {
    const std::string name = base_name(file);
    std::string piece;
    if (name == "rundll32.exe" || name == "rundll32") {
        // shell32.dll,Control_RunDLL <piece>,<page>
        const std::string lowered = to_lower_ascii(parameters);
        const std::string entry = "shell32.dll,control_rundll";
        const auto at = lowered.find(entry);
        if (at == std::string::npos || lowered.find_first_not_of(' ') != at)
            return {};
        piece = first_word(std::string_view(lowered).substr(at + entry.size()), " ,");
    } else if (name == "control.exe" || name == "control") {
        piece = first_word(parameters, " ,");
    } else {
        piece = name;
    }
    return base_name(piece) == kDisplayProperties ? kDisplayProperties : std::string();
}

} // namespace lv::applets
