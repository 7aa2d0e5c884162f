#include "src/core/NembraApp.h"
#include "src/core/MessageDlg.h"
#include "src/core/ShowError.h"
#include "src/core/DrawUtil.h"
#include "src/model/NembraDoc.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "platform/app/SystemInfo.h"
#include "platform/base/Directory.h"
#include "platform/kits/NewMenu.h"
#include "platform/shell/ShellFolders.h"
#include "platform/window/Clipboard.h"
#include "platform/gdi/FontFamily.h"
#include "platform/window/Resource.h"
#include "platform/window/PaintDC.h"
#include <cmath>

CNembraApp theApp;

BEGIN_MESSAGE_MAP(CNembraApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CNembraApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CNembraApp::CNembraApp() : CWinApp("Vintrello")
{
    RegisterDialogTemplates();
    RegisterAcceleratorTables();
    RegisterMenuTemplates();
    RegisterStringTable();
    for (int& n : m_anPercentTable) n = 0;
    for (float& f : m_afSixtyOver) f = 0;
    for (float& f : m_afSaturationCurve) f = 0;
    for (auto& row : m_anSaturationTable) for (int& n : row) n = 0;
    for (int& n : m_anLightnessTable) n = 0;
}

CNembraApp::~CNembraApp()
{
    FreeResources();
}

BOOL CNembraApp::InitInstance()
{
    try {
        // The program's pictures are in the res folder beside it.
        SetResourceFolder(AfxGetResourceFolder());
        if (m_pszHelpFilePath.IsEmpty()) m_pszHelpFilePath = AfxGetProgramFolder() + "/" + m_pszExeName + ".HLP";

        // 1. The profile lives under the company key.
        SetRegistryKey("Quorvik");

        // 2. The splash window.
        m_splash.Show();

        // 3. Control containment needs no preparation here.
        // 4. GDI+ is a Windows library that a Linux system does not have: the flag stays clear
        //    and the picture browser uses the image kit instead.
        m_bGdiPlus = 0;

        // 5. The platform flags.
        OSVERSIONINFO vi = {};
        vi.dwOSVersionInfoSize = sizeof(vi);
        if (GetVersionEx(&vi)) {
            if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
                if (vi.dwMinorVersion == 0) m_bWin95 = 1;
                else if (vi.dwMinorVersion == 10 || vi.dwMinorVersion == 90) m_bWin98Me = 1;
            } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
                if (vi.dwMajorVersion <= 4) m_bNT4OrOlder = 1;
                if (vi.dwMajorVersion == 6) m_bVista = 1;
            }
        }

        // 6. Folders.
        InitFolders();

        // 7. The help file.
        CString help = m_pszHelpFilePath;
        int n = help.GetLength() >= 4 ? help.GetLength() - 4 : -1;
        if (n >= 0 && help.Mid(n).CompareNoCase(".HLP") == 0) m_pszHelpFilePath = help.Left(n) + ".chm";

        // 8. Wide-character calls.
        m_bUnicodeApi = IsWideCharApiAvailable() ? 1 : 0;

        // 9. Sockets need no start-up on this system.

        // 10. Interface font and screen scale.
        ChooseInterfaceFont(GdiScreenDpi());

        // 11. Profile settings with four recent files.
        LoadStdProfileSettings(4);

        // 12. The icon lists.
        {
            CBitmap bmp16, bmp19;
            if (bmp16.LoadBitmap(IDB_ICONS16) && m_imageList16.Create(16, 16, ILC_COLOR24 | ILC_MASK, 26, 0))
                m_imageList16.Add(&bmp16, RGB(255, 0, 255));
            if (bmp19.LoadBitmap(IDB_ICONS19) && m_imageList19.Create(19, 19, ILC_COLOR24 | ILC_MASK, 41, 0))
                m_imageList19.Add(&bmp19, RGB(255, 0, 255));
        }

        // 13. Settings.
        const CString strLabelsDefault = GetDefaultLabelsFolder();
        const CString strBackgrounds = m_strInstallFolder + "/Backgrounds";
        const BOOL bSettingsRead = m_settings.ReadFromFolder(m_strSettingsFolder);
        if (bSettingsRead) {
            m_bFirstRun = 0;
        } else {
            m_bFirstRun = 1;
            m_settings.m_strLabelsFolder = strLabelsDefault;
            m_settings.m_strBrowseDefaultPath = strBackgrounds;
            if (m_settings.ImportEarlierInstallation()) m_bFirstRun = 0;
        }
        // A damaged file must not steer where designs are written.
        const BOOL bLabelsReplaced = m_settings.ReplaceUnusableFolders(strLabelsDefault, strBackgrounds);
        // The labels folder is made on the first start, as an installer would, and again when
        // the default comes back in place of a damaged one.
        if (!bSettingsRead || bLabelsReplaced) CreateDirectoryPath(m_settings.m_strLabelsFolder);

        // 14. Colour tables.
        BuildLookupTables();

        // 15. The document template.
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CNembraDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CNembraView)));
        CNewFrameWnd::SetMenuDrawMode(2);

        // 16. The command line: its file is opened later; the program always starts with File New.
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        m_strCmdLineFile = cmdInfo.m_strFileName;
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
        if (!ProcessShellCommand(cmdInfo)) return FALSE;

        // 17. The clipboard format of label objects.
        m_cfObject = RegisterClipboardFormat("QuorvikVintrello");

        // 18 - 19. The printers.
        LoadPrinterSettings();
        // 20. The docking panels' gripper, its magenta pixels transparent.
        if (m_imgGripper.LoadResource(IDB_GRIPPER)) {
            m_imgGripper.SetTransIndex(0);
            m_imgGripper.SetTransColor(RGB(0xFF, 0x00, 0xFF));
        }

        // 21. The long-lived memory contexts.
        {
            CClientDC dc(m_pMainWnd);
            m_pSkinDC1 = new CDC;
            m_pSkinDC2 = new CDC;
            m_pScaleDC = new CDC;
            m_pSkinDC1->CreateCompatibleDC(&dc);
            m_pSkinDC2->CreateCompatibleDC(&dc);
            m_pScaleDC->CreateCompatibleDC(&dc);
            if (m_bmpSkin1.LoadBitmap(IDB_SKIN1)) m_pOldSkinBitmap1 = m_pSkinDC1->SelectObject(&m_bmpSkin1);
            if (m_bmpSkin2.LoadBitmap(IDB_SKIN2)) m_pOldSkinBitmap2 = m_pSkinDC2->SelectObject(&m_bmpSkin2);
            m_pSkinDC1->SetStretchBltMode(COLORONCOLOR);
            m_pSkinDC2->SetStretchBltMode(COLORONCOLOR);
            m_pScaleDC->SetStretchBltMode(HALFTONE);
        }

        // 22. The view's start-up stage.
        if (CNembraView* pView = GetActiveView()) pView->OnStartup();
        return TRUE;
    } catch (...) {
        ShowError(279);
        return FALSE;
    }
}

