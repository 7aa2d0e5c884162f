// Where the characters of the current object lie in the part bitmaps: the element under a
// point at any of the four angles, and caret and selection drawn there by inverting pixels,
// so that drawing the same mark again erases it.
#include "src/view/ObjectEditor.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include "platform/gdi/Dc.h"
#include <cmath>
#include <vector>

namespace {

// Texts at a quarter turn run top to bottom: their lines are bands of x.
BOOL IsVertical(const CString& strAngle)
{
    // A text at 180 degrees still has lines that are bands of y, so it counts as horizontal, as
    // does every other string.
    return strAngle == "90 degrees" || strAngle == "270 degrees";
}

// No element farther than this many pixels is ever chosen.
const double kFarthest = 2000;

} // namespace

CRect CObjectEditor::CharPixelRect(CRichChild* pObject, int nIndex)
{
    const CRect* pBox = nIndex >= 0 && nIndex < pObject->m_arrCharRects.GetSize() ? pObject->m_arrCharRects[nIndex] : nullptr;
    // End marks and line breaks have no width but a place: the caret stands there.
    if (!pBox || !m_pView) return CRect(0, 0, 0, 0);
    CRect rc = *pBox;
    // Sides in the wrong order are swapped first, because IsRectEmpty and PtInRect take such a
    // rectangle as empty.
    rc.NormalizeRect();
    return m_pView->LabelRectToPartPixels(rc);
}

CRect CObjectEditor::GetRotatedTextRect(CRichChild* pObject)
{
    if (!m_pView) return CRect(0, 0, 0, 0);
    CRichChild* pPart = m_pView->FindObject(pObject->m_strPart);
    CRichChild* pDisc1 = m_pView->FindObject("Disc 1");
    // With an empty result HitTestChar accepts no table element and goes on to its line search.
    if (!pPart || !pDisc1) return CRect(0, 0, 0, 0);
    CRect rc = pObject->GetRect();
    // Part bitmaps start at the part's own corner, so the rectangle is made relative to it before
    // turning.
    rc.OffsetRect(-pPart->m_nLeft, -pPart->m_nTop);
    // The table's columns are laid out in the text's own frame; turned back into the part they
    // cover the object's rectangle again.
    const int nEsc = CNembraView::EscapementOf(pObject->m_strAngle);
    rc = CNembraView::RotatePartRect(CNembraView::RotatePartRect(rc, nEsc, pDisc1->m_nWidth, TRUE), nEsc,
                                     pDisc1->m_nWidth, FALSE);
    rc.NormalizeRect();
    return m_pView->LabelRectToPartPixels(rc);
}

