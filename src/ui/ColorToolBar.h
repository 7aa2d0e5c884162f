#pragma once
// The Color tool bar: the colour palette and the "Custom Color" button that give the selected
// object its colour. Its palette and button come with their own work; until then the bar is
// an empty stretch of skin that keeps its place and its "Toolbars" check mark.
#include "platform/app/ToolBar.h"

class CColorToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CColorToolBar)
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
};
