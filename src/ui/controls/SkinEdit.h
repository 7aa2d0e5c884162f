#pragma once
// An edit on the skin: style 0 shows text over the parent's skin and ignores the mouse (the
// message box's text); style 1 is the numeric value box of a value slider, its parent.
#include "platform/window/Controls.h"
#include "platform/gdi/Dc.h"

class CSkinEdit : public CEdit
{
    DECLARE_DYNAMIC(CSkinEdit)
public:
    int m_nStyle = 0;

    // Style 1: Up, Down, Page Up and Page Down step the slider; only digits, Backspace, "+"
    // and "-" are typed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnUpdate();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
};
