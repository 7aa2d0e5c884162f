#include "platform/app/WinApp.h"
#include <QApplication>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const char* lpszAppName)
    : m_pszAppName(lpszAppName ? lpszAppName : "")
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run()
{
    QApplication::exec();
    return ExitInstance();
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}
