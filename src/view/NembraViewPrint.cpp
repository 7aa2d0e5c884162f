// The print road of the design view: the print, preview and calibration commands, the page
// set-up and drawing of one sheet of label paper, the disc sheet's shift for printers that
// print on discs, and the printer calibration sheet.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/print/PrintLabelsDlg.h"
#include "platform/app/PrintInfo.h"
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Rgn.h"
#include "platform/window/CmdTarget.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Puts the disc objects back however the drawing of a page is left.
class CDiscShiftGuard
{
public:
    explicit CDiscShiftGuard(CNembraView& view) : m_view(view) {}
    ~CDiscShiftGuard()
    {
        // A page that never called Apply leaves the objects alone.
        if (m_bApplied) m_view.ShiftDiscSheet(FALSE);
    }
    void Apply()
    {
        // Set before the shift, so that objects moved by a shift that stopped part-way are put
        // back too.
        m_bApplied = true;
        m_view.ShiftDiscSheet(TRUE);
    }
    // A copy would put the objects back at the end of its own life, possibly while the page is
    // still being drawn.
    CDiscShiftGuard(const CDiscShiftGuard&) = delete;
    CDiscShiftGuard& operator=(const CDiscShiftGuard&) = delete;

private:
    CNembraView& m_view;
    bool m_bApplied = false;
};

// Sizes are in thousandths of an inch, so 11000 is the long side of Letter in either direction.
// The callers treat sheets without that side as A4.
BOOL IsLetterSheet(const CSize& size) { return size.cx == 11000 || size.cy == 11000; }
// A square sheet counts as landscape.
BOOL IsPortraitSheet(const CSize& size) { return size.cx < size.cy; }

} // namespace

// Turns a page number of the job into a sheet and its size; OnPrepareDC and OnPrint both ask here,
// so the paper mode and the drawing agree.
CNembraView::CPrintSheet CNembraView::PrintSheetOf(UINT nPage, BOOL bPreview)
{
    CPrintSheet sheet;
    sheet.nSheet = (int)nPage;
    // With the flag set, page 2 of a print job is sheet 3. The preview keeps page and sheet
    // numbers equal.
    if (theApp.m_bSkipFrontSheet && nPage == 2 && !bPreview) sheet.nSheet = 3;
    CLabelDim* pDisc = GetDiscPaper();
    CLabelDim* pInsert = GetInsertPaper();
    sheet.bOnDisc = sheet.nSheet == 1 && pDisc->IsPrintOnDisc();
    // A print-on-disc paper is printed on a sheet of 8500 by 11000, while the preview shows the
    // paper's own size.
    if (sheet.nSheet == 1) sheet.size = sheet.bOnDisc && !bPreview ? CSize(8500, 11000) : pDisc->m_sizePage1;
    else if (sheet.nSheet == 2) sheet.size = pInsert->m_sizePage1;
    else sheet.size = pInsert->m_sizePage2;
    return sheet;
}

void CNembraView::OnFilePrint()
{
    try {
        // The framework runs the whole job inside this call, from OnPreparePrinting to
        // OnEndPrinting. Only afterwards may the printer be changed back, with the metrics read
        // again for the paper printer.
        CView::OnFilePrint();
        if (m_bPrintOnDisc) {
            m_bPrintOnDisc = FALSE;
            theApp.SelectPrinter(0);
            theApp.ReadPageMetrics();
        }
        RepaintObject(nullptr, TRUE);
    } catch (...) {
        ShowError(665);
    }
}

void CNembraView::OnFilePrintCalibration()
{
    try {
        m_bCalibrationMode = TRUE;
        // The destructor clears the mode on each way out, so a later ordinary print does not
        // produce the calibration sheet. OnPrint reads the flag while OnFilePrint runs.
        struct ModeOff {
            CNembraView& v;
            ~ModeOff() { v.m_bCalibrationMode = FALSE; }
        } off{*this};
        OnFilePrint();
    } catch (...) {
        ShowError(130);
    }
}

