// The tab controls on the skin, as pixels: the skin bands around the tabs, the owner-drawn
// tabs on the skin with their text shortened by an end ellipsis; and the disabled list.
#include "src/ui/controls/SkinTabCtrl.h"
#include "src/ui/controls/SkinListCtrl.h"
#include "tests/src/ui/controls/SkinPattern.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/SysColor.h"
#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace {

const int kTabId = 1200;

COLORREF At(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// A dialog holding one tab control from its template, subclassed by the class under test;
// the class-wide look is put back afterwards.
class SkinTabs : public ::testing::Test
{
protected:
    SkinTabs() : m_nOldLook(CStyledTabCtrl::m_nLookFlags) {}
    ~SkinTabs() override
    {
        m_dlg.DestroyWindow();
        CStyledTabCtrl::m_nLookFlags = m_nOldLook;
    }
    void Open(CTabCtrl& tab, DWORD dwStyle)
    {
        static DLGITEMDEF items[1];
        items[0] = {"SysTabControl32", "", kTabId, WS_VISIBLE | dwStyle, 0, 4, 4, 200, 80};
        static DLGTEMPLATEDEF tmpl;
        tmpl = {9200, WS_POPUP | WS_VISIBLE, 0, 0, 0, 220, 100, "Print", "MS Sans Serif", 8, items, 1};
        ASSERT_TRUE(m_dlg.CreateIndirect(&tmpl));
        ASSERT_TRUE(tab.SubclassDlgItem(kTabId, &m_dlg));
        tab.InsertItem(0, "Labels");
        tab.InsertItem(1, "Printer settings and paper");
        tab.SetCurSel(1);
    }
    static QImage Shot(CWnd& wnd) { return wnd.GetQWidget()->grab().toImage(); }
    ScopedSkin m_skin;
    CDialog m_dlg;
    int m_nOldLook;
};

TEST_F(SkinTabs, TheSkinFillsTheBandAboveAndTheSidesOfTheTabRowOnly)
{
    CSkinTabCtrl tab;
    Open(tab, 0);
    const QImage img = Shot(tab);
    CRect rcTabs, rc1;
    ASSERT_TRUE(tab.GetItemRect(0, &rcTabs));
    ASSERT_TRUE(tab.GetItemRect(1, &rc1));
    rcTabs.UnionRect(&rcTabs, &rc1);
    CRect rc;
    tab.GetClientRect(&rc);
    // The chosen tab stands out over the band by 2 pixels.
    CRect rcRaised = rc1;
    rcRaised.InflateRect(2, 2, 2, 1);
    int nWrong = 0;
    auto check = [&](int x, int y) { nWrong += !rcRaised.PtInRect(CPoint(x, y)) && At(img, x, y) != SkinPixel(x, y); };
    // Above the tabs; left of them; right of them.
    for (int y = 0; y < rcTabs.top; y++)
        for (int x = 0; x < rc.right; x++) check(x, y);
    for (int y = 0; y < rcTabs.bottom; y++) {
        for (int x = 0; x < 2; x++) check(x, y);
        for (int x = rcTabs.right; x < rc.right; x++) check(x, y);
    }
    EXPECT_EQ(0, nWrong);
    // The display area keeps the control's own face; the unchosen tab is not skinned.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), At(img, rc.Width() / 2, rc.bottom - 10));
    EXPECT_NE(SkinPixel(rcTabs.left + 8, rcTabs.bottom - 4), At(img, rcTabs.left + 8, rcTabs.bottom - 4));
}

TEST_F(SkinTabs, AStyledTabIsSkinnedAndItsLongTextEndsInAnEllipsisWithinTheTab)
{
    CStyledTabCtrl::SetLookFlags(TRUE, 3);
    CStyledTabCtrl tab;
    Open(tab, TCS_FIXEDWIDTH);
    EXPECT_TRUE(tab.GetStyle() & TCS_OWNERDRAWFIXED) << "the look makes the tabs owner-drawn";
    tab.SetItemSize(CSize(90, 0));
    const QImage img = Shot(tab);
    CRect rc0, rc1;
    ASSERT_TRUE(tab.GetItemRect(0, &rc0));
    ASSERT_TRUE(tab.GetItemRect(1, &rc1));
    EXPECT_EQ(90, rc1.Width());
    // The unchosen tab's skin reaches 2 pixels below it, over the display area's edge.
    EXPECT_EQ(SkinPixel(rc0.left + 1, rc0.bottom + 1), At(img, rc0.left + 1, rc0.bottom + 1));
    EXPECT_EQ(SkinPixel(rc0.left + 1, rc0.top + 1), At(img, rc0.left + 1, rc0.top + 1));

    // The chosen tab's text: black, inside its tab less 3 pixels a side, and its last pixels
    // are the dots of the ellipsis, no taller than the dots themselves.
    CRect rcSel = rc1;
    rcSel.InflateRect(2, 2, 2, 1);
    int nLeft = INT_MAX, nRight = -1;
    for (int y = rcSel.top; y < rcSel.bottom; y++)
        for (int x = rcSel.left; x < rcSel.right; x++)
            if (At(img, x, y) == RGB(0, 0, 0)) { nLeft = std::min(nLeft, x); nRight = std::max(nRight, x); }
    ASSERT_GE(nRight, 0) << "no text drawn";
    EXPECT_GE(nLeft, rcSel.left + 3);
    EXPECT_LT(nRight, rcSel.right - 3);
    int nTop = INT_MAX, nBottom = -1;
    for (int y = rcSel.top; y < rcSel.bottom; y++)
        for (int x = nRight - 7; x <= nRight; x++)
            if (At(img, x, y) == RGB(0, 0, 0)) { nTop = std::min(nTop, y); nBottom = std::max(nBottom, y); }
    EXPECT_LE(nBottom - nTop, 2) << "the text ends in dots";
}

TEST_F(SkinTabs, WithoutALookTheTabsAreTheControlsOwn)
{
    CStyledTabCtrl::SetLookFlags(FALSE, 3);
    CStyledTabCtrl tab;
    Open(tab, 0);
    EXPECT_FALSE(tab.GetStyle() & TCS_OWNERDRAWFIXED);
}

TEST(SkinListCtrlTest, ADisabledListShowsOnlyTheSkin)
{
    ScopedSkin skin;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    CSkinListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 250, 150), &parent, 1));
    list.InsertColumn(0, "Track", LVCFMT_LEFT, 120);
    list.InsertItem(0, "Intro");
    list.InsertItem(1, "Outro");
    QWidget* view = list.GetQWidget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(nullptr, view);
    const QPoint at = view->mapTo(list.GetQWidget(), QPoint(0, 0));
    auto skinned = [&](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); y++)
            for (int x = 0; x < img.width(); x++) n += At(img, x, y) == SkinPixel(x + at.x(), y + at.y());
        return n;
    };
    EXPECT_LT(skinned(view->grab().toImage()), 10);
    list.EnableWindow(FALSE);
    const QImage img = view->grab().toImage();
    EXPECT_EQ(img.width() * img.height(), skinned(img));
    list.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
