// The Print dialog's tab control and its three pages: the border and overlap lists, the sheet
// picture's fit, frame and clip, the click mapping, paper changes (applied, saved, shared by
// the cover pages, the view painting again however they end), the disc position after a
// disc printer's paper, the tabs rebuilt, and the preview placed after painting.
#include "tests/src/view/ViewWindow.h"
#include "tests/support/QuietMessageBoxes.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/print/PrintTabCtrl.h"
#include "src/print/CDPrinterDlg.h"
#include "src/core/ShowError.h"
#include "src/model/LabelDim.h"
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- the lists, without widgets ----

struct BorderCase
{
    int nPage;
    BOOL bFolded;
    BYTE bBorder, bFold;                // the page's settings before
    std::vector<const char*> texts;
    // The entry that must be selected for the settings before, as an index into texts.
    int nSelected;
    int nChosen;                        // the entry chosen afterwards
    BYTE bBorderAfter, bFoldAfter;
    const char* pszName;
};
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.pszName; }
class BorderList : public ::testing::TestWithParam<BorderCase> {};

// Returns a reference, so the test both sets the field before the call and reads it afterwards. A
// page that is neither front nor back gets the disc outline.
BYTE& Border(CSettings& s, int nPage)
{
    return nPage == CPrintPage::PAGE_FRONT ? s.m_bFrontBorder : nPage == CPrintPage::PAGE_BACK ? s.m_bBackBorder : s.m_bDiscOutline;
}
// A disc has no fold setting, and any page other than the front would get the back's here. Callers
// therefore skip this for PAGE_DISC.
BYTE& Fold(CSettings& s, int nPage) { return nPage == CPrintPage::PAGE_FRONT ? s.m_bFrontFold : s.m_bBackFold; }

TEST_P(BorderList, OffersTheEntriesOfThePageSelectsTheSettingsAndWritesTheChoice)
{
    const BorderCase& c = GetParam();
    std::vector<std::string> texts;
    for (const CString& s : CPrintPage::BorderChoices(c.nPage, c.bFolded)) texts.push_back(s.GetString());
    EXPECT_EQ(std::vector<std::string>(c.texts.begin(), c.texts.end()), texts);
    // The list functions are static and work on the settings passed in, so a local object is
    // enough and the application's own settings stay untouched.
    CSettings s;
    Border(s, c.nPage) = c.bBorder;
    if (c.nPage != CPrintPage::PAGE_DISC) Fold(s, c.nPage) = c.bFold;
    EXPECT_EQ(c.nSelected, CPrintPage::BorderSelection(c.nPage, c.bFolded, s));
    // The choice is applied on top of the same settings the selection was read from, not on fresh
    // ones. Only so can the unfolded front cases show that a fold already set is cleared.
    CPrintPage::ApplyBorderChoice(c.nPage, c.bFolded, c.nChosen, s);
    EXPECT_EQ(c.bBorderAfter, Border(s, c.nPage));
    if (c.nPage != CPrintPage::PAGE_DISC) EXPECT_EQ(c.bFoldAfter, Fold(s, c.nPage));
}

// The position in the four-entry lists works as two bits: 1 for the border and 2 for the fold.
// Border and fold both set give entry 3; choosing entry 2 sets the fold and clears the border.
// Reordering the texts would break that mapping.
const std::vector<const char*> kFolded = {"No Border", "Print Border", "Print Fold Line", "Print Border + Fold Line"};
const std::vector<const char*> kTwo = {"No Border", "Print Border"};
const std::vector<const char*> kBack = {"No Border", "Print Border", "Print Fold Lines", "Print Border + Fold Lines"};

