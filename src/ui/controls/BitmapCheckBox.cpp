/*
 * Keeps and paints the state of an owner-drawn check button. The mouse handlers change m_bChecked
 * before the button's own handling runs, DrawItem picks the picture from it, and m_bPressToggled
 * links a press to the release that ends it.
 */
#include "src/ui/controls/BitmapCheckBox.h"
#include "src/ui/controls/ControlImages.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"

BEGIN_MESSAGE_MAP(CBitmapCheckBox, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBitmapCheckBox::CBitmapCheckBox()
{
    static const UINT kImages[] = {IDB_CHECK_OFF, IDB_CHECK_ON, IDB_CHECK_DISABLED};
    if (!LoadControlImages(m_images, 13, 13, kImages, 3)) ShowError(584);
}

void CBitmapCheckBox::SetCheck(int nCheck)
{
    // Any nonzero value becomes 1, the value GetCheck compares with.
    m_bChecked = nCheck != 0 ? 1 : 0;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CBitmapCheckBox::TogglePressed()
{
    m_bChecked = m_bChecked ? 0 : 1;
    m_bPressToggled = 1;
}

void CBitmapCheckBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        TogglePressed();
    } catch (...) {
        ShowError(588);
    }
    // Stands outside the try block, so the button gets its press even when the toggle throws.
    Default();
}

void CBitmapCheckBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second press of a double click presses the button again and ends in a click too.
    OnLButtonDown(nFlags, point);
}

void CBitmapCheckBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    // Only a release that follows a toggling press can take it back: a ticked box is cleared by
    // the press, and a release outside the client area ticks it again.
    if (m_bPressToggled && !rc.PtInRect(point)) m_bChecked = m_bChecked ? 0 : 1;
    m_bPressToggled = 0;
    // Comes after the state is settled, because the button sends its click to the parent from here
    // and the parent may then call GetCheck.
    Default();
}

void CBitmapCheckBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    try {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        const CRect r(lpDrawItemStruct->rcItem);
        theApp.PaintSkin(pDC, r.left, r.top, r.right, r.bottom, 0, 0, 1);
        const int nImage = !IsWindowEnabled() ? 2 : m_bChecked ? 1 : 0;
        m_images.Draw(pDC, nImage, CPoint(0, (r.bottom - r.top - 12) / 2), ILD_TRANSPARENT);
        pDC->SetBkMode(TRANSPARENT);
        CFont* pFont = GetFont();
        CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
        CString strText;
        GetWindowText(strText);
        const CSize sz = pDC->GetTextExtent(strText);
        pDC->TextOut(18, (r.bottom - r.top - sz.cy) / 2, strText);
        if (pOldFont) pDC->SelectObject(pOldFont);
    } catch (...) {
        ShowError(585);
    }
}
