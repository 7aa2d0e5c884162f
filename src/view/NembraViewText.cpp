// Text objects: preparation of the layout, the lines of a "Text" object with word-wrap, the disc
// ring and AutoFit, baselines, alignment, the turned frames, and the drawing of the characters.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Font.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The font of characters before the first font record.
LOGFONT DefaultTextFont()
{
    LOGFONT lf{};
    lf.lfHeight = 120;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

char CharAt(const CRichChild* p, INT_PTR i)
{
    const CString& s = p->m_arrText[i];
    return s.IsEmpty() ? '\0' : s[0];
}

} // namespace

int CNembraView::EscapementOf(const CString& strAngle)
{
    if (strAngle == "180 degrees") return 1800;
    if (strAngle == "90 degrees") return 900;
    if (strAngle == "270 degrees") return -900;
    return 0;
}

CRect CNembraView::RotatePartRect(const CRect& rc, int nEscapement, int nSize, BOOL bInto)
{
    const int a = nSize;
    if (nEscapement == 1800) return CRect(a - rc.right, a - rc.bottom, a - rc.left, a - rc.top);
    if ((nEscapement == 900 && bInto) || (nEscapement == -900 && !bInto))
        return CRect(a - rc.bottom, rc.left, a - rc.top, rc.right);
    if ((nEscapement == -900 && bInto) || (nEscapement == 900 && !bInto))
        return CRect(rc.top, a - rc.right, rc.bottom, a - rc.left);
    return rc;
}

void CNembraView::PrepareTextLayout(CRichChild* pObject)
{
    CWnd* pMain = nullptr;
    CDC* pMainDC = nullptr;
    try {
        if (!pObject || !pObject->IsTextKind() || !pObject->m_arrCharRects.IsEmpty()) return;
        CRichChild* pPart = FindObject(pObject->m_strPart);
        CRichChild* pDisc1 = FindObject("Disc 1");
        if (!pPart || !pDisc1) return;
        // Every per-character array runs parallel to the text: a record missing through a
        // fault elsewhere becomes "as the character before", never a text that is not drawn.
        const INT_PTR n = pObject->m_arrText.GetSize();
        if (pObject->m_arrFonts.GetSize() != n) pObject->m_arrFonts.SetSize(n);
        if (pObject->m_arrColors.GetSize() != n) pObject->m_arrColors.SetSize(n);
        if (pObject->m_arrUnderline.GetSize() != n) {
            const INT_PTR nOld = pObject->m_arrUnderline.GetSize();
            pObject->m_arrUnderline.SetSize(n);
            for (INT_PTR i = nOld; i < n; ++i) pObject->m_arrUnderline[i] = 0;
        }
        const int nEsc = EscapementOf(pObject->m_strAngle);
        for (INT_PTR i = 0; i < n; ++i)
            if (LOGFONT* pf = pObject->m_arrFonts[i]) pf->lfEscapement = pf->lfOrientation = nEsc;
        CRect rc = pObject->GetRect();
        rc.OffsetRect(-pPart->m_nLeft, -pPart->m_nTop);
        const int nSquare = pDisc1->m_nWidth;
        rc = RotatePartRect(rc, nEsc, nSquare, TRUE);

        std::unique_ptr<CDC> pMeasureDC;
        std::unique_ptr<CDCTextMeasure> pScreen;
        CTextMeasure* pMeasure = m_pTextMeasure;
        if (!pMeasure) {
            pMain = theApp.m_pMainWnd;
            pMainDC = pMain && pMain->m_hWnd ? pMain->GetDC() : nullptr;
            pMeasureDC = std::make_unique<CDC>();
            pMeasureDC->CreateCompatibleDC(pMainDC);
            if (pMainDC) pMain->ReleaseDC(pMainDC);
            pMainDC = nullptr;
            const int cx = pPart->m_nWidth > 0 ? pPart->m_nWidth : 1;
            const int cy = pPart->m_nHeight > 0 ? pPart->m_nHeight : 1;
            pMeasureDC->SetMapMode(MM_ANISOTROPIC);
            pMeasureDC->SetWindowExt(cx, cy);
            pMeasureDC->SetViewportExt(cx, cy);
            pScreen = std::make_unique<CDCTextMeasure>(pMeasureDC.get());
            pMeasure = pScreen.get();
        }
        if (pObject->m_strType == "Track") {
            SplitTracks(pObject);
            if (pObject->m_strTextLayout == "Table Format") LayoutTrackTable(pObject, *pMeasure, rc);
            else LayoutTrackText(pObject, *pMeasure, rc);
        } else {
            LayoutTextLines(pObject, *pMeasure, rc);
        }
        if (nEsc != 0) {
            for (CRecordArray<CRect>* pArr : {&pObject->m_arrCharRects, &pObject->m_arrCharRects2})
                for (INT_PTR i = 0; i < pArr->GetSize(); ++i)
                    if (CRect* p = pArr->GetAt(i)) *p = RotatePartRect(*p, nEsc, nSquare, FALSE);
        }
        pScreen.reset();
        if (pMeasureDC) pMeasureDC->DeleteDC();
    } catch (...) {
        if (pMainDC) pMain->ReleaseDC(pMainDC);
        ShowError(1079);
    }
}

