// Docking: a dock bar lays its bars out in rows, the frame puts its four dock bars around the
// view, bars dock, float in mini frames and come back to the place kept for them, a drag by the
// gripper docks or floats a bar where the mouse is let go, and the bar state goes through the
// profile and back onto the dock bars.
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"
#include "platform/app/DockState.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/app/ToolBar.h"
#include "platform/app/WinApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Rectangles, sizes and points print as their numbers, not as the pointer they convert to.
void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}
void PrintTo(const CSize& size, std::ostream* os)
{
    *os << size.cx << " x " << size.cy;
}
void PrintTo(const CPoint& pt, std::ostream* os)
{
    *os << "(" << pt.x << "," << pt.y << ")";
}

// A saved bar entry prints as its fields.
void PrintTo(const CControlBarInfo& info, std::ostream* os)
{
    *os << "bar " << info.m_nBarID << (info.m_bVisible ? " shown" : " hidden") << (info.m_bFloating ? " floating" : "")
        << " at (" << info.m_pointPos.x << "," << info.m_pointPos.y << ") rows {";
    for (UINT nID : info.m_arrBarID) *os << " " << nID;
    *os << " }";
}

namespace {

// A bar of a set size: cx along a top or bottom edge by cy across, turned on a side edge.
class CBoxBar : public CControlBar
{
public:
    CBoxBar(int cx, int cy) : m_size(cx, cy) {}
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize m_size;
};

// A bar whose shape follows the edge: asked with LM_HORZDOCK or LM_VERTDOCK, never the fixed size.
class CDynamicBar : public CBoxBar
{
public:
    CDynamicBar() : CBoxBar(999, 999) { m_dwBarStyle |= CBRS_SIZE_DYNAMIC; }
    CSize CalcDynamicLayout(int, DWORD dwMode) override
    {
        return (dwMode & LM_VERTDOCK) ? CSize(40, 90) : (dwMode & LM_HORZDOCK) ? CSize(90, 40) : CSize(1, 1);
    }
};

const UINT kBarA = 3001, kBarB = 3002, kBarC = 3003, kTool = 3004;

CRect ClientRectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// A frame at a known place on the screen, with a pane where the view goes and the four dock bars.
class Docking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static CWinApp* s_pApp = AfxGetApp() ? AfxGetApp() : new CWinApp("VintrelloTest");
        m_pApp = s_pApp;
        m_pSavedMain = m_pApp->m_pMainWnd;
        m_strSavedKey = m_pApp->m_pszRegistryKey;
        m_pFrame = MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
    }
    void TearDown() override
    {
        for (CFrameWnd* p : m_frames)
            if (p->m_hWnd) p->DestroyWindow();
        QApplication::processEvents();
        m_pApp->m_pMainWnd = m_pSavedMain;
        m_pApp->m_pszRegistryKey = m_strSavedKey;
    }
    CFrameWnd* MakeFrame()
    {
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(100, 80, 900, 680))) return nullptr;
        auto* pPane = new CWnd;
        m_panes.emplace_back(pPane);
        pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_frames.push_back(pFrame);
        return pFrame;
    }
    CBoxBar* Box(CFrameWnd* pFrame, UINT nID, int cx, int cy, DWORD dwDock = CBRS_ALIGN_ANY)
    {
        m_bars.emplace_back(new CBoxBar(cx, cy));
        CBoxBar* p = static_cast<CBoxBar*>(m_bars.back().get());
        EXPECT_TRUE(p->Make(pFrame, nID));
        p->EnableDocking(dwDock);
        return p;
    }
    CRect ViewRect(CFrameWnd* pFrame) const { return ClientRectIn(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame); }
    // Docks pBar just after pPrev in its row (right of it, or below it on a side edge).
    void DockRightOf(CFrameWnd* pFrame, CControlBar* pBar, CControlBar* pPrev, UINT nDockID)
    {
        pFrame->RecalcLayout();
        CRect rc;
        pPrev->GetWindowRect(&rc);
        if (pFrame->GetDockBar(nDockID)->IsHorz()) rc.OffsetRect(rc.Width(), 0);
        else rc.OffsetRect(0, rc.Height());
        pFrame->DockControlBar(pBar, nDockID, &rc);
    }

    // Bars A, B, C of these sizes in one row on the main test frame's top edge.
    std::vector<CBoxBar*> TopRow(const std::vector<CSize>& sizes)
    {
        std::vector<CBoxBar*> bars;
        UINT nID = kBarA;
        for (const CSize& size : sizes) {
            CBoxBar* pBar = Box(m_pFrame, nID++, size.cx, size.cy);
            if (bars.empty()) m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
            else DockRightOf(m_pFrame, pBar, bars.back(), AFX_IDW_DOCKBAR_TOP);
            bars.push_back(pBar);
        }
        return bars;
    }

    CWinApp* m_pApp = nullptr;
    CWnd* m_pSavedMain = nullptr;
    CString m_strSavedKey;
    CFrameWnd* m_pFrame = nullptr;
    std::vector<CFrameWnd*> m_frames;
    // The bars outlive their frames' windows, as a frame's member bars do.
    std::vector<std::unique_ptr<CWnd>> m_panes;
    std::vector<std::unique_ptr<CControlBar>> m_bars;
};

