// Fonts: faces through fontconfig, the point-size height chain, metrics, extents and where
// text lands for each alignment.
#include "GdiTestUtil.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

struct FaceCase { const char* pszFace; const char* pszResolved; };
// gtest finds this by argument type and prints the names in a failure instead of raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.pszFace << " as " << c.pszResolved; }
class FaceNames : public ::testing::TestWithParam<FaceCase> {};
TEST_P(FaceNames, ResolveToMetricCompatibleFaces)
{
    EXPECT_STREQ(GetParam().pszResolved, GdiResolveFaceName(GetParam().pszFace, FW_NORMAL, FALSE));
    // FW_BOLD and TRUE must lead to the same family name as the plain request above.
    EXPECT_STREQ(GetParam().pszResolved, GdiResolveFaceName(GetParam().pszFace, FW_BOLD, TRUE));
}
// gtest does not accept spaces in test names, so the face names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Fonts, FaceNames, ::testing::Values(
    FaceCase{"Arial", "Liberation Sans"},
    FaceCase{"Times New Roman", "Liberation Serif"},
    FaceCase{"Courier New", "Liberation Mono"},
    FaceCase{"MS Sans Serif", "Liberation Sans"}),
    [](const auto& info) { return CaseName(info.param.pszFace); });

TEST(FaceNames, InstalledFacesAndStandIns)
{
    // Arial counts as installed although the cases above resolve it to Liberation Sans. The
    // lower-case "dejavu sans" shows that case does not matter, while a name that merely has a
    // substitute, or none, is not enough.
    EXPECT_TRUE(GdiFaceInstalled("Arial"));
    EXPECT_TRUE(GdiFaceInstalled("Liberation Sans"));
    EXPECT_TRUE(GdiFaceInstalled("dejavu sans"));
    EXPECT_FALSE(GdiFaceInstalled("Microsoft Sans Serif"));
    EXPECT_FALSE(GdiFaceInstalled("No Such Face 123"));
    EXPECT_FALSE(GdiFaceInstalled(""));
}

// The meaning of nHeight depends on the receiver: CreateFontIndirect takes a negative value as the
// character height and a positive one as the cell height, while CreatePointFontIndirect takes
// tenths of a point.
static LOGFONT Arial(int nHeight)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

