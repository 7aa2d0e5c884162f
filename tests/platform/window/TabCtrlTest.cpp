// The tab control's item text set after insertion, and its display area: under the tab row,
// inside the frame, and the reverse of it for bLarger.
#include "platform/window/TabCtrl.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include <gtest/gtest.h>

namespace {

// Builds a tab control with two tabs in a popup window for each test, then checks item updates by
// mask and index, the display rectangle in both directions, and a child dialog placed in that
// rectangle. The rectangles compared are in the tab control's client coordinates, so screen
// rectangles are converted first. Teardown destroys the tab control before its parent.
class TabCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 1180));
        tab.InsertItem(0, "Front Cover");
        tab.InsertItem(1, "Back Cover");
    }
    void TearDown() override
    {
        tab.DestroyWindow();
        parent.DestroyWindow();
    }
    CString Text(int i)
    {
        char buf[64] = {};
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = sizeof(buf);
        // The marker text tells a refused index apart from a tab whose text is empty.
        return tab.GetItem(i, &item) ? CString(buf) : CString("(none)");
    }
    CWnd parent;
    CTabCtrl tab;
};

TEST_F(TabCtrlTest, SetItemChangesOnlyTheNamedFieldsOfThatTab)
{
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    // pszText is not const because GetItem writes through the same field; the cast suits a call
    // that only reads the text.
    item.pszText = const_cast<LPSTR>("Disc 1");
    EXPECT_TRUE(tab.SetItem(1, &item));
    EXPECT_STREQ("Front Cover", Text(0).GetString());
    EXPECT_STREQ("Disc 1", Text(1).GetString());
    EXPECT_FALSE(tab.SetItem(2, &item)) << "no third tab";
    EXPECT_FALSE(tab.SetItem(-1, &item));
    // pszText still points at "Disc 1" here, so the unchanged caption shows that the mask, not the
    // pointer, decides what is written.
    item.mask = TCIF_PARAM;
    item.lParam = 77;
    EXPECT_TRUE(tab.SetItem(0, &item));
    EXPECT_STREQ("Front Cover", Text(0).GetString()) << "a mask without TCIF_TEXT keeps the text";
    // A fresh structure, so the 77 read back cannot be left over from the one passed to SetItem.
    TCITEM back = {};
    back.mask = TCIF_PARAM;
    ASSERT_TRUE(tab.GetItem(0, &back));
    EXPECT_EQ(77, back.lParam);
}

TEST_F(TabCtrlTest, TheDisplayAreaLiesUnderTheTabsInsideTheFrameAndGoesBack)
{
    CRect rcTab;
    ASSERT_TRUE(tab.GetItemRect(0, &rcTab));
    CRect rc;
    tab.GetClientRect(&rc);
    // AdjustRect overwrites its argument, so the original is kept for comparison after the round
    // trip.
    const CRect rcClient = rc;
    tab.AdjustRect(FALSE, &rc);
    EXPECT_GT(rc.top, rcTab.bottom) << "below the tab row";
    EXPECT_GT(rc.left, rcClient.left);
    EXPECT_LT(rc.right, rcClient.right);
    EXPECT_LT(rc.bottom, rcClient.bottom);
    tab.AdjustRect(TRUE, &rc);
    EXPECT_EQ(rcClient, rc) << "bLarger undoes the display area";
}

// A page: a child dialog made on the tab control, placed in its display area, whose controls
// answer the page and whose commands reach the page, not the tab control's parent.
class CPage : public CDialog
{
public:
    int m_nClicks = 0;
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 1181 && HIWORD(wParam) == BN_CLICKED) m_nClicks++;
        return CDialog::OnCommand(wParam, lParam);
    }
};

TEST_F(TabCtrlTest, AChildDialogLivesInTheDisplayAreaAndHearsItsControls)
{
    static const DLGITEMDEF items[] = {{"BUTTON", "Edit", 1181, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 4, 4, 40, 14}};
    // The template leaves out WS_VISIBLE, so the page stays hidden until it has been moved into
    // the display area and shown.
    static const DLGTEMPLATEDEF tmpl = {0, WS_CHILD, 0, 0, 0, 120, 80, "", "MS Sans Serif", 8, items, 1};
    CPage page;
    ASSERT_TRUE(page.CreateIndirect(&tmpl, &tab));
    EXPECT_EQ(&tab, page.GetParent());
    CRect rc;
    tab.GetClientRect(&rc);
    tab.AdjustRect(FALSE, &rc);
    page.MoveWindow(&rc);
    page.ShowWindow(SW_SHOW);
    CRect rcPage;
    page.GetWindowRect(&rcPage);
    tab.ScreenToClient(&rcPage);
    EXPECT_EQ(rc, rcPage);
    EXPECT_TRUE(page.IsWindowVisible());
    // BM_CLICK makes the button notify its own parent, the page, with BN_CLICKED, which OnCommand
    // counts.
    page.GetDlgItem(1181)->SendMessage(BM_CLICK);
    EXPECT_EQ(1, page.m_nClicks);
    page.DestroyWindow();
}

} // namespace
