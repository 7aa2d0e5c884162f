/*
 * Lets a button's text sit on its parent's background by giving a transparent text mode and an
 * empty brush, and has the parent erase beneath it when the enabled state changes.
 */
#include "src/ui/controls/TransparentButton.h"
#include "src/core/ShowError.h"

BEGIN_MESSAGE_MAP(CTransparentButton, CButton)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

HBRUSH CTransparentButton::CtlColor(CDC* pDC, UINT nCtlColor)
{
    try {
        if (pDC) pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)GetStockObject(NULL_BRUSH);
    } catch (...) {
        ShowError(395);
        return nullptr;
    }
}

void CTransparentButton::OnEnable(BOOL bEnable)
{
    try {
        if (CWnd* pParent = GetParent()) {
            CRect rc;
            GetClientRect(&rc);
            ClientToScreen(&rc);
            pParent->ScreenToClient(&rc);
            if (CDC* pDC = pParent->GetWindowDC()) {
                pDC->IntersectClipRect(&rc);
                // Sent rather than posted, so the parent has finished with the DC before it is
                // released.
                pParent->SendMessage(WM_ERASEBKGND, (WPARAM)pDC->m_hDC);
                pParent->ReleaseDC(pDC);
            }
        }
    } catch (...) {
        ShowError(396);
    }
    // Stands outside the try, so the base handling runs even when the repaint has failed.
    CButton::OnEnable(bEnable);
}

BOOL CTransparentButton::OnEraseBkgnd(CDC* pDC)
{
    return CButton::OnEraseBkgnd(pDC);
}