// Tries ever looser rules until one gives an element: the box containing the point, in a table the
// nearest box on the same line, then the nearest line and the nearest element on it, and last the
// nearest element anywhere. The result may then move on by one, as it stands for a caret position.
// Without a hit it is 0.
int CObjectEditor::HitTestChar(CPoint point, BOOL bViewCoords)
{
    try {
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind() || !m_pView) return 0;
        // The boxes may have been discarded by an edit, so they are made before they are counted.
        m_pView->PrepareTextLayout(pObject);
        const int n = (int)pObject->m_arrCharRects.GetSize();
        if (n == 0) return 0;
        if (bViewCoords) {
            CRichChild* pPart = m_pView->FindObject(pObject->m_strPart);
            if (!pPart) return 0;
            const CRect rcPart = m_pView->LabelRectToClient(pPart->GetRect(), TRUE, TRUE);
            // From here on the point is in part-bitmap pixels, like the rectangles it is compared
            // with.
            point.Offset(-rcPart.left, -rcPart.top);
        }
        const CString& strAngle = pObject->m_strAngle;
        const BOOL bVertical = IsVertical(strAngle);
        std::vector<CRect> rects((size_t)n);
        for (int i = 0; i < n; ++i) rects[(size_t)i] = CharPixelRect(pObject, i);
        // The band a rectangle's line covers, and a point's position across and along lines.
        auto bandLo = [&](const CRect& rc) { return bVertical ? rc.left : rc.top; };
        auto bandHi = [&](const CRect& rc) { return bVertical ? rc.right : rc.bottom; };
        // For the point (40, 12) in a text at 90 degrees, the line is sought by 40 and the place
        // on it by 12.
        const int nAcross = bVertical ? point.x : point.y;
        const int nAlong = bVertical ? point.y : point.x;
        auto centreAlong = [&](const CRect& rc) { return bVertical ? (rc.top + rc.bottom) / 2.0 : (rc.left + rc.right) / 2.0; };
        auto distance = [&](const CRect& rc) {
            const double dx = point.x - (rc.left + rc.right) / 2.0, dy = point.y - (rc.top + rc.bottom) / 2.0;
            return std::sqrt(dx * dx + dy * dy);
        };

        int nResult = -1;
        for (int i = 0; i < n && nResult < 0; ++i)
            if (!rects[(size_t)i].IsRectEmpty() && rects[(size_t)i].PtInRect(point)) nResult = i;

        if (nResult < 0 && pObject->m_strType == "Track" && pObject->m_strTextLayout == "Table Format") {
            const CRect rcTable = GetRotatedTextRect(pObject);
            double dBest = kFarthest;
            for (int i = 0; i < n; ++i) {
                const CRect& rc = rects[(size_t)i];
                if (rc.IsRectEmpty() || nAcross < bandLo(rc) || nAcross > bandHi(rc)) continue;
                // Characters whose centre lies outside the text rectangle are not candidates in a
                // table.
                if (!rcTable.PtInRect(rc.CenterPoint())) continue;
                const double d = distance(rc);
                if (d < dBest) { dBest = d; nResult = i; }
            }
        }
        if (nResult < 0) {
            // The nearest line, then the nearest element along it.
            double dBestLine = kFarthest;
            int nLineLo = 0, nLineHi = -1;
            for (int i = 0; i < n; ++i) {
                const CRect& rc = rects[(size_t)i];
                if (rc.IsRectEmpty()) continue;
                const double d = std::fabs(nAcross - (bandLo(rc) + bandHi(rc)) / 2.0);
                // With lines at 10 to 20 and 20 to 32, a point at 22 is 7 from the first centre
                // and 4 from the second, so the second is taken. On a tie the earlier line stays.
                if (d < dBestLine) { dBestLine = d; nLineLo = bandLo(rc); nLineHi = bandHi(rc); }
            }
            double dBest = kFarthest;
            // The starting band 0 to -1 means that no line was found, and the loop is then
            // skipped.
            for (int i = 0; i < n && nLineHi >= nLineLo; ++i) {
                const CRect& rc = rects[(size_t)i];
                // Both edges must match exactly; a box of another height is not counted to the
                // line.
                if (rc.IsRectEmpty() || bandLo(rc) != nLineLo || bandHi(rc) != nLineHi) continue;
                const double d = std::fabs(nAlong - centreAlong(rc));
                if (d < dBest) { dBest = d; nResult = i; }
            }
        }
        if (nResult < 0) {
            double dBest = kFarthest;
            for (int i = 0; i < n; ++i) {
                const CRect& rc = rects[(size_t)i];
                // This last search measures straight distance and leaves out end marks.
                if (rc.IsRectEmpty() || CharAt(pObject, i) == TEXT_END_MARK) continue;
                const double d = distance(rc);
                if (d < dBest) { dBest = d; nResult = i; }
            }
        }
        if (nResult < 0) return 0;

        // The half of the element the point lies in decides the side of the caret.
        if (nResult + 1 < n && CharAt(pObject, nResult) != TEXT_END_MARK) {
            const CRect& rc = rects[(size_t)nResult];
            const CRect& rcNext = rects[(size_t)nResult + 1];
            const CPoint c((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            BOOL bNext = FALSE;
            // The caret moves on when the point is past the centre in reading direction: leftwards
            // at 180 degrees, upwards at 90, downwards at 270, else rightwards. For a box from 10
            // to 20, x = 17 gives the next element and x = 13 this one. The shared edge ensures
            // that the next element is on the same line, or the caret would jump to another one.
            if (strAngle == "180 degrees") bNext = point.x < c.x && rcNext.bottom == rc.bottom;
            else if (strAngle == "90 degrees") bNext = point.y < c.y && rcNext.left == rc.left;
            else if (strAngle == "270 degrees") bNext = point.y > c.y && rcNext.right == rc.right;
            else bNext = point.x > c.x && rcNext.top == rc.top;
            if (bNext) ++nResult;
        }
        return nResult;
    } catch (...) {
        ShowError(783);
        return 0;
    }
}

void CObjectEditor::ResetCharState()
{
    try {
        // Only the record is cleared, no pixel. Call this when the bitmap holds no marks;
        // otherwise the next DrawCaret would invert marked elements again and so erase them.
        m_arrCharState.RemoveAll();
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind()) return;
        m_arrCharState.SetSize(pObject->m_arrCharRects.GetSize());
        for (INT_PTR i = 0; i < m_arrCharState.GetSize(); ++i) m_arrCharState[i] = 0;
    } catch (...) {
        ShowError(789);
    }
}

