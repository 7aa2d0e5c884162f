#pragma once
// One of the main frame's four dock bars: the framework's dock bar on the skin, its tiles
// lined up with the frame's so the skin runs on unbroken across the edges.
#include "platform/app/DockBar.h"

class CSkinDockBar : public CDockBar
{
    DECLARE_DYNAMIC(CSkinDockBar)
public:
    CSkinDockBar() : CDockBar(FALSE) {}

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
};