TEST(PointFont, HeightChainTruncates)
{
    // The layout's measuring context: one logical unit per device pixel, anisotropic.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The heights in the table hold for 96 dots per inch, so another resolution stops the test
    // here.
    ASSERT_EQ(96, dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(5000, 5000);
    dc.SetViewportExt(5000, 5000);
    // The height is tenths * 96 / 720 with the fraction dropped, then negated to mean character
    // height. 1250 gives 166.67 and so -166, where rounding would give -167. 1255 gives 167.33 and
    // so -167.
    struct { int nTenths; int nHeight; } cases[] = {
        {1250, -166},   // 12 points in label units: 166.67 truncated
        {1255, -167},
        {120, -16},
        {85, -11},      // 11.33
        {0, 0},
    };
    for (auto& c : cases) {
        LOGFONT lf = Arial(c.nTenths);
        CFont f;
        ASSERT_TRUE(f.CreatePointFontIndirect(&lf, &dc));
        LOGFONT out;
        f.GetLogFont(&out);
        EXPECT_EQ(c.nHeight, out.lfHeight) << c.nTenths;
    }
    // With a scaling mapping the device height is mapped back into logical units.
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(96, 96);
    CFont g;
    // The points become 120 * 96 / 720 = 16 whole device pixels first. The mapping of 1000 units
    // to 96 pixels is applied after that, and this second step rounds where the first truncates.
    g.CreatePointFont(120, "Arial", &dc);
    LOGFONT out;
    g.GetLogFont(&out);
    EXPECT_EQ(-167, out.lfHeight);       // 16 px = 166.67 units, rounded by the mapping
    // No context: the screen's resolution.
    CFont s;
    s.CreatePointFont(85, "Tahoma");
    s.GetLogFont(&out);
    // 85 * 96 / 720 = 11.33 is truncated as in the table, which takes a screen of 96 dots per
    // inch.
    EXPECT_EQ(-11, out.lfHeight);
}

TEST(FontMetrics, CharacterAndCellHeights)
{
    TestCanvas c(10, 10);
    // Minus 100 asks for an em of 100 pixels, so the font's own proportions can be read as
    // percentages.
    LOGFONT lf = Arial(-100);
    CFont chr;
    chr.CreateFontIndirect(&lf);
    c.dc.SelectObject(&chr);
    TEXTMETRIC tm;
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_NEAR(112, tm.tmHeight, 1);            // the cell: (1854 + 434) / 2048 em
    // 1854 / 2048 of 100 pixels is 90.5, and the tolerance covers how the ascent is rounded.
    EXPECT_NEAR(91, tm.tmAscent, 2);
    // Internal leading is the part of the cell beyond the em, here about 112 - 100 = 12.
    EXPECT_EQ(tm.tmHeight - 100, tm.tmInternalLeading);
    lf.lfHeight = 112;                            // a positive height is the cell
    CFont cell;
    cell.CreateFontIndirect(&lf);
    c.dc.SelectObject(&cell);
    TEXTMETRIC tm2;
    c.dc.GetTextMetrics(&tm2);
    EXPECT_NEAR(112, tm2.tmHeight, 1);
    // Asking for the cell reverses the sum: 112 * 2048 / 2288 is an em of about 100.
    EXPECT_NEAR(100, tm2.tmHeight - tm2.tmInternalLeading, 1);
    // The fonts are declared after the canvas and so are destroyed before it. Selecting the stock
    // font keeps the context from holding a deleted font, and the other tests end the same way.
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(FontMetrics, ExtentsAddUpCharacterByCharacter)
{
    TestCanvas c(10, 10);
    LOGFONT lf = Arial(-40);
    CFont f;
    f.CreateFontIndirect(&lf);
    c.dc.SelectObject(&f);
    CSize w = c.dc.GetTextExtent("W", 1);
    CSize i = c.dc.GetTextExtent("i", 1);
    // This holds for a proportional face and would fail if a fixed-pitch one were picked.
    EXPECT_GT(w.cx, 2 * i.cx);
    int sum = 0;
    const char* text = "Vintrello \xE9t\xE9";
    // The text is single-byte, so \xE9 is one character and stepping by a byte is right. Equal
    // sums mean that neither kerning nor rounding over the whole string changes the width.
    for (const char* p = text; *p; p++) sum += c.dc.GetTextExtent(p, 1).cx;
    EXPECT_EQ(sum, c.dc.GetTextExtent(text, (int)std::strlen(text)).cx);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, w.cy);
    // Bold is wider.
    lf.lfWeight = FW_BOLD;
    CFont b;
    b.CreateFontIndirect(&lf);
    c.dc.SelectObject(&b);
    EXPECT_GT(c.dc.GetTextExtent("mmmm", 4).cx, 4 * c.dc.GetTextExtent("m", 1).cx - 1);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

// The rows that hold ink.
static void InkRows(TestCanvas& c, int& top, int& bottom)
{
    // Both stay -1 when no ink is found. Whatever is not pure white counts as ink, so the canvas
    // must have a white background.
    top = -1;
    bottom = -1;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (c.dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                // Rows are scanned downwards, so the first hit fixes top and later ones move
                // bottom, which is the last inked row itself, not the one after it.
                if (top < 0) top = y;
                bottom = y;
                break;
            }
}

TEST(TextOut, ReferencePointFollowsTheAlignment)
{
    LOGFONT lf = Arial(-20);
    CFont f;
    f.CreateFontIndirect(&lf);
    int top, bottom;
    {
        TestCanvas c(40, 60);
        c.dc.SelectObject(&f);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(TA_LEFT | TA_TOP);
        c.dc.TextOut(2, 20, "Hg", 2);
        InkRows(c, top, bottom);
        // The cell's top edge is at y = 20, and glyphs stay within the cell.
        EXPECT_GE(top, 20);
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
    {
        TestCanvas c(40, 60);
        c.dc.SelectObject(&f);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
        c.dc.TextOut(2, 40, "Hg", 2);
        InkRows(c, top, bottom);
        // The cell's bottom edge is exclusive: with the reference at 40 the lowest possible ink
        // row is 39.
        EXPECT_LT(bottom, 40);
        EXPECT_GE(bottom, 36);                // the descender reaches near the cell bottom
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
    {
        TestCanvas c(40, 60);
        c.dc.SelectObject(&f);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        c.dc.TextOut(2, 30, "H", 1);
        InkRows(c, top, bottom);
        // The baseline y = 30 is the first row below the letter, which leaves 29 as its last inked
        // row.
        EXPECT_EQ(29, bottom);                // H sits on the baseline
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(TextOut, OpaqueFillsTheCellAndEscapementTurns)
{
    LOGFONT lf = Arial(-20);
    CFont f;
    f.CreateFontIndirect(&lf);
    TestCanvas c(60, 60);
    c.dc.SelectObject(&f);
    c.dc.SetBkColor(RGB(255, 0, 0));
    // The background mode is left at its default, OPAQUE, so the cell is painted red from (0, 0)
    // up to but not including the extent. Column ext.cx is therefore the first one still white.
    c.dc.TextOut(0, 0, "ab", 2);
    CSize ext = c.dc.GetTextExtent("ab", 2);
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(ext.cx - 1, ext.cy - 1));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(ext.cx, 0));
    c.dc.SelectStockObject(SYSTEM_FONT);

    // Turned by 90 degrees the text runs upwards from the reference point.
    lf.lfEscapement = 900;
    CFont up;
    // Escapement counts tenths of a degree counter-clockwise, so 900 is a quarter turn.
    up.CreateFontIndirect(&lf);
    TestCanvas t(60, 60);
    t.dc.SelectObject(&up);
    t.dc.SetBkMode(TRANSPARENT);
    t.dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    t.dc.TextOut(30, 55, "HHH", 3);
    int top, bottom;
    InkRows(t, top, bottom);
    // An unturned cell is about 22 rows high and would end near row 33, so ink above row 25 shows
    // that the text runs upwards.
    EXPECT_LT(top, 55 - 30);
    EXPECT_LE(bottom, 55);
    for (int y = 0; y < 60; y++)
        for (int x = 31; x < 60; x++) ASSERT_EQ(RGB(255, 255, 255), t.dc.GetPixel(x, y));
    t.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, AlignsAndMeasures)
{
    LOGFONT lf = Arial(-12);
    CFont f;
    f.CreateFontIndirect(&lf);
    TestCanvas c(100, 40);
    c.dc.SelectObject(&f);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing: it sets the rectangle and returns the height. The \r\n pair
    // counts as one break, hence two lines, and the wider line sets calc.right.
    int h = c.dc.DrawText("One\r\nTwo lines", -1, &calc, DT_CALCRECT);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(2 * tm.tmHeight, h);
    EXPECT_EQ(c.dc.GetTextExtent("Two lines", 9).cx, calc.right);
    CRect single(0, 0, 100, 40);
    c.dc.SetBkMode(TRANSPARENT);
    // GDI honours DT_VCENTER only together with DT_SINGLELINE. The & is a prefix and takes no
    // width, so w is measured without it.
    c.dc.DrawText("&Centre", -1, &single, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int w = c.dc.GetTextExtent("Centre", 6).cx;
    // The limits start reversed, so the first ink pixel sets all four, and a blank canvas fails
    // the checks below.
    int left = 100, right = -1, top = 40, bottom = -1;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
            if (c.dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
    // The tolerances leave room for the blank space beside the first and last letters.
    EXPECT_NEAR((100 - w) / 2, left, 2);
    EXPECT_NEAR((100 + w) / 2, right, 3);
    EXPECT_GE(top, (40 - tm.tmHeight) / 2);
    EXPECT_LT(bottom, (40 + tm.tmHeight) / 2 + 1);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(TextOut, UnderlineSitsBelowTheBaseline)
{
    int bottoms[2];
    for (int u = 0; u < 2; u++) {
        LOGFONT lf = Arial(-20);
        lf.lfUnderline = (BYTE)u;
        CFont f;
        f.CreateFontIndirect(&lf);
        TestCanvas c(40, 40);
        c.dc.SelectObject(&f);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        c.dc.TextOut(2, 25, "HH", 2);
        int top;
        InkRows(c, top, bottoms[u]);
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
    // H has no descender, so with the baseline at 25 ink below row 24 can come from nothing but
    // the underline.
    EXPECT_EQ(24, bottoms[0]);
    EXPECT_GT(bottoms[1], 24);
}

TEST(DrawText, WordBreakWrapsAtSpaces)
{
    LOGFONT lf = Arial(-12);
    CFont f;
    f.CreateFontIndirect(&lf);
    TestCanvas c(10, 10);
    c.dc.SelectObject(&f);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    int w = c.dc.GetTextExtent("alpha beta", 10).cx;
    // A rectangle exactly as wide as the text still holds it on one line. One pixel less forces
    // the break at the space.
    CRect r(0, 0, w, 0);
    EXPECT_EQ(tm.tmHeight, c.dc.DrawText("alpha beta", -1, &r, DT_CALCRECT | DT_WORDBREAK));
    CRect narrow(0, 0, w - 1, 0);
    EXPECT_EQ(2 * tm.tmHeight, c.dc.DrawText("alpha beta", -1, &narrow, DT_CALCRECT | DT_WORDBREAK));
    CRect ell(0, 0, w / 2, 0);
    // A single line cut with an ellipsis fits its rectangle.
    c.dc.DrawText("alpha beta", -1, &ell, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(ell.Width(), w / 2);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, PrefixUnderlinesTheShortcut)
{
    LOGFONT lf = Arial(-16);
    CFont f;
    f.CreateFontIndirect(&lf);
    TestCanvas c(80, 30);
    c.dc.SelectObject(&f);
    c.dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    CRect r(0, 0, 80, 30);
    c.dc.DrawText("&Open", -1, &r, DT_LEFT | DT_SINGLELINE);
    int wO = c.dc.GetTextExtent("O", 1).cx;
    int nLine = 0;
    // The text starts at row 0, so its baseline is at tmAscent and this row lies just under it,
    // where the underline runs. Pure black alone is counted, and the count must equal the advance
    // of O.
    for (int x = 0; x < 80; x++) nLine += c.dc.GetPixel(x, tm.tmAscent + 1) == 0;
    EXPECT_EQ(wO, nLine);
    CRect calc(0, 0, 0, 0);
    c.dc.DrawText("&Open", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(c.dc.GetTextExtent("Open", 4).cx, calc.Width());
    CRect raw(0, 0, 0, 0);
    c.dc.DrawText("&Open", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // DT_NOPREFIX makes the ampersand an ordinary character, so five characters are measured
    // instead of four.
    EXPECT_EQ(c.dc.GetTextExtent("&Open", 5).cx, raw.Width());
    c.dc.SelectStockObject(SYSTEM_FONT);
}
