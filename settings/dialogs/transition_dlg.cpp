#include "settings/dialogs/transition_dlg.h"

#include "saver/theme/theme_globals.h"

BEGIN_MESSAGE_MAP(CTransitionDlg, CAdvancedDlg)
ON_LBN_SELCHANGE(IDC_TRANSITION_EFFECTS, OnSelChange)
ON_BN_CLICKED(IDC_TRANSITION_CHECK_ALL, OnCheckAll)
ON_BN_CLICKED(IDC_TRANSITION_UNCHECK_ALL, OnUncheckAll)
END_MESSAGE_MAP()

CTransitionDlg::CTransitionDlg(CWnd* parent) : CAdvancedDlg(kTemplateId, parent) {}

void CTransitionDlg::DoDataExchange(CDataExchange* dx) {
    CAdvancedDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_TRANSITION_UNCHECK_ALL, m_uncheckAll);
    DDX_Control(dx, IDC_TRANSITION_CHECK_ALL, m_checkAll);
    DDX_Control(dx, IDC_TRANSITION_EFFECTS, m_effects);
}

BOOL CTransitionDlg::OnInitDialog() {
    CAdvancedDlg::OnInitDialog();
    FillEffectList();
    // Normal, pressed, hover, disabled, focus.
    m_checkAll.SetBitmaps(IDB_CHECK_ALL, IDB_CHECK_ALL_PRESSED, IDB_CHECK_ALL_HOVER, IDB_CHECK_ALL,
                          IDB_CHECK_ALL);
    m_uncheckAll.SetBitmaps(IDB_UNCHECK_ALL, IDB_UNCHECK_ALL_PRESSED, IDB_UNCHECK_ALL_HOVER,
                            IDB_UNCHECK_ALL, IDB_UNCHECK_ALL);
    SetButtonTrioBitmaps();
    return TRUE;
}

void CTransitionDlg::FillEffectList() {
    for (const char* name : kEffectNames)
        m_effects.AddString(name);
    for (int i = 0; i < EnabledTransitions.GetSize(); ++i)
        m_effects.SetCheck(EnabledTransitions[i], 1);
}

// A selection made with the mouse toggles the item clicked on; one made with the keyboard
// (the pointer elsewhere) toggles nothing.
void CTransitionDlg::OnSelChange() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const int index = m_effects.GetCurSel();
    CRect item;
    if (index < 0 || m_effects.GetItemRect(index, &item) == LB_ERR)
        return;
    m_effects.ClientToScreen(&item);
    const bool onItem = cursor.x >= item.left && cursor.x <= item.right && cursor.y >= item.top &&
                        cursor.y <= item.bottom;
    if (!onItem)
        return;
    // The list has toggled a box clicked in its check square already: once is enough.
    CPoint inList = cursor;
    m_effects.ScreenToClient(&inList);
    BOOL inCheck = FALSE;
    if (m_effects.CheckFromPoint(inList, inCheck) == index && inCheck)
        return;
    m_effects.SetCheck(index, m_effects.GetCheck(index) == 1 ? 0 : 1);
}

void CTransitionDlg::SetAllChecks(int check) {
    for (int i = 0; i < m_effects.GetCount(); ++i)
        m_effects.SetCheck(i, check);
}

void CTransitionDlg::OnCheckAll() {
    SetAllChecks(1);
}

void CTransitionDlg::OnUncheckAll() {
    SetAllChecks(0);
}

void CTransitionDlg::OnApply() {
    UpdateData(TRUE);
    EnabledTransitions.RemoveAll();
    for (int i = 0; i < kTransitionListSize; ++i) {
        if (m_effects.GetCheck(i) == 1)
            EnabledTransitions.Add(i);
    }
    RewriteThemeAndClose();
}