CNembraView::CLineExtent CNembraView::DiscLineExtent(const CRichChild* pObject, int nTop, int nHeight,
                                                     const CRect& rc, int nRadius, int nHoleRadius,
                                                     int nMargin) const
{
    CLineExtent ext;
    if (pObject->m_strPage != "1") {
        ext.x1 = rc.left;
        ext.x2 = rc.right;
        return ext;
    }
    const long long R = nRadius, y = nTop, yb = (long long)nTop + nHeight;
    // The outer circle is met first by the line's edge farther from the centre; a line that
    // spans the centre's height is measured there too, or its far corners leave the ring.
    const long long dist = std::max(std::llabs(R - y), std::llabs(yb - R));
    const long long rOuter = R - nMargin;
    const long long g2 = rOuter * rOuter - dist * dist;
    if (g2 <= 0) {
        ext.x1 = ext.x2 = nRadius;
        return ext;
    }
    const long long g = (long long)std::sqrt((double)g2);
    ext.x1 = (int)std::max(R - g, (long long)rc.left);
    ext.x2 = (int)std::min(R + g, (long long)rc.right);

    const long long d = (y <= R && yb >= R) ? 0 : std::min(std::llabs(y - R), std::llabs(yb - R));
    const long long rHole = (long long)nHoleRadius + nMargin;
    if (d >= rHole) return ext;
    const long long h = (long long)std::sqrt((double)(rHole * rHole - d * d));
    const int nHoleLeft = (int)(R - h), nHoleRight = (int)(R + h);
    CLineExtent two = ext;
    two.x3 = ext.x1;
    two.x4 = ext.x2;
    if (nHoleLeft > ext.x1 && nHoleLeft < ext.x2) two.x2 = nHoleLeft;
    if (nHoleRight > ext.x1 && nHoleRight < ext.x2) two.x3 = nHoleRight;
    if (two.x1 == two.x3 || two.x2 == two.x4) {
        // One side of the hole only: the segment without the hole is the narrower one.
        CLineExtent one;
        if (two.x2 - two.x1 <= two.x4 - two.x3) {
            one.x1 = two.x1;
            one.x2 = two.x2;
        } else {
            one.x1 = two.x3;
            one.x2 = two.x4;
        }
        if (one.x1 >= nHoleLeft && one.x2 <= nHoleRight) one.x1 = one.x2 = 0;
        return one;
    }
    return two;
}

CNembraView::CLineExtent CNembraView::LineExtentOf(const CRichChild* pObject, int nTop, int nHeight, const CRect& rc)
{
    const CRichChild* pPart = FindObject(pObject->m_strPart);
    if (!pPart || pObject->m_strPage != "1") return DiscLineExtent(pObject, nTop, nHeight, rc, 0, 0, 0);
    return DiscLineExtent(pObject, nTop, nHeight, rc, pPart->m_nWidth / 2, pPart->m_nHeight / 2, pPart->m_nTextMargin);
}

