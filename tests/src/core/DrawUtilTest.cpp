// The shared drawing routines: skin tiling, the gripper, DIB sections, regions from keyed
// bitmaps, help pages and decimal text.
#include "src/core/DrawUtil.h"
#include "src/core/NembraApp.h"
#include "platform/base/ResourceDir.h"
#include "platform/shell/ShellOpen.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/MemDC.h"
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <string>

namespace {

// A 64 x 64 pattern whose pixels tell where in the pattern they are.
std::unique_ptr<MemDC> MakePattern(BYTE tag)
{
    // Red holds the column, green the row and blue the tag, so pixel (3, 5) of pattern 1 reads
    // RGB(3, 5, 1). A painted pixel thus names both its source position and its pattern.
    auto p = std::make_unique<MemDC>(64, 64, 0);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) p->dc.SetPixel(x, y, RGB(x, y, tag));
    return p;
}

struct SkinFixture : ::testing::Test
{
    // The fixture owns both contexts; theApp only borrows their addresses between SetUp and
    // TearDown.
    std::unique_ptr<MemDC> pat1 = MakePattern(1), pat2 = MakePattern(2);
    void SetUp() override
    {
        theApp.m_pSkinDC1 = &pat1->dc;
        theApp.m_pSkinDC2 = &pat2->dc;
    }
    // Runs before the members are destroyed, so theApp never holds a pointer to a deleted context.
    void TearDown() override
    {
        theApp.m_pSkinDC1 = nullptr;
        theApp.m_pSkinDC2 = nullptr;
    }
};

} // namespace

// The origin is the point of the destination where the pattern's pixel (0, 0) falls; it may lie
// outside the rectangle or inside it.
struct SkinCase { CRect rc; CPoint origin; };
// Serves both the failure printout and, through CaseName, the test name. Two cases with the same
// text would collide, because GoogleTest wants unique names.
std::string DescribeSkin(const SkinCase& c)
{
    return std::to_string(c.rc.left) + "," + std::to_string(c.rc.top) + " to " + std::to_string(c.rc.right) + ","
         + std::to_string(c.rc.bottom) + " from " + std::to_string(c.origin.x) + "," + std::to_string(c.origin.y);
}
void PrintTo(const SkinCase& c, std::ostream* os) { *os << DescribeSkin(c); }
class SkinTiling : public SkinFixture, public ::testing::WithParamInterface<SkinCase> {};
TEST_P(SkinTiling, EveryPixelComesFromThePatternAtItsOffsetFromTheOrigin)
{
    const SkinCase& c = GetParam();
    MemDC dst(140, 140, RGB(1, 1, 1));
    theApp.PaintSkin(&dst.dc, c.rc.left, c.rc.top, c.rc.right, c.rc.bottom, c.origin.x, c.origin.y, 1);
    for (int y = 0; y < 140; y++)
        for (int x = 0; x < 140; x++) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // origin 30, x = 0 gives -30, then 34. PtInRect leaves out the right and bottom edges,
            // so those pixels must keep the fill colour.
            COLORREF want = c.rc.PtInRect(CPoint(x, y))
                                ? RGB(((x - c.origin.x) % 64 + 64) % 64, ((y - c.origin.y) % 64 + 64) % 64, 1)
                                : RGB(1, 1, 1);
            ASSERT_EQ(want, dst.dc.GetPixel(x, y)) << x << "," << y;
        }
}
// In the fourth case pixel (10, 20) is 80 and 220 from the origin, which wraps to (16, 28) in the
// pattern.
INSTANTIATE_TEST_SUITE_P(Skin, SkinTiling, ::testing::Values(
    SkinCase{CRect(0, 0, 10, 10), CPoint(-3, -5)},      // one tile, from (3, 5) in the pattern
    SkinCase{CRect(0, 0, 140, 140), CPoint(0, 0)},
    SkinCase{CRect(60, 62, 130, 135), CPoint(0, 0)},    // tiles cut at both ends
    SkinCase{CRect(10, 20, 100, 90), CPoint(-70, -200)},
    SkinCase{CRect(0, 0, 50, 50), CPoint(30, 7)}),      // origin inside: still covered
    [](const auto& info) { return CaseName(DescribeSkin(info.param)); });

