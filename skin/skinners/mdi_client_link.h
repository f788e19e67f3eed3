// A skinned frame window's MDI client as the frame and its menu bar both act on it: the frame
// finds, skins and forgets the client; the menu bar's buttons act on its maximised child.
#pragma once

#include "win32/win32.h"

class MdiClientLink {
public:
    HWND Client() const { return m_client; }
    void SetClient(HWND client) { m_client = client; }

    // The client's active child (maximised or not, as told), null without a client.
    HWND ActiveChild(BOOL* maximized) const;
    void MinimizeChild() const;
    void RestoreChild() const;
    void CloseChild() const;
    // The active child's system menu, skinned, with the client redrawn once it closes.
    void ShowChildMenu() const;

private:
    HWND m_client = nullptr;
};
