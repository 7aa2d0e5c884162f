// Messages reach windows through their message maps: Qt input becomes the platform's messages
// (with MK_ flags, virtual keys, WM_SETCURSOR first), timers and posted messages arrive by id,
// and PreTranslateMessage sees input before the window.
#include "platform/window/Wnd.h"
#include "platform/base/Exceptions.h"
#include "platform/window/private/MessageHooks.h"
#include "platform/window/PaintDC.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

// Feeds a recording window with synthetic Qt events, timers and posted messages and compares its
// log with the messages expected, in order. Further tests check the key translation table, then
// window geometry, including sizes too large to draw on. Direct sends and Qt events are handled
// before the call returns, while timers and posted messages need the event loop pumped before the
// log is read. The function is declared at global scope because inside the unnamed namespace it
// would name a different function, local to this file.
UINT VirtualKeyFromQt(int nQtKey, bool bKeypad);

namespace {

// One log entry. What lParam holds depends on the message: a packed client point for the mouse,
// the triggering message for WM_SETCURSOR, the flags for a key.
struct Msg { UINT message; WPARAM wParam; LPARAM lParam; };

class CRecordingWnd : public CWnd
{
public:
    std::vector<Msg> m_log;
    BOOL m_bEatKeys = FALSE;
    int m_nBaseTimer = 0;
    // A nonzero result means the message is consumed. Only a key press of VK_UP qualifies, and
    // only while m_bEatKeys is set, so other keys still reach the handlers.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return m_bEatKeys && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_UP;
    }
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_log.push_back({WM_TIMER, nIDEvent, 0}); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { m_log.push_back({WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y)}); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt) { m_log.push_back({WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y)}); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt) { m_log.push_back({WM_MOUSEMOVE, nFlags, MAKELPARAM(pt.x, pt.y)}); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_log.push_back({WM_SETCURSOR, nHitTest, (LPARAM)message});
        return TRUE;
    }
    // nFlags is the high word of the original lParam, so the previous-key-state bit, bit 30 there,
    // is 0x4000 in the log.
    afx_msg void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) { m_log.push_back({WM_KEYDOWN, nChar, (LPARAM)nFlags}); }
    afx_msg void OnKeyUp(UINT nChar, UINT nRep, UINT nFlags) { m_log.push_back({WM_KEYUP, nChar, (LPARAM)nFlags}); }
    afx_msg void OnChar(UINT nChar, UINT nRep, UINT nFlags) { m_log.push_back({WM_CHAR, nChar, (LPARAM)nFlags}); }
    // The unusual result lets a test see that SendMessage returns the handler's own value.
    afx_msg LRESULT OnUser(WPARAM w, LPARAM l) { m_log.push_back({WM_USER + 1, w, l}); return 42; }
};

// A handler runs only if it is listed here; declaring it in the class is not enough.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_MESSAGE(WM_USER + 1, &CRecordingWnd::OnUser)
END_MESSAGE_MAP()

// A derived class without its own timer handler still reaches its base's.
class CDerivedWnd : public CRecordingWnd
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg LRESULT OnUser2(WPARAM w, LPARAM l) { m_log.push_back({WM_USER + 2, w, l}); return 0; }
};

// Naming CRecordingWnd as the base links the two maps: a message not found here, such as WM_USER +
// 1, is looked up there next.
BEGIN_MESSAGE_MAP(CDerivedWnd, CRecordingWnd)
    ON_MESSAGE(WM_USER + 2, &CDerivedWnd::OnUser2)
END_MESSAGE_MAP()

template <class Pred> bool PumpUntil(Pred pred, int ms = 2000)
{
    // Runs the event loop until the predicate holds or ms milliseconds have passed, and returns
    // the predicate's final value. Given a predicate that is always false it simply pumps for that
    // long, which is how the tests show that nothing more arrives.
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return pred();
}

class WndMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "test", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, 0));
    }
    void TearDown() override { wnd.DestroyWindow(); }
    QWidget* W() { return wnd.GetQWidget(); }
    // The derived class is used on purpose, so the timer, mouse and key handlers are all reached
    // through the base class's map.
    CDerivedWnd wnd;
};

