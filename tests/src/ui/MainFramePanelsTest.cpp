// The docking panels and dock bars in the running program: the end of a drag of a panel's
// sizing edge, the toggles, and the dock bars' skin joining the frame's.
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "platform/app/DockBar.h"
#include "tests/support/ApplicationRun.h"
#include "tests/support/MemDC.h"
#include <gtest/gtest.h>

namespace {
class MainFramePanels : public ApplicationRun
{
protected:
    void SetUp() override
    {
        ApplicationRun::SetUp();
        Start();
        m_pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, m_pFrame);
        ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible(); }, 6000));
        m_pView = DYNAMIC_DOWNCAST(CNembraView, (CObject*)m_pFrame->GetActiveView());
        ASSERT_NE(nullptr, m_pView);
        m_pFrame->MoveWindow(0, 0, 1200, 800);
        m_pFrame->RecalcLayout();
        AfxPumpMessages();
    }
    // The Images panel's edge pressed at its middle, moved by dx, let go after moving by dxEnd.
    void DragImagesEdge(int dx, int dxEnd)
    {
        CSizingControlBar& bar = m_pFrame->m_wndImagesBar;
        CRect rcWindow;
        bar.GetWindowRect(&rcWindow);
        const CPoint pt(rcWindow.left + CSizingControlBar::kEdge / 2, rcWindow.CenterPoint().y);
        ASSERT_EQ((LRESULT)HTLEFT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
        bar.SendMessage(WM_NCLBUTTONDOWN, HTLEFT, MAKELPARAM(pt.x, pt.y));
        ASSERT_TRUE(bar.IsTracking());
        for (int d : {dx, dxEnd}) {
            CPoint ptClient(pt.x + d, pt.y + 7);
            bar.ScreenToClient(&ptClient);
            bar.SendMessage(d == dxEnd ? WM_LBUTTONUP : WM_MOUSEMOVE, d == dxEnd ? 0 : MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        }
        ASSERT_FALSE(bar.IsTracking());
    }

    CMainFrame* m_pFrame = nullptr;
    CNembraView* m_pView = nullptr;
};

TEST_F(MainFramePanels, AResizeEndingAtTheSameXStartsNoReshowAndAtAnotherXStartsOne)
{
    m_pView->m_bSkipNextPaint = FALSE;
    m_pView->KillTimer(IDT_RESHOW_PART);
    DragImagesEdge(-30, 0);
    EXPECT_FALSE(m_pView->m_bSkipNextPaint);
    EXPECT_FALSE(m_pView->KillTimer(IDT_RESHOW_PART));
    EXPECT_EQ(152, m_pFrame->m_wndImagesBar.m_szVert.cx);

    // 40 pixels out to the left: 40 wider, the next paint skipped and the re-show on its way.
    DragImagesEdge(-10, -40);
    EXPECT_EQ(192, m_pFrame->m_wndImagesBar.m_szVert.cx);
    EXPECT_TRUE(m_pView->m_bSkipNextPaint);
    EXPECT_TRUE(m_pView->KillTimer(IDT_RESHOW_PART));
}

TEST_F(MainFramePanels, TheToolbarsItemsTogglePanelsAndKeepTheirCheckMarks)
{
    const struct { CSizingControlBar* pBar; UINT nID; } panels[] = {
        {&m_pFrame->m_wndImagesBar, ID_VIEW_IMAGETOOLBAR}, {&m_pFrame->m_wndTextEditorBar, ID_VIEW_TEXTEDITOR}};
    for (const auto& p : panels) {
        EXPECT_TRUE(p.pBar->IsWindowVisible()) << p.nID;
        EXPECT_TRUE(m_pFrame->m_menuBar.GetMenuState(p.nID, MF_BYCOMMAND) & MF_CHECKED) << p.nID;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(p.nID, 0), 0);
        EXPECT_FALSE(p.pBar->IsWindowVisible()) << p.nID;
        EXPECT_FALSE(m_pFrame->m_menuBar.GetMenuState(p.nID, MF_BYCOMMAND) & MF_CHECKED) << p.nID;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(p.nID, 0), 0);
        EXPECT_TRUE(p.pBar->IsWindowVisible()) << p.nID;
        EXPECT_TRUE(m_pFrame->m_menuBar.GetMenuState(p.nID, MF_BYCOMMAND) & MF_CHECKED) << p.nID;
    }
}

// The skin as the frame paints it over its whole client area, tiles from its origin.
struct FrameSkin {
    explicit FrameSkin(CWnd* pFrame)
    {
        pFrame->GetClientRect(&rcClient);
        theApp.PaintSkin(&mem.dc, 0, 0, rcClient.right, rcClient.bottom, 0, 0, 1);
    }
    CRect rcClient;
    MemDC mem{1600, 1200, RGB(1, 2, 3)};
};

TEST_F(MainFramePanels, TheDockBarsSkinContinuesTheFramesTilesAndIsLeftAloneWhileTracking)
{
    const FrameSkin skin(m_pFrame);
    const COLORREF clrMark = RGB(250, 0, 250);
    for (UINT nID : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        CControlBar* pDock = m_pFrame->GetControlBar(nID);
        ASSERT_NE(nullptr, pDock) << nID;
        CRect rcDock;
        pDock->GetWindowRect(&rcDock);
        m_pFrame->ScreenToClient(&rcDock);
        ASSERT_GT(rcDock.Width(), 0) << nID;
        ASSERT_GT(rcDock.Height(), 0) << nID;
        MemDC bar(rcDock.Width(), rcDock.Height(), clrMark);
        pDock->SendMessage(WM_ERASEBKGND, (WPARAM)bar.dc.GetSafeHdc(), 0);
        // A row across the dock bar at its middle: each pixel is the frame's at the same place,
        // so the pattern runs on across the boundary.
        const int y = rcDock.Height() / 2;
        int nDiffer = 0;
        for (int x = 0; x < rcDock.Width(); x++)
            if (bar.dc.GetPixel(x, y) != skin.mem.dc.GetPixel(rcDock.left + x, rcDock.top + y)) nDiffer++;
        EXPECT_EQ(0, nDiffer) << "dock bar " << nID << " at frame (" << rcDock.left << ", " << rcDock.top << ")";
        // The tiles are not all one colour, so an origin off by a pixel would show.
        int nColours = 0;
        for (int x = 1; x < rcDock.Width(); x++) nColours += bar.dc.GetPixel(x, y) != bar.dc.GetPixel(x - 1, y);
        EXPECT_GT(nColours, 0) << nID;
    }

    // While the Images panel's edge is dragged the dock bar paints nothing.
    CControlBar* pRight = m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT);
    CSizingControlBar& images = m_pFrame->m_wndImagesBar;
    CRect rcWindow;
    images.GetWindowRect(&rcWindow);
    const CPoint pt(rcWindow.left + 2, rcWindow.CenterPoint().y);
    images.SendMessage(WM_NCLBUTTONDOWN, HTLEFT, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(images.IsTracking());
    MemDC bar(40, 40, clrMark);
    pRight->SendMessage(WM_ERASEBKGND, (WPARAM)bar.dc.GetSafeHdc(), 0);
    images.SendMessage(WM_LBUTTONUP, 0, 0);
    int nPainted = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) nPainted += bar.dc.GetPixel(x, y) != clrMark;
    EXPECT_EQ(0, nPainted);
}
} // namespace
