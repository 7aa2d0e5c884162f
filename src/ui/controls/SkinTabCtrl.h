#pragma once
// Tab controls on the skin: CSkinTabCtrl shows the skin around its tabs; CStyledTabCtrl draws
// each tab itself, on the skin, once a class-wide look is chosen (the Print dialog's).
#include "platform/window/TabCtrl.h"
#include "platform/gdi/Dc.h"

class CSkinTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(CSkinTabCtrl)
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
};

class CStyledTabCtrl : public CSkinTabCtrl
{
    DECLARE_DYNAMIC(CStyledTabCtrl)
public:
    // The look of the controls subclassed from now on: the flags, or 0 without bEnable. Any
    // look makes the tabs owner-drawn.
    static void SetLookFlags(BOOL bEnable, int nFlags);
    static int m_nLookFlags;

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
