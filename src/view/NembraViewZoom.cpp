// The design view's zoom: Zoom In and Out about the window centre, the fitting of a part to
// the window and its bitmap, and the scroll area around the sheet.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"

namespace {

BOOL IsPartName(const CString& strName)
{
    return strName == "Disc 2" || strName == "Disc 1" || strName == "Front Cover" || strName == "Back Cover";
}

} // namespace

void CNembraView::OnZoomIn()
{
    try {
        CPoint ptCentre;
        const CPoint ptKept = WindowCentreInLabel(ptCentre);
        m_nZoom += 2;
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) {
            m_nZoom -= 2;
            return;
        }
        // Discs count as their full square: the height holds the hole.
        const int l = pPart->Left(), t = pPart->Top(), w = pPart->Width();
        const BOOL bDisc = m_strCurPart == "Disc 1" || m_strCurPart == "Disc 2";
        const CRect rcPart = LabelRectToClient(CRect(l, t, l + w, t + (bDisc ? w : pPart->Height())), TRUE, FALSE);
        BOOL bRefused = FALSE;
        if (m_strCurPart == "Front Cover")
            bRefused = rcPart.Width() > m_szFrontBitmap.cx || rcPart.Height() > m_szFrontBitmap.cy;
        else if (m_strCurPart == "Back Cover")
            bRefused = rcPart.Width() > m_szBackBitmap.cx || rcPart.Height() > m_szBackBitmap.cy;
        else if (bDisc)
            bRefused = rcPart.Width() > m_szDiscBitmap.cx || rcPart.Width() > m_szDiscBitmap.cy;
        if (bRefused) {
            m_nZoom -= 2;
            return;
        }
        ApplyZoomAbout(ptCentre, ptKept);
    } catch (...) {
        ShowError(103);
    }
}

void CNembraView::OnZoomOut()
{
    try {
        if (m_nZoom - 2 <= 5) return;
        CPoint ptCentre;
        const CPoint ptKept = WindowCentreInLabel(ptCentre);
        m_nZoom -= 2;
        ApplyZoomAbout(ptCentre, ptKept);
    } catch (...) {
        ShowError(104);
    }
}

CPoint CNembraView::WindowCentreInLabel(CPoint& ptCentre) const
{
    CRect rc;
    GetClientRectNoBars(rc);
    ptCentre = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    CPoint ptScreen = ptCentre;
    if (m_hWnd) ClientToScreen(&ptScreen);
    return ScreenToLabel(ptScreen);
}

void CNembraView::ApplyZoomAbout(const CPoint& ptCentre, const CPoint& ptKept)
{
    DeleteDiscRegions();
    RenderParts(RENDER_STAGE_CLEAR);
    LayoutScrollArea();
    const BOOL bPaint = m_bPaintEnabled;
    m_bPaintEnabled = FALSE;
    ShowScrollBar(SB_BOTH, FALSE);
    UpdateScrollSizes();
    m_bPaintEnabled = bPaint;
    // The label point that was at the window centre goes back there where the sheet scrolls.
    CPoint ptNew = LabelToScreen(ptKept);
    if (m_hWnd) ScreenToClient(&ptNew);
    if (m_ptViewportOrg.x == -m_nMarginX)
        SetScrollPos(SB_HORZ, ptNew.x + GetScrollPos(SB_HORZ) - ptCentre.x, TRUE);
    if (m_ptViewportOrg.y == -m_nMarginY)
        SetScrollPos(SB_VERT, ptNew.y + GetScrollPos(SB_VERT) - ptCentre.y, TRUE);
    RenderParts(RENDER_STAGE_DRAW);
    RepaintObject(nullptr, FALSE);
}

