// Hue, saturation and lightness changes of pictures: the integer conversions and the tables
// give fixed results, and 24-bit pictures hand blue in as the first component while palette
// pictures hand red, so the same hue shift turns them opposite ways round the wheel.
#include "src/view/ImageAdjust.h"
#include "src/core/NembraApp.h"
#include "platform/image/XImage.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

// The tables are the application's own, built as at start-up.
const CNembraApp& Tables()
{
    theApp.BuildLookupTables();
    return theApp;
}

struct HslCase
{
    const char* pszName;
    int nBpp;                   // 24: one pixel; 8: one palette entry
    COLORREF crIn;
    int nHue, nSaturation, nLightness;
    COLORREF crOut;
};
void PrintTo(const HslCase& c, std::ostream* os)
{
    *os << c.pszName << ": " << c.nBpp << "-bit 0x" << std::hex << c.crIn << std::dec << " by " << c.nHue
        << "/" << c.nSaturation << "/" << c.nLightness;
}

// A 2 x 2 picture of one colour, as a pixel or as palette entry 0 (entry 1 stays black).
CxImage OneColour(int nBpp, COLORREF cr)
{
    CxImage img;
    img.Create(2, 2, nBpp);
    if (nBpp == 24) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) img.SetPixelColor(x, y, cr);
    } else {
        img.SetPalette({{GetBValue(cr), GetGValue(cr), GetRValue(cr), 0}, {0, 0, 0, 0}});
    }
    return img;
}
COLORREF Colour(const CxImage& img)
{
    if (img.GetBpp() == 24) return img.GetPixelColor(1, 0);
    const CxImage::PaletteEntry& e = img.GetPalette()[0];
    return RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
}

class AdjustColour : public ::testing::TestWithParam<HslCase> {};

TEST_P(AdjustColour, GivesTheFixedResult)
{
    const HslCase& c = GetParam();
    HslAdjustParams p;
    p.nHue = c.nHue;
    p.nSaturation = c.nSaturation;
    p.nLightness = c.nLightness;
    p.pTables = &Tables();
    CxImage img = OneColour(c.nBpp, c.crIn);
    ASSERT_TRUE(AdjustImageHSL(img, p));
    EXPECT_EQ(c.crOut, Colour(img)) << std::hex << Colour(img);
    if (c.nBpp == 24) {
        // Every pixel of the picture went through, not only the first row.
        EXPECT_EQ(c.crOut, img.GetPixelColor(0, 1));
    } else {
        // The pixels are indexes and stay; the other palette entries pass too.
        EXPECT_EQ(0, img.GetPixelIndex(1, 1));
    }

    // The copy into a second picture gives the same and leaves the source alone.
    CxImage src = OneColour(c.nBpp, c.crIn), dst = OneColour(c.nBpp, 0x123456);
    p.pDest = &dst;
    ASSERT_TRUE(AdjustImageHSLInto(src, p));
    EXPECT_EQ(c.crOut, Colour(dst));
    EXPECT_EQ(c.crIn, Colour(src));
}

