/*
 * Builds a scaled picture of a label part and paints it on the button with the skin around it, or
 * copies the owner's drawing when neither mode flag is set. BuildPreview has the view render the
 * part, resamples the result into m_pBitmap and draws the cover marks on top; DrawItem later
 * copies that bitmap unscaled. BuildPreview neither sets the mode flags nor asks for a repaint, so
 * both are left to the caller. Exceptions are caught in the methods and reported by number.
 */
#include "src/print/LabelPreviewButton.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/view/NembraView.h"
#include "platform/gdi/Rgn.h"
#include "platform/image/XImage.h"

BEGIN_MESSAGE_MAP(CLabelPreviewButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const COLORREF kWhite = 0xFFFFFF;

// The margin for an overlap code, in the units of the part's position before fScale is applied;
// codes other than 1 to 3 give no margin.
int OverlapUnits(int nOverlap) { return nOverlap == 1 ? 50 : nOverlap == 2 ? 100 : nOverlap == 3 ? 150 : 0; }

// A memory context holding a bitmap until it goes.
struct CSelectedBitmap
{
    explicit CSelectedBitmap(CBitmap* pBitmap)
    {
        dc.CreateCompatibleDC(nullptr);
        pOld = dc.SelectObject(pBitmap);
    }
    ~CSelectedBitmap()
    {
        // GDI does not let a bitmap be deleted or selected into another context while it is
        // selected here, so the old one goes back first.
        dc.SelectObject(pOld);
        dc.DeleteDC();
    }
    CDC dc;
    CBitmap* pOld = nullptr;
};
} // namespace

CLabelPreviewButton::CLabelPreviewButton() = default;
CLabelPreviewButton::~CLabelPreviewButton() = default;

CNembraView* CLabelPreviewButton::GetSourceView() const
{
    // Can be null when no design is active, so callers test the result.
    return m_pView ? m_pView : theApp.GetActiveView();
}

void CLabelPreviewButton::PreSubclassWindow()
{
    SetButtonStyle(BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
}

void CLabelPreviewButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    try {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        const CRect rc(lpDrawItemStruct->rcItem);
        if ((m_bCentred || m_bTopLeft) && m_pBitmap) {
            const CSize sz = m_pBitmap->GetBitmapDimension();
            // In a 200 by 120 button a 180 by 100 picture lands at x = 100 + 1 - 90 = 11 and y =
            // 60 - 50 = 10. If both flags are set, centring wins.
            const int x = m_bCentred ? (rc.left + rc.right) / 2 + 1 - sz.cx / 2 : 0;
            const int y = m_bCentred ? (rc.top + rc.bottom) / 2 - sz.cy / 2 : 0;
            {
                CSelectedBitmap mem(m_pBitmap.get());
                pDC->BitBlt(x, y, sz.cx, sz.cy, &mem.dc, 0, 0, SRCCOPY);
            }
            const int nSaved = pDC->SaveDC();
            // Keeps the skin off the picture just copied. The context belongs to the caller, so
            // its clipping is restored afterwards.
            pDC->ExcludeClipRect(x, y, x + sz.cx, y + sz.cy);
            theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
            pDC->RestoreDC(nSaved);
        }
        // The plain mode shows the owner's drawing; the other modes have no source to copy.
        if (!m_bTopLeft && !m_bCentred && m_pSourceDC)
            pDC->BitBlt(0, 0, rc.Width(), rc.Height(), m_pSourceDC, 0, 0, SRCCOPY);
    } catch (...) {
        ShowError(319);
    }
}

void CLabelPreviewButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        CWnd* pParent = GetParent();
        if (m_pBitmap && pParent) {
            // The message is posted and handled after this method has returned, so the point
            // travels in a heap array that the receiver must free with delete[]. It is freed here
            // only when posting fails.
            int* pPoint = new int[2]{point.x, point.y};
            if (!pParent->PostMessage(UWM_PREVIEWCLICK, 0, (LPARAM)pPoint)) delete[] pPoint;
        }
    } catch (...) {
        ShowError(709);
    }
    CButton::OnLButtonDown(nFlags, point);
}

void CLabelPreviewButton::OnDestroy()
{
    try {
        FreeImages();
    } catch (...) {
        ShowError(710);
    }
    CButton::OnDestroy();
}

void CLabelPreviewButton::FreeImages()
{
    try {
        m_pBitmap.reset();
    } catch (...) {
        ShowError(1054);
    }
}

void CLabelPreviewButton::BuildPreview(int nPart, int nMarks, int nOverlap)
{
    int nStep = 0;
    try {
        nStep = 1;
        // The old picture goes first, so an early return below leaves no preview rather than one
        // of another part.
        FreeImages();
        CRect rcClient;
        GetClientRect(&rcClient);
        const int W = rcClient.Width() - 20, H = rcClient.Height() - 20;
        CNembraView* pView = GetSourceView();
        if (!pView || W <= 0 || H <= 0) return;

        nStep = 2;
        std::unique_ptr<CBitmap> pRendered = pView->RenderPartToDC(nPart, 7, nMarks, nOverlap, kWhite, 0);
        if (!pRendered) return;

        nStep = 3;
        const CSize sz = pRendered->GetBitmapDimension();
        if (sz.cx <= 0 || sz.cy <= 0) return;
        int cx, cy;
        float fScale;
        // The longer side sets the scale, and a square counts as tall. With W = 180, a 900 by 600
        // rendering becomes 180 by 120 and fScale is 0.2. The products are taken in 64 bits so
        // they cannot overflow an int.
        if (sz.cy < sz.cx) {
            cx = W;
            cy = (int)((long long)W * sz.cy / sz.cx);
            fScale = (float)cx / (float)sz.cx;
        } else {
            cy = H;
            cx = (int)((long long)H * sz.cx / sz.cy);
            fScale = (float)cy / (float)sz.cy;
        }
        // A very thin part can round down to nothing, which leaves no preview.
        if (cx <= 0 || cy <= 0) return;

        // The resampled picture is needed only to make the bitmap, so it goes at once.
        nStep = 4;
        {
            CxImage img;
            if (!img.CreateFromHBITMAP((HBITMAP)*pRendered)) return;
            pRendered.reset();
            CxImage small = img.Resample(cx, cy);
            HBITMAP h = small.MakeBitmap();
            if (!h) return;
            m_pBitmap = std::make_unique<CBitmap>();
            m_pBitmap->Attach(h);
        }

        nStep = 5;
        // Drawn after the resampling, so the lines stay one pixel wide at any scale.
        DrawBorderMarks(nPart, nMarks, nOverlap, fScale, kWhite);
    } catch (...) {
        ShowError(1053, nStep);
    }
}