BOOL CNembraView::ZoomTooLarge(int nZoom, int nWidth, int nHeight, const CRect& rcClient, BOOL bDiscSheet) const
{
    const double z = nZoom * 0.1;
    const int w = (int)((nWidth / (double)m_fUnitsPerPixelX) * z);
    const int h = (int)((nHeight / (double)m_fUnitsPerPixelY) * z);
    if (w > rcClient.Width() || h > rcClient.Height()) return TRUE;
    if (m_strCurPart == "Front Cover" && (w > m_szFrontBitmap.cx || h > m_szFrontBitmap.cy)) return TRUE;
    if (m_strCurPart == "Back Cover" && (w > m_szBackBitmap.cx || h > m_szBackBitmap.cy)) return TRUE;
    if (bDiscSheet && (w > m_szDiscBitmap.cx || w > m_szDiscBitmap.cy)) return TRUE;
    return FALSE;
}

void CNembraView::FitZoom()
{
    DeleteDiscRegions();
    try {
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) return;
        if (!IsPartName(m_strCurPart)) {
            if (m_strCurPage == "1") m_strCurPart = "Disc 1";
            else if (m_strCurPage == "2") m_strCurPart = "Front Cover";
            else if (m_strCurPage == "3") m_strCurPart = "Back Cover";
        }
        // The size is the part found first, even when the name changed; a disc is square.
        const BOOL bDiscSheet = pPart->m_strPage == "1";
        const int nWidth = pPart->Width();
        const int nHeight = bDiscSheet ? nWidth : pPart->Height();

        CRect rc;
        GetClientRectNoBars(rc);
        const CSize total = GetTotalSize();
        BOOL bHorz = total.cx > rc.Width();
        BOOL bVert = total.cy > rc.Height();
        rc.InflateRect(-27, -27);
        const int nBarHeight = m_rcHScrollBar.Height(), nBarWidth = m_rcVScrollBar.Width();
        for (int nPass = 0; nPass < 2; ++nPass) {
            // The largest zoom from 6 to 50 that fits; 6 when none does.
            m_nZoom = 6;
            for (int nZoom = 6; nZoom <= 50; ++nZoom) {
                if (ZoomTooLarge(nZoom, nWidth, nHeight, rc, bDiscSheet)) break;
                m_nZoom = nZoom;
            }
            LayoutScrollArea();
            // Bars that come or go at the new zoom give or take room: try once more.
            const CRect rcSheet = LabelRectToClient(m_rcPage, TRUE, FALSE);
            BOOL bBottomChanged = FALSE;
            const BOOL bNeedHorz = rcSheet.Width() + 2 * m_nMarginX > rc.Width();
            if (bNeedHorz != bHorz) {
                rc.bottom += bHorz ? nBarHeight : -nBarHeight;
                bHorz = bNeedHorz;
                bBottomChanged = TRUE;
            }
            const BOOL bNeedVert = rcSheet.Height() + 2 * m_nMarginY > rc.Height();
            if (bNeedVert != bVert) {
                rc.right += bVert ? nBarWidth : -nBarWidth;
                bVert = bNeedVert;
            } else if (!bBottomChanged) {
                break;
            }
        }
        ShowScrollBar(SB_BOTH, FALSE);
        UpdateScrollSizes();
    } catch (...) {
        ShowError(105);
    }
}

void CNembraView::UpdateScrollSizes()
{
    try {
        CSize total(3, 3);
        if (m_arrObjects.GetSize() > 0) {
            const CRect rcSheet = LabelRectToClient(m_rcPage, TRUE, FALSE);
            total = CSize(rcSheet.Width() + 2 * m_nMarginX, rcSheet.Height() + 2 * m_nMarginY);
        }
        SetScrollSizes(MM_TEXT, total);
    } catch (...) {
        ShowError(99);
    }
}

void CNembraView::LayoutScrollArea()
{
    try {
        // The docking panels keep the view's scroll state while their edges are dragged; the
        // panels are not part of this window yet, so the sheet is always centred.
        CRect rc;
        GetClientScreenRectNoBars(rc);
        const CRect rcSheet = LabelRectToClient(m_rcPage, TRUE, FALSE);
        m_ptViewportOrg.x = std::min(-((rc.Width() - rcSheet.Width()) / 2), -m_nMarginX);
        m_ptViewportOrg.y = std::min(-((rc.Height() - rcSheet.Height()) / 2), -m_nMarginY);
    } catch (...) {
        ShowError(97);
    }
}
