// Painting the design view: the desk around the sheet, the white page with its shadow and
// border. The parts themselves come from the off-screen part bitmaps when the renderer has
// made them; until then the page shows empty.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/gdi/GdiObject.h"

void CNembraView::OnDraw(CDC* pDC)
{
    try {
        if (!m_bPaintEnabled || !pDC) return;
        if (m_bSkipNextPaint) {
            m_bSkipNextPaint = FALSE;
            return;
        }
        pDC->SetMapMode(MM_TEXT);
        pDC->OffsetWindowOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
        CRect rcClip;
        pDC->GetClipBox(&rcClip);
        // The desk's tiles continue the skin of the main window around the view.
        CPoint ptOrigin(0, 0);
        if (CWnd* pFrame = GetParentFrame()) {
            pFrame->ClientToScreen(&ptOrigin);
            ScreenToClient(&ptOrigin);
        }
        const CPoint ptScroll = GetScrollPosition();
        ptOrigin.Offset(ptScroll.x + m_ptViewportOrg.x, ptScroll.y + m_ptViewportOrg.y);
        const BOOL bAllParts = FindObject("Disc 1") && FindObject("Disc 2") && FindObject("Front Cover") &&
                               FindObject("Back Cover");
        if (theApp.m_settings.m_bHelpScreen || !bAllParts) {
            m_bPaintEnabled = FALSE;
            UpdateScrollSizes();
            m_bPaintEnabled = TRUE;
            theApp.PaintSkin(pDC, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom, ptOrigin.x, ptOrigin.y, 2);
            return;
        }
        const CRect rcSheet = LabelRectToClient(m_rcPage, TRUE, FALSE);
        if (m_bPartialPaint) return;
        // The desk: every strip of the clip box outside the sheet.
        const CRect strips[4] = {
            CRect(rcClip.left, rcClip.top, 0, rcClip.bottom),
            CRect(0, rcClip.top, rcClip.right, 0),
            CRect(rcSheet.right, 0, rcClip.right, rcClip.bottom),
            CRect(0, rcSheet.bottom, rcSheet.right, rcClip.bottom)};
        for (const CRect& rc : strips) {
            if (rc.left >= rc.right || rc.top >= rc.bottom) continue;
            theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, ptOrigin.x, ptOrigin.y, 2);
        }
        CRect rcPage = rcSheet;
        rcPage.IntersectRect(&rcPage, &rcClip);
        if (!rcPage.IsRectEmpty()) pDC->FillSolidRect(&rcPage, 0xFFFFFF);
        // The shadow two pixels deep, then the border.
        CPen pen(PS_SOLID, 1, (COLORREF)0);
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int d = 0; d < 2; ++d) {
            pDC->MoveTo(rcSheet.right + d, 2 + d);
            pDC->LineTo(rcSheet.right + d, rcSheet.bottom + d);
            pDC->LineTo(2 + d, rcSheet.bottom + d);
        }
        pDC->MoveTo(0, 0);
        pDC->LineTo(rcSheet.right - 1, 0);
        pDC->LineTo(rcSheet.right - 1, rcSheet.bottom - 1);
        pDC->LineTo(0, rcSheet.bottom - 1);
        pDC->LineTo(0, 0);
        pDC->SelectObject(pOldPen);
    } catch (...) {
        ShowError(66);
    }
}
