#include "tests/support/work_folders.h"

namespace lvtest {

std::vector<std::string> WorkEntries(const std::filesystem::path& programDir,
                                     std::string_view title) {
    std::vector<std::string> names;
    const std::string prefix = "_qjv_" + std::string(title) + "_work";
    for (const auto& entry : std::filesystem::directory_iterator(programDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

} // namespace lvtest
