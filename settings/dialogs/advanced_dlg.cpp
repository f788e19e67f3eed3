#include "settings/dialogs/advanced_dlg.h"

#include "saver/shared/dialog_brush.h"
#include "settings/dialogs/save_progress_dlg.h"
#include "settings/dialogs/theme_edits.h"

BEGIN_MESSAGE_MAP(CAdvancedDlg, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_ADVANCED_OK, OnDialogOk)
ON_BN_CLICKED(IDC_ADVANCED_CANCEL, OnDialogCancel)
ON_BN_CLICKED(IDC_ADVANCED_APPLY, OnApplyClicked)
END_MESSAGE_MAP()

CAdvancedDlg::CAdvancedDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

HBRUSH CAdvancedDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return SaverDialogColor(dc, ctlColor, CDialog::OnCtlColor(dc, wnd, ctlColor));
}

void CAdvancedDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADVANCED_CANCEL, m_cancel);
    DDX_Control(dx, IDC_ADVANCED_OK, m_ok);
    DDX_Control(dx, IDC_ADVANCED_APPLY, m_apply);
}

void CAdvancedDlg::SetButtonTrioBitmaps() {
    // Normal, pressed, hover, disabled, focus.
    m_ok.SetBitmaps(IDB_ADVANCED_OK, IDB_ADVANCED_OK_PRESSED, IDB_ADVANCED_OK_HOVER,
                    IDB_ADVANCED_OK, IDB_ADVANCED_OK);
    m_cancel.SetBitmaps(IDB_ADVANCED_CANCEL, IDB_ADVANCED_CANCEL_PRESSED, IDB_ADVANCED_CANCEL_HOVER,
                        IDB_ADVANCED_CANCEL, IDB_ADVANCED_CANCEL);
    m_apply.SetBitmaps(IDB_ADVANCED_APPLY, IDB_ADVANCED_APPLY_PRESSED, IDB_ADVANCED_APPLY_HOVER,
                       IDB_ADVANCED_APPLY, IDB_ADVANCED_APPLY);
}

void CAdvancedDlg::OnDialogOk() {
    CDialog::OnOK();
}

void CAdvancedDlg::OnDialogCancel() {
    CDialog::OnCancel();
}

void CAdvancedDlg::OnApplyClicked() {
    const ThemeEdits before;
    m_rewritten = false;
    OnApply();
    if (!m_rewritten)
        before.Restore();
}

void CAdvancedDlg::RewriteThemeAndClose() {
    CSaveProgressDlg progress(this);
    if (progress.DoModal() != IDOK) {
        CDialog::OnCancel();
        return;
    }
    m_rewritten = true;
    PicturesNowInTheTheme();
    CDialog::OnOK();
}
