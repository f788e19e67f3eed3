// An HTML view in a window of its own, with the loop that waits for what the view does.
#pragma once

#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace lvtest {

class RecordingHtmlView : public CHtmlView {
public:
    int completed = 0;
    std::string completedUrl;
    void OnDocumentComplete(LPCTSTR url) override {
        ++completed;
        completedUrl = url;
        CHtmlView::OnDocumentComplete(url);
    }
};

class HtmlViewTest : public ::testing::Test {
protected:
    static constexpr int kViewWidth = 300;
    static constexpr int kViewHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // Runs the window's messages until `done` holds; false when only the guard's minute ended
    // the wait: `done` must turn true as a message comes, or nothing wakes the loop to see it.
    bool PumpUntil(const std::function<bool()>& done);
    // As PumpUntil, until `path` exists: another process writes it, which no message tells of,
    // so a watcher wakes the loop when the file comes.
    bool PumpUntilFile(const std::filesystem::path& path);
    bool PumpUntilLoaded() {
        return PumpUntil([this] { return !m_view->IsLoading(); });
    }
    // The view's colour at a point of its client area, once it has painted.
    COLORREF Pixel(int x, int y);
    // How many points of the view's client rectangle `area` are darker than mid-grey.
    int DarkPixels(const RECT& area);

    CWnd m_host;
    RecordingHtmlView* m_view = nullptr; // deleted with its window
};

bool Near(COLORREF a, COLORREF b, int tolerance = 24);

} // namespace lvtest
