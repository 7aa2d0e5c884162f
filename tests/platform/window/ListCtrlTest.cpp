// The report-view list: columns and rows of texts with item data, rectangles that hit-testing
// gives back, the header as a window, and a class's WM_PAINT taking over the rows' area.
#include "platform/window/ListCtrl.h"
#include "platform/window/PaintDC.h"
#include "platform/gdi/Dc.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>
#include <QWidget>

namespace {

// The fixture builds a report list with three columns and three rows, each row having a number, a
// name and item data. One test changes rows and columns and follows where texts and data move;
// another compares rectangles with hit-testing. The last makes a second list of a derived class,
// renders its row area to images and counts pixels to tell whose painting was used.
class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(10, 10, 310, 210), &parent, 1035));
        list.InsertColumn(0, "No.", LVCFMT_LEFT, 40);
        list.InsertColumn(1, "Name", LVCFMT_LEFT, 150);
        list.InsertColumn(2, "Time", LVCFMT_RIGHT, 60);
        // Row 0 gets "1.", "Track A" and data 100, row 2 "3.", "Track C" and 102. The third column
        // stays empty.
        for (int i = 0; i < 3; i++) {
            const CString n = CString(char('1' + i)) + ".";
            list.InsertItem(i, n);
            list.SetItemText(i, 1, CString("Track ") + char('A' + i));
            list.SetItemData(i, (DWORD_PTR)(100 + i));
        }
    }
    void TearDown() override
    {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CListCtrl list;
};

TEST_F(ListCtrlTest, RowsKeepTextsAndDataWhereverTheyAreInserted)
{
    EXPECT_EQ(3, list.GetItemCount());
    // The new row pushes the old row 1 to index 2, where its texts and its data 101 must follow.
    // The new row itself starts with data 0.
    EXPECT_EQ(1, list.InsertItem(1, "x"));
    EXPECT_STREQ("2.", list.GetItemText(2, 0).GetString());
    EXPECT_STREQ("Track B", list.GetItemText(2, 1).GetString());
    EXPECT_EQ(101u, list.GetItemData(2));
    EXPECT_EQ(0u, list.GetItemData(1));
    EXPECT_TRUE(list.SetItemText(1, 2, "0:0\xE9"));
    EXPECT_STREQ("0:0\xE9", list.GetItemText(1, 2).GetString());
    // A row or column that does not exist makes the setters return FALSE and the getters return an
    // empty text or 0.
    EXPECT_FALSE(list.SetItemText(9, 1, "no row"));
    EXPECT_FALSE(list.SetItemText(0, 3, "no column"));
    EXPECT_TRUE(list.GetItemText(0, 7).IsEmpty());
    EXPECT_EQ(0u, list.GetItemData(-1));
    EXPECT_TRUE(list.DeleteItem(0));
    // Four rows less one leaves indexes 0 to 2, so 3 is out of range, and "x" has moved up to row
    // 0.
    EXPECT_FALSE(list.DeleteItem(3));
    EXPECT_STREQ("x", list.GetItemText(0, 0).GetString());
    // Texts move with their columns: "Track B" goes from column 1 to column 2, and the new column
    // is empty.
    EXPECT_EQ(1, list.InsertColumn(1, "Artist", LVCFMT_LEFT, 30)) << "a column put in between";
    EXPECT_STREQ("Track B", list.GetItemText(1, 2).GetString());
    EXPECT_TRUE(list.GetItemText(1, 1).IsEmpty());
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(ListCtrlTest, RectanglesAndHitTestingAgreeBelowTheHeader)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(pHeader, list.GetHeaderCtrl()) << "one header window";
    EXPECT_EQ(3, pHeader->GetItemCount());
    CRect rcHead;
    ASSERT_TRUE(pHeader->GetItemRect(1, &rcHead));
    // Column 1 begins after the 40 pixels of column 0 and ends at 40 + 150 = 190.
    EXPECT_EQ(40, rcHead.left);
    EXPECT_EQ(190, rcHead.right);
    CRect rc0, rc1, rcCell;
    ASSERT_TRUE(list.GetItemRect(0, &rc0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &rc1, LVIR_BOUNDS));
    // Row rectangles are measured from the top of the whole list, header included, and not from
    // the top of the row area.
    EXPECT_GE(rc0.top, rcHead.Height()) << "rows start below the header";
    EXPECT_EQ(rc0.bottom, rc1.top);
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, rcCell));
    EXPECT_EQ(rc1.top, rcCell.top);
    EXPECT_EQ(60, rcCell.Width());
    EXPECT_EQ(rc0.left + 190, rcCell.left);
    EXPECT_EQ(1, list.HitTest(CPoint(rcCell.left + 2, rcCell.top + 1)));
    EXPECT_EQ(0, list.HitTest(CPoint(5, rc0.bottom - 1)));
    EXPECT_EQ(-1, list.HitTest(CPoint(5, rcHead.bottom - 2))) << "the header is no row";
    // This point is inside the 200 pixel high list but below its three rows.
    EXPECT_EQ(-1, list.HitTest(CPoint(5, 190)));
    EXPECT_FALSE(list.GetItemRect(3, &rc0, LVIR_BOUNDS));
}

// A list whose class paints the rows' area itself while disabled.
class CGreenWhenDisabled : public CListCtrl
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint()
    {
        // Default hands the message to the list's own drawing. The CPaintDC is created just on the
        // other path, because it begins and ends the paint itself and Default would find nothing
        // left to draw.
        if (IsWindowEnabled()) {
            Default();
            return;
        }
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 200, 0));
    }
};

BEGIN_MESSAGE_MAP(CGreenWhenDisabled, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

int GreenPixels(const QImage& img)
{
    // Each comparison adds 1 when true. The match is exact, which suits a solid fill.
    int n = 0;
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) n += img.pixelColor(x, y) == QColor(0, 200, 0);
    return n;
}

int DarkPixels(const QImage& img)
{
    // A grey level under 96 counts as dark, so text is found without relying on its exact colour
    // or smoothing.
    int n = 0;
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) n += qGray(img.pixel(x, y)) < 96;
    return n;
}

TEST_F(ListCtrlTest, AClassPaintTakesOverTheRowsAndItsDefaultIsTheListsDrawing)
{
    CGreenWhenDisabled green;
    ASSERT_TRUE(green.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 220, 210, 290), &parent, 1036));
    green.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    green.InsertItem(0, "Track");
    // This is the name Qt gives the viewport of a scroll area. Grabbing it leaves out the header,
    // and each grab renders the widget again, so it shows the current enabled state.
    QWidget* view = green.GetQWidget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(nullptr, view);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(0, GreenPixels(shown));
    EXPECT_GT(DarkPixels(shown), 0) << "the list draws its row's text";
    green.EnableWindow(FALSE);
    const QImage img = view->grab().toImage();
    // Every pixel must be green: the paint has to cover the row area fully, with none of the
    // list's drawing left.
    EXPECT_EQ(img.width() * img.height(), GreenPixels(img));
    green.EnableWindow(TRUE);
    EXPECT_EQ(0, GreenPixels(view->grab().toImage()));
    green.DestroyWindow();
}

} // namespace
