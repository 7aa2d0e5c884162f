// Text objects laid out with fixed metrics (a 7.2-point character is 50 x 100 units with
// descent 20), so every box is exact: wrapping, the disc ring, AutoFit, baselines, the turned
// frames, and the characters, fonts, points and colours drawing puts out.
#include "tests/support/TextObjects.h"
#include "tests/src/view/ViewWindow.h"
#include "platform/gdi/Dc.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A text object on a part, its rectangle given relative to the part; the text gets its end
// mark, one font record of nHeight at the first character and black.
CRichChild* AddText(CNembraView& v, const char* pszPart, const CRect& rc, const std::string& strText,
                    const char* pszWrap, int nHeight = 72)
{
    TextObjectSpec s;
    s.pszOn = pszPart;
    s.rc = rc;
    s.strText = strText + "\x08";
    s.nHeight = nHeight;
    s.pszWrap = pszWrap;
    return AddTextObject(v, s);
}

CRect Box(const CRichChild* p, int i) { return *p->m_arrCharRects[i]; }
CRect Cell(const CRichChild* p, int i) { return *p->m_arrCharRects2[i]; }

class TextLayoutTest : public FixedTextViewTest {};

struct WrapCase
{
    const char* pszName;
    const char* pszText;
    const char* pszWrap;
    int nChar;                      // the character looked at
    CPoint ptBox;                   // its box's top-left relative to the object
    int nWidth;
};
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.pszName << ": \"" << c.pszText << "\" " << c.pszWrap << ", character " << c.nChar;
}

class TextWrap : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

// A 200-unit line holds four characters.
TEST_P(TextWrap, PlacesTheCharacter)
{
    const WrapCase& c = GetParam();
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(100, 100, 300, 1100), c.pszText, c.pszWrap);
    v.PrepareTextLayout(p);
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrCharRects.GetSize());
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrCharRects2.GetSize());
    const CRect rc = Box(p, c.nChar);
    EXPECT_EQ(c.ptBox, CPoint(rc.left - 100, rc.top - 100));
    EXPECT_EQ(c.nWidth, rc.Width());
}