TEST_F(WndMessages, SendMessageRunsTheHandlerOfTheClassOrItsBase)
{
    EXPECT_EQ(42, wnd.SendMessage(WM_USER + 1, 7, 8));
    wnd.SendMessage(WM_USER + 2, 1, 2);
    ASSERT_EQ(2u, wnd.m_log.size());
    EXPECT_EQ((UINT)(WM_USER + 1), wnd.m_log[0].message);
    EXPECT_EQ(7u, wnd.m_log[0].wParam);
    EXPECT_EQ((UINT)(WM_USER + 2), wnd.m_log[1].message);
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
}

TEST_F(WndMessages, TimersDeliverTheirIdUntilKilled)
{
    wnd.SetTimer(1079, 5);
    // Two ticks are awaited, since one would not show that the timer repeats.
    ASSERT_TRUE(PumpUntil([&] { return wnd.m_log.size() >= 2; }));
    for (const Msg& m : wnd.m_log) EXPECT_EQ(1079u, m.wParam);
    EXPECT_TRUE(wnd.KillTimer(1079));
    EXPECT_FALSE(wnd.KillTimer(1079));
    // Ticks from before the kill are dropped; the 50 ms that follow would hold about ten periods
    // of a timer still running.
    wnd.m_log.clear();
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(wnd.m_log.empty());
}

TEST_F(WndMessages, MessagesPostedFromAWorkerArriveInOrderOnTheInterfaceThread)
{
    std::thread worker([this] {
        for (int i = 0; i < 50; i++) wnd.PostMessage(WM_USER + 1, (WPARAM)i, 0);
    });
    // Joining before pumping means all 50 messages are queued before any is handled, and the log
    // is touched by this thread alone.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return wnd.m_log.size() == 50; }));
    for (int i = 0; i < 50; i++) EXPECT_EQ((WPARAM)i, wnd.m_log[(size_t)i].wParam);
}

TEST_F(WndMessages, PostingToADestroyedWindowFailsAndDeliversNothing)
{
    CRecordingWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    HWND h = other.m_hWnd;
    // This message is still queued when the window is destroyed, so the empty log at the end shows
    // that pending messages are dropped as well as later ones refused.
    EXPECT_TRUE(other.PostMessage(WM_USER + 1));
    other.DestroyWindow();
    EXPECT_FALSE(CWnd::IsWindowHandle(h));
    EXPECT_FALSE(PostMessage(h, WM_USER + 1, 0, 0));
    PumpUntil([] { return false; }, 30);
    EXPECT_TRUE(other.m_log.empty());
}

TEST_F(WndMessages, MouseButtonsCarryFlagsAndClientPointAfterSetCursor)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), W()->mapToGlobal(QPointF(12, 34)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(W(), &press);
    // On release the button is no longer among those held, so Qt::NoButton is passed and the
    // expected flags are MK_CONTROL alone.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 34), W()->mapToGlobal(QPointF(12, 34)),
                        Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(W(), &release);
    // Each of the two events logs WM_SETCURSOR and then its own message, which puts the button
    // messages at indexes 1 and 3.
    ASSERT_EQ(4u, wnd.m_log.size());
    EXPECT_EQ((UINT)WM_SETCURSOR, wnd.m_log[0].message);
    EXPECT_EQ((WPARAM)HTCLIENT, wnd.m_log[0].wParam);
    EXPECT_EQ((LPARAM)WM_LBUTTONDOWN, wnd.m_log[0].lParam);
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, wnd.m_log[1].message);
    EXPECT_EQ((WPARAM)(MK_LBUTTON | MK_SHIFT), wnd.m_log[1].wParam);
    EXPECT_EQ(MAKELPARAM(12, 34), wnd.m_log[1].lParam);
    EXPECT_EQ((UINT)WM_LBUTTONUP, wnd.m_log[3].message);
    EXPECT_EQ((WPARAM)MK_CONTROL, wnd.m_log[3].wParam);
}