BOOL CNembraView::OnPreparePrinting(CPrintInfo* pInfo)
{
    try {
        if (m_arrSelection.empty()) return FALSE;
        if (theApp.m_bNoPrinter) {
            ShowMessageBox("The are no printers attached to your system.", 2, "OK`");
            return FALSE;
        }
        // The wait cursor while the job is set up, but not over the dialog the user works in.
        std::optional<CWaitCursor> wait(std::in_place);
        if (pInfo->m_bPreview) {
            pInfo->SetMinPage(1);
            pInfo->SetMaxPage(3);
            pInfo->m_pPD->m_pd.nFromPage = 1;
            pInfo->m_pPD->m_pd.nToPage = 3;
            pInfo->m_pPD->m_pd.nCopies = 1;
            // The flag stays set as long as the preview is open and is cleared in
            // OnEndPrintPreview.
            m_bPanelsBusy = TRUE;
            // The preview shows the sheets of the paper printer whichever printer was used last.
            theApp.SelectPrinter(0);
        } else {
            wait.reset();
            CPrintLabelsDlg dlg(this);
            if (dlg.DoModal() != IDOK) return FALSE;
            wait.emplace();
            theApp.SelectPrinter(m_bPrintOnDisc ? 1 : 0);
            // Printing on a disc is fixed to page 1; otherwise the range is read from the view's
            // members once the dialog has closed.
            const int nFrom = m_bPrintOnDisc ? 1 : m_nPrintFrom;
            const int nTo = m_bPrintOnDisc ? 1 : m_nPrintTo;
            pInfo->SetMinPage((UINT)nFrom);
            pInfo->SetMaxPage((UINT)nTo);
            pInfo->m_pPD->m_pd.nFromPage = (WORD)nFrom;
            pInfo->m_pPD->m_pd.nToPage = (WORD)nTo;
            // Without PD_PAGENUMS the from and to pages would not count as a chosen range.
            pInfo->m_pPD->m_pd.Flags |= PD_PAGENUMS;
            // The copies are kept within 1 to 999 before the cast to WORD: 0 becomes 1 and 1500
            // becomes 999.
            pInfo->m_pPD->m_pd.nCopies = (WORD)std::clamp(m_nPrintCopies, 1, 999);
            // The user has already answered the label dialog, so the framework is told not to open
            // its own print dialog.
            pInfo->m_bDirect = TRUE;
        }
        // Read after SelectPrinter, so that the metrics belong to the printer this job uses.
        theApp.ReadPageMetrics();
        const BOOL bReady = DoPreparePrinting(pInfo);
        // A preview that never opens has no end to clear the flag.
        if (!bReady && pInfo->m_bPreview) m_bPanelsBusy = FALSE;
        return bReady;
    } catch (...) {
        ShowError(135);
        return FALSE;
    }
}

// The framework calls this for the screen without a CPrintInfo and for each page of a job with
// one. Only in a job are orientation and paper chosen for the sheet, so a single job can mix
// upright and wide sheets.
void CNembraView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo) {
        CScrollView::OnPrepareDC(pDC, pInfo);
        return;
    }
    try {
        const CPrintSheet sheet = PrintSheetOf(pInfo->m_nCurPage, pInfo->m_bPreview);
        DEVMODE* pMode = pInfo->m_pPD->GetDevMode();
        if (pMode) {
            pMode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
            pMode->dmOrientation = IsPortraitSheet(sheet.size) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
            if (sheet.bOnDisc) {
                if (pInfo->m_bPreview) {
                    pMode->dmOrientation = DMORIENT_PORTRAIT;
                    pMode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
                    pMode->dmPaperSize = DMPAPER_USER;
                    // DEVMODE wants tenths of a millimetre, and a thousandth of an inch is 0.0254
                    // mm. A width of 4750 gives 1206.5 and is cut to 1206.
                    pMode->dmPaperWidth = (short)(sheet.size.cx * 0.254);
                    pMode->dmPaperLength = (short)(sheet.size.cy * 0.254);
                }
                // Outside preview the disc printer keeps its own paper.
            } else {
                pMode->dmPaperSize = IsLetterSheet(sheet.size) ? DMPAPER_LETTER : DMPAPER_A4;
            }
        }
        if (pInfo->m_bPreview) {
            CLabelDim* pInsert = GetInsertPaper();
            // When both covers lie on the same insert sheet there is no third sheet to show, so
            // the three pages set in OnPreparePrinting shrink to two.
            if (pInsert->m_nPage1 == pInsert->m_nPage2) pInfo->SetMaxPage(2);
        }
        // GDI accepts a new mode only between pages, and the framework calls this method before it
        // starts the page.
        if (pMode) pDC->ResetDC(pMode);
        CScrollView::OnPrepareDC(pDC, pInfo);
    } catch (...) {
        ShowError(81);
    }
}

