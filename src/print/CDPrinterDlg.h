#pragma once
// CD Printer Properties: which printer prints directly on discs and from which of its trays,
// stored in printerCD.ini at each change. Shown plainly from the Print dialog's disc page, and
// as a reminder when a print on discs is confirmed.
#include "platform/kits/NewMenu.h"
#include "platform/kits/ShadeButton.h"
#include "platform/window/ComboBox.h"
#include "src/ui/controls/GroupBox.h"
#include "src/ui/controls/SkinLabel.h"
#include "src/ui/controls/TransparentButton.h"
#include "src/res/Resource.h"

class CCDPrinterDlg : public CNewDialog
{
public:
    explicit CCDPrinterDlg(CWnd* pParent = nullptr);
    ~CCDPrinterDlg() override;

    // The trays of the disc printer, names trimmed, each entry holding its own bin id; a
    // printer with one tray or none hides the list.
    void FillTrayList();
    // Selects the entry of the disc printer's paper source; hides the list when none holds it.
    void SelectCurrentTray();

    BYTE m_bReminder = 0;               // the reminder form; set by the creator before it runs
    CComboBox m_comboPrinter;
    CComboBox m_comboTray;
    CShadeButton m_btnOK;
    CShadeButton m_btnCancel;
    CShadeButton m_btnHelp;
    CShadeButton m_btnProperties;
    CTransparentButton m_chkDontShow;
    CGroupBox m_groupPrinter, m_groupTray;
    CSkinLabel m_lblNote1, m_lblNote2;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ShowTrayControls(BOOL bShow);
    // The reminder's check box ticked: no more reminders.
    void ApplyDontShow();
    void LayOutPlainForm();

    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnProperties();
    afx_msg void OnHelpButton();
    afx_msg void OnSelChangePrinter();
    afx_msg void OnSelChangeTray();

private:
    HICON m_hSmallIcon = nullptr;
    HICON m_hHelpIcon = nullptr;
    HICON m_hPrintIcon = nullptr;
};
