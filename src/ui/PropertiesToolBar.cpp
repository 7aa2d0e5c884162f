/*
 * Gives the bar a fixed height of 50 and a width of at least 240, paints its background through
 * PaintBarSkin, and passes each change of window position to CheckToolbarsItem.
 */
#include "src/ui/PropertiesToolBar.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/gdi/Dc.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertiesToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CPropertiesToolBar, CToolBar)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CSize CPropertiesToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The controls' room: as tall as the Main tool bar's buttons.
    return CSize(std::max((LONG)CToolBar::CalcFixedLayout(bStretch, bHorz).cx, (LONG)240), 50);
}

BOOL CPropertiesToolBar::OnEraseBkgnd(CDC* pDC)
{
    PaintBarSkin(this, pDC);
    // Nonzero tells Windows that the background is already painted.
    return TRUE;
}

void CPropertiesToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CheckToolbarsItem(this, ID_VIEW_PROPERTIESTOOLBAR, lpwndpos);
}