void CLabelPreviewButton::DrawBorderMarks(int nPart, int nMarks, int nOverlap, float fScale, COLORREF crFill)
{
    try {
        // Discs have no marks. This test also keeps nPart within the two cover entries when it
        // indexes the name table below.
        if ((nPart != CNembraView::PART_FRONT && nPart != CNembraView::PART_BACK) || nMarks < 1 || !m_pBitmap)
            return;
        CNembraView* pView = GetSourceView();
        CRichChild* pPart = pView ? pView->FindObject(CNembraView::s_apszPartNames[nPart]) : nullptr;
        if (!pPart) return;

        const int o = OverlapUnits(nOverlap);
        // The last two arguments replace the part's own position by the margin: with overlap code
        // 2 and fScale 0.2 the part starts 100 * 0.2 = 20 pixels in.
        const CRect rcAt = pPart->GetRect(FALSE, 0, 100, 100, 1.0f, o - pPart->Left(), o - pPart->Top());
        const CRect rcPart((int)(rcAt.left * fScale), (int)(rcAt.top * fScale), (int)(rcAt.right * fScale),
                           (int)(rcAt.bottom * fScale));
        const CSize sz = m_pBitmap->GetBitmapDimension();

        CSelectedBitmap mem(m_pBitmap.get());
        CDC& dc = mem.dc;
        CPen pen(PS_SOLID, 1, (COLORREF)0);
        CPen* pOldPen = dc.SelectObject(&pen);
        // A hollow brush lets Rectangle draw its outline without covering the picture.
        CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        // Without an overlap the frame is the whole bitmap. Rectangle leaves out the right and
        // bottom coordinates, so those edges still fall on the last pixels.
        CRect rc(0, 0, sz.cx, sz.cy);
        if (o > 0) {
            if (!BleedsIntoOverlap(pPart)) {
                // The overlap margin shows as paper when nothing of the part reaches into it.
                dc.ExcludeClipRect(&rcPart);
                dc.FillSolidRect(0, 0, sz.cx, sz.cy, crFill);
                // The part was excluded for the fill; unless the clipping is lifted, the marks
                // inside it would not appear.
                dc.SelectClipRgn(nullptr);
            }
            rc = rcPart;
        }
        // Marks code 1 draws the frame, 2 the fold or spine lines, and 3 both.
        if (nMarks == 1 || nMarks == 3) dc.Rectangle(&rc);
        if (nMarks == 2 || nMarks == 3) {
            if (nPart == CNembraView::PART_FRONT) {
                const int x = rc.left + (rc.right - rc.left) / 2;
                dc.MoveTo(x, rc.top);
                dc.LineTo(x, rc.bottom);
            } else {
                // The spine width is cut to whole units before scaling: a width of 650 gives 65,
                // and at fScale 0.2 the lines stand 13 + 1 = 14 pixels in from each side.
                const int t = (int)(fScale * (int)(pPart->m_nSpineWidth * 100 * 0.001)) + 1;
                dc.MoveTo(rc.left + t, rc.top);
                dc.LineTo(rc.left + t, rc.bottom);
                dc.MoveTo(rc.right - t, rc.top);
                dc.LineTo(rc.right - t, rc.bottom);
            }
        }
        // The pen must be out of the context before it is destroyed, which happens before mem
        // releases the bitmap.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
    } catch (...) {
        ShowError(1056);
    }
}

BOOL CLabelPreviewButton::BleedsIntoOverlap(CRichChild* pPart)
{
    try {
        CNembraView* pView = GetSourceView();
        if (!pView || !pPart) return FALSE;
        const CRect rcPart = pPart->GetRect();
        for (INT_PTR k = 0; k < pView->m_arrObjects.GetSize(); ++k) {
            CRichChild* p = pView->m_arrObjects[k];
            // An object belongs to the part whose name it carries in m_strPart; the others cannot
            // affect this margin.
            if (p->m_strPart != pPart->m_strName) continue;
            if (p->IsPartKind()) {
                // Only the first colour is tested, and white counts as no fill.
                if (p->m_arrColors.GetSize() > 0 && p->m_arrColors[0] && *p->m_arrColors[0] != kWhite) return TRUE;
            } else if (p->m_strType == "Image") {
                const CRect rc = p->GetRect();
                // An edge flush with the part does not count: if the part ends at 1200, a picture
                // must reach at least 1201.
                if (rc.left < rcPart.left || rc.top < rcPart.top || rc.right > rcPart.right ||
                    rc.bottom > rcPart.bottom)
                    return TRUE;
            }
        }
        return FALSE;
    } catch (...) {
        ShowError(1080);
        // On failure the margin is left as rendered instead of being painted over.
        return TRUE;
    }
}