// One dock bar: bars given row by row, the edge's length, and what comes out.
struct RowsCase
{
    const char* pszName;
    UINT nDockID;
    std::vector<std::vector<CSize>> rows;       // bar sizes lying along a top edge
    int nLength;
    CSize sizeNeeded;                           // CalcLayout for that length
    std::vector<CRect> places;                  // each bar in the dock bar, in order
};
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.pszName << ": length " << c.nLength << ", needs " << c.sizeNeeded.cx << " x " << c.sizeNeeded.cy;
}

class DockBarRows : public Docking, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(DockBarRows, PlacesEachRowOutwardsFromTheEdge)
{
    const RowsCase& c = GetParam();
    CDockBar* pDock = m_pFrame->GetDockBar(c.nDockID);
    ASSERT_NE(nullptr, pDock);
    std::vector<CControlBar*> bars;
    UINT nID = 3100;
    for (const auto& row : c.rows) {
        CControlBar* pFirst = nullptr;
        for (const CSize& size : row) {
            CControlBar* pBar = Box(m_pFrame, nID++, size.cx, size.cy);
            if (!pFirst) m_pFrame->DockControlBar(pBar, c.nDockID);
            else DockRightOf(m_pFrame, pBar, bars.back(), c.nDockID);
            pFirst = pFirst ? pFirst : pBar;
            bars.push_back(pBar);
        }
    }
    EXPECT_EQ(c.sizeNeeded, pDock->CalcLayout(c.nLength));
    pDock->MoveWindow(0, 0, pDock->IsHorz() ? c.nLength : c.sizeNeeded.cx, pDock->IsHorz() ? c.sizeNeeded.cy : c.nLength);
    pDock->LayoutBars();
    ASSERT_EQ(c.places.size(), bars.size());
    for (size_t i = 0; i < bars.size(); i++) {
        EXPECT_EQ(c.places[i], ClientRectIn(bars[i], pDock)) << "bar " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, DockBarRows, ::testing::Values(
    // Two rows on the top edge: the first as thick as its thickest bar, the second below it.
    RowsCase{"TopTwoRows", AFX_IDW_DOCKBAR_TOP, {{CSize(50, 30), CSize(100, 20)}, {CSize(80, 25)}}, 700,
             CSize(150, 55), {CRect(0, 0, 50, 30), CRect(50, 0, 150, 20), CRect(0, 30, 80, 55)}},
    // On the left edge the rows are columns, and each bar is turned.
    RowsCase{"LeftTwoColumns", AFX_IDW_DOCKBAR_LEFT, {{CSize(50, 30), CSize(100, 20)}, {CSize(80, 25)}}, 500,
             CSize(55, 150), {CRect(0, 0, 30, 50), CRect(0, 50, 20, 150), CRect(30, 0, 55, 80)}},
    // A row longer than the edge goes on across a second line; the rows themselves stay.
    RowsCase{"TopRowWrapping", AFX_IDW_DOCKBAR_TOP, {{CSize(100, 20), CSize(100, 30), CSize(50, 10)}}, 150,
             CSize(150, 50), {CRect(0, 0, 100, 20), CRect(0, 20, 100, 50), CRect(100, 20, 150, 30)}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Docking, ADynamicBarIsAskedForItsDockedShapeOnEachEdge)
{
    m_bars.emplace_back(new CDynamicBar);
    auto* pBar = static_cast<CDynamicBar*>(m_bars.back().get());
    ASSERT_TRUE(pBar->Make(m_pFrame, kBarA));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(CSize(90, 40), m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP)->CalcLayout(700));
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(CSize(40, 90), m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_RIGHT)->CalcLayout(500));
    EXPECT_EQ(0, m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP)->GetDockedCount());
}

