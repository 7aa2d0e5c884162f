#pragma once
// The "Text Editor" panel on the left of the main window, where the album fields are typed. So
// far the panel itself: its creation, its frame (skin, sizing edge with gripper, caption), the
// "Toolbars" check mark and the track grid's column minimums the frame sizes it by; the field
// edits and the grid's window come with their own work.
#include "src/album/TrackListGrid.h"
#include "src/ui/PanelBar.h"

class CTextEditorBar : public CPanelBar
{
    DECLARE_DYNAMIC(CTextEditorBar)
public:
    CTextEditorBar();
    // Paints the frame for a window rectangle in screen coordinates (all 0: the panel's own);
    // the picture is composed again only when the rectangle changed.
    void DrawFrame(CRect rc = CRect(0, 0, 0, 0));

    CTrackListGrid m_wndTrackGrid;
    CRect m_rcFrameCache = CRect(0, 0, 0, 0);   // the window rectangle the picture was made for

protected:
    void PaintFrame() override { DrawFrame(); }
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
};
