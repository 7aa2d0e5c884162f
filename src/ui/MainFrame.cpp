#include "src/ui/MainFrame.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"

IMPLEMENT_DYNCREATE(CMainFrame, CNewFrameWnd)

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    try {
        RECT rcWork;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
        cs.x = 0;
        cs.y = 0;
        cs.cx = rcWork.right;
        cs.cy = rcWork.bottom;
        return CNewFrameWnd::PreCreateWindow(cs);
    } catch (...) {
        ShowError(187);
        return FALSE;
    }
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    try {
        // Hidden whatever was asked: the start-up stage shows the window with its placement.
        CNewFrameWnd::ActivateFrame(SW_HIDE);
    } catch (...) {
        ShowError(166);
    }
}

BOOL CMainFrame::DestroyWindow()
{
    try {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        if (m_hWnd && GetWindowPlacement(&wp)) {
            // A minimized window comes back normal at the next start.
            if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWNORMAL;
            if (wp.showCmd == SW_HIDE) wp.showCmd = theApp.m_settings.m_wpMainFrame.showCmd;
            theApp.m_settings.m_wpMainFrame = wp;
        }
        return CNewFrameWnd::DestroyWindow();
    } catch (...) {
        ShowError(176);
        return FALSE;
    }
}