TEST_F(Docking, TheViewTakesWhatTheDockBarsLeave)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(rcClient, ViewRect(m_pFrame));           // empty edges take no room

    m_pFrame->DockControlBar(Box(m_pFrame, kBarA, 300, 26), AFX_IDW_DOCKBAR_TOP);
    m_pFrame->DockControlBar(Box(m_pFrame, kBarB, 150, 40), AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->DockControlBar(Box(m_pFrame, kBarC, 200, 60), AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(CRect(40, 26, rcClient.right - 60, rcClient.bottom), ViewRect(m_pFrame));
    // Top across the whole width; left and right between top and bottom.
    EXPECT_EQ(CRect(0, 0, rcClient.right, 26), ClientRectIn(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP), m_pFrame));
    EXPECT_EQ(CRect(0, 26, 40, rcClient.bottom), ClientRectIn(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_LEFT), m_pFrame));
    EXPECT_EQ(CRect(rcClient.right - 60, 26, rcClient.right, rcClient.bottom),
              ClientRectIn(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_RIGHT), m_pFrame));
    m_pFrame->DockControlBar(Box(m_pFrame, 3005, 100, 33), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(CRect(40, 26, rcClient.right - 60, rcClient.bottom - 33), ViewRect(m_pFrame));
    EXPECT_EQ(CRect(0, 26, 40, rcClient.bottom - 33), ClientRectIn(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_LEFT), m_pFrame));
}

TEST_F(Docking, AFloatingBarLivesInAMiniFrameAndComesBackToItsPlace)
{
    const std::vector<CBoxBar*> bars = TopRow({CSize(100, 20), CSize(60, 20), CSize(80, 20)});
    CBoxBar* pB = bars[1];
    CBoxBar* pC = bars[2];
    m_pFrame->ShowWindow(SW_SHOW);
    CDockBar* pTop = m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(CRect(100, 0, 160, 20), ClientRectIn(pB, pTop));

    m_pFrame->FloatControlBar(pB, CPoint(400, 300));
    ASSERT_TRUE(pB->IsFloating());
    auto* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pB->m_pDockBar->GetParent());
    ASSERT_NE(nullptr, pMini);
    EXPECT_EQ(pB, pMini->GetFloatingBar());
    EXPECT_EQ(pB, m_pFrame->GetControlBar(kBarB));
    EXPECT_TRUE(pMini->IsWindowVisible());
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    EXPECT_EQ(CRect(400, 300, 400 + 60 + 2 * CMiniDockFrameWnd::kBorder,
                    300 + 20 + CMiniDockFrameWnd::kCaptionHeight + 2 * CMiniDockFrameWnd::kBorder), rcMini);
    // The row closes up, keeping B's place between A and C.
    EXPECT_EQ(CRect(100, 0, 180, 20), ClientRectIn(pC, pTop));
    EXPECT_EQ(2, pTop->GetDockedCount());
    EXPECT_EQ((UINT)kBarB, pTop->GetPlaceholderID(1));

    // Docking it again without a place puts it back where it was; the mini frame goes.
    HWND hMini = pMini->m_hWnd;
    pB->m_pDockContext->ToggleDocking();
    EXPECT_FALSE(pB->IsFloating());
    EXPECT_EQ(pTop, pB->m_pDockBar);
    EXPECT_FALSE(CWnd::IsWindowHandle(hMini));
    EXPECT_EQ(CRect(100, 0, 160, 20), ClientRectIn(pB, pTop));
    EXPECT_EQ(CRect(160, 0, 240, 20), ClientRectIn(pC, pTop));
    EXPECT_EQ(0u, pTop->GetPlaceholderID(1));
    EXPECT_EQ(3, pTop->GetDockedCount());
}

