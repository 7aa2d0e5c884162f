#pragma once
// The application object: owns the main window for the whole run.
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include "src/core/Settings.h"

class CNembraApp : public CWinApp
{
public:
    CNembraApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The image format code (IMAGE_BMP .. IMAGE_TIF) of a file name by its extension; -1 for
    // any other.
    static int GetImageFormat(const CString& strFileName);

    // Settings and folders.
    CSettings m_settings;               // read from settings.ini at start, written at exit
    CString m_strSettingsFolder;        // settings.ini, printer.ini, printerCD.ini, labels.ini
    CString m_strInstallFolder;         // the program folder
    CString m_strDocumentsFolder;       // the user's documents
    CString m_strCmdLineFile;           // the design named on the command line, opened at start
    BOOL m_bVista = FALSE;              // Windows Vista or later: the labels folder rules of its
                                        // documents folder apply
};

extern CNembraApp theApp;