CRect CNembraView::PrintableRectOf(const CSize& size)
{
    CRect rc = IsLetterSheet(size) ? theApp.m_rcPrintableLetter : theApp.m_rcPrintableA4;
    if (!IsPortraitSheet(size)) rc = CRect(rc.top, rc.left, rc.bottom, rc.right);
    return rc;
}

// Draws one sheet: it sets up a scale in thousandths of an inch with its origin at the paper's
// corner, then draws the covers and discs that belong to the sheet. The guard is declared before
// the try block, so shifted disc objects go back after an early return or an exception as well.
void CNembraView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CDiscShiftGuard shift(*this);
    CGdiObject* pOldPen = nullptr;
    CGdiObject* pOldBrush = nullptr;
    try {
        CRichChild* pFront = FindObject("Front Cover");
        CRichChild* pBack = FindObject("Back Cover");
        CRichChild* pDisc1 = FindObject("Disc 1");
        CRichChild* pDisc2 = FindObject("Disc 2");
        if (!pFront || !pBack || !pDisc1 || !pDisc2 || !pDC || !pInfo) return;
        const BOOL bPreview = pInfo->m_bPreview;
        const CPrintSheet sheet = PrintSheetOf(pInfo->m_nCurPage, bPreview);
        const CSize size = sheet.size;
        // The shift must come before the part rectangles are read below. The preview shows the
        // paper's own layout and needs none.
        if (sheet.bOnDisc && !bPreview) shift.Apply();
        const CRect rcPrintable = PrintableRectOf(size);
        const BOOL bPortrait = IsPortraitSheet(size);

        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(size.cx, size.cy);
        // This makes one logical unit a thousandth of an inch: at 600 dots per inch a sheet 8500
        // wide gets an extent of 5100 pixels.
        pDC->SetViewportExt((int)(pDC->GetDeviceCaps(LOGPIXELSX) * size.cx * 0.001),
                            (int)(pDC->GetDeviceCaps(LOGPIXELSY) * size.cy * 0.001));
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
        // A printer DC starts at the corner of the printable area, not of the paper. Using the
        // physical offset as window origin moves logical (0, 0) to the paper's corner: 150 pixels
        // at 600 dots per inch are 250 units. The origins are zero until then, so DPtoLP converts
        // the bare offset.
        CPoint ptOrg(pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY));
        pDC->DPtoLP(&ptOrg);
        if (!bPreview) {
            const CSettings& s = theApp.m_settings;
            if (bPortrait) {
                // One calibration step is 25 units, the distance between two ticks on the
                // calibration sheet. A value of 2 lowers the origin by 50 and so moves the print
                // 50 units to the right. On a landscape sheet the two values change axes, and the
                // horizontal one works with the opposite sign.
                ptOrg.x -= 25 * s.m_nCalibrationX;
                ptOrg.y -= 25 * s.m_nCalibrationY;
            } else {
                ptOrg.x -= 25 * s.m_nCalibrationY;
                ptOrg.y += 25 * s.m_nCalibrationX;
            }
        }
        pDC->SetWindowOrg(ptOrg);
        pDC->SetStretchBltMode(HALFTONE);

        if (m_bCalibrationMode) {
            // The calibration sheet is drawn with the calibration already applied, so repeating it
            // shows what error is left.
            PrintCalibrationSheet(pDC, pInfo, (int)pInfo->m_nCurPage);
            return;
        }

        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        pOldPen = pDC->SelectObject(&pen);
        pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        const CSettings& s = theApp.m_settings;
        auto onSheet = [&](CRichChild* pPart) { return atoi(pPart->m_strPage) == sheet.nSheet; };

        // A cover: its pictures, then its texts above them all, clipped to it grown by the overlap.
        auto drawCover = [&](CRichChild* pPart, int nOverlap, BOOL bBack) {
            CRect rcClip = pPart->GetRect();
            rcClip.InflateRect(nOverlap, nOverlap);
            pDC->IntersectClipRect(&rcClip);
            // The preview cuts off what lies outside the printable area, as a printer would.
            if (bPreview) pDC->IntersectClipRect(&rcPrintable);
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_arrObjects[i];
                if (p->m_strPart != pPart->m_strName) continue;
                CRect rc = p->GetRect();
                // The back cover's own picture lies between the two spines; its other objects keep
                // their full rectangles.
                if (bBack && p == pPart) rc.DeflateRect(pPart->m_nSpineWidth, 0);
                DrawImageObject(p, pDC, rc, nOverlap, FALSE);
            }
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_arrObjects[i];
                if (p->m_strPart == pPart->m_strName) DrawTextObject(p, pDC, 0, 0, 0, 0, 0, 0);
            }
            // The clip is removed before the border and fold lines, so they are not cut by the
            // cover or the preview's printable area.
            pDC->SelectClipRgn(nullptr);
            const int l = pPart->m_nLeft, t = pPart->m_nTop, w = pPart->m_nWidth, h = pPart->m_nHeight;
            if (bBack ? s.m_bBackBorder : s.m_bFrontBorder) pDC->Rectangle(l, t, l + w, t + h);
            if (!bBack && s.m_bFrontFold && pPart->m_bFolded) {
                pDC->MoveTo(l + w / 2, t);
                pDC->LineTo(l + w / 2, t + h);
            }
            if (bBack && s.m_bBackFold) {
                // The back cover folds at both sides, one spine width in from each edge; the front
                // cover folds once, in the middle.
                pDC->MoveTo(l + pPart->m_nSpineWidth, t);
                pDC->LineTo(l + pPart->m_nSpineWidth, t + h);
                pDC->MoveTo(l + w - pPart->m_nSpineWidth, t);
                pDC->LineTo(l + w - pPart->m_nSpineWidth, t + h);
            }
        };
        // The preview shows a cover even if its print switch is off.
        if (onSheet(pFront) && (s.m_bPrintFront || bPreview)) drawCover(pFront, s.m_nFrontOverlap, FALSE);
        if (onSheet(pBack) && (s.m_bPrintBack || bPreview)) drawCover(pBack, s.m_nBackOverlap, TRUE);

        // The ring of a disc as the clip: its outer square grown and its hole shrunk by the overlap.
        auto clipToRing = [&](CRichChild* pDisc) {
            CRect rcOuter = pDisc->GetRect(FALSE, s.m_nDiscOverlap);
            CRect rcHole = pDisc->GetRect(TRUE, -s.m_nDiscOverlap);
            // Clip regions work in device pixels and ignore the mapping, so both rectangles are
            // converted first. In a preview they then go on to screen pixels.
            pDC->LPtoDP(&rcOuter);
            pDC->LPtoDP(&rcHole);
            PrinterRectToScreen(pDC, rcOuter);
            PrinterRectToScreen(pDC, rcHole);
            CRgn outer, hole;
            outer.CreateEllipticRgnIndirect(&rcOuter);
            hole.CreateEllipticRgnIndirect(&rcHole);
            outer.CombineRgn(&outer, &hole, RGN_DIFF);
            pDC->SelectClipRgn(&outer);
        };
        auto drawOutline = [&](CRichChild* pDisc) {
            CRect rcOuter = pDisc->GetRect(FALSE);
            CRect rcHole = pDisc->GetRect(TRUE);
            if (bPreview) {
                // The preview's correction is made in device pixels and converted back, so it
                // stays a few pixels at different scales. On paper the outline uses the unchanged
                // rectangles.
                pDC->LPtoDP(&rcOuter);
                pDC->LPtoDP(&rcHole);
                rcOuter = CRect(rcOuter.left - 1, rcOuter.top - 1, rcOuter.right - 3, rcOuter.bottom - 4);
                rcHole = CRect(rcHole.left - 1, rcHole.top - 2, rcHole.right - 3, rcHole.bottom - 3);
                pDC->DPtoLP(&rcOuter);
                pDC->DPtoLP(&rcHole);
            }
            pDC->Ellipse(&rcOuter);
            pDC->Ellipse(&rcHole);
        };
        // The objects come from pDisc and the clip and outline from pRing. That lets Disc 1's
        // objects be drawn at Disc 2's place when dx and dy hold the distance between them.
        // Pictures are drawn first, then the texts above them.
        auto drawDisc = [&](CRichChild* pDisc, CRichChild* pRing, int dx, int dy) {
            clipToRing(pRing);
            if (bPreview) pDC->IntersectClipRect(&rcPrintable);
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_arrObjects[i];
                if (p->m_strPart != pDisc->m_strName) continue;
                CRect rc = p->GetRect();
                rc.OffsetRect(dx, dy);
                DrawImageObject(p, pDC, rc, s.m_nDiscOverlap, FALSE);
            }
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_arrObjects[i];
                if (p->m_strPart == pDisc->m_strName) DrawTextObject(p, pDC, dx, dy, 0, 0, 0, 0);
            }
            pDC->SelectClipRgn(nullptr);
            if (bPreview) pDC->IntersectClipRect(&rcPrintable);
            if (s.m_bDiscOutline) drawOutline(pRing);
        };
        if (onSheet(pDisc1) && (s.m_bPrintDisc1 || bPreview)) {
            // A single disc at position 3 is printed twice. With Disc 1 at top 500 and Disc 2 at
            // top 5600, the objects of the extra copy are drawn 5100 lower; the objects themselves
            // do not move.
            if (m_strDiscLayout == "Single" && s.m_nDiscPosition == 3)
                drawDisc(pDisc1, pDisc2, pDisc2->m_nLeft - pDisc1->m_nLeft, pDisc2->m_nTop - pDisc1->m_nTop);
            drawDisc(pDisc1, pDisc1, 0, 0);
        }
        if (onSheet(pDisc2) && m_strDiscLayout == "Double" && (s.m_bPrintDisc2 || bPreview))
            drawDisc(pDisc2, pDisc2, 0, 0);
        pDC->SelectClipRgn(nullptr);
        // The pen is destroyed when the block ends, so the old one has to be selected again before
        // that.
        if (pOldPen) pDC->SelectObject(pOldPen);
        if (pOldBrush) pDC->SelectObject(pOldBrush);
    } catch (...) {
        if (pOldPen) pDC->SelectObject(pOldPen);
        if (pOldBrush) pDC->SelectObject(pOldBrush);
        ShowError(83);
    }
}

