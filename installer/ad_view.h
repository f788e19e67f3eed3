// The advert view: the theme's advert page, shown in place of the dialog's left picture. The
// page's scroll bar is turned off once it has loaded.
#pragma once

#include "mfc/mfc.h"

class CADView : public CHtmlView {
    DECLARE_DYNCREATE(CADView)

public:
    void OnDocumentComplete(LPCTSTR url) override;
};
