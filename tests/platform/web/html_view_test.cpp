// The HTML view: a page with a style sheet, two pictures, Japanese and Korean text and a link,
// served over loopback HTTP and read from files; its pixels, its scrolling, its document
// objects, its link clicks and its failures.
#include "html_view_fixture.h"
#include "loopback_http_server.h"
#include "testing/window_input.h"
#include "tests/support/process_runner.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/web_page.h"
#include "tests/support/win_path.h"

#include <algorithm>
#include <fstream>

namespace {

using lvtest::AdvertPageLayout;
using lvtest::Near;
namespace fs = std::filesystem;

constexpr const char* kShop = "http://shop.example/buy?item=7";

class HtmlViewPageTest : public lvtest::HtmlViewTest {
protected:
    void SetUp() override {
        HtmlViewTest::SetUp();
        ASSERT_TRUE(lvtest::WriteAdvertPage(site(), kShop));
    }
    fs::path site() const { return m_scratch.path() / "site"; }

    // What the pictures, the band and the text of the advert page look like in the view.
    void ExpectAdvertPageShown() {
        using L = AdvertPageLayout;
        EXPECT_TRUE(Near(Pixel(20, L::kBandHeight / 2), L::kBand)) << std::hex << Pixel(20, 10);
        const int png = L::kBandHeight + L::kPictureHeight / 2;
        const int jpeg = L::kBandHeight + L::kPictureHeight + L::kPictureHeight / 2;
        EXPECT_TRUE(Near(Pixel(L::kPictureWidth / 2, png), L::kPng)) << std::hex << Pixel(20, png);
        EXPECT_TRUE(Near(Pixel(L::kPictureWidth / 2, jpeg), L::kJpeg))
            << std::hex << Pixel(20, jpeg);
        // Beside the pictures: the page's own white.
        EXPECT_EQ(Pixel(L::kPictureWidth + 20, png), RGB(255, 255, 255));
        // The Japanese and Korean text and the link are drawn.
        EXPECT_GT(DarkPixels({0, L::kTextTop, kViewWidth, L::kTextTop + 24}), 40);
        EXPECT_GT(DarkPixels({0, L::kLinkTop, kViewWidth, L::kLinkTop + L::kLinkHeight}), 20);
    }

    lvtest::ScratchDir m_scratch;
};

TEST_F(HtmlViewPageTest, PageFromLoopbackShowsItsStyleSheetPicturesAndText) {
    lvtest::LoopbackHttpServer server(site());
    const std::string address = server.url("/ad.htm");
    m_view->Navigate2(address.c_str());
    EXPECT_EQ(m_view->GetLocationURL(), address.c_str());
    EXPECT_EQ(m_view->GetHtmlDocument(), nullptr); // nothing loaded yet
    ASSERT_TRUE(PumpUntilLoaded());
    ASSERT_FALSE(m_view->LoadFailed());
    EXPECT_EQ(m_view->completed, 1);
    EXPECT_EQ(m_view->completedUrl, address);
    ExpectAdvertPageShown();
    // The page is taller than the view: a scroll bar, unless the page's body turns it off.
    EXPECT_NE(m_view->GetStyle() & WS_VSCROLL, 0u);
    const auto asked = server.requests();
    EXPECT_EQ(asked, (std::vector<std::string>{"/ad.htm", "/ad.css", "/red.png", "/blue.jpg"}));
}

TEST_F(HtmlViewPageTest, FileAddressesAndWindowsPathsReadTheFileSystem) {
    const std::string host = (site() / "ad.htm").string();
    const std::string windowsPath = lvtest::WinPath(host);
    for (const std::string& address : {"file://" + host, windowsPath}) {
        SCOPED_TRACE(address);
        m_view->Navigate2(address.c_str());
        ASSERT_TRUE(PumpUntilLoaded());
        ASSERT_FALSE(m_view->LoadFailed());
        ExpectAdvertPageShown();
    }
}

TEST_F(HtmlViewPageTest, LinkClickOpensTheBrowserNotTheView) {
    lvtest::LoopbackHttpServer server(site());
    const fs::path bin = m_scratch.path() / "bin";
    fs::create_directories(bin);
    const fs::path record = m_scratch.path() / "opened.txt";
    lvtest::WriteArgumentRecorder(bin / "xdg-open", record);
    lvtest::ScopedEnv path("PATH", bin.string());
    const std::string address = server.url("/ad.htm");
    m_view->Navigate2(address.c_str());
    ASSERT_TRUE(PumpUntilLoaded());
    POINT link{10, AdvertPageLayout::kLinkTop + AdvertPageLayout::kLinkHeight / 2};
    ::ClientToScreen(m_view->GetSafeHwnd(), &link);
    lv::testing::click(link.x, link.y);
    // The browser starts apart from the view: its record may come after the view's last message.
    ASSERT_TRUE(PumpUntilFile(record));
    EXPECT_EQ(lvtest::ReadFileText(record), kShop);
    // The view still shows its own page.
    EXPECT_EQ(m_view->GetLocationURL(), address.c_str());
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(HtmlViewPageTest, TallPageScrollsByWheelUntilBodyScrollIsNo) {
    std::ofstream(site() / "tall.htm")
        << "<body style=\"margin:0\"><div style=\"height:200px;background:#ff0000\"></div>"
           "<div style=\"height:2000px;background:#0000ff\"></div></body>";
    lvtest::LoopbackHttpServer server(site());
    m_view->Navigate2(server.url("/tall.htm").c_str());
    ASSERT_TRUE(PumpUntilLoaded());
    EXPECT_NE(m_view->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_TRUE(Near(Pixel(10, 10), RGB(255, 0, 0)));
    POINT middle{kViewWidth / 3, kViewHeight / 2};
    ::ClientToScreen(m_view->GetSafeHwnd(), &middle);
    lv::testing::click(middle.x, middle.y);
    lv::testing::wheel(-WHEEL_DELTA * 5);
    ASSERT_TRUE(PumpUntil([&] { return m_view->ScrollPosition() > 0; }));
    EXPECT_TRUE(Near(Pixel(10, 10), RGB(0, 0, 255)));

    // The document's body, reached as a caller reaches it, turns scrolling off.
    LPDISPATCH dispatch = m_view->GetHtmlDocument();
    ASSERT_NE(dispatch, nullptr);
    IHTMLDocument2* document = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document)),
              S_OK);
    IHTMLElement* element = nullptr;
    ASSERT_EQ(document->get_body(&element), S_OK);
    IHTMLBodyElement* body = nullptr;
    ASSERT_EQ(element->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&body)), S_OK);
    void* nothing = nullptr;
    EXPECT_EQ(element->QueryInterface(IID_IHTMLDocument2, &nothing), E_NOINTERFACE);
    BSTR no = SysAllocString(L"no");
    EXPECT_EQ(body->put_scroll(no), S_OK);
    SysFreeString(no);
    BSTR now = nullptr;
    EXPECT_EQ(body->get_scroll(&now), S_OK);
    EXPECT_EQ(std::wstring(now), L"no");
    SysFreeString(now);
    body->Release();
    element->Release();
    document->Release();
    dispatch->Release();

    EXPECT_EQ(m_view->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_EQ(m_view->ScrollPosition(), 0);
    EXPECT_TRUE(Near(Pixel(10, 10), RGB(255, 0, 0)));
    lv::testing::wheel(-WHEEL_DELTA * 5);
    PumpUntil([] { return true; });
    ::UpdateWindow(m_view->GetSafeHwnd());
    EXPECT_EQ(m_view->ScrollPosition(), 0);
}

