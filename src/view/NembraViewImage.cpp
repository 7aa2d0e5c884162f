// Colour fills and pictures of a part (through a display bitmap kept at the size last drawn),
// and the rendering of one whole part into a new bitmap for export and the previews.
#include "src/view/NembraView.h"
#include "src/view/ImageAdjust.h"
#include "src/core/NembraApp.h"
#include "src/core/DrawUtil.h"
#include "src/core/ShowError.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"

namespace {

// The fill's rectangle grows by the overlap on the sides where the printed background runs
// past the part's cut.
void GrowByOverlap(const CRichChild* p, const CRichChild* pPart, CRect& rc, int o)
{
    // The sides that meet a neighbouring panel do not grow, or one fill would cover the other. A
    // tab of the back cover grows at its outer side, top and bottom, and the middle panel at top
    // and bottom only.
    if (p->m_strPart == "Back Cover") {
        if (p->m_strName == "Left Tab") rc.left -= o, rc.top -= o, rc.bottom += o;
        else if (p->m_strName == "Right Tab") rc.right += o, rc.top -= o, rc.bottom += o;
        else rc.top -= o, rc.bottom += o;
    } else if (p->m_strName == "Front Cover") {
        // When the cover is folded, its inside panel adjoins on the left and grows to the left
        // itself, so the cover's left side stays where it is.
        if (!pPart->m_bFolded) rc.left -= o;
        rc.top -= o, rc.right += o, rc.bottom += o;
    } else if (p->m_strName == "Front Cover (Inside)") {
        rc.left -= o, rc.top -= o, rc.bottom += o;
    } else if (p->m_strPage == "1") {
        // A disc has no neighbouring panel and grows on all four sides. Objects that match no case
        // keep their rectangle.
        rc.InflateRect(o, o);
    }
}

HslAdjustParams Adjustment(const CRichChild* p)
{
    HslAdjustParams params;
    params.nHue = p->m_nHue;
    params.nSaturation = p->m_nSaturation;
    params.nLightness = p->m_nLightness;
    params.pTables = &theApp;
    return params;
}

} // namespace

