/*
 * Runs a frame window: dock bars line its edges, the pane gets the rest, and control bars move
 * between those edges and floating mini frames. Docking, floating and showing a bar each end in a
 * layout, at once or by a posted message. EnableDocking has to make an edge's dock bar before a
 * bar can dock there, because dock bars are looked up by id among the child widgets. The active
 * view links the frame to its document for commands, titles and closing. The frame frees itself
 * once its window is gone.
 */
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/ControlBar.h"
#include "platform/app/DockState.h"
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/app/WinApp.h"
#include "platform/window/private/WndBridge.h"
#include "platform/window/Cursor.h"
#include "platform/window/Menu.h"
#include <QWidget>
#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {
// The framework's own message: a layout asked for with DelayRecalcLayout.
const UINT WM_DELAYEDLAYOUT = 0x0361;
}

// The left value is the marker: Create compares only that one, and then uses its own default place
// and size.
const RECT CFrameWnd::rectDefault = {(LONG)0x80000000, (LONG)0x80000000, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_DELAYEDLAYOUT, &CFrameWnd::OnDelayedLayout)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pFloatingFrameClass(RUNTIME_CLASS(CMiniDockFrameWnd)) {}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu) return;
    AfxUpdateMenuPopup(this, pPopupMenu, m_bAutoMenuEnable);
}

CFrameWnd::~CFrameWnd()
{
    CWinApp* pApp = AfxGetApp();
    // Covers a frame deleted without passing through PostNcDestroy, which would otherwise leave
    // the application a dangling main window.
    if (pApp && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    int x = 40, y = 40, cx = 1024, cy = 720;
    if (rect.left != rectDefault.left) {
        x = rect.left; y = rect.top;
        // Widened before subtracting, so that far apart edges do not overflow a 32-bit LONG in the
        // subtraction.
        cx = (int)((long long)rect.right - rect.left);
        cy = (int)((long long)rect.bottom - rect.top);
    }
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~FWS_ADDTOTITLE, x, y, cx, cy,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title = AfxGetAppName();
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext)) return FALSE;
    if (HICON h = AfxGetApp() ? AfxGetApp()->LoadIcon(nIDResource) : nullptr) SetIcon(h, TRUE);
    // The result is not tested: a frame without an accelerator table still loads, as does one
    // without an icon.
    LoadAccelTable((LPCTSTR)(ULONG_PTR)nIDResource);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context given to Create arrives here as the window's creation parameter.
    CCreateContext* pContext = lpcs ? (CCreateContext*)lpcs->lpCreateParams : nullptr;
    // Returning -1 from WM_CREATE makes the creation of the window fail, and so Create and
    // LoadFrame too.
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) {
        // The view must have this id: RecalcLayout sizes the pane and InitialUpdateFrame finds the
        // first view by it. Without a view class the frame simply has no pane.
        if (!CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, pContext->m_pNewViewClass->CreateObject());
    if (!pView) return nullptr;
    RECT rc = {0, 0, 0, 0};
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) {
        // A view frees itself once its window is gone; one never made is freed here.
        if (!pView->m_hWnd) delete pView;
        return nullptr;
    }
    return pView;
}

