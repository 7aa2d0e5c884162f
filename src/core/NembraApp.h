#pragma once
// The application object: starts the program in a fixed order, does the deferred work of the
// idle passes, writes the settings at exit, and is the store that every part of the program
// shares (settings, folders, interface fonts, icon lists, skin contexts, colour tables, the
// next message box, and the fields through which dialogs and workers meet).
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include "platform/window/ImageList.h"
#include "src/core/Settings.h"
#include "src/core/SplashWnd.h"
#include "src/print/PrinterList.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include "src/ui/ThumbItem.h"
#include <atomic>

class CWnd;
class CNembraView;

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
    ~CNembraApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    // Opens a design by path into the active design document (OpenDesignFile); that document,
    // or null when the design was not opened.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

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
    CString m_strPicturesFolder;
    BYTE m_bFirstRun = 0;               // no settings.ini and no earlier installation
    UINT m_cfObject = 0;                // clipboard format "QuorvikVintrello"

    // Start-up pieces (NembraApp.cpp).
    void InitFolders();
    CString GetDefaultLabelsFolder();
    void BuildLookupTables();
    void ChooseInterfaceFont(int nScreenDpi);
    // The main frame's active design view, or null.
    CNembraView* GetActiveView() const;

    // The platform, as the version query tells it.
    BYTE m_bWin95 = 0;
    BYTE m_bWin98Me = 0;
    BYTE m_bNT4OrOlder = 0;
    BYTE m_bUnicodeApi = 0;
    BYTE m_bGdiPlus = 0;

    // Interface.
    CString m_strUIFontName;
    int m_nUIFontSize = 85;             // tenths of a point, scaled for the screen
    CFont m_fontUI;                     // 8.5 points
    CFont m_fontUIScaled;               // m_nUIFontSize
    float m_fDpiScale = 1.0f;           // 96 / the screen's horizontal dots per inch
    int m_nScreenDpiX = 96;
    int m_nScreenDpiY = 96;
    CImageList m_imageList16;
    CImageList m_imageList19;
    CDC* m_pScaleDC = nullptr;          // stretch mode HALFTONE, borrowed for scaled drawing
    CBitmap m_bmpSkin1;
    CBitmap m_bmpSkin2;
    CBitmap* m_pOldSkinBitmap1 = nullptr;
    CBitmap* m_pOldSkinBitmap2 = nullptr;
    CSplashWnd m_splash;

    // The next message box (CMessageDlg).
    CString m_strMsgText;
    int m_nMsgIcon = 0;
    CString m_strMsgButtons;
    BYTE m_bMsgDontShow = 0;
    CString m_strMsgTitle;

    // Hand-over to the idle passes and the watching timers.
    CString m_strPendingInput;          // typed into the in-place editor, not yet inserted
    BYTE m_bPendingRelayout = 0;
    BYTE m_bRepaintParts = 0;
    BYTE m_bImageTipPending = 1;
    BYTE m_bSkipFrontSheet = 0;
    int m_nThumbSize = 110;
    int m_nThumbCellHeight = 132;
    std::atomic<int> m_nImageRenderState{0};    // 0 idle, 1 running, 2 another pass wanted
    std::atomic<BYTE> m_bImageRendered{0};

    // Colour-adjustment tables.
    int m_anPercentTable[511];
    float m_afSixtyOver[256];
    float m_afSaturationCurve[101];
    int m_anSaturationTable[101][201];
    int m_anLightnessTable[201];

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
    // A printer position in dots as thousandths of an inch, truncated toward zero.
    static int DotsToUnits(int nDots, float fUnitsPerDot);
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

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnAppAbout();
    void FreeResources();
};

extern CNembraApp theApp;
