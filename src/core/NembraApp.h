#pragma once
// The application object: owns the main window for the whole run.
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include <memory>

class CNembraApp : public CWinApp
{
public:
    CNembraApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    std::unique_ptr<CFrameWnd> m_pMainWnd;
};

extern CNembraApp theApp;