INSTANTIATE_TEST_SUITE_P(Pages, BorderList, ::testing::Values(
    BorderCase{CPrintPage::PAGE_FRONT, TRUE, 1, 1, kFolded, 3, 2, 0, 1, "FoldedFrontBothThenFoldAlone"},
    BorderCase{CPrintPage::PAGE_FRONT, TRUE, 0, 1, kFolded, 2, 1, 1, 0, "FoldedFrontFoldThenBorder"},
    // An unfolded front shows only the border; choosing an entry clears a fold left set.
    BorderCase{CPrintPage::PAGE_FRONT, FALSE, 1, 1, kTwo, 1, 0, 0, 0, "UnfoldedFrontIgnoresTheFold"},
    BorderCase{CPrintPage::PAGE_FRONT, FALSE, 0, 1, kTwo, 0, 1, 1, 0, "UnfoldedFrontBorderClearsTheFold"},
    BorderCase{CPrintPage::PAGE_BACK, FALSE, 1, 0, kBack, 1, 3, 1, 1, "BackBorderThenBoth"},
    BorderCase{CPrintPage::PAGE_BACK, FALSE, 0, 0, kBack, 0, 2, 0, 1, "BackNoneThenFolds"},
    BorderCase{CPrintPage::PAGE_DISC, FALSE, 1, 0, kTwo, 1, 0, 0, 0, "DiscOutlineThenNone"},
    BorderCase{CPrintPage::PAGE_DISC, FALSE, 0, 0, kTwo, 0, 1, 1, 0, "DiscNoneThenOutline"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// An overlap is in thousandths of an inch, so 50 is 0.05 inch or 1.27 mm, shown as 1.3. A null
// pszShown marks a value that the list does not offer.
struct OverlapCase { const char* pszUnits; int nOverlap; const char* pszShown; };
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.nOverlap << " units in " << c.pszUnits; }
class OverlapList : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapList, ShowsTheOverlapInTheUnitsAndChoosingItGivesItBack)
{
    const OverlapCase& c = GetParam();
    const std::vector<CString> texts = CPrintPage::OverlapChoices(c.pszUnits);
    ASSERT_EQ(4u, texts.size());
    const int nSel = CPrintPage::OverlapSelection(c.nOverlap);
    if (!c.pszShown) {
        EXPECT_EQ(-1, nSel) << "an overlap the list does not offer selects nothing";
        // Leaves before the text lookup below, where -1 would be used as an index.
        return;
    }
    ASSERT_GE(nSel, 0);
    EXPECT_STREQ(c.pszShown, texts[nSel].GetString());
    // Selection and choice must be inverses for every offered value, or merely opening the list
    // and picking the shown entry would alter the overlap.
    EXPECT_EQ(c.nOverlap, CPrintPage::OverlapOfChoice(nSel));
}

INSTANTIATE_TEST_SUITE_P(Units, OverlapList, ::testing::Values(
    OverlapCase{"Inches", 0, "0.00 ''"}, OverlapCase{"Inches", 50, "0.05 ''"},
    OverlapCase{"Inches", 100, "0.10 ''"}, OverlapCase{"Inches", 150, "0.15 ''"},
    OverlapCase{"Millimeters", 0, "0.0 mm"}, OverlapCase{"Millimeters", 50, "1.3 mm"},
    OverlapCase{"Millimeters", 100, "2.5 mm"}, OverlapCase{"Millimeters", 150, "3.8 mm"},
    OverlapCase{"Inches", 75, nullptr}, OverlapCase{"Millimeters", 200, nullptr}),
    [](const auto& info) {
        return CaseName(std::string(info.param.pszUnits) + std::to_string(info.param.nOverlap));
    });

// w and h are the sheet's size, nSquare the side of the square it must fit, and pw and ph the
// expected picture. The same struct name in another test source does not clash, because each sits
// in an unnamed namespace.
struct FitCase { int w, h, nSquare, pw, ph; };
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.w << " x " << c.h << " into " << c.nSquare; }
class SheetFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SheetFit, FillsTheSquaresLongerSide)
{
    const FitCase& c = GetParam();
    // The longer side takes the full square and the shorter one is scaled, cut to a whole number
    // and reduced by one. For 11693 x 8268 in 190: 8268 * 190 / 11693 = 134.3, cut to 134, less
    // one is 133.
    EXPECT_EQ(CSize(c.pw, c.ph), CPrintTabCtrl::FitSheet(CSize(c.w, c.h), c.nSquare));
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFit, ::testing::Values(
    FitCase{11000, 8500, 205, 205, 157},     // landscape: trunc(8500 * 205 / 11000) - 1
    FitCase{8500, 11000, 205, 157, 205},     // portrait: trunc(205 * 8500 / 11000) - 1
    FitCase{5500, 5500, 205, 204, 205},      // a square counts as portrait
    FitCase{11693, 8268, 190, 190, 133},
    FitCase{0, 8500, 205, 0, 0}),            // a sheet without a size draws nothing
    [](const auto& info) {
        return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "in" + std::to_string(info.param.nSquare);
    });

// x and y are the click on a button of cxButton x cyButton, w and h the sheet's size, and lx and
// ly the expected point on the sheet.
struct ClickCase { int x, y; int cxButton, cyButton; int w, h; int lx, ly; };
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ") on " << c.cxButton << " x " << c.cyButton << " for " << c.w << " x " << c.h;
}
class ClickMapping : public ::testing::TestWithParam<ClickCase> {};

