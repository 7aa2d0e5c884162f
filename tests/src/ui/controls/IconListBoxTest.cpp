// The icon list: each item as high as its word-wrapped text (or its icon) plus margins, the
// list's records of the icons, and a disabled list showing its items on the skin.
#include "src/ui/controls/IconListBox.h"
#include "tests/src/ui/controls/SkinPattern.h"
#include "platform/window/ImageList.h"
#include "platform/window/SysColor.h"
#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

namespace {

// Builds a 200 by 250 pixel owner-drawn list in a popup window, takes the line height of the
// list's font and makes two opaque red icons. Expected heights are worked out from that line
// height, so they hold for whatever font is in use. The tests attach the icons themselves, before
// adding items, because an item's height depends on the icon's. They then compare item heights,
// data and rectangles, or the pixels of a grabbed picture.
class IconListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "new", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                                CRect(10, 10, 210, 260), &parent, 1130));
        CDC* pDC = list.GetDC();
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        list.ReleaseDC(pDC);
        nLine = (int)tm.tmHeight;
        ASSERT_TRUE(icons.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 0));
        // 64 by 32 pixels make two 32-pixel images, and with no magenta in them the mask leaves
        // nothing clear. The bitmap is taken out of its DC while the image list reads it, as GDI
        // does not let a bitmap selected into a DC be used freely elsewhere; selecting it again
        // gives pic back the pairing it began with.
        MemDC pic(64, 32, RGB(200, 0, 0));
        pic.dc.SelectObject(pic.pOld);
        icons.Add(&pic.bmp, RGB(255, 0, 255));
        pic.pOld = pic.dc.SelectObject(&pic.bmp);
    }
    void TearDown() override
    {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CIconListBox list;
    CImageList icons;
    int nLine = 0;
};

struct MeasureCase { const char* pszName; const char* pszText; bool bIcons; int nLines; };
void PrintTo(const MeasureCase& c, std::ostream* os)
{
    *os << '"' << c.pszText << '"' << (c.bIcons ? " with 32-pixel icons" : " without icons") << ": " << c.nLines << " lines";
}
class IconListMeasure : public IconListTest, public ::testing::WithParamInterface<MeasureCase> {};
TEST_P(IconListMeasure, AnItemIsItsTextOrIconHeightAndFourMore)
{
    const MeasureCase& c = GetParam();
    if (c.bIcons) list.SetImageList(&icons);
    // The list takes the icon height from the image list, and it stays 0 when none is set.
    EXPECT_EQ(c.bIcons ? 32 : 0, list.m_cyIcon);
    const int nItem = list.AddItem(c.pszText, 0);
    ASSERT_EQ(0, nItem);
    // The taller of text and icon decides, the icon counting as 32 + 4 = 36. With lines of 16
    // pixels, one line beside an icon gives 36 + 4 = 40, while three lines give 48 + 4 = 52 with
    // or without one.
    int nExpected = c.nLines * nLine;
    if (c.bIcons && nExpected < 36) nExpected = 36;
    EXPECT_EQ(nExpected + 4, list.GetItemHeight(nItem));
}
INSTANTIATE_TEST_SUITE_P(Texts, IconListMeasure, ::testing::Values(
    MeasureCase{"OneLine", "Jewel case", false, 1},
    MeasureCase{"OneLineBesideAnIcon", "Jewel case", true, 1},
    MeasureCase{"ThreeLines", "CD label\r\nJewel case\r\nDVD case", false, 3},
    MeasureCase{"ThreeLinesBesideAnIcon", "CD label\r\nJewel case\r\nDVD case", true, 3},
    MeasureCase{"WrappedAtTheListsWidth", "a b c d e f g h i j k l m n o p q r s t u v w x y z", false, 2},
    MeasureCase{"TabsExpandOnOneLine", "CD\tlabel", false, 1}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(IconListTest, ItemsKeepTheirIconRecordsUntilRemoved)
{
    list.SetImageList(&icons);
    EXPECT_EQ(0, list.AddItem("Single CD", 1));
    EXPECT_EQ(1, list.AddItem("Double CD", 0));
    EXPECT_NE(0u, list.GetItemData(0));
    EXPECT_NE(list.GetItemData(0), list.GetItemData(1));
    // Index 2 is one past the end. LB_ERR is -1, which in the unsigned item data has every bit
    // set, so a caller has to compare with the cast value and cannot test for a negative one.
    EXPECT_EQ((DWORD_PTR)(LONG_PTR)LB_ERR, list.GetItemData(2));
    CRect rc0, rc1;
    ASSERT_EQ(LB_OKAY, list.GetItemRect(0, &rc0));
    ASSERT_EQ(LB_OKAY, list.GetItemRect(1, &rc1));
    // The items stack without a gap, the second starting where the first ends.
    EXPECT_EQ(rc0.bottom, rc1.top);
    EXPECT_EQ(LB_ERR, list.GetItemRect(2, &rc0));
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
}

TEST_F(IconListTest, ADisabledListShowsItsItemsOnTheSkin)
{
    ScopedSkin skin;
    list.SetImageList(&icons);
    list.AddItem("Jewel case", 0);
    list.EnableWindow(FALSE);
    const QImage img = list.GetQWidget()->grab().toImage();
    CRect rc;
    list.GetItemRect(0, &rc);
    auto at = [&](int x, int y) { const QRgb p = img.pixel(x, y); return RGB(qRed(p), qGreen(p), qBlue(p)); };
    EXPECT_EQ(SkinPixel(rc.right - 2, rc.top + 1), at(rc.right - 2, rc.top + 1)) << "the item's ground is the skin";
    EXPECT_EQ(SkinPixel(rc.left + 1, rc.bottom + 5), at(rc.left + 1, rc.bottom + 5)) << "below the items too";
    // The middle of the 32-pixel icon, whose corner lies 3 pixels right of and 2 below the item's.
    EXPECT_EQ(RGB(200, 0, 0), at(rc.left + 3 + 16, rc.top + 2 + 16)) << "the icon on it";
    int nText = 0;
    // The icon ends at 3 + 32 = 35, so counting from 38 leaves it out. Only pixels of exactly the
    // window text colour count; blended edges do not, which is why one match is enough.
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left + 38; x < rc.right; x++) nText += at(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(nText, 0) << "and the text";
}

} // namespace
