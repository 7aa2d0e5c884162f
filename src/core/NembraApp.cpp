#include "src/core/NembraApp.h"

CNembraApp theApp;

CNembraApp::CNembraApp() : CWinApp("Vintrello") {}

BOOL CNembraApp::InitInstance()
{
    m_pMainWnd = std::make_unique<CFrameWnd>();
    if (!m_pMainWnd->Create("Vintrello")) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

int CNembraApp::ExitInstance()
{
    m_pMainWnd.reset();
    return 0;
}
