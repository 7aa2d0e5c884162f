#pragma once
// An edit on the skin: style 0 shows text over the parent's skin and ignores the mouse (the
// message box's text); style 1 is a numeric spin edit.
#include "platform/window/Controls.h"
#include "platform/gdi/Dc.h"

class CSkinEdit : public CEdit
{
public:
    int m_nStyle = 0;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
};
