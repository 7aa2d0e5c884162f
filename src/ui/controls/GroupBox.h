#pragma once
// A group box that draws its own frame and caption on the dialog's skin. It is disabled, so it
// never takes the focus or a click.
#include "platform/window/Controls.h"

class CGroupBox : public CButton
{
public:
    BYTE m_bBlackEdge = 0;              // a black line along the bottom and the right edge too

protected:
    // The frame's rectangle and top line for a caption of height nCaptionHeight: the window
    // rectangle in client coordinates narrowed by the extended edge styles.
    CRect GetFrameRect(int nCaptionHeight, int* pTopLine) const;
    // Where the caption's gap on the top line starts and ends, for a caption nWidth wide.
    void GetCaptionGap(const CRect& rcFrame, int nWidth, int* pX0, int* pX1) const;

    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
};
