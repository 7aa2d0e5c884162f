#include "src/print/PrintLabelsDlg.h"
#include "src/print/CDPrinterDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/view/NembraView.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/SpinButton.h"
#include "platform/print/DevMode.h"
#include "platform/base/GlobalMemory.h"
#include <algorithm>
#include <cstdlib>
#include <optional>

BEGIN_MESSAGE_MAP(CPrintLabelsDlg, CNewDialog)
    ON_EN_CHANGE(IDC_COPIES, &CPrintLabelsDlg::OnChangeCopies)
    ON_EN_UPDATE(IDC_OFFSET_HORZ, &CPrintLabelsDlg::OnUpdateOffsetX)
    ON_EN_UPDATE(IDC_OFFSET_VERT, &CPrintLabelsDlg::OnUpdateOffsetY)
    ON_EN_KILLFOCUS(IDC_OFFSET_HORZ, &CPrintLabelsDlg::OnKillFocusOffsetX)
    ON_EN_KILLFOCUS(IDC_OFFSET_VERT, &CPrintLabelsDlg::OnKillFocusOffsetY)
END_MESSAGE_MAP()

CPrintLabelsDlg::CPrintLabelsDlg(CNembraView* pView) : CNewDialog(IDD_PRINT, pView), m_pView(pView)
{
    theApp.m_bSkipFrontSheet = 0;
    if (m_pView) m_nInsertPaper = m_pView->m_nInsertPaper;
}

int CPrintLabelsDlg::ClampCalibration(int nOffset)
{
    return std::clamp(nOffset, -40, 40);
}

int CPrintLabelsDlg::CopiesFromText(const CString& strText)
{
    // A long run of digits must not wrap round to a small or negative count.
    const long n = std::strtol(strText.GetString(), nullptr, 10);
    return (int)std::clamp<long>(n, 1, 999);
}

CString CPrintLabelsDlg::FilterOffsetText(const CString& strText)
{
    CString str;
    for (int i = 0; i < strText.GetLength(); i++) {
        const char c = strText[i];
        if ((c >= '0' && c <= '9') || c == '-') str += c;
    }
    return str;
}

void CPrintLabelsDlg::SetCopies(int nCopies)
{
    nCopies = std::clamp(nCopies, 1, 999);
    if (m_pView) m_pView->m_nPrintCopies = nCopies;
    for (HGLOBAL hMode : {theApp.m_hPaperDevMode, theApp.m_hDiscDevMode}) {
        if (!hMode || GlobalSize(hMode) < sizeof(DEVMODE)) continue;
        if (auto* p = (DEVMODE*)GlobalLock(hMode)) {
            p->dmCopies = (short)nCopies;
            GlobalUnlock(hMode);
        }
    }
}

void CPrintLabelsDlg::OnChangeCopies()
{
    if (!m_hWnd || !GetDlgItem(IDC_COPIES)) return;
    CString str;
    GetDlgItemText(IDC_COPIES, str);
    SetCopies(CopiesFromText(str));
    if (!m_bInitializing) UpdatePageCount();
}

void CPrintLabelsDlg::FilterOffsetEdit(int nID)
{
    if (m_bInitializing) return;
    auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID));
    if (!pEdit) return;
    CString str;
    pEdit->GetWindowText(str);
    const CString strKept = FilterOffsetText(str);
    if (strKept == str) return;
    pEdit->SetWindowText(strKept);
    pEdit->SetSel(strKept.GetLength(), strKept.GetLength());
}

void CPrintLabelsDlg::ClampOffsetEdit(int nID)
{
    if (m_bInitializing || !GetDlgItem(nID)) return;
    CString str;
    GetDlgItemText(nID, str);
    str.Format("%d", ClampCalibration(atoi(str)));
    SetDlgItemText(nID, str);
}

void CPrintLabelsDlg::UpdatePageCount()
{
    try {
        UpdatePageRange();
    } catch (...) {
        ShowError(330);
    }
}

void CPrintLabelsDlg::UpdateSelection(int) { UpdatePageCount(); }

void CPrintLabelsDlg::UpdatePageRange()
{
    if (!m_pView) return;
    CNembraView& v = *m_pView;
    const CSettings& s = theApp.m_settings;
    CLabelDim* pInsert = m_nInsertPaper >= 0 && m_nInsertPaper < v.m_arrLabelPapers.GetSize()
                             ? v.m_arrLabelPapers[m_nInsertPaper]
                             : v.GetInsertPaper();
    const int nBackSheet = pInsert->m_nPage2 == 2 ? 2 : 3;
    const BOOL bDisc = s.m_bPrintDisc1 || (s.m_bPrintDisc2 && v.m_strDiscLayout == "Double");
    int nFirst = 0, nLast = 0;
    if (s.m_bPrintBack) nFirst = nBackSheet;
    if (s.m_bPrintFront) nFirst = 2;
    if (bDisc) nFirst = 1;
    if (bDisc) nLast = 1;
    if (s.m_bPrintFront) nLast = 2;
    if (s.m_bPrintBack) nLast = nBackSheet;
    if (nFirst == 1 && nLast == 3 && !s.m_bPrintFront) {
        nLast = 2;
        theApp.m_bSkipFrontSheet = 1;
    } else {
        theApp.m_bSkipFrontSheet = 0;
    }
    v.m_nPrintFrom = nFirst;
    v.m_nPrintTo = nLast;
    if (m_hWnd) SetDlgItemText(IDC_TOTALPAGES, TotalPagesText());
}

