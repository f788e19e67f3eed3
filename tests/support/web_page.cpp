#include "tests/support/web_page.h"

#include "tests/support/process_runner.h"

#include <fstream>

namespace lvtest {

bool WriteAdvertPage(const std::filesystem::path& folder, const std::string& linkTarget) {
    std::filesystem::create_directories(folder);
    using L = AdvertPageLayout;
    std::ofstream(folder / "ad.css")
        << "body { margin: 0; background: #ffffff; font-size: 16px; }\n"
           "#band { height: "
        << L::kBandHeight
        << "px; background-color: #00c000; }\n"
           "img { display: block; margin: 0; }\n"
           "p { margin: 0; height: 30px; }\n"
           "a { display: block; height: "
        << L::kLinkHeight << "px; color: #000080; }\n";
    std::ofstream(folder / "ad.htm")
        << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>ad</title>\n"
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"ad.css\">\n"
           "<script>document.write('scripts do not run');</script></head>\n"
           "<body><div id=\"band\"></div>\n"
           "<img src=\"red.png\" width=\""
        << L::kPictureWidth << "\" height=\"" << L::kPictureHeight
        << "\">"
           "<img src=\"pictures/../blue.jpg\">\n"
           "<p>日本語の広告 한국어</p>\n"
           "<a href=\""
        << linkTarget
        << "\">Visit the shop</a>\n"
           "<div style=\"height: "
        << L::kTailHeight
        << "px\"></div>\n"
           "</body></html>\n";
    const std::string size =
        std::to_string(L::kPictureWidth) + "x" + std::to_string(L::kPictureHeight);
    const auto png = RunProgram("/usr/bin/convert", {"-size", size, "xc:#ff0000",
                                                     "PNG24:" + (folder / "red.png").string()});
    const auto jpeg = RunProgram("/usr/bin/convert", {"-size", size, "xc:#0000ff", "-quality", "95",
                                                      (folder / "blue.jpg").string()});
    return png.exitCode == 0 && jpeg.exitCode == 0;
}

} // namespace lvtest
