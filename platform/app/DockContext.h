#pragma once
// CDockContext: moves one bar between the frame's dock bars and floating mini frames. A drag
// follows the mouse with the bar's outline, drawn in frameless top-level windows; the drop docks
// the bar on a dock bar that takes it, else floats it there; Esc puts everything back.
#include "platform/base/Geometry.h"
#include "platform/window/WinDef.h"

class CControlBar;
class CDockBar;
class CFrameWnd;
class CWnd;

class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar);
    ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // Begins a drag with the mouse at ptScreen; the bar takes the mouse until the button is let
    // go or Esc is pressed.
    void StartDrag(CPoint ptScreen);
    // Floats a docked bar where it last floated (or beside where it sits), docks a floating one
    // where it was docked last.
    void ToggleDocking();

    // The drag, while it runs (the bar forwards its mouse and key messages here).
    BOOL IsDragging() const { return m_bDragging; }
    void Move(CPoint ptScreen);
    void EndDrag(CPoint ptScreen);
    void CancelDrag();
    // The outline's rectangle (screen) while a drag runs, and whether it is on screen.
    CRect GetOutlineRect() const { return m_rcOutline; }
    BOOL IsOutlineShown() const;

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = nullptr;
    // Where the bar floated last (screen) and the dock bar it came from last.
    CPoint m_ptMRUFloatPos = CPoint(-1, -1);
    UINT m_uMRUDockID = 0;

private:
    // The dock bar under the point that allows the bar, or nullptr.
    CDockBar* DockBarAt(CPoint ptScreen) const;
    CRect OutlineFor(CPoint ptScreen, CDockBar** ppDockBar) const;
    void ShowOutline(const CRect& rc);
    void HideOutline();
    void StopTracking();

    BOOL m_bDragging = FALSE;
    CPoint m_ptStart;                       // where the drag began
    CRect m_rcStart;                        // the bar's window then (screen)
    CSize m_sizeHorz, m_sizeVert, m_sizeFloat;
    CRect m_rcOutline;
    CWnd* m_pOutline[4] = {nullptr, nullptr, nullptr, nullptr};   // the four sides
};
