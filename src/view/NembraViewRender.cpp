// The off-screen part bitmaps and the renderer that fills them: each label part is drawn into
// its own bitmap at the zoom (colours, pictures, outlines, guides, grid), and painting only
// copies those bitmaps onto the window.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/DrawUtil.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/gdi/Dc.h"
#include "platform/window/CmdTarget.h"
#include <cstring>
#include <vector>

// Keeps four memory bitmaps, one per label part, and redraws them from the label's objects.
// CreatePartBitmaps has to succeed for all four parts first, since RenderParts returns at once
// when one of them has no pixels. RenderParts is then called by stage: the clear stage whitens the
// parts of the current sheet, and the draw stage layers pictures, outlines, texts, guides and grid
// over them. Objects are placed by subtracting their part's top left corner, because each bitmap
// starts at its part's own origin. Disc outlines are cached as regions until DeleteDiscRegions
// drops them. HighlightPart stands apart and inverts pixels on the window itself.
const char* const CNembraView::s_apszPartNames[4] = {"Front Cover", "Back Cover", "Disc 1", "Disc 2"};

namespace {

// Sizes tried first, in the same order as s_apszPartNames; CreatePartBitmaps shrinks them when the
// memory cannot be had.
const CSize kPartBitmapSizes[4] = {CSize(1800, 1078), CSize(1500, 1095), CSize(1080, 1080), CSize(1080, 1080)};
// Below this a part bitmap is not worth having: the retry gives up and the part stays missing.
const int kSmallestPartBitmap = 100;
// A COLORREF holds blue, green and red from high byte to low, so this is red 0x3C, green 0x77,
// blue 0x77.
const COLORREF kPartOutline = 0x77773C;
const COLORREF kDiscOutline = 0x818146;

void StepError(int nNumber, int nStep)
{
    CString str;
    str.Format("Error %d - Step %d", nNumber, nStep);
    AfxMessageBox(str, MB_OK);
}

// The rectangles of a region, band by band.
std::vector<RECT> RegionRects(const CRgn& rgn)
{
    // The result is empty when the region's data cannot be read. GDI lists the rectangles from top
    // to bottom, and OutlineRegion relies on that order to find the neighbouring bands.
    std::vector<RECT> out;
    // The first call, without a buffer, just asks how many bytes are needed; the second one fills
    // them in.
    const int nBytes = rgn.GetRegionData(nullptr, 0);
    if (nBytes < (int)sizeof(RGNDATAHEADER)) return out;
    std::vector<char> buf((size_t)nBytes);
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(buf.data());
    if (rgn.GetRegionData(pData, nBytes) <= 0) return out;
    const DWORD nCount = pData->rdh.nCount;
    const size_t nHeader = pData->rdh.dwSize;
    // Dividing the space left, rather than multiplying the count, keeps the test free of overflow,
    // and the copy below then stays inside the buffer.
    if (nHeader > buf.size() || nCount > (buf.size() - nHeader) / sizeof(RECT)) return out;
    out.resize(nCount);
    std::memcpy(out.data(), buf.data() + nHeader, nCount * sizeof(RECT));
    return out;
}

// Makes pRgn the union of the rectangles.
void SetRegionRects(CRgn* pRgn, const std::vector<RECT>& rects)
{
    // The data is one header followed directly by the rectangles. They need no special order here,
    // so OutlineRegion may append its caps last.
    std::vector<char> buf(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(buf.data());
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = (DWORD)rects.size();
    pData->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
    pData->rdh.rcBound = RECT{0, 0, 0, 0};
    if (!rects.empty()) std::memcpy(buf.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    // The new shape is copied into the caller's region object, so its pointer stays valid. If the
    // region cannot be made, the caller gets an empty one rather than its old shape.
    CRgn made;
    if (made.CreateFromData(nullptr, (int)buf.size(), pData)) pRgn->CopyRgn(&made);
    else pRgn->SetRectRgn(0, 0, 0, 0);
}

// The caller owns the returned region; the callers here put it into a unique_ptr at once.
CRgn* EllipseRgn(const CRect& rc)
{
    auto* p = new CRgn;
    p->CreateEllipticRgn(rc.left, rc.top, rc.right, rc.bottom);
    return p;
}

} // namespace

// Turns a part name into the index shared by all the per-part arrays. Any other name gives -1,
// which callers must test before indexing.
int CNembraView::PartIndex(const CString& strPart)
{
    for (int i = 0; i < 4; ++i)
        if (strPart == s_apszPartNames[i]) return i;
    return -1;
}

// Gives the part or object in pixels at the current zoom, still relative to the label and not to a
// bitmap. With bHole set it asks for the rectangle of a disc's hole instead.
CRect CNembraView::PartPixelRect(const CRichChild* pObject, BOOL bHole) const
{
    return pObject->GetRect(bHole, 0, m_nPartDpiX, m_nPartDpiY, (float)ZoomFactor());
}

void CNembraView::CreatePartBitmaps()
{
    try {
        // Freeing the old set first lets this be called again, and leaves every slot null or zero
        // if a later step throws.
        DeletePartBitmaps();
        CDC* pWindowDC = m_hWnd ? GetDC() : nullptr;
        CDC* pRef = pWindowDC;
        // Without a window, a memory DC compatible with the screen serves as the reference for
        // resolution and bitmap format.
        CDC screen;
        if (!pRef) {
            screen.CreateCompatibleDC(nullptr);
            pRef = &screen;
        }
        theApp.m_nScreenDpiX = pRef->GetDeviceCaps(LOGPIXELSX);
        theApp.m_nScreenDpiY = pRef->GetDeviceCaps(LOGPIXELSY);
        CSize szDisc = kPartBitmapSizes[PART_DISC1];
        for (int i = 0; i < 4; ++i) {
            m_pPartDC[i] = new CDC;
            m_pPartDC[i]->CreateCompatibleDC(pRef);
            m_pPartBitmap[i] = new CBitmap;
            // Disc 2 starts at the size Disc 1 was made at; both discs share one size.
            CSize sz = i == PART_DISC2 ? szDisc : kPartBitmapSizes[i];
            void* pBits = nullptr;
            HBITMAP h = nullptr;
            // Each failed attempt takes 100 pixels off both sides. The front cover goes from
            // 1800x1078 to 1700x978 and so on to 900x178; the next size, 800x78, is below the
            // limit and ends the loop.
            while (sz.cx >= kSmallestPartBitmap && sz.cy >= kSmallestPartBitmap &&
                   !(h = CreateDibSection(pRef, sz.cx, sz.cy, &pBits, 32))) {
                sz.cx -= 100;
                sz.cy -= 100;
            }
            if (!h) {
                // The part keeps its DC but has null pixels and size zero, and the loop carries
                // on. If Disc 1 ends like this, Disc 2 starts from size zero too and fails without
                // an attempt.
                ShowError(19);
                sz = CSize(0, 0);
            } else {
                m_pPartBitmap[i]->Attach(h);
                m_pPartBits[i] = static_cast<BYTE*>(pBits);
                m_pPartDC[i]->SelectObject(m_pPartBitmap[i]);
            }
            m_szPartBitmap[i] = sz;
            // Disc 2 can come out smaller than Disc 1 but not larger, so the last value stored
            // here fits both bitmaps.
            if (i == PART_DISC1 || i == PART_DISC2) szDisc = sz;
            m_pPartDC[i]->SetMapMode(MM_TEXT);
            m_pPartDC[i]->SetBkMode(TRANSPARENT);
            m_pPartDC[i]->SetStretchBltMode(HALFTONE);
        }
        m_szFrontBitmap = m_szPartBitmap[PART_FRONT];
        m_szBackBitmap = m_szPartBitmap[PART_BACK];
        m_szDiscBitmap = szDisc;
        LineBitmaps();
        if (pWindowDC) ReleaseDC(pWindowDC);
    } catch (...) {
        ShowError(19);
    }
}

void CNembraView::DeletePartBitmaps()
{
    // Deleting a null pointer does nothing, so this may run before the first creation or twice in
    // a row.
    for (int i = 0; i < 4; ++i) {
        delete m_pPartDC[i];            // lets its bitmap go before the bitmap is freed
        delete m_pPartBitmap[i];
        m_pPartDC[i] = nullptr;
        m_pPartBitmap[i] = nullptr;
        // The pixel memory belongs to the bitmap's DIB section and went with it, so the pointer is
        // cleared and not freed.
        m_pPartBits[i] = nullptr;
        m_szPartBitmap[i] = CSize(0, 0);
    }
    DeleteDiscRegions();
}

// DrawDiscOutline builds a region only while its pointer is null and does not check whether it
// still fits. Call this after a change of zoom, resolution, disc size, hole or text margin, or the
// old outline is drawn again.
void CNembraView::DeleteDiscRegions()
{
    delete m_pDiscOutlineRgn;
    m_pDiscOutlineRgn = nullptr;
    for (CRgn*& p : m_pRingRgn) {
        delete p;
        p = nullptr;
    }
}

void CNembraView::RenderParts(int nStage)
{
    // Names the section being worked on, for the message in the catch block; keep it up to date
    // when adding sections.
    int nStep = 2;
    try {
        CRichChild* apPart[4];
        for (int i = 0; i < 4; ++i) {
            apPart[i] = FindObject(s_apszPartNames[i]);
            // All four parts must exist, have an area and own pixels, even those not on the
            // current sheet; otherwise neither stage draws anything.
            if (!apPart[i] || PartPixelRect(apPart[i]).IsRectEmpty() || !m_pPartDC[i] || !m_pPartBits[i]) return;
        }
        // The wait cursor object lives until the function is left, by whichever return.
        std::unique_ptr<CWaitCursor> pWait;
        if (m_bWaitCursor) pWait = std::make_unique<CWaitCursor>();
        const BOOL bDouble = m_strDiscLayout == "Double";
        CRect arcPart[4];
        for (int i = 0; i < 4; ++i) arcPart[i] = PartPixelRect(apPart[i]);
        auto onSheet = [&](int i) { return apPart[i]->m_strPage == m_strCurPage; };

        if (nStage == RENDER_STAGE_CLEAR) {
            m_wndObjectEditor.OnPaintPhase(RENDER_STAGE_CLEAR);
            nStep = 3;
            for (int i = 0; i < 4; ++i) {
                if (!onSheet(i)) continue;
                // Twenty extra pixels to the right and below are whitened as well. Discs use their
                // width for both sides, so a disc 480 pixels wide clears 500x500.
                const int w = arcPart[i].Width() + 20;
                const int h = (i >= PART_DISC1 ? arcPart[i].Width() : arcPart[i].Height()) + 20;
                m_pPartDC[i]->FillSolidRect(0, 0, w, h, 0xFFFFFF);
            }
            return;
        }
        if (nStage != RENDER_STAGE_DRAW || !m_bRenderEnabled) return;

        // The part an object is drawn into, or -1 when it is not drawn on this sheet.
        auto targetOf = [&](const CRichChild* p) {
            // Objects of another sheet are dropped, as are those of Disc 2 unless the layout is
            // "Double". An unknown part name also ends as -1 through PartIndex.
            if (!p || p->m_strPage != m_strCurPage) return -1;
            const int n = PartIndex(p->m_strPart);
            if (n == PART_DISC2 && !bDouble) return -1;
            return n;
        };

        nStep = 14;
        // The list order is the stacking order: a later object is drawn over an earlier one.
        for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
            CRichChild* p = m_arrObjects[k];
            const int n = targetOf(p);
            if (n < 0) continue;
            CRect rc = PartPixelRect(p);
            // Moves the rectangle from label pixels to the part's bitmap, whose top left pixel is
            // the part's corner.
            rc.OffsetRect(-arcPart[n].left, -arcPart[n].top);
            if (p->m_strName == "Front Cover") {
                // The front cover's own fill takes just the right half: 0 to 800 becomes 400 to
                // 800.
                rc.left = rc.left + (rc.right - rc.left) / 2;
            } else if (p->m_strName == "Back Cover") {
                // The spine width is in thousandths of an inch and m_nZoom in tenths. A width of
                // 250 at 96 dpi and zoom 10 gives 24 pixels, taken off both sides.
                const int nSpine = (int)(p->m_nSpineWidth * m_nPartDpiX * 0.001 * m_nZoom * 0.1);
                rc.left += nSpine;
                rc.right -= nSpine;
            }
            DrawImageObject(p, m_pPartDC[n], rc, 0, TRUE);
        }

        nStep = 15;
        {
            // Outlines follow the pictures, which would otherwise cover them.
            CPen pen(PS_SOLID, 1, kPartOutline);
            if (onSheet(PART_FRONT)) {
                CDC* pDC = m_pPartDC[PART_FRONT];
                CPen* pOldPen = pDC->SelectObject(&pen);
                // Rectangle also fills its inside with the current brush; the null brush keeps the
                // pictures already drawn there.
                CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
                CRect rc = arcPart[PART_FRONT];
                rc.OffsetRect(-rc.left, -rc.top);
                pDC->Rectangle(&rc);
                if (apPart[PART_FRONT]->m_bFolded) {
                    const int x = rc.left + (rc.right - rc.left) / 2;
                    pDC->MoveTo(x, rc.top);
                    pDC->LineTo(x, rc.bottom);
                }
                // The pen must be out of the DC before it is destroyed at the end of this block.
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
            if (onSheet(PART_BACK)) {
                CDC* pDC = m_pPartDC[PART_BACK];
                CPen* pOldPen = pDC->SelectObject(&pen);
                CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
                const CPoint ptOrg = arcPart[PART_BACK].TopLeft();
                CRect rc = arcPart[PART_BACK];
                rc.OffsetRect(-ptOrg.x, -ptOrg.y);
                pDC->Rectangle(&rc);
                const CRichChild* pLeft = FindObject("Left Tab");
                const CRichChild* pRight = FindObject("Right Tab");
                // The fold lines run along the inner edges of the tabs: the right side of the left
                // one and the left side of the right one. A missing tab just has no line.
                if (pLeft) {
                    const int x = PartPixelRect(pLeft).right - ptOrg.x;
                    pDC->MoveTo(x, rc.top);
                    pDC->LineTo(x, rc.bottom);
                }
                if (pRight) {
                    const int x = PartPixelRect(pRight).left - ptOrg.x;
                    pDC->MoveTo(x, rc.top);
                    pDC->LineTo(x, rc.bottom);
                }
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
        }

        nStep = 21;
        if (onSheet(PART_DISC1)) {
            // On a background that is not plain white the outline inverts what lies under it, so
            // that it does not depend on one fixed colour showing up.
            DrawDiscOutline(apPart[PART_DISC1], m_pPartDC[PART_DISC1], FALSE, HasNonWhiteBackground(apPart[PART_DISC1]));
            if (theApp.m_settings.m_bGuides && apPart[PART_DISC1]->TextMargin() > 0)
                DrawDiscOutline(apPart[PART_DISC1], m_pPartDC[PART_DISC1], TRUE, HasNonWhiteBackground(apPart[PART_DISC1]));
        }
        if (onSheet(PART_DISC2)) {
            // Outside the "Double" layout Disc 2 still gets its outline, but targetOf keeps its
            // objects out, so the bitmap stays white and the fixed colour is used.
            const BOOL bInvert = bDouble ? HasNonWhiteBackground(apPart[PART_DISC2]) : FALSE;
            DrawDiscOutline(apPart[PART_DISC2], m_pPartDC[PART_DISC2], FALSE, bInvert);
            if (bDouble && theApp.m_settings.m_bGuides && apPart[PART_DISC2]->TextMargin() > 0)
                DrawDiscOutline(apPart[PART_DISC2], m_pPartDC[PART_DISC2], TRUE, bInvert);
        }

        // Texts come above every fill and picture of their part.
        nStep = 22;
        {
            CRect arcUnits[4];
            CSize aszPixels[4];
            const double z = m_nZoom * 0.1;
            for (int i = 0; i < 4; ++i) {
                // Texts are placed in label units, not pixels, so DrawTextObject gets the part's
                // origin and size in units along with the size in pixels. A width of 4724 units at
                // 96 dpi and zoom 10 becomes 453 pixels, the fraction being cut off.
                arcUnits[i] = apPart[i]->GetRect();
                const int nDpiX = m_pPartDC[i]->GetDeviceCaps(LOGPIXELSX);
                const int nDpiY = m_pPartDC[i]->GetDeviceCaps(LOGPIXELSY);
                aszPixels[i] = CSize((int)(z * (arcUnits[i].Width() * nDpiX * 0.001)),
                                     (int)(z * (arcUnits[i].Height() * nDpiY * 0.001)));
            }
            for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
                CRichChild* p = m_arrObjects[k];
                const int n = targetOf(p);
                if (n < 0 || !p->IsTextKind()) continue;
                DrawTextObject(p, m_pPartDC[n], -arcUnits[n].left, -arcUnits[n].top, arcUnits[n].Width(),
                               arcUnits[n].Height(), aszPixels[n].cx, aszPixels[n].cy);
            }
        }
        // A null region removes any clipping left in the DCs, so the guides and grid can reach the
        // whole bitmap.
        for (CDC* pDC : m_pPartDC) pDC->SelectClipRgn(nullptr);

        if (theApp.m_settings.m_bGuides) {
            for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
                CRichChild* p = m_arrObjects[k];
                // Covers, boundaries and pages get no frame; the remaining objects do if they
                // belong to a part drawn on this sheet.
                if (p->m_strType == "Cover" || p->m_strType == "Boundary" || p->m_strType == "Page") continue;
                const int n = targetOf(p);
                if (n < 0) continue;
                CRect rc = PartPixelRect(p);
                rc.OffsetRect(-arcPart[n].left, -arcPart[n].top);
                DrawDragRect(m_pPartDC[n], rc);
            }
        }
        // The grid inverts finished pixels, so it has to come after the texts and guides; anything
        // drawn later would hide its points.
        if (theApp.m_settings.m_bShowGrid) {
            for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
                CRichChild* p = m_arrObjects[k];
                if (p->m_strType == "Cover" && p->m_strPage == m_strCurPage) DrawGrid(p);
            }
        }
        // Caret and selection live in the bitmaps just drawn anew.
        m_wndObjectEditor.OnPaintPhase(RENDER_STAGE_DRAW);
    } catch (...) {
        StepError(24, nStep);
    }
}

