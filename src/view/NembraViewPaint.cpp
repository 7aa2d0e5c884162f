// Painting the design view: the part bitmaps of the sheet copied onto the window (the current
// part last, so it lies on top), the desk around the sheet, the white page with its guides,
// shadow, printable area and border. Painting only copies: the renderer made the bitmaps.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/gdi/GdiObject.h"
#include <algorithm>

namespace {

// The region gets a real but empty handle at once, because CombineRgn and GetClipRgn write into an
// existing region and fail on one without a handle. The caller owns the result; OnDraw holds it in
// a unique_ptr.
CRgn* NewRgn()
{
    auto* p = new CRgn;
    p->CreateRectRgn(0, 0, 0, 0);
    return p;
}

// The ring between the ellipses of two rectangles, in device pixels.
void MakeRing(CRgn& ring, const CRect& rcOuter, const CRect& rcHole)
{
    CRgn outer, hole;
    outer.CreateEllipticRgnIndirect(&rcOuter);
    hole.CreateEllipticRgnIndirect(&rcHole);
    // CombineRgn needs a created destination, so the ring starts as an empty region. The caller
    // must pass a CRgn that holds no handle yet.
    ring.CreateRectRgn(0, 0, 0, 0);
    ring.CombineRgn(&outer, &hole, RGN_DIFF);
}

} // namespace