TEST_F(Docking, AHiddenBarKeepsItsPlaceInTheRow)
{
    const std::vector<CBoxBar*> bars = TopRow({CSize(100, 20), CSize(60, 30), CSize(80, 20)});
    CBoxBar* pB = bars[1];
    CBoxBar* pC = bars[2];
    CDockBar* pTop = m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    m_pFrame->ShowControlBar(pB, FALSE, FALSE);
    EXPECT_EQ(CRect(100, 0, 180, 20), ClientRectIn(pC, pTop));
    EXPECT_EQ(20, ViewRect(m_pFrame).top);                 // the row is as thick as what shows
    EXPECT_EQ(3, pTop->GetDockedCount());
    // Shown again with a delay, it takes its place once the queue has been worked through.
    m_pFrame->ShowControlBar(pB, TRUE, TRUE);
    EXPECT_EQ(20, ViewRect(m_pFrame).top);
    QApplication::processEvents();
    EXPECT_EQ(CRect(100, 0, 160, 30), ClientRectIn(pB, pTop));
    EXPECT_EQ(CRect(160, 0, 240, 20), ClientRectIn(pC, pTop));
    EXPECT_EQ(30, ViewRect(m_pFrame).top);
}

// A tool bar with a gripper, dragged by it with the mouse messages the bar receives.
class GripperDrag : public Docking
{
protected:
    void SetUp() override
    {
        Docking::SetUp();
        ASSERT_TRUE(m_tool.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                                    CRect(0, 0, 0, 0), kTool));
        const UINT ids[] = {40001, 40002, 40003};
        m_tool.SetButtons(ids, 3);
        m_tool.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        m_pFrame->DockControlBar(&m_tool, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->ShowWindow(SW_SHOW);
        QApplication::processEvents();
        m_tool.GetWindowRect(&m_rcTool);
        m_ptGrip = CPoint(m_rcTool.left + 4, m_rcTool.top + 6);
    }
    void TearDown() override
    {
        if (m_tool.m_hWnd) m_tool.DestroyWindow();
        Docking::TearDown();
    }
    // Sends the bar a mouse message at a screen point, as the window system would.
    void Mouse(UINT message, CPoint ptScreen)
    {
        m_tool.ScreenToClient(&ptScreen);
        m_tool.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    void Drag(CPoint ptTo)
    {
        Mouse(WM_LBUTTONDOWN, m_ptGrip);
        ASSERT_TRUE(m_tool.m_pDockContext->IsDragging());
        EXPECT_EQ(&m_tool, CWnd::GetCapture());
        Mouse(WM_MOUSEMOVE, CPoint((m_ptGrip.x + ptTo.x) / 2, (m_ptGrip.y + ptTo.y) / 2));
        Mouse(WM_MOUSEMOVE, ptTo);
        EXPECT_TRUE(m_tool.m_pDockContext->IsOutlineShown());
    }
    CToolBar m_tool;
    CRect m_rcTool;
    CPoint m_ptGrip;
};

TEST_F(GripperDrag, DroppedOnTheBottomEdgeItDocksThere)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    m_pFrame->ClientToScreen(&rcClient);
    const CPoint ptTo(rcClient.left + 200, rcClient.bottom - 3);
    Drag(ptTo);
    // Over the bottom edge the outline is the bar's docked size, moved with the mouse.
    EXPECT_EQ(CRect(m_rcTool.TopLeft() + (ptTo - m_ptGrip), m_rcTool.Size()), m_tool.m_pDockContext->GetOutlineRect());
    Mouse(WM_LBUTTONUP, ptTo);
    EXPECT_FALSE(m_tool.m_pDockContext->IsDragging());
    EXPECT_FALSE(m_tool.m_pDockContext->IsOutlineShown());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    CDockBar* pBottom = m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(pBottom, m_tool.m_pDockBar);
    EXPECT_EQ(0, m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP)->GetDockedCount());
    EXPECT_EQ((DWORD)CBRS_ALIGN_BOTTOM, m_tool.GetBarStyle() & CBRS_ALIGN_ANY);
    CRect rcNow;
    m_tool.GetWindowRect(&rcNow);
    EXPECT_EQ(rcClient.bottom, rcNow.bottom);
    EXPECT_EQ(rcClient.Height() - m_rcTool.Height(), ViewRect(m_pFrame).bottom);
    EXPECT_EQ(0, ViewRect(m_pFrame).top);
}

