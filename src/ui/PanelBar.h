#pragma once
// What the two docking panels share: they paint their own frame (skin, raised sizing edge with
// the gripper, caption) from a picture at the window's size, erase nothing, keep their item in
// the "Toolbars" pop-up checked while shown, and have the design view fit its part again after
// a drag of their edge.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/kits/SizingControlBar.h"

// The picture a panel composes its frame in; Remake gives a new bitmap of that size, selected
// into the context, the old one freed.
class CPanelFramePicture
{
public:
    CPanelFramePicture() = default;
    CPanelFramePicture(const CPanelFramePicture&) = delete;
    CPanelFramePicture& operator=(const CPanelFramePicture&) = delete;
    ~CPanelFramePicture() { Free(); }

    CDC* Remake(int cx, int cy);
    // Copies the picture to the window's context at (0, 0).
    void CopyTo(CDC* pDC) const;
    void Free();

    CDC m_dc;
    CBitmap m_bmp;
    CSize m_size = CSize(0, 0);

private:
    CBitmap* m_pOldBitmap = nullptr;
};

class CPanelBar : public CSizingControlBar
{
    DECLARE_DYNAMIC(CPanelBar)
public:
    CPanelFramePicture m_frame;
    // Cleared by the main frame while it lays itself out, set again after.
    BYTE m_bFramePainted = 1;

protected:
    // nToolbarsItem: the panel's command in the "Toolbars" pop-up; nPaintError: the message
    // number of a failed WM_PAINT.
    CPanelBar(UINT nToolbarsItem, int nPaintError) : m_nToolbarsItem(nToolbarsItem), m_nPaintError(nPaintError) {}
    // Paints the frame for the panel's window rectangle now.
    virtual void PaintFrame() = 0;
    // A raised 3-D frame around the edge (button highlight, button shadow) with the gripper
    // centred in it.
    static void PaintSizingEdge(CDC* pDC, const CRect& rcEdge);
    void OnTrackingEnded(BOOL bMovedX) override;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnDestroy();

private:
    UINT m_nToolbarsItem;
    int m_nPaintError;
};