// The frame takes one pixel on each side, so the divisor is the button's size less 2. In the first
// case x is 50 * 11000 / 98 = 5612.2 and y is 60 * 8500 / 127 = 4015.7, both cut to whole numbers.
// The click itself is not shifted by the frame: 0, 0 stays 0, 0. A 2 x 2 button leaves a divisor
// of zero and yields -1, -1 instead.
TEST_P(ClickMapping, DividesInFloatingPointBeforeScaling)
{
    const ClickCase& c = GetParam();
    EXPECT_EQ(CPoint(c.lx, c.ly), CPrintPage::ClickToLabel(CPoint(c.x, c.y), CRect(0, 0, c.cxButton, c.cyButton), CSize(c.w, c.h)));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickMapping, ::testing::Values(
    // 11000 / 98 is 112.24..., which an integer quotient would make 112 (5600, not 5612).
    ClickCase{50, 60, 100, 129, 11000, 8500, 5612, 4015},
    ClickCase{0, 0, 100, 129, 11000, 8500, 0, 0},
    ClickCase{100, 150, 159, 207, 8500, 11000, 5414, 8048},
    ClickCase{10, 10, 2, 2, 8500, 11000, -1, -1}),           // no picture inside the frame
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- the pages on a real view ----

// A design view and the Print dialog on it, with its tab control and three pages; the message
// boxes answer at once and are put back to that.
class PrintPages : public ViewWindowTest
{
protected:
    // Takes away any error text left by an earlier test, so that the later checks for an empty
    // text speak only about this one.
    PrintPages() { TakeLastErrorShown(); }
    ~PrintPages() override
    {
        // Both hooks are global, and tests install lambdas that capture their own locals by
        // reference. They are replaced here before the dialog is torn down, since those locals are
        // already gone when this destructor runs.
        AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
        CDialog::SetModalHookForTesting(nullptr);
        // A test can fail before the dialog exists or while it has no window, hence both tests.
        // The dialog goes before the base fixture is torn down, because it was opened on that
        // fixture's view.
        if (m_pDlg && m_pDlg->m_hWnd) m_pDlg->DestroyWindow();
        m_pDlg.reset();
    }

    // The case kind, disc layout and DVD paper are set first, because the default parts are
    // created anew afterwards to suit them. Applying the paper comes last, when there are parts to
    // place.
    CNembraView& MakeDesign(const char* pszCase, const char* pszLayout)
    {
        CNembraView& v = MakeView(400, 300);
        v.m_strCaseKind = pszCase;
        v.m_strDiscLayout = pszLayout;
        if (CString(pszCase) == "DVD") v.m_nInsertPaper = FirstOfKind(v, 2);
        // The parts again, for this case and layout.
        for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i) delete v.m_arrObjects[i];
        // The array holds plain pointers and frees nothing itself, so the objects are deleted
        // before it is emptied. The selection is cleared as well, as it could still point at
        // deleted parts.
        v.m_arrObjects.RemoveAll();
        v.m_arrSelection.clear();
        v.CreateDefaultParts();
        v.ApplyLabelPaper();
        return v;
    }
    // Gives the first index in list order, or -1 if no paper has that kind. The callers use the
    // result as an index straight away and so rely on the paper being there.
    static int FirstOfKind(CNembraView& v, int nKind)
    {
        for (int i = 0; i < v.m_arrLabelPapers.GetSize(); ++i)
            if (v.m_arrLabelPapers[i]->m_nKind == nKind) return i;
        return -1;
    }
    // A paper added to the view's list: a copy of paper nFrom with another name.
    static int AddPaper(CNembraView& v, int nFrom, const char* pszName)
    {
        // The array stores pointers, so adding a paper never moves existing ones and references
        // taken to them stay good. Being appended, the copy leaves the indexes of the other papers
        // unchanged.
        auto* p = new CLabelDim(*v.m_arrLabelPapers[nFrom]);
        p->m_strName = pszName;
        return (int)v.m_arrLabelPapers.Add(p);
    }
    // A disc printer's paper: one disc on a 5500 x 5500 sheet.
    static int AddDiscPrinterPaper(CNembraView& v)
    {
        const int n = AddPaper(v, FirstOfKind(v, 0), "CD Printer Tray");
        CLabelDim& d = *v.m_arrLabelPapers[n];
        d.m_sizePage1 = CSize(5500, 5500);
        // Both disc places are put on the same spot, which is how this paper comes to hold a
        // single disc. Everything not set here is copied from the first paper of kind 0.
        d.m_nLeft1 = d.m_nLeft2 = 438;
        d.m_nTop1 = d.m_nTop2 = 438;
        return n;
    }

    // The Print dialog on the view: its own opening makes the tabs for the case kind and the
    // disc paper, opens on the tab of the current part pszPart and makes the pages.
    void Open(CNembraView& v, const char* pszPart = "Front Cover")
    {
        // The current part must be set before the dialog is created, since the opening tab is
        // chosen from it.
        v.m_strCurPart = pszPart;
        m_pDlg = std::make_unique<CPrintLabelsDlg>(&v);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it, and
        // m_pTab would then still be null.
        ASSERT_TRUE(m_pDlg->Create(IDD_PRINT, &v));
        m_pDlg->ShowWindow(SW_SHOW);
        m_pTab = &m_pDlg->m_tabs;
        EXPECT_EQ("", TakeLastErrorShown()) << "reported while opening";
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> out;
        // The tab text can be read only for the current tab, so each is selected in turn and the
        // old one put back. SetCurSel by itself does not switch pages; a test that wants that also
        // calls OnSelChange.
        const int nOld = m_pTab->GetCurSel();
        for (int i = 0; i < m_pTab->GetItemCount(); ++i) {
            m_pTab->SetCurSel(i);
            out.push_back(m_pTab->GetCurTabText().GetString());
        }
        m_pTab->SetCurSel(nOld);
        return out;
    }
    // The user's choice of a paper in a page's list.
    static void ChoosePaper(CPrintPage& page, int nPaper)
    {
        // Selecting an entry from code sends no notification, so the CBN_SELCHANGE a user's choice
        // would cause is sent by hand. The check between them makes sure that the paper really is
        // in the page's list.
        page.SelectPaper(nPaper);
        ASSERT_EQ(nPaper, page.GetSelectedPaper());
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LABELPAPER, CBN_SELCHANGE), (LPARAM)page.m_cboPaper.GetSafeHwnd());
    }
    static CxImage SheetPicture(CPrintPage& page)
    {
        CxImage img;
        // Without a picture the image stays empty, which callers detect with IsValid before
        // reading pixels.
        if (page.m_btnPreview.m_pBitmap) img.CreateFromHBITMAP((HBITMAP)*page.m_btnPreview.m_pBitmap);
        return img;
    }
    std::string LabelsIni() const { return m_settings.File("labels.ini"); }

    std::unique_ptr<CPrintLabelsDlg> m_pDlg;
    // Points into m_pDlg and is valid only as long as that dialog exists.
    CPrintTabCtrl* m_pTab = nullptr;    // the dialog's
};