CString CPrintLabelsDlg::TotalPagesText() const
{
    CString str;
    const int n = !m_pView || m_pView->m_nPrintFrom == 0
                      ? 0
                      : (m_pView->m_nPrintTo - m_pView->m_nPrintFrom + 1) * m_pView->m_nPrintCopies;
    str.Format("Total pages to print: %d", n);
    return str;
}

BOOL CPrintLabelsDlg::OnInitDialog()
{
    try {
        CNewDialog::OnInitDialog();
        const BOOL bCalibration = m_pView && m_pView->m_bCalibrationMode;
        CString str;
        str.Format("%d", m_pView ? std::max(1, m_pView->m_nPrintCopies) : 1);
        SetDlgItemText(IDC_COPIES, str);
        str.Format("%d", theApp.m_settings.m_nCalibrationX);
        SetDlgItemText(IDC_OFFSET_HORZ, str);
        str.Format("%d", theApp.m_settings.m_nCalibrationY);
        SetDlgItemText(IDC_OFFSET_VERT, str);
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COPIES_SPIN))) pSpin->SetRange(1, 999);
        for (int nID : {IDC_OFFSET_HORZ_SPIN, IDC_OFFSET_VERT_SPIN})
            if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID))) pSpin->SetRange(-40, 40);
        for (int nID : {IDC_OFFSET_HORZ, IDC_OFFSET_VERT})
            if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID))) pEdit->LimitText(3);
        const int anCalibration[] = {IDC_CALIBRATION_GROUP, IDC_OFFSET_HORZ_LABEL, IDC_OFFSET_HORZ,
                                     IDC_OFFSET_VERT_LABEL, IDC_OFFSET_VERT, IDC_OFFSET_HORZ_SPIN,
                                     IDC_OFFSET_VERT_SPIN};
        for (int nID : anCalibration)
            if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(bCalibration ? SW_SHOW : SW_HIDE);
        m_bInitializing = FALSE;
        UpdatePageCount();
    } catch (...) {
        ShowError(712);
    }
    return TRUE;
}

void CPrintLabelsDlg::ReadCopies()
{
    if (!m_pView || !m_hWnd) return;
    CString str;
    GetDlgItemText(IDC_COPIES, str);
    SetCopies(CopiesFromText(str));
    UpdatePageCount();
}

void CPrintLabelsDlg::SaveCalibrationOffsets()
{
    try {
        SaveOffsets();
    } catch (...) {
        ShowError(334);
    }
}

void CPrintLabelsDlg::SaveOffsets()
{
    if (!m_pView || !m_pView->m_bCalibrationMode || !m_hWnd) return;
    CString strX, strY;
    GetDlgItemText(IDC_OFFSET_HORZ, strX);
    GetDlgItemText(IDC_OFFSET_VERT, strY);
    // An offset outside the scale would move the print off the sheet.
    theApp.m_settings.m_nCalibrationX = ClampCalibration(atoi(strX));
    theApp.m_settings.m_nCalibrationY = ClampCalibration(atoi(strY));
}

void CPrintLabelsDlg::OnOK()
{
    try {
        if (!m_pView) return;
        CNembraView& v = *m_pView;
        std::optional<CWaitCursor> wait(std::in_place);
        ReadCopies();
        if (v.m_nPrintFrom == 0) {
            wait.reset();
            ShowMessageBox(v.m_bCalibrationMode ? "Please select a calibration sheet to print."
                                                : "Please select the labels to print.",
                           2, "OK`");
            return;
        }
        const CSettings& s = theApp.m_settings;
        if (!v.m_bCalibrationMode && v.GetDiscPaper()->m_sizePage1.cy == 5500 &&
            (s.m_bPrintDisc1 || (s.m_bPrintDisc2 && v.m_strDiscLayout == "Double"))) {
            if (s.m_bHelpCDPrinter) {
                wait.reset();
                CCDPrinterDlg reminder(this);
                reminder.m_bReminder = 1;
                if (reminder.DoModal() != IDOK) {
                    ShowWindow(SW_SHOW);
                    return;
                }
                wait.emplace();
            }
            v.m_bPrintOnDisc = TRUE;
        }
        SaveCalibrationOffsets();
        EndDialog(IDOK);
        v.RepaintObject(nullptr, FALSE);
    } catch (...) {
        ShowError(1008);
    }
}

void CPrintLabelsDlg::OnCancel()
{
    SaveCalibrationOffsets();
    CNewDialog::OnCancel();
}
