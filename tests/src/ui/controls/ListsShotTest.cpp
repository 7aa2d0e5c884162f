// Shows a window with the skinned tab controls, lists and edits on the program's skin long
// enough for tools/screenshots.sh to photograph it; skipped otherwise.
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "src/ui/ValueSlider.h"
#include "src/ui/controls/IconListBox.h"
#include "src/ui/controls/InPlaceEdit.h"
#include "src/ui/controls/SkinEdit.h"
#include "src/ui/controls/SkinListCtrl.h"
#include "src/ui/controls/SkinTabCtrl.h"
#include "platform/gdi/Bitmap.h"
#include "platform/window/ImageList.h"
#include "tests/src/ui/SkinWindow.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>

namespace {

// One popup window holds the controls as children; once they are filled, the Qt event loop runs
// for the requested time and the windows are destroyed. No picture is compared here: the checks
// only catch a window that can't be created or subclassed. The skin and the image list are
// declared before the controls and so outlive them.
TEST(ListsShot, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    if (!hold) GTEST_SKIP() << "only for tools/screenshots.sh";
    // Text without a number gives 0, and the wait loop then ends before its first pass.
    const int ms = std::atoi(hold);
    const CStartupSkin skin;
    // The look is one value for the whole class, so it is put back at the end for later tests in
    // this process. Once it has changed, the checks are EXPECT: an ASSERT would return early and
    // skip the restore.
    const int nOldLook = CStyledTabCtrl::m_nLookFlags;
    {
        CSkinParent wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Vintrello lists", WS_POPUP | WS_VISIBLE, 60, 60, 640, 420, nullptr, 0));
        CFont* pFont = &theApp.m_fontUIScaled;
        CImageList icons;
        CBitmap bmpIcons;
        // Magenta pixels go into the mask and stay transparent. If the bitmap doesn't load, no
        // image list is created and the test goes on.
        if (bmpIcons.LoadBitmap(IDB_ICONS16) && icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 26, 0))
            icons.Add(&bmpIcons, RGB(255, 0, 255));

        // Two tab controls: the skin around the control's own tabs, and the Print dialog's look.
        CSkinTabCtrl tabPlain;
        CStyledTabCtrl tabStyled;
        CTabCtrl* tabs[] = {&tabPlain, &tabStyled};
        CStyledTabCtrl::SetLookFlags(TRUE, 3);
        for (int i = 0; i < 2; i++) {
            // A plain control creates the window and Detach gives up its handle, so that temp's
            // destructor doesn't destroy it; the skinned object then takes over the existing
            // window.
            CTabCtrl temp;
            // The first control spans y 10 to 90, the second 100 to 180. Only the second has
            // fixed-width tabs, which the item width of 96 set below relies on.
            EXPECT_TRUE(temp.Create(WS_CHILD | WS_VISIBLE | (i ? TCS_FIXEDWIDTH : 0), CRect(10, 10 + i * 90, 300, 90 + i * 90), &wnd, 100 + i));
            HWND h = temp.Detach();
            EXPECT_TRUE(tabs[i]->SubclassWindow(h));
            tabs[i]->SetFont(pFont);
            tabs[i]->InsertItem(0, "Labels");
            tabs[i]->InsertItem(1, "Printer settings and paper");
            tabs[i]->InsertItem(2, "Sheets");
            tabs[i]->SetCurSel(1);
        }
        tabStyled.SetImageList(&icons);
        tabStyled.SetItemSize(CSize(96, 0));

        CIconListBox list;
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                                CRect(10, 200, 300, 300), &wnd, 110));
        list.SetFont(pFont);
        list.SetImageList(&icons);
        list.AddItem("Jewel case\r\nfront and back", 2);
        list.AddItem("DVD case", 5);
        list.AddItem("CD label", 8);
        list.SetCurSel(1);
        CIconListBox listOff;
        EXPECT_TRUE(listOff.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                                   CRect(10, 310, 300, 410), &wnd, 111));
        listOff.SetImageList(&icons);
        listOff.AddItem("Disabled: items on the skin", 3);
        listOff.AddItem("Second item", 4);
        listOff.EnableWindow(FALSE);

        CSkinListCtrl tracks, tracksOff;
        for (CSkinListCtrl* p : {&tracks, &tracksOff}) {
            const int y = p == &tracks ? 10 : 150;
            EXPECT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, CRect(320, y, 630, y + 130), &wnd, 120));
            p->SetFont(pFont);
            p->InsertColumn(0, "No.", LVCFMT_LEFT, 40);
            p->InsertColumn(1, "Name", LVCFMT_LEFT, 180);
            p->InsertColumn(2, "Time", LVCFMT_RIGHT, 60);
            const char* names[] = {"Intro", "Blue in Green", "Outro"};
            for (int i = 0; i < 3; i++) {
                // '1' + i is an int; the cast makes it a character again, so i = 2 gives "3.".
                p->InsertItem(i, CString(char('1' + i)) + ".");
                p->SetItemText(i, 1, names[i]);
                p->SetItemText(i, 2, i == 1 ? "5:37" : "1:05");
            }
        }
        tracksOff.EnableWindow(FALSE);

        CSkinEdit text;
        EXPECT_TRUE(text.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(320, 290, 630, 330), &wnd, 130));
        text.SetFont(pFont);
        text.SetWindowText("Display text on the skin: a click sets no caret.");
        CValueSlider slider;
        EXPECT_TRUE(slider.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(580, 340, 630, 358), &wnd, 131));
        slider.m_wndValue.m_nStyle = 1;
        // The box is a child of the slider, so the slider's window must exist first. Its 50 x 18
        // covers the slider exactly (580 to 630, 340 to 358).
        EXPECT_TRUE(slider.m_wndValue.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_RIGHT, CRect(0, 0, 50, 18), &slider, 132));
        slider.m_wndValue.SetFont(pFont);
        slider.m_wndValue.SetWindowText("+15");
        CInPlaceEdit field;
        field.m_strField = "Artist";
        EXPECT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(320, 370, 630, 410), &wnd, 133));
        field.SetWindowText("Album field editor\r\nsecond line");

        QElapsedTimer t;
        // Nothing paints unless events are processed; each pass is limited to 20 ms so that the
        // clock is checked again soon.
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Children go before their parents: the value box, then the slider, then the window.
        field.DestroyWindow();
        slider.m_wndValue.DestroyWindow();
        slider.DestroyWindow();
        listOff.DestroyWindow();
        list.DestroyWindow();
        wnd.DestroyWindow();
    }
    CStyledTabCtrl::m_nLookFlags = nOldLook;
}

} // namespace