TEST_F(PrintPages, TheCoversAreDrawnSoonAfterOpeningAndATabClickShowsItsPage)
{
    CNembraView& v = MakeDesign("DVD", "Single");
    Open(v, "Back Cover");
    EXPECT_EQ((std::vector<std::string>{"Case", "Booklet", "Disc"}), Tabs());
    EXPECT_TRUE(m_pTab->m_pageBack.IsWindowVisible()) << "a DVD's first tab is its case";
    // The page on show has its picture as soon as the dialog is open, while the other cover's is
    // left for later.
    EXPECT_TRUE(m_pTab->m_pageBack.HasSheetBitmap());
    EXPECT_FALSE(m_pTab->m_pageFront.HasSheetBitmap());
    QElapsedTimer t;
    t.start();
    while (!m_pTab->m_pageFront.HasSheetBitmap() && t.elapsed() < 5000) AfxPumpMessages();
    EXPECT_TRUE(m_pTab->m_pageFront.HasSheetBitmap()) << "the booklet's picture follows a moment later";
    // The disc page is not drawn ahead at all; its picture is made when its tab is clicked below.
    EXPECT_FALSE(m_pTab->m_pageDisc.HasSheetBitmap());

    CRect rcTab;
    ASSERT_TRUE(m_pTab->GetItemRect(2, &rcTab));
    // A real mouse message on the middle of the third tab is used, so the control's own hit test
    // and page switch are covered as well.
    m_pTab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcTab.CenterPoint().x, rcTab.CenterPoint().y));
    EXPECT_EQ(2, m_pTab->GetCurSel());
    EXPECT_TRUE(m_pTab->m_pageDisc.IsWindowVisible());
    EXPECT_TRUE(m_pTab->m_pageDisc.HasSheetBitmap());
    EXPECT_FALSE(m_pTab->m_pageBack.IsWindowVisible());
    EXPECT_FALSE(m_pTab->m_pageFront.IsWindowVisible());
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, ChoosingThePaperInUseWritesNothing)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    // The file must exist and match the view before the dialog opens; otherwise there would be no
    // contents or time to compare.
    ASSERT_TRUE(v.SaveLabelPapers());
    namespace fs = std::filesystem;
    // An old time, so that a rewrite within the same second still shows.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(LabelsIni(), old);
    const std::vector<uint8_t> before = ReadFileBytes(LabelsIni());
    Open(v);
    // The notification still arrives although the same paper is chosen, so it is the page that
    // must notice that nothing changed. Both the insert paper and the disc paper are tried.
    ChoosePaper(m_pTab->m_pageFront, v.m_nInsertPaper);
    ChoosePaper(m_pTab->m_pageDisc, v.m_nDiscPaper);
    EXPECT_EQ(before, ReadFileBytes(LabelsIni()));
    EXPECT_EQ(old, fs::last_write_time(LabelsIni()));
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, TheFrontPagesPaperIsChosenOnTheBackPageAppliedAndSaved)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    // The paper is added before the dialog opens, so that the page's list includes it. Its page
    // number and left edge are given values of their own, so that both can be recognised in the
    // design after the choice.
    const int nOther = AddPaper(v, v.m_nInsertPaper, "Jewel Two Covers One Sheet");
    CLabelDim& d = *v.m_arrLabelPapers[nOther];
    d.m_nPage2 = 2;
    d.m_nLeft1 = 1200;
    Open(v);
    // The back's picture is drawn on purpose here. Without it, the later check that it has been
    // thrown away would pass for the wrong reason.
    m_pTab->DrawSheetPreview("back");
    ASSERT_TRUE(m_pTab->m_pageBack.HasSheetBitmap());
    ChoosePaper(m_pTab->m_pageFront, nOther);
    EXPECT_EQ(nOther, v.m_nInsertPaper);
    // The two cover pages show one shared insert paper, so choosing it on the front must move the
    // selection on the back.
    EXPECT_EQ(nOther, m_pTab->m_pageBack.GetSelectedPaper());
    EXPECT_FALSE(m_pTab->m_pageBack.HasSheetBitmap()) << "the back's picture is drawn anew when shown";
    EXPECT_TRUE(m_pTab->m_pageFront.HasSheetBitmap());
    EXPECT_EQ("2", v.FindObject("Back Cover")->m_strPage) << "the paper is applied to the design";
    EXPECT_EQ(1200, v.FindObject("Front Cover")->m_nLeft);
    // Painting is switched off during a paper change and has to be on again afterwards, or the
    // view would stay frozen.
    EXPECT_TRUE(v.m_bPaintEnabled);
    // Saved: a fresh list read back from the folder has the new paper in use.
    auto pFresh = std::make_unique<CNembraView>();
    pFresh->LoadLabelPapers();
    EXPECT_EQ(nOther, pFresh->m_nInsertPaper);
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, AFailureInsideAPaperChangeLeavesTheViewPainting)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    const int nOther = AddPaper(v, v.m_nInsertPaper, "Another Jewel Paper");
    Open(v);
    // A design with a hole in its object list makes applying the paper fail, and the failure's
    // report itself throws: the paper change is left part way.
    v.m_arrObjects.Add(nullptr);
    std::vector<std::string> shown;
    // The first report, Error 117, is recorded and then throws, so the exception passes out of the
    // code that applies the paper. The page's own handler catches it and reports Error 745, which
    // is answered normally. The order in shown proves both steps.
    AfxSetMessageBoxHandlerForTesting([&](const CString& str, UINT) -> int {
        shown.push_back(str.GetString());
        if (str == "Error 117") throw std::runtime_error("report failed");
        return IDOK;
    });
    ChoosePaper(m_pTab->m_pageFront, nOther);
    // The null entry is removed before anything else walks the object list, including a repaint.
    v.m_arrObjects.RemoveAt(v.m_arrObjects.GetSize() - 1);
    EXPECT_EQ((std::vector<std::string>{"Error 117", "Error 745"}), shown);
    EXPECT_TRUE(v.m_bPaintEnabled);

    // The disc page's change is guarded the same way.
    const int nDisc = AddPaper(v, v.m_nDiscPaper, "Another Disc Paper");
    // The dialog is already open, so the new paper is put into the list by hand. The item data
    // carries the paper's index, which is what SelectPaper and the page work with.
    m_pTab->m_pageDisc.m_cboPaper.SetItemData(m_pTab->m_pageDisc.m_cboPaper.AddString("Another Disc Paper"), nDisc);
    v.m_arrObjects.Add(nullptr);
    // Emptied so that the next comparison holds only the disc page's reports. Applying the paper
    // fails with the same 117, but the outer report is this page's own, 731.
    shown.clear();
    ChoosePaper(m_pTab->m_pageDisc, nDisc);
    v.m_arrObjects.RemoveAt(v.m_arrObjects.GetSize() - 1);
    EXPECT_EQ((std::vector<std::string>{"Error 117", "Error 731"}), shown);
    EXPECT_TRUE(v.m_bPaintEnabled);
    // These errors were wanted, so their text is taken away and not left for a later check.
    TakeLastErrorShown();
}