void CNembraView::DrawGrid(CRichChild* pPart)
{
    try {
        const int nGridX = theApp.m_settings.m_nGridX, nGridY = theApp.m_settings.m_nGridY;
        // A spacing of zero would divide by zero below and keep the loops from advancing.
        if (!pPart || nGridX <= 0 || nGridY <= 0) return;
        int n = PartIndex(pPart->m_strPart);
        if (n < 0 || (n == PART_DISC2 && m_strDiscLayout == "Single")) return;
        if (!m_pPartDC[n] || !m_pPartBits[n]) return;
        const int nLeft = pPart->Left(), nTop = pPart->Top();
        const int nRight = nLeft + pPart->Width();
        // On page "1" the height is taken from the width, so the grid covers a square there.
        const int nBottom = nTop + (pPart->m_strPage == "1" ? pPart->Width() : pPart->Height());
        const CRect rcPart = PartPixelRect(pPart);
        // Starts at a multiple of the spacing, so the grids of all parts line up with the label's
        // origin and not with their own corners. With spacing 125 and a left edge at 300 the first
        // column is at 250; it falls outside the bitmap and is skipped below.
        const int x0 = nGridX * (nLeft / nGridX), y0 = nGridY * (nTop / nGridY);
        // The points are inverted in the bitmap's own rows, one pixel up and left of each.
        m_pPartDC[n]->Flush();
        // GDI may hold back drawing calls, hence the flush before the pixels are touched directly;
        // without it, late drawing could land on top of the points.
        BYTE* pBits = m_pPartBits[n];
        const int cx = m_szPartBitmap[n].cx, cy = m_szPartBitmap[n].cy;
        // Four bytes per pixel leave no padding at the end of a row. In a bitmap 1800 wide a row
        // takes 7200 bytes, so pixel 10 of row 2 lies at byte 14440.
        const size_t nStride = (size_t)cx * 4;
        // The counters are wider than int, so adding a large spacing near the end of the int range
        // cannot overflow and loop on.
        for (long long x = x0; x < nRight; x += nGridX) {
            const int px = LabelSizeToClient(CPoint((int)x, 0), TRUE, FALSE).x - rcPart.left - 1;
            if (px < 0 || px >= cx) continue;
            for (long long y = y0; y < nBottom; y += nGridY) {
                const int py = LabelSizeToClient(CPoint(0, (int)y), TRUE, FALSE).y - rcPart.top - 1;
                if (py < 0 || py >= cy) continue;
                BYTE* p = pBits + (size_t)py * nStride + (size_t)px * 4;
                // Flips blue, green and red and leaves the fourth byte alone: white turns black
                // and black white. Drawing the same grid twice would remove it.
                p[0] ^= 0xFF;
                p[1] ^= 0xFF;
                p[2] ^= 0xFF;
            }
        }
    } catch (...) {
        ShowError(691);
    }
}

