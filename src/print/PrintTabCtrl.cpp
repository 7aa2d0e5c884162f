/*
 * Switches between the three pages of the Print dialog by the text of the current tab and draws a
 * small picture of the printed sheet for each page. DrawSheetPreview builds that picture in a
 * memory context mapped to the sheet's own units; the Render methods put the design's parts into
 * it, and borders, outlines and folds go on top. A part's scaled picture stays cached on its page,
 * so later drawings reuse it. The view has to be set and the tabs inserted before CreatePages,
 * which draws the current tab's page at once and leaves the covers to one-shot timers.
 */
#include "src/print/PrintTabCtrl.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/LabelDim.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "platform/gdi/Rgn.h"
#include <cstring>

// The control handles its own TCN_SELCHANGE by reflection. Windows does not send that notification
// for SetCurSel, so code that selects a tab has to call OnSelChange itself.
BEGIN_MESSAGE_MAP(CPrintTabCtrl, CStyledTabCtrl)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CPrintTabCtrl::OnSelChangeReflected)
END_MESSAGE_MAP()

namespace {
const COLORREF kSheetGrey = 0x808080;

// The overlap list's entry as the renderer's overlap code (1, 2, 3: 50, 100, 150 units).
int OverlapCode(const CPrintPage& page)
{
    // GetCurSel gives -1 with nothing selected, and the list has no window before its page is
    // created; both cases yield code 0.
    const int n = page.m_cboOverlap.m_hWnd ? page.m_cboOverlap.GetCurSel() : 0;
    return n >= 0 && n <= 3 ? n : 0;
}

// A rectangle in the context's logical units as device pixels.
CRect ToPixels(CDC* pDC, CRect rc)
{
    // A mapping that flips an axis returns the corners swapped, and the callers need a positive
    // width and height.
    pDC->LPtoDP(&rc);
    rc.NormalizeRect();
    return rc;
}

// Draws a picture into device pixels of a context whose mapping scales, clipped by rgn.
void DrawInPixels(CDC* pDC, const CxImage& image, const CRect& rcPixels, CRgn* pClip)
{
    // SaveDC and RestoreDC bracket the change of mapping and clip, so the caller goes on drawing
    // in sheet units with its own pen and brush.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    // SetMapMode leaves both origins alone. The sheet context's viewport origin of (1, 1) is
    // already contained in rcPixels, so keeping it would shift the picture by a pixel.
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->SelectClipRgn(pClip);
    image.Draw(pDC->GetSafeHdc(), rcPixels);
    pDC->RestoreDC(nSaved);
}

// A rendered part as a picture of the given pixel size.
std::unique_ptr<CxImage> RenderPicture(CNembraView& view, int nPart, int nOverlapCode, CSize size)
{
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    std::unique_ptr<CBitmap> pRendered = view.RenderPartToDC(nPart, 8, 0, nOverlapCode, kSheetGrey, 200);
    if (!pRendered) return nullptr;
    CxImage image;
    if (!image.CreateFromHBITMAP((HBITMAP)*pRendered)) return nullptr;
    // The full-size bitmap is freed before Resample allocates the scaled picture, which keeps the
    // peak memory down.
    pRendered.reset();
    return std::make_unique<CxImage>(image.Resample(size.cx, size.cy));
}
} // namespace

CPrintTabCtrl::CPrintTabCtrl()
{
    SetLookFlags(TRUE, 3);
}

// The disc preview uses this to leave out the second disc place and to adjust the hole
// differently.
BOOL CPrintTabCtrl::IsCDPrinterPaper(const CLabelDim& paper)
{
    return paper.m_nKind == 0 && paper.m_sizePage1.cy == 5500;
}

// For a DVD the back page comes first, as "Case", and the front page second, as "Booklet". The
// numbers have to follow the order used in InsertTabs.
int CPrintTabCtrl::CoverTab(const CString& strCaseKind, int nPage)
{
    const BOOL bFront = nPage == CPrintPage::PAGE_FRONT;
    return strCaseKind == "DVD" ? (bFront ? 1 : 0) : (bFront ? 0 : 1);
}