void CNembraView::SetLineBaselines(CRichChild* pObject, int nHeight, int nFirst, int nLast, int nDescent)
{
    try {
        const INT_PTR n = pObject->m_arrText.GetSize();
        if (pObject->m_arrUnderline.GetSize() < n) {
            const INT_PTR nOld = pObject->m_arrUnderline.GetSize();
            pObject->m_arrUnderline.SetSize(n);
            for (INT_PTR i = nOld; i < n; ++i) pObject->m_arrUnderline[i] = 0;
        }
        for (int i = nFirst; i <= nLast && i < pObject->m_arrCharRects.GetSize(); ++i) {
            CRect* pBox = pObject->m_arrCharRects[i];
            CRect* pDraw = pObject->m_arrCharRects2[i];
            if (!pBox || !pDraw || pBox->IsRectEmpty() || pDraw->top == pDraw->bottom) continue;
            pDraw->bottom = pDraw->top + nHeight - nDescent;
            pDraw->top = nHeight - nDescent / 2 - 1;
            pBox->top = 0;
            pBox->bottom = nHeight;
            if (i < pObject->m_arrUnderline.GetSize() && pObject->m_arrUnderline[i] != 0)
                pObject->m_arrUnderline[i] = (WORD)nDescent;
        }
    } catch (...) {
        ShowError(668, 5);
    }
}

void CNembraView::AlignDiscLines(CRichChild* pObject, const CRect& rc, int nFirst, int nCount)
{
    try {
        auto& boxes = pObject->m_arrCharRects;
        auto& draws = pObject->m_arrCharRects2;
        const int nEnd = nCount < 0 ? (int)boxes.GetSize() : std::min((int)boxes.GetSize(), nFirst + nCount);
        auto placed = [&](int i) { const CRect* p = boxes[i]; return p && !p->IsRectEmpty(); };
        const BOOL bAutoFit = pObject->m_bAutoFit;
        int i = nFirst;
        while (i < nEnd) {
            if (!placed(i)) { ++i; continue; }
            const int nLineFirst = i;
            const CRect rcFirst = *boxes[i];
            const CLineExtent ext = LineExtentOf(pObject, rcFirst.top, rcFirst.Height(), rc);
            int nLast = i;
            int j = i + 1;
            for (; j < nEnd; ++j) {
                if (!placed(j)) continue;
                if (boxes[j]->top != rcFirst.top) break;
                if (bAutoFit && ext.x4 > ext.x3 && boxes[j]->right > ext.x2 && rcFirst.left < ext.x3) break;
                nLast = j;
            }
            int x1 = ext.x1, x2 = ext.x2;
            if (ext.x4 > ext.x3 && rcFirst.left >= ext.x3) {
                x1 = ext.x3;
                x2 = ext.x4;
            }
            const int w = boxes[nLast]->right - rcFirst.left;
            int dx;
            if (pObject->m_strAlignment == "Left") dx = x1 - rcFirst.left;
            else if (pObject->m_strAlignment == "Right") dx = x2 - boxes[nLast]->right;
            else dx = x1 + (x2 - x1 - w) / 2 - rcFirst.left;
            // The zero-width break and end characters of the line move with it.
            for (int k = nLineFirst; k < j; ++k) {
                CRect* pBox = boxes[k];
                if (!pBox || pBox->IsRectNull()) continue;
                pBox->OffsetRect(dx, 0);
                if (CRect* pDraw = draws[k]) pDraw->OffsetRect(dx, 0);
            }
            i = j;
        }
    } catch (...) {
        ShowError(1039);
    }
}

bool CAutoFitSearch::Next(bool bFits)
{
    ++nPasses;
    if (bFits && nSize == nFitted) {
        bConverged = true;
        return false;
    }
    if (bFits) nFitted = nSize;
    else nFailed = nSize;
    if (nFailed == 25 || nFitted == 5000 || nPasses >= 69) return false;
    int c;
    if (nFitted < 0) c = (int)(nSize * 0.9);
    else if (nFailed < 0) c = (int)(nSize * 1.1);
    else c = (nFitted + nFailed) / 2;
    if (c % 5 != 0) c = (c / 5 + 1) * 5;
    if (c == nSize) c += bFits ? 5 : -5;
    nSize = std::min(5000, std::max(25, c));
    return true;
}

