/*
 * Paints a static's text from OnPaint alone, the erase handler having left the background
 * untouched.
 */
#include "src/ui/controls/PlainStatic.h"
#include "src/ui/controls/ControlText.h"
#include "src/core/ShowError.h"
#include "platform/window/PaintDC.h"

BEGIN_MESSAGE_MAP(CPlainStatic, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPlainStatic::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CPlainStatic::OnPaint()
{
    try {
        CPaintDC dc(this);
        // The type is a number under the mask, not a flag: SS_ICON (3) also contains the bit of
        // SS_CENTER (1).
        const BOOL bCentre = (GetStyle() & SS_TYPEMASK) == SS_CENTER;
        DrawControlText(this, &dc, DT_NOCLIP | (bCentre ? DT_CENTER : 0));
    } catch (...) {
        ShowError(401);
    }
}