namespace {
// The edges in the order they are made and laid out: top and bottom take the frame's width,
// left and right what is left between them.
const struct { UINT nID; DWORD dwAlign; } kDockBars[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

// Null for a widget that has no bridge and for a window that is not a control bar, so callers can
// pass in every child.
CControlBar* BarOfWidget(QWidget* k)
{
    CWndBridge* kb = CWndBridge::FromWidget(k);
    return kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
}
}

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Cleared first, so that a delayed layout message still in the queue finds nothing left to do.
    m_bLayoutPending = FALSE;
    CRect rc;
    GetClientRect(&rc);
    CDockBar* pTop = GetDockBar(AFX_IDW_DOCKBAR_TOP);
    CDockBar* pBottom = GetDockBar(AFX_IDW_DOCKBAR_BOTTOM);
    CDockBar* pLeft = GetDockBar(AFX_IDW_DOCKBAR_LEFT);
    CDockBar* pRight = GetDockBar(AFX_IDW_DOCKBAR_RIGHT);
    // Each edge asks its dock bar (a subclass may answer otherwise) how thick its rows are.
    if (pTop) {
        // Capped at the room left, so rc never turns inside out. In a client area 100 high, a top
        // bar asking for 30 leaves 70, and a bottom bar asking for 90 gets just those 70.
        const int cy = std::min((int)pTop->CalcFixedLayout(TRUE, TRUE).cy, (int)rc.Height());
        pTop->MoveWindow(rc.left, rc.top, rc.Width(), cy);
        rc.top += cy;
    }
    if (pBottom) {
        const int cy = std::min((int)pBottom->CalcFixedLayout(TRUE, TRUE).cy, (int)rc.Height());
        pBottom->MoveWindow(rc.left, rc.bottom - cy, rc.Width(), cy);
        rc.bottom -= cy;
    }
    if (pLeft) {
        // The height is already cut by top and bottom here, so the side bars fit between them;
        // only the width is still shared out.
        const int cx = std::min((int)pLeft->CalcFixedLayout(TRUE, FALSE).cx, (int)rc.Width());
        pLeft->MoveWindow(rc.left, rc.top, cx, rc.Height());
        rc.left += cx;
    }
    if (pRight) {
        const int cx = std::min((int)pRight->CalcFixedLayout(TRUE, FALSE).cx, (int)rc.Width());
        pRight->MoveWindow(rc.right - cx, rc.top, cx, rc.Height());
        rc.right -= cx;
    }
    // A dock bar lays its bars out when it is sized; one whose size stayed has them placed here.
    for (CDockBar* p : {pTop, pBottom, pLeft, pRight})
        if (p) p->LayoutBars();
    for (CMiniDockFrameWnd* pMini : m_arrMiniFrames) pMini->RecalcLayout(bNotify);
    // The pane fills what the dock bars leave of the client area.
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST)) pPane->MoveWindow(&rc);
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    // Requests made while one is pending share its message, so a burst of changes costs one
    // layout. Without a window there is nothing to post to.
    if (m_bLayoutPending || !m_hWnd) return;
    m_bLayoutPending = TRUE;
    PostMessage(WM_DELAYEDLAYOUT);
}

LRESULT CFrameWnd::OnDelayedLayout(WPARAM, LPARAM)
{
    // A direct RecalcLayout since the request has cleared the flag, and the message then does
    // nothing.
    if (m_bLayoutPending) RecalcLayout();
    return 0;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    for (const auto& d : kDockBars) {
        // An edge that already has its dock bar is passed over, so a further call only adds
        // missing edges.
        if (!(dwDockStyle & d.dwAlign) || GetDockBar(d.nID)) continue;
        // Freed with its window once it has one; a failed one is freed here.
        CDockBar* pDock = new CDockBar(FALSE);
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | d.dwAlign, d.nID)) {
            delete pDock;
            continue;
        }
        pDock->m_bAutoDelete = TRUE;
    }
}

// Searches the child widgets on each call rather than keeping pointers. Null means that the frame
// has no window or the edge was not enabled; a floating dock bar does not match, whatever its id.
CDockBar* CFrameWnd::GetDockBar(UINT nDockBarID) const
{
    QWidget* w = GetQWidget();
    if (!w) return nullptr;
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (CDockBar* pDock = DYNAMIC_DOWNCAST(CDockBar, BarOfWidget(k)))
            if (!pDock->m_bFloating && (UINT)pDock->GetDlgCtrlID() == nDockBarID) return pDock;
    return nullptr;
}

