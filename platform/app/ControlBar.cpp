/*
 * Gives a bar its size, its idle-time command updates and its part in docking. EnableDocking
 * creates the dock context and settles which frame is the dock site. While that context reports a
 * drag, WindowProc feeds it the mouse and keyboard input ahead of the bar's own handlers. The dock
 * bar pointer decides whether the bar counts as floating, and the bar leaves that dock bar when
 * its window or the object itself goes.
 */
#include "platform/app/ControlBar.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rc;
    GetWindowRect(&rc);
    return bHorz ? CSize(rc.Width(), rc.Height()) : CSize(rc.Width(), rc.Height());
}

CFrameWnd* CControlBar::GetOwnerFrame() const
{
    // A floating bar's frame is the one its mini frame belongs to.
    if (m_pDockSite) return m_pDockSite;
    // The search begins at the parent, and the nearest frame wins.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (CFrameWnd* f = DYNAMIC_DOWNCAST(CFrameWnd, p)) return f;
    return nullptr;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Only a bar on screen is brought up to date.
    if (IsWindowVisible())
        if (CFrameWnd* pFrame = GetOwnerFrame()) OnUpdateCmdUI(pFrame, (BOOL)wParam);
    return 0;
}

CControlBar::~CControlBar()
{
    // A bar freed without its window going first still leaves its dock bar.
    if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
    delete m_pDockContext;
}

void CControlBar::OnDestroy()
{
    // The drag is cancelled first, while the bar still has its window and its place in the dock
    // bar.
    if (m_pDockContext && m_pDockContext->IsDragging()) m_pDockContext->CancelDrag();
    if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
    CWnd::OnDestroy();
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Only the alignment bits are kept. A repeated call changes the style but reuses the context
    // and any site already found, so the first call should come once the bar has a frame above it.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (!m_pDockContext) m_pDockContext = new CDockContext(this);
    if (!m_pDockSite) m_pDockSite = GetOwnerFrame();
    m_pDockContext->m_pDockSite = m_pDockSite;
}

BOOL CControlBar::IsFloating() const
{
    // A bar in no dock bar counts as not floating.
    return m_pDockBar && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite) return m_pDockSite;
    return GetOwnerFrame();
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pDockContext && m_pDockContext->IsDragging()) {
        // The signed macros matter here: with the mouse captured, a position left of or above the
        // bar is negative.
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        switch (message) {
        case WM_MOUSEMOVE:
            ClientToScreen(&pt);
            m_pDockContext->Move(pt);
            return 0;
        case WM_LBUTTONUP:
            ClientToScreen(&pt);
            m_pDockContext->EndDrag(pt);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) m_pDockContext->CancelDrag();
            return 0;
        case WM_RBUTTONDOWN:
        case WM_CAPTURECHANGED:
            // Another window took the mouse: the bar stays where it was.
            m_pDockContext->CancelDrag();
            return 0;
        // Swallowed, so that typing or another click does not set off the bar's own actions in
        // mid-drag.
        case WM_CHAR:
        case WM_KEYUP:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return 0;
        default:
            break;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