// Draws a part's colour fill or a picture and ignores other kinds, texts among them. nOverlap, in
// the pixels of the target, enlarges fills only. With bCache an opaque picture goes through a
// bitmap kept on the object at the size last drawn, so repeated paints at one size need no new
// scaling.
void CNembraView::DrawImageObject(CRichChild* pObject, CDC* pDC, CRect rcTarget, int nOverlap, BOOL bCache)
{
    CBitmap* pOldScale = nullptr;
    CDC* pScaleDC = nullptr;
    try {
        if (!pObject || !pDC) return;
        const BOOL bImage = pObject->m_strType == "Image";
        if (!bImage && !pObject->IsPartKind()) return;
        CRichChild* pPart = FindObject(pObject->m_strPart);
        if (!pPart) return;
        // An object that ends at or before the cover's left edge is not drawn: with the cover at
        // 4750, one at 0 with a width of 4750 is skipped. The sum is made in 64 bits so that it
        // cannot overflow.
        if (pObject->m_strPart == "Front Cover" &&
            (long long)pObject->Left() + pObject->Width() <= pPart->Left())
            return;

        if (!bImage) {
            // An object without a colour gets white, and keeps it after the drawing; the entry
            // also makes reading index 0 below valid.
            if (pObject->m_arrColors.IsEmpty()) {
                const COLORREF crWhite = 0xFFFFFF;
                pObject->m_arrColors.Add(&crWhite);
            }
            const COLORREF* pColor = pObject->m_arrColors[0];
            GrowByOverlap(pObject, pPart, rcTarget, nOverlap);
            pDC->FillSolidRect(&rcTarget, pColor ? *pColor : 0xFFFFFF);
            return;
        }

        if (!pObject->m_pImage || !pObject->m_pImage->IsValid()) return;
        const CxImage& img = *pObject->m_pImage;
        const BOOL bAdjust = pObject->m_nHue != 0 || pObject->m_nSaturation != 0 || pObject->m_nLightness != 0;
        // A transparent picture never uses the kept bitmap, because the plain copy at the end
        // would also paint its transparent pixels.
        if (!bCache || img.IsTransparent()) {
            const CxImage* pDraw = bAdjust ? RefillAdjusted(img, Adjustment(pObject), pObject->m_pAdjustedImage) : &img;
            // HALFTONE averages neighbouring pixels, which would mix the transparent colour into
            // the edges of the picture. COLORONCOLOR drops pixels instead and leaves the colours
            // unmixed. The old mode is put back because the DC belongs to the caller.
            const int nOldMode = pDC->SetStretchBltMode(img.IsTransparent() ? COLORONCOLOR : HALFTONE);
            pDraw->Draw(pDC->GetSafeHdc(), rcTarget);
            pDC->SetStretchBltMode(nOldMode);
            return;
        }

        const int nTargetW = rcTarget.Width(), nTargetH = rcTarget.Height();
        if (nTargetW <= 0 || nTargetH <= 0) return;
        const CSize szDisplay = DisplayBitmapSize(nTargetW, nTargetH);
        const int cy = szDisplay.cy;
        // This is a reference to the object's own pointer, so a reset or an assignment below
        // changes the kept bitmap itself.
        std::shared_ptr<CBitmap>& pDisplay = pObject->m_pDisplayBitmap;
        if (pDisplay) {
            const CSize sz = pDisplay->GetBitmapDimension();
            // Reused only for the same picture, adjustment and size.
            const bool bSame = sz == szDisplay && pObject->m_pDisplaySource.lock() == pObject->m_pImage &&
                               pObject->m_nDisplayHue == pObject->m_nHue &&
                               pObject->m_nDisplaySaturation == pObject->m_nSaturation &&
                               pObject->m_nDisplayLightness == pObject->m_nLightness;
            if (!bSame) pDisplay.reset();
        }
        // Declared outside the condition because pScaleDC may point to it until the copy is done.
        // It is created only when the program has no shared scaling DC.
        CDC localScale;
        pScaleDC = theApp.m_pScaleDC;
        if (!pScaleDC) {
            localScale.CreateCompatibleDC(pDC);
            localScale.SetStretchBltMode(HALFTONE);
            pScaleDC = &localScale;
        }
        if (!pDisplay) {
            auto pNew = MakeDisplayBitmap(img, Adjustment(pObject), szDisplay, *pScaleDC, pObject->m_pAdjustedImage,
                                          pObject->m_pScaledImage);
            // After a failure the kept pointer stays empty and the next paint tries again.
            if (!pNew) return;
            pDisplay = pNew;
            // The source and the three adjustment values are the key compared above. A new setting
            // that changes how the picture looks must be stored here and tested there, or the old
            // bitmap goes on being shown.
            pObject->m_pDisplaySource = pObject->m_pImage;
            pObject->m_nDisplayHue = pObject->m_nHue;
            pObject->m_nDisplaySaturation = pObject->m_nSaturation;
            pObject->m_nDisplayLightness = pObject->m_nLightness;
        }
        // The width rounded up to a multiple of 4 is cut back: nothing lands past the target.
        pOldScale = pScaleDC->SelectObject(pDisplay.get());
        // For a target 101 pixels wide the bitmap has 104 columns, of which 101 are copied. The
        // height is the smaller of the two, so no row is read past the bitmap.
        pDC->BitBlt(rcTarget.left, rcTarget.top, nTargetW, cy < nTargetH ? cy : nTargetH, pScaleDC, 0, 0, SRCCOPY);
        // A bitmap that is still selected into a DC can be neither deleted nor selected into
        // another one, so it is taken out right after the copy. The null then tells the catch that
        // nothing is left to put back.
        pScaleDC->SelectObject(pOldScale);
        pOldScale = nullptr;
    } catch (...) {
        if (pScaleDC && pOldScale) pScaleDC->SelectObject(pOldScale);
        ShowError(1043);
    }
}

namespace {
// The result is in label units, a thousandth of an inch: code 2 gives 100 units, which are 30
// pixels at 300 dpi. An unknown code means no overlap.
int OverlapOfCode(int nOverlap) { return nOverlap == 1 ? 50 : nOverlap == 2 ? 100 : nOverlap == 3 ? 150 : 0; }
int DpiOfCode(int nResolution)
{
    return nResolution == 1 ? 300 : nResolution == 2 ? 600 : nResolution == 7 || nResolution == 8 ? 100 : 150;
}
} // namespace