void CNembraView::HighlightPart(CRichChild* pPart)
{
    try {
        // With no part given, the first selected object is used, provided its index still lies
        // within the object list.
        if (!pPart && !m_arrSelection.empty() && m_arrSelection[0] >= 0 && m_arrSelection[0] < m_arrObjects.GetSize())
            pPart = m_arrObjects[m_arrSelection[0]];
        if (!pPart || !m_hWnd) return;
        if (pPart->m_strName == "Disc 2" && m_strDiscLayout == "Single") return;
        CDC* pDC = GetDC();
        if (!pDC) return;
        CRgn band;
        // CombineRgn needs a destination that already exists, so the target regions start out
        // empty.
        band.CreateRectRgn(0, 0, 0, 0);
        if (pPart->m_strName == "Disc 1" || pPart->m_strName == "Disc 2") {
            const CRect rcOuter = LabelRectToClient(pPart->GetRect(FALSE), TRUE, TRUE);
            const CRect rcHole = LabelRectToClient(pPart->GetRect(TRUE), TRUE, TRUE);
            // A disc gets two bands, both on its surface: 7 pixels inward from the outer edge and
            // 7 pixels outward from the hole.
            CRect rcIn = rcOuter, rcOut = rcHole;
            rcIn.DeflateRect(7, 7);
            rcOut.InflateRect(7, 7);
            std::unique_ptr<CRgn> a(EllipseRgn(rcOuter)), b(EllipseRgn(rcIn)), c(EllipseRgn(rcOut)), d(EllipseRgn(rcHole));
            CRgn outer, inner;
            outer.CreateRectRgn(0, 0, 0, 0);
            inner.CreateRectRgn(0, 0, 0, 0);
            outer.CombineRgn(a.get(), b.get(), RGN_DIFF);
            inner.CombineRgn(c.get(), d.get(), RGN_DIFF);
            band.CombineRgn(&outer, &inner, RGN_OR);
        } else {
            CRect rc = LabelRectToClient(pPart->GetRect(FALSE), TRUE, TRUE);
            auto clientRect = [&](const char* pszName, CRect& r) {
                // When the object is missing, r keeps its old value and the result is false, so
                // the caller leaves its edge as it was.
                const CRichChild* p = FindObject(pszName);
                if (p) r = LabelRectToClient(p->GetRect(FALSE), TRUE, TRUE);
                return p != nullptr;
            };
            CRect r;
            if (pPart->m_strName == "Left Tab" || pPart->m_strName == "Front Cover (Inside)") {
                rc.right += 1;
            } else if (pPart->m_strName == "Back Cover") {
                // The back cover is narrowed to the area between the tabs, and a folded front
                // cover to the area right of its inside page, so the band marks just the panel
                // meant.
                if (clientRect("Left Tab", r)) rc.left = r.right;
                if (clientRect("Right Tab", r)) rc.right = r.left + 1;
            } else if (pPart->m_strName == "Front Cover" && pPart->m_bFolded) {
                if (clientRect("Front Cover (Inside)", r)) rc.left = r.right;
            } else if (pPart->m_strType == "Page") {
                rc.DeflateRect(1, 1);
            }
            CRect rcClient;
            GetClientRectNoBars(rcClient);
            rcClient.DeflateRect(1, 1);
            // Cutting the rectangle to the visible area before the band is made keeps all four
            // sides of the band in view when the part reaches past the window.
            rc.IntersectRect(&rc, &rcClient);
            CRect rcIn = rc;
            rcIn.DeflateRect(6, 6);
            CRgn a, b;
            a.CreateRectRgnIndirect(&rc);
            // A part less than 12 pixels wide or high has no inside left. At 10 pixels the
            // deflated width is -2, so an empty rectangle is used and the whole part is inverted.
            b.CreateRectRgnIndirect(rcIn.IsRectEmpty() ? CRect(0, 0, 0, 0) : rcIn);
            band.CombineRgn(&a, &b, RGN_DIFF);
        }
        pDC->InvertRgn(&band);
        ReleaseDC(pDC);
        // The inverted band stays on the window when this returns; the timer fires after 700 ms.
        SetTimer(IDT_VIEW_REPAINT, 700, nullptr);
    } catch (...) {
        ShowError(692);
    }
}

