// A window's skinner as the manager and the hooks see it. The skinners implement it
// (skin/skinners/skin_wnd.h); the core keeps, finds, re-skins and deletes them without knowing
// which kind a window has.
#pragma once

#include "skin/core/skin_object_user.h"

class Skinner : public SkinObjectUser {
public:
    // The window property that ties a window to its skinner.
    static constexpr char kObjectProperty[] = "OBJECT";

    // Subclasses the window; 0 when it cannot be skinned.
    virtual LONG_PTR Attach(HWND hwnd) = 0;
    // Gives the window its own procedure back.
    virtual int Detach() = 0;
    // The window the skinner serves; null before it is attached.
    virtual HWND GetHwnd() const = 0;
    // Whether the skinner stays when a new skin has no object for it.
    virtual bool KeepsWithoutElement() const { return false; }
    // Skins the window as a child control of this window (its own children first); 0 when
    // the window's class has no control type.
    virtual int SkinChild(HWND hwnd) = 0;
    // Drops a child's skinner that the manager has deleted from the children it keeps.
    virtual int ForgetChild(HWND hwnd) = 0;
};
