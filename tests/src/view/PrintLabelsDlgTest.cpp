// The Print dialog's copies and calibration offsets: the copies asked for are 1..999 in the
// view and in both printers' device modes, the offset edits keep digits and minus signs and
// clamp on leaving, and Esc stores the offsets clamped whatever the edits hold.
#include "tests/src/view/ViewWindow.h"
#include "src/print/PrintLabelsDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/print/DevMode.h"
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

struct CopiesCase { const char* pszText; int nCopies; };
void PrintTo(const CopiesCase& c, std::ostream* os) { *os << "copies edit \"" << c.pszText << "\""; }
class CopiesText : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(CopiesText, GivesOneToNineHundredNinetyNine)
{
    EXPECT_EQ(GetParam().nCopies, CPrintLabelsDlg::CopiesFromText(GetParam().pszText));
}

INSTANTIATE_TEST_SUITE_P(Texts, CopiesText, ::testing::Values(
    CopiesCase{"", 1}, CopiesCase{"0", 1}, CopiesCase{"3", 3}, CopiesCase{"999", 999},
    CopiesCase{"1000", 999}, CopiesCase{"-5", 1}, CopiesCase{"4294967299", 999}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct FilterCase { const char* pszTyped; const char* pszKept; };
void PrintTo(const FilterCase& c, std::ostream* os) { *os << "offset typed \"" << c.pszTyped << "\""; }
class OffsetFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(OffsetFilter, KeepsDigitsAndMinusSigns)
{
    EXPECT_STREQ(GetParam().pszKept, CPrintLabelsDlg::FilterOffsetText(GetParam().pszTyped).GetString());
}

INSTANTIATE_TEST_SUITE_P(Texts, OffsetFilter, ::testing::Values(
    FilterCase{"a4-", "4-"}, FilterCase{"-12", "-12"}, FilterCase{"1.5", "15"}, FilterCase{"x", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A design view whose two printers have device modes of their own, put back afterwards, and
// the Print dialog run with a hook that plays the user's part.
class PrintDialogRun : public ViewWindowTest
{
protected:
    PrintDialogRun() : m_hOldPaper(theApp.m_hPaperDevMode), m_hOldDisc(theApp.m_hDiscDevMode)
    {
        theApp.m_hPaperDevMode = NewMode();
        theApp.m_hDiscDevMode = NewMode();
    }
    ~PrintDialogRun() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        GlobalFree(theApp.m_hPaperDevMode);
        GlobalFree(theApp.m_hDiscDevMode);
        theApp.m_hPaperDevMode = m_hOldPaper;
        theApp.m_hDiscDevMode = m_hOldDisc;
    }
    static HGLOBAL NewMode()
    {
        HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
        auto* p = (DEVMODE*)GlobalLock(h);
        p->dmSize = sizeof(DEVMODE);
        p->dmCopies = 7;
        GlobalUnlock(h);
        return h;
    }
    static int CopiesOf(HGLOBAL h)
    {
        auto* p = (DEVMODE*)GlobalLock(h);
        const int n = p->dmCopies;
        GlobalUnlock(h);
        return n;
    }
    INT_PTR Run(CNembraView& v, std::function<void(CDialog*)> hook)
    {
        CDialog::SetModalHookForTesting(std::move(hook));
        CPrintLabelsDlg dlg(&v);
        const INT_PTR n = dlg.DoModal();
        CDialog::SetModalHookForTesting(nullptr);
        return n;
    }
    HGLOBAL m_hOldPaper, m_hOldDisc;
};

TEST_F(PrintDialogRun, CopiesReachTheViewBothDeviceModesAndThePageTotal)
{
    CNembraView& v = MakeView(400, 300);
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = 1;
    v.GetInsertPaper()->m_nPage2 = 3;
    CString strTotal, strEmpty;
    Run(v, [&](CDialog* pDlg) {
        pDlg->SetDlgItemText(IDC_COPIES, "3");
        pDlg->GetDlgItemText(IDC_TOTALPAGES, strTotal);
        pDlg->SetDlgItemText(IDC_COPIES, "");
        pDlg->GetDlgItemText(IDC_TOTALPAGES, strEmpty);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("Total pages to print: 9", strTotal) << "sheets 1 to 3, three copies";
    EXPECT_EQ("Total pages to print: 3", strEmpty) << "an empty edit asks for one copy";
    EXPECT_EQ(1, v.m_nPrintCopies);
    EXPECT_EQ(1, CopiesOf(theApp.m_hPaperDevMode));
    EXPECT_EQ(1, CopiesOf(theApp.m_hDiscDevMode));
}

TEST_F(PrintDialogRun, OffsetEditsFilterClampOnLeavingAndEscStoresThemClamped)
{
    CNembraView& v = MakeView(400, 300);
    v.m_bCalibrationMode = TRUE;
    CString strTyped, strLeft;
    Run(v, [&](CDialog* pDlg) {
        pDlg->SetDlgItemText(IDC_OFFSET_HORZ, "a4-");
        pDlg->GetDlgItemText(IDC_OFFSET_HORZ, strTyped);
        pDlg->SetDlgItemText(IDC_OFFSET_HORZ, "75");
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OFFSET_HORZ, EN_KILLFOCUS), (LPARAM)pDlg->GetDlgItem(IDC_OFFSET_HORZ)->GetSafeHwnd());
        pDlg->GetDlgItemText(IDC_OFFSET_HORZ, strLeft);
        // The caret still in the vertical edit: no leaving, then Esc.
        pDlg->SetDlgItemText(IDC_OFFSET_VERT, "999");
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    v.m_bCalibrationMode = FALSE;
    EXPECT_EQ("4-", strTyped);
    EXPECT_EQ("40", strLeft);
    EXPECT_EQ(40, theApp.m_settings.m_nCalibrationX);
    EXPECT_EQ(40, theApp.m_settings.m_nCalibrationY);
}

} // namespace
