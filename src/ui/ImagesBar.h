#pragma once
// The "Images" panel on the right of the main window, which holds the image browser. So far the
// panel itself: its creation, its frame (skin, sizing edge with gripper, caption, the etched
// line under the header row) and the "Toolbars" check mark; the browser, its scroll bar and
// the "Image Search" button come with their own work.
#include "src/ui/PanelBar.h"

class CImagesBar : public CPanelBar
{
    DECLARE_DYNAMIC(CImagesBar)
public:
    CImagesBar();
    // Paints the frame for a window rectangle in screen coordinates (empty: the panel's own).
    // The picture is composed again when the rectangle changed; it reaches the screen only
    // while m_bFramePainted is set.
    void PaintNonClient(CRect rc = CRect(0, 0, 0, 0));

    CRect m_rcPainted = CRect(0, 0, 0, 0);  // the window rectangle the picture was made for

protected:
    void PaintFrame() override { PaintNonClient(); }
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcPaint();
};