CDockBar* CFrameWnd::CanDock(CPoint ptScreen, DWORD dwDockStyle) const
{
    // An empty edge is hit within a few pixels of the view's side.
    const int kReach = 8;
    for (const auto& d : kDockBars) {
        if (!(dwDockStyle & d.dwAlign)) continue;
        CDockBar* pDock = GetDockBar(d.nID);
        if (!pDock || !pDock->m_hWnd) continue;
        CRect rc;
        pDock->GetWindowRect(&rc);
        if (d.dwAlign & CBRS_ORIENT_HORZ) {
            // A thin bar is widened toward the view, for the hit test only. An empty top bar at y
            // = 100 is tested as 100 to 108, so points from 100 to 107 hit it; the bottom one
            // grows upward from its lower edge.
            if (rc.Height() < kReach) {
                if (d.dwAlign == CBRS_ALIGN_TOP) rc.bottom = rc.top + kReach;
                else rc.top = rc.bottom - kReach;
            }
        } else if (rc.Width() < kReach) {
            if (d.dwAlign == CBRS_ALIGN_LEFT) rc.right = rc.left + kReach;
            else rc.left = rc.right - kReach;
        }
        // The first hit in table order wins, so where the areas overlap at a corner, top or bottom
        // is taken before left or right.
        if (rc.PtInRect(ptScreen)) return pDock;
    }
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!pBar) return;
    CDockBar* pDock = nullptr;
    // A given id is used without checking the bar's dock style. Id 0 takes the first edge in table
    // order that the style allows and that exists: a bar allowing left and bottom goes to the
    // bottom. If none is found, pDock is null and the other overload does nothing.
    if (nDockBarID) pDock = GetDockBar(nDockBarID);
    else
        for (const auto& d : kDockBars)
            if ((pBar->m_dwDockStyle & d.dwAlign) && (pDock = GetDockBar(d.nID))) break;
    DockControlBar(pBar, pDock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!pBar || !pDockBar || !pBar->m_hWnd) return;
    // Remembered from before the move, so the mini frame the bar leaves can still be found
    // afterwards.
    CDockBar* pOld = pBar->m_pDockBar;
    pBar->m_pDockSite = this;
    if (pBar->m_pDockContext) pBar->m_pDockContext->m_pDockSite = this;
    pDockBar->DockControlBar(pBar, lpRect);
    if (pOld && pOld != pDockBar && pOld->m_bFloating) {
        // The mini frame it leaves is empty now.
        if (CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pOld->GetParent())) pMini->DestroyWindow();
    }
    RecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    // m_pFloatingFrameClass lets a program supply its own mini frame. The class must derive from
    // CMiniDockFrameWnd, or the cast gives null and the bar is not floated.
    const CRuntimeClass* pClass = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pClass->CreateObject());
    if (!pMini) return nullptr;
    if (!pMini->Create(this, dwStyle)) {
        delete pMini;
        return nullptr;
    }
    return pMini;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd) return;
    // Where it leaves from is where a double click brings it back.
    if (pBar->m_pDockContext && pBar->m_pDockBar && !pBar->m_pDockBar->m_bFloating)
        pBar->m_pDockContext->m_uMRUDockID = (UINT)pBar->m_pDockBar->GetDlgCtrlID();
    CMiniDockFrameWnd* pMini = nullptr;
    // A bar that already floats keeps its mini frame and is only moved; a new frame is made just
    // for one that does not.
    if (pBar->IsFloating()) pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pBar->m_pDockBar->GetParent());
    if (!pMini) {
        pMini = CreateFloatingFrame(dwStyle);
        if (!pMini) return;
        pBar->m_pDockSite = this;
        if (pBar->m_pDockContext) pBar->m_pDockContext->m_pDockSite = this;
        pMini->m_wndDockBar.DockControlBar(pBar);
    }
    // Laid out before the rectangle is read, so the move below keeps the size that the layout gave
    // and changes only the position.
    pMini->RecalcLayout();
    CRect rc;
    pMini->GetWindowRect(&rc);
    pMini->MoveWindow(point.x, point.y, rc.Width(), rc.Height());
    // The last floating place, which the dock context keeps for floating the bar again.
    if (pBar->m_pDockContext) pBar->m_pDockContext->m_ptMRUFloatPos = point;
    // The mini frame shows while its bar does; a hidden frame keeps a hidden bar.
    const QWidget* w = pBar->GetQWidget();
    // isHidden asks about the bar itself. isVisible would also be false because the new mini frame
    // is not on screen yet, and then the frame would never be shown.
    const bool bShown = w && !w->isHidden();
    if (bShown && IsWindowVisible()) pMini->ShowWindow(SW_SHOWNOACTIVATE);
    // The edge the bar left may need less room now, so the pane has to be fitted again.
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    QWidget* w = GetQWidget();
    if (!w || nID == 0) return nullptr;
    // The frame's own bars and dock bars, the bars in its dock bars and those floating in its
    // mini frames (found as windows, so also a bar leaving its dock bar).
    auto barIn = [nID](QWidget* pParent) -> CControlBar* {
        for (QWidget* k : pParent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (CControlBar* pBar = BarOfWidget(k); pBar && !pBar->IsDockBar() && (UINT)pBar->GetDlgCtrlID() == nID) return pBar;
        return nullptr;
    };
    // One pass over the direct children covers all places: a child may be the bar itself, a dock
    // bar to look into, or a mini frame whose dock bar is looked into. The first match is
    // returned.
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CControlBar* pBar = BarOfWidget(k);
        CDockBar* pDock = DYNAMIC_DOWNCAST(CDockBar, pBar);
        // A floating dock bar is not returned for its own id, but the bars inside it are still
        // searched below.
        if (pBar && (UINT)pBar->GetDlgCtrlID() == nID && !(pDock && pDock->m_bFloating)) return pBar;
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, kb ? kb->m_pWnd : nullptr)) pDock = &pMini->m_wndDockBar;
        if (pDock && pDock->GetQWidget())
            if (CControlBar* pFound = barIn(pDock->GetQWidget())) return pFound;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd) return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating bar takes its mini frame with it.
    if (pBar->IsFloating())
        if (CWnd* pMini = pBar->m_pDockBar->GetParent()) {
            if (CMiniDockFrameWnd* pFloat = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pMini); pFloat && bShow) pFloat->RecalcLayout();
            // The mini frame stays hidden while this frame is not visible, even if the bar is to
            // be shown.
            pMini->ShowWindow(bShow && IsWindowVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    // With bDelay, a caller that shows or hides several bars in a row gets one layout for all of
    // them.
    if (bDelay) DelayRecalcLayout();
    else RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 leaves the choice to the frame: a minimized one is restored, another is shown as it is.
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE) BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // A view made active earlier is kept; otherwise the first pane is taken if it is a view, so
    // that the focus and title steps below have one to work with.
    if (!m_pViewActive) {
        if (CView* v = DYNAMIC_DOWNCAST(CView, GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(v, FALSE);
    }
    // Goes to the descendants before the frame is activated, so the views get their first update
    // before that.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        // Only the main window follows the application's show command; other frames pass -1 and
        // choose for themselves.
        ActivateFrame(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : -1);
        if (m_pViewActive && m_hWnd) m_pViewActive->SetFocus();
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd) return;
    CString title = m_strTitle.IsEmpty() ? CString(AfxGetAppName()) : m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc && (GetStyle() & FWS_ADDTOTITLE || TRUE)) title = pDoc->GetTitle() + " - " + title;
    SetWindowText(title);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The route: the active view (which asks its document), the frame, the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Each step is tried only if the one before returned FALSE, so a view can take over a command
    // that the frame or the application also handles.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The base class sees the message first; one it consumes never reaches the accelerators.
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    return m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = GetActiveDocument();
    // The document can refuse, for example when the user cancels the save prompt, and the frame
    // then stays open.
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    if (pApp && pApp->m_pMainWnd == this) {
        // Closing the main window ends the program: the documents close with it, and with
        // them this frame (which is then gone: nothing of it may be touched).
        HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (!CWnd::IsWindowHandle(hWnd)) return;
    }
    // Reached by a frame that is not the main window, and by a main window that is still there
    // after the documents closed.
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // An nType of 1 is SIZE_MINIMIZED: a minimized frame has no useful client area, so its layout
    // stays as it was.
    if (nType != 1) RecalcLayout();
}

void CFrameWnd::OnDestroy()
{
    // Dropped before the child windows are destroyed, so that commands and title updates arriving
    // during the teardown do not reach a view that is gone.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // Losing the main window ends the message loop. The pointer is cleared first, so nothing that
    // runs afterwards finds a dead main window through the application.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    // The frame must therefore have been made with new, and no caller may touch it once its window
    // has been destroyed.
    delete this;
}
