// Cursor 437, the panels' sizing edges: the application loads it, its hot spot is the middle
// of its split bar, and only the bar and its arrows are drawn.
#include "platform/app/WinApp.h"
#include "platform/window/private/IconData.h"
#include "src/res/Resource.h"
#include <gtest/gtest.h>
#include <QCursor>
#include <QImage>

TEST(SplitCursor, LoadsWithItsHotSpotOnTheSplitBar)
{
    ASSERT_NE(nullptr, AfxGetApp());
    HCURSOR h = AfxGetApp()->LoadCursor(IDC_CURSOR_HSPLIT);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, AfxGetApp()->LoadCursor(IDC_CURSOR_HSPLIT));    // one shared cursor
    const QImage img = PixmapFromIcon(h).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(QSize(32, 32), img.size());
    EXPECT_EQ(QPoint(16, 16), h->cursor.hotSpot());
    // The hot spot is on the bar, black; the arrows' tips reach out to either side; the
    // corners and the room between bar and arrows above the shafts show what is beneath.
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(16, 16));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(15, 6));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(4, 15));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(27, 16));
    EXPECT_EQ(0, qAlpha(img.pixel(0, 0)));
    EXPECT_EQ(0, qAlpha(img.pixel(31, 31)));
    EXPECT_EQ(0, qAlpha(img.pixel(11, 8)));
    EXPECT_EQ(0, qAlpha(img.pixel(20, 24)));
}
