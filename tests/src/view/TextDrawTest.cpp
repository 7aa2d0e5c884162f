// What drawing a laid-out text puts out, recorded character by character (character, font,
// point, colour), and the clip a caller set around a disc kept for every text object.
#include "tests/support/TextObjects.h"
#include "tests/src/view/ViewWindow.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

CRichChild* AddText(CNembraView& v, const char* pszName, const char* pszPart, const CRect& rc, const std::string& strText,
                    int nHeight, COLORREF cr)
{
    TextObjectSpec s;
    s.pszName = pszName;
    s.pszOn = pszPart;
    s.rc = rc;
    s.strText = strText + "\x08";
    s.nHeight = nHeight;
    s.cr = cr;
    s.pszWrap = "Multi-Line";
    return AddTextObject(v, s);
}

struct Drawn
{
    char ch;
    int nEscapement;
    int nHeight;
    CPoint pt;
    COLORREF cr;
};
struct Line
{
    CPoint ptFrom, ptTo;
    int nWidth;
    COLORREF cr;
};

class Recorder : public CTextCanvas
{
public:
    void SelectFont(const LOGFONT& lf) override { m_lf = lf; }
    void SetColor(COLORREF cr) override { m_cr = cr; }
    void DrawChar(int x, int y, char ch) override
    {
        vecChars.push_back({ch, (int)m_lf.lfEscapement, (int)m_lf.lfHeight, CPoint(x, y), m_cr});
    }
    void DrawLine(int x1, int y1, int x2, int y2, int nWidth) override
    {
        vecLines.push_back({CPoint(x1, y1), CPoint(x2, y2), nWidth, m_cr});
    }
    std::vector<Drawn> vecChars;
    std::vector<Line> vecLines;

private:
    LOGFONT m_lf{};
    COLORREF m_cr = 0;
};

class TextDrawTest : public FixedTextViewTest {};

struct CornerCase
{
    const char* pszAngle;
    int nEscapement;
    CPoint ptFirst;                 // where "a" is written, relative to the part
    CPoint ptLineFrom, ptLineTo;    // its underline
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.pszAngle; }
class TurnedDrawing : public TextDrawTest, public ::testing::WithParamInterface<CornerCase> {};

// "a" (underlined, red) then "b" (blue) at (1000, 1000, 1600, 1200) of the Front Cover, drawn
// with no offset: points come out in sheet units.
TEST_P(TurnedDrawing, WritesAtTheAnglesCorner)
{
    const CornerCase& c = GetParam();
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Text", "Front Cover", CRect(1000, 1000, 1600, 1200), "ab", 72, 0x0000FF);
    p->m_strAngle = c.pszAngle;
    p->m_arrUnderline[0] = 1;
    const COLORREF crBlue = 0xFF0000;
    p->m_arrColors.SetAt(1, &crBlue);
    Recorder rec;
    ASSERT_TRUE(v.DrawTextCharacters(p, rec, 0, 0));
    const CPoint ptPart(v.FindObject("Front Cover")->m_nLeft, v.FindObject("Front Cover")->m_nTop);
    ASSERT_EQ(2u, rec.vecChars.size());          // the end mark is not drawn
    EXPECT_EQ('a', rec.vecChars[0].ch);
    EXPECT_EQ(c.nEscapement, rec.vecChars[0].nEscapement);
    EXPECT_EQ(72, rec.vecChars[0].nHeight);
    EXPECT_EQ(c.ptFirst, CPoint(rec.vecChars[0].pt.x - ptPart.x, rec.vecChars[0].pt.y - ptPart.y));
    EXPECT_EQ((COLORREF)0x0000FF, rec.vecChars[0].cr);
    EXPECT_EQ('b', rec.vecChars[1].ch);
    EXPECT_EQ(crBlue, rec.vecChars[1].cr);
    // The descent 20 gives an underline 6 units thick, in the character's colour.
    ASSERT_EQ(1u, rec.vecLines.size());
    EXPECT_EQ(c.ptLineFrom, CPoint(rec.vecLines[0].ptFrom.x - ptPart.x, rec.vecLines[0].ptFrom.y - ptPart.y));
    EXPECT_EQ(c.ptLineTo, CPoint(rec.vecLines[0].ptTo.x - ptPart.x, rec.vecLines[0].ptTo.y - ptPart.y));
    EXPECT_EQ(6, rec.vecLines[0].nWidth);
    EXPECT_EQ((COLORREF)0x0000FF, rec.vecLines[0].cr);
}

// Upright, "a"'s cell is (1000, 1089, 1050, 1100) with the box (1000, 1000, 1050, 1100).
INSTANTIATE_TEST_SUITE_P(Angles, TurnedDrawing, ::testing::Values(
    CornerCase{"0 degrees", 0, {1000, 1100}, {1000, 1089}, {1050, 1089}},
    CornerCase{"90 degrees", 900, {1100, 1200}, {1089, 1150}, {1089, 1200}},
    CornerCase{"180 degrees", 1800, {1600, 1100}, {1550, 1111}, {1600, 1111}},
    CornerCase{"270 degrees", -900, {1500, 1000}, {1511, 1000}, {1511, 1050}}),
    [](const auto& info) { return "Esc" + std::to_string(info.param.nEscapement + 900); });

TEST_F(TextDrawTest, TextWithoutItsPartIsNotDrawn)
{
    CNembraView& v = MakeTextView();
    CRichChild* p = AddText(v, "Text", "Front Cover", CRect(0, 0, 600, 200), "ab", 72, 0);
    p->m_strPart = "Nowhere";
    Recorder rec;
    EXPECT_FALSE(v.DrawTextCharacters(p, rec, 0, 0));
    EXPECT_TRUE(rec.vecChars.empty());
}

// Two texts on Disc 1 rendered for export: the second, a row of capitals over the top of the
// disc's square, must stay inside the ring as the first does.
TEST_F(TextDrawTest, EveryTextOnADiscStaysInTheRing)
{
    CNembraView& v = MakeTextView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    const int nSize = pDisc->m_nWidth;
    AddText(v, "First", "Disc 1", CRect(nSize / 2 - 500, nSize / 2 + 800, nSize / 2 + 500, nSize / 2 + 1100), "x", 144, 0);
    AddText(v, "Second", "Disc 1", CRect(0, 0, nSize, nSize), "MMMMMMMM", 720, 0);
    std::unique_ptr<CBitmap> pBitmap = v.RenderPartToDC(CNembraView::PART_DISC1, 0, 0, 0, 0xFFFFFF, 0);
    ASSERT_TRUE(pBitmap);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(pBitmap.get());
    BITMAP bm{};
    pBitmap->GetBitmap(&bm);
    const double r = bm.bmWidth / 2.0;
    int nInside = 0, nOutside = 0;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            if ((dc.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            if (d > r + 1) ++nOutside;
            else ++nInside;
        }
    dc.SelectObject(pOld);
    EXPECT_GT(nInside, 0);
    EXPECT_EQ(0, nOutside);
}

} // namespace