// The longer side takes the whole square and the shorter one is scaled, rounded down and cut by
// one more pixel. A sheet of 8500 x 11000 in a square of 160 gives 160 * 8500 / 11000 = 123, so
// 122 x 160. A very narrow sheet can end at 0 or -1, so callers have to test the result. The
// products are 64-bit so that large sheets do not overflow.
CSize CPrintTabCtrl::FitSheet(CSize sizeSheet, int nSquare)
{
    const long long w = sizeSheet.cx, h = sizeSheet.cy;
    if (w <= 0 || h <= 0 || nSquare <= 0) return CSize(0, 0);
    if (w > h) return CSize(nSquare, (int)(h * nSquare / w) - 1);
    return CSize((int)(nSquare * w / h) - 1, nSquare);
}

// These captions are also keys: OnSelChange and RenderDiscPreview compare the tab text with them,
// so a changed caption has to be changed there too. Without a view the names are those of a case
// that is not a DVD.
void CPrintTabCtrl::InsertTabs(BOOL bTwoDiscTabs)
{
    const BOOL bDVD = m_pView && m_pView->m_strCaseKind == "DVD";
    InsertItem(0, bDVD ? "Case" : "Front");
    InsertItem(1, bDVD ? "Booklet" : "Back");
    if (bTwoDiscTabs) {
        InsertItem(2, "Disc 1");
        InsertItem(3, "Disc 2");
    } else {
        InsertItem(2, "Disc");
    }
}

// Text beyond 99 characters is cut to the buffer. With no tab selected the result is empty, which
// matches no page, so OnSelChange then hides all of them.
CString CPrintTabCtrl::GetCurTabText() const
{
    char szText[100] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    const int nTab = GetCurSel();
    if (nTab < 0 || !GetItem(nTab, &item)) return CString();
    return CString(szText);
}

CPrintPage* CPrintTabCtrl::PageNamed(LPCTSTR pszPage)
{
    const CString str(pszPage);
    if (str == "front") return &m_pageFront;
    if (str == "back") return &m_pageBack;
    if (str == "disc") return &m_pageDisc;
    return nullptr;
}

// The pages are children of this control and have to exist before OnSelChange, which skips a page
// without a window.
void CPrintTabCtrl::CreatePages()
{
    try {
        m_pageDisc.Create(IDD_PRINTPAGE_DISC, this);
        m_pageFront.Create(IDD_PRINTPAGE_FRONT, this);
        m_pageBack.Create(IDD_PRINTPAGE_BACK, this);
        OnSelChange();
        // The covers not shown are drawn a moment after the dialog appears.
        SetTimer(IDT_SHEET_FRONT, 100);
        SetTimer(IDT_SHEET_BACK, 100);
    } catch (...) {
        ShowError(753);
    }
}

