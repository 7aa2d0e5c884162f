#include "src/ui/controls/SkinEdit.h"
#include "src/core/ShowError.h"

BEGIN_MESSAGE_MAP(CSkinEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

HBRUSH CSkinEdit::CtlColor(CDC* pDC, UINT nCtlColor)
{
    try {
        if (pDC) pDC->SetBkMode(TRANSPARENT);
        // Display text lets the parent's skin show through; the spin edit keeps the parent's colours.
        return m_nStyle == 0 ? (HBRUSH)GetStockObject(NULL_BRUSH) : nullptr;
    } catch (...) {
        ShowError(423);
        return nullptr;
    }
}

void CSkinEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        // Display text takes no caret and no selection from a click.
        if (m_nStyle == 1) CEdit::OnLButtonDown(nFlags, point);
    } catch (...) {
        ShowError(1098);
    }
}
