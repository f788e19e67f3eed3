#include "tests/support/wayland_compositor.h"

#include "tests/support/process_runner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lvtest {
namespace {

constexpr int kNobody = 65534;

std::string tool_path(const char* tool) {
    const std::string command = std::string("command -v ") + tool + " 2>/dev/null";
    std::string found;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096] = {};
        if (fgets(line, sizeof line, pipe))
            found = line;
        pclose(pipe);
    }
    while (!found.empty() && (found.back() == '\n' || found.back() == '\r'))
        found.pop_back();
    return found;
}

} // namespace

bool HeadlessCompositor::Installed() {
    return !tool_path("sway").empty() && !tool_path("Xwayland").empty() &&
           (geteuid() != 0 || (!tool_path("setpriv").empty() && !tool_path("xhost").empty()));
}

HeadlessCompositor::HeadlessCompositor() {
    namespace fs = std::filesystem;
    char name[] = "/tmp/lv-wl-XXXXXX";
    if (!mkdtemp(name))
        return;
    m_folder = name;
    const fs::path run = m_folder / "run";
    const fs::path said = m_folder / "displays";
    const fs::path config = m_folder / "config";
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
    // XWayland from the start, open to the test's programs when they run as root while the
    // compositor does not; the displays written where the test finds them once it is.
    const std::string open_to_root =
        geteuid() == 0 ? "xhost +si:localuser:root >/dev/null && " : "";
    std::ofstream(config) << "xwayland force\n"
                          << "exec sh -c '" << open_to_root
                          << "echo \"$WAYLAND_DISPLAY $DISPLAY\" > " << said.string()
                          << ".part && mv " << said.string() << ".part " << said.string() << "'\n";
    std::vector<std::string> args{"-c", config.string()};
    fs::path program = tool_path("sway");
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            if (chown(entry.path().c_str(), kNobody, kNobody) != 0)
                return;
        if (chown(m_folder.c_str(), kNobody, kNobody) != 0)
            return;
        args.insert(args.begin(),
                    {"--reuid=65534", "--regid=65534", "--clear-groups", program.string()});
        program = tool_path("setpriv");
    }
    m_sway = std::make_unique<BackgroundProgram>(
        program, args,
        std::map<std::string, std::string>{{"WLR_BACKENDS", "headless"},
                                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                           {"WLR_RENDERER", "pixman"},
                                           {"XDG_RUNTIME_DIR", run.string()},
                                           {"HOME", m_folder.string()}});
    if (!WaitForFile(said, 60))
        return;
    std::istringstream displays(ReadFileText(said));
    displays >> m_wayland >> m_x;
}

HeadlessCompositor::~HeadlessCompositor() {
    m_sway.reset();
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

} // namespace lvtest
