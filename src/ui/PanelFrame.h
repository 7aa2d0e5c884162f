#pragma once
// What the two docking panels share in painting their own frames: the off-screen picture at
// the window's size, and the raised sizing edge with the gripper.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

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

// A raised 3-D frame around the edge (button highlight, button shadow) with the gripper centred
// in it.
void PaintPanelSizingEdge(CDC* pDC, const CRect& rcEdge);
