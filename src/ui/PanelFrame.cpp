/*
 * Keeps a panel's frame in a memory context and bitmap that live between paints, and draws the
 * raised sizing edge. Remake must succeed before CopyTo has anything to copy.
 */
#include "src/ui/PanelFrame.h"
#include "src/core/NembraApp.h"
#include "platform/window/SysColor.h"

CDC* CPanelFramePicture::Remake(int cx, int cy)
{
    // Both wrappers must be empty before they take new handles.
    Free();
    if (cx <= 0 || cy <= 0 || !m_dc.CreateCompatibleDC(nullptr)) return nullptr;
    if (!m_bmp.CreateCompatibleBitmap(&m_dc, cx, cy)) {
        // Without the context, CopyTo's handle test fails and it skips the copy.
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
        if (m_pOldBitmap) m_dc.SelectObject(m_pOldBitmap);
        m_dc.DeleteDC();
    }
    m_pOldBitmap = nullptr;
    // Comes after the context has let go of the bitmap.
    m_bmp.DeleteObject();
    m_size = CSize(0, 0);
}

void PaintPanelSizingEdge(CDC* pDC, const CRect& rcEdge)
{
    pDC->Draw3dRect(&rcEdge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    theApp.DrawGripper(pDC, rcEdge.left, rcEdge.top, rcEdge.right, rcEdge.bottom);
}
