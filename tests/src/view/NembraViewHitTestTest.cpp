// What a click in the design view selects: rings and holes of discs, small items over a ring,
// equal areas, the unfolded front cover and the sheet itself; repeated clicks stepping through
// what is stacked; selection by name with linked copies; the handles and the cursor each place
// of a selection shows. All at zoom 10, 96 dpi, unscrolled, the sheet 17 pixels in.
#include "tests/src/view/ViewWindow.h"
#include "platform/window/Cursor.h"
#include "src/res/Resource.h"
#include <ostream>
#include <string>

namespace {

class HitTesting : public ViewWindowTest
{
protected:
    // The new design's parts (Disc 1 centred at 4250, 3000 with diameter 4625 and hole 1600,
    // Disc 2 5000 lower; the folded Front Cover at 800, 800 on sheet 2) and a few items.
    CNembraView& MakeDesign(const char* pszPart)
    {
        CNembraView& v = MakeView(800, 600);
        AddItem("Small", "Text", "Disc 1", 4000, 1300, 500, 400);          // over Disc 1's ring
        AddItem("Big", "Image", "Disc 2", 1500, 6000, 5000, 4000);         // over Disc 2's ring, larger
        AddItem("EqualA", "Text", "Disc 1", 7000, 1000, 600, 600);
        AddItem("EqualB", "Text", "Disc 1", 7100, 1100, 600, 600);
        AddItem("LeftItem", "Text", "Front Cover", 200, 1000, 600, 500);   // left of the front cover
        AddItem("Artist", "Text", "Front Cover", 3000, 3000, 1000, 300)->m_bLinkText = 1;
        AddItem("Artist(2)", "Text", "Front Cover", 3000, 4000, 1000, 300)->m_bLinkText = 1;
        AddItem("Artistic", "Text", "Front Cover", 3000, 5000, 1000, 300)->m_bLinkText = 1;
        ShowAtZoom10(pszPart);
        return v;
    }
    void ShowAtZoom10(const char* pszPart)
    {
        Show(pszPart);
        m_pView->m_nZoom = 10;
        m_pView->ShowPart("");
        ASSERT_EQ(CPoint(0, 0), m_pView->GetScrollPosition());
        ASSERT_EQ(CPoint(-17, -17), m_pView->m_ptViewportOrg);
    }
    std::string Click(int x, int y)
    {
        CRichChild* p = m_pView->HitTestParts(At(x, y));
        if (p) m_pView->SelectObjectByName(p->m_strName);
        return p ? p->m_strName.Std() : "(none)";
    }
    std::string HitList()
    {
        std::string s;
        for (INT_PTR i = 0; i < m_pView->m_arrHitList.GetSize(); ++i)
            s += (i ? "," : "") + m_pView->m_arrHitList[i].Std();
        return s;
    }
};

struct HitCase { const char* pszWhat; const char* pszPart; int bFolded; int x, y; const char* pszList; };
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": " << c.x << ", " << c.y << " on " << c.pszPart << (c.bFolded ? "" : " unfolded");
}

class HitTable : public HitTesting, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, ListsWhatLiesUnderThePointSmallestFirst)
{
    const HitCase& c = GetParam();
    CNembraView& v = MakeDesign(c.pszPart);
    v.FindObject("Front Cover")->m_bFolded = c.bFolded;
    CRichChild* p = v.HitTestParts(At(c.x, c.y));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.pszList, HitList());
    EXPECT_EQ(v.m_arrHitList[0], p->m_strName);
}

