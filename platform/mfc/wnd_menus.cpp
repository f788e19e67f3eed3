// CWnd's menu members, and the owner-drawn items of its menus, which its WM_DRAWITEM and
// WM_MEASUREITEM pass to the menu that holds them.
#include "mfc/menu.h"

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu) {
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    const MSG& msg = lv::mfc::current_message();
    if (item && item->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem))) {
            menu->DrawItem(item);
            return;
        }
    }
    CWnd* child = FromHandlePermanent(item ? item->hwndItem : nullptr);
    if (child != nullptr && child->OnChildNotify(WM_DRAWITEM, msg.wParam, msg.lParam, nullptr))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
    const MSG& msg = lv::mfc::current_message();
    if (item && item->CtlType == ODT_MENU) {
        if (CMenu* menu = lv::mfc::permanent_menu_with_item(item->itemID)) {
            menu->MeasureItem(item);
            return;
        }
    }
    CWnd* child = FromHandlePermanent(::GetDlgItem(m_hWnd, id));
    if (child != nullptr && child->OnChildNotify(WM_MEASUREITEM, msg.wParam, msg.lParam, nullptr))
        return;
    Default();
}