void RunLayoutPasses(CRichChild* pObject, CAutoFitSearch& search, const std::function<bool(BOOL bFit)>& fnPass)
{
    if (!pObject->m_bAutoFit) {
        fnPass(FALSE);
        return;
    }
    bool bFits = fnPass(TRUE);
    while (search.Next(bFits)) bFits = fnPass(TRUE);
    if (!search.bConverged) {
        // The sizes of the last pass stay; lines now overflow instead of failing.
        pObject->m_bAutoFit = FALSE;
        fnPass(FALSE);
        pObject->m_bAutoFit = TRUE;
    }
}

int CNembraView::FirstFontHeight(const CRichChild* pObject)
{
    const LOGFONT* pFirst = pObject->m_arrFonts.GetSize() > 0 ? pObject->m_arrFonts[0] : nullptr;
    return pFirst ? pFirst->lfHeight : 400;
}

BOOL CNembraView::FillLines(CRichChild* pObject, CTextMeasure& measure, const CRect& rc, const CLineRules& rules,
                            int nFirst, int nEnd)
{
    auto& boxes = pObject->m_arrCharRects;
    auto& draws = pObject->m_arrCharRects2;
    const BOOL bFit = rules.bFit;
    const BOOL bDiscFit = rules.bDiscFit;
    const LOGFONT lfDefault = DefaultTextFont();
    // The font in effect at a character: the last record at or before it.
    auto selectFontAt = [&](int nIndex) {
        int k = std::min(nIndex, (int)pObject->m_arrFonts.GetSize() - 1);
        while (k >= 0 && !pObject->m_arrFonts[k]) --k;
        LOGFONT lf = k >= 0 ? *pObject->m_arrFonts[k] : lfDefault;
        if (bFit) lf.lfHeight = rules.nSize;
        measure.SelectFont(lf);
    };
    auto roleOf = [&](int i, char ch) -> int {
        if (rules.fnRole) return rules.fnRole(i);
        if (ch == TEXT_END_MARK || (ch == '\r' && !rules.bSingleLine)) return LINE_END;
        if (rules.bWordWrap && ch == ' ' && (i == 0 || CharAt(pObject, i - 1) != ' ')) return LINE_BREAK;
        return LINE_CHAR;
    };
    int L = rc.top, M = 0, N = 0, O = nFirst, J = nFirst - 1, K = 1;
    bool bFirstLine = true, bMoved = false, bSunk = false;
    CLineExtent seg;
    // The room of the line at L, kept out of the band a track list leaves free.
    auto extentAt = [&](int nHeight) {
        if (rules.nBandBottom > rules.nBandTop && L < rules.nBandBottom && L + nHeight > rules.nBandTop)
            L = rules.nBandBottom;
        seg = LineExtentOf(pObject, L, nHeight, rc);
    };
    auto fitsAt = [&](int nTop, int nWidth, int& nSeg) {
        const CLineExtent e = LineExtentOf(pObject, nTop, M, rc);
        if (nWidth <= e.x2 - e.x1) nSeg = 1;
        else if (e.x4 > e.x3 && nWidth <= e.x4 - e.x3) nSeg = 2;
        else return false;
        seg = e;
        return true;
    };
    extentAt(M);
    selectFontAt(nFirst);
    for (int i = nFirst; i < nEnd; ++i) {
        if (i < pObject->m_arrFonts.GetSize() && pObject->m_arrFonts[i]) {
            if (bFit) pObject->m_arrFonts[i]->lfHeight = rules.nSize;
            selectFontAt(i);
        }
        const char ch = CharAt(pObject, i);
        const int nRole = roleOf(i, ch);
        if (nRole == LINE_HIDDEN) {
            const CRect rcNone;
            boxes.Add(&rcNone);
            draws.Add(&rcNone);
            if (i < nEnd - 1) continue;
        } else {
            CCharMetrics cm = measure.Measure(ch == '\r' && rules.bSingleLine ? ' ' : ch);
            if (rules.fnWidth) cm.cx = rules.fnWidth(i, cm.cx, measure.Measure(' ').cx);
            if (nRole == LINE_BREAK || nRole == LINE_END || nRole == LINE_GAP) J = i;
            if (nRole == LINE_END && !rules.fnWidth) cm.cx = 0;
            const CRect rcBox(0, 0, cm.cx, cm.cy), rcDraw(0, cm.nDescent, cm.cx, cm.cy);
            boxes.Add(&rcBox);
            draws.Add(&rcDraw);
            N += cm.cx;
            if (cm.cy > M) {
                M = cm.cy;
                extentAt(M);
            }
            if (bDiscFit && bFirstLine && !bSunk) {
                if (N > rc.Width()) return FALSE;
                if (J < O && i < nEnd - 1) continue;   // not a word yet: nothing to fit
                // The first line starts as high as its first word fits; the rest of the line
                // then fills the room there.
                while (!fitsAt(L, N, K)) {
                    ++L;
                    if (L + M > rc.bottom) return FALSE;
                }
                bSunk = true;
            }
        }
        const bool bFull = N > (K == 1 ? seg.x2 - seg.x1 : seg.x4 - seg.x3);
        if (!(i == nEnd - 1 || bFull || nRole == LINE_END)) continue;
        bool bKeepLast = false;
        if (J < O) {
            if (!bFit) {
                if (i < nEnd - 1) continue;
                J = i;                          // a run without its end mark still ends
                bKeepLast = true;
            } else if (!bDiscFit || rules.bFailWithoutBreak) {
                return FALSE;
            } else {
                if (bMoved) return FALSE;
                bMoved = true;
                int nSeg = 0;
                if (K == 1) {
                    const CLineExtent e = LineExtentOf(pObject, L, M, rc);
                    if (!(e.x4 > e.x3 && N <= e.x4 - e.x3)) return FALSE;
                    seg = e;
                    K = 2;
                } else if (fitsAt(L + M, N, nSeg)) {
                    L += M;
                    K = nSeg;
                } else {
                    return FALSE;
                }
                if (i < nEnd - 1) continue;
                return FALSE;
            }
        }
        if (boxes.GetSize() > J + 1) {
            boxes.RemoveAt(J + 1, boxes.GetSize() - J - 1);
            draws.RemoveAt(J + 1, draws.GetSize() - J - 1);
        }
        if (!bKeepLast) {
            boxes[J]->right = boxes[J]->left;
            draws[J]->right = draws[J]->left;
        }
        int b = 0, D = 0;
        for (int k = O; k <= J; ++k) {
            b = std::max(b, boxes[k]->Height());
            if (!boxes[k]->IsRectNull()) D = std::max(D, (int)draws[k]->top);
        }
        if (bFit && L + b > rc.bottom) return FALSE;
        const CLineExtent lineSeg = LineExtentOf(pObject, L, b, rc);
        if (K == 1 || !bDiscFit) seg = lineSeg;
        SetLineBaselines(pObject, b, O, J, D);
        int x = K == 1 ? seg.x1 : seg.x3;
        for (int k = O; k <= J; ++k) {
            if (boxes[k]->IsRectNull() && draws[k]->IsRectNull() && roleOf(k, CharAt(pObject, k)) == LINE_HIDDEN)
                continue;                       // a hidden column takes no room
            const int w = boxes[k]->Width();
            boxes[k]->left = x;
            boxes[k]->right = x + w;
            boxes[k]->OffsetRect(0, L);
            draws[k]->left = x;
            draws[k]->right = x + w;
            draws[k]->OffsetRect(0, L);
            x += w;
        }
        if (rules.bSecondSegment && K == 1 && seg.x4 > seg.x3) {
            K = 2;
        } else {
            K = 1;
            L += b;
        }
        O = J + 1;
        N = 0;
        M = 0;
        bFirstLine = false;
        bMoved = false;
        if (O >= nEnd) return TRUE;
        i = J;
        selectFontAt(J);
        extentAt(M);
    }
    return O >= nEnd;
}

