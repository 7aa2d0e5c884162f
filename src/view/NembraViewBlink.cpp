// The rubber-band rectangle and the moving dashes of the selection frame, both drawn straight
// onto the window from four line bitmaps.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

namespace {

// Length in pixels of each line bitmap, and so the longest line one blit can take from it.
const int kLineLength = 1920;

} // namespace

// Two white lines (inverting through them flips the pixels) and two dashed ones, 3 pixels
// black, 3 white, so a copy started 0..5 pixels in moves the dashes along.
struct CNembraView::CLineBitmaps
{
    // The bitmaps are declared after the DCs and so are destroyed before them, which is why the
    // destructor has to deselect them first.
    CDC dcWhiteV, dcWhiteH, dcDashH, dcDashV;
    CBitmap bmWhiteV, bmWhiteH, bmDashH, bmDashV;
    CBitmap* pOld[4] = {};

    CLineBitmaps()
    {
        CDC* dcs[4] = {&dcWhiteV, &dcWhiteH, &dcDashH, &dcDashV};
        CBitmap* bms[4] = {&bmWhiteV, &bmWhiteH, &bmDashH, &bmDashV};
        const bool bVertical[4] = {true, false, false, true};
        for (int i = 0; i < 4; ++i) {
            dcs[i]->CreateCompatibleDC(nullptr);
            const int w = bVertical[i] ? 1 : kLineLength, h = bVertical[i] ? kLineLength : 1;
            bms[i]->CreateBitmap(w, h, 1, 32, nullptr);
            pOld[i] = dcs[i]->SelectObject(bms[i]);
            dcs[i]->PatBlt(0, 0, w, h, WHITENESS);
            if (i >= 2) {
                // Pixels 0, 1 and 2 turn black, 3, 4 and 5 stay white, and pixel 6 is black again.
                for (int n = 0; n < kLineLength; ++n)
                    if (n % 6 < 3) dcs[i]->SetPixel(bVertical[i] ? 0 : n, bVertical[i] ? n : 0, 0x000000);
            }
        }
    }
    ~CLineBitmaps()
    {
        CDC* dcs[4] = {&dcWhiteV, &dcWhiteH, &dcDashH, &dcDashV};
        // GDI does not delete a bitmap that is still selected into a DC, so each DC gets its old
        // one back.
        for (int i = 0; i < 4; ++i)
            if (pOld[i]) dcs[i]->SelectObject(pOld[i]);
    }
};

CNembraView::CLineBitmaps& CNembraView::LineBitmaps()
{
    // Built on first use and shared by the drag rectangle and the blink; after DeleteLineBitmaps
    // the next call builds a new set.
    if (!m_pLines) m_pLines = new CLineBitmaps;
    return *m_pLines;
}

void CNembraView::DeleteLineBitmaps()
{
    delete m_pLines;
    m_pLines = nullptr;
}

// Because the lines invert the pixels, a second call with the same rectangle restores what was
// there.
void CNembraView::DrawDragRect(CDC* pDC, const CRect& rc)
{
    try {
        if (rc.IsRectEmpty()) return;
        // Only a DC fetched here is released below; one passed in stays the caller's.
        CDC* pDraw = pDC ? pDC : (m_hWnd ? GetDC() : nullptr);
        if (!pDraw) return;
        CLineBitmaps& lines = LineBitmaps();
        // The frame lies just outside the rectangle: left 10 and right 20 give columns 9 and 20.
        const int l = rc.left - 1, t = rc.top - 1, r = rc.right, b = rc.bottom;
        pDraw->BitBlt(l + 1, t, r - l, 1, &lines.dcWhiteH, 0, 0, SRCINVERT);
        pDraw->BitBlt(l, b, r - l + 1, 1, &lines.dcWhiteH, 0, 0, SRCINVERT);
        pDraw->BitBlt(l, t, 1, b - t, &lines.dcWhiteV, 0, 0, SRCINVERT);
        pDraw->BitBlt(r, t, 1, b - t, &lines.dcWhiteV, 0, 0, SRCINVERT);
        if (!pDC) ReleaseDC(pDraw);
    } catch (...) {
        ShowError(111);
    }
}

void CNembraView::StepSelectionBlink()
{
    CRichChild* pObject = nullptr;
    if (!m_arrSelection.empty() && m_arrSelection[0] >= 0 && m_arrSelection[0] < m_arrObjects.GetSize())
        pObject = m_arrObjects[m_arrSelection[0]];
    if (!pObject || pObject->m_strType == "Cover" || pObject->m_strType == "Boundary" || pObject->m_strType == "Page") {
        m_bBlinkOn = FALSE;
        // Parts get no dashes, so the timer stops instead of ticking for nothing.
        if (m_hWnd) KillTimer(IDT_SELECTION_BLINK);
        return;
    }
    if (!m_hWnd) return;
    const int nLeft = pObject->Left(), nTop = pObject->Top();
    CRect rc = LabelRectToClient(CRect(nLeft, nTop, nLeft + pObject->Width(), nTop + pObject->Height()), TRUE, TRUE);
    // Left and top move out by one while right and bottom end where they were: 100..200 becomes
    // 99..199, then 99..200.
    rc.OffsetRect(-1, -1);
    rc.right += 1;
    rc.bottom += 1;
    CDC* pDC = GetDC();
    if (!pDC) return;
    CLineBitmaps& lines = LineBitmaps();
    // A larger source offset shifts the dashes left or up, a smaller one right or down. Top and
    // right use 6 minus the phase, bottom and left the phase itself, so the dashes run clockwise.
    auto frame = [&](const CRect& r) {
        pDC->BitBlt(r.left, r.top, r.Width() + 1, 1, &lines.dcDashH, 6 - m_nBlinkPhase, 0, SRCCOPY);
        pDC->BitBlt(r.left, r.bottom, r.Width(), 1, &lines.dcDashH, m_nBlinkPhase, 0, SRCCOPY);
        pDC->BitBlt(r.left, r.top, 1, r.Height(), &lines.dcDashV, 0, m_nBlinkPhase, SRCCOPY);
        pDC->BitBlt(r.right, r.top, 1, r.Height(), &lines.dcDashV, 0, 6 - m_nBlinkPhase, SRCCOPY);
    };
    frame(rc);
    if (pObject->m_strType == "Image") {
        CRect rcInner = rc;
        // Pictures get a second frame one pixel further in.
        rcInner.InflateRect(-1, -1);
        frame(rcInner);
    }
    ReleaseDC(pDC);
    // The phase runs 0 to 5 because the pattern repeats after 6 pixels.
    m_nBlinkPhase = m_nBlinkPhase >= 5 ? 0 : m_nBlinkPhase + 1;
}
