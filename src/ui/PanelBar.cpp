/*
 * Gives docking panels an off-screen frame picture and the window handling around it. A paint
 * message leads to the derived panel's PaintFrame, which can compose in the bitmap from Remake and
 * put it on screen with CopyTo. Position changes update the menu item, and the end of an edge drag
 * goes on to the design view.
 */
#include "src/ui/PanelBar.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/ui/MainFrame.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"

CDC* CPanelFramePicture::Remake(int cx, int cy)
{
    Free();
    // A collapsed panel, say 0 x 200, gets null and leaves the picture empty, so CopyTo then draws
    // nothing.
    if (cx <= 0 || cy <= 0 || !m_dc.CreateCompatibleDC(nullptr)) return nullptr;
    if (!m_bmp.CreateCompatibleBitmap(&m_dc, cx, cy)) {
        m_dc.DeleteDC();
        return nullptr;
    }
    m_pOldBitmap = m_dc.SelectObject(&m_bmp);
    m_size = CSize(cx, cy);
    return &m_dc;
}

void CPanelFramePicture::CopyTo(CDC* pDC) const
{
    if (pDC && m_dc.GetSafeHdc())
        pDC->BitBlt(0, 0, m_size.cx, m_size.cy, const_cast<CDC*>(&m_dc), 0, 0, SRCCOPY);
}

void CPanelFramePicture::Free()
{
    if (m_dc.GetSafeHdc()) {
        // GDI won't delete a bitmap still selected into a context, so the old one goes back first.
        if (m_pOldBitmap) m_dc.SelectObject(m_pOldBitmap);
        m_dc.DeleteDC();
    }
    m_pOldBitmap = nullptr;
    m_bmp.DeleteObject();
    m_size = CSize(0, 0);
}

IMPLEMENT_DYNAMIC(CPanelBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(CPanelBar, CSizingControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CPanelBar::PaintSizingEdge(CDC* pDC, const CRect& rcEdge)
{
    pDC->Draw3dRect(&rcEdge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    theApp.DrawGripper(pDC, rcEdge.left, rcEdge.top, rcEdge.right, rcEdge.bottom);
}

void CPanelBar::OnPaint()
{
    try {
        // Constructed even during a drag, since it validates the update region; otherwise WM_PAINT
        // would keep coming.
        CPaintDC dc(this);
        // While the edge is dragged the frame waits for the drag's end.
        if (!IsTracking()) PaintFrame();
    } catch (...) {
        ShowError(m_nPaintError);
    }
}

BOOL CPanelBar::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CPanelBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    try {
        // No default handling: the panel lays itself out when it paints.
        CheckToolbarsItem(this, m_nToolbarsItem, lpwndpos);
    } catch (...) {
        ShowError(601);
    }
}

void CPanelBar::OnTrackingEnded(BOOL bMovedX)
{
    ReshowPartAfterPanelResize(this, bMovedX);
}

void CPanelBar::OnDestroy()
{
    try {
        // The destructor's later Free finds null handles and does nothing more.
        m_frame.Free();
    } catch (...) {
        ShowError(493);
    }
    CSizingControlBar::OnDestroy();
}
