#pragma once
// The application object: owns the main window for the whole run.
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"

class CNembraApp : public CWinApp
{
public:
    CNembraApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The image format code (IMAGE_BMP .. IMAGE_TIF) of a file name by its extension; -1 for
    // any other.
    static int GetImageFormat(const CString& strFileName);
};

extern CNembraApp theApp;