TEST_F(GripperDrag, DroppedOnTheDesktopItFloatsWhereItWasLetGo)
{
    // Right of the frame, over nothing of it.
    const CPoint ptTo(m_ptGrip.x + 950, m_ptGrip.y + 40);
    Drag(ptTo);
    const CRect rcOutline = m_tool.m_pDockContext->GetOutlineRect();
    Mouse(WM_LBUTTONUP, ptTo);
    ASSERT_TRUE(m_tool.IsFloating());
    auto* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_tool.m_pDockBar->GetParent());
    ASSERT_NE(nullptr, pMini);
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    EXPECT_EQ(rcOutline, rcMini);
    EXPECT_EQ(m_rcTool.TopLeft() + (ptTo - m_ptGrip), rcMini.TopLeft());
    EXPECT_EQ(0, ViewRect(m_pFrame).top);

    // A double click on the mini frame's caption docks it back on top.
    pMini->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP), m_tool.m_pDockBar);
    EXPECT_EQ(m_rcTool.Height(), ViewRect(m_pFrame).top);
}

TEST_F(GripperDrag, EscPutsEverythingBack)
{
    Drag(CPoint(m_ptGrip.x + 300, m_ptGrip.y + 250));
    m_tool.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(m_tool.m_pDockContext->IsDragging());
    EXPECT_FALSE(m_tool.m_pDockContext->IsOutlineShown());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // The button let go afterwards is an ordinary one: no drop.
    Mouse(WM_LBUTTONUP, CPoint(m_ptGrip.x + 300, m_ptGrip.y + 250));
    EXPECT_EQ(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP), m_tool.m_pDockBar);
    CRect rcNow;
    m_tool.GetWindowRect(&rcNow);
    EXPECT_EQ(m_rcTool, rcNow);
}

TEST_F(GripperDrag, ADoubleClickOnTheGripperFloatsTheBarAndAnotherDocksIt)
{
    CPoint pt = m_ptGrip;
    m_tool.ScreenToClient(&pt);
    m_tool.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(m_tool.IsFloating());
    auto* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_tool.m_pDockBar->GetParent());
    ASSERT_NE(nullptr, pMini);
    pMini->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP), m_tool.m_pDockBar);
}

TEST_F(GripperDrag, AFloatingBarDraggedByItsCaptionDocksWhereItIsLetGo)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    m_pFrame->ClientToScreen(&rcClient);
    m_pFrame->FloatControlBar(&m_tool, CPoint(rcClient.left + 300, rcClient.top + 200));
    ASSERT_TRUE(m_tool.IsFloating());
    auto* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_tool.m_pDockBar->GetParent());
    ASSERT_NE(nullptr, pMini);
    // Floating, the bar has no gripper: it is one button-row long.
    CRect rcFloating;
    m_tool.GetWindowRect(&rcFloating);
    EXPECT_EQ(m_rcTool.Width() - 8, rcFloating.Width());
    const HWND hMini = pMini->m_hWnd;
    pMini->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 6));
    ASSERT_TRUE(m_tool.m_pDockContext->IsDragging());
    EXPECT_EQ(&m_tool, CWnd::GetCapture());
    // Over the left part of the top row: back on the top dock bar, which had nothing left.
    const CPoint ptTo(rcClient.left + 30, rcClient.top + 3);
    Mouse(WM_MOUSEMOVE, ptTo);
    Mouse(WM_LBUTTONUP, ptTo);
    EXPECT_EQ(m_pFrame->GetDockBar(AFX_IDW_DOCKBAR_TOP), m_tool.m_pDockBar);
    EXPECT_EQ(m_rcTool.Height(), ViewRect(m_pFrame).top);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_FALSE(CWnd::IsWindowHandle(hMini));        // the emptied mini frame is gone
}