void CObjectEditor::InvertRotatedRect(CDC* pDC, const CRect& rc, const CString& strAngle)
{
    try {
        // A 2-pixel bar at the element's leading edge.
        CRect bar;
        // The bar's thickness is fixed and does not come from the box, so an element without width
        // still shows a caret. Unrotated, a box (10, 5, 18, 20) gives the bar (10, 6, 12, 20).
        if (strAngle == "180 degrees") bar = CRect(rc.right - 2, rc.top - 1, rc.right, rc.bottom);
        else if (strAngle == "90 degrees") bar = CRect(rc.left + 1, rc.bottom - 2, rc.right, rc.bottom);
        else if (strAngle == "270 degrees") bar = CRect(rc.left - 1, rc.top, rc.right, rc.top + 2);
        else bar = CRect(rc.left, rc.top + 1, rc.left + 2, rc.bottom);
        pDC->InvertRect(&bar);
    } catch (...) {
        ShowError(809);
    }
}

void CObjectEditor::DrawCellFrame(CRichChild* pObject, CDC* pDC, BOOL bClear)
{
    // The block of selected cells gets a frame of inverted lines; the one drawn before goes
    // first, drawn again over itself.
    auto invertFrame = [pDC](const CRect& rc) {
        if (rc.IsRectEmpty()) return;
        pDC->PatBlt(rc.left, rc.top, rc.Width(), 1, DSTINVERT);
        pDC->PatBlt(rc.left, rc.bottom - 1, rc.Width(), 1, DSTINVERT);
        if (rc.Height() > 2) {
            // The sides leave out the corner pixels, which the top and bottom lines have already
            // inverted; a second inversion would cancel them.
            pDC->PatBlt(rc.left, rc.top + 1, 1, rc.Height() - 2, DSTINVERT);
            pDC->PatBlt(rc.right - 1, rc.top + 1, 1, rc.Height() - 2, DSTINVERT);
        }
    };
    // A row of 0 or more means a frame is on the bitmap, and m_rcFrame must be exactly where it
    // was drawn.
    if (m_nFrameRow >= 0) invertFrame(m_rcFrame);
    m_nFrameRow = m_nFrameCol = -1;
    m_rcFrame.SetRectEmpty();
    // A selection within one cell gets no frame.
    if (bClear || m_nSelStart >= m_nSelEnd || (m_nStartRow == m_nEndRow && m_nStartCol == m_nEndCol)) return;
    CRect rcAll(0, 0, 0, 0);
    for (int i = m_nSelStart; i < m_nSelEnd; ++i) {
        CRect rc = CharPixelRect(pObject, i);
        if (rc.IsRectEmpty()) continue;
        if (rcAll.IsRectEmpty()) rcAll = rc;
        else rcAll.UnionRect(&rcAll, &rc);
    }
    if (rcAll.IsRectEmpty()) return;
    // One pixel outward puts the frame around the outermost characters instead of on them.
    rcAll.InflateRect(1, 1);
    invertFrame(rcAll);
    m_rcFrame = rcAll;
    m_nFrameRow = m_nEndRow;
    m_nFrameCol = m_nEndCol;
}

