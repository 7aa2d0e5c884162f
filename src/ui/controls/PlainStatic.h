#pragma once
// A static that erases nothing and draws its text on what lies beneath, centred when its
// style says SS_CENTER.
#include "platform/window/Controls.h"

class CPlainStatic : public CStatic
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
};
