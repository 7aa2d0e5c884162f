#pragma once
// The Print dialog: which label parts, how many copies and, in calibration mode, the printer's
// calibration offsets go into the next job. It works out the job's page range whenever a
// choice changes and confirms the job with its OK button.
#include "platform/kits/NewMenu.h"
#include "src/res/Resource.h"

class CNembraView;

class CPrintLabelsDlg : public CNewDialog
{
public:
    // Clears the skip-front flag: it is worked out again for this dialog's choices.
    explicit CPrintLabelsDlg(CNembraView* pView);

    // The print-range rule over the stored part choices and the insert paper: the view's
    // m_nPrintFrom and m_nPrintTo and the application's skip-front flag.
    void UpdatePageCount();
    // Keeps the part choices consistent on a paper of a printer that prints on discs; nCause is
    // 0 at opening and after a paper change, 1 after a disc 1 toggle, 2 after a disc 2 toggle.
    void UpdateSelection(int nCause);
    // "Total pages to print: n" for the range and the copies.
    CString TotalPagesText() const;
    // An offset as it is stored: a whole number of steps within -40..40.
    static int ClampCalibration(int nOffset);
    // The copies the edit's text asks for: 1..999, so an empty or zero edit still prints once.
    static int CopiesFromText(const CString& strText);
    // An offset edit's text with all but digits and minus signs taken out.
    static CString FilterOffsetText(const CString& strText);
    // The copies into the view and the device modes of both printers.
    void SetCopies(int nCopies);

    CNembraView* m_pView;
    int m_nInsertPaper = 0;             // the insert paper chosen; the view's in calibration mode

protected:
    BOOL OnInitDialog() override;
    // The confirmation: a choice must be made, a print on discs may first remind of the disc
    // printer, the chosen printer becomes the paper printer, the offsets are stored.
    void OnOK() override;
    void OnCancel() override;
    // The offsets of the two edits, clamped, in calibration mode only.
    void SaveCalibrationOffsets();
    void ReadCopies();
    void UpdatePageRange();
    void SaveOffsets();
    afx_msg void OnChangeCopies();
    afx_msg void OnUpdateOffsetX() { FilterOffsetEdit(IDC_OFFSET_HORZ); }
    afx_msg void OnUpdateOffsetY() { FilterOffsetEdit(IDC_OFFSET_VERT); }
    afx_msg void OnKillFocusOffsetX() { ClampOffsetEdit(IDC_OFFSET_HORZ); }
    afx_msg void OnKillFocusOffsetY() { ClampOffsetEdit(IDC_OFFSET_VERT); }
    void FilterOffsetEdit(int nID);
    void ClampOffsetEdit(int nID);

    BOOL m_bInitializing = TRUE;        // the edits' filters wait until the dialog is filled

    DECLARE_MESSAGE_MAP()
};
