// The service's start by the activation and by the person's later sessions. The service is a
// mode of every program of the layer, so the activation runs it from the saver it has just made
// the active one: a program installed under the layer's root, which stays when whatever
// installed it is gone.
#include "display/backend.h"
#include "session/screensaver_service.h"
#include "system/atomic_file.h"
#include "system/paths.h"
#include "win32/system.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace lv::session {
namespace {

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped, then
// escaped again as any string value of the entry is.
std::string exec_argument(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '%')
            escaped += "%%";
        else
            escaped += c;
    }
    return escaped;
}

std::string string_value(const std::string& text) {
    std::string escaped;
    for (char c : text)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

bool writable_in_entry(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return false;
    return !text.empty();
}

std::string autostart_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return std::string(config) + "/autostart";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.config/autostart";
    return {};
}

bool service_runs_on_display() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool runs =
        XGetSelectionOwner(display, XInternAtom(display, kServiceSelection, False)) != None;
    XCloseDisplay(display);
    return runs;
}

} // namespace

std::optional<std::string> autostart_entry(const std::string& program, const std::string& root) {
    if (!writable_in_entry(program) || program.front() != '/' ||
        (!root.empty() && !writable_in_entry(root)))
        return std::nullopt;
    std::string exec;
    if (!root.empty())
        exec = "env " + exec_argument("LUMIVISTA_ROOT=" + root) + " ";
    exec += exec_argument(program) + " " + kServiceSwitch;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Screen saver\n"
           "Comment=Starts the chosen screen saver when the desktop has been idle for its wait\n"
           "TryExec=" +
           string_value(program) +
           "\n"
           "Exec=" +
           exec +
           "\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

void service_wanted() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || lv::display::selected_backend() != lv::display::Backend::sdl)
        return;
    const SaverSettings settings = read_saver_settings();
    if (!settings.refusal.empty())
        return;
    const std::string program = lv::to_host_path(settings.saver);
    const char* chosen_root = std::getenv("LUMIVISTA_ROOT");
    const std::string root =
        chosen_root && *chosen_root
            ? std::filesystem::absolute(chosen_root).lexically_normal().string()
            : std::string();
    const std::string folder = autostart_folder();
    if (auto entry = autostart_entry(program, root); entry && !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!lv::replace_file_atomically(folder + "/" + kAutostartName, *entry))
            std::fprintf(stderr,
                         "Lumivista: the screen saver cannot be started with later "
                         "sessions (%s cannot be written)\n",
                         folder.c_str());
    }
    if (service_runs_on_display())
        return;
    // One started at the same moment by another process ends as it finds this one.
    const std::string command = "\"" + settings.saver + "\" " + kServiceSwitch;
    WinExec(command.c_str(), SW_HIDE);
}

} // namespace lv::session
