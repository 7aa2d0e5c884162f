/*
 * Runs the drag of one control bar between the dock bars of its frame and a floating mini frame.
 * StartDrag measures the bar for each place it could go and captures the mouse, Move only shifts
 * an outline, and EndDrag asks the frame to dock or float the bar. The bar itself stays where it
 * is until EndDrag, so CancelDrag has nothing to put back. ToggleDocking makes the same switch
 * without a drag, using the dock bar id remembered when the bar last left an edge.
 */
#include "platform/app/DockContext.h"
#include "platform/app/DockBar.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include <QWidget>
#include <algorithm>

namespace {
// One side of the drag outline: a frameless top-level window, so the outline shows over the
// frame, its bars and the desktop alike without drawing into any of them.
class COutlineWnd : public CWnd
{
public:
    BOOL Make()
    {
        // The 1 by 1 size is only a start; ShowOutline places and sizes the window before showing
        // it.
        return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, 0);
    }
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_ERASEBKGND || message == WM_PAINT) {
            if (message == WM_PAINT) {
                // WM_PAINT needs the paint DC to validate the window, or it would be sent again
                // and again; WM_ERASEBKGND brings its DC in wParam.
                CPaintDC dc(this);
                Fill(&dc);
            } else {
                Fill(CDC::FromHandle((HDC)wParam));
            }
            if (pResult) *pResult = 1;
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
private:
    void Fill(CDC* pDC)
    {
        if (!pDC) return;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_3DDKSHADOW));
    }
};

// The size a bar takes floating, asked with the floating style, which a bar may lay out by
// (a tool bar drops its gripper).
CSize FloatingSize(CControlBar* pBar)
{
    const DWORD dwStyle = pBar->GetBarStyle();
    // The style is changed only for the measurement and put back before returning, so the bar's
    // real state is the same afterwards.
    pBar->SetBarStyle((dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP | CBRS_FLOATING);
    const CSize size = CDockBar::BarSizeFor(pBar, TRUE, TRUE);
    pBar->SetBarStyle(dwStyle);
    return CSize(std::max((int)size.cx, CMiniDockFrameWnd::kMinWidth), size.cy);
}
}

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

CDockContext::~CDockContext()
{
    for (CWnd*& p : m_pOutline) {
        // The window goes before its C++ object, and each slot is cleared through the reference.
        if (p && p->m_hWnd) p->DestroyWindow();
        delete p;
        p = nullptr;
    }
}

CDockBar* CDockContext::DockBarAt(CPoint ptScreen) const
{
    // A bar with no dock style may not dock anywhere, so the drag then shows the floating size
    // throughout.
    if (!m_pDockSite || !m_pBar->m_dwDockStyle) return nullptr;
    return m_pDockSite->CanDock(ptScreen, m_pBar->m_dwDockStyle);
}

CRect CDockContext::OutlineFor(CPoint ptScreen, CDockBar** ppDockBar) const
{
    CDockBar* pDock = DockBarAt(ptScreen);
    if (ppDockBar) *ppDockBar = pDock;
    // The outline keeps its distance from the pointer: a bar at (100, 50) grabbed at (110, 55) and
    // dragged to (310, 255) gives a corner at (300, 250).
    const CPoint ptTopLeft = m_rcStart.TopLeft() + (ptScreen - m_ptStart);
    const CSize size = !pDock ? m_sizeFloat : pDock->IsHorz() ? m_sizeHorz : m_sizeVert;
    return CRect(ptTopLeft, size);
}

void CDockContext::StartDrag(CPoint ptScreen)
{
    if (m_bDragging || !m_pBar->m_hWnd) return;
    if (!m_pDockSite) m_pDockSite = m_pBar->GetDockingFrame();
    if (!m_pDockSite) return;
    m_ptStart = ptScreen;
    m_pBar->GetWindowRect(&m_rcStart);
    m_sizeHorz = CDockBar::BarSizeFor(m_pBar, TRUE, FALSE);
    m_sizeVert = CDockBar::BarSizeFor(m_pBar, FALSE, FALSE);
    // The floating size is that of the whole mini frame: a border on both sides, plus the caption
    // in the height.
    m_sizeFloat = FloatingSize(m_pBar) + CSize(2 * CMiniDockFrameWnd::kBorder,
                                               2 * CMiniDockFrameWnd::kBorder + CMiniDockFrameWnd::kCaptionHeight);
    // A floating bar's outline starts at its mini frame.
    if (m_pBar->IsFloating())
        if (CWnd* pMini = m_pBar->m_pDockBar->GetParent()) pMini->GetWindowRect(&m_rcStart);
    m_bDragging = TRUE;
    m_pBar->SetCapture();
    // Esc reaches the bar wherever the focus was.
    if (QWidget* w = m_pBar->GetQWidget(); w && w->isVisible()) w->grabKeyboard();
    CDockBar* pDock = nullptr;
    m_rcOutline = OutlineFor(ptScreen, &pDock);
    ShowOutline(m_rcOutline);
}