// TRUE moves the objects of sheet 1 from the paper's first disc place to its first extra
// rectangle; FALSE takes back the recorded moves. Calls come in pairs through CDiscShiftGuard, and
// a FALSE without a shift finds an empty list and changes nothing.
void CNembraView::ShiftDiscSheet(BOOL bApply)
{
    try {
        CUndoRecordingOff off(*this);
        if (!bApply) {
            // Exactly the objects the shift moved go back, even when it stopped part-way.
            for (auto it = m_arrShifted.rbegin(); it != m_arrShifted.rend(); ++it) {
                it->pObject->m_nLeft -= it->dx;
                it->pObject->m_nTop -= it->dy;
            }
            m_arrShifted.clear();
            return;
        }
        m_arrShifted.clear();
        CLabelDim* pDisc = GetDiscPaper();
        // The subtraction is done in 64 bits so that it cannot overflow. An extra rectangle at
        // 1875 and a disc at 250 give a shift of 1625.
        const long long dx = (long long)pDisc->m_rcExtra[0].left - pDisc->m_nLeft1;
        const long long dy = (long long)pDisc->m_rcExtra[0].top - pDisc->m_nTop1;
        for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_arrObjects[i];
            if (p->m_strPage != "1") continue;
            // Positions come from design and paper files: a sum outside int stops the shift.
            const long long l = p->m_nLeft + dx, t = p->m_nTop + dy;
            if (dx < INT_MIN || dx > INT_MAX || dy < INT_MIN || dy > INT_MAX || l < INT_MIN || l > INT_MAX ||
                t < INT_MIN || t > INT_MAX)
                throw CInvalidArgException();
            p->m_nLeft = (int)l;
            p->m_nTop = (int)t;
            // Each object is recorded right after its move, so the list holds what has really
            // moved if a later object stops the loop.
            m_arrShifted.push_back({p, (int)dx, (int)dy});
        }
    } catch (...) {
        ShowError(945);
    }
}