TEST_F(HtmlViewPageTest, PageThatCannotBeFetchedShowsAShortMessage) {
    lvtest::LoopbackHttpServer server(site());
    const std::string addresses[] = {
        server.url("/missing.htm"),
        "http://127.0.0.1:" + std::to_string(lvtest::ClosedLoopbackPort()) + "/ad.htm",
        "file://" + (site() / "missing.htm").string(),
        "ftp://127.0.0.1/ad.htm",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        m_view->completed = 0;
        m_view->Navigate2(address.c_str());
        ASSERT_TRUE(PumpUntilLoaded());
        EXPECT_TRUE(m_view->LoadFailed());
        EXPECT_EQ(m_view->completed, 0);
        EXPECT_EQ(m_view->GetHtmlDocument(), nullptr);
        EXPECT_GT(DarkPixels({0, 0, kViewWidth, 40}), 20);
    }
    // The message in the user's language, within a view as narrow as the installer's.
    m_view->MoveWindow(0, 0, 150, 200);
    for (const char* locale : {"C", "ja_JP.UTF-8", "ko_KR.UTF-8"}) {
        SCOPED_TRACE(locale);
        lvtest::ScopedEnv language("LC_ALL", locale);
        m_view->Invalidate();
        EXPECT_GT(DarkPixels({0, 0, 150, 60}), 20);
        // Nothing runs into the view's right margin.
        EXPECT_EQ(DarkPixels({143, 0, 150, 200}), 0);
    }
}

TEST_F(HtmlViewPageTest, WhileLoadingTheViewIsAnEmptyPageAndClosesAtOnce) {
    lvtest::LoopbackHttpServer server(site());
    lvtest::CannedResponse slow;
    slow.body = std::string(4000, 'x');
    slow.byteInterval = std::chrono::milliseconds(5);
    server.answer("/slow.htm", slow);
    m_view->Navigate2(server.url("/slow.htm").c_str());
    EXPECT_TRUE(m_view->IsLoading());
    EXPECT_EQ(DarkPixels({0, 0, kViewWidth, kViewHeight}), 0);
    EXPECT_EQ(Pixel(kViewWidth / 2, kViewHeight / 2), RGB(255, 255, 255));
    // The window goes while its page is still coming: nothing waits for the transfer.
    m_host.DestroyWindow();
    m_view = nullptr;
}

} // namespace
