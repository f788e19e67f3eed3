#include "settings/dialogs/settings_dlg.h"

#include "saver/shared/dialog_brush.h"
#include "saver/shared/registry_utils.h"

#include <utility>

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_SETTINGS_OPTIONS_TAB, OnOptionsTab)
ON_BN_CLICKED(IDC_SETTINGS_ADVANCED_TAB, OnAdvancedTab)
ON_BN_CLICKED(IDC_SETTINGS_ABOUT_TAB, OnAboutTab)
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(CWnd* parent) : CDialog(kTemplateId, parent) {}

// The face round the pages is the one the pages show.
HBRUSH CSettingsDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return SaverDialogColor(dc, ctlColor, CDialog::OnCtlColor(dc, wnd, ctlColor));
}

void CSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SETTINGS_OPTIONS_TAB, m_optionsTab);
    DDX_Control(dx, IDC_SETTINGS_ADVANCED_TAB, m_advancedTab);
    DDX_Control(dx, IDC_SETTINGS_ABOUT_TAB, m_aboutTab);
    DDX_Control(dx, IDCANCEL, m_cancel);
    DDX_Control(dx, IDOK, m_ok);
}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_advancedPage.Create(CAdvancedPage::kTemplateId, this);
    m_aboutPage.Create(CAboutPage::kTemplateId, this);
    m_optionsPage.Create(COptionsPage::kTemplateId, this);

    // Normal, pressed, hover, disabled, focus: a tab with the focus looks pressed.
    m_optionsTab.SetBitmaps(IDB_OPTIONS_TAB, IDB_OPTIONS_TAB_PRESSED, IDB_OPTIONS_TAB_PRESSED,
                            IDB_OPTIONS_TAB, IDB_OPTIONS_TAB_PRESSED);
    m_advancedTab.SetBitmaps(IDB_ADVANCED_TAB, IDB_ADVANCED_TAB_PRESSED, IDB_ADVANCED_TAB_PRESSED,
                             IDB_ADVANCED_TAB, IDB_ADVANCED_TAB_PRESSED);
    m_aboutTab.SetBitmaps(IDB_ABOUT_TAB, IDB_ABOUT_TAB_PRESSED, IDB_ABOUT_TAB_PRESSED,
                          IDB_ABOUT_TAB, IDB_ABOUT_TAB_PRESSED);
    m_ok.SetBitmaps(IDB_SETTINGS_OK, IDB_SETTINGS_OK_PRESSED, IDB_SETTINGS_OK_HOVER,
                    IDB_SETTINGS_OK, IDB_SETTINGS_OK);
    m_cancel.SetBitmaps(IDB_SETTINGS_CANCEL, IDB_SETTINGS_CANCEL_PRESSED, IDB_SETTINGS_CANCEL_HOVER,
                        IDB_SETTINGS_CANCEL, IDB_SETTINGS_CANCEL);

    CRect area;
    GetDlgItem(IDC_SETTINGS_PAGE_AREA)->GetWindowRect(&area);
    ScreenToClient(&area);
    m_optionsPage.MoveWindow(&area, FALSE);
    m_advancedPage.MoveWindow(&area, FALSE);
    m_aboutPage.MoveWindow(&area, FALSE);

    SwitchToPage(kOptionsPage);
    return TRUE;
}

void CSettingsDlg::OnOK() {
    // A bad interval keeps the dialog open on the options page and stores nothing.
    if (!m_optionsPage.UpdateData(TRUE)) {
        SwitchToPage(kOptionsPage);
        m_optionsPage.FocusInterval();
        return;
    }
    CWinApp* app = AfxGetApp();
    const std::pair<const char*, int> values[] = {
        {"MUsicOff", m_optionsPage.Mute()},
        {"Disable", m_optionsPage.DisableMouseExit()},
        {"ImageOrder", m_optionsPage.Order()},
        {"ImageTime", m_optionsPage.Interval()},
    };
    // All four are tried; a registry that refuses them (damaged, read-only) is reported once,
    // with the error of the first that failed, so the person knows nothing was kept.
    DWORD error = ERROR_SUCCESS;
    bool stored = true;
    for (const auto& [name, value] : values) {
        if (app->WriteProfileInt(kSettingsSection, name, value))
            continue;
        if (stored)
            error = GetLastError();
        stored = false;
    }
    if (!stored) {
        SetLastError(error != ERROR_SUCCESS ? error : ERROR_CANTWRITE);
        ReportUtilityError("WriteProfileInt");
    }
    CDialog::OnOK();
}

void CSettingsDlg::CheckPageButton(int page) {
    CImageButton* const tabs[] = {&m_optionsTab, &m_advancedTab, &m_aboutTab};
    for (CImageButton* tab : tabs)
        tab->SendMessage(BM_SETCHECK, 0);
    if (page < kOptionsPage || page > kAboutPage)
        return;
    tabs[page]->SendMessage(BM_SETCHECK, 1);
    tabs[page]->SetFocus();
}

void CSettingsDlg::ShowCurrentPage() {
    CDialog* const pages[] = {&m_optionsPage, &m_advancedPage, &m_aboutPage};
    for (CDialog* page : pages)
        page->ShowWindow(SW_HIDE);
    if (m_nCurrentPage < kOptionsPage || m_nCurrentPage > kAboutPage)
        return;
    pages[m_nCurrentPage]->ShowWindow(SW_SHOW);
}

void CSettingsDlg::SwitchToPage(int page) {
    m_nCurrentPage = page;
    CheckPageButton(m_nCurrentPage);
    ShowCurrentPage();
}

void CSettingsDlg::OnOptionsTab() {
    SwitchToPage(kOptionsPage);
}

void CSettingsDlg::OnAdvancedTab() {
    SwitchToPage(kAdvancedPage);
}

void CSettingsDlg::OnAboutTab() {
    SwitchToPage(kAboutPage);
}
