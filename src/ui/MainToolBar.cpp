#include "src/ui/MainToolBar.h"
#include "src/core/NembraApp.h"

IMPLEMENT_DYNAMIC(CMainToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CMainToolBar, CToolBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CMainToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The skin continues from the frame's corner, so neighbouring bars join.
    CPoint ptOrigin(0, 0);
    if (CWnd* pFrame = GetParent()) {
        pFrame->ClientToScreen(&ptOrigin);
        ScreenToClient(&ptOrigin);
    }
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, ptOrigin.x, ptOrigin.y, 1);
    return TRUE;
}
