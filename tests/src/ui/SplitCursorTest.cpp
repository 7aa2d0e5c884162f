// Cursor 437, the panels' sizing edges: the application loads it, a window shows it with its
// hot spot in the middle of the split bar, and only the bar and its arrows are drawn; the
// turned I-beam likewise shows only its beam.
#include "platform/app/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/Wnd.h"
#include "src/res/Resource.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {

// A window showing one of the program's cursors wherever the mouse is over it.
class CSplitWnd : public CWnd
{
public:
    UINT m_nCursor = IDC_CURSOR_HSPLIT;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        ::SetCursor(AfxGetApp()->LoadCursor(m_nCursor));
        return TRUE;
    }
};

// The cursor the window shows once the mouse moves to its middle.
QCursor CursorShownOver(CSplitWnd& wnd)
{
    QWidget* w = wnd.GetQWidget();
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    return w->cursor();
}

BEGIN_MESSAGE_MAP(CSplitWnd, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(SplitCursor, LoadsAndShowsWithItsHotSpotOnTheSplitBar)
{
    ASSERT_NE(nullptr, AfxGetApp());
    HCURSOR h = AfxGetApp()->LoadCursor(IDC_CURSOR_HSPLIT);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, AfxGetApp()->LoadCursor(IDC_CURSOR_HSPLIT));    // one shared cursor
    CSplitWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "split", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    const QCursor shown = CursorShownOver(wnd);
    wnd.DestroyWindow();
    EXPECT_EQ(QPoint(16, 16), shown.hotSpot());
    const QImage img = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(QSize(32, 32), img.size());
    // The hot spot is on the bar, black; the arrows' tips reach out to either side; the
    // corners and the room between bar and arrows away from the shafts show what is beneath.
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(16, 16));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(15, 6));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(4, 15));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(27, 16));
    EXPECT_EQ(0, qAlpha(img.pixel(0, 0)));
    EXPECT_EQ(0, qAlpha(img.pixel(31, 31)));
    EXPECT_EQ(0, qAlpha(img.pixel(11, 8)));
    EXPECT_EQ(0, qAlpha(img.pixel(20, 24)));
}

// The turned I-beam of text at 90 and 270 degrees: only the beam is drawn, the rest of its
// square shows what is beneath (it was once a magenta square).
TEST(SplitCursor, TheTurnedIBeamShowsOnlyItsBeam)
{
    ASSERT_NE(nullptr, AfxGetApp()->LoadCursor(IDC_CURSOR_ROTATED_IBEAM));
    CSplitWnd wnd;
    wnd.m_nCursor = IDC_CURSOR_ROTATED_IBEAM;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "beam", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    const QImage img = CursorShownOver(wnd).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    wnd.DestroyWindow();
    ASSERT_EQ(QSize(32, 32), img.size());
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(16, 15));
    EXPECT_EQ(qRgba(0, 0, 0, 255), img.pixel(6, 11));
    EXPECT_EQ(0, qAlpha(img.pixel(0, 0)));
    EXPECT_EQ(0, qAlpha(img.pixel(16, 5)));
}

} // namespace