// RDW_UPDATENOW paints before the call returns, so the user sees the page while a slow rendering
// still runs.
void CPrintTabCtrl::ShowNow(CPrintPage& page)
{
    page.ShowWindow(SW_SHOW);
    page.RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CPrintTabCtrl::OnSelChange()
{
    try {
        const CString strTab = GetCurTabText();
        const BOOL bOneDisc = strTab == "Disc 1" || strTab == "Disc 2";
        // "Booklet" belongs to the front page and "Case" to the back page; all three disc captions
        // share one page.
        struct { CPrintPage* pPage; BOOL bNamed; const char* pszName; } pages[] = {
            {&m_pageFront, strTab == "Front" || strTab == "Booklet", "front"},
            {&m_pageBack, strTab == "Back" || strTab == "Case", "back"},
            {&m_pageDisc, strTab == "Disc" || bOneDisc, "disc"}};
        for (const auto& p : pages) {
            if (!p.pPage->m_hWnd) continue;
            if (!p.bNamed) {
                p.pPage->ShowWindow(SW_HIDE);
                continue;
            }
            // Shown once before the drawing, so the tab reacts at once, and again afterwards to
            // bring up the new picture.
            ShowNow(*p.pPage);
            // A disc tab of two shows that disc alone, so its picture depends on the tab.
            if (!p.pPage->HasSheetBitmap() || (p.pPage == &m_pageDisc && bOneDisc)) {
                DrawSheetPreview(p.pszName);
                ShowNow(*p.pPage);
            }
        }
    } catch (...) {
        ShowError(754);
    }
}

void CPrintTabCtrl::OnSelChangeReflected(NMHDR*, LRESULT* pResult)
{
    OnSelChange();
    *pResult = 0;
}

void CPrintTabCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // The three sheet timers map to page names; other timer ids go on to the base class.
    const char* pszPage = nIDEvent == IDT_SHEET_FRONT ? "front"
                        : nIDEvent == IDT_SHEET_BACK  ? "back"
                        : nIDEvent == IDT_SHEET_DISC  ? "disc"
                                                      : nullptr;
    if (!pszPage) {
        CStyledTabCtrl::OnTimer(nIDEvent);
        return;
    }
    // A Windows timer repeats until it is killed. Stopping it first keeps it from firing again if
    // messages are handled during the drawing.
    KillTimer(nIDEvent);
    DrawSheetPreview(pszPage);
}

void CPrintTabCtrl::OnDestroy()
{
    try {
        // Images are dropped while the page's window still exists. The base handler below stands
        // outside the try block, so it runs even after an exception caught here.
        for (CPrintPage* pPage : {(CPrintPage*)&m_pageFront, (CPrintPage*)&m_pageBack, (CPrintPage*)&m_pageDisc}) {
            if (!pPage->m_hWnd) continue;
            pPage->DropImages();
            pPage->DestroyWindow();
        }
    } catch (...) {
        ShowError(752);
    }
    CStyledTabCtrl::OnDestroy();
}

// ---- the sheet picture ----

