#pragma once
// An owner-drawn check box on the skin: a 13 x 13 box picture (empty, ticked, or ticked on grey
// while disabled) and the window text beside it. It keeps its own check state.
#include "platform/window/Controls.h"
#include "platform/window/ImageList.h"
#include "platform/gdi/Dc.h"

class CBitmapCheckBox : public CButton
{
public:
    CBitmapCheckBox();

    BOOL GetCheck() const { return m_bChecked == 1; }
    void SetCheck(int nCheck);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    BYTE m_bChecked = 0;
    CImageList m_images;                // 0 empty, 1 ticked, 2 ticked on grey

protected:
    // The press toggled the state; a release outside the box, which reports no click, takes
    // the toggle back, so the box shows what its parent was last told.
    BYTE m_bPressToggled = 0;
    void TogglePressed();

    DECLARE_MESSAGE_MAP()
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
};
