// Track lists laid out with fixed metrics (each character 50 x 100 units): the split into
// tracks, the table's three columns, running text in one and two columns, track-wrap and the
// band a disc's hole keeps free, and what drawing a table puts out.
#include "tests/support/TextObjects.h"
#include "tests/src/view/ViewWindow.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// "1. \bA\b 0:01\b" and so on for each name.
std::string Tracks(const std::vector<std::string>& vecNames)
{
    std::string s;
    for (size_t i = 0; i < vecNames.size(); ++i)
        s += std::to_string(i + 1) + ". \x08" + vecNames[i] + "\x08 0:0" + std::to_string(i + 1) + "\x08";
    return s;
}

CRichChild* AddTrack(CNembraView& v, const char* pszPart, const CRect& rc, const std::string& strText,
                     const char* pszLayout, const char* pszWrap, const char* pszNumbers = "Track Numbers && Times")
{
    TextObjectSpec s;
    s.pszName = "Tracks";
    s.pszType = "Track";
    s.pszOn = pszPart;
    s.rc = rc;
    s.strText = strText;
    s.cr = 0x123456;
    s.pszWrap = pszWrap;
    s.pszLayout = pszLayout;
    s.pszNumbers = pszNumbers;
    return AddTextObject(v, s);
}

// The first character of track t's column c (1 number, 2 name, 3 time).
int FirstOf(const CRichChild* p, int t, int c)
{
    const CTrackColumns* r = p->m_arrTrackColumns[t];
    return c == 1 ? r->nNumberFirst : c == 2 ? r->nNameFirst : r->nTimeFirst;
}

class TrackTest : public FixedTextViewTest
{
protected:
    CNembraView& MakeTrackView() { return MakeTextView(); }
    // A box relative to the part's top-left.
    CRect BoxIn(const CRichChild* p, int i) { return *p->m_arrCharRects[i]; }
};

TEST_F(TrackTest, SplitGivesEachCompleteTrackItsColumns)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 1000, 1000), Tracks({"A", "B"}) + "3. \x08" "C",
                             "1 Column", "Multi-Line");
    v.SplitTracks(p);
    ASSERT_EQ(2, p->m_arrTrackColumns.GetSize());
    const CTrackColumns& t = *p->m_arrTrackColumns[1];
    EXPECT_EQ(12, t.nNumberFirst);
    EXPECT_EQ(15, t.nNumberEnd);
    EXPECT_EQ(16, t.nNameFirst);
    EXPECT_EQ(17, t.nNameEnd);
    EXPECT_EQ(18, t.nTimeFirst);
    EXPECT_EQ(23, t.nTimeEnd);
    // A new split starts again rather than adding to the old records.
    v.SplitTracks(p);
    EXPECT_EQ(2, p->m_arrTrackColumns.GetSize());
}

struct TableCase
{
    const char* pszName;
    const char* pszNumbers;
    const char* pszWrap;
    int nTrack, nColumn;
    CPoint ptBox;                   // relative to the object's top-left
};
void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.pszName << ": track " << c.nTrack << " column " << c.nColumn;
}
class TrackTable : public TrackTest, public ::testing::WithParamInterface<TableCase> {};

// Names "AB" and "CD EF GH" in a 1000-unit table at (100, 100): numbers 150 wide, times 250.
TEST_P(TrackTable, PlacesTheColumn)
{
    const TableCase& c = GetParam();
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(100, 100, 1100, 1100), Tracks({"AB", "CD EF GH IJ KL"}),
                             "Table Format", c.pszWrap, c.pszNumbers);
    v.PrepareTextLayout(p);
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrCharRects.GetSize());
    const CRect rc = BoxIn(p, FirstOf(p, c.nTrack, c.nColumn));
    EXPECT_EQ(c.ptBox, CPoint(rc.left - 100, rc.top - 100));
}

