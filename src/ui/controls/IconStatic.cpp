/*
 * Paints a static control with just its icon; CPaintDC validates the window even without one, so
 * WM_PAINT does not keep coming back.
 */
#include "src/ui/controls/IconStatic.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Cursor.h"
#include "src/core/ShowError.h"

BEGIN_MESSAGE_MAP(CIconStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CIconStatic::OnPaint()
{
    try {
        CPaintDC dc(this);
        if (HICON hIcon = GetIcon()) DrawIcon(dc.m_hDC, 0, 0, hIcon);
    } catch (...) {
        ShowError(378);
    }
}