void CNembraView::PadLayout(CRichChild* pObject)
{
    const CRect rcNone;
    const INT_PTR n = pObject->m_arrText.GetSize();
    while (pObject->m_arrCharRects.GetSize() < n) pObject->m_arrCharRects.Add(&rcNone);
    while (pObject->m_arrCharRects2.GetSize() < n) pObject->m_arrCharRects2.Add(&rcNone);
}

void CNembraView::CentreLayout(CRichChild* pObject, const CRect& rc)
{
    auto& boxes = pObject->m_arrCharRects;
    auto& draws = pObject->m_arrCharRects2;
    int nBottom = rc.top;
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i) nBottom = std::max(nBottom, (int)boxes[i]->bottom);
    const int dy = (rc.bottom - nBottom) / 2;
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i) {
        if (boxes[i]->IsRectNull()) continue;
        boxes[i]->OffsetRect(0, dy);
        draws[i]->OffsetRect(0, dy);
    }
}

void CNembraView::LayoutTextLines(CRichChild* pObject, CTextMeasure& measure, const CRect& rc)
{
    int nStep = 0;
    try {
        nStep = 1;
        CLineRules rules;
        rules.bWordWrap = pObject->m_strWrapStyle == "Word-Wrap";
        rules.bSingleLine = pObject->m_strWrapStyle == "Single-Line";
        rules.bFailWithoutBreak = FALSE;
        const BOOL bAutoFit = pObject->m_bAutoFit;
        const BOOL bDisc = pObject->m_strPage == "1";
        const int n = (int)pObject->m_arrText.GetSize();
        CAutoFitSearch search(FirstFontHeight(pObject));
        auto pass = [&](BOOL bFit) {
            pObject->m_arrCharRects.RemoveAll();
            pObject->m_arrCharRects2.RemoveAll();
            rules.bFit = bFit;
            rules.bDiscFit = rules.bSecondSegment = bDisc && bFit;
            rules.nSize = search.nSize;
            return FillLines(pObject, measure, rc, rules, 0, n) != FALSE;
        };
        nStep = 5;
        RunLayoutPasses(pObject, search, pass);
        nStep = 6;
        AlignDiscLines(pObject, rc);
        nStep = 7;
        if (bAutoFit && !bDisc) CentreLayout(pObject, rc);
        nStep = 8;
        PadLayout(pObject);
    } catch (...) {
        ShowError(1038, nStep);
    }
}

