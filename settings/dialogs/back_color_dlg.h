// The background colour dialog: a solid colour, or a gradient of one of six kinds between a
// start and an end colour. Apply stores them in the theme and rewrites the theme file.
#pragma once

#include "resources/saver_resource_ids.h"
#include "settings/controls/color_button.h"
#include "settings/dialogs/advanced_dlg.h"

class CBackColorDlg : public CAdvancedDlg {
public:
    static constexpr UINT kTemplateId = IDD_BACKGROUND;

    explicit CBackColorDlg(CWnd* parent = nullptr);
    ~CBackColorDlg() override = default;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnApply() override;
    void LoadSettings();

    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    CColorButton m_endColor;
    CColorButton m_solidColor;
    CColorButton m_startColor;
    int m_mode = 0;
    int m_kind = 0;
};