void CDockContext::Move(CPoint ptScreen)
{
    if (!m_bDragging) return;
    m_rcOutline = OutlineFor(ptScreen, nullptr);
    ShowOutline(m_rcOutline);
}

void CDockContext::StopTracking()
{
    // Cleared first, so a CancelDrag reached while the capture is being released does nothing.
    m_bDragging = FALSE;
    if (QWidget* w = m_pBar->GetQWidget()) w->releaseKeyboard();
    // Capture that has passed to another window is left alone.
    if (CWnd::GetCapture() == m_pBar) ReleaseCapture();
    HideOutline();
}

void CDockContext::CancelDrag()
{
    if (m_bDragging) StopTracking();
}

void CDockContext::EndDrag(CPoint ptScreen)
{
    if (!m_bDragging) return;
    StopTracking();
    CDockBar* pDock = nullptr;
    // Stopping leaves the start point and sizes in place, so the final rectangle can still be
    // worked out from the release point.
    const CRect rc = OutlineFor(ptScreen, &pDock);
    CFrameWnd* pSite = m_pDockSite;
    if (!pSite) return;
    // Noted before the frame moves the bar, as m_pDockBar changes then. A floating dock bar is not
    // recorded, so the last real edge is kept.
    if (m_pBar->m_pDockBar && !m_pBar->m_pDockBar->m_bFloating) m_uMRUDockID = (UINT)m_pBar->m_pDockBar->GetDlgCtrlID();
    if (pDock) {
        pSite->DockControlBar(m_pBar, pDock, &rc);
    } else {
        pSite->FloatControlBar(m_pBar, rc.TopLeft());
    }
}

void CDockContext::ToggleDocking()
{
    if (!m_pDockSite) m_pDockSite = m_pBar->GetDockingFrame();
    if (!m_pDockSite || !m_pBar->m_hWnd) return;
    if (m_pBar->IsFloating()) {
        // Back to the dock bar it came from (its kept place there), else the first it allows.
        CDockBar* pDock = m_uMRUDockID ? m_pDockSite->GetDockBar(m_uMRUDockID) : nullptr;
        // The edge must be one the bar allows: a top dock bar (0x2000) and a bar for left and
        // right (0x5000) share no bit, so the frame is given id 0 instead.
        if (pDock && (pDock->GetBarStyle() & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) m_pDockSite->DockControlBar(m_pBar, pDock);
        else m_pDockSite->DockControlBar(m_pBar, (UINT)0);
        return;
    }
    CRect rc;
    m_pBar->GetWindowRect(&rc);
    if (m_pBar->m_pDockBar) m_uMRUDockID = (UINT)m_pBar->m_pDockBar->GetDlgCtrlID();
    // A negative x counts as no remembered position; a bar at (200, 80) then floats at (216, 96).
    const CPoint pt = m_ptMRUFloatPos.x >= 0 ? m_ptMRUFloatPos : rc.TopLeft() + CPoint(16, 16);
    m_pDockSite->FloatControlBar(m_pBar, pt);
}

void CDockContext::ShowOutline(const CRect& rc)
{
    // Thin sides over a dock bar, thick ones where the bar would float.
    const int t = rc.Size() == m_sizeFloat ? 3 : 1;
    // Top and bottom take the full width and the other two fit between them: with t at 3, an
    // outline 40 high has left and right sides running from 3 to 37.
    const CRect sides[4] = {
        CRect(rc.left, rc.top, rc.right, rc.top + t),
        CRect(rc.left, rc.bottom - t, rc.right, rc.bottom),
        CRect(rc.left, rc.top + t, rc.left + t, rc.bottom - t),
        CRect(rc.right - t, rc.top + t, rc.right, rc.bottom - t),
    };
    for (int i = 0; i < 4; i++) {
        if (!m_pOutline[i]) {
            auto* p = new COutlineWnd;
            if (!p->Make()) {
                delete p;
                // A side that could not be made is skipped, and tried again at the next call.
                continue;
            }
            m_pOutline[i] = p;
        }
        const CRect& r = sides[i];
        // A very flat outline could leave the left and right sides no height or a negative one, so
        // each side is at least one pixel.
        m_pOutline[i]->MoveWindow(r.left, r.top, std::max(1, (int)r.Width()), std::max(1, (int)r.Height()));
        m_pOutline[i]->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CDockContext::HideOutline()
{
    // The windows are only hidden, ready for the next drag; the destructor frees them.
    for (CWnd* p : m_pOutline)
        if (p && p->m_hWnd) p->ShowWindow(SW_HIDE);
}

BOOL CDockContext::IsOutlineShown() const
{
    for (CWnd* p : m_pOutline)
        if (p && p->m_hWnd && p->IsWindowVisible()) return TRUE;
    return FALSE;
}
