// Views: run-time classes that make their objects by name (DECLARE_DYNCREATE), the creation
// context that names a view's class, and CView, a child window that deletes itself when its
// window is destroyed.
#pragma once

#include "mfc/wnd.h"

struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();

    // A new object of the class, made with new; null for a class that cannot be made.
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define DECLARE_DYNCREATE(theClass)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##theClass;                                                    \
    static CCmdTarget* CreateObject();

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                   \
    CCmdTarget* theClass::CreateObject() {                                                         \
        return new theClass;                                                                       \
    }                                                                                              \
    const CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject};

#define RUNTIME_CLASS(theClass) (const_cast<CRuntimeClass*>(&theClass::class##theClass))

class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CView* m_pLastView = nullptr;
};

// Made with CWnd::Create, the creation context (or null) as its last argument.
class CView : public CWnd {
protected:
    // The view's object goes with its window.
    void PostNcDestroy() override { delete this; }
};
