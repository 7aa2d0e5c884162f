// Placing a design's parts on the chosen label papers: the front cover's fold, the discs'
// places, the boundary parts, the disc printer's sheet, and what a failure leaves behind.
#include "tests/src/view/ViewWindow.h"
#include "src/core/ShowError.h"
#include <ostream>
#include <string>

namespace {

// A test here takes a copy of a built-in paper, changes it, hands it to UsePaper, runs
// ApplyLabelPaper and reads the parts back through RectOf.
class PaperPlacement : public ViewWindowTest
{
protected:
    // A design's parts on the built-in papers, with one text on the front half of the cover.
    CNembraView& MakeDesign()
    {
        CNembraView& v = MakeView(400, 300);
        auto* pText = new CRichChild;
        pText->m_strName = "Title";
        pText->m_strType = "Text";
        pText->m_strPart = "Front Cover";
        pText->m_strPage = "2";
        pText->Left(6000);                        // the front half starts at 800 + 4760
        pText->Top(1000);
        pText->Width(2000);
        pText->Height(500);
        v.m_arrObjects.Add(pText);
        // Drops any message left from building the view, so that a later check of the last error
        // speaks of the placement alone.
        TakeLastErrorShown();
        return v;
    }
    // Adds a paper and makes it the insert (or the disc) paper.
    CLabelDim& UsePaper(const CLabelDim& paper, BOOL bDisc)
    {
        auto* p = new CLabelDim(paper);
        // The list holds a heap copy, so the caller's paper may be a local. The index it gets goes
        // to just one of the two choices; the other kind keeps its paper.
        const int n = (int)m_pView->m_arrLabelPapers.Add(p);
        (bDisc ? m_pView->m_nDiscPaper : m_pView->m_nInsertPaper) = n;
        return *p;
    }
    CLabelDim BuiltIn(const char* pszName)
    {
        CLabelDim d;
        m_pView->MakeBuiltInPaper(&d, pszName);
        return d;
    }
    CRect RectOf(const char* pszName)
    {
        CRichChild* p = m_pView->FindObject(pszName);
        // A missing part gives a rectangle that no test expects, so the comparison fails instead
        // of a null pointer being read.
        if (!p) return CRect(-1, -1, -1, -1);
        return CRect(p->Left(), p->Top(), p->Left() + p->Width(), p->Top() + p->Height());
    }
};

TEST_F(PaperPlacement, TheFrontHalfKeepsItsObjectsWhenTheFoldComesAndGoes)
{
    CNembraView& v = MakeDesign();
    ASSERT_TRUE(v.FindObject("Front Cover")->m_bFolded);
    // The title stands 440 right of the front half (6000 - 5560) and 200 below the cover's top. On
    // a flat cover the front is the whole cover, so at 3000, 900 the title must land at 3440,
    // 1100.
    CLabelDim flat = BuiltIn("Jewel");
    flat.m_bFolded = 0;
    flat.m_nLeft1 = 3000;
    flat.m_nTop1 = 900;
    flat.m_nWidth1 = 4760;
    UsePaper(flat, FALSE);
    v.ApplyLabelPaper();
    EXPECT_EQ(CRect(3000, 900, 7760, 5660), RectOf("Front Cover"));
    EXPECT_FALSE(v.FindObject("Front Cover")->m_bFolded);
    EXPECT_EQ(CRect(3440, 1100, 5440, 1600), RectOf("Title"));   // same place on the front

    UsePaper(BuiltIn("Jewel"), FALSE);            // folded again: the cover grows to the left
    v.ApplyLabelPaper();
    EXPECT_EQ(CRect(800, 800, 10320, 5560), RectOf("Front Cover"));
    EXPECT_TRUE(v.FindObject("Front Cover")->m_bFolded);
    // The front half again begins 4760 in from the cover's left edge: 800 + 4760 + 440 = 6000. The
    // round trip brings the title back to where it started.
    EXPECT_EQ(CRect(6000, 1000, 8000, 1500), RectOf("Title"));
    EXPECT_EQ("", TakeLastErrorShown());
}

// With bDisc1First set, Disc 1 takes the paper's first place and Disc 2 the second; otherwise they
// swap.
struct DiscCase { const char* pszLayout; int nPosition; bool bDisc1First; };
// googletest finds this overload by its argument type and uses it to name the case in failure
// messages.
void PrintTo(const DiscCase& c, std::ostream* os)
{
    *os << c.pszLayout << " layout, disc position " << c.nPosition;
}

class DiscPlaces : public PaperPlacement, public ::testing::WithParamInterface<DiscCase> {};

TEST_P(DiscPlaces, FollowThePositionAndTheLayout)
{
    const DiscCase& c = GetParam();
    CNembraView& v = MakeDesign();
    CLabelDim disc = BuiltIn("Disc");
    disc.m_nLeft1 = 100; disc.m_nTop1 = 200;      // two places told apart
    disc.m_nLeft2 = 3000; disc.m_nTop2 = 6000;
    UsePaper(disc, TRUE);
    v.m_strDiscLayout = c.pszLayout;
    theApp.m_settings.m_nDiscPosition = (BYTE)c.nPosition;
    v.ApplyLabelPaper();
    // Each place has its own width and height, so a swapped disc must take the size of its new
    // place as well as the position.
    const CRect rcFirst(100, 200, 100 + disc.m_nWidth1, 200 + disc.m_nHeight1);
    const CRect rcSecond(3000, 6000, 3000 + disc.m_nWidth2, 6000 + disc.m_nHeight2);
    EXPECT_EQ(c.bDisc1First ? rcFirst : rcSecond, RectOf("Disc 1"));
    EXPECT_EQ(c.bDisc1First ? rcSecond : rcFirst, RectOf("Disc 2"));
    // On an ordinary disc paper the chosen position is only read. The print-on-disc sheet below is
    // the case where placing resets it.
    EXPECT_EQ(c.nPosition, theApp.m_settings.m_nDiscPosition);
}

// Position 3 is where the layouts part: "Single" keeps Disc 1 in the first place, "Double" moves
// it to the second. The lambda builds names such as Single3, as googletest takes only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Layout, DiscPlaces, ::testing::Values(
    DiscCase{"Single", 1, true},
    DiscCase{"Single", 2, false},
    DiscCase{"Single", 3, true},                  // the duplicate goes second
    DiscCase{"Double", 1, true},
    DiscCase{"Double", 2, false},
    DiscCase{"Double", 3, false}),
    [](const auto& info) { return std::string(info.param.pszLayout) + std::to_string(info.param.nPosition); });