TEST_F(PrintPages, RebuildTabsFollowsTheDiscPrintersPaperOnADoubleDesign)
{
    CNembraView& v = MakeDesign("Jewel", "Double");
    const int nPlain = v.m_nDiscPaper;
    const int nPrinter = AddDiscPrinterPaper(v);
    // The printer's paper is in use before the dialog opens, so the first check covers the tabs
    // made at opening and the later ones those rebuilt by a paper change.
    v.m_nDiscPaper = nPrinter;
    v.ApplyLabelPaper();
    Open(v, "Disc 1");
    // The page is a member of the tab control and not made anew with the tabs, so this reference
    // stays good through both rebuilds.
    CPrintDiscPage& disc = m_pTab->m_pageDisc;
    EXPECT_EQ((std::vector<std::string>{"Front", "Back", "Disc 1", "Disc 2"}), Tabs());
    // The disc printer's paper has one disc place, so there is no position to choose and the
    // printer button is shown instead. On the plain paper the two swap.
    EXPECT_FALSE(disc.m_cboDiscPosition.IsWindowVisible());
    EXPECT_TRUE(disc.m_btnCDPrinter.IsWindowVisible());

    ChoosePaper(disc, nPlain);
    EXPECT_EQ((std::vector<std::string>{"Front", "Back", "Disc"}), Tabs());
    // The index stays 2 through each rebuild, so the user remains on the disc page although the
    // tab's name and the number of tabs change.
    EXPECT_EQ(2, m_pTab->GetCurSel());
    EXPECT_TRUE(disc.m_cboDiscPosition.IsWindowVisible());
    EXPECT_FALSE(disc.m_btnCDPrinter.IsWindowVisible());

    ChoosePaper(disc, nPrinter);
    EXPECT_EQ((std::vector<std::string>{"Front", "Back", "Disc 1", "Disc 2"}), Tabs());
    EXPECT_EQ(2, m_pTab->GetCurSel());
    EXPECT_FALSE(disc.m_cboDiscPosition.IsWindowVisible());
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, CDPrinterPropertiesOpensThePlainDiscPrinterDialog)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    v.m_nDiscPaper = AddDiscPrinterPaper(v);
    v.ApplyLabelPaper();
    Open(v, "Disc 1");
    // The -1 can come only from the hook never seeing the dialog, which keeps that apart from a
    // reminder flag that was seen to be 0.
    int nOpened = 0, nReminder = -1;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        if (auto* p = dynamic_cast<CCDPrinterDlg*>(pDlg)) {
            nOpened++;
            nReminder = p->m_bReminder;
        }
        // Every modal dialog is cancelled, not just the expected one, so that an unexpected one
        // cannot leave the test waiting for a user.
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    m_pTab->m_pageDisc.m_btnCDPrinter.SendMessage(BM_CLICK);
    // The hook captures nOpened and nReminder by reference, so it is removed while both still
    // exist.
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_EQ(1, nOpened);
    EXPECT_EQ(0, nReminder);
}

