// Shows a window with each skinned static, group box and button on the program's skin long
// enough for tools/screenshots.sh to photograph it; skipped otherwise.
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "src/ui/controls/BitmapCheckBox.h"
#include "src/ui/controls/GroupBox.h"
#include "src/ui/controls/IconStatic.h"
#include "src/ui/controls/ImageToggleButton.h"
#include "src/ui/controls/PlainStatic.h"
#include "src/ui/controls/SkinLabel.h"
#include "src/ui/controls/TransparentButton.h"
#include "src/ui/controls/TransparentStatic.h"
#include "tests/src/ui/SkinWindow.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>

namespace {

// Photographs are taken from outside, so the test checks only that the windows get created; how
// they look is left to whoever views the picture.
TEST(ControlsShot, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    // GTEST_SKIP returns from the test body, so an ordinary run makes neither the skin nor a
    // window.
    if (!hold) GTEST_SKIP() << "only for tools/screenshots.sh";
    // Text that is not a number gives 0, and the wait loop below then ends without a single pass.
    const int ms = std::atoi(hold);
    // Declared outside the inner block so that it outlives the window and the controls in it.
    const CStartupSkin skin;
    {
        CSkinParent wnd;
        // The group boxes reach x 510 and y 290, which leaves a margin of 10 at the right and
        // bottom of the 520 by 300 window.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Vintrello controls", WS_POPUP | WS_VISIBLE, 60, 60, 520, 300, nullptr, 0));
        CFont* pFont = &theApp.m_fontUIScaled;
        // The font is set after the subclassing because it needs a window. A control that fails is
        // reported, and the rest are still put up.
        auto text = [&](CWnd& c, LPCTSTR cls, LPCTSTR s, DWORD style, DWORD ex, CRect rc, UINT id) {
            EXPECT_TRUE(SubclassNew(c, wnd, cls, s, style, ex, rc, id));
            c.SetFont(pFont);
        };
        CGroupBox grpLabels, grpButtons, grpSwitch;
        // Set before the window exists, so the first paint already has it; the other member flags
        // here follow the same order.
        grpButtons.m_bBlackEdge = 1;
        text(grpLabels, "BUTTON", "Labels and statics", BS_GROUPBOX, 0, CRect(10, 10, 250, 170), 1);
        text(grpButtons, "BUTTON", "Check boxes", BS_GROUPBOX | BS_CENTER, WS_EX_STATICEDGE, CRect(265, 10, 510, 170), 2);
        text(grpSwitch, "BUTTON", "Sheet switch", BS_GROUPBOX | BS_FLAT, 0, CRect(10, 180, 510, 290), 3);

        CSkinLabel lblBlack, lblGrey, lblDark, lblCentre;
        lblDark.m_bDarkText = 1;
        text(lblBlack, "STATIC", "Skin label", 0, 0, CRect(22, 32, 240, 48), 10);
        text(lblGrey, "STATIC", "Skin label, disabled", 0, 0, CRect(22, 52, 240, 68), 11);
        lblGrey.EnableWindow(FALSE);
        text(lblDark, "STATIC", "Skin label, dark text", 0, 0, CRect(22, 72, 240, 88), 12);
        text(lblCentre, "STATIC", "Centred skin label", SS_CENTER, 0, CRect(22, 92, 240, 108), 13);
        CTransparentStatic stTransparent;
        CPlainStatic stPlain;
        CIconStatic icon;
        text(stTransparent, "STATIC", "Transparent static\r\non two lines", 0, 0, CRect(60, 114, 240, 144), 14);
        text(stPlain, "STATIC", "Plain static, centred", SS_CENTER, 0, CRect(22, 148, 240, 164), 15);
        text(icon, "STATIC", "", SS_ICON, 0, CRect(22, 114, 54, 146), 16);
        icon.SetIcon(theApp.LoadIcon(IDR_MAINFRAME));

        CTransparentButton chkOn, chkOff, radio;
        text(chkOn, "BUTTON", "Transparent check box", BS_AUTOCHECKBOX, 0, CRect(278, 32, 500, 50), 20);
        chkOn.SetCheck(BST_CHECKED);
        text(chkOff, "BUTTON", "Transparent, disabled", BS_AUTOCHECKBOX, 0, CRect(278, 54, 500, 72), 21);
        chkOff.EnableWindow(FALSE);
        text(radio, "BUTTON", "Transparent radio button", BS_AUTORADIOBUTTON, 0, CRect(278, 76, 500, 94), 22);
        CBitmapCheckBox bmpOff, bmpOn, bmpDisabled;
        const DWORD dwOwn = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
        // These go through their own Create and not the helper above, so the loop below has to
        // give them the font.
        bmpOff.Create("Image check box", dwOwn, CRect(278, 100, 500, 118), &wnd, 23);
        bmpOn.Create("Image check box, ticked", dwOwn, CRect(278, 120, 500, 138), &wnd, 24);
        bmpDisabled.Create("Image check box, disabled", dwOwn | WS_DISABLED, CRect(278, 140, 500, 158), &wnd, 25);
        for (CBitmapCheckBox* p : {&bmpOff, &bmpOn, &bmpDisabled}) p->SetFont(pFont);
        bmpOn.SetCheck(TRUE);

        CImageToggleButton swFront, swCase;
        swFront.m_bFront = 1;
        swCase.m_bCaseBooklet = 1;
        swCase.m_bFront = 0;
        text(swFront, "BUTTON", "", BS_PUSHBUTTON, 0, CRect(40, 220, 100, 240), 30);
        text(swCase, "BUTTON", "", BS_PUSHBUTTON, 0, CRect(300, 220, 360, 240), 31);

        // Each pass handles pending events for at most about 20 ms, then looks at the clock again.
        // With 3000 the loop ends at the first check that reads 3000 or more, so painting goes on
        // throughout.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Closed while the control objects, declared after it, are still alive.
        wnd.DestroyWindow();
    }
}

} // namespace
