#include "skin/skinners/mdi_client_link.h"

#include "skin/skinners/glazework_menus.h"

HWND MdiClientLink::ActiveChild(BOOL* maximized) const {
    if (maximized)
        *maximized = FALSE;
    if (!m_client || !IsWindow(m_client))
        return nullptr;
    return reinterpret_cast<HWND>(
        SendMessageA(m_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
}

void MdiClientLink::MinimizeChild() const {
    if (HWND child = ActiveChild(nullptr))
        SendMessageA(child, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void MdiClientLink::RestoreChild() const {
    if (HWND child = ActiveChild(nullptr))
        SendMessageA(m_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
}

void MdiClientLink::CloseChild() const {
    if (HWND child = ActiveChild(nullptr))
        SendMessageA(child, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void MdiClientLink::ShowChildMenu() const {
    HWND child = ActiveChild(nullptr);
    if (!child)
        return;
    GlazeworkShowSystemMenu(child);
    if (m_client && IsWindow(m_client))
        RedrawWindow(m_client, nullptr, nullptr,
                     RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_NOERASE);
}
