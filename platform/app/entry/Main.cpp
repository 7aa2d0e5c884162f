// The process entry point: the Qt application, the C numeric locale, then the program's
// application object through InitInstance, Run and ExitInstance.
#include "platform/app/WinApp.h"
#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    // Numbers in files and on screen are always written "10.5", whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return 1;
    QCoreApplication::setApplicationName(QString::fromLatin1(pApp->m_pszAppName.GetString()));
    // The window manager closing the last window does not end the program; the main frame does.
    qtApp.setQuitOnLastWindowClosed(false);
    pApp->m_argc = argc;
    pApp->m_argv = argv;
    if (!pApp->InitInstance()) return pApp->ExitInstance();
    return pApp->Run();
}