void CNembraApp::InitFolders()
{
    try {
        CString help = m_pszHelpFilePath;
        int n = help.ReverseFind('/');
        m_strInstallFolder = n >= 0 ? help.Left(n) : CString(AfxGetProgramFolder());
        m_strDocumentsFolder = m_strInstallFolder;
        m_strPicturesFolder = m_strInstallFolder;
        m_strSettingsFolder = m_strInstallFolder;
        char path[MAX_PATH];
        if (!m_bWin95) {
            if (SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE)) m_strDocumentsFolder = path;
            if (SHGetSpecialFolderPath(nullptr, path, CSIDL_MYPICTURES, FALSE)) m_strPicturesFolder = path;
        }
        if (SHGetSpecialFolderPath(nullptr, path, CSIDL_APPDATA, FALSE))
            m_strSettingsFolder = CString(path) + "/Quorvik Software/Vintrello";
    } catch (...) {
        ShowError(1091);
    }
}

CString CNembraApp::GetDefaultLabelsFolder()
{
    try {
        return m_bVista ? m_strDocumentsFolder + "/My Labels" : m_strInstallFolder;
    } catch (...) {
        ShowError(1092);
        return CString();
    }
}

void CNembraApp::ChooseInterfaceFont(int nScreenDpi)
{
    m_strUIFontName = GdiFontFamilyExists("Microsoft Sans Serif") ? "Tahoma" : "Arial";
    m_nUIFontSize = 85;
    m_fontUI.DeleteObject();
    m_fontUI.CreatePointFont(85, m_strUIFontName);
    if (nScreenDpi == 96 || nScreenDpi <= 0) {
        m_fDpiScale = 1.0f;
    } else {
        m_fDpiScale = (float)(96.0 / nScreenDpi);
        m_nUIFontSize = (int)(96.0 / nScreenDpi * 85);
    }
    m_fontUIScaled.DeleteObject();
    m_fontUIScaled.CreatePointFont(m_nUIFontSize, m_strUIFontName);
}

void CNembraApp::BuildLookupTables()
{
    // Extended precision throughout; each entry is truncated toward zero when stored.
    for (int k = 0; k <= 510; k++) m_anPercentTable[k] = (int)(100.0L * k / 510.0L);
    m_afSixtyOver[0] = 0.0f;
    for (int k = 1; k <= 255; k++) m_afSixtyOver[k] = (float)(60.0L / k);
    const long double lnHundred = std::log(100.0L);
    for (int i = 0; i <= 100; i++) m_afSaturationCurve[i] = (float)(std::log((long double)(i < 2 ? 2 : i)) / lnHundred);
    for (int i = 0; i <= 100; i++) {
        long double curve = (long double)m_afSaturationCurve[i];
        for (int j = 0; j <= 200; j++) {
            int v = (int)((long double)i + (long double)(j - 100) * curve);
            m_anSaturationTable[i][j] = v < 0 ? 0 : v > 100 ? 100 : v;
        }
    }
    // The constant 2.4 is a double widened to extended precision, as the arithmetic was written.
    const double kLightStep = 2.4;
    for (int j = 0; j <= 200; j++) m_anLightnessTable[j] = (int)((long double)(j - 100) * (long double)kLightStep);
    m_anLightnessTable[0] = -255;
    m_anLightnessTable[200] = 255;
}