TEST_F(PrintPages, LeavingADiscPrintersPaperShowsWhereTheDiscsNowSit)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    const int nPlain = v.m_nDiscPaper;
    // A copy, so the expected positions stay fixed whatever the paper changes do to the list's own
    // entry.
    const CLabelDim plain = *v.m_arrLabelPapers[nPlain];
    const int nPrinter = AddDiscPrinterPaper(v);
    Open(v, "Disc 1");
    CPrintDiscPage& disc = m_pTab->m_pageDisc;
    disc.m_cboDiscPosition.SetCurSel(1);
    disc.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DISCPOSITION, CBN_SELCHANGE), (LPARAM)disc.m_cboDiscPosition.GetSafeHwnd());
    // The setting counts from 1 and the list from 0, so entry 1 is stored as position 2. The
    // disc's top edge confirms that the design moved too, not just the setting.
    ASSERT_EQ(2, theApp.m_settings.m_nDiscPosition);
    ASSERT_EQ(plain.m_nTop2, v.FindObject("Disc 1")->m_nTop);

    // Going to the printer's paper and back returns to the same sheet but not to the same place:
    // the disc comes back to the first one. A list still showing entry 1 would then disagree with
    // the design.
    ChoosePaper(disc, nPrinter);
    ChoosePaper(disc, nPlain);
    // The disc printer's paper put Disc 1 in the first place; the list and the setting say so.
    EXPECT_EQ(plain.m_nTop1, v.FindObject("Disc 1")->m_nTop);
    EXPECT_EQ(0, disc.m_cboDiscPosition.GetCurSel());
    EXPECT_EQ(1, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, AClickOnTheSecondDiscPlaceChoosesItAndMovesTheDiscs)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    const CLabelDim d = *v.m_arrLabelPapers[v.m_nDiscPaper];
    Open(v, "Disc 1");
    CPrintDiscPage& disc = m_pTab->m_pageDisc;
    ASSERT_TRUE(disc.HasSheetBitmap());
    // Placing the button normally waits for a message after painting. Calling it directly gives
    // the button its final size now, which the click coordinates depend on.
    disc.LayoutPreview();
    CRect rc;
    disc.m_btnPreview.GetClientRect(&rc);
    ASSERT_EQ(disc.m_btnPreview.m_pBitmap->GetBitmapDimension(), rc.Size());
    // The middle of the second place, in the picture inside the frame.
    const double fx = (rc.Width() - 2) / (double)d.m_sizePage1.cx, fy = (rc.Height() - 2) / (double)d.m_sizePage1.cy;
    const int x = (int)((d.m_nLeft2 + d.m_nWidth2 / 2) * fx), y = (int)((d.m_nTop2 + d.m_nWidth2 / 2) * fy);
    // The message takes the same form as the button's own: a heap array of x and y that passes to
    // the receiver, which is why nothing is deleted here.
    disc.SendMessage(UWM_PREVIEWCLICK, 0, (LPARAM) new int[2]{x, y});
    EXPECT_EQ(1, disc.m_cboDiscPosition.GetCurSel());
    EXPECT_EQ(2, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ(d.m_nTop2, v.FindObject("Disc 1")->m_nTop);
    // A click between the places changes nothing.
    disc.SendMessage(UWM_PREVIEWCLICK, 0, (LPARAM) new int[2]{1, 1});
    EXPECT_EQ(1, disc.m_cboDiscPosition.GetCurSel());
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, AClickOnTheOtherCoverOfASharedSheetShowsItsTab)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    const int nTwoSheets = v.m_nInsertPaper;
    const int nShared = AddPaper(v, nTwoSheets, "Jewel Both On One Sheet");
    CLabelDim& d = *v.m_arrLabelPapers[nShared];
    d.m_nPage2 = 2;
    // The front runs from 300 to 5000 and the back from 5300 to 8200, so the covers do not overlap
    // and a click in the middle of either can mean only that one.
    d.m_nTop1 = 300;
    d.m_nHeight1 = 4700;
    d.m_nTop2 = 5300;
    d.m_nHeight2 = 2900;
    v.m_nInsertPaper = nShared;
    v.ApplyLabelPaper();
    Open(v);
    CPrintFrontPage& front = m_pTab->m_pageFront;
    front.LayoutPreview();
    CRect rc;
    front.m_btnPreview.GetClientRect(&rc);
    const CLabelDim* pOn = &d;
    // The lambda captures rc and pOn by reference. Both are updated after the paper change below,
    // and the same lambda then computes clicks for the new sheet. The added 1 steps over the
    // frame's left and top lines.
    auto click = [&](int x, int y) {
        const int px = (int)(x * (rc.Width() - 2) / (double)pOn->m_sizePage1.cx) + 1;
        const int py = (int)(y * (rc.Height() - 2) / (double)pOn->m_sizePage1.cy) + 1;
        front.SendMessage(UWM_PREVIEWCLICK, 0, (LPARAM) new int[2]{px, py});
    };
    click(d.m_nLeft1 + d.m_nWidth1 / 2, d.m_nTop1 + d.m_nHeight1 / 2);
    EXPECT_EQ(0, m_pTab->GetCurSel()) << "the front cover is this page's own";
    click(d.m_nLeft2 + d.m_nWidth2 / 2, d.m_nTop2 + d.m_nHeight2 / 2);
    EXPECT_EQ(1, m_pTab->GetCurSel());
    EXPECT_TRUE(m_pTab->m_pageBack.IsWindowVisible());
    EXPECT_FALSE(front.IsWindowVisible());

    // On a paper with a sheet for each cover a click shows nothing else.
    m_pTab->SetCurSel(0);
    // SetCurSel only marks the tab; OnSelChange brings back the front page that the click had
    // hidden.
    m_pTab->OnSelChange();
    ChoosePaper(front, nTwoSheets);
    // The new paper gives a new picture, so the button is placed and measured again before a click
    // is worked out from its size.
    front.LayoutPreview();
    front.m_btnPreview.GetClientRect(&rc);
    pOn = v.m_arrLabelPapers[nTwoSheets];
    click(pOn->m_nLeft2 + pOn->m_nWidth2 / 2, pOn->m_nTop2 + pOn->m_nHeight2 / 2);
    EXPECT_EQ(0, m_pTab->GetCurSel());
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PrintPages, ThePreviewIsPlacedAfterThePaintNotDuringIt)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    Open(v);
    CPrintFrontPage& front = m_pTab->m_pageFront;
    // Opening can leave a placement waiting in the queue. It is handled first, or it would mix
    // with the one under test.
    AfxPumpMessages();
    // The size of 10 x 10 is far from any real picture, so it shows clearly whether the button has
    // been moved yet.
    front.m_btnPreview.MoveWindow(0, 0, 10, 10);
    m_pTab->DrawSheetPreview("front");
    ASSERT_TRUE(front.m_bLayoutPending);
    // RDW_UPDATENOW paints inside this call without running the message loop. At that point the
    // paint has cleared the flag but the button has not moved, so the placement must be waiting as
    // a message, which the next pump carries out.
    front.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect rc;
    front.m_btnPreview.GetClientRect(&rc);
    EXPECT_EQ(CSize(10, 10), rc.Size()) << "the paint itself moves no child";
    EXPECT_FALSE(front.m_bLayoutPending);
    AfxPumpMessages();
    front.m_btnPreview.GetClientRect(&rc);
    EXPECT_EQ(front.m_btnPreview.m_pBitmap->GetBitmapDimension(), rc.Size());
}

