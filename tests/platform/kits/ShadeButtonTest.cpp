// The shaded push button's faces: every shade type fills the button, the hot face is lighter
// and the pressed face darker than the normal one, and the same button looks the same twice.
#include "platform/kits/ShadeButton.h"
#include <gtest/gtest.h>
#include <QImage>
#include <string>

namespace {

double Brightness(const QImage& img)
{
    double sum = 0;
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) {
            QRgb p = img.pixel(x, y);
            sum += qRed(p) + qGreen(p) + qBlue(p);
        }
    return sum / (3.0 * img.width() * img.height());
}

std::string ShadeName(UINT nShade)
{
    switch (nShade) {
    case SHS_NOISE: return "Noise";
    case SHS_DIAGSHADE: return "DiagonalShade";
    case SHS_HSHADE: return "HorizontalShade";
    case SHS_VSHADE: return "VerticalShade";
    case SHS_HBUMP: return "HorizontalBump";
    case SHS_VBUMP: return "VerticalBump";
    case SHS_SOFTBUMP: return "SoftBump";
    case SHS_HARDBUMP: return "HardBump";
    case SHS_METAL: return "Metal";
    }
    return "Shade" + std::to_string(nShade);
}

class ShadeFaces : public ::testing::TestWithParam<UINT> {};

TEST_P(ShadeFaces, FillTheButtonAndFollowItsState)
{
    CShadeButton btn;
    btn.SetShade(GetParam(), 8, 10, 0, 0);
    const QImage normal = btn.FaceImage(0, 75, 23);
    ASSERT_EQ(75, normal.width());
    ASSERT_EQ(23, normal.height());
    EXPECT_GT(Brightness(btn.FaceImage(1, 75, 23)), Brightness(normal));
    EXPECT_LT(Brightness(btn.FaceImage(2, 75, 23)), Brightness(normal));
    CShadeButton again;
    again.SetShade(GetParam(), 8, 10, 0, 0);
    EXPECT_EQ(normal, again.FaceImage(0, 75, 23));
}

INSTANTIATE_TEST_SUITE_P(Types, ShadeFaces, ::testing::Values(
    (UINT)SHS_NOISE, (UINT)SHS_DIAGSHADE, (UINT)SHS_HSHADE, (UINT)SHS_VSHADE, (UINT)SHS_HBUMP,
    (UINT)SHS_VBUMP, (UINT)SHS_SOFTBUMP, (UINT)SHS_HARDBUMP, (UINT)SHS_METAL),
    [](const auto& info) { return ShadeName(info.param); });

TEST(ShadeColouring, MixesTheColourIntoTheFace)
{
    CShadeButton plain, red;
    plain.SetShade(SHS_NOISE, 0, 10, 0, 0);
    red.SetShade(SHS_NOISE, 0, 10, 100, RGB(255, 0, 0));
    QRgb p = red.FaceImage(0, 10, 10).pixel(5, 5);
    EXPECT_EQ(255, qRed(p));
    EXPECT_EQ(0, qGreen(p));
    EXPECT_NE(plain.FaceImage(0, 10, 10).pixel(5, 5), p);
}

} // namespace