// On a printer DC the rectangle stays as it is. A preview draws on the screen while it reports
// printer pixels, so a clip rectangle has to be converted to screen pixels and moved by the
// preview's viewport origin.
void CNembraView::PrinterRectToScreen(CDC* pDC, CRect& rc)
{
    try {
        CPreviewDC* pPreview = dynamic_cast<CPreviewDC*>(pDC);
        if (!pPreview) return;
        CPoint tl = rc.TopLeft(), br = rc.BottomRight();
        pPreview->PrinterDPtoScreenDP(&tl);
        pPreview->PrinterDPtoScreenDP(&br);
        rc = CRect(tl, br);
        rc.OffsetRect(pPreview->GetScreenViewportOrg());
    } catch (...) {
        ShowError(1070);
    }
}

void CNembraView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    try {
        RepaintObject(nullptr, FALSE);
        CScrollView::OnEndPrinting(pDC, pInfo);
    } catch (...) {
        ShowError(1075);
    }
}

void CNembraView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    try {
        // The framework closes the preview first. After that the view is centred without a new
        // zoom, and the empty name makes ShowPart render the current part again.
        CScrollView::OnEndPrintPreview(pDC, pInfo, point, pView);
        m_bPanelsBusy = FALSE;
        ShowPartCentered(FALSE, FALSE);
        ShowPart("");
        // The menu bar repaints itself once the preview window is gone.
    } catch (...) {
        ShowError(133);
    }
}

