#pragma once
// CWinApp: the one application object. The layer's entry point creates the Qt application,
// then runs InitInstance, Run and ExitInstance of the object the program defines.
#include "platform/base/Object.h"

class CWinApp : public CObject
{
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();                  // the message loop; returns ExitInstance's code
    virtual int ExitInstance() { return 0; }

    CString m_pszAppName;               // the application's title
    int m_argc = 0;
    char** m_argv = nullptr;
};

CWinApp* AfxGetApp();