void CPrintTabCtrl::DrawSheetPreview(LPCTSTR pszPage)
{
    // Every early return leaves the page with the picture it already had; a new one is handed over
    // only once it is finished.
    try {
        CPrintPage* pPage = PageNamed(pszPage);
        if (!pPage || !pPage->m_hWnd || !m_pView) return;
        CNembraView& v = *m_pView;
        const CLabelDim* pPaper = pPage->GetSelectedLabelPaper();
        if (!pPaper) return;
        const CSettings& s = theApp.m_settings;
        // Equal page numbers mean that both covers are printed on one sheet, so the front and the
        // back page each show both of them.
        const BOOL bOneSheet = pPaper->m_nPage1 == pPaper->m_nPage2;
        const BOOL bDVD = v.m_strCaseKind == "DVD";
        CRect rcPage;
        pPage->GetClientRect(&rcPage);
        // The square's side comes from the page's height alone, less 16 pixels.
        const int nSquare = rcPage.Height() - 16;
        const CSize sizeSheet = pPage == &m_pageBack && !bOneSheet ? pPaper->m_sizePage2 : pPaper->m_sizePage1;
        const CSize sizePixels = FitSheet(sizeSheet, nSquare);
        if (sizePixels.cx <= 0 || sizePixels.cy <= 0) return;
        const int w = sizeSheet.cx, h = sizeSheet.cy;

        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr)) return;
        auto pBitmap = std::make_unique<CBitmap>();
        // Two extra pixels each way hold the frame: a sheet of 122 x 160 pixels needs a bitmap of
        // 124 x 162.
        if (!pBitmap->CreateCompatibleBitmap(&dc, sizePixels.cx + 2, sizePixels.cy + 2)) return;
        CBitmap* pOldBitmap = dc.SelectObject(pBitmap.get());
        // The mapping mode comes first, because GDI ignores extents set under MM_TEXT. From here
        // on, coordinates are sheet units.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(w, h);
        dc.SetViewportExt(sizePixels.cx, sizePixels.cy);
        // One pixel of frame on every side of the sheet.
        dc.SetViewportOrg(1, 1);
        CSize one(1, 1);
        dc.DPtoLP(&one);
        // The size of one pixel in sheet units, used to nudge lines. A sheet 8500 wide on 122
        // pixels gives about 70; the minimum of 1 keeps the nudges alive where a pixel is smaller
        // than a unit.
        const int p = std::max<int>(1, one.cx);

        dc.FillSolidRect(0, 0, w, h, kSheetGrey);
        // With a hollow brush, Rectangle and Ellipse draw only outlines and leave the pictures
        // under them visible.
        CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);

        if (pPage == &m_pageDisc) {
            CRichChild* pDisc1 = v.FindObject("Disc 1");
            CRichChild* pDisc2 = v.FindObject("Disc 2");
            if (pDisc1 && pDisc2) {
                // The part pictures go in before the outlines, which would otherwise be covered.
                // If either disc object is absent, the sheet stays plain grey.
                RenderDiscPreview(&dc);
                const BOOL bCD = IsCDPrinterPaper(*pPaper);
                const BOOL bSingle = v.m_strDiscLayout == "Single";
                if (bSingle && s.m_nDiscPosition != 3 && !bCD) {
                    // The second place, free.
                    CPen pen(PS_SOLID, 1, 0x646464);
                    CPen* pPrev = dc.SelectObject(&pen);
                    dc.Ellipse(pDisc2->GetRect(FALSE));
                    dc.Ellipse(pDisc2->GetRect(TRUE));
                    // The pen has to leave the context before its destructor deletes it.
                    dc.SelectObject(pPrev);
                }
                if (s.m_bDiscOutline) {
                    dc.SelectStockObject(BLACK_PEN);
                    dc.Ellipse(pDisc1->GetRect(FALSE));
                    CRect rcHole = pDisc1->GetRect(TRUE);
                    // On CD printer paper only the hole's top edge moves, by one pixel; on other
                    // papers the hole grows by a pixel on every side.
                    if (bCD) rcHole.top -= p;
                    else rcHole.InflateRect(p, p);
                    dc.Ellipse(rcHole);
                    // The second disc is outlined when it will carry something: in a layout other
                    // than "Single", or when position 3 duplicates the first disc.
                    if ((!bSingle || s.m_nDiscPosition == 3) && !bCD) {
                        dc.Ellipse(pDisc2->GetRect(FALSE));
                        CRect rcHole2 = pDisc2->GetRect(TRUE);
                        rcHole2.InflateRect(p, p);
                        dc.Ellipse(rcHole2);
                    }
                }
            }
        } else {
            const BOOL bFrontSheet = pPage == &m_pageFront || bOneSheet;
            const BOOL bBackSheet = pPage == &m_pageBack || bOneSheet;
            if (bFrontSheet) {
                RenderFrontPreview(&dc);
                if (CRichChild* pFront = v.FindObject("Front Cover")) {
                    const CRect R = pFront->GetRect();
                    dc.SelectStockObject(BLACK_PEN);
                    if (s.m_bFrontBorder) {
                        if (bDVD) dc.Rectangle(R.left + p, R.top, R.right - p, R.bottom);
                        else dc.Rectangle(R.left, R.top, R.right, R.bottom - p);
                    }
                    if (s.m_bFrontFold && pPaper->m_bFolded) {
                        const int L = R.left - p;
                        // The fold lies midway between the right edge and a point one pixel left
                        // of the left edge. With edges 100 and 4900 and a pixel of 70 units, L is
                        // 30 and x is 30 + 4870 / 2 = 2465.
                        const int x = L + (R.right - L) / 2;
                        dc.MoveTo(x, R.top + p);
                        dc.LineTo(x, R.bottom - p);
                    }
                }
            }
            if (bBackSheet) {
                RenderBackPreview(&dc);
                if (CRichChild* pBack = v.FindObject("Back Cover")) {
                    const CRect R = pBack->GetRect();
                    const int nSpine = pBack->m_nSpineWidth;
                    // The border is drawn one pixel inside the cover, on the left, right and
                    // bottom for a DVD and on the top otherwise. RenderCoverPreview trims its clip
                    // on the same sides, so the two belong together.
                    const CRect A = bDVD ? CRect(R.left + p, R.top, R.right - p, R.bottom - p)
                                         : CRect(R.left, R.top + p, R.right, R.bottom);
                    dc.SelectStockObject(BLACK_PEN);
                    if (s.m_bBackBorder) dc.Rectangle(A);
                    if (s.m_bBackFold) {
                        const int nTop = bDVD ? A.top : A.top + p;
                        // One fold line stands the spine width in from each side of the border
                        // rectangle: with sides at 100 and 6000 and a spine of 250, at 350 and
                        // 5750.
                        for (int x : {A.left + nSpine, A.right - nSpine}) {
                            dc.MoveTo(x, nTop);
                            dc.LineTo(x, A.bottom);
                        }
                    }
                }
            }
        }

        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(HOLLOW_BRUSH);
        // The frame falls into the one-pixel margin around the sheet. It is drawn last, since part
        // pictures may reach past the sheet's edge.
        dc.Rectangle(-p, -p, w + p, h + p);
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        // A bitmap can be selected into only one context at a time, so it is released here before
        // the page takes ownership of it.
        dc.SelectObject(pOldBitmap);
        dc.DeleteDC();
        pPage->SetSheetBitmap(std::move(pBitmap));
    } catch (...) {
        ShowError(751);
    }
}