// Compares the mark each element shows, kept in m_arrCharState, with the one it should show, and
// inverts only where they differ. A selection growing from 3..6 to 3..8 thus touches elements 6
// and 7 alone. Pixels and record must change together, as a mark can be removed only by the same
// inversion that drew it.
void CObjectEditor::DrawCaret(CRichChild* pObject, BOOL bClear, BOOL bRepaint)
{
    int nStep = 5;
    try {
        if (!pObject) pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind() || !m_pView) return;
        const int n = (int)pObject->m_arrCharRects.GetSize();
        if (n == 0) return;
        // When clearing, -1 matches no element, so each one's wanted state becomes plain.
        int s = -1, e = -1;
        if (!bClear) {
            s = m_nSelStart;
            e = m_nSelEnd;
            // Offsets beyond the text can remain from before an edit; nothing is drawn for them.
            // An offset equal to n is allowed but marks no element.
            if (s < 0 || e < 0 || s > n || e > n) return;
        }
        nStep = 10;
        const int nPart = CNembraView::PartIndex(pObject->m_strPart);
        CRichChild* pPart = m_pView->FindObject(pObject->m_strPart);
        if (nPart < 0 || !pPart || !m_pView->m_pPartDC[nPart]) return;
        CDC* pDC = m_pView->m_pPartDC[nPart];
        const CPoint ptPart = m_pView->PartPixelRect(pPart).TopLeft();
        CRect rcClip = m_pView->PartPixelRect(pObject);
        rcClip.OffsetRect(-ptPart.x, -ptPart.y);
        // Marks are kept inside the object's rectangle, as the bitmap is shared with the rest of
        // the part.
        pDC->IntersectClipRect(&rcClip);
        if (pObject->m_strType == "Track") DrawCellFrame(pObject, pDC, bClear);

        nStep = 20;
        // Focus matters for the caret only; a selected range is shown without it.
        const BOOL bFocus = m_pView->m_hWnd && CWnd::GetFocus() == m_pView;
        const CString& strAngle = pObject->m_strAngle;
        if (m_arrCharState.GetSize() != n) {
            m_arrCharState.SetSize(n);
            // States recorded for another number of elements no longer fit, so all start as plain.
            for (int i = 0; i < n; ++i) m_arrCharState[i] = 0;
        }
        const BOOL bColumns = pObject->m_strType == "Track" && s < e;
        int nColumn = 1;
        BOOL bDrawn = FALSE;
        nStep = 30;
        for (int i = 0; i < n; ++i) {
            CRect rc = CharPixelRect(pObject, i);
            if (CharAt(pObject, i) == '\r') {
                // A line break shows as a thin bar at its line's end.
                if (strAngle == "180 degrees") rc.left = rc.right - 2;
                else if (strAngle == "90 degrees") rc.top = rc.bottom - 2;
                else if (strAngle == "270 degrees") rc.bottom = rc.top + 2;
                else rc.right = rc.left + 2;
            }
            // In a track list the range runs through whole rows, but only the chosen columns are
            // marked. With title column 2 selected over several rows, the numbers and times
            // between them stay plain.
            const BOOL bInColumns = !bColumns || (nColumn >= m_nStartCol && nColumn <= m_nEndCol);
            // Each end mark closes a cell, and after the third the next row begins. Counting on
            // after the test above keeps the end mark in the column it closes.
            if (CharAt(pObject, i) == TEXT_END_MARK) nColumn = nColumn == 3 ? 1 : nColumn + 1;
            const WORD nOld = m_arrCharState[i];
            WORD nNew = 0;
            if (s == e && s == i && bFocus) nNew = 1;
            else if (s <= i && i < e && bInColumns) nNew = 2;
            // Without this test, drawing the same selection twice would erase it.
            if (nNew == nOld) continue;
            nStep = 50;
            // Undo what the element shows, then draw what it is to show.
            if (nOld == 1) InvertRotatedRect(pDC, rc, strAngle);
            else if (nOld == 2 && !rc.IsRectEmpty()) pDC->InvertRect(&rc);
            nStep = 60;
            if (nNew == 1) InvertRotatedRect(pDC, rc, strAngle);
            else if (nNew == 2 && !rc.IsRectEmpty()) pDC->InvertRect(&rc);
            // Recorded right after the pixels change, so the next call knows what to undo.
            m_arrCharState[i] = nNew;
            bDrawn = TRUE;
        }
        nStep = 70;
        // The clip would otherwise stay in the device context and cut off later drawing in this
        // part.
        pDC->SelectClipRgn(nullptr);
        if (bDrawn && bRepaint) m_pView->RepaintObject(pObject, FALSE);
        nStep = 80;
        // Clearing also ends with s equal to e, so the timer runs on after the caret is erased and
        // can light it again; a range stops it.
        if (s == e) StartCaret();
        else StopCaret();
    } catch (...) {
        ShowError(782, nStep);
    }
}