TEST_F(WndMessages, CapturedMouseSkipsSetCursor)
{
    wnd.SetCapture();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), W()->mapToGlobal(QPointF(5, 6)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W(), &move);
    // Released before the assertions, because a failed ASSERT leaves the function and would carry
    // the capture into later tests.
    ReleaseCapture();
    ASSERT_EQ(1u, wnd.m_log.size());
    EXPECT_EQ((UINT)WM_MOUSEMOVE, wnd.m_log[0].message);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(WndMessages, KeysArriveAsKeyDownCharacterAndKeyUp)
{
    // The key messages carry the virtual key, 'A' with or without Shift, while WM_CHAR carries the
    // typed text, 'a'.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(W(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(W(), &up);
    ASSERT_EQ(3u, wnd.m_log.size());
    EXPECT_EQ((UINT)WM_KEYDOWN, wnd.m_log[0].message);
    EXPECT_EQ((WPARAM)'A', wnd.m_log[0].wParam);
    EXPECT_EQ((UINT)WM_CHAR, wnd.m_log[1].message);
    EXPECT_EQ((WPARAM)'a', wnd.m_log[1].wParam);
    EXPECT_EQ((UINT)WM_KEYUP, wnd.m_log[2].message);
    EXPECT_EQ((WPARAM)'A', wnd.m_log[2].wParam);
}

TEST_F(WndMessages, AutoRepeatGivesRepeatedKeyDownsAndOneKeyUp)
{
    for (int i = 0; i < 3; i++) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(W(), &down);
        // Qt reports a held key as pairs of release and press marked as auto-repeat. The two
        // marked releases sent here must be swallowed, leaving three key downs and the one real
        // key up; the arrow has no text, so no WM_CHAR is added.
        if (i < 2) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(W(), &up);
        }
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(W(), &up);
    ASSERT_EQ(4u, wnd.m_log.size());
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ((UINT)WM_KEYDOWN, wnd.m_log[(size_t)i].message);
        EXPECT_EQ((WPARAM)VK_RIGHT, wnd.m_log[(size_t)i].wParam);
    }
    EXPECT_EQ(0u, wnd.m_log[0].lParam & 0x4000);      // the first press is no repeat
    EXPECT_NE(0u, wnd.m_log[1].lParam & 0x4000);
    EXPECT_EQ((UINT)WM_KEYUP, wnd.m_log[3].message);
}

TEST_F(WndMessages, PreTranslateMessageConsumesBeforeTheWindow)
{
    wnd.m_bEatKeys = TRUE;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(W(), &down);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(W(), &other);
    ASSERT_EQ(1u, wnd.m_log.size());
    EXPECT_EQ((WPARAM)VK_DOWN, wnd.m_log[0].wParam);
}

struct KeyCase { const char* pszName; int nQtKey; bool bKeypad; UINT nVk; };
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.pszName << (c.bKeypad ? " on the keypad" : "") << " is virtual key " << c.nVk;
}
class VirtualKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(VirtualKeys, MapAsTheUsKeyboardDoes)
{
    EXPECT_EQ(GetParam().nVk, VirtualKeyFromQt(GetParam().nQtKey, GetParam().bKeypad));
}
// The keypad flag separates keys that share a Qt code: 5 gives '5' on the main row and VK_NUMPAD0
// + 5 on the keypad. Colon gives VK_OEM_1 because a virtual key names the physical key, which
// colon shares with semicolon on a US keyboard.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeys, ::testing::Values(
    KeyCase{"Z", Qt::Key_Z, false, 'Z'}, KeyCase{"Digit5", Qt::Key_5, false, '5'},
    KeyCase{"Keypad5", Qt::Key_5, true, VK_NUMPAD0 + 5},
    KeyCase{"PageUp", Qt::Key_PageUp, false, VK_PRIOR}, KeyCase{"PageDown", Qt::Key_PageDown, false, VK_NEXT},
    KeyCase{"Delete", Qt::Key_Delete, false, VK_DELETE}, KeyCase{"F12", Qt::Key_F12, false, VK_F1 + 11},
    KeyCase{"KeypadPlus", Qt::Key_Plus, true, VK_ADD}, KeyCase{"Colon", Qt::Key_Colon, false, VK_OEM_1},
    KeyCase{"Escape", Qt::Key_Escape, false, VK_ESCAPE}, KeyCase{"Return", Qt::Key_Return, false, VK_RETURN}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace

namespace {

TEST(WndGeometry, ChildRectanglesPlacementAndShape)
{
    CWnd parent, child;
    // The parent stands away from the screen's origin, so a mix-up of screen and client
    // coordinates would change the results below.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, 0));
    RECT rc = {10, 20, 60, 45};
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, &parent, 77));
    EXPECT_EQ(&child, parent.GetDlgItem(77));
    EXPECT_EQ(77, child.GetDlgCtrlID());
    EXPECT_EQ(&parent, child.GetParent());
    EXPECT_TRUE(parent.IsChild(&child));
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    EXPECT_EQ(CRect(10, 20, 60, 45), r);
    child.GetClientRect(&r);
    EXPECT_EQ(CRect(0, 0, 50, 25), r);
    // MoveWindow takes a width and a height, not edges: 5 + 70 and 6 + 30 give the right edge 75
    // and bottom edge 36.
    child.MoveWindow(5, 6, 70, 30);
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    EXPECT_EQ(CRect(5, 6, 75, 36), r);
    // SWP_NOSIZE makes the two zero sizes ignored, so the width stays 70.
    child.SetWindowPos(nullptr, 1, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    child.GetClientRect(&r);
    EXPECT_EQ(70, r.Width());

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{40, 30, 440, 330};
    EXPECT_TRUE(parent.SetWindowPlacement(&wp));
    WINDOWPLACEMENT back = {};
    back.length = sizeof(back);
    EXPECT_TRUE(parent.GetWindowPlacement(&back));
    EXPECT_EQ((UINT)SW_SHOWNORMAL, back.showCmd);
    EXPECT_EQ(CRect(40, 30, 440, 330), CRect(back.rcNormalPosition));

    parent.ShowWindow(SW_HIDE);
    EXPECT_FALSE(parent.IsWindowVisible());
    // The child was never hidden itself; a window counts as visible only while its parents are
    // too.
    EXPECT_FALSE(child.IsWindowVisible());
    // EnableWindow returns whether the window was disabled before the call, so FALSE here means
    // that it had been enabled.
    EXPECT_TRUE(parent.EnableWindow(FALSE) == FALSE);
    EXPECT_FALSE(parent.IsWindowEnabled());
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, child.m_hWnd);       // the child went with its parent
}

TEST(WndGeometry, DamagedEdgesAreClampedAndAWindowBeyondTheDesktopHasNoContext)
{
    // Hidden throughout: a shown window of such a size would have Qt allocate for it too.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "big", WS_POPUP, 0, 0, 100, 80, nullptr, 0));
    QWidget* w = wnd.GetQWidget();
    ASSERT_NE(nullptr, w->screen());
    // The virtual size spans all the screens of the desktop, not just the one the window is on.
    const QSize desk = w->screen()->virtualSize();

    // Edges whose difference overflows an int, from a placement and from a rectangle.
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.showCmd = SW_HIDE;
    // The true width would be 4294967295, which does not fit an int; each side is expected to end
    // at Qt's largest widget size.
    wp.rcNormalPosition = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(wnd.SetWindowPlacement(&wp));
    EXPECT_EQ(QWIDGETSIZE_MAX, w->width());
    EXPECT_EQ(QWIDGETSIZE_MAX, w->height());
    // Only the horizontal edges are extreme, so the height of 10 shows that each direction is
    // limited on its own.
    const RECT rcWide{INT_MIN, 0, INT_MAX, 10};
    wnd.MoveWindow(&rcWide);
    EXPECT_EQ(QWIDGETSIZE_MAX, w->width());
    EXPECT_EQ(10, w->height());

    struct SizeCase { int cx, cy; bool bContext; };
    // The limit is tested from both sides: one pixel beyond the desktop in either direction
    // refuses a context, while exactly the desktop's size still gets one.
    const SizeCase cases[] = {
        {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, false},
        {desk.width() + 1, 10, false},
        {10, desk.height() + 1, false},
        {desk.width(), desk.height(), true},
        {1, 1, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
        wnd.MoveWindow(0, 0, c.cx, c.cy);
        if (c.bContext) {
            CClientDC dc(&wnd);
            // Reading the pixel back shows that the context has a real surface behind it.
            dc.SetPixel(0, 0, RGB(1, 2, 3));
            EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(0, 0));
            CDC* pDC = wnd.GetDC();
            EXPECT_NE(nullptr, pDC);
            wnd.ReleaseDC(pDC);
        } else {
            // The same refusal shows in two ways: the CClientDC constructor throws, while GetDC
            // returns null and leaves nothing to release.
            EXPECT_THROW(CClientDC dc(&wnd), CResourceException);
            EXPECT_EQ(nullptr, wnd.GetDC());
        }
    }
    wnd.DestroyWindow();
}

} // namespace