INSTANTIATE_TEST_SUITE_P(Lines, TextWrap, ::testing::Values(
    WrapCase{"WrapBreaksAtTheSpace", "aaa bbb ccc", "Word-Wrap", 4, {0, 100}, 50},
    WrapCase{"WrapBreakSpaceHasNoWidth", "aaa bbb ccc", "Word-Wrap", 3, {150, 0}, 0},
    WrapCase{"WrapThirdLine", "aaa bbb ccc", "Word-Wrap", 8, {0, 200}, 50},
    // Only the first space of a run is a break: the second opens the next line.
    WrapCase{"WrapSpaceRunBreaksAtItsStart", "aa  bbb", "Word-Wrap", 4, {50, 100}, 50},
    WrapCase{"SingleLineShowsBreakAsBlank", "ab\rcd", "Single-Line", 2, {100, 0}, 50},
    WrapCase{"SingleLineOverflows", "ab\rcd", "Single-Line", 4, {200, 0}, 50},
    WrapCase{"MultiLineBreaks", "ab\rcd", "Multi-Line", 3, {0, 100}, 50},
    WrapCase{"MultiLineOverflows", "abcdefg", "Multi-Line", 6, {300, 0}, 50},
    WrapCase{"LongWordStaysOnItsLine", "abcdefgh ij", "Word-Wrap", 7, {350, 0}, 50},
    WrapCase{"AfterTheLongWord", "abcdefgh ij", "Word-Wrap", 9, {0, 100}, 50}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct ExtentCase
{
    const char* pszName;
    CRect rc;
    int nTop, nHeight;
    CNembraView::CLineExtent ext;
};
void PrintTo(const ExtentCase& c, std::ostream* os)
{
    *os << c.pszName << ": line " << c.nTop << " + " << c.nHeight;
}

class DiscLineExtent : public TextLayoutTest, public ::testing::WithParamInterface<ExtentCase> {};

// A disc of radius 1000 with a hole of radius 200, no margin.
TEST_P(DiscLineExtent, GivesTheSegments)
{
    const ExtentCase& c = GetParam();
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Disc 1", CRect(0, 0, 10, 10), "a", "Multi-Line");
    const CNembraView::CLineExtent e = v.DiscLineExtent(p, c.nTop, c.nHeight, c.rc, 1000, 200, 0);
    EXPECT_EQ(c.ext.x1, e.x1);
    EXPECT_EQ(c.ext.x2, e.x2);
    EXPECT_EQ(c.ext.x3, e.x3);
    EXPECT_EQ(c.ext.x4, e.x4);
}

INSTANTIATE_TEST_SUITE_P(Ring, DiscLineExtent, ::testing::Values(
    ExtentCase{"AboveTheCentre", {0, 0, 2000, 2000}, 100, 100, {565, 1435, 0, 0}},
    ExtentCase{"BelowTheCentre", {0, 0, 2000, 2000}, 1800, 100, {565, 1435, 0, 0}},
    // Spanning the centre, the bottom edge at 200 from it is the farther one.
    ExtentCase{"AcrossTheCentre", {0, 0, 2000, 2000}, 900, 300, {21, 800, 1200, 1979}},
    ExtentCase{"AcrossTheHoleEdge", {0, 0, 2000, 2000}, 1150, 100, {32, 868, 1132, 1968}},
    ExtentCase{"OneSideOfTheHole", {0, 0, 900, 2000}, 900, 300, {21, 800, 0, 0}},
    ExtentCase{"OtherSideOfTheHole", {1100, 0, 2000, 2000}, 900, 300, {1200, 1979, 0, 0}},
    ExtentCase{"WithinTheHole", {850, 0, 1150, 2000}, 950, 100, {0, 0, 0, 0}},
    ExtentCase{"OutsideTheDisc", {0, 0, 2000, 2000}, 0, 10, {1000, 1000, 0, 0}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(TextLayoutTest, ExtentOffTheDiscSheetIsTheRectangle)
{
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(0, 0, 10, 10), "a", "Multi-Line");
    const CNembraView::CLineExtent e = v.DiscLineExtent(p, 900, 300, CRect(120, 0, 700, 50), 1000, 200, 0);
    EXPECT_EQ(120, e.x1);
    EXPECT_EQ(700, e.x2);
    EXPECT_EQ(0, e.x3);
    EXPECT_EQ(0, e.x4);
}

// Records the heights the layout measures with, in order.
class HeightLog : public CFixedTextMeasure
{
public:
    void SelectFont(const LOGFONT& lf) override
    {
        CFixedTextMeasure::SelectFont(lf);
        if (vecHeights.empty() || vecHeights.back() != lf.lfHeight) vecHeights.push_back(lf.lfHeight);
    }
    std::vector<int> vecHeights;
};

struct AutoFitCase
{
    const char* pszName;
    int nFirstHeight;               // 0: no font record
    CRect rc;
    int nFirstTried;
    int nChosen;
};
void PrintTo(const AutoFitCase& c, std::ostream* os) { *os << c.pszName; }

class AutoFit : public TextLayoutTest, public ::testing::WithParamInterface<AutoFitCase> {};

TEST_P(AutoFit, SearchesTheSize)
{
    const AutoFitCase& c = GetParam();
    CNembraView& v = MakeTextView();
    HeightLog log;
    v.m_pTextMeasure = &log;
    CRichChild* p = AddText(v, "Front Cover", c.rc, "ab", "Word-Wrap", c.nFirstHeight);
    if (c.nFirstHeight == 0) {
        p->m_arrFonts.SetAt(0, nullptr);
        const LOGFONT lf = ArialFont(72);
        p->m_arrFonts.SetAt(1, &lf);
    }
    p->m_bAutoFit = TRUE;
    v.PrepareTextLayout(p);
    ASSERT_FALSE(log.vecHeights.empty());
    EXPECT_EQ(c.nFirstTried, log.vecHeights[0]);
    const int nIndex = c.nFirstHeight == 0 ? 1 : 0;
    EXPECT_EQ(c.nChosen, p->m_arrFonts[nIndex]->lfHeight);
    EXPECT_TRUE(p->m_bAutoFit);
    // Whatever the size, every character is placed: a text that cannot fit still shows.
    EXPECT_FALSE(Box(p, 1).IsRectEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, AutoFit, ::testing::Values(
    // 200 units high: 140 (194 units) fits, 145 (201) does not.
    AutoFitCase{"ConvergesOnTheLargestThatFits", 120, {100, 100, 1100, 300}, 125, 140},
    AutoFitCase{"MultipleOfFiveMovesOn", 400, {100, 100, 1100, 300}, 405, 140},
    AutoFitCase{"NoFontRecordStartsAt400", 0, {100, 100, 1100, 300}, 405, 140},
    AutoFitCase{"LowerLimit", 120, {100, 100, 1100, 105}, 125, 25},
    AutoFitCase{"UpperLimit", 120, {0, 0, 60000, 60000}, 125, 5000}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(TextLayoutTest, AutoFitOnACoverCentresVertically)
{
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(100, 100, 1100, 300), "ab", "Word-Wrap", 120);
    p->m_bAutoFit = TRUE;
    v.PrepareTextLayout(p);
    // 140 gives 194-unit lines: the 6 units left are shared above and below.
    EXPECT_EQ(p->m_nTop + 3 - v.FindObject("Front Cover")->m_nTop, Box(p, 0).top);
    EXPECT_EQ(194, Box(p, 0).Height());
}

TEST_F(TextLayoutTest, BaselinesAndUnderlinesShareTheLine)
{
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(0, 0, 1000, 1000), "aB", "Multi-Line", 72);
    const LOGFONT lfBig = ArialFont(144);            // 200 high, descent 40
    p->m_arrFonts.SetAt(1, &lfBig);
    p->m_arrUnderline[0] = 1;
    p->m_arrUnderline[1] = 1;
    v.PrepareTextLayout(p);
    // Line height 200, largest descent 40: both cells end on the baseline 160.
    EXPECT_EQ(CRect(0, 0, 50, 200), Box(p, 0));
    EXPECT_EQ(CRect(50, 0, 150, 200), Box(p, 1));
    EXPECT_EQ(179, Cell(p, 0).top);
    EXPECT_EQ(179, Cell(p, 1).top);
    EXPECT_EQ(160, Cell(p, 0).bottom - 20);
    EXPECT_EQ(160, Cell(p, 1).bottom - 40);
    EXPECT_EQ(40, p->m_arrUnderline[0]);
    EXPECT_EQ(40, p->m_arrUnderline[1]);
    EXPECT_EQ(0, p->m_arrUnderline[2]);
}

TEST_F(TextLayoutTest, ShortArraysAreRepairedNotDropped)
{
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(0, 0, 1000, 1000), "abc", "Multi-Line");
    p->m_arrColors.SetSize(1);
    p->m_arrUnderline.SetSize(2);
    p->m_arrFonts.SetSize(1);
    v.PrepareTextLayout(p);
    const INT_PTR n = p->m_arrText.GetSize();
    EXPECT_EQ(n, p->m_arrFonts.GetSize());
    EXPECT_EQ(n, p->m_arrColors.GetSize());
    EXPECT_EQ(n, p->m_arrUnderline.GetSize());
    EXPECT_EQ(CRect(100, 0, 150, 100), Box(p, 2));
}

struct TurnCase { int nEsc; CRect rcInto; };
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.nEsc; }
class RotatePartRect : public ::testing::TestWithParam<TurnCase> {};

// (100, 200, 400, 300) in a square of 1000.
TEST_P(RotatePartRect, TurnsAndTurnsBack)
{
    const TurnCase& c = GetParam();
    const CRect rc(100, 200, 400, 300);
    const CRect rcInto = CNembraView::RotatePartRect(rc, c.nEsc, 1000, TRUE);
    EXPECT_EQ(c.rcInto, rcInto);
    EXPECT_EQ(rc, CNembraView::RotatePartRect(rcInto, c.nEsc, 1000, FALSE));
}

INSTANTIATE_TEST_SUITE_P(Turns, RotatePartRect, ::testing::Values(
    TurnCase{0, {100, 200, 400, 300}}, TurnCase{1800, {600, 700, 900, 800}},
    TurnCase{900, {700, 100, 800, 400}}, TurnCase{-900, {200, 600, 300, 900}}),
    [](const auto& info) { return "Esc" + std::to_string(info.param.nEsc + 900); });

struct AngleCase
{
    const char* pszAngle;
    CRect rcFirst;                  // the first character's box, relative to the part
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.pszAngle; }
class TurnedText : public TextLayoutTest, public ::testing::WithParamInterface<AngleCase> {};

// "ab" at (1000, 1000, 1600, 1200) of the Front Cover; the square is Disc 1's width.
TEST_P(TurnedText, StaysInItsRectangle)
{
    const AngleCase& c = GetParam();
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Front Cover", CRect(1000, 1000, 1600, 1200), "ab", "Multi-Line");
    p->m_strAngle = c.pszAngle;
    v.PrepareTextLayout(p);
    const CRect rcObject(1000, 1000, 1600, 1200);
    for (int i = 0; i < 2; ++i) {
        const CRect rcBox = Box(p, i);
        CRect rc;
        EXPECT_TRUE(rc.IntersectRect(&rcBox, &rcObject) && rc == rcBox) << i;
    }
    EXPECT_EQ(c.rcFirst, Box(p, 0));
    if (std::string(c.pszAngle) != "0 degrees") {
        EXPECT_NE(0, p->m_arrFonts[0]->lfEscapement);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedText, ::testing::Values(
    AngleCase{"0 degrees", {1000, 1000, 1050, 1100}},
    AngleCase{"90 degrees", {1000, 1150, 1100, 1200}},
    AngleCase{"180 degrees", {1550, 1100, 1600, 1200}},
    AngleCase{"270 degrees", {1500, 1000, 1600, 1050}}),
    [](const auto& info) { return std::string(info.param.pszAngle).substr(0, std::string(info.param.pszAngle).find(' ')); });

} // namespace

namespace {

// A long text with AutoFit over the whole of Disc 1: it grows to fill the ring and every box
// lies inside the ring, none over the hole.
TEST_F(TextLayoutTest, AutoFitOnADiscFillsTheRing)
{
    CNembraView& v = MakeTextView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    const int nSize = pDisc->m_nWidth;
    std::string s;
    while (s.size() < 299) s += "Label text on the ring of a disc ";
    s.resize(299);
    CRichChild* p = AddText(v, "Disc 1", CRect(0, 0, nSize, nSize), s, "Word-Wrap", 120);
    p->m_bAutoFit = TRUE;
    v.PrepareTextLayout(p);
    EXPECT_GT(p->m_arrFonts[0]->lfHeight, 100);
    const double R = nSize / 2.0, rOuter = R - pDisc->m_nTextMargin;
    const double rHole = pDisc->m_nHeight / 2.0 + pDisc->m_nTextMargin;
    for (INT_PTR i = 0; i + 1 < p->m_arrCharRects.GetSize(); ++i) {
        const CRect rc = Box(p, (int)i);
        ASSERT_FALSE(rc.IsRectEmpty() && s[(size_t)i] != ' ') << i;
        for (const CPoint pt : {rc.TopLeft(), CPoint(rc.right, rc.top), CPoint(rc.left, rc.bottom), rc.BottomRight()}) {
            const double d = std::hypot(pt.x - R, pt.y - R);
            EXPECT_LE(d, rOuter + 1) << i;
        }
        // No box crosses the hole: its nearest point to the centre stays out.
        const double nx = std::max<double>(rc.left, std::min<double>(R, rc.right));
        const double ny = std::max<double>(rc.top, std::min<double>(R, rc.bottom));
        EXPECT_GE(std::hypot(nx - R, ny - R), rHole - 2) << i;     // the hole's half-width is truncated
    }
}

} // namespace

namespace {

struct SearchCase
{
    const char* pszName;
    int nFirstHeight;
    int nFitsUpTo;                  // sizes up to this fit; -1: below 400 less 5 a pass
    int nLast;                      // the size the search ends at
    bool bConverged;
    int nPasses;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.pszName; }
class AutoFitSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AutoFitSearch, EndsWithinItsLimits)
{
    const SearchCase& c = GetParam();
    CAutoFitSearch search(c.nFirstHeight);
    int nPass = 0;
    auto fits = [&]() { return c.nFitsUpTo < 0 ? search.nSize < 400 - 5 * nPass : search.nSize <= c.nFitsUpTo; };
    while (search.Next(fits())) {
        ASSERT_GE(search.nSize, 25);
        ASSERT_LE(search.nSize, 5000);
        ASSERT_EQ(0, search.nSize % 5);
        ++nPass;
    }
    EXPECT_EQ(c.nLast, search.nSize);
    EXPECT_EQ(c.bConverged, search.bConverged);
    EXPECT_EQ(c.nPasses, search.nPasses);
}

INSTANTIATE_TEST_SUITE_P(Search, AutoFitSearch, ::testing::Values(
    // 125, 140, 155, 150, 145 and 140 again.
    SearchCase{"Converges", 120, 140, 140, true, 6},
    SearchCase{"EverythingFits", 120, 100000, 5000, false, 39},
    SearchCase{"NothingFits", 120, 0, 25, false, 17},
    // A limit that moves between passes is never met twice: the pass cap ends the search.
    SearchCase{"CappedAt69", 120, -1, 340, false, 69}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
