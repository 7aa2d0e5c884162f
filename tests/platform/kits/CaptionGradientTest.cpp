// The docking bars' caption gradient: pixel by pixel the same as cutting the caption into 2^20
// steps and filling each, for every length up to 2048, and drawn along or up the caption.
#include "platform/kits/SizingControlBar.h"
#include "platform/gdi/Bitmap.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

namespace {

const COLORREF kFirst = RGB(10, 36, 106), kSecond = RGB(166, 202, 240);

// The caption as the step loop fills it: step i, when not empty, paints its pixels.
std::vector<COLORREF> StepLoop(int nLength, COLORREF c1, COLORREF c2)
{
    std::vector<COLORREF> out((size_t)nLength, 0);
    const int64_t n = 1 << 20;
    for (int64_t i = 0; i < n; i++) {
        const int64_t a = (nLength * i) >> 20, b = (nLength * (i + 1)) >> 20;
        if (a == b) continue;
        const COLORREF c = RGB((GetRValue(c1) * (n - i) + GetRValue(c2) * i) >> 20,
                               (GetGValue(c1) * (n - i) + GetGValue(c2) * i) >> 20,
                               (GetBValue(c1) * (n - i) + GetBValue(c2) * i) >> 20);
        for (int64_t p = a; p < b; p++) out[(size_t)p] = c;
    }
    return out;
}

TEST(CaptionGradient, EqualsTheStepLoopForEveryLengthUpTo2048)
{
    for (int nLength = 1; nLength <= 2048; nLength++) {
        const std::vector<COLORREF> loop = StepLoop(nLength, kFirst, kSecond);
        for (int p = 0; p < nLength; p++) {
            ASSERT_EQ(loop[(size_t)p], CaptionGradientColor(p, nLength, kFirst, kSecond))
                << "pixel " << p << " of " << nLength;
        }
    }
}

TEST(CaptionGradient, RunsFromTheFirstColourToNearlyTheSecond)
{
    EXPECT_EQ(kFirst, CaptionGradientColor(0, 300, kFirst, kSecond));
    // The last step is one short of 2^20: each channel stops just below the second colour.
    EXPECT_EQ(RGB(165, 201, 239), CaptionGradientColor(299, 300, kFirst, kSecond));
    // A one-pixel caption is covered by the last step only.
    EXPECT_EQ(RGB(0, 0, 0), CaptionGradientColor(0, 1, RGB(255, 255, 255), RGB(0, 0, 0)));
}

// A caption drawn into a bitmap: every column (or row from the bottom) has its pixel's colour.
TEST(CaptionGradient, IsDrawnLeftToRightOrBottomToTop)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 200, 120));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 200, 120, RGB(0, 0, 0));
    FillCaptionGradient(&dc, RECT{5, 4, 195, 22}, FALSE, kFirst, kSecond);
    for (int x = 5; x < 195; x++) {
        ASSERT_EQ(CaptionGradientColor(x - 5, 190, kFirst, kSecond), dc.GetPixel(x, 4)) << "x " << x;
        ASSERT_EQ(dc.GetPixel(x, 4), dc.GetPixel(x, 21)) << "x " << x;
    }
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(4, 10));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(195, 10));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(100, 22));

    FillCaptionGradient(&dc, RECT{30, 25, 50, 118}, TRUE, kFirst, kSecond);
    for (int y = 117; y >= 25; y--)
        ASSERT_EQ(CaptionGradientColor(117 - y, 93, kFirst, kSecond), dc.GetPixel(40, y)) << "y " << y;
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(40, 118));
    dc.SelectObject(pOld);
}

}
