// Regions: elliptic rasterisation, banded rectangles, combining and region data.
#include "GdiTestUtil.h"
#include <gtest/gtest.h>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

TEST(EllipticRgn, KnownCirclesGiveTheseBands)
{
    CRgn a;
    a.CreateEllipticRgn(0, 0, 4, 4);
    // Each group is left, top, right, bottom, with right and bottom exclusive: (1,0,3,1) is
    // columns 1 and 2 of row 0. Rows 1 and 2 cover the same columns and so share one rectangle.
    EXPECT_EQ("(1,0,3,1)(0,1,4,3)(1,3,3,4)", RegionRects(a));
    CRgn b;
    b.CreateEllipticRgn(0, 0, 8, 8);
    EXPECT_EQ("(2,0,6,1)(1,1,7,2)(0,2,8,6)(1,6,7,7)(2,7,6,8)", RegionRects(b));
    CRgn c;
    c.CreateEllipticRgn(10, 20, 15, 23);       // odd width: the middle column is the axis
    EXPECT_EQ("(11,20,14,21)(10,21,15,22)(11,22,14,23)", RegionRects(c));
    CRect box;
    // More than one rectangle makes the region complex. The box equals the creating rectangle
    // because the middle row reaches both sides.
    EXPECT_EQ(COMPLEXREGION, c.GetRgnBox(&box));
    EXPECT_EQ(CRect(10, 20, 15, 23), box);
}

TEST(EllipticRgn, SymmetricAndInsideItsRectangle)
{
    // The steps of 3 and 5 give both odd and even sizes, which place the axis on a pixel or
    // between two.
    for (int w = 1; w <= 40; w += 3)
        for (int h = 1; h <= 40; h += 5) {
            CRgn r;
            // The unequal offsets 3 and 4 would expose a mix-up of the axes or a lost origin.
            r.CreateEllipticRgn(3, 4, 3 + w, 4 + h);
            CRect box;
            r.GetRgnBox(&box);
            EXPECT_GE(box.left, 3);
            EXPECT_GE(box.top, 4);
            EXPECT_LE(box.right, 3 + w);
            EXPECT_LE(box.bottom, 4 + h);
            for (int y = 4; y < 4 + h; y++)
                for (int x = 3; x < 3 + w; x++) {
                    BOOL in = r.PtInRegion(x, y);
                    // The mirrored column is counted from the far edge: for w = 4, column 3 pairs
                    // with 6 and 4 with 5.
                    ASSERT_EQ(in, r.PtInRegion(3 + w - 1 - (x - 3), y)) << w << "x" << h;
                    ASSERT_EQ(in, r.PtInRegion(x, 4 + h - 1 - (y - 4))) << w << "x" << h;
                }
            // The middle row spans the whole width.
            EXPECT_TRUE(r.PtInRegion(3, 4 + h / 2));
            EXPECT_TRUE(r.PtInRegion(3 + w - 1, 4 + h / 2));
        }
}

TEST(Rgn, CombineModes)
{
    CRgn a, b, d;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRectRgn(2, 2, 6, 6);
    // CombineRgn writes into a region that already exists, so d is created empty first.
    d.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(SIMPLEREGION, d.CombineRgn(&a, &b, RGN_AND));
    EXPECT_EQ("(2,2,4,4)", RegionRects(d));
    EXPECT_EQ(COMPLEXREGION, d.CombineRgn(&a, &b, RGN_OR));
    // A new band starts wherever the set of columns changes, here at y = 2 and y = 4. Between them
    // both squares merge into one span from 0 to 6.
    EXPECT_EQ("(0,0,4,2)(0,2,6,4)(2,4,6,6)", RegionRects(d));
    EXPECT_EQ(COMPLEXREGION, d.CombineRgn(&a, &b, RGN_DIFF));
    EXPECT_EQ("(0,0,4,2)(0,2,2,4)", RegionRects(d));
    EXPECT_EQ(COMPLEXREGION, d.CombineRgn(&a, &b, RGN_XOR));
    EXPECT_EQ("(0,0,4,2)(0,2,2,4)(4,2,6,4)(2,4,6,6)", RegionRects(d));
    EXPECT_EQ(NULLREGION, d.CombineRgn(&a, &a, RGN_DIFF));
    d.CopyRgn(&b);
    d.OffsetRgn(-2, 1);
    EXPECT_EQ("(0,3,4,7)", RegionRects(d));
    CRect r(3, 6, 9, 9);
    // The two share just the pixel (3, 6), and that is enough.
    EXPECT_TRUE(d.RectInRegion(&r));
    CRect r2(4, 0, 9, 9);
    // r2 begins at column 4, which is d's exclusive right edge, so they touch without overlapping.
    EXPECT_FALSE(d.RectInRegion(&r2));
}