TEST_F(PrintPages, TheSheetPictureHasABlackFrameRoundTheGreySheet)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    // A front cover in the sheet's corner: its picture's margin reaches past the sheet, and
    // the frame is drawn over it.
    v.m_nInsertPaper = AddPaper(v, v.m_nInsertPaper, "Jewel In The Corner");
    v.m_arrLabelPapers[v.m_nInsertPaper]->m_nLeft1 = 0;
    v.m_arrLabelPapers[v.m_nInsertPaper]->m_nTop1 = 0;
    v.ApplyLabelPaper();
    // With the border switched off, a black pixel on the edge comes from the frame and not from a
    // cover's border line in the corner.
    theApp.m_settings.m_bFrontBorder = 0;
    Open(v);
    m_pTab->DrawSheetPreview("front");
    const CxImage img = SheetPicture(m_pTab->m_pageFront);
    ASSERT_TRUE(img.IsValid());
    CRect rcPage;
    m_pTab->m_pageFront.GetClientRect(&rcPage);
    // The page's height less 16 pixels is the square the sheet is fitted into, and the frame then
    // adds one pixel on each side, hence the + 2 below.
    const CSize fit = CPrintTabCtrl::FitSheet(v.m_arrLabelPapers[v.m_nInsertPaper]->m_sizePage1, rcPage.Height() - 16);
    EXPECT_EQ(fit.cx + 2, img.GetWidth());
    EXPECT_EQ(fit.cy + 2, img.GetHeight());
    const int W = img.GetWidth(), H = img.GetHeight();
    // Every edge pixel that is not black adds its coordinates, so one failed comparison lists them
    // all instead of giving hundreds of separate failures.
    std::string strFrame;
    for (int x = 0; x < W; ++x)
        for (int y : {0, H - 1}) strFrame += img.GetPixelColor(x, y) == 0 ? "" : "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    for (int y = 0; y < H; ++y)
        for (int x : {0, W - 1}) strFrame += img.GetPixelColor(x, y) == 0 ? "" : "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    EXPECT_EQ("", strFrame) << "frame pixels that are not black";
    // Just inside the frame lies the sheet's grey.
    for (CPoint pt : {CPoint(W - 2, 1), CPoint(1, H - 2), CPoint(W - 2, H - 2)})
        EXPECT_EQ(0x808080u, img.GetPixelColor(pt.x, pt.y)) << pt.x << ", " << pt.y;
}