TEST_F(SkinFixture, PatternChoiceAndFallbacks)
{
    MemDC dst(4, 4, RGB(1, 1, 1));
    theApp.PaintSkin(&dst.dc, 0, 0, 2, 2, 0, 0, 2);
    EXPECT_EQ(RGB(1, 1, 2), dst.dc.GetPixel(1, 1));
    // Pattern 0 has to overwrite the RGB(1, 1, 2) left by pattern 2, which shows that an unknown
    // number falls back to pattern 1.
    for (int nPattern : {0, 1, 7}) {
        theApp.PaintSkin(&dst.dc, 0, 0, 2, 2, 0, 0, nPattern);
        EXPECT_EQ(RGB(1, 1, 1), dst.dc.GetPixel(1, 1)) << nPattern;
    }
    // A pattern context without its bitmap paints grey.
    CDC empty;
    empty.CreateCompatibleDC(nullptr);
    theApp.m_pSkinDC1 = &empty;
    theApp.PaintSkin(&dst.dc, 0, 0, 3, 3, 0, 0, 1);
    EXPECT_EQ(RGB(0xB9, 0xB9, 0xB9), dst.dc.GetPixel(2, 2));
    // The right and bottom edges are exclusive, so (3, 3) is just outside the grey square. The
    // next call does include it, and there it must stay as it is.
    EXPECT_EQ(RGB(1, 1, 1), dst.dc.GetPixel(3, 3));
    // Before the contexts exist nothing is painted.
    theApp.m_pSkinDC1 = nullptr;
    theApp.PaintSkin(&dst.dc, 0, 0, 4, 4, 0, 0, 1);
    EXPECT_EQ(RGB(1, 1, 1), dst.dc.GetPixel(3, 3));
}

TEST(Gripper, CentredInTheRectangleWithMagentaLeftOut)
{
    // The application's gripper goes back however the test ends.
    struct Restore
    {
        // A failing ASSERT returns from the test at once, so the copy is put back by a destructor
        // and not by a last statement.
        CxImage saved = theApp.m_imgGripper;
        ~Restore() { theApp.m_imgGripper = saved; }
    } restore;
    ASSERT_TRUE(theApp.m_imgGripper.Create(4, 6, 24));
    // Magenta falls where x + y is odd. With six rows, a picture drawn upside down would swap the
    // two colours everywhere and fail.
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 4; x++) theApp.m_imgGripper.SetPixelColor(x, y, (x + y) % 2 ? RGB(255, 0, 255) : RGB(9, 8, 7));
    MemDC dst(40, 50, RGB(1, 1, 1));
    theApp.DrawGripper(&dst.dc, 10, 20, 31, 41);
    // x = 10 + 21 / 2 - 2 = 18, y = 20 + 21 / 2 - 3 = 27, from the rectangle's own top.
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 40; x++) {
            bool inPic = x >= 18 && x < 22 && y >= 27 && y < 33;
            COLORREF want = inPic && ((x - 18) + (y - 27)) % 2 == 0 ? RGB(9, 8, 7) : RGB(1, 1, 1);
            ASSERT_EQ(want, dst.dc.GetPixel(x, y)) << x << "," << y;
        }
}

