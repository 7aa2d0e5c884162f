#pragma once
// The label wizard's two-position sheet switch: a 145 x 36 picture whose lit half is the sheet
// shown, "Front" | "Back", or "Case" | "Booklet" for DVD cases. A click chooses the half under
// the mouse and has the wizard lay itself out again.
#include "platform/window/Controls.h"
#include "platform/window/ImageList.h"
#include "platform/gdi/Dc.h"

class CImageToggleButton : public CButton
{
public:
    CImageToggleButton();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The picture shown: 0 "Front" lit, 1 "Back", 2 "Case", 3 "Booklet".
    int GetPictureIndex() const;

    BYTE m_bFront = 1;                  // the first sheet ("Front", or "Booklet") is chosen
    BYTE m_bCaseBooklet = 0;            // the "Case" | "Booklet" pictures
    CImageList m_images;

protected:
    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
};