void CPrintTabCtrl::RenderFrontPreview(CDC* pDC)
{
    // Errors are caught here so that DrawSheetPreview can still add borders and finish the sheet
    // without this picture.
    try {
        RenderCoverPreview(pDC, m_pageFront, CNembraView::PART_FRONT);
    } catch (...) {
        ShowError(1045);
    }
}

void CPrintTabCtrl::RenderBackPreview(CDC* pDC)
{
    try {
        RenderCoverPreview(pDC, m_pageBack, CNembraView::PART_BACK);
    } catch (...) {
        ShowError(1046);
    }
}

void CPrintTabCtrl::RenderCoverPreview(CDC* pDC, CPrintCoverPage& page, int nPart)
{
    if (!m_pView) return;
    CRichChild* pPart = m_pView->FindObject(CNembraView::s_apszPartNames[nPart]);
    if (!pPart) return;
    const BOOL bFront = nPart == CNembraView::PART_FRONT;
    const CSettings& s = theApp.m_settings;
    const CRect R = pPart->GetRect();
    CRect Q(R);
    // The picture covers the part plus 200 units on each side, which leaves room for a background
    // that overlaps the edge.
    Q.InflateRect(200, 200);
    const CRect rcQ = ToPixels(pDC, Q);
    // Rendered only while the cache is empty. A new overlap choice or size therefore shows only
    // after m_pImage has been cleared.
    if (!page.m_pImage) page.m_pImage = RenderPicture(*m_pView, nPart, OverlapCode(page), rcQ.Size());
    if (!page.m_pImage) return;

    CRect rcClip = rcQ;
    const BOOL bBorder = bFront ? s.m_bFrontBorder : s.m_bBackBorder;
    // The clip follows the saved settings, while the rendering above takes its overlap from the
    // page's drop-down list.
    const int nOverlap = bFront ? s.m_nFrontOverlap : s.m_nBackOverlap;
    if (nOverlap == 0 && bBorder) {
        // With no overlap the picture stops inside the border line.
        rcClip = ToPixels(pDC, R);
        const BOOL bDVD = m_pView->m_strCaseKind == "DVD";
        if (bFront && !bDVD) { rcClip.top += 2; rcClip.bottom -= 2; }
        if (bFront && bDVD) { rcClip.left += 2; rcClip.right -= 2; }
        if (!bFront && bDVD) { rcClip.left += 2; rcClip.right -= 2; rcClip.bottom -= 2; }
        if (!bFront && !bDVD) rcClip.top += 2;
    }
    // Clip regions are in device pixels whatever the mapping, which is why the rectangles were
    // converted first.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    DrawInPixels(pDC, *page.m_pImage, rcQ, &rgn);
}

