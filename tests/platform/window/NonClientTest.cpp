// The non-client area: a window's WM_NCCALCSIZE answer insets its client area, and everything
// in client coordinates (client rectangle, children, conversions, painting, mouse points)
// starts at the inset corner; WM_NCHITTEST decides whether a mouse event is a client message
// or a WM_NC* one; WM_NCPAINT draws the frame before the client.
#include "platform/window/Wnd.h"
#include "platform/window/PaintDC.h"
#include "platform/window/private/WndBridge.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

namespace {

constexpr int kLeft = 5, kTop = 20, kRight = 5, kBottom = 5;
constexpr int kCloseWidth = 16;
constexpr COLORREF kFrameColour = RGB(200, 0, 0), kClientColour = RGB(0, 0, 200);

struct Heard
{
    UINT message;
    WPARAM wParam;
    CPoint pt;
};

// A child with a frame of 5/20/5/5: a caption band with a close box at its right end, and edges.
class CFramedWnd : public CWnd
{
public:
    int m_nTop = kTop;
    int m_nCalcs = 0;
    std::vector<Heard> m_log;
    std::vector<UINT> m_paints;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
    {
        m_nCalcs++;
        RECT& rc = lpncsp->rgrc[0];
        rc.left += kLeft; rc.top += m_nTop; rc.right -= kRight; rc.bottom -= kBottom;
    }
    afx_msg LRESULT OnNcHitTest(CPoint pt)
    {
        CRect rc;
        GetWindowRect(&rc);
        if (!rc.PtInRect(pt)) return HTNOWHERE;
        pt -= rc.TopLeft();
        if (pt.y < m_nTop) return pt.x >= rc.Width() - kCloseWidth ? HTCLOSE : HTCAPTION;
        if (pt.x < kLeft) return HTLEFT;
        if (pt.x >= rc.Width() - kRight) return HTRIGHT;
        if (pt.y >= rc.Height() - kBottom) return HTBOTTOM;
        return HTCLIENT;
    }
    afx_msg BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message)
    {
        m_log.push_back({WM_SETCURSOR, nHitTest, CPoint((int)message, 0)});
        return TRUE;
    }
    void Log(UINT message, UINT n, CPoint pt) { m_log.push_back({message, n, pt}); }
    afx_msg void OnNcLButtonDown(UINT n, CPoint pt) { Log(WM_NCLBUTTONDOWN, n, pt); }
    afx_msg void OnNcLButtonUp(UINT n, CPoint pt) { Log(WM_NCLBUTTONUP, n, pt); }
    afx_msg void OnNcLButtonDblClk(UINT n, CPoint pt) { Log(WM_NCLBUTTONDBLCLK, n, pt); }
    afx_msg void OnNcMouseMove(UINT n, CPoint pt) { Log(WM_NCMOUSEMOVE, n, pt); }
    afx_msg void OnLButtonDown(UINT n, CPoint pt) { Log(WM_LBUTTONDOWN, n, pt); }
    afx_msg void OnLButtonUp(UINT n, CPoint pt) { Log(WM_LBUTTONUP, n, pt); }
    afx_msg void OnMouseMove(UINT n, CPoint pt) { Log(WM_MOUSEMOVE, n, pt); }
    afx_msg void OnNcPaint()
    {
        m_paints.push_back(WM_NCPAINT);
        CWindowDC dc(this);
        CRect rc;
        GetWindowRect(&rc);
        dc.FillSolidRect(0, 0, rc.Width(), rc.Height(), kFrameColour);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint()
    {
        m_paints.push_back(WM_PAINT);
        CPaintDC dc(this);
        // Far more than the client: the context keeps it to the client area.
        dc.FillSolidRect(-50, -50, 1000, 1000, kClientColour);
    }
};

BEGIN_MESSAGE_MAP(CFramedWnd, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

class NonClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0));
        ASSERT_TRUE(framed.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 130), &parent, 1));
        ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &framed, 2));
    }
    void TearDown() override { parent.DestroyWindow(); }
    QWidget* W() { return framed.GetQWidget(); }
    CPoint WindowCorner()
    {
        CRect rc;
        framed.GetWindowRect(&rc);
        return rc.TopLeft();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent e(type, QPointF(at), W()->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
        QApplication::sendEvent(W(), &e);
    }
    COLORREF Pixel(int x, int y)
    {
        const QRgb c = CWndBridge::FromHandle(framed.m_hWnd)->Backing().pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    CWnd parent;
    CFramedWnd framed;
    CWnd inner;
};

TEST_F(NonClient, TheClientAreaIsTheWindowLessItsFrameForRectanglesChildrenAndConversions)
{
    CRect rc;
    framed.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 190, 95), rc);
    framed.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    EXPECT_EQ(CRect(10, 10, 210, 130), rc);      // the window itself keeps its place
    const CPoint corner = WindowCorner();
    CPoint pt(0, 0);
    framed.ClientToScreen(&pt);
    EXPECT_EQ(corner + CPoint(kLeft, kTop), pt);
    framed.ScreenToClient(&pt);
    EXPECT_EQ(CPoint(0, 0), pt);
    // A child at client (0, 0) stands at the client area's corner on screen.
    inner.GetWindowRect(&rc);
    EXPECT_EQ(CRect(corner + CPoint(kLeft, kTop), CSize(20, 20)), rc);
    framed.ScreenToClient(&rc);
    EXPECT_EQ(CRect(0, 0, 20, 20), rc);
    inner.MoveWindow(30, 40, 10, 10);
    inner.GetWindowRect(&rc);
    EXPECT_EQ(corner + CPoint(kLeft + 30, kTop + 40), rc.TopLeft());

    // A new size asks again; a changed frame is asked for with SWP_FRAMECHANGED, and the
    // children move with the client area.
    const int nCalcs = framed.m_nCalcs;
    framed.MoveWindow(10, 10, 300, 150);
    EXPECT_GT(framed.m_nCalcs, nCalcs);
    framed.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 290, 125), rc);
    framed.m_nTop = 30;
    framed.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    framed.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 290, 115), rc);
    inner.GetWindowRect(&rc);
    framed.ScreenToClient(&rc);
    EXPECT_EQ(CRect(30, 40, 40, 50), rc);
}

