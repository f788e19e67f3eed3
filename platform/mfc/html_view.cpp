#include "mfc/html_view.h"

#include "dialog/user_language_texts.h"
#include "web/page_load.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace {

// Posted by the loading thread; lParam names the load, so a report of an abandoned load is
// recognised.
constexpr UINT kPageLoaded = WM_APP + 0x3E1;
constexpr int kWheelStep = 48; // pixels per notch of the wheel
constexpr int kLineStep = 16;

struct ViewTexts {
    const char* cannotShow;
};

const lv::dialog::TextsByLanguage<ViewTexts> kViewTexts = {
    {"This page cannot be shown."},
    {"ページを表示できません。"},
    {"이 페이지를 표시할 수 없습니다."},
};

std::wstring wide_of(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string narrow_of(const OLECHAR* text) {
    std::string out;
    for (; text && *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

} // namespace

// What the document's objects hold of the view: it outlives neither them nor the view.
class CHtmlView::Bridge {
public:
    explicit Bridge(CHtmlView* view) : m_view(view) {}
    CHtmlView* view() const { return m_view; }
    void detach() { m_view = nullptr; }

private:
    CHtmlView* m_view;
};

namespace {

template <typename Interface> class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<ULONG> m_references{1};
};

class BodyObject final : public RefCounted<IHTMLElement>, public IHTMLBodyElement {
public:
    template <typename Bridge> explicit BodyObject(std::shared_ptr<Bridge> bridge) {
        m_view = [bridge] { return bridge->view(); };
    }
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElement)
            *object = static_cast<IHTMLElement*>(this);
        else if (iid == IID_IHTMLBodyElement)
            *object = static_cast<IHTMLBodyElement*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return RefCounted<IHTMLElement>::AddRef(); }
    ULONG Release() override { return RefCounted<IHTMLElement>::Release(); }
    HRESULT get_tagName(BSTR* name) override {
        if (!name)
            return E_POINTER;
        *name = SysAllocString(L"BODY");
        return S_OK;
    }
    HRESULT put_scroll(BSTR value) override {
        CHtmlView* view = m_view();
        if (!view)
            return E_FAIL;
        const std::string setting = narrow_of(value);
        if (setting != "yes" && setting != "no" && setting != "auto")
            return E_INVALIDARG;
        view->SetBodyScroll(setting);
        return S_OK;
    }
    HRESULT get_scroll(BSTR* value) override {
        if (!value)
            return E_POINTER;
        CHtmlView* view = m_view();
        *value = view ? SysAllocString(wide_of(view->BodyScroll()).c_str()) : nullptr;
        return view ? S_OK : E_FAIL;
    }

private:
    std::function<CHtmlView*()> m_view;
};

class DocumentObject final : public RefCounted<IHTMLDocument2> {
public:
    template <typename Bridge> explicit DocumentObject(std::shared_ptr<Bridge> bridge) {
        m_body = [bridge]() -> IHTMLElement* {
            if (!bridge->view())
                return nullptr;
            return new BodyObject(bridge);
        };
    }
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument2))
            return E_NOINTERFACE;
        *object = static_cast<IHTMLDocument2*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT get_body(IHTMLElement** body) override {
        if (!body)
            return E_POINTER;
        *body = m_body();
        return *body ? S_OK : E_FAIL;
    }
    HRESULT get_title(BSTR* title) override {
        if (!title)
            return E_POINTER;
        *title = SysAllocString(L"");
        return S_OK;
    }

private:
    std::function<IHTMLElement*()> m_body;
};

} // namespace

CHtmlView::CHtmlView() : m_bridge(std::make_shared<Bridge>(this)) {}

CHtmlView::~CHtmlView() {
    m_bridge->detach();
    Cancel();
}

void CHtmlView::Cancel() {
    if (m_load)
        m_load->cancel();
    m_load.reset();
}

void CHtmlView::Navigate2(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD) {
    Cancel();
    m_page.reset();
    m_failed = false;
    m_scrollY = 0;
    m_laidOutWidth = -1;
    m_url = url ? url : "";
    // A Windows path is a file on this machine.
    std::string address = m_url;
    if (address.size() >= 3 && address[1] == ':' && (address[2] == '\\' || address[2] == '/'))
        address = "file://" + lv::web::local_file_of(address);
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const unsigned id = ++m_loadId;
    HWND hwnd = m_hWnd;
    m_load =
        lv::web::PageLoad::start(address, std::max(1, client.Width()), std::max(1, client.Height()),
                                 [hwnd, id] { ::PostMessageA(hwnd, kPageLoaded, 0, id); });
    if (m_hWnd) {
        ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
        Invalidate();
    }
}

CString CHtmlView::GetLocationURL() const {
    return CString(m_url.c_str());
}