INSTANTIATE_TEST_SUITE_P(Vectors, AdjustColour, ::testing::Values(
    // White has no hue: it comes back from the conversion one short of full.
    HslCase{"WhiteHue", 24, 0xFFFFFF, 30, 0, 0, 0xFEFEFE},
    HslCase{"WhiteHuePalette", 8, 0xFFFFFF, 30, 0, 0, 0xFEFEFE},
    // A palette entry always passes the conversion, even with nothing to change.
    HslCase{"WhiteNoShiftPalette", 8, 0xFFFFFF, 0, 0, 0, 0xFEFEFE},
    HslCase{"WhiteNoShift", 24, 0xFFFFFF, 0, 0, 0, 0xFFFFFF},
    // Blue +120: green in a 24-bit picture, red in a palette picture.
    HslCase{"BlueHue120", 24, RGB(0, 0, 255), 120, 0, 0, RGB(0, 255, 0)},
    HslCase{"BlueHue120Palette", 8, RGB(0, 0, 255), 120, 0, 0, RGB(255, 0, 0)},
    // Lightness +-100 adds or takes 255, without a conversion for pixels.
    HslCase{"LightnessUp", 24, RGB(10, 128, 200), 0, 0, 100, 0xFFFFFF},
    HslCase{"LightnessDown", 24, RGB(10, 128, 200), 0, 0, -100, 0x000000},
    HslCase{"LightnessUpPalette", 8, RGB(10, 128, 200), 0, 0, 100, 0xFFFFFF},
    HslCase{"LightnessSmall", 24, RGB(10, 128, 200), 0, 0, 5, RGB(21, 139, 211)},
    // The hue wraps past 359 and below 0.
    HslCase{"HueWrapsUp", 8, RGB(255, 0, 255), 90, 0, 0, RGB(255, 123, 0)},      // 299 + 90
    HslCase{"HueWrapsDown", 8, RGB(255, 0, 0), -30, 0, 0, RGB(255, 0, 127)},
    // The saturation is held to 0..100: full, and grey.
    HslCase{"SaturationFull", 24, RGB(200, 100, 100), 0, 100, 0, RGB(255, 40, 40)},
    HslCase{"SaturationNone", 24, RGB(200, 100, 100), 0, -100, 0, RGB(147, 147, 147)}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(HslConversion, MatchesFixedValues)
{
    const CNembraApp& t = Tables();
    struct { int c1, c2, c3, h, s, l; } cases[] = {
        {255, 0, 0, 0, 100, 50},
        {0, 255, 0, 120, 100, 50},
        {0, 0, 255, 240, 100, 50},
        {128, 128, 128, 0, 0, 50},          // grey: no hue, no saturation
        {255, 0, 255, 299, 100, 50},        // the 60/d table's float cuts 300 down
        {200, 100, 100, 0, 47, 58},
    };
    for (const auto& c : cases) {
        int h = -1, s = -1, l = -1;
        RgbToHsl(c.c1, c.c2, c.c3, t, h, s, l);
        EXPECT_EQ(c.h, h) << c.c1 << "," << c.c2 << "," << c.c3;
        EXPECT_EQ(c.s, s) << c.c1 << "," << c.c2 << "," << c.c3;
        EXPECT_EQ(c.l, l) << c.c1 << "," << c.c2 << "," << c.c3;
    }
    struct { int h, s, l, c1, c2, c3; } back[] = {
        {0, 0, 100, 254, 254, 254},         // 2.55 as a float times 100 stays below 255
        {0, 0, 50, 127, 127, 127},
        {0, 100, 50, 255, 0, 0},
        {240, 100, 50, 0, 0, 255},
        {30, 100, 50, 255, 127, 0},
        {359, 100, 50, 255, 0, 4},
    };
    for (const auto& c : back) {
        int c1 = -1, c2 = -1, c3 = -1;
        HslToRgb(c.h, c.s, c.l, c1, c2, c3);
        EXPECT_EQ(c.c1, c1) << c.h << "/" << c.s << "/" << c.l;
        EXPECT_EQ(c.c2, c2) << c.h << "/" << c.s << "/" << c.l;
        EXPECT_EQ(c.c3, c3) << c.h << "/" << c.s << "/" << c.l;
    }
}

TEST(AdjustImage, RefusesWhatItCannotRead)
{
    HslAdjustParams p;
    p.nHue = 40;
    p.pTables = &Tables();
    CxImage empty;
    EXPECT_FALSE(AdjustImageHSL(empty, p));
    p.pDest = &empty;
    EXPECT_FALSE(AdjustImageHSLInto(empty, p));

    // A destination of another size, or another layout, is left as it was.
    const CxImage src = OneColour(24, RGB(0, 0, 255));
    struct { int w, h, bpp; } others[] = {{3, 2, 24}, {2, 3, 24}, {1, 1, 24}, {2, 2, 8}};
    for (const auto& o : others) {
        CxImage dst;
        dst.Create(o.w, o.h, o.bpp);
        const CxImage before = dst;
        p.pDest = &dst;
        EXPECT_FALSE(AdjustImageHSLInto(src, p)) << o.w << "x" << o.h << "x" << o.bpp;
        EXPECT_TRUE(std::equal(before.GetBits(), before.GetBits() + before.GetSize(), dst.GetBits()));
    }
}

// A picture large enough to be shared out in bands of rows comes out as if every row were
// adjusted alone: no band boundary is missed or done twice with the adjusted values.
TEST(AdjustImage, ALargePictureIsAdjustedInBandsAsRowByRow)
{
    HslAdjustParams p;
    p.nHue = 40;
    p.nSaturation = 30;
    p.nLightness = -20;
    p.pTables = &Tables();
    const int w = 1031, h = 1087;                          // above a million pixels, odd bands
    CxImage big;
    ASSERT_TRUE(big.Create(w, h, 24));
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y) {
        BYTE* row = big.GetBits(y);
        for (int x = 0; x < 3 * w; ++x) row[x] = (BYTE)((seed = seed * 1103515245u + 12345u) >> 16);
    }
    CxImage whole = big;
    ASSERT_TRUE(AdjustImageHSL(whole, p));
    int nDiffer = 0, nFirst = -1;
    for (int y = 0; y < h; ++y) {
        CxImage row;
        ASSERT_TRUE(row.Create(w, 1, 24));
        std::copy(big.GetBits(y), big.GetBits(y) + 3 * w, row.GetBits(0));
        ASSERT_TRUE(AdjustImageHSL(row, p));
        if (!std::equal(row.GetBits(0), row.GetBits(0) + 3 * w, whole.GetBits(y)) && nDiffer++ == 0) nFirst = y;
    }
    EXPECT_EQ(0, nDiffer) << "first row that differs: " << nFirst;
}

} // namespace
