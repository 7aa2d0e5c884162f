#pragma once
// The Print dialog: which label parts, which printer, how many copies and, through one tab per
// sheet, the papers and marks go into the next job; in calibration mode a reduced form with the
// printer's calibration offsets. It works out the job's page range whenever a choice changes
// and confirms the job with its OK button.
#include "platform/kits/NewMenu.h"
#include "platform/kits/ShadeButton.h"
#include "platform/window/ComboBox.h"
#include "src/print/PrintTabCtrl.h"
#include "src/ui/controls/GroupBox.h"
#include "src/ui/controls/SkinLabel.h"
#include "src/ui/controls/TransparentButton.h"
#include "src/ui/controls/TransparentStatic.h"
#include "src/res/Resource.h"

class CNembraView;

class CPrintLabelsDlg : public CNewDialog
{
public:
    // Clears the skip-front flag: it is worked out again for this dialog's choices.
    explicit CPrintLabelsDlg(CNembraView* pView);
    ~CPrintLabelsDlg() override;

    // The four part choices, as the picture buttons hold them.
    struct PrintChoice { BOOL bFront, bBack, bDisc1, bDisc2; };
    // A cover chosen on a CD/DVD-printer paper takes the discs off the job; TRUE when a disc
    // was chosen (the printer choice is then the paper printer's again).
    static BOOL CoverClearsDiscs(PrintChoice& c, BOOL bCDPaper);
    // The disc-printer rules after nCause (0 opening or paper change, 1 disc 1 chosen, 2 disc 2
    // chosen): on such a paper one disc at most, and no cover beside it. TRUE when the job
    // goes to the disc printer.
    static BOOL ApplyDiscPrinterRules(PrintChoice& c, int nCause, BOOL bCDPaper, BOOL bDouble);
    // Where the picture buttons (front, back, disc 1, disc 2) and their check boxes sit in the
    // group rcGroup: n equal gaps around n buttons, n 4 with two discs, the DVD's case first.
    struct ButtonRow { int nButtons; CPoint ptButton[4]; CPoint ptCheck[4]; };
    static ButtonRow LayOutButtonRow(const CRect& rcGroup, CSize sizeButton, BOOL bDouble, BOOL bDVD);
    // The tab the dialog opens on for the view's current part.
    static int OpeningTab(const CString& strPart, BOOL bDVD, int nTabs);

    // Keeps the choices consistent on a CD/DVD-printer paper (the causes as above).
    void UpdateSelection(int nCause);
    // The print-range rule over the picture buttons and the insert paper: the view's
    // m_nPrintFrom and m_nPrintTo, the application's skip-front flag and the page total.
    void UpdatePageCount();
    // "Total pages to print: n" for the range and the copies.
    CString TotalPagesText() const;
    // Brings the page of the chosen disc forward: tab 2 for disc 1, else tab 3 for disc 2.
    void ShowChosenDiscTab();
    // An offset as it is stored: a whole number of steps within -40..40.
    static int ClampCalibration(int nOffset);
    // The copies the edit's text asks for: 1..999, so an empty or zero edit still prints once.
    static int CopiesFromText(const CString& strText);
    // An offset edit's text with all but digits and minus signs taken out.
    static CString FilterOffsetText(const CString& strText);
    // The copies into the view and the device modes of both printers.
    void SetCopies(int nCopies);
    void SaveWindowPos();

    CNembraView* m_pView;
    int m_nInsertPaper = 0;             // the insert paper in calibration mode: the view's

    CGroupBox m_groupPrinter, m_groupCalibration, m_groupLabels, m_groupCopies;
    CComboBox m_comboPrinter;
    CPrintTabCtrl m_tabs;
    CShadeButton m_btnFront, m_btnBack, m_btnDisc1, m_btnDisc2;
    CTransparentButton m_chkFront, m_chkBack, m_chkDisc1, m_chkDisc2;
    CShadeButton m_btnProperties, m_btnOK, m_btnCancel, m_btnHelp;
    CTransparentStatic m_lblHorz, m_lblVert, m_lblHint, m_lblCopies;
    CSkinLabel m_lblTotal;

protected:
    BOOL OnInitDialog() override;
    // The confirmation: a choice must be made, a print on discs may first remind of the disc
    // printer, the chosen printer becomes the paper printer, the offsets are stored.
    void OnOK() override;
    void OnCancel() override;
    // The offsets of the two edits, clamped, in calibration mode only.
    void SaveCalibrationOffsets();

    void OpenDialog(int& nStep);
    void PlaceDialog();
    void AttachControls();
    void SetButtonIcons();
    void LayOutCalibrationForm();
    void ReadCopies();
    void UpdatePageRange();
    void SaveOffsets();
    BOOL IsDouble() const;
    // The disc paper chosen on the disc page is one printed in a CD/DVD printer.
    BOOL IsDiscPrinterPaper();
    PrintChoice GetChoice() const;
    // The buttons, their check boxes and the stored choices from c.
    void SetChoice(const PrintChoice& c);
    void EnablePrinterChoice(BOOL bEnable);
    // A picture button clicked (or its check box): the choice stored, then its rules.
    void OnSelectPart(CShadeButton& button, int nError);

    afx_msg void OnSelectFront() { OnSelectPart(m_btnFront, 322); }
    afx_msg void OnSelectBack() { OnSelectPart(m_btnBack, 323); }
    afx_msg void OnSelectDisc1() { OnSelectPart(m_btnDisc1, 324); }
    afx_msg void OnSelectDisc2() { OnSelectPart(m_btnDisc2, 325); }
    // A companion check box turns its picture button over and runs the button's handler.
    void ToggleFromCheckBox(CShadeButton& button, void (CPrintLabelsDlg::*pHandler)());
    afx_msg void OnFrontLabel() { ToggleFromCheckBox(m_btnFront, &CPrintLabelsDlg::OnSelectFront); }
    afx_msg void OnBackLabel() { ToggleFromCheckBox(m_btnBack, &CPrintLabelsDlg::OnSelectBack); }
    afx_msg void OnDisc1Label() { ToggleFromCheckBox(m_btnDisc1, &CPrintLabelsDlg::OnSelectDisc1); }
    afx_msg void OnDisc2Label() { ToggleFromCheckBox(m_btnDisc2, &CPrintLabelsDlg::OnSelectDisc2); }
    afx_msg void OnPrinterProperties();
    afx_msg void OnChangeCopies();
    afx_msg void OnUpdateOffsetX() { FilterOffsetEdit(IDC_OFFSET_HORZ); }
    afx_msg void OnUpdateOffsetY() { FilterOffsetEdit(IDC_OFFSET_VERT); }
    afx_msg void OnKillFocusOffsetX() { ClampOffsetEdit(IDC_OFFSET_HORZ, 332); }
    afx_msg void OnKillFocusOffsetY() { ClampOffsetEdit(IDC_OFFSET_VERT, 333); }
    void FilterOffsetEdit(int nID);
    void ClampOffsetEdit(int nID, int nError);
    afx_msg void OnHelpButton();
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

    BOOL m_bInitializing = TRUE;        // the edits' filters wait until the dialog is filled

    DECLARE_MESSAGE_MAP()

private:
    HICON m_hSmallIcon = nullptr;
    HICON m_hPrintIcon = nullptr;
    HICON m_hHelpIcon = nullptr;
    HICON m_ahPartIcons[8] = {};        // hot and normal icon of each picture button
};