TEST(Rgn, FromRectangleListsJoinsEqualBands)
{
    // Rows one pixel high, as a bitmap scan makes them.
    std::vector<char> buf(sizeof(RGNDATAHEADER) + 4 * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = 4;
    auto* rc = reinterpret_cast<RECT*>(buf.data() + sizeof(RGNDATAHEADER));
    rc[0] = RECT{1, 0, 3, 1};
    rc[1] = RECT{5, 0, 6, 1};
    rc[2] = RECT{1, 1, 3, 2};
    rc[3] = RECT{5, 1, 6, 2};
    CRgn r;
    ASSERT_TRUE(r.CreateFromData(nullptr, (int)buf.size(), data));
    // Rows 0 and 1 hold the same columns, so the four rectangles become two that are two rows
    // high.
    EXPECT_EQ("(1,0,3,2)(5,0,6,2)", RegionRects(r));
    // Out of order or overlapping lists still come out banded.
    rc[0] = RECT{0, 5, 4, 6};
    rc[1] = RECT{2, 0, 3, 8};
    CRgn r2;
    data->rdh.nCount = 2;
    ASSERT_TRUE(r2.CreateFromData(nullptr, (int)buf.size(), data));
    // The upright bar is cut at rows 5 and 6. In row 5 it lies inside the wide rectangle and
    // disappears into it.
    EXPECT_EQ("(2,0,3,5)(0,5,4,6)(2,6,3,8)", RegionRects(r2));
    // A count that runs past the buffer is refused.
    data->rdh.nCount = 5;
    CRgn r3;
    EXPECT_FALSE(r3.CreateFromData(nullptr, (int)buf.size(), data));
}

TEST(Rgn, FillInvertAndFrame)
{
    TestCanvas c(8, 8);
    CRgn e;
    e.CreateEllipticRgn(0, 0, 8, 8);
    CBrush black(RGB(0, 0, 0));
    c.dc.FillRgn(&e, &black);
    // The bands of the 8 x 8 circle shown earlier add up to 4 + 6 + 4 * 8 + 6 + 4 = 52.
    EXPECT_EQ(52, c.Count(0));
    c.dc.InvertRgn(&e);
    EXPECT_EQ(64, c.Count(RGB(255, 255, 255)));
    CRgn sq;
    sq.CreateRectRgn(1, 1, 7, 7);
    c.dc.FrameRgn(&sq, &black, 1, 1);
    // A frame one pixel thick is the 6 x 6 square less its 4 x 4 inside: 36 - 16 = 20. Pixel (2,
    // 2) is the first one inside.
    EXPECT_EQ(20, c.Count(0));
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(2, 2));
}

// Region data from a file or another program may hold rectangles whose width, height or
// bounding box does not fit an int; they are kept exactly, with no arithmetic that overflows.
struct WideRegionCase
{
    // Also used as the test's name, so it must keep to letters, digits and underscores.
    const char* name;
    std::vector<RECT> rects;
    RECT box;
    // The expected RegionRects text after banding, which can hold fewer rectangles than rects.
    const char* bands;
};

