// The saver's work folders: it unpacks a theme into a folder beside the program, named after
// the theme's title, and removes it when it ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lvtest {

// The names of the work folders of `title`, and their marks, in `programDir` (of any process).
std::vector<std::string> WorkEntries(const std::filesystem::path& programDir,
                                     std::string_view title);

} // namespace lvtest
