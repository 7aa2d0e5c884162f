// The pixels that lines, rectangles, ellipses, fills and block transfers cover.
#include "GdiTestUtil.h"
#include <gtest/gtest.h>
#include <cstring>
#include <QImage>
#include <QPainter>

// A line leaves out its end point, so strokes that meet end to end do not paint the shared pixel
// twice, which matters for XOR pens. The three strokes run right, down a slope and straight up, so
// the rule is checked in more than one direction.
TEST(DcLines, LeaveOutTheLastPixel)
{
    TestCanvas c(6, 5);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(5, 0);          // x 0..4
    c.dc.MoveTo(0, 1);
    // The slope is 3 rows over 4 columns, so the exact rows are 1, 1.75, 2.5 and 3.25. They are
    // drawn at 1, 2, 2 and 3.
    c.dc.LineTo(4, 4);          // 4 pixels ending before (4, 4); the halfway step at x 2 stays up
    c.dc.MoveTo(5, 4);
    c.dc.LineTo(5, 1);          // upward: 5,4 .. 5,2
    EXPECT_EQ(c.Picture(),
              "#####.\n"
              "#.....\n"
              ".##..#\n"
              "...#.#\n"
              ".....#\n");
    // The position moves to the end point itself although that pixel stays blank. The next LineTo
    // would therefore start with it and leave no gap.
    EXPECT_EQ(CPoint(5, 1), c.dc.GetCurrentPosition());
}

TEST(DcLines, WidePenIsRoundAndCentred)
{
    TestCanvas c(9, 7);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(2, 3);
    // A pen 3 wide is centred on row 3 and so covers rows 2 to 4. Unlike the one pixel pen, it
    // also covers the end point at x 6, which the loop below includes.
    c.dc.LineTo(6, 3);
    // Rows 2..4 carry the line; nothing beyond one pen width from the ends.
    for (int x = 2; x <= 6; x++) EXPECT_EQ(0u, c.dc.GetPixel(x, 3)) << x;
    EXPECT_EQ(0u, c.dc.GetPixel(4, 2));
    EXPECT_EQ(0u, c.dc.GetPixel(4, 4));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(4, 0));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(4, 6));
    // The round end at x 2 reaches about one and a half pixels to the left, so column 0 must stay
    // white.
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(0, 3));
}

