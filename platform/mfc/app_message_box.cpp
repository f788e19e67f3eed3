// The application's message boxes, owned by the window they speak of.
#include "mfc/winapp.h"
#include "mfc/wnd.h"

namespace {

// The window a message box of the application is owned by: the main window (the top-level
// window of a child named as such), or the popup of it that was active last, so that the box
// stays over the window it speaks of, which waits for the answer. None without a main window.
HWND message_box_owner() {
    CWnd* main = AfxGetMainWnd();
    HWND hwnd = main ? main->GetSafeHwnd() : nullptr;
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    while (hwnd && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = ::GetParent(hwnd);
    return hwnd ? ::GetLastActivePopup(hwnd) : nullptr;
}

} // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    return MessageBoxA(message_box_owner(), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT textId, UINT type, UINT) {
    const CString text(MAKEINTRESOURCE(textId));
    return AfxMessageBox(text, type);
}
