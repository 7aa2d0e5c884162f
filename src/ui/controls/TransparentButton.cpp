#include "src/ui/controls/TransparentButton.h"
#include "src/core/ShowError.h"

BEGIN_MESSAGE_MAP(CTransparentButton, CButton)
    ON_WM_CTLCOLOR_REFLECT()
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