TEST(CreateDibSection, TopRowFirstInMemory)
{
    void* pBits = nullptr;
    CBitmap bmp;
    // The CBitmap takes over the handle, while pBits points into the bitmap's own memory and is
    // good only as long as the bitmap lives.
    ASSERT_TRUE(bmp.Attach(CreateDibSection(nullptr, 30, 100, &pBits, 24)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.SetPixel(0, 0, RGB(0xAA, 0xBB, 0xCC));
    dc.SetPixel(29, 99, RGB(1, 2, 3));
    auto* p = static_cast<const BYTE*>(pBits);
    // A 24-bit pixel is stored blue, green, red, so the 0xCC of the colour comes first.
    EXPECT_EQ(0xCC, p[0]);
    EXPECT_EQ(0xBB, p[1]);
    EXPECT_EQ(0xAA, p[2]);
    EXPECT_EQ(3, p[99 * 92 + 29 * 3]);                  // rows of 90 bytes padded to 92
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    dc.SelectObject(pOld);
    // A refused size gives no bitmap and no bits, whatever the pointer held before.
    for (CSize sz : {CSize(0, 10), CSize(10, 0), CSize(10, -5)}) {
        // Any non-null address will do: the null seen afterwards must then have been written by
        // the call.
        pBits = &dc;
        EXPECT_EQ(nullptr, CreateDibSection(nullptr, sz.cx, sz.cy, &pBits, 24)) << sz.cx << "x" << sz.cy;
        EXPECT_EQ(nullptr, pBits) << sz.cx << "x" << sz.cy;
    }
}

TEST(RegionFromBitmap, CoversExactlyTheNonKeyPixels)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmapFile(FixturePath("keyed.png").c_str()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    for (BOOL bInvert : {TRUE, FALSE}) {
        CRgn rgn;
        ASSERT_TRUE(rgn.Attach(CreateRegionFromBitmap((HBITMAP)bmp.m_hObject, RGB(255, 0, 255), bInvert)));
        int nIn = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) {
                bool bKey = dc.GetPixel(x, y) == RGB(255, 0, 255);
                // With bInvert TRUE the region holds the pixels that differ from the key, with
                // FALSE those that equal it. A key pixel under FALSE gives true != false, so it
                // must be inside.
                ASSERT_EQ(bKey != (bInvert != 0), rgn.PtInRegion(x, y) != 0) << x << "," << y;
                nIn += bKey ? 0 : 1;
            }
        // Counts the non-key pixels in both passes, so that a blank picture cannot satisfy the
        // comparison above.
        EXPECT_GT(nIn, 300);
    }
    dc.SelectObject(pOld);
}

TEST(RegionFromBitmap, ManyBatchesAndTheEmptyCase)
{
    // A checkerboard: 5000 one-pixel rectangles, more than two batches.
    MemDC src(100, 100, RGB(255, 0, 255));
    // Even rows start at 0 and odd rows at 1, 50 pixels in each of 100 rows. No two black pixels
    // share an edge, so none can be merged into a wider run.
    for (int y = 0; y < 100; y++)
        for (int x = (y % 2); x < 100; x += 2) src.dc.SetPixel(x, y, RGB(0, 0, 0));
    CRgn rgn;
    ASSERT_TRUE(rgn.Attach(CreateRegionFromBitmap((HBITMAP)src.bmp.m_hObject, RGB(255, 0, 255), TRUE)));
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++) ASSERT_EQ((x + y) % 2 == 0, rgn.PtInRegion(x, y) != 0) << x << "," << y;
    CRect box;
    rgn.GetRgnBox(&box);
    EXPECT_EQ(CRect(0, 0, 100, 100), box);

    MemDC all(20, 10, RGB(255, 0, 255));
    // When no pixel is left the result is a null handle, not an empty region.
    EXPECT_EQ(nullptr, CreateRegionFromBitmap((HBITMAP)all.bmp.m_hObject, RGB(255, 0, 255), TRUE));
    EXPECT_EQ(nullptr, CreateRegionFromBitmap(nullptr, RGB(255, 0, 255), TRUE));
}

TEST(IntToString, DecimalText)
{
    EXPECT_EQ(CString("-32000"), IntToString(-32000));
    EXPECT_EQ(CString("0"), IntToString(0));
    EXPECT_EQ(CString("2147483647"), IntToString(INT_MAX));
    // The magnitude 2147483648 does not fit in an int, so this value cannot simply be negated
    // before its digits are taken.
    EXPECT_EQ(CString("-2147483648"), IntToString(INT_MIN));
}

TEST(ShowHelp, OpensThePageOfTheContext)
{
    ScopedEnv res(AfxGetResourceFolderVariable().GetString(), std::string(VINTRELLO_SOURCE_DIR) + "/src/res");
    std::string opened;
    // Records the path in place of opening it. The lambda holds a reference to a local, so it must
    // be removed before the test returns.
    SetShellOpenHandler([&](LPCSTR p) { opened = p; return TRUE; });
    EXPECT_TRUE(theApp.ShowHelp(nullptr, IDH_PRINT));
    EXPECT_EQ(std::string(VINTRELLO_SOURCE_DIR) + "/src/res/help/19.html", opened);
    EXPECT_TRUE(theApp.ShowHelp(nullptr, 12345));       // no page: the contents
    EXPECT_EQ(std::string(VINTRELLO_SOURCE_DIR) + "/src/res/help/1.html", opened);
    for (UINT id : {IDH_CONTENTS, IDH_CDPRINTER, IDH_CALIBRATION, IDH_READCD}) {
        theApp.ShowHelp(nullptr, id);
        // The leading slash keeps a short number from matching the end of a longer one, as 9.html
        // would in 19.html.
        EXPECT_NE(std::string::npos, opened.find("/" + std::to_string(id) + ".html"));
    }
    SetShellOpenHandler({});
    // The handler answered TRUE to everything, so it is removed first and the refusal is
    // ShellOpenUrl's own.
    EXPECT_FALSE(ShellOpenUrl("javascript:alert(1)"));
}
