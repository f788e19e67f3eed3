// The installer's application object: starts the skinning toolkit with the default skin,
// records the Windows version and the connection, and runs the main dialog. The program ends
// with 1, and says why on standard error, when the preparation or the install step failed
// (a refused package, something at the staging folder's name, a failed copy or activation),
// else with 0.
#pragma once

#include "mfc/mfc.h"

class CInstallApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // Non-zero when the installer could not do its work.
    int m_exitCode = 0;
};
