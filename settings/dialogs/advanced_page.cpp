#include "settings/dialogs/advanced_page.h"

#include "saver/shared/dialog_brush.h"
#include "saver/shared/registry_utils.h"
#include "saver/shared/saver_messages.h"
#include "saver/theme/theme_globals.h"
#include "settings/dialogs/back_color_dlg.h"
#include "settings/dialogs/frame_dlg.h"
#include "settings/dialogs/media_dlg.h"
#include "settings/dialogs/music_dlg.h"
#include "settings/dialogs/transition_dlg.h"

BEGIN_MESSAGE_MAP(CAdvancedPage, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_OPEN_BACKGROUND, OnBackgroundColor)
ON_BN_CLICKED(IDC_OPEN_MUSIC, OnBackgroundMusic)
ON_BN_CLICKED(IDC_OPEN_TRANSITION, OnTransition)
ON_BN_CLICKED(IDC_OPEN_FRAME, OnFrame)
ON_BN_CLICKED(IDC_OPEN_MEDIA, OnMedia)
END_MESSAGE_MAP()

CAdvancedPage::CAdvancedPage() : CDialog(kTemplateId) {}

HBRUSH CAdvancedPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return SaverDialogColor(dc, ctlColor, CDialog::OnCtlColor(dc, wnd, ctlColor));
}

void CAdvancedPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OPEN_TRANSITION, m_transition);
    DDX_Control(dx, IDC_OPEN_FRAME, m_frame);
    DDX_Control(dx, IDC_OPEN_MEDIA, m_media);
    DDX_Control(dx, IDC_OPEN_MUSIC, m_backgroundMusic);
    DDX_Control(dx, IDC_OPEN_BACKGROUND, m_backgroundColor);
}

BOOL CAdvancedPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Normal, pressed, hover, disabled, focus.
    m_backgroundColor.SetBitmaps(IDB_OPEN_BACKGROUND, IDB_OPEN_BACKGROUND_PRESSED,
                                 IDB_OPEN_BACKGROUND_HOVER, IDB_OPEN_BACKGROUND,
                                 IDB_OPEN_BACKGROUND);
    m_backgroundMusic.SetBitmaps(IDB_OPEN_MUSIC, IDB_OPEN_MUSIC_PRESSED, IDB_OPEN_MUSIC_HOVER,
                                 IDB_OPEN_MUSIC, IDB_OPEN_MUSIC);
    m_transition.SetBitmaps(IDB_OPEN_TRANSITION, IDB_OPEN_TRANSITION_PRESSED,
                            IDB_OPEN_TRANSITION_HOVER, IDB_OPEN_TRANSITION, IDB_OPEN_TRANSITION);
    m_frame.SetBitmaps(IDB_OPEN_FRAME, IDB_OPEN_FRAME_PRESSED, IDB_OPEN_FRAME_HOVER, IDB_OPEN_FRAME,
                       IDB_OPEN_FRAME);
    m_media.SetBitmaps(IDB_OPEN_MEDIA, IDB_OPEN_MEDIA_PRESSED, IDB_OPEN_MEDIA_HOVER, IDB_OPEN_MEDIA,
                       IDB_OPEN_MEDIA);
    return TRUE;
}

bool CAdvancedPage::Allowed(int permission, UINT refusalId) const {
    if (permission != 0)
        return true;
    ShowSaverError(refusalId, m_hWnd);
    return false;
}

void CAdvancedPage::OnBackgroundColor() {
    if (!Allowed(Theme.settingsPermission, IDS_NO_SETTINGS_CHANGE))
        return;
    CBackColorDlg dialog(this);
    dialog.DoModal();
}

void CAdvancedPage::OnBackgroundMusic() {
    if (!Allowed(Theme.settingsPermission, IDS_NO_SETTINGS_CHANGE))
        return;
    CMusicDlg dialog(this);
    dialog.DoModal();
}

void CAdvancedPage::OnTransition() {
    if (!Allowed(Theme.settingsPermission, IDS_NO_SETTINGS_CHANGE))
        return;
    CTransitionDlg dialog(this);
    dialog.DoModal();
}

void CAdvancedPage::OnFrame() {
    // The frame is one of the theme's settings: refused, it says so as the other settings do.
    if (!Allowed(Theme.settingsPermission, IDS_NO_SETTINGS_CHANGE))
        return;
    // The frames live in the authoring tool's folder: without one there is no frame dialog (a
    // failed read is reported by GetRegString itself).
    const CString folder =
        GetRegString(kAuthoringToolKey, kInstallLocationValue, "", HKEY_LOCAL_MACHINE);
    if (folder.IsEmpty())
        return;
    CFrameDlg dialog(this);
    dialog.SetBaseFolder(folder);
    dialog.DoModal();
}

void CAdvancedPage::OnMedia() {
    if (!Allowed(Theme.mediaPermission, IDS_NO_MEDIA_CHANGE))
        return;
    CMediaDlg dialog(this);
    dialog.DoModal();
}