// Paints without a back buffer: the parts are copied first, then the desk, then the white page,
// and what is done is cut out of the clip before the next fill. That order keeps a pixel from
// being filled and then covered. Guides, shadow, printable area and border are drawn as lines at
// the end.
void CNembraView::OnDraw(CDC* pDC)
{
    try {
        if (!m_bPaintEnabled || !pDC) return;
        if (m_bSkipNextPaint) {
            m_bSkipNextPaint = FALSE;
            return;
        }
        pDC->SetMapMode(MM_TEXT);
        // From here on logical (0, 0) is the upper left corner of the sheet, which is why the
        // strips and the border below use plain zeros. The clip box is read afterwards so that it
        // is in the same coordinates.
        pDC->OffsetWindowOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
        CRect rcClip;
        pDC->GetClipBox(&rcClip);
        // The desk's tiles continue the skin of the main window around the view.
        CPoint ptOrigin(0, 0);
        // The frame's corner is turned into view coordinates: with the frame's client area at
        // screen (100, 100) and the view at (104, 160) it becomes (-4, -60). Scroll position and
        // origin are then added, as the DC carries them too.
        if (CWnd* pFrame = GetParentFrame()) {
            pFrame->ClientToScreen(&ptOrigin);
            ScreenToClient(&ptOrigin);
        }
        const CPoint ptScroll = GetScrollPosition();
        ptOrigin.Offset(ptScroll.x + m_ptViewportOrg.x, ptScroll.y + m_ptViewportOrg.y);
        CRichChild* apPart[4];
        BOOL bAllParts = TRUE;
        // The lookup stands left of the && so that it runs for each of the four names even after
        // one has failed. The code below the next check uses all four pointers without testing
        // them.
        for (int i = 0; i < 4; ++i) bAllParts = (apPart[i] = FindObject(s_apszPartNames[i])) && bAllParts;
        if (theApp.m_settings.m_bHelpScreen || !bAllParts) {
            // A paint that reaches OnDraw while the scroll sizes change returns at the first
            // check. The flag can simply go back to TRUE, since this line is only reached when it
            // was TRUE.
            m_bPaintEnabled = FALSE;
            UpdateScrollSizes();
            m_bPaintEnabled = TRUE;
            theApp.PaintSkin(pDC, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom, ptOrigin.x, ptOrigin.y, 2);
            return;
        }
        const CRect rcSheet = LabelRectToClient(m_rcPage, TRUE, FALSE);
        const BOOL bSingle = m_strDiscLayout == "Single";
        BOOL bDuplicate = m_strCurPage == "1" && bSingle && theApp.m_settings.m_nDiscPosition == 3;
        BOOL abShow[4] = {TRUE, TRUE, TRUE, TRUE};
        for (int i = 0; i < 4; ++i) abShow[i] = apPart[i]->m_strPage == m_strCurPage;
        if (m_rcPage.Height() == 5500) {
            // A print-on-disc paper holds one disc.
            if (bSingle) {
                abShow[PART_DISC2] = FALSE;
                bDuplicate = FALSE;
            } else if (m_strCurPart == "Disc 2") {
                abShow[PART_DISC1] = FALSE;
            } else {
                abShow[PART_DISC2] = FALSE;
            }
        }

        // Logical pixels of a part on the sheet, and device pixels for regions.
        auto sheetRect = [&](const CRichChild* p, BOOL bHole, BOOL bDevice) {
            return LabelRectToClient(p->GetRect(bHole), TRUE, bDevice);
        };
        CRgn ring1, ring2;
        const BOOL bDisc1OnSheet = apPart[PART_DISC1]->m_strPage == m_strCurPage;
        const CRect rcD1 = sheetRect(apPart[PART_DISC1], FALSE, FALSE), rcD2 = sheetRect(apPart[PART_DISC2], FALSE, FALSE);
        const CPoint ptDisc2Shift(rcD2.left - rcD1.left, rcD2.top - rcD1.top);
        if (bDisc1OnSheet) {
            // Clip regions are in device pixels, so the rectangles are asked for in device form.
            // The second ring is Disc 1's ring moved, not one built from Disc 2, so both have the
            // same pixel shape; in MM_TEXT the logical distance is also the device distance.
            MakeRing(ring1, sheetRect(apPart[PART_DISC1], FALSE, TRUE), sheetRect(apPart[PART_DISC1], TRUE, TRUE));
            MakeRing(ring2, sheetRect(apPart[PART_DISC1], FALSE, TRUE), sheetRect(apPart[PART_DISC1], TRUE, TRUE));
            ring2.OffsetRgn(ptDisc2Shift);
        }

        // The blinking frame of the current object is left alone by everything painted here.
        CRichChild* pCurrent = nullptr;
        // The first selected index counts as the current object. It is checked against the list,
        // and pCurrent stays null when nothing fits.
        if (!m_arrSelection.empty() && m_arrSelection[0] >= 0 && m_arrSelection[0] < m_arrObjects.GetSize())
            pCurrent = m_arrObjects[m_arrSelection[0]];
        std::unique_ptr<CRgn> pFrameRgn;
        if (m_bBlinkOn && pCurrent && pCurrent->m_strType != "Cover" && pCurrent->m_strType != "Boundary" &&
            pCurrent->m_strType != "Page") {
            CRect rc = LabelRectToClient(pCurrent->GetRect(FALSE), TRUE, TRUE);
            // The rectangle grows by one pixel on each side: (10, 10, 50, 30) becomes (9, 9, 51,
            // 31). For an image the inner edge is then (11, 11, 49, 29), a frame two pixels thick;
            // for other types it is the object's own rectangle.
            rc.OffsetRect(-1, -1);
            rc.right += 2;
            rc.bottom += 2;
            CRect rcIn = rc;
            const int d = pCurrent->m_strType == "Image" ? 2 : 1;
            rcIn.DeflateRect(d, d);
            CRgn outer, inner;
            outer.CreateRectRgnIndirect(&rc);
            // A very small object can leave nothing inside the frame; an empty inner region then
            // keeps the whole outer rectangle out of the painting.
            inner.CreateRectRgnIndirect(rcIn.IsRectEmpty() ? CRect(0, 0, 0, 0) : rcIn);
            pFrameRgn.reset(NewRgn());
            pFrameRgn->CombineRgn(&outer, &inner, RGN_DIFF);
            pDC->SelectClipRgn(pFrameRgn.get(), RGN_DIFF);
        }
        // The clip every part copy starts from.
        std::unique_ptr<CRgn> pBaseClip(NewRgn());
        // GetClipRgn returns 1 only when a clip region is set. Without one, restoreClip passes
        // null, which removes the clip again. The saved region already lacks the blinking frame,
        // so restoring it keeps the frame untouched.
        const BOOL bBaseClip = pDC->GetClipRgn(pBaseClip.get()) == 1;
        auto restoreClip = [&]() { pDC->SelectClipRgn(bBaseClip ? pBaseClip.get() : nullptr); };

        // Copies a part bitmap to a place on the sheet, limited to the clip box and the bitmap.
        auto copyPart = [&](int nBitmap, const CRect& rcPlace, CRgn* pRing) {
            if (!m_pPartDC[nBitmap]) return;
            CRect rc;
            if (!rc.IntersectRect(&rcPlace, &rcClip)) return;
            // The source starts as far into the bitmap as the clip box cuts into the place. With
            // the place at 100, the clip at 130 and a bitmap 200 wide, xSrc is 30 and at most 170
            // pixels are copied.
            const int xSrc = std::max(0, (int)(rc.left - rcPlace.left));
            const int ySrc = std::max(0, (int)(rc.top - rcPlace.top));
            const int w = std::min((int)rc.Width(), (int)m_szPartBitmap[nBitmap].cx - xSrc);
            const int h = std::min((int)rc.Height(), (int)m_szPartBitmap[nBitmap].cy - ySrc);
            if (w <= 0 || h <= 0) return;
            if (pRing) pDC->SelectClipRgn(pRing, RGN_AND);
            pDC->BitBlt(rc.left, rc.top, w, h, m_pPartDC[nBitmap], xSrc, ySrc, SRCCOPY);
            // RGN_AND narrows the clip for good, so without this the second disc would be limited
            // to the overlap of both rings.
            if (pRing) restoreClip();
        };
        const int nCurrent = PartIndex(m_strCurPart);
        const int anOrder[4] = {PART_DISC1, PART_DISC2, PART_BACK, PART_FRONT};
        for (int nPass = 0; nPass < 2; ++nPass) {
            for (int i : anOrder) {
                // The first pass skips the current part and the second skips the others, so the
                // current one is copied last.
                if (!abShow[i] || (nPass == 0) == (i == nCurrent)) continue;
                CRect rc = sheetRect(apPart[i], FALSE, FALSE);
                if (i == PART_DISC1) {
                    // The place is two pixels larger than the part's rectangle, but the ring
                    // bounds what shows and copyPart stops at the bitmap's edge.
                    rc.right += 2;
                    rc.bottom += 2;
                    copyPart(PART_DISC1, rc, &ring1);
                } else if (i == PART_DISC2) {
                    rc.right += 2;
                    rc.bottom += 2;
                    // Duplicate mode shows Disc 1 at both places.
                    if (bDisc1OnSheet) copyPart(bDuplicate ? PART_DISC1 : PART_DISC2, rc, &ring2);
                } else {
                    copyPart(i, rc, nullptr);
                }
            }
        }
        // A partial paint renews the parts alone; desk, page and border stay as they are on the
        // screen.
        if (m_bPartialPaint) {
            pDC->SelectClipRgn(nullptr);
            return;
        }

        // The desk: every strip of the clip box outside the sheet, then kept out of the clip.
        const CRect strips[4] = {
            CRect(rcClip.left, rcClip.top, 0, rcClip.bottom),
            CRect(0, rcClip.top, rcClip.right, 0),
            CRect(rcSheet.right, 0, rcClip.right, rcClip.bottom),
            CRect(0, rcSheet.bottom, rcSheet.right, rcClip.bottom)};
        for (const CRect& rc : strips) {
            // The strips do not overlap, and one is empty when the sheet reaches past the clip box
            // on that side: a clip starting at 20 gives a left strip from 20 to 0.
            if (rc.left >= rc.right || rc.top >= rc.bottom) continue;
            theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, ptOrigin.x, ptOrigin.y, 2);
            pDC->ExcludeClipRect(&rc);
        }
        // The page: what the parts left of the sheet.
        for (int i : anOrder) {
            if (!abShow[i]) continue;
            if (i == PART_DISC1) {
                if (bDisc1OnSheet) pDC->SelectClipRgn(&ring1, RGN_DIFF);
            } else if (i == PART_DISC2) {
                if (bDisc1OnSheet) pDC->SelectClipRgn(&ring2, RGN_DIFF);
            } else {
                pDC->ExcludeClipRect(sheetRect(apPart[i], FALSE, FALSE));
            }
        }
        pDC->FillSolidRect(&rcClip, 0xFFFFFF);

        CPen pen(PS_SOLID, 1, (COLORREF)0);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        // Guides: where an object reaches past its part, its outline shows on the page.
        if (theApp.m_settings.m_bGuides) {
            for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
                CRichChild* p = m_arrObjects[k];
                if (p->m_strPage != m_strCurPage || (p->m_strType != "Text" && p->m_strType != "Track" && p->m_strType != "Image"))
                    continue;
                // On sheets 2 and 3 only the current object gets a guide. The parts are still cut
                // out of the clip, so just the piece of outline outside them appears.
                if ((m_strCurPage == "2" || m_strCurPage == "3") && p != pCurrent) continue;
                CRect rc = sheetRect(p, FALSE, FALSE);
                rc.InflateRect(1, 1);
                pDC->Rectangle(&rc);
                if (bDuplicate && p->m_strPart == "Disc 1") {
                    rc.OffsetRect(ptDisc2Shift);
                    pDC->Rectangle(&rc);
                }
            }
        }

        // The shadow lies on the desk, which was cut out above, so the clip is opened again and
        // only the blinking frame is taken out anew.
        pDC->SelectClipRgn(nullptr);
        if (pFrameRgn) pDC->SelectClipRgn(pFrameRgn.get(), RGN_DIFF);
        // The shadow two pixels deep.
        for (int d = 0; d < 2; ++d) {
            pDC->MoveTo(rcSheet.right + d, 2 + d);
            pDC->LineTo(rcSheet.right + d, rcSheet.bottom + d);
            pDC->LineTo(2 + d, rcSheet.bottom + d);
        }
        if (theApp.m_settings.m_bGuides && m_rcPage.Height() != 5500) {
            CRect rcPrint = m_rcPage.Width() == 11000 || m_rcPage.Height() == 11000 ? theApp.m_rcPrintableLetter
                                                                                     : theApp.m_rcPrintableA4;
            // The printable rectangles are stored upright; for a wide or square sheet x and y
            // change places, so (20, 30, 8480, 10970) becomes (30, 20, 10970, 8480).
            if (m_rcPage.Width() >= m_rcPage.Height())
                rcPrint = CRect(rcPrint.top, rcPrint.left, rcPrint.bottom, rcPrint.right);
            CPen dash(PS_DASHDOTDOT, 1, (COLORREF)0);
            pDC->SelectObject(&dash);
            pDC->Rectangle(LabelRectToClient(rcPrint, TRUE, FALSE));
            // The dashed pen is destroyed at the end of this block and must not be selected in the
            // DC by then.
            pDC->SelectObject(&pen);
        }
        // The border.
        pDC->MoveTo(0, 0);
        pDC->LineTo(rcSheet.right - 1, 0);
        pDC->LineTo(rcSheet.right - 1, rcSheet.bottom - 1);
        pDC->LineTo(0, rcSheet.bottom - 1);
        pDC->LineTo(0, 0);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        pDC->SelectClipRgn(nullptr);
    } catch (...) {
        ShowError(66);
    }
}
