// The scroll view's bars: which bars a scroll area needs at a window size, the room they take
// from the client area, and how line, page and thumb actions on a real bar move the view.
#include "platform/app/View.h"
#include "platform/window/Controls.h"
#include <gtest/gtest.h>
#include <QScrollBar>
#include <QWidget>
#include <ostream>
#include <string>

namespace {

class CPlainScrollView : public CScrollView
{
public:
    void OnDraw(CDC*) override {}
    int m_nSizes = 0;           // WM_SIZE messages seen
    CSize m_lastSize;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CScrollView::OnSize(nType, cx, cy);
        m_nSizes++;
        m_lastSize = CSize(cx, cy);
    }
};

BEGIN_MESSAGE_MAP(CPlainScrollView, CScrollView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A 200 x 100 view; the bars are 17 pixels thick.
class ScrollViewWindow : public ::testing::Test
{
protected:
    // A view deletes itself when its window goes.
    ScrollViewWindow() : m_view(*new CPlainScrollView) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1));
    }
    void TearDown() override
    {
        if (m_view.m_hWnd) m_view.DestroyWindow();
        else delete &m_view;
    }
    QScrollBar* Bar(Qt::Orientation o)
    {
        for (QScrollBar* b : m_view.GetQWidget()->findChildren<QScrollBar*>())
            if (b->orientation() == o) return b;
        return nullptr;
    }
    bool Shown(Qt::Orientation o)
    {
        QScrollBar* b = Bar(o);
        return b && !b->isHidden();
    }
    CPlainScrollView& m_view;
};

struct BarsCase { int cx, cy; bool bHorz, bVert; int nClientX, nClientY; };
void PrintTo(const BarsCase& c, std::ostream* os)
{
    *os << c.cx << " x " << c.cy << " in 200 x 100";
}

class ScrollViewBars : public ScrollViewWindow, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(ScrollViewBars, ShowWhatTheAreaNeeds)
{
    const BarsCase& c = GetParam();
    m_view.SetScrollSizes(MM_TEXT, CSize(c.cx, c.cy));
    EXPECT_EQ(c.bHorz, Shown(Qt::Horizontal));
    EXPECT_EQ(c.bVert, Shown(Qt::Vertical));
    CRect rc;
    m_view.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, c.nClientX, c.nClientY), rc);
    // The limit is what lies beyond the client area.
    EXPECT_EQ(c.bHorz ? c.cx - c.nClientX : 0, m_view.GetScrollLimit(SB_HORZ));
    EXPECT_EQ(c.bVert ? c.cy - c.nClientY : 0, m_view.GetScrollLimit(SB_VERT));
    // Whatever came before, the same area gives the same bars.
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_view.SetScrollSizes(MM_TEXT, CSize(c.cx, c.cy));
    EXPECT_EQ(c.bHorz, Shown(Qt::Horizontal));
    EXPECT_EQ(c.bVert, Shown(Qt::Vertical));
}

INSTANTIATE_TEST_SUITE_P(Area, ScrollViewBars, ::testing::Values(
    BarsCase{200, 100, false, false, 200, 100},     // exactly the window
    BarsCase{201, 50, true, false, 200, 83},
    BarsCase{150, 101, false, true, 183, 100},
    BarsCase{250, 90, true, true, 183, 83},         // the horizontal bar leaves 83 rows
    BarsCase{190, 150, true, true, 183, 83},        // the vertical bar leaves 183 columns
    BarsCase{183, 150, false, true, 183, 100},
    BarsCase{3, 3, false, false, 200, 100}),
    [](const auto& info) { const BarsCase& c = info.param;
        return std::to_string(c.cx) + "x" + std::to_string(c.cy); });

TEST_F(ScrollViewWindow, TheWindowHearsOfTheRoomTheBarsTake)
{
    m_view.m_nSizes = 0;
    m_view.SetScrollSizes(MM_TEXT, CSize(400, 50));
    EXPECT_GT(m_view.m_nSizes, 0);
    EXPECT_EQ(CSize(200, 83), m_view.m_lastSize);
    m_view.SetScrollSizes(MM_TEXT, CSize(10, 10));
    EXPECT_EQ(CSize(200, 100), m_view.m_lastSize);
}

