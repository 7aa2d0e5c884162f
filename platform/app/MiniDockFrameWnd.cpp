/*
 * Runs the small popup that carries a floating bar, drawing and hit-testing its caption and close
 * box inside the client area. Create makes the window, then the dock bar, then enters the frame in
 * the dock site's list, which PostNcDestroy leaves again. RecalcLayout fits the window around the
 * dock bar's layout, and painting and mouse tests use the same border and caption constants, so
 * these must change together. Presses on the caption go to the bar's dock context, while the close
 * box waits for the button's release and then sends WM_CLOSE.
 */
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/app/DockContext.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD)
{
    // A parent that is not a CFrameWnd leaves this null: the window is still made, but no frame
    // lists it and closing just hides it.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParent);
    // No window manager frame: the caption is ours, so it looks and drags the same everywhere.
    if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, nullptr, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 40, 40,
                  pParent ? pParent->m_hWnd : nullptr, 0))
        return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT)) {
        // m_bAutoDelete is still FALSE here, so PostNcDestroy does not delete the object while
        // Create is running in it.
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.m_pDockSite = m_pDockSite;
    if (m_pDockSite) m_pDockSite->m_arrMiniFrames.push_back(this);
    m_bAutoDelete = TRUE;
    return TRUE;
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    if (m_pDockSite) {
        auto& list = m_pDockSite->m_arrMiniFrames;
        // Does nothing when the frame was never listed, as after a failed Create.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // One whose making failed is freed by its maker.
    if (m_bAutoDelete) delete this;
}

CControlBar* CMiniDockFrameWnd::GetFloatingBar() const
{
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
        if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i)) return pBar;
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd) return;
    const CSize size = m_wndDockBar.CalcLayout(0);
    // A bar of 100 by 30 gives a window of 104 by 48 with the dock bar at (2, 16). One 10 wide is
    // raised to kMinWidth, giving a window 28 wide.
    const int cx = std::max((int)size.cx, kMinWidth) + 2 * kBorder;
    const int cy = (int)size.cy + kCaptionHeight + 2 * kBorder;
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Width() != cx || rc.Height() != cy) MoveWindow(rc.left, rc.top, cx, cy);
    m_wndDockBar.MoveWindow(kBorder, kBorder + kCaptionHeight, cx - 2 * kBorder, (int)size.cy);
    m_wndDockBar.LayoutBars();
    if (CControlBar* pBar = GetFloatingBar()) {
        CString strTitle;
        pBar->GetWindowText(strTitle);
        SetWindowText(strTitle);
    }
    // The caption is painted from the bar's own text, so a changed title shows only after a
    // repaint.
    Invalidate();
}

BOOL CMiniDockFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CMiniDockFrameWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    CRect rcCaption(kBorder, kBorder, rc.right - kBorder, kBorder + kCaptionHeight);
    dc.FillSolidRect(&rcCaption, GetSysColor(COLOR_ACTIVECAPTION));
    CString strTitle;
    if (CControlBar* pBar = GetFloatingBar()) pBar->GetWindowText(strTitle);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    CRect rcText = rcCaption;
    rcText.left += 3;
    rcText.right -= kCaptionHeight;
    dc.DrawText(strTitle, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The close box: a cross at the caption's right end.
    const CRect rcClose = CloseBoxRect();
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_CAPTIONTEXT));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(rcClose.left + 3, rcClose.top + 3);
    dc.LineTo(rcClose.right - 3, rcClose.bottom - 3);
    // LineTo leaves out its end pixel, hence the uneven offsets: with a close box from x 88 to 102
    // both strokes cover columns 91 to 98.
    dc.MoveTo(rcClose.right - 4, rcClose.top + 3);
    dc.LineTo(rcClose.left + 2, rcClose.bottom - 3);
    dc.SelectObject(pOld);
}

CRect CMiniDockFrameWnd::CloseBoxRect() const
{
    CRect rc;
    GetClientRect(&rc);
    return CRect(rc.right - kBorder - kCaptionHeight, kBorder, rc.right - kBorder, kBorder + kCaptionHeight);
}

BOOL CMiniDockFrameWnd::InCaption(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    // Takes in the border around the painted caption too, so y runs from 0 to 15.
    return point.y < kBorder + kCaptionHeight && point.y >= 0 && point.x >= 0 && point.x < rc.right;
}

void CMiniDockFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    CControlBar* pBar = GetFloatingBar();
    if (!pBar || !InCaption(point)) return;
    if (CloseBoxRect().PtInRect(point)) {
        // The press is just remembered; the capture brings the release here even when the mouse
        // has left the window.
        m_bClosePressed = TRUE;
        SetCapture();
        return;
    }
    if (pBar->m_pDockContext) {
        CPoint pt = point;
        ClientToScreen(&pt);
        pBar->m_pDockContext->StartDrag(pt);
    }
}

void CMiniDockFrameWnd::OnLButtonDblClk(UINT, CPoint point)
{
    CControlBar* pBar = GetFloatingBar();
    if (pBar && pBar->m_pDockContext && InCaption(point) && !CloseBoxRect().PtInRect(point))
        pBar->m_pDockContext->ToggleDocking();
}

void CMiniDockFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bClosePressed) return;
    m_bClosePressed = FALSE;
    if (GetCapture() == this) ReleaseCapture();
    // Letting go outside the box cancels the close.
    if (CloseBoxRect().PtInRect(point)) SendMessage(WM_CLOSE);
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing hides the bar; the frame keeps it (and its place) for when it is shown again.
    CControlBar* pBar = GetFloatingBar();
    if (pBar && m_pDockSite) m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
    else ShowWindow(SW_HIDE);
}
