// CHtmlView: a view that shows a web page. The page and what it links are fetched and laid out
// off the view's thread; until then the view is an empty page, and a page that cannot be
// fetched gives a short message in its place. Links open in the person's browser, never in
// the view; scripts, plugins and forms do not run.
#pragma once

#include "mfc/view.h"
#include "win32/mshtml.h"

#include <memory>
#include <string>

namespace lv::web {
class PageLoad;
struct LoadedPage;
} // namespace lv::web

class CHtmlView : public CView {
public:
    CHtmlView();
    ~CHtmlView() override;

    // Shows the page at `url` (http, https, file or a Windows path) in place of the one shown.
    void Navigate2(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrameName = nullptr,
                   LPCTSTR headers = nullptr, LPVOID postedData = nullptr, DWORD postedDataLen = 0);
    CString GetLocationURL() const;
    // The loaded page's document (IHTMLDocument2 through QueryInterface), with a reference for
    // the caller; null while loading or when the page could not be loaded.
    LPDISPATCH GetHtmlDocument() const;

    // Runs once the page and what it links are loaded and laid out.
    virtual void OnDocumentComplete(LPCTSTR url) {}

    // The view's state, for those who look at it (tests, the document's objects).
    bool IsLoading() const;
    bool LoadFailed() const { return m_failed; }
    bool ScrollEnabled() const { return m_scrollEnabled; }
    int ScrollPosition() const { return m_scrollY; }
    int DocumentHeight() const;

    // The body's scroll setting ("yes", "no", "auto"): "no" hides the scroll bar and stops
    // scrolling.
    void SetBodyScroll(const std::string& value);
    const std::string& BodyScroll() const { return m_bodyScroll; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Bridge;
    void OnPageLoaded(LPARAM loadId);
    void Layout();
    void Paint();
    void ScrollTo(int y);
    void FollowClick(UINT message, int x, int y);
    void Cancel();

    std::string m_url;
    std::shared_ptr<lv::web::PageLoad> m_load;
    unsigned m_loadId = 0;
    std::unique_ptr<lv::web::LoadedPage> m_page;
    std::shared_ptr<Bridge> m_bridge;
    bool m_failed = false;
    bool m_scrollEnabled = true;
    std::string m_bodyScroll;
    int m_scrollY = 0;
    int m_laidOutWidth = -1;
};
