// The skinned label's text colours (black, grey while disabled, dark grey on request whatever
// its state) on a skin tiled from the label's own origin, and the transparent statics that
// draw on the skin beneath them.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/SkinLabel.h"
#include "src/ui/controls/PlainStatic.h"
#include "src/ui/controls/TransparentStatic.h"
#include "tests/support/TestSupport.h"
#include <QImage>

namespace {

struct LabelCase
{
    BYTE bDarkText;
    bool bEnabled;
    COLORREF crText;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << (c.bDarkText ? "dark text, " : "") << (c.bEnabled ? "enabled" : "disabled");
}

const CRect kLabel(13, 7, 163, 47);     // not on the window's tile grid

class SkinLabelColours : public SkinWindowTest, public ::testing::WithParamInterface<LabelCase>
{
protected:
    SkinLabelColours() { m_font.CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"); }
    CFont m_font;                       // wide strokes: whole pixels of the text's colour
};

TEST_P(SkinLabelColours, DrawTheTextOnTheLabelsOwnSkin)
{
    const LabelCase& c = GetParam();
    CSkinLabel label;
    label.m_bDarkText = c.bDarkText;
    ASSERT_TRUE(label.Create("HI", WS_CHILD | WS_VISIBLE, kLabel, &m_parent, 100));
    EXPECT_EQ(theApp.m_fontUIScaled.m_hObject, label.GetFont()->m_hObject) << "the interface font on creation";
    label.SetFont(&m_font);
    if (!c.bEnabled) label.EnableWindow(FALSE);
    EXPECT_EQ(c.bEnabled ? 1 : 0, label.m_bEnabled);

    const QImage shot = Shot();
    int nExact = 0, nDarker = 0, nWrongSkin = 0;
    for (int y = 0; y < kLabel.Height(); y++)
        for (int x = 0; x < kLabel.Width(); x++) {
            const COLORREF cr = At(shot, kLabel.left + x, kLabel.top + y);
            if (cr == c.crText) nExact++;
            if (GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < GetRValue(c.crText) + GetGValue(c.crText) + GetBValue(c.crText))
                nDarker++;
            // Right of the text only the skin shows, its tiles starting at the label's corner.
            if (x >= 60 && cr != SkinAt(x, y)) nWrongSkin++;
        }
    EXPECT_GT(nExact, 20) << "pixels of the text's colour";
    EXPECT_EQ(0, nDarker) << "pixels darker than the text";
    EXPECT_EQ(0, nWrongSkin);
}

INSTANTIATE_TEST_SUITE_P(States, SkinLabelColours, ::testing::Values(
    LabelCase{0, true, RGB(0, 0, 0)},
    LabelCase{0, false, RGB(0x80, 0x80, 0x80)},
    LabelCase{1, true, RGB(0x39, 0x39, 0x39)},
    LabelCase{1, false, RGB(0x39, 0x39, 0x39)}),
    [](const auto& info) { std::ostringstream os; PrintTo(info.param, &os); return CaseName(os.str()); });

using TransparentStatics = SkinWindowTest;

// Where the leftmost pixel of text lies in a row band of a static, or -1.
int FirstInk(const QImage& shot, const CRect& rc, std::function<COLORREF(int, int)> skin)
{
    for (int x = rc.left; x < rc.right; x++)
        for (int y = rc.top; y < rc.bottom; y++)
            if (SkinWindowTest::At(shot, x, y) != skin(x, y)) return x - rc.left;
    return -1;
}

TEST_F(TransparentStatics, DrawOnTheWindowsSkinAndOnlyThePlainOneCentres)
{
    CTransparentStatic left;
    CPlainStatic centred;
    const CRect rcLeft(13, 7, 213, 27), rcCentred(13, 37, 213, 57);
    ASSERT_TRUE(SubclassNew(left, m_parent, "STATIC", "Copies", SS_CENTER, 0, rcLeft, 100));
    ASSERT_TRUE(SubclassNew(centred, m_parent, "STATIC", "Copies", SS_CENTER, 0, rcCentred, 101));
    left.SetFont(&theApp.m_fontUIScaled);
    centred.SetFont(&theApp.m_fontUIScaled);
    const QImage shot = Shot();
    auto skin = [](int x, int y) { return SkinAt(x, y); };     // the window's own tiles
    EXPECT_EQ(0, FirstInk(shot, rcLeft, skin) / 3) << "from the left edge";
    const int nCentred = FirstInk(shot, rcCentred, skin);
    EXPECT_GT(nCentred, 70) << "centred in 200 pixels";
    EXPECT_LT(nCentred, 100);
}

} // namespace
