/*
 * Draws a label's skin and text into a memory bitmap and copies the result to the screen in one
 * step. The erase handler and the null brush keep the background from being filled beforehand.
 * OnEnable stores the state from which OnPaint picks the text colour.
 */
#include "src/ui/controls/SkinLabel.h"
#include "src/ui/controls/ControlText.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/window/PaintDC.h"

BEGIN_MESSAGE_MAP(CSkinLabel, CStatic)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ENABLE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

int CSkinLabel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1) return -1;
    SetFont(&theApp.m_fontUIScaled, TRUE);
    return 0;
}

BOOL CSkinLabel::OnEraseBkgnd(CDC*)
{
    return FALSE;                       // the skin is painted with the text
}

HBRUSH CSkinLabel::CtlColor(CDC*, UINT)
{
    return (HBRUSH)GetStockObject(NULL_BRUSH);
}

void CSkinLabel::OnEnable(BOOL bEnable)
{
    m_bEnabled = bEnable ? 1 : 0;
    // RDW_UPDATENOW runs OnPaint before this call returns, so m_bEnabled has to be set first.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinLabel::OnPaint()
{
    try {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        if (rc.IsRectEmpty()) return;
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        CBitmap* pOldBmp = mem.SelectObject(&bmp);
        theApp.PaintSkin(&mem, 0, 0, rc.Width(), rc.Height(), 0, 0, 1);
        mem.SetTextColor(m_bDarkText ? RGB(0x39, 0x39, 0x39) : m_bEnabled ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
        DrawControlText(this, &mem, (GetStyle() & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : DT_NOCLIP);
        dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
        // bmp is destroyed before mem, and GDI does not delete a bitmap that is still selected
        // into a DC.
        mem.SelectObject(pOldBmp);
    } catch (...) {
        ShowError(400);
    }
}
