/*
 * Puts the skin behind a tab control in two layers. CSkinTabCtrl lets the control erase itself and
 * then paints the skin over the strips around the tabs. CStyledTabCtrl adds drawing of the tabs
 * themselves, which starts only if the shared m_nLookFlags was non-zero when the control was
 * subclassed, so SetLookFlags has to be called before that.
 */
#include "src/ui/controls/SkinTabCtrl.h"
#include "src/core/NembraApp.h"
#include "platform/window/ImageList.h"

IMPLEMENT_DYNAMIC(CSkinTabCtrl, CTabCtrl)
IMPLEMENT_DYNAMIC(CStyledTabCtrl, CSkinTabCtrl)

BEGIN_MESSAGE_MAP(CSkinTabCtrl, CTabCtrl)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CStyledTabCtrl::m_nLookFlags = 0;

BOOL CSkinTabCtrl::OnEraseBkgnd(CDC* pDC)
{
    CTabCtrl::OnEraseBkgnd(pDC);
    if (!pDC) return TRUE;
    CRect rcTabs;
    for (int i = GetItemCount() - 1; i >= 0; i--) {
        CRect rc;
        if (!GetItemRect(i, &rc)) continue;
        // The first rectangle read seeds the union; the later ones widen it until it spans all the
        // tabs.
        if (rcTabs.IsRectEmpty()) rcTabs = rc;
        else rcTabs.UnionRect(&rcTabs, &rc);
    }
    const int nHeight = rcTabs.Height();
    CRect rc;
    GetClientRect(&rc);
    // The band above the tabs, and beside them left and right; the display area keeps the
    // control's own background.
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rcTabs.top, 0, 0, 1);
    theApp.PaintSkin(pDC, rc.left, rc.top, 2, rc.top + nHeight + 2, 0, 0, 1);
    // With tabs from x = 2 to 182 the width is 180, and this strip starts at 182, where the last
    // tab ends.
    theApp.PaintSkin(pDC, rc.left + rcTabs.Width() + 2, rc.top, rc.right, rc.top + nHeight + 2, 0, 0, 1);
    return TRUE;
}

void CStyledTabCtrl::SetLookFlags(BOOL bEnable, int nFlags)
{
    m_nLookFlags = bEnable ? nFlags : 0;
}

void CStyledTabCtrl::PreSubclassWindow()
{
    CSkinTabCtrl::PreSubclassWindow();
    // Only zero or non-zero matters here. The owner-draw style is what makes the control ask for
    // DrawItem.
    if (m_nLookFlags != 0) ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

void CStyledTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC) return;
    const int nItem = (int)lpDrawItemStruct->itemID;
    const BOOL bSelected = GetCurSel() == nItem;
    CRect rc(lpDrawItemStruct->rcItem);
    // The selected tab's skin stops one pixel short of its rectangle, the others' runs two pixels
    // past it.
    rc.bottom += bSelected ? -1 : 2;
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    rc.left += 3;
    rc.top += bSelected ? 4 : 3;
    pDC->SetBkMode(TRANSPARENT);

    char szText[100] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = szText;
    item.cchTextMax = (int)sizeof(szText);
    GetItem(nItem, &item);
    if (CImageList* pImages = GetImageList()) {
        pImages->Draw(pDC, item.iImage, CPoint(rc.left, rc.top), ILD_TRANSPARENT);
        rc.left += 19;
    }
    // A tab 80 pixels wide with an image leaves 80 - 3 - 19 - 3 = 55 pixels for the text.
    rc.right -= 3;
    // The text shortened to the tab's width with an end ellipsis, measured as one line.
    CString strText(szText);
    CRect rcMeasure(0, 0, rc.Width(), 20);
    // DT_CALCRECT draws nothing; this pass is for DT_MODIFYSTRING, which writes the shortened text
    // back into strText.
    pDC->DrawText(strText, &rcMeasure, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT | DT_NOPREFIX);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(strText, &rc, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}