LPDISPATCH CHtmlView::GetHtmlDocument() const {
    if (!m_page || !m_page->document)
        return nullptr;
    return new DocumentObject(m_bridge);
}

bool CHtmlView::IsLoading() const {
    return m_load && !m_page && !m_failed;
}

int CHtmlView::DocumentHeight() const {
    return m_page && m_page->document ? m_page->document->height() : 0;
}

void CHtmlView::SetBodyScroll(const std::string& value) {
    m_bodyScroll = value;
    m_scrollEnabled = value != "no";
    if (!m_scrollEnabled)
        m_scrollY = 0;
    m_laidOutWidth = -1;
    Layout();
    Invalidate();
}

void CHtmlView::OnPageLoaded(LPARAM loadId) {
    if (!m_load || static_cast<unsigned>(loadId) != m_loadId)
        return;
    m_page = m_load->take();
    m_load.reset();
    m_failed = !m_page;
    if (m_page) {
        const HWND hwnd = m_hWnd;
        m_page->container->set_link_handler([hwnd](const std::string& target) {
            // The person's browser, never this view.
            ShellExecuteA(hwnd, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        });
        m_laidOutWidth = -1;
        Layout();
    }
    Invalidate();
    if (m_page)
        OnDocumentComplete(m_url.c_str());
}

void CHtmlView::Layout() {
    if (!m_page || !m_page->document || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const bool barShown = (GetStyle() & WS_VSCROLL) != 0;
    const int width = client.Width() + (barShown ? bar : 0);
    const int height = client.Height();
    auto& doc = *m_page->document;
    m_page->container->set_client_size(width, height);
    doc.render(width);
    bool needBar = m_scrollEnabled && doc.height() > height && width > bar;
    if (needBar) {
        m_page->container->set_client_size(width - bar, height);
        doc.render(width - bar);
    }
    if (needBar != barShown)
        ::ShowScrollBar(m_hWnd, SB_VERT, needBar);
    m_laidOutWidth = width;
    const int most = std::max(0, doc.height() - height);
    m_scrollY = std::clamp(m_scrollY, 0, most);
    if (needBar) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = std::max(0, doc.height() - 1);
        info.nPage = static_cast<UINT>(height);
        info.nPos = m_scrollY;
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    }
}

void CHtmlView::ScrollTo(int y) {
    if (!m_scrollEnabled || !m_page || !m_page->document)
        return;
    CRect client;
    GetClientRect(&client);
    const int most = std::max(0, m_page->document->height() - client.Height());
    y = std::clamp(y, 0, most);
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    Invalidate(FALSE);
}

void CHtmlView::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (m_failed) {
        CRect text = client;
        text.DeflateRect(8, 8);
        HGDIOBJ old = ::SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextA(dc, lv::dialog::in_user_language(kViewTexts).cannotShow, -1, &text,
                    DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(dc, old);
    } else if (m_page && m_page->document) {
        const litehtml::position clip(ps.rcPaint.left, ps.rcPaint.top,
                                      ps.rcPaint.right - ps.rcPaint.left,
                                      ps.rcPaint.bottom - ps.rcPaint.top);
        m_page->document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, -m_scrollY, &clip);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CHtmlView::FollowClick(UINT message, int x, int y) {
    if (!m_page || !m_page->document)
        return;
    litehtml::position::vector redraw;
    auto& doc = *m_page->document;
    const int docY = y + m_scrollY;
    if (message == WM_LBUTTONDOWN)
        doc.on_lbutton_down(x, docY, x, y, redraw);
    else if (message == WM_LBUTTONUP)
        doc.on_lbutton_up(x, docY, x, y, redraw);
    else
        doc.on_mouse_over(x, docY, x, y, redraw);
    if (!redraw.empty())
        Invalidate(FALSE);
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // painting fills the whole view
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        if (m_page && m_laidOutWidth >= 0)
            Layout();
        break;
    case kPageLoaded:
        OnPageLoaded(lParam);
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(m_scrollY - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelStep / WHEEL_DELTA);
        return 0;
    case WM_VSCROLL: {
        CRect client;
        GetClientRect(&client);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(m_scrollY - kLineStep);
            break;
        case SB_LINEDOWN:
            ScrollTo(m_scrollY + kLineStep);
            break;
        case SB_PAGEUP:
            ScrollTo(m_scrollY - client.Height());
            break;
        case SB_PAGEDOWN:
            ScrollTo(m_scrollY + client.Height());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(static_cast<short>(HIWORD(wParam)));
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(DocumentHeight());
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        // The wheel then goes to the page.
        ::SetFocus(m_hWnd);
        FollowClick(message, static_cast<short>(LOWORD(lParam)),
                    static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        FollowClick(message, static_cast<short>(LOWORD(lParam)),
                    static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_DESTROY:
        m_bridge->detach();
        Cancel();
        break;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