INSTANTIATE_TEST_SUITE_P(Columns, TrackTable, ::testing::Values(
    TableCase{"NumberAtTheLeft", "Track Numbers && Times", "Multi-Line", 0, 1, {0, 0}},
    TableCase{"NameAfterTheNumbers", "Track Numbers && Times", "Multi-Line", 0, 2, {150, 0}},
    TableCase{"TimeEndsAtTheRight", "Track Numbers && Times", "Multi-Line", 0, 3, {750, 0}},
    TableCase{"NextTrackBelow", "Track Numbers && Times", "Multi-Line", 1, 1, {0, 100}},
    // Without Word-Wrap a long name runs on into the time column.
    TableCase{"LongNameOverlapsTheTimes", "Track Numbers && Times", "Multi-Line", 1, 3, {750, 100}},
    TableCase{"TimesOnlyNameAtTheLeft", "Track Times", "Multi-Line", 0, 2, {0, 0}},
    TableCase{"TimesOnlyTimeRight", "Track Times", "Multi-Line", 0, 3, {750, 0}},
    TableCase{"NumbersOnlyNoTimes", "Track Numbers", "Multi-Line", 0, 2, {150, 0}},
    // Word-Wrap: the name column holds 600 units; "CD EF GH IJ KL" wraps within it and the
    // next track starts below the name's last line.
    TableCase{"WrappedNameKeepsItsTrackTop", "Track Numbers && Times", "Word-Wrap", 1, 2, {150, 100}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(TrackTest, TableWrapsANameWithinItsColumn)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(100, 100, 1100, 1100), Tracks({"AB", "CD EF GH IJ KL", "MN"}),
                             "Table Format", "Word-Wrap");
    v.PrepareTextLayout(p);
    const int nName = FirstOf(p, 1, 2);
    // "CD EF GH IJ " fills 550 of the 600 units; "KL" goes to the next line.
    EXPECT_EQ(CPoint(250, 300), BoxIn(p, nName + 12).TopLeft());
    // The hidden columns of nothing: the third track starts under the wrapped line.
    EXPECT_EQ(300, BoxIn(p, FirstOf(p, 2, 1)).top - 100);
}

TEST_F(TrackTest, HiddenColumnsTakeNoRoom)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 1000, 1000), Tracks({"AB"}), "Table Format", "Multi-Line",
                             "Text Only");
    v.PrepareTextLayout(p);
    EXPECT_TRUE(BoxIn(p, FirstOf(p, 0, 1)).IsRectNull());
    EXPECT_TRUE(BoxIn(p, FirstOf(p, 0, 3)).IsRectNull());
    EXPECT_EQ(0, BoxIn(p, FirstOf(p, 0, 2)).left);
}

struct ColumnCase
{
    const char* pszName;
    int nWidth;
    const char* pszAlignment;
    int nTrack;
    CPoint ptBox;                   // the track's number, relative to the object
};
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.pszName << ": width " << c.nWidth << ", " << c.pszAlignment << ", track " << c.nTrack;
}
class TwoColumns : public TrackTest, public ::testing::WithParamInterface<ColumnCase> {};

// Five tracks of nine characters (450 units) in two columns from (0, 0).
TEST_P(TwoColumns, SplitsThreeAndTwo)
{
    const ColumnCase& c = GetParam();
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, c.nWidth, 1000), Tracks({"A", "B", "C", "D", "E"}),
                             "2 Columns", "Multi-Line");
    p->m_strAlignment = c.pszAlignment;
    v.PrepareTextLayout(p);
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrCharRects.GetSize());
    EXPECT_EQ(c.ptBox, BoxIn(p, FirstOf(p, c.nTrack, 1)).TopLeft());
    EXPECT_EQ(CString(c.pszAlignment), p->m_strAlignment);
}

INSTANTIATE_TEST_SUITE_P(Split, TwoColumns, ::testing::Values(
    ColumnCase{"ThirdTrackInTheFirstColumn", 2000, "Left", 2, {0, 200}},
    // The second column mirrors "Left": its lines end at the right edge.
    ColumnCase{"FourthOpensTheSecond", 2000, "Left", 3, {1550, 0}},
    ColumnCase{"FifthUnderIt", 2000, "Left", 4, {1550, 100}},
    // Right-aligned, the first column ends at 985 and the second starts at 1015: 30 apart.
    ColumnCase{"GapOfThirty", 2000, "Right", 0, {535, 0}},
    ColumnCase{"SecondStartsAfterTheGap", 2000, "Right", 3, {1015, 0}},
    // An odd width leaves 29.
    ColumnCase{"OddWidthGap", 2001, "Right", 0, {536, 0}},
    ColumnCase{"OddWidthSecond", 2001, "Right", 3, {1015, 0}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(TrackTest, TwoColumnsWithoutTwoTracksStayInside)
{
    for (const std::string& s : {std::string("1. \x08" "A"), Tracks({"A"}), Tracks({"A"}) + "2. "}) {
        CNembraView& v = MakeTrackView();
        CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 2000, 1000), s, "2 Columns", "Multi-Line");
        v.PrepareTextLayout(p);
        ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrCharRects.GetSize()) << s;
        EXPECT_FALSE(BoxIn(p, 4).IsRectEmpty()) << s;          // "A"
        m_pView->DestroyWindow();
        m_pView = nullptr;
    }
}