TEST_F(PrintPages, WithABorderAndNoOverlapThePictureStopsInsideTheBorderLine)
{
    CNembraView& v = MakeDesign("Jewel", "Single");
    const COLORREF red = RGB(255, 0, 0);
    CRichChild* pFront = v.FindObject("Front Cover");
    // The colour list is cut down to a single red, so the cover's own fill is easily told from the
    // white paper, the grey sheet and the black lines.
    pFront->m_arrColors.RemoveAll();
    pFront->m_arrColors.Add(&red);
    CSettings& s = theApp.m_settings;
    // The settings are made before the dialog opens, because its pages and pictures are built from
    // them.
    s.m_nFrontOverlap = 0;
    s.m_bFrontBorder = 1;
    s.m_bFrontFold = 0;
    Open(v);
    m_pTab->DrawSheetPreview("front");
    const CxImage img = SheetPicture(m_pTab->m_pageFront);
    ASSERT_TRUE(img.IsValid());
    const CLabelDim& d = *v.m_arrLabelPapers[v.m_nInsertPaper];
    const CRect R = v.FindObject("Front Cover")->GetRect();
    const double f = (img.GetWidth() - 2) / (double)d.m_sizePage1.cx;
    // A column through the front half of the folded booklet (its left half is the inside).
    const int x = 1 + (int)((R.left + R.Width() * 3 / 4) * f);
    int yTop = -1;                                  // the border's top line in that column
    // The search starts below the frame's top line, which is black too and would otherwise be
    // taken for the border.
    for (int y = 1; y < img.GetHeight() - 1 && yTop < 0; ++y)
        if (img.GetPixelColor(x, y) == 0) yTop = y;
    // Must stop the test, since the checks below read pixels relative to yTop.
    ASSERT_GT(yTop, 0) << "no border line crosses the column";

    // A range and not an exact colour, because scaling the picture down can shift its values
    // slightly.
    auto isRed = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    EXPECT_FALSE(isRed(img.GetPixelColor(x, yTop - 1))) << "nothing of the picture above the line";
    EXPECT_FALSE(isRed(img.GetPixelColor(x, yTop + 1))) << "the picture stops short of the line";
    // A few pixels are allowed between the line and the picture, so the fill is looked for 5
    // pixels below it and not directly beside it.
    EXPECT_TRUE(isRed(img.GetPixelColor(x, yTop + 5))) << "the picture inside the border";
    const int yMid = 1 + (int)((R.top + R.bottom) / 2 * f);
    EXPECT_TRUE(isRed(img.GetPixelColor(x, yMid)));
}

} // namespace