BOOL CNembraView::HasNonWhiteBackground(CRichChild* pPart)
{
    try {
        if (!pPart) return FALSE;
        // Just the first colour is looked at. A missing colour counts as not white, so the outline
        // is then inverted.
        if (pPart->m_arrColors.IsEmpty() || !pPart->m_arrColors[0] || *pPart->m_arrColors[0] != 0xFFFFFF) return TRUE;
        for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
            const CRichChild* p = m_arrObjects[k];
            // One background object on the part is enough, whatever its picture looks like.
            if (p->m_strPart == pPart->m_strPart && p->m_bBackground == 1) return TRUE;
        }
        return FALSE;
    } catch (...) {
        ShowError(699);
        return FALSE;
    }
}

void CNembraView::DrawDiscOutline(CRichChild* pDisc, CDC* pDC, BOOL bRing, BOOL bInvert)
{
    try {
        if (!pDisc || !pDC) return;
        const CRect rcDisc = PartPixelRect(pDisc);
        const CPoint ptOrg = rcDisc.TopLeft();
        CRect rcOuter = rcDisc, rcHole = PartPixelRect(pDisc, TRUE);
        rcOuter.OffsetRect(-ptOrg.x, -ptOrg.y);
        rcHole.OffsetRect(-ptOrg.x, -ptOrg.y);
        // Both discs share one outline region, built from the disc that is drawn first. The rings
        // have one region per disc, since their text margins may differ.
        CRgn** ppRgn = &m_pDiscOutlineRgn;
        if (bRing) {
            const int nMargin = pDisc->TextMargin();
            if (nMargin == 0) return;
            // Converts the margin from label units to pixels at the zoom: 100 units at 10 units
            // per pixel and zoom 15 give 15 pixels. The ring lies that far inside the outer edge
            // and outside the hole.
            const int m = (int)((nMargin / (double)m_fUnitsPerPixelX) * m_nZoom * 0.1);
            ppRgn = &m_pRingRgn[pDisc->m_strName == "Disc 2" ? 1 : 0];
            rcOuter.DeflateRect(m, m);
            rcHole.InflateRect(m, m);
        }
        if (!*ppRgn) {
            std::unique_ptr<CRgn> pOuter(EllipseRgn(rcOuter)), pHole(EllipseRgn(rcHole));
            // The outer line is taken from just inside its ellipse and the hole's line from just
            // outside its own, so both lie on the disc's surface.
            OutlineRegion(pOuter.get(), TRUE);
            OutlineRegion(pHole.get(), FALSE);
            auto* pRgn = new CRgn;
            pRgn->CreateRectRgn(0, 0, 0, 0);
            pRgn->CombineRgn(pOuter.get(), pHole.get(), RGN_OR);
            *ppRgn = pRgn;
        }
        if (bInvert) {
            // Inverting the same region twice restores the old pixels, so call this once per
            // freshly drawn bitmap.
            pDC->InvertRgn(*ppRgn);
        } else {
            CBrush brush(kDiscOutline);
            pDC->FillRgn(*ppRgn, &brush);
        }
    } catch (...) {
        ShowError(700);
    }
}

