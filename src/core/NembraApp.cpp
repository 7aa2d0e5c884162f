#include "src/core/NembraApp.h"

CNembraApp theApp;

CNembraApp::CNembraApp() : CWinApp("Vintrello") {}

BOOL CNembraApp::InitInstance()
{
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, "Vintrello")) {
        delete pFrame;
        return FALSE;
    }
    m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    return TRUE;
}

int CNembraApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
