/*
 * Keeps a heap record with the picture index behind each list item and draws the item from that
 * record and its text. AddItem makes the record, and FreeRecords deletes it when the list is
 * emptied or its window is destroyed. MeasureItem sets a height that leaves room for the icon, and
 * DrawItem centres the text in the height it is given.
 */
#include "src/ui/controls/IconListBox.h"
#include "src/core/NembraApp.h"
#include "platform/window/ImageList.h"
#include "platform/window/SysColor.h"

IMPLEMENT_DYNAMIC(CIconListBox, CListBox)

BEGIN_MESSAGE_MAP(CIconListBox, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CIconListBox::SetImageList(CImageList* pImageList)
{
    m_pImageList = pImageList;
    m_cxIcon = m_cyIcon = 0;
    if (pImageList) pImageList->GetImageSize(&m_cxIcon, &m_cyIcon);
    // This only repaints. Heights are measured as items are added, so the image list has to be set
    // before them for the icon to count.
    Invalidate();
}

int CIconListBox::AddItem(const CString& strText, int nImage)
{
    const int nIndex = (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)strText.GetString());
    // The record is attached once the string has its index. An item drawn before that has no data,
    // and DrawItem leaves it out.
    if (nIndex != LB_ERR && nIndex != LB_ERRSPACE) SetItemData(nIndex, (DWORD_PTR)new ItemRecord{nImage});
    return nIndex;
}

void CIconListBox::FreeRecords()
{
    for (int i = GetCount() - 1; i >= 0; i--) {
        delete (ItemRecord*)GetItemData(i);
        // The cleared pointer makes a second pass harmless, as when OnDestroy follows RemoveAll.
        SetItemData(i, 0);
    }
}

void CIconListBox::RemoveAll()
{
    // Has to come before the reset, which drops the item data and with it the only pointers to the
    // records.
    FreeRecords();
    SendMessage(LB_RESETCONTENT);
}

void CIconListBox::OnDestroy()
{
    // The list window still exists here, so its items can still be asked for their records.
    FreeRecords();
    CListBox::OnDestroy();
}

void CIconListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CString strText;
    GetText((int)lpMeasureItemStruct->itemID, strText);
    CDC* pDC = GetDC();
    if (!pDC) return;
    CRect rc(0, 0, (int)lpMeasureItemStruct->itemWidth, 0);
    pDC->DrawText(strText, &rc, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
    ReleaseDC(pDC);
    int nHeight = rc.Height();
    // With an icon 32 high, a text of 26 is raised to 36, and the margin below makes the item 40.
    if (m_pImageList && nHeight < m_cyIcon + 4) nHeight = m_cyIcon + 4;
    lpMeasureItemStruct->itemHeight = (UINT)(nHeight + 4);
}

void CIconListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const ItemRecord* pRecord = (const ItemRecord*)lpDrawItemStruct->itemData;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pRecord || !pDC) return;
    const COLORREF clrWindow = GetSysColor(COLOR_WINDOW), clrHighlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF clrText = GetSysColor(COLOR_WINDOWTEXT);
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const BOOL bEnabled = IsWindowEnabled();
    pDC->SetBkMode(TRANSPARENT);

    CRect rcIcon;
    // An icon 32 wide gets a column of 38, with 3 pixels on either side. Without an image list the
    // column has no width and the text takes the whole item.
    if (m_pImageList) rcIcon = CRect(rcItem.left, rcItem.top, rcItem.left + m_cxIcon + 6, rcItem.top + m_cyIcon + 4);
    else rcIcon = CRect(rcItem.left, rcItem.top, rcItem.left, rcItem.top);
    const CRect rcCentre(rcIcon.right, rcItem.top, rcItem.right, rcItem.bottom);
    CString strText;
    GetText((int)lpDrawItemStruct->itemID, strText);
    CRect rcText(rcCentre.left, 0, rcCentre.right, 0);
    pDC->DrawText(strText, &rcText, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
    // The measured text starts at 0: 26 high in an item of 40 at top 100, it moves down to 107.
    rcText.OffsetRect(0, rcCentre.top + (rcCentre.Height() - rcText.Height()) / 2);

    if (m_pImageList) pDC->FillSolidRect(rcIcon.left, rcItem.top, rcIcon.Width(), rcItem.Height(), bSelected ? clrHighlight : clrWindow);
    if (bSelected && bEnabled) {
        // Inverts the text colour, so black becomes white; the mask keeps the top byte of the
        // COLORREF zero.
        pDC->SetTextColor(~clrText & 0xFFFFFF);
        pDC->FillSolidRect(&rcCentre, clrHighlight);
    } else {
        pDC->SetTextColor(clrText);
        pDC->FillSolidRect(&rcCentre, clrWindow);
    }
    // The skin covers the fills above, the selection colour included, so it has to come before the
    // icon and the text.
    if (!bEnabled) theApp.PaintSkin(pDC, rcItem.left, rcItem.top, rcItem.right, rcItem.bottom, 0, 0, 1);
    if (m_pImageList) m_pImageList->Draw(pDC, pRecord->nImage, CPoint(rcIcon.left + 3, rcIcon.top + 2), ILD_TRANSPARENT);
    pDC->DrawText(strText, &rcText, DT_WORDBREAK | DT_EXPANDTABS);
    if (lpDrawItemStruct->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rcItem);
}

BOOL CIconListBox::OnEraseBkgnd(CDC* pDC)
{
    if (IsWindowEnabled()) return CListBox::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    if (pDC) theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    return TRUE;
}
