#include "settings/dialogs/back_color_dlg.h"

#include "saver/shared/dialog_brush.h"
#include "saver/theme/theme_globals.h"

BEGIN_MESSAGE_MAP(CBackColorDlg, CAdvancedDlg)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBackColorDlg::CBackColorDlg(CWnd* parent) : CAdvancedDlg(kTemplateId, parent) {}

void CBackColorDlg::DoDataExchange(CDataExchange* dx) {
    CAdvancedDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_BACKGROUND_END_COLOR, m_endColor);
    DDX_Control(dx, IDC_BACKGROUND_SOLID_COLOR, m_solidColor);
    DDX_Control(dx, IDC_BACKGROUND_START_COLOR, m_startColor);
    DDX_Radio(dx, IDC_BACKGROUND_SOLID, m_mode);
    DDX_Radio(dx, IDC_BACKGROUND_HORIZONTAL, m_kind);
}

BOOL CBackColorDlg::OnInitDialog() {
    CAdvancedDlg::OnInitDialog();
    LoadSettings();
    SetButtonTrioBitmaps();
    return TRUE;
}

void CBackColorDlg::LoadSettings() {
    m_mode = SaverSettings.backgroundMode;
    m_kind = SaverSettings.gradientKind;
    m_solidColor.SetColor(SaverSettings.solidColor);
    m_startColor.SetColor(SaverSettings.gradientStartColor);
    m_endColor.SetColor(SaverSettings.gradientEndColor);
    UpdateData(FALSE);
}

HBRUSH CBackColorDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CAdvancedDlg::OnCtlColor(dc, wnd, ctlColor);
    if (ctlColor != CTLCOLOR_STATIC && ctlColor != CTLCOLOR_BTN)
        return brush;
    dc->SetBkMode(TRANSPARENT);
    return SaverDialogBrush();
}

void CBackColorDlg::OnApply() {
    UpdateData(TRUE);
    SaverSettings.backgroundMode = m_mode;
    SaverSettings.gradientKind = m_kind;
    SaverSettings.solidColor = m_solidColor.GetColor();
    SaverSettings.gradientStartColor = m_startColor.GetColor();
    SaverSettings.gradientEndColor = m_endColor.GetColor();
    RewriteThemeAndClose();
}
