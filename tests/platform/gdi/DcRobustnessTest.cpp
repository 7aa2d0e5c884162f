// Drawing with coordinates anywhere, on every kind of bitmap and clip, stays inside the pixels
// (the sanitizers check every access) and leaves pixels outside the clip alone.
#include "GdiTestUtil.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <random>

namespace {

// A memory context with a DIB section selected into it. The row order and depth are the caller's
// choice, so the same drawing code meets different pixel layouts.
struct Target
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    int w, h;
    Target(int nWidth, int nHeight, int nBits, bool bBottomUp) : w(nWidth), h(nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        // In a DIB header a positive height stores the bottom row first and a negative one the top
        // row first.
        bmi.bmiHeader.biHeight = bBottomUp ? h : -h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = (WORD)nBits;
        void* pBits = nullptr;
        bmp.Attach(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        dc.CreateCompatibleDC(nullptr);
        pOld = dc.SelectObject(&bmp);
    }
    // This body runs before the members are destroyed, so bmp is out of the context by the time it
    // is deleted.
    ~Target() { dc.SelectObject(pOld); }
};

} // namespace

TEST(DcRobustness, RandomDrawingKeepsToThePixelsAndTheClip)
{
    // The fixed default seed makes a failure repeatable, and GDI_SEED tries another sequence.
    std::mt19937 rng(std::getenv("GDI_SEED") ? (unsigned)std::atoi(std::getenv("GDI_SEED")) : 1234u);
    // Both ends are included, so any(0, 9) reaches all ten entries of rops.
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const DWORD rops[] = {SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, MERGEPAINT, NOTSRCCOPY, PATCOPY, DSTINVERT, PATINVERT, BLACKNESS};
    for (int round = 0; round < 40; round++) {
        // Four rounds in a row cover both depths with both row orders: round 0 is 32 bits
        // top-down, round 3 is 24 bits bottom-up. The source cycles by 3 and 5, so its pairing
        // with the destination keeps shifting.
        Target dst(any(1, 23), any(1, 19), round % 2 ? 24 : 32, round % 4 >= 2);
        Target src(any(1, 17), any(1, 13), round % 3 ? 32 : 24, round % 5 == 0);
        CRect all(0, 0, dst.w, dst.h);
        CBrush mark(RGB(1, 2, 3));
        // The mark goes down before the clip is selected, otherwise pixels outside the clip would
        // lack the colour that the final loop looks for.
        dst.dc.FillRect(&all, &mark);
        // A clip of two rectangles; nothing outside it may change.
        CRgn clip, b;
        clip.CreateRectRgn(any(-3, dst.w), any(-3, dst.h), any(0, dst.w + 3), any(0, dst.h + 3));
        b.CreateEllipticRgn(any(-5, dst.w), any(-5, dst.h), any(0, dst.w + 5), any(0, dst.h + 5));
        clip.CombineRgn(&clip, &b, RGN_OR);
        dst.dc.SelectClipRgn(&clip);
        CPen pen(any(0, 6), any(0, 5), RGB(any(0, 255), 9, 9));
        CBrush brush(RGB(9, any(0, 255), 9));
        dst.dc.SelectObject(&pen);
        dst.dc.SelectObject(&brush);
        dst.dc.SetROP2(any(R2_BLACK, R2_WHITE));
        for (int i = 0; i < 150; i++) {
            // The target is at most 23 x 19, so many shapes lie partly or wholly outside it.
            // Negative sizes give mirrored shapes and zero gives empty ones.
            int x = any(-40, 60), y = any(-40, 60), cx = any(-50, 50), cy = any(-50, 50);
            switch (any(0, 9)) {
            case 0: dst.dc.MoveTo(x, y); dst.dc.LineTo(any(-40, 60), any(-40, 60)); break;
            case 1: dst.dc.Rectangle(x, y, x + cx, y + cy); break;
            case 2: dst.dc.Ellipse(x, y, x + cx, y + cy); break;
            case 3: dst.dc.BitBlt(x, y, cx, cy, &src.dc, any(-20, 20), any(-20, 20), rops[any(0, 9)]); break;
            case 4:
                dst.dc.SetStretchBltMode(any(0, 1) ? HALFTONE : COLORONCOLOR);
                dst.dc.StretchBlt(x, y, cx, cy, &src.dc, any(-20, 20), any(-20, 20), any(-30, 30), any(-30, 30), rops[any(0, 9)]);
                break;
            // Source and destination are the same bitmap here, so the copied areas can overlap.
            case 5: dst.dc.BitBlt(x, y, cx, cy, &dst.dc, any(-20, 20), any(-20, 20), SRCCOPY); break;
            case 6: { CRect r(x, y, x + cx, y + cy); dst.dc.InvertRect(&r); break; }
            case 7: dst.dc.TransparentBlt(x, y, cx, cy, &src.dc, any(-5, 5), any(-5, 5), any(1, 20), any(1, 20), RGB(0, 0, 0)); break;
            case 8: dst.dc.TextOut(x, y, "Ag", 2); break;
            case 9: { POINT pts[3] = {{x, y}, {x + cx, y}, {x, y + cy}}; dst.dc.Polygon(pts, 3); break; }
            }
        }
        // GDI's GetPixel gives CLR_INVALID outside the clip, so the clip has to go before the
        // pixels are read.
        dst.dc.SelectClipRgn(nullptr);
        for (int y = 0; y < dst.h; y++)
            for (int x = 0; x < dst.w; x++) {
                if (clip.PtInRegion(x, y)) continue;
                ASSERT_EQ(RGB(1, 2, 3), dst.dc.GetPixel(x, y)) << round << ": " << x << "," << y;
            }
        // pen and brush end with this round, before dst does, so stock objects take their place in
        // the context first.
        dst.dc.SelectStockObject(BLACK_PEN);
        dst.dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(DcRobustness, HugeShapesCostWhatTheSurfaceShows)
{
    TestCanvas c(20, 20);
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // The box is 4000000000 wide, more than an int holds. Its outline lies far off the canvas, so
    // the 20 * 20 = 400 black pixels come from the brush.
    c.dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(400, c.Count(0));                        // the middle of a huge disc
    TestCanvas l(20, 20);
    l.dc.MoveTo(-2000000000, 10);
    // One pixel in each of the 20 columns is visible. Stepping through the whole line would take
    // 4000000000 steps.
    l.dc.LineTo(2000000000, 10);
    EXPECT_EQ(20, l.Count(0));
    l.dc.Rectangle(-2147483647, -2147483647, 2147483647, 2147483647);
    CRgn big;
    EXPECT_TRUE(big.CreateEllipticRgn(0, 0, 100, 3000000));
    CRect box;
    EXPECT_EQ(NULLREGION, big.GetRgnBox(&box));        // taller than any surface
    // Anisotropic mappings with tiny and huge extents stay in range.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2000000000, 2000000000);
    // Logical 5 maps to 5 * 2000000000 = 10000000000 device units, beyond an int. No pixel is
    // checked, the call just has to return.
    c.dc.Rectangle(0, 0, 5, 5);
    c.dc.SetMapMode(MM_TEXT);
}
