/*
 * The panel composes its frame in an off-screen picture, m_frame, and copies that to the window.
 * PaintNonClient does both steps, and m_bFramePainted decides whether the second one happens.
 * CMainFrame::RecalcLayout uses this to prepare the picture for a coming size and show it after
 * the move.
 */
#include "src/ui/ImagesBar.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"

IMPLEMENT_DYNAMIC(CImagesBar, CPanelBar)

BEGIN_MESSAGE_MAP(CImagesBar, CPanelBar)
    ON_WM_CREATE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CImagesBar::CImagesBar() : CPanelBar(ID_VIEW_IMAGETOOLBAR, 445) {}

int CImagesBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPanelBar::OnCreate(lpCreateStruct) == -1) return -1;
    try {
        // A thumbnail cell 100 high gives a minimum height of 140. DockImagesBarByDefault uses the
        // same sum for the docked height.
        m_szMinVert = CSize(21, theApp.m_nThumbCellHeight + 40);
    } catch (...) {
        ShowError(220);
    }
    // An error in the sizing above is reported, but the panel is still created.
    return 0;
}

void CImagesBar::PaintNonClient(CRect rc)
{
    try {
        if (!m_hWnd || !IsWindowVisible()) return;
        if (rc.IsRectEmpty()) GetWindowRect(&rc);
        // The comparison covers position as well as size, so a moved panel is composed again too.
        if (rc != m_rcPainted || !m_frame.m_dc.GetSafeHdc()) {
            m_rcPainted = rc;
            const CRect rcWindow(0, 0, rc.Width(), rc.Height());
            const CRect C = ClientInWindow(rcWindow);
            if (CDC* pDC = m_frame.Remake(rcWindow.Width(), rcWindow.Height())) {
                theApp.PaintSkin(pDC, 0, 0, rcWindow.right, rcWindow.bottom, 0, 0, 1);
                // The sizing edge faces the view on the left, as wide as the kit's gripper.
                const CRect rcStrip(0, 1, kEdge, rcWindow.bottom - 1);
                pDC->FillSolidRect(rcStrip.right - 1, rcStrip.top, 1, rcStrip.Height(), GetSysColor(COLOR_3DDKSHADOW));
                PaintSizingEdge(pDC, CRect(rcStrip.left, rcStrip.top, rcStrip.right - 1, rcStrip.bottom));
                if (!C.IsRectEmpty()) {
                    PaintCaption(pDC, CRect(C.left, 0, C.right + 5, C.bottom));
                    // The etched line under the header row, each stroke without its end point.
                    CPen penShadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
                    CPen penLight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                    CPen* pOld = pDC->SelectObject(&penShadow);
                    // LineTo leaves out its end point. With C.left 10 and C.right 110, the shadow
                    // row runs from x 108 down to 11, and the next stroke adds x 10.
                    pDC->MoveTo(C.right - 2, C.top + 35);
                    pDC->LineTo(C.left, C.top + 35);
                    pDC->LineTo(C.left, C.top + 37);
                    pDC->SelectObject(&penLight);
                    pDC->MoveTo(C.left + 1, C.top + 36);
                    pDC->LineTo(C.right - 1, C.top + 36);
                    pDC->LineTo(C.right - 1, C.top + 34);
                    // The old pen goes back before penShadow and penLight are destroyed, since a
                    // pen must not be deleted while selected.
                    pDC->SelectObject(pOld);
                }
            }
        }
        // While the flag is clear the picture stays in memory, ready for the call that follows the
        // move.
        if (!m_bFramePainted) return;
        CWindowDC dc(this);
        m_frame.CopyTo(&dc);
    } catch (...) {
        ShowError(958);
    }
}

void CImagesBar::OnNcPaint()
{
    // The panel paints its frame with the client area, in PaintNonClient.
}