INSTANTIATE_TEST_SUITE_P(FixtureDesign, HitTable, ::testing::Values(
    HitCase{"ring", "Disc 1", 1, 4250, 4500, "Disc 1"},
    HitCase{"hole", "Disc 1", 1, 4250, 3000, "Page 1"},
    HitCase{"smallOverRing", "Disc 1", 1, 4250, 1500, "Small,Disc 1"},
    HitCase{"ringOverLargerItem", "Disc 1", 1, 4250, 6500, "Disc 2,Big"},
    HitCase{"equalAreasLaterFirst", "Disc 1", 1, 7300, 1300, "EqualB,EqualA"},
    HitCase{"emptySheet", "Disc 1", 1, 8000, 10500, "Page 1"},
    HitCase{"outsideTheSheet", "Disc 1", 1, 8600, 100, "Page 1"},
    HitCase{"foldedInside", "Front Cover", 1, 2000, 2000, "Front Cover (Inside)"},
    HitCase{"unfoldedInside", "Front Cover", 0, 2000, 2000, "Front Cover"},
    HitCase{"foldedLeftItem", "Front Cover", 1, 500, 1200, "LeftItem"},
    HitCase{"unfoldedLeftItem", "Front Cover", 0, 500, 1200, "Page 2"}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

TEST_F(HitTesting, ClickingOneSpotAgainStepsThroughWhatIsStacked)
{
    MakeDesign("Disc 1");
    EXPECT_EQ("Small", Click(4250, 1500));
    EXPECT_EQ("Disc 1", Click(4250, 1500));
    EXPECT_EQ("Small", Click(4250, 1500));          // round to the smallest
    EXPECT_EQ("EqualB", Click(7300, 1300));         // elsewhere: the smallest again
    EXPECT_EQ("EqualA", Click(7300, 1300));
    EXPECT_EQ("Small", Click(4250, 1500));
}

TEST_F(HitTesting, SelectingALinkedTextSelectsItsNumberedCopies)
{
    CNembraView& v = MakeDesign("Disc 1");
    CRichChild* p = v.SelectObjectByName("Artist(2)");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("Front Cover", v.m_strCurPart);
    EXPECT_EQ("2", v.m_strCurPage);
    ASSERT_EQ(2u, v.m_arrSelection.size());
    EXPECT_EQ(p, v.GetSelectedObject());
    EXPECT_EQ("Artist", v.m_arrObjects[v.m_arrSelection[1]]->m_strName);
    // "Artistic" shares no name before a "(": it stays out. A page leaves the part as it is.
    v.SelectObjectByName("Page 1");
    EXPECT_EQ("Front Cover", v.m_strCurPart);
    EXPECT_EQ("1", v.m_strCurPage);
    EXPECT_EQ(nullptr, v.SelectObjectByName("Nothing"));
    EXPECT_EQ(nullptr, v.GetSelectedObject());
}

// "Small" maps to pixels 383, 124, 431, 163 (upp is a float just above 1000 / 96); the frame
// is one pixel larger all round, centre 407, 143.
TEST_F(HitTesting, HandlesSitAroundTheFrameInDrawingCoordinates)
{
    CNembraView& v = MakeDesign("Disc 1");
    v.ComputeHandles(v.FindObject("Small"));
    const CRect expected[8] = {
        {402, 113, 412, 123}, {402, 164, 412, 174}, {372, 138, 382, 148}, {432, 138, 442, 148},
        {372, 113, 382, 123}, {432, 164, 442, 174}, {372, 164, 382, 174}, {432, 113, 442, 123}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(expected[i], v.m_rcHandles[i]) << "handle " << i;
}

struct CursorCase { const char* pszWhat; const char* pszSelected; const char* pszAngle; int x, y;
                    const char* pszMode; LPCTSTR pszCursor; };
void PrintTo(const CursorCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": client " << c.x << ", " << c.y << " with " << c.pszSelected << " selected";
}

class CursorTable : public HitTesting, public ::testing::WithParamInterface<CursorCase> {};

// Client pixels are drawing pixels + 17: "Small" lies at 400, 141, 448, 180 on the window.
TEST_P(CursorTable, ArmsTheModeAndShowsItsCursor)
{
    const CursorCase& c = GetParam();
    CNembraView& v = MakeDesign("Disc 1");
    CRichChild* p = v.FindObject("Small");
    p->m_strAngle = c.pszAngle;
    v.SelectObjectByName(c.pszSelected);
    if (CString(c.pszSelected) == "Photo") {
        v.SelectObjectByName("Small");
        p->m_strType = "Image";
    }
    LPCTSTR pszCursor = nullptr;
    EXPECT_EQ(c.pszMode, v.MouseModeAt(CPoint(c.x, c.y), &pszCursor));
    EXPECT_EQ(c.pszCursor, pszCursor);
}

INSTANTIATE_TEST_SUITE_P(Selection, CursorTable, ::testing::Values(
    CursorCase{"top", "Small", "0 degrees", 424, 135, "Top", IDC_SIZENS},
    CursorCase{"topGrownEdge", "Small", "0 degrees", 424, 125, "Top", IDC_SIZENS},
    CursorCase{"pastTheGrownTop", "Small", "0 degrees", 424, 124, "", nullptr},
    CursorCase{"bottom", "Small", "0 degrees", 424, 186, "Bottom", IDC_SIZENS},
    CursorCase{"left", "Small", "0 degrees", 394, 160, "Left", IDC_SIZEWE},
    CursorCase{"right", "Small", "0 degrees", 454, 160, "Right", IDC_SIZEWE},
    CursorCase{"topLeft", "Small", "0 degrees", 394, 135, "TopLeft", IDC_SIZENWSE},
    CursorCase{"bottomRight", "Small", "0 degrees", 454, 186, "BottomRight", IDC_SIZENWSE},
    CursorCase{"bottomLeft", "Small", "0 degrees", 394, 186, "BottomLeft", IDC_SIZENESW},
    CursorCase{"topRight", "Small", "0 degrees", 454, 135, "TopRight", IDC_SIZENESW},
    CursorCase{"insideText", "Small", "0 degrees", 420, 150, "Select", IDC_IBEAM},
    CursorCase{"insideUpsideDown", "Small", "180 degrees", 420, 150, "Select", IDC_IBEAM},
    CursorCase{"insideTurned", "Small", "90 degrees", 420, 150, "Select", MAKEINTRESOURCE(IDC_CURSOR_ROTATED_IBEAM)},
    CursorCase{"nearTheEdge", "Small", "0 degrees", 455, 145, "Move", IDC_SIZEALL},
    CursorCase{"insidePicture", "Photo", "0 degrees", 420, 150, "Move", IDC_SIZEALL},
    CursorCase{"farAway", "Small", "0 degrees", 600, 400, "", nullptr},
    CursorCase{"partSelected", "Disc 1", "0 degrees", 424, 135, "", nullptr}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