struct ClickCase
{
    const char* pszName;
    QPoint at;                           // in the widget, which is the whole window
    UINT nDown;                          // the message the press arrives as
    UINT nUp;
    int nHit;                            // the hit code WM_SETCURSOR and an NC message carry
    CPoint ptClient;                     // the client point of a client message
};
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.pszName << " at (" << c.at.x() << ", " << c.at.y() << ")";
}

class NonClientClicks : public NonClient, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(NonClientClicks, ArriveAsTheMessageTheHitCodeGives)
{
    const ClickCase& c = GetParam();
    Mouse(QEvent::MouseButtonPress, c.at);
    Mouse(QEvent::MouseButtonRelease, c.at);
    ASSERT_EQ(4u, framed.m_log.size());
    EXPECT_EQ((UINT)WM_SETCURSOR, framed.m_log[0].message);
    EXPECT_EQ((WPARAM)c.nHit, framed.m_log[0].wParam);
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, (UINT)framed.m_log[0].pt.x);
    EXPECT_EQ(c.nDown, framed.m_log[1].message);
    EXPECT_EQ(c.nUp, framed.m_log[3].message);
    if (c.nHit == HTCLIENT) {
        EXPECT_EQ((WPARAM)MK_LBUTTON, framed.m_log[1].wParam);
        EXPECT_EQ(c.ptClient, framed.m_log[1].pt);
        EXPECT_EQ(c.ptClient, framed.m_log[3].pt);
    } else {
        // The hit code and the screen point.
        const CPoint screen = WindowCorner() + CPoint(c.at.x(), c.at.y());
        EXPECT_EQ((WPARAM)c.nHit, framed.m_log[1].wParam);
        EXPECT_EQ(screen, framed.m_log[1].pt);
        EXPECT_EQ((WPARAM)c.nHit, framed.m_log[3].wParam);
        EXPECT_EQ(screen, framed.m_log[3].pt);
    }
}

