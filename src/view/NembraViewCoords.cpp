// The design view's mappings between label units (thousandths of an inch) and pixels.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include "platform/gdi/Dc.h"

namespace {

// units / upp with upp widened to double, then the zoom; truncated toward zero.
int UnitsToPixels(int nUnits, float fUnitsPerPixel, double dZoom)
{
    // At 96 dpi (about 10.4167 units per pixel) and zoom 2, 100 units give 19.2 and so 19 pixels;
    // -100 units give -19.
    return (int)((nUnits / (double)fUnitsPerPixel) * dZoom);
}

int PixelsToUnits(int nPixels, float fUnitsPerPixel, double dZoom)
{
    // The added unit makes up for truncation on the way back. At 96 dpi and zoom 2, 19 pixels give
    // 98.96, cut to 98 and raised to 99, which maps to 19 again; 98 would map to 18. Pixel 0
    // therefore gives unit 1.
    return (int)((nPixels * (double)fUnitsPerPixel) / dZoom) + 1;
}

} // namespace

CRect CNembraView::LabelRectToClient(const CRect& rc, BOOL bZoom, BOOL bScroll) const
{
    try {
        const double z = bZoom ? ZoomFactor() : 1.0;
        CRect r(UnitsToPixels(rc.left, m_fUnitsPerPixelX, z), UnitsToPixels(rc.top, m_fUnitsPerPixelY, z),
                UnitsToPixels(rc.right, m_fUnitsPerPixelX, z), UnitsToPixels(rc.bottom, m_fUnitsPerPixelY, z));
        if (bScroll) {
            const CPoint ptScroll = GetScrollPosition();
            // Scroll position and viewport origin are pixels, so they come off after the scaling.
            r.OffsetRect(-ptScroll.x - m_ptViewportOrg.x, -ptScroll.y - m_ptViewportOrg.y);
        }
        return r;
    } catch (...) {
        ShowError(139);
        return CRect(0, 0, 0, 0);
    }
}

CPoint CNembraView::LabelSizeToClient(const CPoint& pt, BOOL bZoom, BOOL bScroll) const
{
    try {
        // Maps the point as the far corner of a rectangle from the origin. With bScroll the result
        // is a position in the window, not a size.
        return LabelRectToClient(CRect(0, 0, pt.x, pt.y), bZoom, bScroll).BottomRight();
    } catch (...) {
        ShowError(140);
        return CPoint(0, 0);
    }
}

CRect CNembraView::ClientRectToLabel(const CRect& rc, BOOL bScroll) const
{
    try {
        CRect r = rc;
        if (bScroll) {
            const CPoint ptScroll = GetScrollPosition();
            // The scroll goes back on before scaling, the reverse order of LabelRectToClient.
            r.OffsetRect(ptScroll.x + m_ptViewportOrg.x, ptScroll.y + m_ptViewportOrg.y);
        }
        const double z = ZoomFactor();
        // The extra unit of PixelsToUnits is added to both edges and so cancels out in the width
        // and height.
        return CRect(PixelsToUnits(r.left, m_fUnitsPerPixelX, z), PixelsToUnits(r.top, m_fUnitsPerPixelY, z),
                     PixelsToUnits(r.right, m_fUnitsPerPixelX, z), PixelsToUnits(r.bottom, m_fUnitsPerPixelY, z));
    } catch (...) {
        ShowError(138);
        return CRect(0, 0, 0, 0);
    }
}

CPoint CNembraView::ClientToLabel(const CPoint& pt, BOOL bScroll) const
{
    try {
        // Only the top left corner counts; the zeros are mapped along with it and dropped.
        return ClientRectToLabel(CRect(pt.x, pt.y, 0, 0), bScroll).TopLeft();
    } catch (...) {
        ShowError(661);
        return CPoint(0, 0);
    }
}

CRect CNembraView::ScreenRectToLabel(const CRect& rc) const
{
    try {
        CRect r = rc;
        // Without a window the screen coordinates are taken as client coordinates.
        if (m_hWnd) ScreenToClient(&r);
        return ClientRectToLabel(r, TRUE);
    } catch (...) {
        ShowError(96);
        return CRect(0, 0, 0, 0);
    }
}