TEST_F(TrackTest, TrackWrapRunsTracksOnWithAGapOfThreeBlanks)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 1400, 1000), Tracks({"A", "B", "C"}), "1 Column",
                             "Track-Wrap");
    v.PrepareTextLayout(p);
    // 450 for the first track, 150 of gap; the third no longer fits beside the second.
    EXPECT_EQ(CPoint(600, 0), BoxIn(p, FirstOf(p, 1, 1)).TopLeft());
    EXPECT_EQ(CPoint(0, 100), BoxIn(p, FirstOf(p, 2, 1)).TopLeft());
    // The end mark that ended the first track keeps no width of its own.
    EXPECT_EQ(0, BoxIn(p, p->m_arrTrackColumns[0]->nTimeEnd).Width());
}

TEST_F(TrackTest, WithoutTrackWrapEachTrackHasItsLine)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 1400, 1000), Tracks({"A", "B"}), "1 Column", "Multi-Line");
    v.PrepareTextLayout(p);
    EXPECT_EQ(CPoint(0, 100), BoxIn(p, FirstOf(p, 1, 1)).TopLeft());
}

TEST_F(TrackTest, EmptyNameKeepsABlanksPlace)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(0, 0, 1400, 1000), "1. \x08\x08 0:01\x08", "1 Column", "Multi-Line");
    v.PrepareTextLayout(p);
    EXPECT_EQ(50, BoxIn(p, 4).Width());
    EXPECT_EQ(0, BoxIn(p, 3).Width());
}

TEST_F(TrackTest, TopAndBottomKeepsTheHoleBandFree)
{
    CNembraView& v = MakeTrackView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    const int nSize = pDisc->m_nWidth;
    std::vector<std::string> names(20, "Song");
    CRichChild* p = AddTrack(v, "Disc 1", CRect(0, 0, nSize, nSize), Tracks(names), "Top && Bottom", "Multi-Line");
    v.PrepareTextLayout(p);
    const int R = nSize / 2, H = pDisc->m_nHeight / 2, m = pDisc->m_nTextMargin;
    int nBelow = 0;
    for (INT_PTR i = 0; i < p->m_arrCharRects.GetSize(); ++i) {
        const CRect rc = *p->m_arrCharRects[i];
        if (rc.IsRectNull()) continue;
        EXPECT_TRUE(rc.bottom <= R - m - H || rc.top >= R + H + m) << i << ": " << rc.top << ".." << rc.bottom;
        if (rc.top >= R + H + m) ++nBelow;
    }
    EXPECT_GT(nBelow, 0);
}

// Records what drawing puts out, character by character.
class Recorder : public CTextCanvas
{
public:
    void SelectFont(const LOGFONT& lf) override { nHeight = lf.lfHeight; }
    void SetColor(COLORREF c) override { cr = c; }
    void DrawChar(int x, int y, char ch) override { vecDrawn.push_back({ch, nHeight, CPoint(x, y), cr}); }
    void DrawLine(int, int, int, int, int) override {}
    struct Drawn { char ch; int nHeight; CPoint pt; COLORREF cr; };
    std::vector<Drawn> vecDrawn;
    int nHeight = 0;
    COLORREF cr = 0;
};

TEST_F(TrackTest, DrawnTableEndsItsTimesAtTheRight)
{
    CNembraView& v = MakeTrackView();
    CRichChild* p = AddTrack(v, "Front Cover", CRect(100, 100, 1100, 1100), Tracks({"AB", "CD"}), "Table Format",
                             "Multi-Line");
    Recorder rec;
    ASSERT_TRUE(v.DrawTextCharacters(p, rec, 0, 0));
    const CRichChild* pPart = v.FindObject("Front Cover");
    std::string strDrawn;
    for (const auto& d : rec.vecDrawn) strDrawn += d.ch;
    EXPECT_EQ("1. AB 0:012. CD 0:02", strDrawn);
    // The last "1" of the first time: its cell ends at the table's right edge, on the baseline
    // row of the first line (cell bottom 100 with the descent below the baseline 80).
    const auto& last = rec.vecDrawn[9];
    EXPECT_EQ('1', last.ch);
    EXPECT_EQ(CPoint(pPart->m_nLeft + 1100 - 50, pPart->m_nTop + 100 + 100), last.pt);
    EXPECT_EQ(72, last.nHeight);
    EXPECT_EQ((COLORREF)0x123456, last.cr);
}

} // namespace
