/*
 * Handles only the painting of a static: OnPaint draws the text unclipped and fills no background,
 * and exceptions end in ShowError.
 */
#include "src/ui/controls/TransparentStatic.h"
#include "src/ui/controls/ControlText.h"
#include "src/core/ShowError.h"
#include "platform/window/PaintDC.h"

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CTransparentStatic::OnPaint()
{
    try {
        CPaintDC dc(this);
        DrawControlText(this, &dc, DT_NOCLIP);
    } catch (...) {
        ShowError(380);
    }
}
