// A transparent check box: its text sits on the window's skin, and disabling and enabling it
// again (its text changed meanwhile) leaves no trace of the text it showed before.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/TransparentButton.h"
#include <QImage>

namespace {

using TransparentButtonTest = SkinWindowTest;

const CRect kCheck(10, 50, 200, 70);

// Pixels of the band that show anything but the window's skin.
int InkIn(const QImage& shot, int x0, int x1)
{
    int n = 0;
    for (int y = kCheck.top; y < kCheck.bottom; y++)
        for (int x = x0; x < x1; x++)
            if (SkinWindowTest::At(shot, x, y) != SkinWindowTest::SkinAt(x, y)) n++;
    return n;
}

TEST_F(TransparentButtonTest, DisablingAndEnablingLeavesNoGhostText)
{
    CTransparentButton check;
    ASSERT_TRUE(SubclassNew(check, m_parent, "BUTTON", "Remember my choice", BS_AUTOCHECKBOX, 0, kCheck, 300));
    check.SetFont(&theApp.m_fontUIScaled);
    const QImage enabled = Shot();
    const int nTextStart = kCheck.left + 40;
    EXPECT_GT(InkIn(enabled, nTextStart, kCheck.right), 50) << "the text is drawn";
    EXPECT_EQ(0, InkIn(enabled, kCheck.right - 20, kCheck.right)) << "beside it only the skin";

    check.EnableWindow(FALSE);
    const QImage disabled = Shot();
    EXPECT_NE(enabled, disabled) << "greyed";
    check.EnableWindow(TRUE);
    EXPECT_EQ(enabled, Shot()) << "as before it was disabled";

    check.EnableWindow(FALSE);
    check.SetWindowText("A");
    check.EnableWindow(TRUE);
    const QImage after = Shot();
    EXPECT_EQ(0, InkIn(after, nTextStart, kCheck.right)) << "nothing left of the longer text";
    EXPECT_GT(InkIn(after, kCheck.left, nTextStart), 20) << "the box and the new text";
}

} // namespace
