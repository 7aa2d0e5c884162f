/*
 * The bar reserves palette space, draws the shared skin as its background and reports its showing
 * and hiding to the Toolbars menu through helpers in MainFrame.
 */
#include "src/ui/ColorToolBar.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/gdi/Dc.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CColorToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CColorToolBar, CToolBar)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CSize CColorToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The palette's room: as tall as the Main tool bar's buttons.
    return CSize(std::max((LONG)CToolBar::CalcFixedLayout(bStretch, bHorz).cx, (LONG)120), 50);
}

BOOL CColorToolBar::OnEraseBkgnd(CDC* pDC)
{
    PaintBarSkin(this, pDC);
    // TRUE tells Windows the background is done, so the default erase cannot cover the skin.
    return TRUE;
}

void CColorToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CheckToolbarsItem(this, ID_VIEW_COLORTOOLBAR, lpwndpos);
}
