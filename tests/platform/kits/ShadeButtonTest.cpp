// The shaded push button's faces: every shade type fills the button, the hot face is lighter
// and the pressed face darker than the normal one, and the same button looks the same twice.
#include "platform/kits/ShadeButton.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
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

// The check mode: made as a check box, each click turns the check over and the icon follows it;
// made as a push button, clicks leave it unchecked and its one icon stays.
struct CheckModeCase { DWORD dwType; bool bCheckMode; };
void PrintTo(const CheckModeCase& c, std::ostream* os) { *os << "button type " << c.dwType; }
class ShadeCheckMode : public ::testing::TestWithParam<CheckModeCase> {};

TEST_P(ShadeCheckMode, ClicksTurnTheCheckAndTheIconFollows)
{
    const CheckModeCase& c = GetParam();
    // Stand-in handles: the dialog stays hidden, so the icons are never drawn.
    HICON hIn = (HICON)(UINT_PTR)0x11, hOut = (HICON)(UINT_PTR)0x22;
    const DLGITEMDEF items[] = {{"BUTTON", "", 1126, c.dwType | WS_TABSTOP, 0, 10, 10, 33, 28}};
    const DLGTEMPLATEDEF tmpl = {0, WS_POPUP, 0, 0, 0, 100, 60, "", "MS Sans Serif", 8, items, 1};
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl, nullptr));
    CShadeButton btn;
    ASSERT_TRUE(btn.SubclassDlgItem(1126, &dlg));
    btn.SetIcon(hIn, hOut);
    EXPECT_EQ(c.bCheckMode, btn.IsCheckMode() != FALSE);
    EXPECT_EQ(c.bCheckMode ? hOut : hIn, btn.CurrentIcon()) << "unchecked at the start";
    btn.SendMessage(BM_CLICK);
    EXPECT_EQ(c.bCheckMode ? BST_CHECKED : BST_UNCHECKED, btn.GetCheck());
    EXPECT_EQ(hIn, btn.CurrentIcon());
    btn.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_UNCHECKED, btn.GetCheck());
    EXPECT_EQ(c.bCheckMode ? hOut : hIn, btn.CurrentIcon());
    if (c.bCheckMode) {
        btn.SetCheck(BST_CHECKED);
        EXPECT_EQ(hIn, btn.CurrentIcon()) << "the program's check shows the first icon too";
    }
    btn.UnsubclassWindow();
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Types, ShadeCheckMode, ::testing::Values(
    CheckModeCase{BS_CHECKBOX, true}, CheckModeCase{BS_AUTOCHECKBOX, true}, CheckModeCase{BS_PUSHBUTTON, false}),
    [](const auto& info) { return info.param.bCheckMode ? "CheckBox" + std::to_string(info.index) : std::string("PushButton"); });

} // namespace
