// The Print dialog's copies and calibration offsets: the copies asked for are 1..999 in the
// view and in both printers' device modes, the offset edits keep digits and minus signs and
// clamp on leaving, and Esc stores the offsets clamped whatever the edits hold. Then the
// dialog as it opens: its calibration form, the button row and the part choices on papers of
// printers that print on discs.
#include "tests/src/view/ViewWindow.h"
#include "src/print/PrintLabelsDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/print/DevMode.h"
#include "platform/window/Dialog.h"
#include "platform/base/ResourceDir.h"
#include "platform/shell/ShellOpen.h"
#include "tests/support/ScopedEnv.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// One edit text and the copies it must give. Texts that give no usable number fall back to 1, so
// nCopies is within 1..999 in every case below.
struct CopiesCase { const char* pszText; int nCopies; };
// Found by googletest through the argument's namespace, so a failure names the text typed instead
// of printing the struct's bytes.
void PrintTo(const CopiesCase& c, std::ostream* os) { *os << "copies edit \"" << c.pszText << "\""; }
class CopiesText : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(CopiesText, GivesOneToNineHundredNinetyNine)
{
    EXPECT_EQ(GetParam().nCopies, CPrintLabelsDlg::CopiesFromText(GetParam().pszText));
}

// The cases sit on both sides of the limits: "0" and "-5" rise to 1, "1000" falls to 999.
// "4294967299" is 2^32 + 3, so a parse that wrapped at 32 bits would give 3 instead of 999. The
// tests are named by index because googletest names allow no empty text or minus sign.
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

