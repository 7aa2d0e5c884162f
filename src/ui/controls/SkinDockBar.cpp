#include "src/ui/controls/SkinDockBar.h"
#include "src/core/ShowError.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"

IMPLEMENT_DYNAMIC(CSkinDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CSkinDockBar, CDockBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSkinDockBar::OnEraseBkgnd(CDC* pDC)
{
    try {
        CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParent());
        if (!pFrame) return FALSE;
        // While the Images panel's edge is dragged, or another view than the design view is
        // active (print preview), the dock bar leaves its background alone.
        if (pFrame->m_wndImagesBar.IsTracking()) return FALSE;
        if (!DYNAMIC_DOWNCAST(CNembraView, (CObject*)pFrame->GetActiveView())) return FALSE;
        PaintBarSkin(this, pDC);
    } catch (...) {
        ShowError(249);
    }
    return FALSE;
}
