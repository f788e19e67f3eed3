// Pages that try to take the view down: too big, too slow, too deep, pictures too large,
// style sheets that import themselves, redirects without end, servers that hang up. Each ends
// in bounded time with a page or the view's short message, and the view's thread is never
// held up meanwhile.
#include "html_view_fixture.h"
#include "loopback_http_server.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_dir.h"
#include "web/page_load.h"

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using lvtest::CannedResponse;

// A PNG that claims a size and holds nothing behind its header.
std::string ClaimingPng(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height}) {
        png += static_cast<char>(v >> 24);
        png += static_cast<char>(v >> 16);
        png += static_cast<char>(v >> 8);
        png += static_cast<char>(v);
    }
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

class HtmlViewHostileTest : public lvtest::HtmlViewTest {
protected:
    fs::path site() const { return m_scratch.path() / "site"; }
    lvtest::ScratchDir m_scratch;
};

TEST_F(HtmlViewHostileTest, PagesThatCannotBeShownEndInTheViewsMessage) {
    fs::create_directories(site());
    lvtest::LoopbackHttpServer server(site(), std::chrono::seconds(120));
    CannedResponse huge;
    huge.body = "<html><body>" + std::string(50 * 1024 * 1024, 'x');
    server.answer("/huge.htm", huge);
    CannedResponse endless;
    endless.body = "<html><body>" + std::string(100000, 'y');
    endless.byteInterval = std::chrono::milliseconds(20);
    server.answer("/endless.htm", endless);
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    server.answer("/deep.htm", {200, "", deep});
    server.answer("/loop.htm", {302, "Location: /loop.htm\r\n", ""});
    CannedResponse cut;
    cut.body = "<html><body><p>half";
    cut.truncated = true;
    server.answer("/cut.htm", cut);
    for (const char* page : {"/huge.htm", "/endless.htm", "/deep.htm", "/loop.htm", "/cut.htm"}) {
        SCOPED_TRACE(page);
        m_view->Navigate2(server.url(page).c_str());
        // Navigating returns at once: the view's thread goes on with its messages.
        EXPECT_TRUE(m_view->IsLoading());
        ASSERT_TRUE(PumpUntilLoaded());
        EXPECT_TRUE(m_view->LoadFailed());
        EXPECT_EQ(m_view->completed, 0);
        EXPECT_GT(DarkPixels({0, 0, kViewWidth, 40}), 20);
    }
}

TEST_F(HtmlViewHostileTest, WhatAPageLinksBadlyIsLeftOutAndThePageShown) {
    fs::create_directories(site());
    std::ofstream(site() / "self.css")
        << "@import url(self.css);\n@import url(\"other.css\");\nbody { background: #00ff00; }\n";
    std::ofstream(site() / "other.css") << "@import url(self.css);\np { color: #000000; }\n";
    std::ofstream(site() / "page.htm")
        << "<html><head><link rel=\"stylesheet\" href=\"self.css\"></head><body>"
           "<img src=\"huge.png\">"
           "<img src=\"endless.png\"><img src=\"missing.png\"><img src=\"notapicture.png\">"
           "<img src=\"file://"
        << (site() / "local.png").string()
        << "\">"
           "<p>still here</p>"
           // Laid out at the size it asks for, below all else.
           "<img src=\"huge.png\" width=\"60000\" height=\"60000\"></body></html>";
    std::ofstream(site() / "notapicture.png") << "GIF89a but not really";
    // A picture of this machine's that a page from the network must not reach: a wide one,
    // which would push the page's text out of sight.
    ASSERT_EQ(lvtest::RunProgram("/usr/bin/convert", {"-size", "2000x2000", "xc:#ff0000",
                                                      (site() / "local.png").string()})
                  .exitCode,
              0);
    lvtest::LoopbackHttpServer server(site(), std::chrono::seconds(120));
    server.answer("/huge.png", {200, "", ClaimingPng(60000, 60000)});
    CannedResponse endless;
    endless.body = ClaimingPng(10, 10) + std::string(100000, '\0');
    endless.byteInterval = std::chrono::milliseconds(20);
    server.answer("/endless.png", endless);
    m_view->Navigate2(server.url("/page.htm").c_str());
    ASSERT_TRUE(PumpUntilLoaded());
    ASSERT_FALSE(m_view->LoadFailed());
    EXPECT_EQ(m_view->completed, 1);
    EXPECT_TRUE(lvtest::Near(Pixel(kViewWidth - 20, kViewHeight - 20), RGB(0, 255, 0)));
    EXPECT_GT(DarkPixels({0, 0, kViewWidth, kViewHeight}), 20);
    const auto asked = server.requests();
    // Each sheet once, however they import each other; the picture asked for twice, once.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/self.css"), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/other.css"), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/huge.png"), 1);
}

TEST(PageNesting, CountsWhatAParserWouldNest) {
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    struct Case {
        std::string html;
        bool tooDeep;
    } cases[] = {
        {repeat("<div>", 11), true},
        {repeat("<div>", 10), false},
        {repeat("<div></div>", 1000), false},
        // Elements that close their like, void elements and self-closed tags add nothing.
        {repeat("<p>", 1000) + repeat("<li>", 1000) + repeat("<br>", 1000), false},
        {repeat("<span/>", 1000), false},
        // Tags inside comments and scripts are text.
        {"<!--" + repeat("<div>", 100) + "-->", false},
        {"<script>" + repeat("<div>", 100) + "</script>", false},
        {"<SCRIPT>" + repeat("<div>", 100) + "</Script>" + repeat("<b>", 11), true},
        // Unclosed comments and tags end the count.
        {"<!--" + repeat("<div>", 100), false},
        {repeat("<div>", 5) + "<div", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lv::web::nests_deeper_than(c.html, 10), c.tooDeep) << c.html.substr(0, 60);
}

} // namespace
