#pragma once
// The Properties tool bar: the controls for the selected object's font, text, picture and
// track-list properties. Its controls come with their own work; until then the bar is an
// empty stretch of skin that keeps its place and its "Toolbars" check mark.
#include "platform/app/ToolBar.h"

class CPropertiesToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CPropertiesToolBar)
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
};
