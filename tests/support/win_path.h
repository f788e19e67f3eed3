// The layer's drive Z: spelling of a host path, as programs name the files they are given.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

namespace lvtest {

// "/tmp/x/a.bmp" -> "Z:\tmp\x\a.bmp".
inline std::string WinPath(const std::filesystem::path& host) {
    std::string text = "Z:" + host.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

} // namespace lvtest