// Runs inside OnPrint with its mapping in force, so positions are in thousandths of an inch from
// the paper's corner. On a landscape sheet the text is turned by 90 degrees and runs upwards, so
// the sheet reads upright once it is turned.
void CNembraView::PrintCalibrationSheet(CDC* pDC, CPrintInfo* pInfo, int nPage)
{
    CGdiObject* pOldPen = nullptr;
    CGdiObject* pOldBrush = nullptr;
    CFont* pOldFont = nullptr;
    try {
        if (!pDC || !pInfo) return;
        CPoint pt0(pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY));
        // The window origin already contains the physical offset, so this point lies one further
        // offset inside the printable corner and gives the title a small margin.
        pDC->DPtoLP(&pt0);
        CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
        pOldPen = pDC->SelectObject(&pen);
        pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);

        CSize size;
        if (nPage == 1) size = GetDiscPaper()->IsPrintOnDisc() ? CSize(8500, 11000) : GetDiscPaper()->m_sizePage1;
        else if (nPage == 2) size = GetInsertPaper()->m_sizePage1;
        else size = GetInsertPaper()->m_sizePage2;
        const BOOL bPortrait = IsPortraitSheet(size);
        const int cx = size.cx / 2, cy = size.cy / 2;

        auto makeFont = [&](CFont& font, int nTenths) {
            LOGFONT lf{};
            // CreatePointFontIndirect reads the height in tenths of a point, so 140 is 14 points.
            // The escapement is in tenths of a degree, and 900 makes the text run upwards.
            lf.lfHeight = nTenths;
            lf.lfWeight = 500;
            lf.lfEscapement = lf.lfOrientation = bPortrait ? 0 : 900;
            strncpy(lf.lfFaceName, theApp.m_strUIFontName, LF_FACESIZE - 1);
            font.CreatePointFontIndirect(&lf, pDC);
        };
        auto textAt = [&](int x, int y, UINT nAlign, const CString& str) {
            pDC->SetTextAlign(nAlign);
            pDC->TextOut(x, y, str);
        };
        pDC->SetBkMode(TRANSPARENT);

        CFont fontTitle, fontScale, fontFirst, fontLines;
        makeFont(fontTitle, 140);
        pOldFont = pDC->SelectObject(&fontTitle);
        const CString strTitle = "^ ^ ^ Top ^ ^ ^";
        // Turned text starts at its lower end, so half its length is added to the middle to centre
        // it along the left edge.
        if (bPortrait) textAt(cx, pt0.y, TA_CENTER | TA_TOP, strTitle);
        else textAt(pt0.x, cy + pDC->GetTextExtent(strTitle).cx / 2, TA_LEFT | TA_TOP, strTitle);

        makeFont(fontScale, 80);
        pDC->SelectObject(&fontScale);
        // The white cross has to be filled before the scale lines, or it would cover them.
        pDC->FillSolidRect(cx - 250, cy - 1500, 500, 3000, RGB(255, 255, 255));
        pDC->FillSolidRect(cx - 1500, cy - 250, 3000, 500, RGB(255, 255, 255));
        pDC->MoveTo(cx - 1500, cy);
        pDC->LineTo(cx + 1500, cy);
        pDC->MoveTo(cx, cy - 1500);
        pDC->LineTo(cx, cy + 1500);

        const int h = pDC->GetTextExtent("0").cy;
        int nLabel = -40;
        for (int x = cx - 1000; x <= cx + 1000; x += 25) {
            const int k = x - cx + 1000;
            // Ticks stand 25 units apart, each fifth is longer and each tenth has a number. At 250
            // right of the centre k is 1250 and the label is 10, so one step on the scale equals
            // one calibration step in OnPrint.
            const int nTick = k % 125 == 0 ? 50 : 25;
            pDC->MoveTo(x, cy - nTick);
            pDC->LineTo(x, cy + nTick);
            if (k % 250 != 0) continue;
            CString str;
            str.Format("%d", nLabel);
            // Zero gets no number, as the two scales cross there. Positive numbers stand above the
            // line and negative ones below it.
            if (nLabel > 0) {
                if (bPortrait) textAt(x, cy - 50, TA_CENTER | TA_BOTTOM, str);
                else textAt(x - h / 2, cy - 50, TA_LEFT | TA_TOP, str);
            } else if (nLabel < 0) {
                if (bPortrait) textAt(x, cy + 50, TA_CENTER | TA_TOP, str);
                else textAt(x - h / 2, cy + 50, TA_RIGHT | TA_TOP, str);
            }
            nLabel += 10;
        }
        // On a landscape sheet this scale counts down from 40, matching the opposite sign with
        // which OnPrint applies the horizontal value to y.
        nLabel = bPortrait ? -40 : 40;
        for (int y = cy - 1000; y <= cy + 1000; y += 25) {
            const int k = y - cy + 1000;
            const int nTick = k % 125 == 0 ? 50 : 25;
            pDC->MoveTo(cx - nTick, y);
            pDC->LineTo(cx + nTick, y);
            if (k % 250 != 0) continue;
            CString str;
            str.Format("%d", nLabel);
            if (nLabel > 0) {
                if (bPortrait) textAt(cx + 60, y + h / 2, TA_LEFT | TA_BOTTOM, str);
                else textAt(cx - 50, y, TA_CENTER | TA_BOTTOM, str);
            } else if (nLabel < 0) {
                if (bPortrait) textAt(cx - 50, y + h / 2, TA_RIGHT | TA_BOTTOM, str);
                else textAt(cx + 50, y, TA_CENTER | TA_TOP, str);
            }
            nLabel += bPortrait ? 10 : -10;
        }

        if (bPortrait) {
            textAt(cx - 1505, cy + h / 2, TA_RIGHT | TA_BOTTOM, "Horizontal");
            textAt(cx + 1505, cy + h / 2, TA_LEFT | TA_BOTTOM, "Horizontal");
            textAt(cx, cy - 1505, TA_CENTER | TA_BOTTOM, "Vertical");
            textAt(cx, cy + 1500, TA_CENTER | TA_TOP, "Vertical");
        } else {
            // Seen on a turned landscape sheet, the scale along y is the horizontal one, so the
            // captions change places.
            textAt(cx + h / 2, cy - 1500, TA_LEFT | TA_BOTTOM, "Horizontal");
            textAt(cx + h / 2, cy + 1500, TA_RIGHT | TA_BOTTOM, "Horizontal");
            textAt(cx - 1500, cy, TA_CENTER | TA_BOTTOM, "Vertical");
            textAt(cx + 1500, cy, TA_CENTER | TA_TOP, "Vertical");
        }

        static const char* const kLines[] = {
            "Vintrello Printer Calibration",
            "",
            "To calibrate the printer, a horizontal and vertical crosshair have been printed exactly where the center of the",
            "page should be. By determining how far the crosshairs are from the center, the printer can be adjusted.",
            "",
            "1. Carefully fold this sheet in half vertically.",
            "2. Unfold the paper and note the position where the fold crosses the horizontal printed scale. This is the horizontal offset.",
            "3. Carefully fold this sheet in half horizontally.",
            "4. Unfold the paper and note the position where the fold crosses the vertical printed scale. This is the vertical offset.",
            "5. Enter the horizontal and vertical offset values in the 'Print Calibration' dialog box that was used to print this sheet.",
            "6. Repeat this process until the crosshairs line up with the folds.",
            "",
            "*** Please Note: The horizontal and vertical offsets may be a negative number. Also, the paper often feeds into the printer",
            "slightly different each time, so perfect calibration may not be possible.",
        };
        makeFont(fontFirst, 150);
        pDC->SelectObject(&fontFirst);
        const int nFirstHeight = pDC->GetTextExtent("X").cy;
        if (bPortrait) textAt(1000, 1000, TA_LEFT | TA_TOP, kLines[0]);
        else textAt(1000, size.cy - 1000, TA_LEFT | TA_TOP, kLines[0]);
        makeFont(fontLines, 90);
        pDC->SelectObject(&fontLines);
        const int nLineHeight = pDC->GetTextExtent("X").cy;
        int nAt = 1000 + nFirstHeight;
        for (size_t i = 1; i < sizeof kLines / sizeof kLines[0]; ++i) {
            // On a landscape sheet the next line lies further right instead of further down, and
            // each line starts 1000 units above the lower edge. The empty strings take up a line
            // too.
            if (bPortrait) textAt(1000, nAt, TA_LEFT | TA_TOP, kLines[i]);
            else textAt(nAt, size.cy - 1000, TA_LEFT | TA_TOP, kLines[i]);
            nAt += nLineHeight;
        }

        // The fonts and the pen are local objects, so the old ones are selected again before these
        // are destroyed.
        pDC->SelectObject(pOldFont);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    } catch (...) {
        if (pOldFont) pDC->SelectObject(pOldFont);
        if (pOldPen) pDC->SelectObject(pOldPen);
        if (pOldBrush) pDC->SelectObject(pOldBrush);
        ShowError(131);
    }
}