// Gives the pixel size that RenderPartToDC computes from the same codes, so a caller can prepare a
// bitmap to pass as pTarget. Both use the same formula and must be changed together. A part number
// outside 0 to 3 or a part not found gives a size of 0 by 0.
CSize CNembraView::GetPartRenderSize(int nPart, int nResolution, int nOverlap, int nMargin)
{
    if (nPart < 0 || nPart > 3) return CSize(0, 0);
    CRichChild* pPart = FindObject(s_apszPartNames[nPart]);
    if (!pPart) return CSize(0, 0);
    const int nDpi = DpiOfCode(nResolution);
    const CRect rc = pPart->GetRect(FALSE, nResolution == 8 ? nMargin : OverlapOfCode(nOverlap));
    // The cast cuts off the fraction: 1505 units at 300 dpi are 451.5 and give 451 pixels.
    return CSize((int)(rc.Width() * nDpi * 0.001), (int)(rc.Height() * nDpi * 0.001));
}

// Renders one part into a bitmap that the caller then owns, layer by layer: background, pictures
// and fills, texts, then cut and fold marks. It takes over pTarget and returns it when it has the
// right size; with none given it makes a new one. Null means failure, and a bitmap handed in is
// then gone as well.
std::unique_ptr<CBitmap> CNembraView::RenderPartToDC(int nPart, int nResolution, int nMarks, int nOverlap,
                                                     COLORREF crBackground, int nMargin,
                                                     std::unique_ptr<CBitmap> pTarget)
{
    // Both stand outside the try so that the catch can still release the window's DC.
    CWnd* pMain = nullptr;
    CDC* pMainDC = nullptr;
    try {
        if (nPart < 0 || nPart > 3) return nullptr;
        CRichChild* pPart = FindObject(s_apszPartNames[nPart]);
        if (!pPart) return nullptr;
        const int o = OverlapOfCode(nOverlap);
        const int nDpi = DpiOfCode(nResolution);
        // Resolution code 8 takes the space around the part from nMargin instead of the overlap.
        // The fills below still grow by the overlap alone, so the rest of the margin shows the
        // background colour.
        const int nGrow = nResolution == 8 ? nMargin : o;
        const BOOL bDisc = nPart >= PART_DISC1;
        // Moves the part so that its corner lies nGrow inside the bitmap: a left edge of 300 with
        // 50 to grow gives an offset of -250 and places the part at 50.
        const int nOffX = nGrow - pPart->Left(), nOffY = nGrow - pPart->Top();
        const CRect rcUnits = pPart->GetRect(FALSE, nGrow);
        const CSize szUnits(rcUnits.Width(), rcUnits.Height());
        const CSize szPixels((int)(szUnits.cx * nDpi * 0.001), (int)(szUnits.cy * nDpi * 0.001));
        if (szPixels.cx <= 0 || szPixels.cy <= 0) return nullptr;

        pMain = theApp.m_pMainWnd;
        pMainDC = pMain && pMain->m_hWnd ? pMain->GetDC() : nullptr;
        std::unique_ptr<CBitmap> pBitmap = std::move(pTarget);
        if (pBitmap) {
            // A size that differs by a single pixel is refused, since everything below is placed
            // for exactly szPixels.
            if (pBitmap->GetBitmapDimension() != szPixels) {
                if (pMainDC) pMain->ReleaseDC(pMainDC);
                return nullptr;
            }
        } else {
            pBitmap = std::make_unique<CBitmap>();
            void* pBits = nullptr;
            HBITMAP h = CreateDibSection(pMainDC, szPixels.cx, szPixels.cy, &pBits, 24);
            if (!h) {
                if (pMainDC) pMain->ReleaseDC(pMainDC);
                return nullptr;
            }
            pBitmap->Attach(h);
        }
        CDC dc;
        dc.CreateCompatibleDC(pMainDC);
        if (pMainDC) pMain->ReleaseDC(pMainDC);
        // Cleared so that the catch does not release the same DC a second time.
        pMainDC = nullptr;
        dc.SetMapMode(MM_TEXT);
        dc.SetStretchBltMode(HALFTONE);
        CBitmap* pOld = dc.SelectObject(pBitmap.get());
        dc.FillSolidRect(0, 0, szPixels.cx, szPixels.cy, crBackground);

        auto px = [nDpi](int nUnits) { return (int)(nUnits * nDpi * 0.001); };
        // These two rectangles leave out the overlap, because the marks must show where the part
        // is cut and not where its background ends.
        const CRect rcPartAt = pPart->GetRect(FALSE, 0, nDpi, nDpi, 1.0f, nOffX, nOffY);
        const CRect rcHoleAt = pPart->GetRect(TRUE, 0, nDpi, nDpi, 1.0f, nOffX, nOffY);
        if (bDisc) {
            CRect rcOuter = pPart->GetRect(FALSE, o, nDpi, nDpi, 1.0f, nOffX, nOffY);
            const CRect rcHole = pPart->GetRect(TRUE, o, nDpi, nDpi, 1.0f, nOffX, nOffY);
            if (nResolution == 7) {
                rcOuter.right += 1;
                rcOuter.bottom += 1;
            }
            CRgn outer, hole, ring;
            outer.CreateEllipticRgnIndirect(&rcOuter);
            hole.CreateEllipticRgnIndirect(&rcHole);
            // CombineRgn needs a region that already exists to take the result, so an empty one is
            // made first.
            ring.CreateRectRgn(0, 0, 0, 0);
            ring.CombineRgn(&outer, &hole, RGN_DIFF);
            // The DC keeps a copy of the region, so the three regions may be destroyed at the end
            // of this block while the clip stays in force.
            dc.SelectClipRgn(&ring);
        }

        const int nSpine = px(pPart->m_nSpineWidth);
        for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
            CRichChild* p = m_arrObjects[k];
            if (p->m_strPart != pPart->m_strName) continue;
            CRect rc = p->GetRect(FALSE, 0, nDpi, nDpi, 1.0f, nOffX, nOffY);
            // The back cover's rectangle includes both tabs, which are objects of their own.
            // Taking the spine width off each side leaves the middle panel: 250 units are 75
            // pixels at 300 dpi.
            if (p->m_strName == "Back Cover") {
                rc.left += nSpine;
                rc.right -= nSpine;
            }
            // Objects are drawn in list order, later ones over earlier ones. The bitmap kept for a
            // picture is shared with other drawing, so rendering at another size replaces it and
            // the next paint at the old size has to scale again.
            DrawImageObject(p, &dc, rc, px(o), TRUE);
        }
        // The texts of the part, above its pictures; each puts the disc's clip back after it.
        for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
            CRichChild* p = m_arrObjects[k];
            if (p->m_strPart != pPart->m_strName || !p->IsTextKind()) continue;
            DrawTextObject(p, &dc, nOffX, nOffY, szUnits.cx, szUnits.cy, szPixels.cx, szPixels.cy);
        }

        // The marks are drawn without the clip, because an outline that runs along the edge of the
        // ring would otherwise lose part of its line.
        dc.SelectClipRgn(nullptr);
        const BOOL bMarks = nResolution != 7 && nResolution != 8;
        // Covers get no marks at the codes 7 and 8, discs none at 8 only. In nMarks bit 1 stands
        // for the outline and bit 2 for the fold lines, so 3 draws both; bit 2 alone draws nothing
        // on a disc.
        if (nMarks != 0 && (bDisc ? nResolution != 8 : bMarks)) {
            CPen pen(PS_INSIDEFRAME, 1, (COLORREF)0);
            CPen* pOldPen = dc.SelectObject(&pen);
            // Ellipse and Rectangle fill their inside with the current brush; the hollow one keeps
            // the finished picture visible.
            CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
            if (bDisc) {
                if (nMarks & 1) {
                    dc.Ellipse(&rcPartAt);
                    dc.Ellipse(&rcHoleAt);
                }
            } else {
                if (nMarks & 1) dc.Rectangle(&rcPartAt);
                if (nMarks & 2) {
                    if (nPart == PART_FRONT) {
                        // From 15 to 2865 the fold lies at 15 + 1425 = 1440. Halving the width
                        // rather than the right edge keeps the overlap at the left out of the
                        // result.
                        const int x = rcPartAt.left + (rcPartAt.right - rcPartAt.left) / 2;
                        dc.MoveTo(x, rcPartAt.top);
                        dc.LineTo(x, rcPartAt.bottom);
                    } else {
                        dc.MoveTo(rcPartAt.left + nSpine, rcPartAt.top);
                        dc.LineTo(rcPartAt.left + nSpine, rcPartAt.bottom);
                        dc.MoveTo(rcPartAt.right - nSpine, rcPartAt.top);
                        dc.LineTo(rcPartAt.right - nSpine, rcPartAt.bottom);
                    }
                }
            }
            // The pen is taken out of the DC before it goes out of scope, since a selected pen
            // cannot be deleted.
            dc.SelectObject(pOldPen);
            dc.SelectObject(pOldBrush);
        }
        // The bitmap has to leave this DC before it is returned, or the caller could not select it
        // into another one.
        dc.SelectObject(pOld);
        dc.DeleteDC();
        return pBitmap;
    } catch (...) {
        if (pMainDC) pMain->ReleaseDC(pMainDC);
        ShowError(1035);
        return nullptr;
    }
}