CNembraView* CNembraApp::GetActiveView() const
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
    if (!pFrame) return nullptr;
    return DYNAMIC_DOWNCAST(CNembraView, (CObject*)pFrame->GetActiveView());
}

CDocument* CNembraApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    try {
        // The recent-file list and the shell open into the one design document by the design
        // reader itself; before the main window has a document the framework makes one.
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
        CNembraDoc* pDoc = pFrame ? DYNAMIC_DOWNCAST(CNembraDoc, pFrame->GetActiveDocument()) : nullptr;
        if (!pDoc)
            return CWinApp::OpenDocumentFile(lpszFileName);
        // The design reader itself never asks, so unsaved changes are offered for saving here
        // before another design replaces them. Cancel keeps them and the list entry alike.
        if (!pDoc->SaveModified())
            return pDoc;
        // Null tells the recent-file list that the file did not open.
        return pDoc->OpenDesignFile(lpszFileName) ? pDoc : nullptr;
    } catch (...) {
        ShowError(281);
        return nullptr;
    }
}

BOOL CNembraApp::OnIdle(LONG lCount)
{
    int nStep = 0;
    try {
        CNembraView* pView = GetActiveView();
        if (!m_strPendingInput.IsEmpty()) {
            CString text = m_strPendingInput;
            m_strPendingInput.Empty();
            // Only a text or track list takes typed characters.
            const CRichChild* pCurrent = pView ? pView->GetSelectedObject() : nullptr;
            if (pCurrent && pCurrent->IsTextKind()) {
                pView->BeginUndoRecord();
                pView->m_wndObjectEditor.InsertText(text);
                pView->EndUndoRecord();
            }
            return TRUE;
        }
        nStep = 1;
        if (m_bPendingRelayout) {
            m_bPendingRelayout = 0;
            if (pView) pView->m_wndObjectEditor.RefreshObject(TRUE, TRUE);
            return TRUE;
        }
        nStep = 2;
        if (m_bRepaintParts) {
            m_bRepaintParts = 0;
            if (pView) {
                pView->m_bWaitCursor = FALSE;
                if (pView->m_strCurPage != "1") {
                    for (const char* part : {"Front Cover", "Back Cover"}) {
                        CRichChild* p = pView->FindObject(part);
                        if (p && p->m_strPage == pView->m_strCurPage) pView->RepaintObject(p, TRUE);
                    }
                } else {
                    if (CRichChild* p = pView->FindObject("Disc 1")) pView->RepaintObject(p, TRUE);
                    if (pView->m_strDiscLayout == "Double") {
                        if (CRichChild* p = pView->FindObject("Disc 2")) pView->RepaintObject(p, TRUE);
                    }
                }
                pView->m_bWaitCursor = TRUE;
            }
        }
        nStep = 6;
        if (!CWinApp::OnIdle(lCount)) {
            nStep = 7;
            return CWinApp::OnIdle(lCount);
        }
        return TRUE;
    } catch (...) {
        ShowError(280, nStep);
        return FALSE;
    }
}

int CNembraApp::ExitInstance()
{
    try {
        // settings.ini: when it cannot be made the folder is made and the write tried once more,
        // and a second failure is silent; a write that fails throws, and is told below.
        if (!m_strSettingsFolder.IsEmpty()) m_settings.WriteToFolder(m_strSettingsFolder);
        if (m_splash.m_hWnd) m_splash.DestroyWindow();
        FreeResources();
        return CWinApp::ExitInstance();
    } catch (...) {
        ShowError(922);
        return 0;
    }
}

void CNembraApp::FreeResources()
{
    m_fontUI.DeleteObject();
    m_fontUIScaled.DeleteObject();
    FreePrinterHandles();
    if (m_pSkinDC1) {
        if (m_pOldSkinBitmap1) m_pSkinDC1->SelectObject(m_pOldSkinBitmap1);
        delete m_pSkinDC1;
        m_pSkinDC1 = nullptr;
        m_pOldSkinBitmap1 = nullptr;
    }
    if (m_pSkinDC2) {
        if (m_pOldSkinBitmap2) m_pSkinDC2->SelectObject(m_pOldSkinBitmap2);
        delete m_pSkinDC2;
        m_pSkinDC2 = nullptr;
        m_pOldSkinBitmap2 = nullptr;
    }
    // The scaling context lives to the end of the run.
    delete m_pScaleDC;
    m_pScaleDC = nullptr;
    m_bmpSkin1.DeleteObject();
    m_bmpSkin2.DeleteObject();
}

void CNembraApp::OnAppAbout()
{
    m_strMsgText = "Vintrello\r\nLabels for discs and their cases.";
    m_nMsgIcon = 4;
    m_strMsgButtons = "OK`";
    m_bMsgDontShow = 0;
    m_strMsgTitle = " About Vintrello";
    CMessageDlg dlg;
    dlg.DoModal();
}