void PrintTo(const WideRegionCase& c, std::ostream* os)
{
    *os << c.name << ":";
    for (const RECT& r : c.rects) *os << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

class WideRegionData : public ::testing::TestWithParam<WideRegionCase> {};

TEST_P(WideRegionData, KeepsItsRectanglesAndBox)
{
    const WideRegionCase& c = GetParam();
    std::vector<char> buf(sizeof(RGNDATAHEADER) + c.rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    // The vector starts zeroed and rcBound is left that way, so the box checked below has to come
    // from the rectangles themselves.
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = (DWORD)c.rects.size();
    std::memcpy(buf.data() + sizeof(RGNDATAHEADER), c.rects.data(), c.rects.size() * sizeof(RECT));
    CRgn r;
    ASSERT_TRUE(r.CreateFromData(nullptr, (int)buf.size(), data));
    EXPECT_EQ(c.bands, RegionRects(r));
    CRect box;
    // Cases end as one rectangle or as several, so the test rules out failure and does not ask for
    // one kind.
    EXPECT_NE(ERROR, r.GetRgnBox(&box));
    EXPECT_EQ(CRect(c.box), box);
    // The same region again from what it gives back.
    const int n = r.GetRegionData(nullptr, 0);
    std::vector<char> back((size_t)n);
    ASSERT_EQ(n, r.GetRegionData(reinterpret_cast<RGNDATA*>(back.data()), n));
    EXPECT_EQ(CRect(c.box), CRect(reinterpret_cast<RGNDATA*>(back.data())->rdh.rcBound));
    CRgn again;
    ASSERT_TRUE(again.CreateFromData(nullptr, n, reinterpret_cast<RGNDATA*>(back.data())));
    // Feeding the output back in must give an equal region, so nothing is lost or clipped on the
    // way out.
    EXPECT_TRUE(again.EqualRgn(&r));
}

// A span from -2000000000 to 2000000000 is 4000000000, above the int limit of 2147483647. In the
// third case the rectangles are 10 wide and just their box is too wide. In the last, two bands
// with equal columns meet at -1999999990 and join into one.
INSTANTIATE_TEST_SUITE_P(Overflowing, WideRegionData, ::testing::Values(
    WideRegionCase{"WiderThanAnInt", {RECT{-2000000000, 0, 2000000000, 10}},
                   RECT{-2000000000, 0, 2000000000, 10}, "(-2000000000,0,2000000000,10)"},
    WideRegionCase{"TallerThanAnInt", {RECT{0, -2000000000, 10, 2000000000}},
                   RECT{0, -2000000000, 10, 2000000000}, "(0,-2000000000,10,2000000000)"},
    WideRegionCase{"BoxWiderThanAnInt", {RECT{-2000000000, 0, -1999999990, 10}, RECT{2000000000, 0, 2000000010, 10}},
                   RECT{-2000000000, 0, 2000000010, 10}, "(-2000000000,0,-1999999990,10)(2000000000,0,2000000010,10)"},
    WideRegionCase{"BandsAtBothEnds", {RECT{0, -2000000000, 10, -1999999990}, RECT{0, -1999999990, 10, 2000000000}},
                   RECT{0, -2000000000, 10, 2000000000}, "(0,-2000000000,10,2000000000)"}),
    [](const auto& info) { return std::string(info.param.name); });

// An elliptic region wider than an int is made row by row without overflowing.
TEST(EllipticRgn, WiderThanAnIntStaysInsideItsRectangle)
{
    CRgn r;
    ASSERT_TRUE(r.CreateEllipticRgn(-2000000000, 0, 2000000000, 4));
    CRect box;
    EXPECT_EQ(COMPLEXREGION, r.GetRgnBox(&box));
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(4, box.bottom);
    // The right edge is exclusive, so a region symmetric about x = 0 has edges of equal size and
    // opposite sign.
    EXPECT_EQ(-box.left, box.right);                       // symmetric about x = 0
    // The centre of row 1 is 0.5 from the axis with a half height of 2: sqrt(1 - 0.0625) = 0.968,
    // or about 1936000000 of the 2000000000.
    EXPECT_LT(box.left, -1900000000);                      // the middle rows span ~97% of it
    EXPECT_GE(box.left, -2000000000);
    EXPECT_TRUE(r.PtInRegion(0, 0));
    EXPECT_TRUE(r.PtInRegion(box.left, 1));
    // Row 0 lies 1.5 from the axis and spans about 66%, so it stops well short of the box's left
    // edge.
    EXPECT_FALSE(r.PtInRegion(box.left, 0));
}