CPoint CNembraView::ScreenToLabel(const CPoint& pt) const
{
    try {
        // Here the point travels as the bottom right corner, so that is the corner to read back.
        return ScreenRectToLabel(CRect(0, 0, pt.x, pt.y)).BottomRight();
    } catch (...) {
        ShowError(95);
        return CPoint(0, 0);
    }
}

CPoint CNembraView::LabelToScreen(const CPoint& pt) const
{
    try {
        const double z = ZoomFactor();
        const CPoint ptScroll = GetScrollPosition();
        // This multiplies by the zoom before dividing, unlike UnitsToPixels, so a value close to a
        // whole pixel can round differently.
        CPoint r((int)((z * pt.x) / (double)m_fUnitsPerPixelX) - ptScroll.x - m_ptViewportOrg.x,
                 (int)((z * pt.y) / (double)m_fUnitsPerPixelY) - ptScroll.y - m_ptViewportOrg.y);
        if (m_hWnd) ClientToScreen(&r);
        return r;
    } catch (...) {
        ShowError(90);
        return CPoint(0, 0);
    }
}

CRect CNembraView::LabelRectToPartPixels(const CRect& rc) const
{
    const double z = ZoomFactor();
    // Works from the dpi directly: 500 units at 96 dpi and zoom 2 give 96 pixels. No scroll is
    // taken off, as the result is relative to the part and not to the window.
    auto map = [z](int nUnits, int nDpi) { return (int)(nUnits * nDpi * 0.001 * z); };
    return CRect(map(rc.left, m_nPartDpiX), map(rc.top, m_nPartDpiY), map(rc.right, m_nPartDpiX),
                 map(rc.bottom, m_nPartDpiY));
}

void CNembraView::GetClientRectNoBars(CRect& rc) const
{
    try {
        // No control bar lives inside the view, so the bar layout leaves the whole client
        // rectangle; the 2 pixels are the view's sunken edge.
        rc.SetRectEmpty();
        if (m_hWnd) GetClientRect(&rc);
        // With no window the empty rectangle still grows, to (-2, -2, 2, 2).
        rc.InflateRect(2, 2);
    } catch (...) {
        ShowError(1005);
    }
}

void CNembraView::GetClientScreenRectNoBars(CRect& rc) const
{
    try {
        // The 2 pixel edge is already included when the rectangle moves to screen coordinates.
        GetClientRectNoBars(rc);
        if (m_hWnd) ClientToScreen(&rc);
    } catch (...) {
        ShowError(1006);
    }
}

void CNembraView::CreateObjectEditor()
{
    // A hidden child, there only so that the editor owns its timers.
    if (m_hWnd && !m_wndObjectEditor.m_hWnd)
        m_wndObjectEditor.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 0);
}

void CNembraView::InitMetrics()
{
    try {
        m_nUndoPos = -1;
        m_bUndoEnabled = TRUE;
        m_bPaintEnabled = FALSE;
        m_bCalibrationMode = FALSE;
        // The part bitmaps are memory bitmaps of the screen: its resolution is theirs.
        CDC dc;
        // A null source gives a memory DC compatible with the screen.
        dc.CreateCompatibleDC(nullptr);
        m_nPartDpiX = dc.GetDeviceCaps(LOGPIXELSX);
        m_nPartDpiY = dc.GetDeviceCaps(LOGPIXELSY);
        // A failed query can return 0, which would divide by zero below; 96 stands in for it.
        if (m_nPartDpiX <= 0) m_nPartDpiX = 96;
        if (m_nPartDpiY <= 0) m_nPartDpiY = 96;
        // At 96 dpi a pixel is about 10.4167 units. The mappings divide and multiply by this
        // value, so they need InitMetrics to have run first.
        m_fUnitsPerPixelX = (float)(1000.0 / m_nPartDpiX);
        m_fUnitsPerPixelY = (float)(1000.0 / m_nPartDpiY);
        m_nMarginX = 17;
        m_nMarginY = 17;
        CreateObjectEditor();
        m_bBlinkOn = FALSE;
    } catch (...) {
        ShowError(98);
    }
}