// Characters are dropped one at a time wherever they stand, and the rest close up: "1.5" becomes
// "15", not "1". A minus sign is kept even after a digit, so "4-" passes the filter though it is
// no number yet.
INSTANTIATE_TEST_SUITE_P(Texts, OffsetFilter, ::testing::Values(
    FilterCase{"a4-", "4-"}, FilterCase{"-12", "-12"}, FilterCase{"1.5", "15"}, FilterCase{"x", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A design view whose two printers have device modes of their own, put back afterwards, and
// the Print dialog run with a hook that plays the user's part.
class PrintDialogRun : public ViewWindowTest
{
protected:
    // The old handles are saved in the initializer list, before the body puts the new ones in the
    // application object that all tests share.
    PrintDialogRun() : m_hOldPaper(theApp.m_hPaperDevMode), m_hOldDisc(theApp.m_hDiscDevMode)
    {
        theApp.m_hPaperDevMode = NewMode();
        theApp.m_hDiscDevMode = NewMode();
    }
    // Frees whatever handles theApp holds at the end and only then puts the old ones back. In the
    // other order the saved device modes would be freed and the test's own leaked.
    ~PrintDialogRun() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        GlobalFree(theApp.m_hPaperDevMode);
        GlobalFree(theApp.m_hDiscDevMode);
        theApp.m_hPaperDevMode = m_hOldPaper;
        theApp.m_hDiscDevMode = m_hOldDisc;
    }
    // GHND gives zeroed, movable memory, so the handle has to be locked to reach the structure.
    // The 7 copies differ from every count the tests type, so a changed count shows that the
    // dialog wrote it.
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
    // The hook must be in place before DoModal, and each hook in these tests closes the dialog
    // itself by sending IDCANCEL. It is taken out again at once because it holds references to the
    // calling test's locals.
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

// The total is read straight after each change of the edit, with no other message sent, so it has
// to follow the typing. The empty edit comes last, which is why one copy is what the view and both
// device modes keep after Esc, in place of the 7 they began with.
TEST_F(PrintDialogRun, CopiesReachTheViewBothDeviceModesAndThePageTotal)
{
    CNembraView& v = MakeView(400, 300);
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = 1;
    // With first sheet 1 this makes a range of three sheets: 3 x 3 copies gives 9, and 3 x 1 gives
    // 3.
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
        // The notification is sent by hand since the focus never moves here: the control's ID goes
        // in the low word, EN_KILLFOCUS in the high word. Setting the text alone only filters, so
        // 75 stays until this message brings it down to 40.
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
    // 999 was never clamped in its edit, as no EN_KILLFOCUS was sent for it. The 40 stored here
    // therefore comes from the clamping done on closing.
    EXPECT_EQ(40, theApp.m_settings.m_nCalibrationY);
}

} // namespace

namespace {

// The cast gives null for a missing control as well as for one that is no CButton, and both count
// as unchecked.
bool Checked(CDialog* pDlg, int nID)
{
    auto* p = dynamic_cast<CButton*>(pDlg->GetDlgItem(nID));
    return p && p->GetCheck() == BST_CHECKED;
}

// Gives the rectangle in the dialog's client coordinates, so it can be compared with other items
// and with GetClientRect, whatever the dialog's place on the screen. The control must exist.
CRect ItemRect(CDialog* pDlg, int nID)
{
    CRect rc;
    pDlg->GetDlgItem(nID)->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
    return rc;
}

// What the dialog shows of its part choices and its printer choice.
struct Shown {
    // One letter for each checked picture button, in the fixed order F, B, 1, 2, so front, back
    // and disc 1 together read "FB1".
    std::string strParts;
    bool bPrinterChoice = false;
};
// Takes a snapshot while the dialog is open, since its controls are gone once Run returns. It also
// checks at each call that the paired controls agree; such a failure is recorded and the test goes
// on.
Shown Look(CDialog* pDlg)
{
    Shown s;
    const char* names[] = {"F", "B", "1", "2"};
    const int anButtons[] = {IDC_PRINT_FRONT, IDC_PRINT_BACK, IDC_PRINT_DISC1, IDC_PRINT_DISC2};
    const int anChecks[] = {IDC_PRINT_FRONT_CHECK, IDC_PRINT_BACK_CHECK, IDC_PRINT_DISC1_CHECK, IDC_PRINT_DISC2_CHECK};
    for (int i = 0; i < 4; ++i) {
        if (Checked(pDlg, anButtons[i])) s.strParts += names[i];
        // Each check box follows its picture button.
        EXPECT_EQ(Checked(pDlg, anButtons[i]), Checked(pDlg, anChecks[i])) << names[i];
    }
    s.bPrinterChoice = pDlg->GetDlgItem(IDC_PRINTER_PROPERTIES)->IsWindowEnabled();
    EXPECT_EQ(s.bPrinterChoice, (bool)pDlg->GetDlgItem(IDC_PRINTER_NAME)->IsWindowEnabled());
    return s;
}

// Sends only the notification a button would send to its parent. The button's own check state is
// not touched, so a test that needs it changed must set it first.
void Click(CDialog* pDlg, int nID)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pDlg->GetDlgItem(nID)->GetSafeHwnd());
}

TEST_F(PrintDialogRun, TheCalibrationFormPrintsDiscOneAloneUnderItsOwnButtonAndIsShorter)
{
    CNembraView& v = MakeView(400, 300);
    v.m_bCalibrationMode = TRUE;
    CSettings& s = theApp.m_settings;
    // The stored choices are the reverse of what the form must show, so a checked Disc 1 cannot
    // have come from the settings.
    s.m_bPrintFront = s.m_bPrintBack = 1;
    s.m_bPrintDisc1 = 0;
    CString strCaption, strPrint, strTotal;
    CRect rcClient, rcPrint, rcGroup, rcCancel;
    // Each flag starts at the opposite of its expected value, so the test fails if the hook never
    // runs.
    bool bTabs = true, bDisc1 = false, bFront = true, bGroup = false;
    Run(v, [&](CDialog* pDlg) {
        pDlg->GetWindowText(strCaption);
        pDlg->GetDlgItemText(IDOK, strPrint);
        pDlg->GetDlgItemText(IDC_TOTALPAGES, strTotal);
        pDlg->GetClientRect(&rcClient);
        rcPrint = ItemRect(pDlg, IDOK);
        rcCancel = ItemRect(pDlg, IDCANCEL);
        rcGroup = ItemRect(pDlg, IDC_CALIBRATION_GROUP);
        bTabs = pDlg->GetDlgItem(IDC_PRINT_TABS)->IsWindowVisible();
        bGroup = pDlg->GetDlgItem(IDC_CALIBRATION_GROUP)->IsWindowVisible();
        bDisc1 = Checked(pDlg, IDC_PRINT_DISC1);
        bFront = Checked(pDlg, IDC_PRINT_FRONT) || Checked(pDlg, IDC_PRINT_BACK);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    v.m_bCalibrationMode = FALSE;
    EXPECT_EQ(" Printer Calibration", strCaption);
    EXPECT_EQ("Print Calibration Sheet", strPrint);
    EXPECT_TRUE(bDisc1);
    EXPECT_FALSE(bFront);
    EXPECT_FALSE(bTabs);
    EXPECT_TRUE(bGroup);
    // Sheet 1 alone, times the paper printer's 7 copies.
    EXPECT_EQ("Total pages to print: 7", strTotal);
    EXPECT_EQ(1, v.m_nPrintFrom);
    EXPECT_EQ(1, v.m_nPrintTo);
    // The Print button keeps its right edge (205 dialog units) and grows for its text.
    EXPECT_EQ(308, rcPrint.right);
    EXPECT_GT(rcPrint.Width(), 75);
    EXPECT_EQ(rcGroup.bottom + 16, rcPrint.top);
    EXPECT_EQ(rcPrint.top, rcCancel.top);
    // The form ends 15 pixels below the buttons, well above the full dialog's 305 units.
    EXPECT_EQ(rcPrint.bottom + 15, rcClient.bottom);
    EXPECT_LT(rcClient.Height(), 400);
    // The stored choices stay the user's.
    EXPECT_EQ(1, s.m_bPrintFront);
    EXPECT_EQ(0, s.m_bPrintDisc1);
}

// A design whose disc paper is printed in a CD/DVD printer (a 5500 x 5500 first sheet).
class DiscPrinterPaperRun : public PrintDialogRun
{
protected:
    // Changes the view's paper before Run builds the dialog, so the dialog opens with these sizes.
    // The layout text decides whether there are one or two discs to choose from.
    CNembraView& MakeDiscPaperView(const char* pszLayout)
    {
        CNembraView& v = MakeView(400, 300);
        v.m_strDiscLayout = pszLayout;
        v.GetDiscPaper()->m_sizePage1 = CSize(5500, 5500);
        theApp.m_settings.m_bHelpCDPrinter = 0;
        return v;
    }
};

// Front and disc 1 are both stored as chosen, but only the disc survives the opening. Choosing the
// back then clears the disc without bringing the front back, and choosing the disc again clears
// the back. The settings end with the last state, although the dialog is left with Esc.
TEST_F(DiscPrinterPaperRun, ADiscClearsTheCoversAndTheirPrinterAndACoverTakesTheDiscBack)
{
    CNembraView& v = MakeDiscPaperView("Single");
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintDisc1 = 1;
    s.m_bPrintBack = 0;
    Shown opened, cover, disc;
    Run(v, [&](CDialog* pDlg) {
        opened = Look(pDlg);
        Click(pDlg, IDC_PRINT_BACK_CHECK);
        cover = Look(pDlg);
        // Click leaves the check state alone, so the picture button is checked first, as a real
        // click would have done before notifying the dialog.
        pDlg->GetDlgItem(IDC_PRINT_DISC1)->SendMessage(BM_SETCHECK, BST_CHECKED);
        Click(pDlg, IDC_PRINT_DISC1);
        disc = Look(pDlg);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("1", opened.strParts);
    EXPECT_FALSE(opened.bPrinterChoice) << "the disc printer takes the job";
    EXPECT_EQ("B", cover.strParts);
    EXPECT_TRUE(cover.bPrinterChoice);
    EXPECT_EQ("1", disc.strParts);
    EXPECT_FALSE(disc.bPrinterChoice);
    EXPECT_EQ(1, s.m_bPrintDisc1);
    EXPECT_EQ(0, s.m_bPrintBack);
    EXPECT_EQ(0, s.m_bPrintFront);
}

TEST_F(DiscPrinterPaperRun, WithTwoDiscsChoosingOneUnchoosesTheOther)
{
    CNembraView& v = MakeDiscPaperView("Double");
    CSettings& s = theApp.m_settings;
    s.m_bPrintDisc1 = s.m_bPrintDisc2 = 1;
    s.m_bPrintFront = s.m_bPrintBack = 0;
    Shown opened, second, first;
    Run(v, [&](CDialog* pDlg) {
        opened = Look(pDlg);
        Click(pDlg, IDC_PRINT_DISC2_CHECK);
        second = Look(pDlg);
        Click(pDlg, IDC_PRINT_DISC1_CHECK);
        first = Look(pDlg);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("1", opened.strParts) << "both chosen at opening: disc 1 stays";
    EXPECT_EQ("2", second.strParts);
    EXPECT_EQ("1", first.strParts);
    EXPECT_FALSE(first.bPrinterChoice);
}

TEST_F(PrintDialogRun, OnPlainPaperEveryPartMayBeChosenAndASingleDiscHasThreeButtons)
{
    CNembraView& v = MakeView(400, 300);
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = s.m_bPrintDisc2 = 1;
    Shown opened;
    // Starts true so that only a look at the dialog can clear it; both the picture button and its
    // check box must be hidden.
    bool bDisc2 = true;
    CRect rcGroup, rcFront, rcBack, rcDisc1;
    Run(v, [&](CDialog* pDlg) {
        opened = Look(pDlg);
        bDisc2 = pDlg->GetDlgItem(IDC_PRINT_DISC2)->IsWindowVisible() ||
                 pDlg->GetDlgItem(IDC_PRINT_DISC2_CHECK)->IsWindowVisible();
        rcGroup = ItemRect(pDlg, IDC_LABELS_GROUP);
        rcFront = ItemRect(pDlg, IDC_PRINT_FRONT);
        rcBack = ItemRect(pDlg, IDC_PRINT_BACK);
        rcDisc1 = ItemRect(pDlg, IDC_PRINT_DISC1);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("FB1", opened.strParts);
    EXPECT_TRUE(opened.bPrinterChoice);
    EXPECT_FALSE(bDisc2);
    EXPECT_EQ(0, s.m_bPrintDisc2) << "a single disc has no second choice";
    // Three buttons and four equal gaps fill the group.
    const int nGap = rcFront.left - rcGroup.left;
    EXPECT_EQ(nGap, rcBack.left - rcFront.right);
    EXPECT_EQ(nGap, rcDisc1.left - rcBack.right);
    // The gap is a whole number, so dividing the free width by four can leave up to 3 pixels,
    // which fall to the right of the last button. With 43 free pixels the gaps are 10, 10, 10 and
    // 13.
    EXPECT_LE(rcGroup.right - rcDisc1.right - nGap, 3);
}

// The help button and F1 open the Print topic, or the calibration topic in that form.
TEST_F(PrintDialogRun, HelpOpensTheTopicOfTheForm)
{
    ScopedEnv res(AfxGetResourceFolderVariable().GetString(), std::string(VINTRELLO_SOURCE_DIR) + "/src/res");
    std::vector<std::string> opened;
    // Stands in for the shell, so no browser opens, and keeps only the file name after the last
    // slash. Without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole text is kept.
    SetShellOpenHandler([&](LPCSTR p) {
        const std::string s = p;
        opened.push_back(s.substr(s.rfind('/') + 1));
        return TRUE;
    });
    CNembraView& v = MakeView(400, 300);
    for (BOOL bCalibration : {FALSE, TRUE}) {
        v.m_bCalibrationMode = bCalibration;
        Run(v, [&](CDialog* pDlg) {
            Click(pDlg, IDC_HELPBUTTON);
            MSG msg{};
            // The key is aimed at a child edit, as it would be while the user types there, and F1
            // must still be taken by the dialog before the edit sees it.
            msg.hwnd = pDlg->GetDlgItem(IDC_COPIES)->GetSafeHwnd();
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_F1;
            EXPECT_TRUE(pDlg->PreTranslateMessage(&msg));
            pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
    v.m_bCalibrationMode = FALSE;
    // The handler holds a reference to the local list, so it has to be removed before the test
    // returns.
    SetShellOpenHandler({});
    EXPECT_EQ((std::vector<std::string>{"19.html", "19.html", "18.html", "18.html"}), opened);
}

// First use: the dialog stands centred on the window it was opened over, and keeps that place.
TEST_F(PrintDialogRun, FirstUseCentresTheDialogAndStoresThatPlace)
{
    CNembraView& v = MakeView(900, 700);
    // Moved off the screen's origin, so that centring on the window differs from centring on an
    // area of the same size at (0, 0).
    v.MoveWindow(40, 30, 900, 700);
    // (-1, -1) stands for no stored place and makes the dialog choose one.
    theApp.m_settings.m_ptPrintDialog = CPoint(-1, -1);
    CRect rcDlg, rcClient, rcMain;
    v.GetWindowRect(&rcMain);
    Run(v, [&](CDialog* pDlg) {
        pDlg->GetWindowRect(&rcDlg);
        pDlg->GetClientRect(&rcClient);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // The dialog's outer left edge is set from half its client width. For a window from 40 to 940
    // the middle is 490, and a client width of 300 would put the left edge at 340.
    EXPECT_EQ((rcMain.left + rcMain.right) / 2 - rcClient.Width() / 2, rcDlg.left);
    EXPECT_EQ((rcMain.top + rcMain.bottom) / 2 - rcClient.Height() / 2, rcDlg.top);
    EXPECT_EQ(rcDlg.TopLeft(), theApp.m_settings.m_ptPrintDialog);
}

} // namespace
