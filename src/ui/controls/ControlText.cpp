/*
 * Draws a control's window text with DrawText, then reselects the previous font; the background
 * mode stays transparent for the caller.
 */
#include "src/ui/controls/ControlText.h"

void DrawControlText(CWnd* pWnd, CDC* pDC, UINT nFormat)
{
    CString strText;
    pWnd->GetWindowText(strText);
    CRect rc;
    pWnd->GetClientRect(&rc);
    CFont* pFont = pWnd->GetFont();
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rc, nFormat);
    if (pOldFont) pDC->SelectObject(pOldFont);
}