namespace {

// Draws onto a device context, making a font only when the record changes and a pen only when
// its width or colour does.
class CDCTextCanvas : public CTextCanvas
{
public:
    explicit CDCTextCanvas(CDC* pDC) : m_pDC(pDC) {}
    ~CDCTextCanvas() override
    {
        if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
        if (m_pOldPen) m_pDC->SelectObject(m_pOldPen);
    }
    void SelectFont(const LOGFONT& lf) override
    {
        auto pFont = std::make_unique<CFont>();
        CreateLayoutFont(m_pDC, lf, *pFont);
        CFont* pOld = m_pDC->SelectObject(pFont.get());
        if (!m_pOldFont) m_pOldFont = pOld;
        m_pFont = std::move(pFont);
    }
    void SetColor(COLORREF cr) override { m_pDC->SetTextColor(cr); }
    void DrawChar(int x, int y, char ch) override { m_pDC->TextOut(x, y, &ch, 1); }
    void DrawLine(int x1, int y1, int x2, int y2, int nWidth) override
    {
        const COLORREF cr = m_pDC->GetTextColor();
        if (!m_pPen || nWidth != m_nPenWidth || cr != m_crPen) {
            auto pPen = std::make_unique<CPen>(PS_SOLID, nWidth, cr);
            CPen* pOld = m_pDC->SelectObject(pPen.get());
            if (!m_pOldPen) m_pOldPen = pOld;
            m_pPen = std::move(pPen);
            m_nPenWidth = nWidth;
            m_crPen = cr;
        }
        m_pDC->MoveTo(x1, y1);
        m_pDC->LineTo(x2, y2);
    }

private:
    CDC* m_pDC;
    std::unique_ptr<CFont> m_pFont;
    std::unique_ptr<CPen> m_pPen;
    CFont* m_pOldFont = nullptr;
    CPen* m_pOldPen = nullptr;
    int m_nPenWidth = -1;
    COLORREF m_crPen = 0;
};

BOOL ArraysComplete(const CRichChild* p)
{
    const INT_PTR n = p->m_arrText.GetSize();
    return n > 0 && p->m_arrCharRects.GetSize() == n && p->m_arrCharRects2.GetSize() == n &&
           p->m_arrFonts.GetSize() == n && p->m_arrColors.GetSize() == n && p->m_arrUnderline.GetSize() == n;
}

} // namespace

