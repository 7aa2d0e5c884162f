#pragma once
// The Main tool bar: the part, zoom, Read CD, Insert, guides, undo and redo and print buttons,
// laid out by the main frame for the design's disc layout and case kind; the skin shows
// behind its buttons.
#include "platform/app/ToolBar.h"

class CMainToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CMainToolBar)
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
};
