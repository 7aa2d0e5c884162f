#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/ControlBar.h"
#include "platform/app/DockState.h"
#include "platform/app/WinApp.h"
#include "platform/window/private/WndBridge.h"
#include "platform/window/Cursor.h"
#include "platform/window/Menu.h"
#include <QWidget>
#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = {(LONG)0x80000000, (LONG)0x80000000, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu) return;
    AfxUpdateMenuPopup(this, pPopupMenu, m_bAutoMenuEnable);
}

CFrameWnd::~CFrameWnd()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    int x = 40, y = 40, cx = 1024, cy = 720;
    if (rect.left != rectDefault.left) {
        x = rect.left; y = rect.top;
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
    LoadAccelTable((LPCTSTR)(ULONG_PTR)nIDResource);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    CCreateContext* pContext = lpcs ? (CCreateContext*)lpcs->lpCreateParams : nullptr;
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) {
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

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    RECT rc;
    GetClientRect(&rc);
    // The bars along the top edge, in the order they were made, left to right in rows; a bar
    // counts while it is not hidden, even before the frame itself is shown.
    if (QWidget* w = GetQWidget()) {
        int x = rc.left, y = rc.top, nRow = 0;
        for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            CWndBridge* kb = CWndBridge::FromWidget(k);
            CControlBar* pBar = kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
            if (!pBar || k->isHidden() || !(pBar->GetBarStyle() & CBRS_ALIGN_TOP)) continue;
            const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
            if (x > rc.left && x + size.cx > rc.right) {
                x = rc.left;
                y += nRow;
                nRow = 0;
            }
            pBar->MoveWindow(x, y, size.cx, size.cy);
            x += size.cx;
            nRow = std::max(nRow, (int)size.cy);
        }
        rc.top = std::min(rc.bottom, (LONG)(y + nRow));
    }
    // The pane fills what the bars leave of the client area.
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST)) pPane->MoveWindow(&rc);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    QWidget* w = GetQWidget();
    if (!w || nID == 0) return nullptr;
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        CControlBar* pBar = kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
        if (pBar && (UINT)pBar->GetDlgCtrlID() == nID) return pBar;
    }
    return nullptr;
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    QWidget* w = GetQWidget();
    if (!w) return;
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        CControlBar* pBar = kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
        if (!pBar) continue;
        CControlBarInfo info;
        info.m_nBarID = (UINT)pBar->GetDlgCtrlID();
        info.m_bVisible = !k->isHidden();
        info.m_pointPos = CPoint(k->x(), k->y());
        state.m_arrBarInfo.push_back(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    for (const CControlBarInfo& info : state.m_arrBarInfo)
        if (CControlBar* pBar = GetControlBar(info.m_nBarID)) pBar->ShowWindow(info.m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

BOOL CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    return state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !pBar->m_hWnd) return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE) BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (!m_pViewActive) {
        if (CView* v = DYNAMIC_DOWNCAST(CView, GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(v, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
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
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    return m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    if (pApp && pApp->m_pMainWnd == this) {
        // Closing the main window ends the program: the documents close with it, and with
        // them this frame (which is then gone: nothing of it may be touched).
        HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (!CWnd::IsWindowHandle(hWnd)) return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    if (nType != 1) RecalcLayout();
}

void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    delete this;
}