// pszPattern is the whole expected row of 48 pixels, with '#' for the pen and '.' for a gap.
struct DashCase { const char* pszName; int nStyle; const char* pszPattern; };
// GoogleTest finds this overload by argument type and uses it in failure messages instead of
// dumping the raw bytes of the struct.
void PrintTo(const DashCase& c, std::ostream* os) { *os << c.pszName << " draws " << c.pszPattern; }
class DashStyles : public ::testing::TestWithParam<DashCase> {};
TEST_P(DashStyles, RepeatThePlatformPattern)
{
    const DashCase& d = GetParam();
    TestCanvas c(48, 1);
    CPen pen(d.nStyle, 1, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    // In transparent mode the gaps leave the canvas as it was. The opaque case has its own test
    // below.
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(48, 0);
    EXPECT_EQ(std::string(d.pszPattern) + "\n", c.Picture());
}
// Dash is 18 on and 6 off, DashDot 9, 6, 3, 6 and DashDotDot 9, 3, 3, 3, 3, 3. Each of these
// repeats after 24 pixels, and Dot after 6, so a row of 48 holds whole repeats and also shows
// where the pattern starts again.
INSTANTIATE_TEST_SUITE_P(Pens, DashStyles, ::testing::Values(
    DashCase{"Dash",       PS_DASH,       "##################......##################......"},
    DashCase{"Dot",        PS_DOT,        "###...###...###...###...###...###...###...###..."},
    DashCase{"DashDot",    PS_DASHDOT,    "#########......###......#########......###......"},
    DashCase{"DashDotDot", PS_DASHDOTDOT, "#########...###...###...#########...###...###..."}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(DcLines, OpaqueGapsTakeTheBackgroundColour)
{
    TestCanvas c(12, 1);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.SetBkColor(RGB(255, 0, 0));            // opaque is the default mode
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(12, 0);
    EXPECT_EQ("###...###...\n", c.Picture(RGB(0, 0, 0)));
    // The two pictures are exact complements: each of the 12 pixels has either the pen colour or
    // the background colour, and no gap keeps the white canvas.
    EXPECT_EQ("...###...###\n", c.Picture(RGB(255, 0, 0)));
}

TEST(DcLines, XorPenTwiceRestores)
{
    TestCanvas c(8, 8, RGB(0x12, 0x34, 0x56));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    c.dc.SelectObject(&pen);
    // XOR with a white pen flips every bit of a channel: 0x12 becomes 0xED, 0x34 becomes 0xCB and
    // 0x56 becomes 0xA9.
    c.dc.SetROP2(R2_XORPEN);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(8, 8);
    EXPECT_EQ(RGB(0xED, 0xCB, 0xA9), c.dc.GetPixel(3, 3));
    // The first LineTo left the position at (8, 8), so the start must be set again for the second
    // pass to cover the same pixels.
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(8, 8);
    // 64 is the whole 8 x 8 canvas, so the second pass must restore the diagonal and neither pass
    // may leave a mark elsewhere.
    EXPECT_EQ(64, c.Count(RGB(0x12, 0x34, 0x56)));
}

TEST(DcShapes, RectangleCoversLeftToRightMinusOne)
{
    TestCanvas c(7, 6);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(255, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.SelectObject(&brush);
    // Right and bottom are exclusive: 1, 1, 6, 5 covers columns 1 to 5 and rows 1 to 4. The
    // outline lies on the outermost of these pixels and the brush fills what is left.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Picture(),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
    EXPECT_EQ(6, c.Count(RGB(255, 0, 0)));      // the inside 3 x 2
}

TEST(DcShapes, RectangleWithoutPenFillsOnePixelLess)
{
    TestCanvas c(6, 6);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // With a pen this call would cover columns and rows 1 to 4. Without one the fill stops a pixel
    // earlier on the right and bottom, at 3, which gives 3 x 3 = 9 pixels.
    c.dc.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(9, c.Count(0));
    EXPECT_EQ(0u, c.dc.GetPixel(3, 3));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(4, 4));
}

TEST(DcShapes, InsideFramePenStaysInsideTheRectangle)
{
    TestCanvas c(10, 10);
    // An ordinary pen 2 wide is centred on the edge and would spill over it. This style moves the
    // stroke inward, so the frame takes rows and columns 1, 2, 7 and 8, and row and column 0 stay
    // clear.
    CPen pen(PS_INSIDEFRAME, 2, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.Rectangle(1, 1, 9, 9);
    EXPECT_EQ(c.Picture(),
              "..........\n"
              ".########.\n"
              ".########.\n"
              ".##....##.\n"
              ".##....##.\n"
              ".##....##.\n"
              ".##....##.\n"
              ".########.\n"
              ".########.\n"
              "..........\n");
}

TEST(DcShapes, FillRectAndFrameRect)
{
    TestCanvas c(6, 5);
    CBrush black(RGB(0, 0, 0));
    CRect r(1, 1, 4, 3);
    // FillRect uses the brush it is given and draws no outline. The exclusive right and bottom
    // edges leave columns 1 to 3 and rows 1 to 2.
    c.dc.FillRect(&r, &black);
    EXPECT_EQ(c.Picture(),
              "......\n"
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");
    TestCanvas f(6, 5);
    CRect r2(0, 0, 6, 5);
    f.dc.FrameRect(&r2, &black);
    // The frame is one pixel wide: two full rows of 6 plus two sides of 3 make 18.
    EXPECT_EQ(18, f.Count(0));
}

TEST(DcShapes, EllipseCoversItsRegion)
{
    // Widths 1 to 12 are tried with heights 1, 5 and 9, so odd, even and one pixel shapes are all
    // covered. The largest ellipse ends at column 12 and row 9 of a 14 x 11 canvas, which keeps a
    // free border where a stray pixel would show.
    for (int w = 1; w <= 12; w++) {
        for (int h = 1; h <= 9; h += 4) {
            TestCanvas c(14, 11);
            // Pen and brush are both black, so a black pixel means covered, whether by outline or
            // fill, and can be compared directly with the region.
            c.dc.SelectStockObject(BLACK_PEN);
            c.dc.SelectStockObject(BLACK_BRUSH);
            c.dc.Ellipse(1, 1, 1 + w, 1 + h);
            CRgn rgn;
            rgn.CreateEllipticRgn(1, 1, 1 + w, 1 + h);
            for (int y = 0; y < 11; y++)
                for (int x = 0; x < 14; x++)
                    ASSERT_EQ(rgn.PtInRegion(x, y) != 0, c.dc.GetPixel(x, y) == 0) << w << "x" << h << " at " << x << "," << y;
        }
    }
}

TEST(DcShapes, EllipseOutlineAroundItsFill)
{
    TestCanvas c(8, 8);
    CBrush red(RGB(255, 0, 0));
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.SelectObject(&red);
    c.dc.Ellipse(0, 0, 8, 8);
    EXPECT_EQ(c.Picture(),
              "..####..\n"
              ".#....#.\n"
              "#......#\n"
              "#......#\n"
              "#......#\n"
              "#......#\n"
              ".#....#.\n"
              "..####..\n");
    // Picture shows the red fill as '.', just as it would show white, so the fill colour needs its
    // own check.
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(3, 3));
}

TEST(DcBlit, InvertIsAnExactXorAndTwiceRestores)
{
    TestCanvas c(5, 4, RGB(0x12, 0x34, 0x56));
    CRect r(1, 1, 4, 3);
    c.dc.InvertRect(&r);
    EXPECT_EQ(RGB(0xED, 0xCB, 0xA9), c.dc.GetPixel(1, 1));
    // Column 4 is the exclusive right edge of the rectangle and must keep its colour.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), c.dc.GetPixel(4, 1));
    // PatBlt takes a width and height where InvertRect takes right and bottom: 1, 1, 3, 2 is the
    // same area as the rectangle 1, 1, 4, 3. Inverting it again brings back all 5 x 4 = 20 pixels.
    c.dc.PatBlt(1, 1, 3, 2, DSTINVERT);
    EXPECT_EQ(20, c.Count(RGB(0x12, 0x34, 0x56)));
}

// A source whose pixels all differ.
static void Pattern(TestCanvas& c)
{
    // Red grows with the column, green with the row, and blue mixes both, so a shifted or swapped
    // copy shows up as a wrong colour. Pixel (2, 1), for example, is red 75, green 60 and blue 87.
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) c.dc.SetPixel(x, y, RGB(x * 37 + y, y * 53 + 7, (x ^ y) * 29));
}

// fn works out the expected colour from the source and destination colours, independently of the
// drawing code. The lambdas below capture nothing, so they convert to this plain function pointer.
struct RopCase { const char* pszName; DWORD dwRop; COLORREF (*fn)(COLORREF s, COLORREF d); };
void PrintTo(const RopCase& c, std::ostream* os) { *os << c.pszName; }
class RasterOps : public ::testing::TestWithParam<RopCase> {};
TEST_P(RasterOps, CombineSourceAndDestinationBytes)
{
    TestCanvas src(6, 5);
    Pattern(src);
    const COLORREF d = RGB(0x5A, 0xC3, 0x0F);
    TestCanvas dst(6, 5, d);
    // The source starts at (2, 1) and the destination at (1, 1), so destination x takes source x +
    // 1 while y stays the same. Different origins catch code that mixes up the two.
    dst.dc.BitBlt(1, 1, 4, 3, &src.dc, 2, 1, GetParam().dwRop);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++) {
            // The 4 x 3 block covers columns 1 to 4 and rows 1 to 3. Every pixel around it is
            // checked too and must still be d.
            bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
            COLORREF want = inside ? GetParam().fn(src.dc.GetPixel(x + 1, y), d) : d;
            ASSERT_EQ(want, dst.dc.GetPixel(x, y)) << x << "," << y;
        }
}
// The complement sets the unused top byte of a COLORREF as well, so inverted results are cut to 24
// bits to match what GetPixel returns.
INSTANTIATE_TEST_SUITE_P(Blt, RasterOps, ::testing::Values(
    RopCase{"SrcCopy", SRCCOPY, [](COLORREF s, COLORREF) { return s; }},
    RopCase{"SrcInvert", SRCINVERT, [](COLORREF s, COLORREF d) { return s ^ d; }},
    RopCase{"SrcAnd", SRCAND, [](COLORREF s, COLORREF d) { return s & d; }},
    RopCase{"SrcPaint", SRCPAINT, [](COLORREF s, COLORREF d) { return s | d; }},
    RopCase{"MergePaint", MERGEPAINT, [](COLORREF s, COLORREF d) { return (~s | d) & 0xFFFFFF; }},
    RopCase{"NotSrcCopy", NOTSRCCOPY, [](COLORREF s, COLORREF) { return ~s & 0xFFFFFF; }},
    RopCase{"SrcErase", SRCERASE, [](COLORREF s, COLORREF d) { return s & ~d & 0xFFFFFF; }}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(DcBlit, XorTwiceRestores)
{
    TestCanvas src(7, 7);
    Pattern(src);
    TestCanvas dst(7, 7, RGB(10, 200, 30));
    dst.dc.BitBlt(0, 0, 7, 7, &src.dc, 0, 0, SRCINVERT);
    // Without this check a blit that did nothing would pass the test, because the last line would
    // find all 49 pixels unchanged.
    EXPECT_LT(dst.Count(RGB(10, 200, 30)), 49);
    dst.dc.BitBlt(0, 0, 7, 7, &src.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(49, dst.Count(RGB(10, 200, 30)));
}

TEST(DcBlit, OverlappingCopyWithinOneBitmap)
{
    TestCanvas c(6, 1);
    for (int x = 0; x < 6; x++) c.dc.SetPixel(x, 0, RGB(x, 0, 0));
    // Source columns 0 to 4 overlap destination columns 1 to 5. A plain copy from left to right
    // would read pixels it had just written and spread column 0 over the whole row; the result
    // must be as if the source had been read first.
    c.dc.BitBlt(1, 0, 5, 1, &c.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; x++) EXPECT_EQ(RGB(x - 1, 0, 0), c.dc.GetPixel(x, 0));
}

TEST(DcBlit, HalftoneAveragesAreas)
{
    TestCanvas src(4, 2);
    // Each 2 x 2 block: black, white, white, black -> mid grey; the right block all red.
    src.dc.SetPixel(0, 0, RGB(0, 0, 0));
    src.dc.SetPixel(1, 1, RGB(0, 0, 0));
    CRect r(2, 0, 4, 2);
    CBrush red(RGB(200, 0, 0));
    src.dc.FillRect(&r, &red);
    TestCanvas dst(2, 1);
    dst.dc.SetStretchBltMode(HALFTONE);
    // Each destination pixel stands for a 2 x 2 source block. Two black and two white pixels
    // average to 127.5, which is rounded up to 128, while the even red block keeps its 200.
    dst.dc.StretchBlt(0, 0, 2, 1, &src.dc, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(RGB(128, 128, 128), dst.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(200, 0, 0), dst.dc.GetPixel(1, 0));
}

TEST(DcBlit, ColorOnColorTakesNearestPixels)
{
    TestCanvas src(2, 2);
    Pattern(src);
    TestCanvas dst(4, 4);
    dst.dc.SetStretchBltMode(COLORONCOLOR);
    dst.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    // Doubling the size repeats each source pixel: destination columns 0 and 1 take source column
    // 0, columns 2 and 3 take column 1, and rows work alike. No colours are mixed.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(src.dc.GetPixel(x / 2, y / 2), dst.dc.GetPixel(x, y));
    // A negative width mirrors.
    TestCanvas m(2, 1);
    // Starting at x 1 with width -2, the copy runs leftward over columns 1 and 0, so the first
    // source pixel lands on the right.
    m.dc.StretchBlt(1, 0, -2, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(src.dc.GetPixel(1, 0), m.dc.GetPixel(0, 0));
    EXPECT_EQ(src.dc.GetPixel(0, 0), m.dc.GetPixel(1, 0));
}

TEST(DcBlit, TransparentBltLeavesTheKeyColourOut)
{
    TestCanvas src(3, 1, RGB(255, 0, 255));
    src.dc.SetPixel(1, 0, RGB(1, 2, 3));
    TestCanvas dst(3, 1, RGB(9, 9, 9));
    // The last argument is the key: source pixels of exactly this colour are skipped and the
    // destination keeps its own there.
    dst.dc.TransparentBlt(0, 0, 3, 1, &src.dc, 0, 0, 3, 1, RGB(255, 0, 255));
    EXPECT_EQ(RGB(9, 9, 9), dst.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(1, 2, 3), dst.dc.GetPixel(1, 0));
}

TEST(DibSection, RowsAreBgrPaddedAndInEitherDirection)
{
    for (int nHeightSign : {-1, 1}) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = 3;
        // A negative height means the top row comes first in memory, a positive one that the
        // bottom row does. Both passes must look the same through the context and differ only in
        // memory.
        bmi.bmiHeader.biHeight = 2 * nHeightSign;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        void* pBits = nullptr;
        HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_TRUE(h && pBits);
        CBitmap bmp;
        bmp.Attach(h);
        DIBSECTION ds;
        ASSERT_EQ((int)sizeof ds, bmp.GetObject(sizeof ds, &ds));
        // Rows are padded to a multiple of 4 bytes, so 3 pixels of 3 bytes take 12 rather than 9.
        // The pointer steps of 12 below rely on this.
        EXPECT_EQ(12, ds.dsBm.bmWidthBytes);            // 9 bytes padded to 12
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.SetPixel(0, 0, RGB(0x11, 0x22, 0x33));      // top row, first pixel
        auto* p = static_cast<uint8_t*>(pBits);
        const uint8_t* top = nHeightSign < 0 ? p : p + 12;
        // Memory holds blue, green, red, the reverse of the argument order of RGB, so 0x33 comes
        // first.
        EXPECT_EQ(0x33, top[0]);
        EXPECT_EQ(0x22, top[1]);
        EXPECT_EQ(0x11, top[2]);
        // Writing the bits shows through the context.
        const uint8_t* unused = nHeightSign < 0 ? p + 12 : p;
        // This pointer is the bottom row, the one not touched so far. Byte 3 is where its second
        // pixel starts, which the context must report at (1, 1).
        const_cast<uint8_t*>(unused)[3] = 0xFF;        // second pixel of the bottom row, blue
        EXPECT_EQ(RGB(0, 0, 0xFF), dc.GetPixel(1, 1));
        // Shapes drawn through a painter land the right way up as well.
        CRect r(0, 1, 3, 2);
        CBrush br(RGB(1, 2, 3));
        dc.FillRect(&r, &br);
        // Byte 2 is the red of the first pixel in the bottom row, so the fill of row 1 reached the
        // right row of memory.
        EXPECT_EQ(1, unused[2]);
        // The bitmap is let go before the locals are destroyed, so it is no longer selected when
        // its own destructor runs.
        dc.SelectObject(pOld);
    }
}

TEST(DibSection, ThirtyTwoBitsAndGetDIBits)
{
    TestCanvas c(3, 2);
    c.dc.SetPixel(2, 1, RGB(10, 20, 30));
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 3;
    bmi.bmiHeader.biHeight = 2;                          // bottom-up: the last row comes first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    // Three pixels of 4 bytes make 12 bytes a row with no padding, and two rows make 24.
    uint8_t bits[24] = {};
    ASSERT_EQ(2, GetDIBits(c.dc.GetSafeHdc(), (HBITMAP)c.bmp.m_hObject, 0, 2, bits, &bmi, DIB_RGB_COLORS));
    // Row 1 of the canvas is first in the buffer, and its pixel at x 2 starts at byte 2 * 4 = 8,
    // again as blue, green, red.
    EXPECT_EQ(30, bits[8]);
    EXPECT_EQ(20, bits[9]);
    EXPECT_EQ(10, bits[10]);
}

TEST(DcClip, DrawingKeepsToTheClipRegion)
{
    TestCanvas c(6, 4);
    CRgn rgn;
    rgn.CreateRectRgn(1, 1, 4, 3);
    c.dc.SelectClipRgn(&rgn);
    // This cuts the single pixel (2, 1) out of the 3 x 2 region. The box around the region stays
    // the same, but the region is no longer one rectangle and so counts as complex.
    c.dc.ExcludeClipRect(2, 1, 3, 2);
    CRect box;
    EXPECT_EQ(COMPLEXREGION, c.dc.GetClipBox(&box));
    EXPECT_EQ(CRect(1, 1, 4, 3), box);
    CRect all(0, 0, 6, 4);
    CBrush black(RGB(0, 0, 0));
    c.dc.FillRect(&all, &black);
    EXPECT_EQ(c.Picture(),
              "......\n"
              ".#.#..\n"
              ".###..\n"
              "......\n");
    // A null region removes the clipping, and the box becomes the whole surface again.
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(SIMPLEREGION, c.dc.GetClipBox(&box));
    EXPECT_EQ(CRect(0, 0, 6, 4), box);
}

TEST(DcClip, IntersectAndSaveRestore)
{
    TestCanvas c(6, 4);
    // SaveDC returns the number that RestoreDC needs to come back to this state. The test changes
    // both the clip and the text colour after it, and both must return.
    int n = c.dc.SaveDC();
    c.dc.IntersectClipRect(2, 0, 4, 4);
    c.dc.SetTextColor(RGB(1, 1, 1));
    CRect all(0, 0, 6, 4);
    CBrush black(RGB(0, 0, 0));
    c.dc.FillRect(&all, &black);
    // Only columns 2 and 3 of the four rows may be painted, 8 pixels. After the restore the same
    // fill reaches all 24.
    EXPECT_EQ(8, c.Count(0));
    EXPECT_TRUE(c.dc.RestoreDC(n));
    EXPECT_EQ(0u, c.dc.GetTextColor());
    c.dc.FillRect(&all, &black);
    EXPECT_EQ(24, c.Count(0));
}

TEST(DcObjects, SelectReturnsTheOldObjectAndDeletionWaits)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto* pPen = new CPen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* pOld = dc.SelectObject(pPen);
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(GetStockObject(BLACK_PEN), pOld->m_hObject);
    // Selecting the old pen back returns the very CPen object put in before, not a new wrapper. It
    // also frees the pen to be deleted at the end.
    EXPECT_EQ(pPen, dc.SelectObject(pOld));
    // A bitmap deleted while a context holds it stays usable until let go.
    auto* pBmp = new CBitmap;
    pBmp->CreateCompatibleBitmap(&dc, 4, 4);
    CBitmap* pOldBmp = dc.SelectObject(pBmp);
    BITMAP bm;
    ASSERT_TRUE(pOldBmp->GetBitmap(&bm));
    EXPECT_EQ(1, bm.bmWidth);                            // the default bitmap of a new context
    EXPECT_EQ(1, bm.bmBitsPixel);
    delete pBmp;
    // The wrapper is gone, but the context still draws on the 4 x 4 bitmap. Pixel (3, 3) lies
    // outside the 1 x 1 default bitmap, so reading it back proves which of the two is in use.
    dc.SetPixel(3, 3, RGB(5, 6, 7));
    EXPECT_EQ(RGB(5, 6, 7), dc.GetPixel(3, 3));
    dc.SelectObject(pOldBmp);
    delete pPen;
}

TEST(DcMapping, AnisotropicRoundsToTheNearest)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(96, 96);
    // The scale is 96 / 1000 = 0.096. The points lie on both sides of a half and of zero: -6 gives
    // -0.576 and must become -1, where cutting off the fraction would give 0.
    POINT pts[4] = {{5, 5}, {6, 6}, {-6, 1000}, {1047, 0}};
    dc.LPtoDP(pts, 4);
    EXPECT_EQ(0, pts[0].x);      // 0.48
    EXPECT_EQ(1, pts[1].x);      // 0.576
    EXPECT_EQ(-1, pts[2].x);     // -0.576
    EXPECT_EQ(96, pts[2].y);
    EXPECT_EQ(101, pts[3].x);    // 100.512
    POINT back = {101, 0};
    dc.DPtoLP(&back);
    // Going back is not exact: 1047 became 101, and 101 * 1000 / 96 gives 1052. Code must not
    // expect a round trip to return the same point.
    EXPECT_EQ(1052, back.x);     // 1052.08
    dc.SetWindowOrg(100, 0);
    dc.SetViewportOrg(10, 0);
    POINT p = {100, 0};
    dc.LPtoDP(&p);
    // The window origin maps onto the viewport origin: (100 - 100) * 0.096 + 10 = 10.
    EXPECT_EQ(10, p.x);
    // The text mode ignores extents.
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(CSize(1, 1), dc.GetWindowExt());
}

TEST(DcMapping, ShapesFollowTheMapping)
{
    TestCanvas c(10, 10);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(100, 100);
    c.dc.SetViewportExt(10, 10);
    CBrush black(RGB(0, 0, 0));
    CRect r(20, 30, 50, 60);
    // Ten logical units make one pixel, so 20, 30, 50, 60 covers columns 2 to 4 and rows 3 to 5,
    // nine pixels.
    c.dc.FillRect(&r, &black);
    // GetPixel takes logical coordinates too, so (20, 30) names device pixel (2, 3). After the
    // switch to MM_TEXT the numbers are pixels again.
    EXPECT_EQ(0u, c.dc.GetPixel(20, 30));
    c.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(9, c.Count(0));
    EXPECT_EQ(0u, c.dc.GetPixel(2, 3));
    EXPECT_EQ(0u, c.dc.GetPixel(4, 5));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(5, 5));
}

TEST(DcSurface, WindowImageReportsWhatChanged)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    CRect changed;
    int nCalls = 0;
    {
        CDC dc;
        // The callback writes to locals by reference, so they are declared outside the block and
        // outlive the context.
        dc.AttachImage(&img, [&](const CRect& r) { changed = r; nCalls++; });
        CRect r(2, 3, 5, 4);
        CBrush black(RGB(0, 0, 0));
        dc.FillRect(&r, &black);
        EXPECT_EQ(0u, dc.GetPixel(2, 3));
    }
    // One fill gives one report, with exactly the filled rectangle, and reading a pixel in between
    // adds none.
    EXPECT_EQ(1, nCalls);
    EXPECT_EQ(CRect(2, 3, 5, 4), changed);
    EXPECT_EQ(qRgb(0, 0, 0), img.pixel(4, 3));
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(5, 3));
}

TEST(DcSurface, PainterContextsMeasureAndDrawAsTheirDevice)
{
    // A picture standing in for a printer page: 600 dots per inch, a quarter inch unprintable.
    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    GdiDeviceCaps caps;
    caps.nTechnology = DT_RASPRINTER;
    caps.nLogPixelsX = caps.nLogPixelsY = 600;
    // The printable size is the page less the offset on both sides: 600 - 2 * 75 = 450 and 800 - 2
    // * 75 = 650.
    caps.nHorzRes = 450;
    caps.nVertRes = 650;
    caps.nPhysicalWidth = 600;
    caps.nPhysicalHeight = 800;
    caps.nPhysicalOffsetX = 75;
    caps.nPhysicalOffsetY = 75;
    CDC dc;
    dc.AttachPainter(&painter, caps);
    EXPECT_TRUE(dc.m_bPrinting);
    EXPECT_EQ(600, dc.GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(75, dc.GetDeviceCaps(PHYSICALOFFSETX));
    EXPECT_EQ(450, dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(DT_RASPRINTER, dc.GetDeviceCaps(TECHNOLOGY));
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    // A memory context takes its resolution from the context it is made for, so text measured in
    // it fits the page.
    EXPECT_EQ(600, mem.GetDeviceCaps(LOGPIXELSX));
    CFont f;
    // The size is in tenths of a point, and the context supplies the resolution: 12 * 600 / 72 =
    // 100. The negative sign marks it as character height rather than cell height.
    f.CreatePointFont(120, "Arial", &dc);
    LOGFONT lf;
    f.GetLogFont(&lf);
    EXPECT_EQ(-100, lf.lfHeight);                       // 12 points at 600 dots per inch

    CRect r(10, 20, 30, 25);
    CBrush black(RGB(0, 0, 0));
    // The rectangle lands at page pixel (10, 20): the 75 pixel offset is reported by the context
    // but not added to the drawing.
    dc.FillRect(&r, &black);
    TestCanvas src(2, 2);
    src.dc.SetPixel(0, 0, RGB(255, 0, 0));
    // Each source pixel becomes a 2 x 2 block, so the red one fills 100 to 101 in both directions
    // and (102, 102) already comes from a white one.
    dc.StretchBlt(100, 100, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    // The context lets go of the painter before the painter ends, and the page is read only after
    // both.
    dc.DetachSurface();
    painter.end();
    EXPECT_EQ(qRgb(0, 0, 0), page.pixel(10, 20));
    EXPECT_EQ(qRgb(0, 0, 0), page.pixel(29, 24));
    EXPECT_EQ(qRgb(255, 255, 255), page.pixel(30, 24));
    EXPECT_EQ(qRgb(255, 0, 0), page.pixel(101, 101));
    EXPECT_EQ(qRgb(255, 255, 255), page.pixel(102, 102));
}

TEST(DibSection, TextAndWideLinesLandTheSameInEitherRowOrder)
{
    std::string pictures[2];
    for (int k = 0; k < 2; k++) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = 40;
        bmi.bmiHeader.biHeight = k == 0 ? -30 : 30;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        void* pBits = nullptr;
        CBitmap bmp;
        ASSERT_TRUE(bmp.Attach(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0)));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bmp);
        CRect all(0, 0, 40, 30);
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&all, &white);
        LOGFONT lf{};
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Arial");
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* pOldFont = dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, "Fy", 2);
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&pen);
        dc.MoveTo(5, 25);
        dc.LineTo(35, 20);
        for (int y = 0; y < 30; y++) {
            // Anything not pure white counts as ink, including the soft edges of smoothed text, so
            // a shift or flip between the two row orders changes the picture.
            for (int x = 0; x < 40; x++) pictures[k] += dc.GetPixel(x, y) == RGB(255, 255, 255) ? '.' : '#';
            pictures[k] += '\n';
        }
        // The top rows hold the text: ink within the first 20 rows of the picture.
        EXPECT_NE(std::string::npos, pictures[k].substr(0, 41 * 20).find('#'));
        // The pen and font are declared after the context and so are destroyed before it. They are
        // taken out first, so neither is still selected then.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldFont);
        dc.SelectObject(pOld);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(DibBits, StretchDIBitsTakesBottomUpSourcesFromTheirLowerLeftCorner)
{
    // 2 x 3 pixels, bottom-up: the first row in memory is the picture's bottom row.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 3;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    uint8_t bits[3 * 8] = {};
    // A row of 6 bytes is padded to 8, hence the step. Blue names the memory row and column: 21 is
    // the right pixel of the last row.
    for (int row = 0; row < 3; row++)            // memory row r holds blue = 10 * r + x
        for (int x = 0; x < 2; x++) bits[row * 8 + x * 3] = (uint8_t)(10 * row + x);
    TestCanvas c(6, 6);
    c.dc.SetDIBitsToDevice(1, 1, 2, 3, 0, 0, 0, 3, bits, &bmi, DIB_RGB_COLORS);
    EXPECT_EQ(RGB(0, 0, 20), c.dc.GetPixel(1, 1));    // the top row is the last in memory
    // Device pixel (2, 3) is the right column of the lowest row drawn, which is memory row 0, so
    // blue is 1.
    EXPECT_EQ(RGB(0, 0, 1), c.dc.GetPixel(2, 3));
    // The lower two rows only: source y 0 counts from the bottom.
    TestCanvas d(6, 6);
    d.dc.SetStretchBltMode(COLORONCOLOR);
    // The 2 x 2 source is memory rows 0 and 1, doubled in size. Row 1 is the upper one, so the top
    // left shows 10 and the bottom left 0.
    d.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(RGB(0, 0, 10), d.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 11), d.dc.GetPixel(3, 1));
    EXPECT_EQ(RGB(0, 0, 0), d.dc.GetPixel(0, 3));
    EXPECT_EQ(RGB(255, 255, 255), d.dc.GetPixel(4, 0));
    // A header the layer cannot draw is refused.
    bmi.bmiHeader.biBitCount = 4;
    // The return value is the number of rows taken, so 0 tells the caller that nothing was drawn.
    EXPECT_EQ(0, d.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY));
}