// Replaces a filled region with its thin contour, along the inner side of the edge or just outside
// it. It expects one rectangle per band, as an ellipse gives, because the entries before and after
// are taken as the bands above and below. An empty region is left alone.
void CNembraView::OutlineRegion(CRgn* pRgn, BOOL bInner)
{
    try {
        if (!pRgn) return;
        const std::vector<RECT> r = RegionRects(*pRgn);
        const size_t n = r.size();
        if (n == 0) return;
        std::vector<RECT> out;
        // At most two pieces per band, plus the two caps added for the outside contour.
        out.reserve(2 * n + 2);
        for (size_t i = 0; i < n; ++i) {
            const RECT& c = r[i];
            const RECT* pPrev = i > 0 ? &r[i - 1] : nullptr;
            const RECT* pNext = i + 1 < n ? &r[i + 1] : nullptr;
            const bool bThin = c.bottom - c.top <= 1;
            RECT a = c, b = c;
            if (bInner) {
                // The top and bottom bands close the curve and are kept whole. It also means that
                // the bands handled below always have both neighbours, so pPrev and pNext need no
                // null test.
                if (i == 0 || i + 1 == n) {
                    out.push_back(c);
                    continue;
                }
                // The left column runs right to where the band before or after starts; the
                // right column left to where it ends, so thin bands close the curve.
                a.right = c.left + 1;
                // A tall band keeps one pixel column at either end. For a thin band from 10 to 50
                // under one from 14 to 46, the pieces become 10 to 14 and 46 to 50, which bridges
                // the step.
                b.left = c.right - 1;
                if (bThin) {
                    if (pPrev->left > c.left) a.right = pPrev->left;
                    else if (pNext->left > c.left) a.right = pNext->left;
                    if (pPrev->right < c.right) b.left = pPrev->right;
                    else if (pNext->right < c.right) b.left = pNext->right;
                }
            } else {
                // Here the columns lie beside the band, not in it. A thin band from 14 to 46 above
                // one from 10 to 50 gives 10 to 14 and 46 to 50, so the contour stays joined up
                // where the curve is flat.
                a.left = c.left - 1;
                a.right = c.left;
                b.left = c.right;
                b.right = c.right + 1;
                if (bThin) {
                    if (pNext && pNext->left < c.left) a.left = pNext->left;
                    else if (pPrev && pPrev->left < c.left) a.left = pPrev->left;
                    if (pNext && pNext->right > c.right) b.right = pNext->right;
                    else if (pPrev && pPrev->right > c.right) b.right = pPrev->right;
                }
            }
            out.push_back(a);
            out.push_back(b);
        }
        if (!bInner) {
            // The outside contour still lacks its top and bottom, so the first band is repeated
            // one pixel higher and the last one pixel lower.
            RECT first = r.front(), last = r.back();
            first.top -= 1;
            first.bottom -= 1;
            last.top += 1;
            last.bottom += 1;
            out.push_back(first);
            out.push_back(last);
        }
        SetRegionRects(pRgn, out);
    } catch (...) {
        ShowError(873);
    }
}
