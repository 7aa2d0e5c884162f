// The layer's translation between Qt's and the platform's rectangles, points and colours: a
// RECT ends one past its last pixel (QRect::right() is the last pixel itself), and COLORREF
// keeps red in its low byte.
#include "platform/base/private/QtGeometry.h"
#include <gtest/gtest.h>

namespace {

TEST(QtGeometry, RectanglesEndOnePastTheirLastPixel)
{
    const RECT rc{2, 3, 12, 8};
    QRect q = ToQRect(rc);
    EXPECT_EQ(QRect(2, 3, 10, 5), q);
    EXPECT_EQ(11, q.right());
    EXPECT_EQ(7, q.bottom());
    RECT back = FromQRect(q);
    EXPECT_EQ(rc.left, back.left);
    EXPECT_EQ(rc.top, back.top);
    EXPECT_EQ(rc.right, back.right);
    EXPECT_EQ(rc.bottom, back.bottom);

    // An empty rectangle stays empty both ways.
    EXPECT_TRUE(ToQRect(RECT{5, 5, 5, 9}).isEmpty());
    RECT none = FromQRect(QRect(4, 6, 0, 0));
    EXPECT_EQ(4, none.right);
    EXPECT_EQ(6, none.bottom);
}

TEST(QtGeometry, PointsAndColoursKeepTheirParts)
{
    POINT pt = FromQPoint(ToQPoint(POINT{-7, 40}));
    EXPECT_EQ(-7, pt.x);
    EXPECT_EQ(40, pt.y);

    const COLORREF cr = RGB(0x12, 0x34, 0x56) | 0xFF000000u;   // the top byte is no colour
    EXPECT_EQ(QColor(0x12, 0x34, 0x56), ToQColor(cr));
    EXPECT_EQ(qRgb(0x12, 0x34, 0x56), ToQRgb(cr));
}

} // namespace
