#include "html_view_fixture.h"

#include "testing/screen_capture.h"
#include "tests/support/process_runner.h"

#include <cstdlib>
#include <thread>

namespace lvtest {

namespace {
constexpr UINT_PTR kGuardTimer = 77;
constexpr UINT kGuardMs = 60000;
} // namespace

void HtmlViewTest::SetUp() {
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 10, 10, kViewWidth + 20,
                                kViewHeight + 20, nullptr, nullptr));
    CCreateContext context;
    context.m_pNewViewClass = nullptr;
    m_view = new RecordingHtmlView;
    ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                               CRect(10, 10, 10 + kViewWidth, 10 + kViewHeight), &m_host, 0xE900,
                               &context));
}

void HtmlViewTest::TearDown() {
    if (m_host.GetSafeHwnd())
        m_host.DestroyWindow();
}

bool HtmlViewTest::PumpUntil(const std::function<bool()>& done) {
    ::SetTimer(m_host.GetSafeHwnd(), kGuardTimer, kGuardMs, nullptr);
    MSG msg;
    bool guarded = false;
    while (!done()) {
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0)
            break;
        if (msg.message == WM_TIMER && msg.hwnd == m_host.GetSafeHwnd() &&
            msg.wParam == kGuardTimer) {
            guarded = true;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ::KillTimer(m_host.GetSafeHwnd(), kGuardTimer);
    EXPECT_FALSE(guarded) << "nothing woke the message loop for a minute";
    return !guarded && done();
}

bool HtmlViewTest::PumpUntilFile(const std::filesystem::path& path) {
    const HWND host = m_host.GetSafeHwnd();
    std::thread watcher([path, host] {
        if (WaitForFile(path, kGuardMs / 1000))
            ::PostMessageA(host, WM_NULL, 0, 0);
    });
    const bool arrived = PumpUntil([&] { return std::filesystem::exists(path); });
    watcher.join();
    return arrived;
}

COLORREF HtmlViewTest::Pixel(int x, int y) {
    ::UpdateWindow(m_host.GetSafeHwnd());
    POINT point{x, y};
    ::ClientToScreen(m_view->GetSafeHwnd(), &point);
    RECT window{};
    ::GetWindowRect(m_view->GetSafeHwnd(), &window);
    return lv::testing::window_pixel(m_view->GetSafeHwnd(), point.x - window.left,
                                     point.y - window.top);
}

int HtmlViewTest::DarkPixels(const RECT& area) {
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = Pixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                ++dark;
        }
    }
    return dark;
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace lvtest