TEST_F(PaperPlacement, ThePrintOnDiscSheetPutsTheDiscsInOrder)
{
    CNembraView& v = MakeDesign();
    CLabelDim printer = BuiltIn("Disc");
    printer.m_sizePage1 = CSize(5500, 5500);
    printer.m_nLeft1 = 437; printer.m_nTop1 = 437;
    printer.m_nLeft2 = 437; printer.m_nTop2 = 437;
    // Both places share the corner 437, 437, so only the width can tell which of them Disc 1 took.
    printer.m_nWidth2 = 4000;
    UsePaper(printer, TRUE);
    theApp.m_settings.m_nDiscPosition = 2;
    v.ApplyLabelPaper();
    // Position 2 would swap the discs on an ordinary paper; on the 5500 square sheet it is set
    // back to 1 and Disc 1 stays first.
    EXPECT_EQ(1, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ(printer.m_nWidth1, v.FindObject("Disc 1")->Width());
    EXPECT_EQ(CSize(5500, 5500), CSize(v.FindObject("Page 1")->Width(), v.FindObject("Page 1")->Height()));
}

TEST_F(PaperPlacement, TheTabsAndTheInsideFollowTheirCovers)
{
    CNembraView& v = MakeDesign();
    CLabelDim insert = BuiltIn("Jewel");
    insert.m_nPage2 = 2;                          // both covers on one sheet
    insert.m_nLeft2 = 1000; insert.m_nTop2 = 700;
    insert.m_nWidth2 = 6000; insert.m_nHeight2 = 4700;
    // The tabs are cut from the back cover's own width: the left one runs from 1000 to 1400, the
    // right one from 1000 + 6000 - 400 = 6600 to 7000. Both span the cover's height, 700 to 5400.
    insert.m_nTabWidth = 400;
    insert.m_nWidth1 = 9000; insert.m_nHeight1 = 4600;
    UsePaper(insert, FALSE);
    v.ApplyLabelPaper();
    CRichChild* pBack = v.FindObject("Back Cover");
    EXPECT_EQ(400, pBack->m_nSpineWidth);
    EXPECT_EQ("2", pBack->m_strPage);
    EXPECT_EQ(CRect(1000, 700, 1400, 5400), RectOf("Left Tab"));
    EXPECT_EQ(CRect(6600, 700, 7000, 5400), RectOf("Right Tab"));
    EXPECT_EQ("2", v.FindObject("Right Tab")->m_strPage);
    // The inside is half as wide as the folded front cover, 9000 / 2 = 4500, and has its full
    // height.
    const CRect rcInside = RectOf("Front Cover (Inside)");
    EXPECT_EQ(4500, rcInside.Width());
    EXPECT_EQ(4600, rcInside.Height());
    EXPECT_EQ(CSize(11000, 8500), CSize(v.FindObject("Page 2")->Width(), v.FindObject("Page 2")->Height()));
}

TEST_F(PaperPlacement, IndexesOutsideTheListTakeTheFirstPaperOfTheirKind)
{
    CNembraView& v = MakeDesign();
    // One index lies past the end and one below zero, so both bounds are tried.
    v.m_nDiscPaper = 99;
    v.m_nInsertPaper = -5;
    v.ApplyLabelPaper();
    const CLabelDim disc = BuiltIn("Disc"), jewel = BuiltIn("Jewel");
    EXPECT_EQ(CRect(disc.m_nLeft1, disc.m_nTop1, disc.m_nLeft1 + disc.m_nWidth1, disc.m_nTop1 + disc.m_nHeight1),
              RectOf("Disc 1"));
    EXPECT_EQ(CRect(jewel.m_nLeft2, jewel.m_nTop2, jewel.m_nLeft2 + jewel.m_nWidth2, jewel.m_nTop2 + jewel.m_nHeight2),
              RectOf("Back Cover"));
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(PaperPlacement, EmptiesTheUndoHistoryAndRecordsAgainAfter)
{
    CNembraView& v = MakeDesign();
    // A position other than -1 makes the reset visible. Recording is off during the placement at
    // most, and must be on again at the end.
    v.m_nUndoPos = 3;
    v.ApplyLabelPaper();
    EXPECT_EQ(-1, v.m_nUndoPos);
    EXPECT_TRUE(v.m_bUndoEnabled);
}

TEST_F(PaperPlacement, AFailurePartWayLeavesUndoRecordingOn)
{
    CNembraView& v = MakeDesign();
    CLabelDim disc = BuiltIn("Disc");
    // Moves the paper's first place, so a disc that was reached after all would show a changed
    // rectangle.
    disc.m_nLeft1 = 100;
    UsePaper(disc, TRUE);
    // A hole in the object list after the covers: the discs are never reached.
    v.m_arrObjects.InsertAt(5, nullptr);
    const CRect rcDisc = RectOf("Disc 1");
    v.ApplyLabelPaper();
    EXPECT_EQ("Error 117", TakeLastErrorShown());
    EXPECT_TRUE(v.m_bUndoEnabled);
    EXPECT_EQ(rcDisc, RectOf("Disc 1"));
    // Nothing is rolled back: parts ahead of the failing entry keep their new places, those behind
    // it their old ones.
    EXPECT_EQ(1300, v.FindObject("Back Cover")->Left());   // placed before the hole
    // The null entry goes before the fixture is torn down, so that no later walk over the list
    // meets it.
    v.m_arrObjects.RemoveAt(5);
}

} // namespace
