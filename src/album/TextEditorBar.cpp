/*
 * Composes the panel's frame into an off-screen picture and copies that to the window. DrawFrame
 * rebuilds the picture when the window rectangle differs from the cached one or no picture exists
 * yet; otherwise it just copies. Exceptions end in ShowError and do not leave the methods.
 */
#include "src/album/TextEditorBar.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"

IMPLEMENT_DYNAMIC(CTextEditorBar, CPanelBar)

BEGIN_MESSAGE_MAP(CTextEditorBar, CPanelBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CTextEditorBar::CTextEditorBar() : CPanelBar(ID_VIEW_TEXTEDITOR, 961) {}

int CTextEditorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class must succeed first; -1 makes the window's creation fail.
    if (CPanelBar::OnCreate(lpCreateStruct) == -1) return -1;
    try {
        m_szMinVert = CSize(21, 100);
    } catch (...) {
        ShowError(229);
    }
    return 0;
}

void CTextEditorBar::DrawFrame(CRect rc)
{
    try {
        if (!m_hWnd || !IsWindowVisible()) return;
        if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0) GetWindowRect(&rc);
        // The rectangle is in screen coordinates, so moving the panel rebuilds the picture just as
        // resizing does.
        if (rc != m_rcFrameCache || !m_frame.m_dc.GetSafeHdc()) {
            m_rcFrameCache = rc;
            const CRect rcWindow(0, 0, rc.Width(), rc.Height());
            const CRect rcClient = ClientInWindow(rcWindow);
            if (CDC* pDC = m_frame.Remake(rcWindow.Width(), rcWindow.Height())) {
                theApp.PaintSkin(pDC, 0, 0, rcWindow.right, rcWindow.bottom, 0, 0, 1);
                // The sizing edge faces the view on the right.
                const CRect rcEdge(rcWindow.right - kEdge, rcWindow.top, rcWindow.right, rcWindow.bottom - 1);
                pDC->FillSolidRect(rcEdge.left - 1, rcEdge.top, 1, rcEdge.Height(), GetSysColor(COLOR_BTNFACE));
                PaintSizingEdge(pDC, rcEdge);
                if (rcClient.Width() > 0) {
                    const int nSaved = pDC->SaveDC();
                    // Limits the caption to the top 25 rows and the client width. The caption's
                    // rectangle is 4 pixels wider, and that excess is cut off here. RestoreDC
                    // lifts the clip again.
                    pDC->IntersectClipRect(rcClient.left, 0, rcClient.right, 25);
                    PaintCaption(pDC, CRect(rcClient.left, 0, rcClient.right + 4, rcClient.bottom));
                    pDC->RestoreDC(nSaved);
                }
            }
        }
        CWindowDC dc(this);
        m_frame.CopyTo(&dc);
    } catch (...) {
        ShowError(960);
    }
}
