#pragma once
// A label that paints the skin behind its text itself, double-buffered, so it sits on the
// skin without flicker; black text (grey while disabled), or dark grey text on request.
#include "platform/window/Controls.h"
#include "platform/gdi/Dc.h"

class CSkinLabel : public CStatic
{
public:
    BYTE m_bDarkText = 0;               // 0x393939 text, enabled or not
    BYTE m_bEnabled = 1;                // the last state WM_ENABLE brought

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnPaint();
};
