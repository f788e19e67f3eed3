// The uninstaller's one dialog: asks, then removes the installed screen saver.
#pragma once

#include "mfc/mfc.h"
#include "resources/uninstaller_resource_ids.h"

class CUninstallDlg : public CDialog {
public:
    enum { IDD = IDD_CONFIRM };

    explicit CUninstallDlg(CWnd* parent = nullptr);
    ~CUninstallDlg() override;

    CString m_strPath; // the installed screen saver, as the command line named it

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnUninstall();
    DECLARE_MESSAGE_MAP()

    HICON m_hIcon = nullptr;
};
