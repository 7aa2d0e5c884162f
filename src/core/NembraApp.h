#pragma once
// The application object: owns the main window for the whole run.
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include "src/core/Settings.h"
#include "src/print/PrinterList.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include "src/ui/ThumbItem.h"
#include <atomic>

class CWnd;

// Help contexts of the help pages.
#define IDH_CONTENTS 1
#define IDH_CDPRINTER 11
#define IDH_CALIBRATION 18
#define IDH_PRINT 19
#define IDH_READCD 20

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
    // A first run: the values of an earlier installation's registry key (Settings.cpp).
    void ImportRegistrySettings(HKEY hKey) { m_settings.ImportRegistrySettings(hKey); }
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

    // Shared drawing (NembraAppDraw.cpp).
    // The skin pattern (1 or 2; any other value 1) tiled from the origin over the rectangle.
    void PaintSkin(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nOriginX, int nOriginY,
                   int nPattern);
    // The gripper picture centred in the rectangle, magenta left out.
    void DrawGripper(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // Opens the help page of a context in the desktop's browser; TRUE when it was handed over.
    BOOL ShowHelp(CWnd* pWnd, UINT nContextId);
    CDC* m_pSkinDC1 = nullptr;          // pattern 1 (IDB_SKIN1) selected for the whole run
    CDC* m_pSkinDC2 = nullptr;          // pattern 2 (IDB_SKIN2)
    CxImage m_imgGripper;               // IDB_GRIPPER, magenta transparent

    // The image browser's folder scan; the scanner reads the flags on its worker thread.
    std::atomic<BYTE> m_bCancelScan{0};
    std::atomic<BYTE> m_bScanForBrowser{0};
    CThumbList m_arrThumbs;
};

extern CNembraApp theApp;