TEST(DcShapes, PolygonFillsAndOutlines)
{
    TestCanvas c(8, 8);
    CBrush red(RGB(255, 0, 0));
    c.dc.SelectObject(&red);
    c.dc.SelectStockObject(BLACK_PEN);
    POINT tri[3] = {{1, 1}, {6, 1}, {1, 6}};
    // The outline closes itself from the last point to the first, so (1, 5) on the left edge is
    // black although no point repeats the start.
    c.dc.Polygon(tri, 3);
    EXPECT_EQ(0u, c.dc.GetPixel(1, 1));
    EXPECT_EQ(0u, c.dc.GetPixel(1, 5));
    EXPECT_EQ(0u, c.dc.GetPixel(5, 1));
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(6, 6));
    // The red brush is destroyed before the canvas, so a stock brush takes its place in the
    // context first.
    c.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(DcShapes, HatchedBrushesDrawLinesAndTheBackgroundMode)
{
    TestCanvas c(16, 8, RGB(0, 255, 0));
    CBrush cross;
    ASSERT_TRUE(cross.CreateHatchBrush(HS_CROSS, RGB(0, 0, 0)));
    CRect r(0, 0, 16, 8);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.FillRect(&r, &cross);
    // Hatch lines repeat every 8 pixels. Row 0 gives 16 pixels, and the two columns add 7 each,
    // because their top pixels are already counted.
    EXPECT_EQ(16 + 2 * 7, c.Count(0));                 // row 0 and columns 0 and 8
    EXPECT_EQ(RGB(0, 255, 0), c.dc.GetPixel(3, 3));
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(RGB(255, 255, 255));
    c.dc.FillRect(&r, &cross);
    // Opaque mode paints the space between the lines as well, so all of the 128 pixels except the
    // 30 on lines turn from green to white.
    EXPECT_EQ(128 - 30, c.Count(RGB(255, 255, 255)));
}