BOOL CNembraView::DrawTextCharacters(CRichChild* pObject, CTextCanvas& canvas, int nOffsetX, int nOffsetY)
{
    if (!pObject || !pObject->IsTextKind()) return FALSE;
    const CRichChild* pPart = FindObject(pObject->m_strPart);
    if (!pPart) return FALSE;
    if (pPart->m_strName == "Front Cover" && pObject->m_nLeft + pObject->m_nWidth <= pPart->m_nLeft) return FALSE;
    PrepareTextLayout(pObject);
    if (!ArraysComplete(pObject)) return FALSE;
    const int nEsc = EscapementOf(pObject->m_strAngle);
    const int dx = pPart->m_nLeft + nOffsetX, dy = pPart->m_nTop + nOffsetY;
    canvas.SelectFont(DefaultTextFont());
    for (INT_PTR i = 0; i < pObject->m_arrText.GetSize(); ++i) {
        if (const LOGFONT* pf = pObject->m_arrFonts[i]) canvas.SelectFont(*pf);
        if (const COLORREF* pcr = pObject->m_arrColors[i]) canvas.SetColor(*pcr);
        const char ch = CharAt(pObject, i);
        const CRect* pDraw = pObject->m_arrCharRects2[i];
        if (ch == '\r' || ch == TEXT_END_MARK || !pDraw || pDraw->IsRectEmpty()) continue;
        CRect rc = *pDraw;
        rc.OffsetRect(dx, dy);
        switch (nEsc) {
        case 1800: canvas.DrawChar(rc.right, rc.top, ch); break;
        case 900: canvas.DrawChar(rc.right, rc.bottom, ch); break;
        case -900: canvas.DrawChar(rc.left, rc.top, ch); break;
        default: canvas.DrawChar(rc.left, rc.bottom, ch); break;
        }
        const int u = pObject->m_arrUnderline[i];
        if (u == 0) continue;
        const int nWidth = (int)(u * 0.3);
        switch (nEsc) {
        case 1800: canvas.DrawLine(rc.left, rc.bottom, rc.right, rc.bottom, nWidth); break;
        case 900: canvas.DrawLine(rc.left, rc.top, rc.left, rc.bottom, nWidth); break;
        case -900: canvas.DrawLine(rc.right, rc.top, rc.right, rc.bottom, nWidth); break;
        default: canvas.DrawLine(rc.left, rc.top, rc.right, rc.top, nWidth); break;
        }
    }
    return TRUE;
}

void CNembraView::DrawTextObject(CRichChild* pObject, CDC* pDC, int nOffsetX, int nOffsetY, int nUnitsX,
                                 int nUnitsY, int nPixelsX, int nPixelsY)
{
    int nStep = 0;
    try {
        if (!pObject || !pDC || !pObject->IsTextKind()) return;
        nStep = 1;
        PrepareTextLayout(pObject);
        if (!ArraysComplete(pObject)) return;
        nStep = 2;
        const BOOL bMapped = pDC->GetMapMode() == MM_TEXT && nUnitsX > 0 && nUnitsY > 0;
        if (bMapped) {
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(nUnitsX, nUnitsY);
            pDC->SetViewportExt(nPixelsX, nPixelsY);
        }
        // The caller's clip (a disc's ring) comes back after the object, so the next text on
        // the part is still kept inside it.
        CRgn savedClip;
        const BOOL bHadClip = pDC->GetClipRgn(&savedClip) == 1;
        const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
        const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM);
        CRect rcClip = pObject->GetRect();
        rcClip.OffsetRect(nOffsetX, nOffsetY);
        pDC->IntersectClipRect(&rcClip);
        nStep = 3;
        {
            CDCTextCanvas canvas(pDC);
            DrawTextCharacters(pObject, canvas, nOffsetX, nOffsetY);
        }
        nStep = 4;
        pDC->SelectClipRgn(bHadClip ? &savedClip : nullptr);
        pDC->SetTextAlign(nOldAlign);
        pDC->SetBkMode(nOldBkMode);
        if (bMapped) pDC->SetMapMode(MM_TEXT);
    } catch (...) {
        ShowError(1037, nStep);
    }
}
