#pragma once
// A check box or radio button whose text sits on the dialog's skin.
#include "platform/window/Controls.h"
#include "platform/gdi/Dc.h"

class CTransparentButton : public CButton
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    // The parent repaints its skin under the button first, so the text drawn in the other
    // state leaves no trace.
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
};