TEST_F(Docking, TheBarStateGoesThroughTheProfileOntoANewFrame)
{
    TempDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.Path());
    m_pApp->SetRegistryKey("DockingTest");
    // Top: A B | C (C hidden); B floats, keeping its place; D on the left.
    auto layOut = [&](CFrameWnd* pFrame) {
        std::vector<CBoxBar*> bars = {Box(pFrame, kBarA, 100, 20), Box(pFrame, kBarB, 60, 20), Box(pFrame, kBarC, 80, 20),
                                      Box(pFrame, 3005, 50, 30)};
        for (CBoxBar* p : bars) pFrame->DockControlBar(p, (UINT)0);     // each on a row of its own at the top
        return bars;
    };
    std::vector<CBoxBar*> bars = layOut(m_pFrame);
    m_pFrame->ShowWindow(SW_SHOW);
    DockRightOf(m_pFrame, bars[1], bars[0], AFX_IDW_DOCKBAR_TOP);
    m_pFrame->DockControlBar(bars[3], AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->FloatControlBar(bars[1], CPoint(500, 420));
    m_pFrame->ShowControlBar(bars[2], FALSE, FALSE);
    ASSERT_TRUE(m_pFrame->SaveBarState("Toolbars"));

    CDockState saved;
    saved.LoadState("Toolbars");
    CDockState now;
    m_pFrame->GetDockState(now);
    EXPECT_EQ(now.m_arrBarInfo, saved.m_arrBarInfo);
    const CControlBarInfo* pTopInfo = nullptr;
    const CControlBarInfo* pFloatInfo = nullptr;
    for (const CControlBarInfo& info : saved.m_arrBarInfo) {
        if (info.m_nBarID == AFX_IDW_DOCKBAR_TOP) pTopInfo = &info;
        if (info.m_nBarID == kBarB) pFloatInfo = &info;
    }
    ASSERT_NE(nullptr, pTopInfo);
    ASSERT_NE(nullptr, pFloatInfo);
    EXPECT_EQ((std::vector<UINT>{kBarA, kBarB | DOCKSTATE_PLACEHOLDER, 0, kBarC, 0}), pTopInfo->m_arrBarID);
    EXPECT_TRUE(pFloatInfo->m_bFloating);
    EXPECT_EQ(CPoint(500, 420), pFloatInfo->m_pointPos);

    // A new frame whose bars start each on a row of its own takes the saved layout.
    CFrameWnd* pOther = MakeFrame();
    ASSERT_NE(nullptr, pOther);
    std::vector<CBoxBar*> others = layOut(pOther);
    pOther->ShowWindow(SW_SHOW);
    pOther->LoadBarState("Toolbars");
    CDockState after;
    pOther->GetDockState(after);
    EXPECT_EQ(saved.m_arrBarInfo, after.m_arrBarInfo);
    ASSERT_TRUE(others[1]->IsFloating());
    CRect rcMini;
    others[1]->m_pDockBar->GetParent()->GetWindowRect(&rcMini);
    EXPECT_EQ(CPoint(500, 420), rcMini.TopLeft());
    EXPECT_TRUE(others[1]->m_pDockBar->GetParent()->IsWindowVisible());
    EXPECT_TRUE(others[2]->GetQWidget()->isHidden());
    EXPECT_EQ(pOther->GetDockBar(AFX_IDW_DOCKBAR_LEFT), others[3]->m_pDockBar);
    CDockBar* pTop = pOther->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(CRect(0, 0, 100, 20), ClientRectIn(others[0], pTop));
    // The floating bar docks back into its kept place, beside A.
    others[1]->m_pDockContext->ToggleDocking();
    EXPECT_EQ(CRect(100, 0, 160, 20), ClientRectIn(others[1], pTop));
}

}