void CPrintTabCtrl::RenderDiscPreview(CDC* pDC)
{
    try {
        if (!m_pView) return;
        CNembraView& v = *m_pView;
        CRichChild* apDisc[2] = {v.FindObject("Disc 1"), v.FindObject("Disc 2")};
        if (!apDisc[0] || !apDisc[1]) return;
        const CSettings& s = theApp.m_settings;
        const BOOL bDouble = v.m_strDiscLayout == "Double";
        const CLabelDim* pPaper = m_pageDisc.GetSelectedLabelPaper();
        const BOOL bCD = pPaper && IsCDPrinterPaper(*pPaper);
        CRect arcArea[2];
        for (int i = 0; i < 2; ++i) {
            CRect rc = apDisc[i]->GetRect(FALSE);
            rc.InflateRect(200, 200);
            arcArea[i] = ToPixels(pDC, rc);
        }
        const int nCode = OverlapCode(m_pageDisc);
        // The first disc's picture serves both places when duplicated, so the second is rendered
        // only for the "Double" layout.
        if (!m_pageDisc.m_pImage1)
            m_pageDisc.m_pImage1 = RenderPicture(v, CNembraView::PART_DISC1, nCode, arcArea[0].Size());
        if (bDouble && !m_pageDisc.m_pImage2)
            m_pageDisc.m_pImage2 = RenderPicture(v, CNembraView::PART_DISC2, nCode, arcArea[1].Size());

        // Each disc's clip: inside the outline when it is drawn with no overlap, else the
        // disc's square grown by the margin.
        CRgn aClip[2];
        for (int i = 0; i < 2; ++i) {
            if (s.m_nDiscOverlap == 0 && s.m_bDiscOutline) {
                CRect rcOuter = ToPixels(pDC, apDisc[i]->GetRect(FALSE));
                rcOuter.right += 2;
                rcOuter.bottom += 2;
                if (!bCD) rcOuter.left += 2;
                CRect rcHole = ToPixels(pDC, apDisc[i]->GetRect(TRUE));
                // The cut-out is larger than the hole so that the picture stays clear of the
                // outline: a hole from 30 to 40 becomes 28 to 43 on ordinary paper. CD printer
                // paper extends it only to the right and downwards.
                if (!bCD) {
                    rcHole.left -= 2; rcHole.top -= 2; rcHole.right += 3; rcHole.bottom += 3;
                } else {
                    rcHole.right += i == 0 ? 2 : 1;
                    rcHole.bottom += 2;
                }
                CRgn rgnHole;
                // CombineRgn needs an existing destination region, so the outer ellipse is created
                // first and the hole is then taken out of it.
                aClip[i].CreateEllipticRgnIndirect(&rcOuter);
                rgnHole.CreateEllipticRgnIndirect(&rcHole);
                aClip[i].CombineRgn(&aClip[i], &rgnHole, RGN_DIFF);
            } else {
                CRect rc = arcArea[i];
                rc.right += 1;
                rc.bottom += 1;
                aClip[i].CreateEllipticRgnIndirect(&rc);
            }
        }

        const CString strTab = GetCurTabText();
        // "Disc" shows all discs, "Disc 1" and "Disc 2" one each. Under a cover's tab neither
        // picture is drawn, so the result depends on the tab current at the time of the call.
        if ((strTab == "Disc" || strTab == "Disc 1") && m_pageDisc.m_pImage1) {
            DrawInPixels(pDC, *m_pageDisc.m_pImage1, arcArea[0], &aClip[0]);
            // A duplicate disc repeats the first in the second place.
            if (!bDouble && s.m_nDiscPosition == 3) DrawInPixels(pDC, *m_pageDisc.m_pImage1, arcArea[1], &aClip[1]);
        }
        if ((strTab == "Disc" || strTab == "Disc 2") && bDouble && m_pageDisc.m_pImage2)
            DrawInPixels(pDC, *m_pageDisc.m_pImage2, arcArea[1], &aClip[1]);
    } catch (...) {
        ShowError(755);
    }
}