struct ActionCase { int nAction; int nFrom; int nTo; const char* pszName; };
void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.pszName << " from " << c.nFrom;
}

class ScrollViewActions : public ScrollViewWindow, public ::testing::WithParamInterface<ActionCase> {};

// Total 1000 x 1000 with page 100 and line 7: the client is 183 x 83 and the limits 817, 917.
TEST_P(ScrollViewActions, MoveTheViewByItsSteps)
{
    const ActionCase& c = GetParam();
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(100, 100), CSize(7, 7));
    m_view.ScrollToPosition(CPoint(5, c.nFrom));
    ASSERT_EQ(CPoint(5, c.nFrom), m_view.GetScrollPosition());
    QScrollBar* pBar = Bar(Qt::Vertical);
    ASSERT_NE(nullptr, pBar);
    pBar->triggerAction((QAbstractSlider::SliderAction)c.nAction);
    EXPECT_EQ(CPoint(5, c.nTo), m_view.GetScrollPosition());
    EXPECT_EQ(c.nTo, pBar->value());                // the bar shows where the view is
}

INSTANTIATE_TEST_SUITE_P(Bar, ScrollViewActions, ::testing::Values(
    ActionCase{QAbstractSlider::SliderSingleStepAdd, 50, 57, "LineDown"},
    ActionCase{QAbstractSlider::SliderSingleStepSub, 50, 43, "LineUp"},
    ActionCase{QAbstractSlider::SliderSingleStepSub, 3, 0, "LineUpAtTop"},
    ActionCase{QAbstractSlider::SliderPageStepAdd, 50, 150, "PageDown"},
    ActionCase{QAbstractSlider::SliderPageStepAdd, 900, 917, "PageDownAtEnd"},
    ActionCase{QAbstractSlider::SliderPageStepSub, 50, 0, "PageUp"},
    ActionCase{QAbstractSlider::SliderToMaximum, 50, 917, "Bottom"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ScrollViewWindow, TheThumbMovesTheViewWhileItIsDragged)
{
    m_view.SetScrollSizes(MM_TEXT, CSize(100000, 1000));
    QScrollBar* pBar = Bar(Qt::Horizontal);
    ASSERT_NE(nullptr, pBar);
    // Beyond 16 bits: the view takes the bar's whole position, not the message's low word.
    pBar->setSliderDown(true);
    pBar->setSliderPosition(70000);
    EXPECT_EQ(70000, m_view.GetScrollPosition().x);
    pBar->setSliderDown(false);
    EXPECT_EQ(70000, m_view.GetScrollPosition().x);
    // A thumb message from elsewhere carries its position in the message.
    m_view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1234), 0);
    EXPECT_EQ(1234, m_view.GetScrollPosition().x);
}

TEST_F(ScrollViewWindow, ShrinkingTheAreaPullsThePositionBack)
{
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_view.ScrollToPosition(CPoint(800, 900));
    EXPECT_EQ(CPoint(800, 900), m_view.GetScrollPosition());
    m_view.SetScrollSizes(MM_TEXT, CSize(300, 150));
    EXPECT_EQ(CPoint(117, 67), m_view.GetScrollPosition());
    m_view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(CPoint(0, 0), m_view.GetScrollPosition());
}

TEST(ScrollBarControl, AlignedBarsTakeTheStandardThickness)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 300, 200, nullptr, 0));
    CScrollBar horz, vert;
    ASSERT_TRUE(horz.Create(SBS_HORZ | SBS_BOTTOMALIGN | WS_CHILD, CRect(0, 0, 0, 0), &parent, 0));
    ASSERT_TRUE(vert.Create(SBS_VERT | SBS_RIGHTALIGN | WS_CHILD, CRect(10, 10, 110, 60), &parent, 0));
    CRect rcH, rcV;
    horz.GetClientRect(&rcH);
    vert.GetClientRect(&rcV);
    EXPECT_EQ(CRect(0, 0, 0, GetSystemMetrics(SM_CYHSCROLL)), rcH);
    EXPECT_EQ(CRect(0, 0, GetSystemMetrics(SM_CXVSCROLL), 50), rcV);
    CRect rcW;
    vert.GetWindowRect(&rcW);
    parent.ScreenToClient(&rcW);
    EXPECT_EQ(110 - 17, rcW.left);
    horz.DestroyWindow();
    vert.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
