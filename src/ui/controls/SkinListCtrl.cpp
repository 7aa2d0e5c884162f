/*
 * Chooses at each paint between the list's own drawing and a bare skin.
 */
#include "src/ui/controls/SkinListCtrl.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/window/PaintDC.h"

IMPLEMENT_DYNAMIC(CSkinListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CSkinListCtrl, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CSkinListCtrl::OnPaint()
{
    try {
        // This test comes before any CPaintDC: BeginPaint would validate the update region and
        // leave the control's own painting nothing to draw.
        if (IsWindowEnabled()) {
            Default();
            return;
        }
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        theApp.PaintSkin(&dc, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    } catch (...) {
        ShowError(440);
    }
}
