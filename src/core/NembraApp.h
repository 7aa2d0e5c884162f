#pragma once
// The application object: owns the main window for the whole run.
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include "src/core/Settings.h"
#include "src/print/PrinterList.h"
#include "platform/base/Geometry.h"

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

    // Printers (NembraAppPrinters.cpp). Printer 0 prints on sheets of label paper, printer 1
    // directly on discs; each keeps its device mode and names in its own file.
    void PrinterIniFile(HGLOBAL hDevMode, HGLOBAL hDevNames, int nPrinter);
    static HGLOBAL CopyGlobalBlock(HGLOBAL hBlock);
    void SelectPrinter(int nPrinter);
    // The Properties button beside a printer list (its window text is the chosen printer;
    // null keeps the printer as it is).
    void EditPrinterProperties(CWnd* pParent, CWnd* pPrinterCombo, int nPrinter);
    void SetPrinterByName(const CString& strDevice, int nPrinter);
    CString GetPrinterName(int nPrinter);           // empty without device settings
    int FindPrinterIndex(const CString& strDevice);
    void ChangePrinter(const CString& strDevice, int nPrinter);
    void ReadPageMetrics();
    BOOL GetPaperBins(HGLOBAL hDevMode, HGLOBAL hDevNames, CStringArray& arrBinNames, CWordArray& arrBins);
    // The start-up's printer step: both printer files, then the default printer for every
    // handle still empty, the paper printer made current and measured; or m_bNoPrinter.
    void LoadPrinterSettings();
    void FreePrinterHandles();

    CPrinterList m_printerList;
    HGLOBAL m_hPaperDevMode = nullptr;
    HGLOBAL m_hPaperDevNames = nullptr;
    HGLOBAL m_hDiscDevMode = nullptr;
    HGLOBAL m_hDiscDevNames = nullptr;
    CRect m_rcPrintableA4;              // thousandths of an inch, portrait
    CRect m_rcPrintableLetter;
    BYTE m_bNoPrinter = 0;
};

extern CNembraApp theApp;
