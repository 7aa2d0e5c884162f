/*
 * Puts the frame's skin behind the tool bar's buttons and ties the bar's menu check mark to its
 * visibility.
 */
#include "src/ui/MainToolBar.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/gdi/Dc.h"

IMPLEMENT_DYNAMIC(CMainToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CMainToolBar, CToolBar)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

BOOL CMainToolBar::OnEraseBkgnd(CDC* pDC)
{
    PaintBarSkin(this, pDC);
    // TRUE tells Windows the background is already drawn.
    return TRUE;
}

void CMainToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CheckToolbarsItem(this, ID_VIEW_MAINTOOLBAR, lpwndpos);
}