INSTANTIATE_TEST_SUITE_P(InTheFrameAndTheClient, NonClientClicks, ::testing::Values(
    ClickCase{"ClientCorner", QPoint(5, 20), WM_LBUTTONDOWN, WM_LBUTTONUP, HTCLIENT, CPoint(0, 0)},
    ClickCase{"ClientFarCorner", QPoint(194, 114), WM_LBUTTONDOWN, WM_LBUTTONUP, HTCLIENT, CPoint(189, 94)},
    ClickCase{"Caption", QPoint(100, 10), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTCAPTION, CPoint()},
    ClickCase{"CaptionLastRow", QPoint(5, 19), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTCAPTION, CPoint()},
    ClickCase{"CloseBox", QPoint(190, 5), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTCLOSE, CPoint()},
    ClickCase{"LeftEdge", QPoint(4, 60), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTLEFT, CPoint()},
    ClickCase{"RightEdge", QPoint(195, 60), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTRIGHT, CPoint()},
    ClickCase{"BottomEdge", QPoint(100, 115), WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, HTBOTTOM, CPoint()}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(NonClient, FrameMovesAndDoubleClicksAreNonClientButACaptureHearsClientPoints)
{
    Mouse(QEvent::MouseMove, QPoint(60, 8));
    Mouse(QEvent::MouseButtonDblClick, QPoint(60, 8));
    ASSERT_EQ(4u, framed.m_log.size());
    EXPECT_EQ((UINT)WM_NCMOUSEMOVE, framed.m_log[1].message);
    EXPECT_EQ((WPARAM)HTCAPTION, framed.m_log[1].wParam);
    EXPECT_EQ(WindowCorner() + CPoint(60, 8), framed.m_log[1].pt);
    EXPECT_EQ((UINT)WM_NCLBUTTONDBLCLK, framed.m_log[3].message);
    // A window dragging its frame captures the mouse: it hears client messages wherever the
    // mouse goes, in client coordinates, with no hit test.
    framed.m_log.clear();
    framed.SetCapture();
    Mouse(QEvent::MouseMove, QPoint(2, 3));
    ReleaseCapture();
    ASSERT_EQ(1u, framed.m_log.size());
    EXPECT_EQ((UINT)WM_MOUSEMOVE, framed.m_log[0].message);
    EXPECT_EQ(CPoint(2 - kLeft, 3 - kTop), framed.m_log[0].pt);
}

TEST_F(NonClient, TheFrameIsPaintedFirstAndTheClientInsideIt)
{
    W()->grab();
    ASSERT_EQ((std::vector<UINT>{WM_NCPAINT, WM_PAINT}), framed.m_paints);
    // The window context's origin is the window's corner; the client context's the client's,
    // and it draws nowhere else.
    EXPECT_EQ(kFrameColour, Pixel(0, 0));
    EXPECT_EQ(kFrameColour, Pixel(4, 60));
    EXPECT_EQ(kFrameColour, Pixel(100, 19));
    EXPECT_EQ(kClientColour, Pixel(5, 20));
    EXPECT_EQ(kClientColour, Pixel(194, 114));
    EXPECT_EQ(kFrameColour, Pixel(195, 114));
    EXPECT_EQ(kFrameColour, Pixel(194, 115));
    EXPECT_EQ(kFrameColour, Pixel(199, 119));

    // Invalidating the client paints the client alone; RDW_FRAME paints the frame first again.
    framed.m_paints.clear();
    framed.Invalidate();
    W()->grab();
    EXPECT_EQ((std::vector<UINT>{WM_PAINT}), framed.m_paints);
    framed.m_paints.clear();
    framed.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    W()->grab();
    EXPECT_EQ((std::vector<UINT>{WM_NCPAINT, WM_PAINT}), framed.m_paints);
}

TEST_F(NonClient, AnAnswerOutsideTheWindowIsKeptWithinIt)
{
    // A frame wider than the window leaves an empty client area at a corner inside it.
    framed.MoveWindow(10, 10, 8, 12);
    CRect rc;
    framed.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 0, 0), rc);
    CPoint pt(0, 0);
    framed.ClientToScreen(&pt);
    const CPoint corner = WindowCorner();
    EXPECT_LE(pt.x - corner.x, 8);
    EXPECT_LE(pt.y - corner.y, 12);
    W()->grab();                         // and painting it is harmless
}

} // namespace
