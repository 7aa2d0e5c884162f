#pragma once
// CWinApp: the one application object. The layer's entry point creates the Qt application,
// then runs InitInstance, Run and ExitInstance of the object the program defines. Run drives
// the message loop and the idle work; the profile lives in the user's registry file.
#include "platform/window/Wnd.h"
#include "platform/app/DocTemplate.h"
#include "platform/app/Document.h"
#include "platform/app/RecentFileList.h"
#include "platform/print/PrintDlg.h"
#include <vector>
#include <memory>

class CIdleDriver;

// What the command line asks for.
class CCommandLineInfo
{
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
    virtual ~CCommandLineInfo() = default;
    // One argument; bFlag when it began with "-" or "/" (the mark left out).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop; returns ExitInstance's code.
    virtual int Run();
    // Called when the message queue is empty with a count that starts at 0 and grows while
    // the answer is TRUE; a new message starts it again at 0.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // The profile: HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, std::vector<BYTE>& data);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes);
    // The path of the profile's key, "Software\<key>\<name>"; empty without a registry key.
    CString GetAppRegistryPath() const;

    // The current printer (WinAppPrinter.cpp): with no device settings yet, those of the
    // default printer are made; pPrintDlg then gets the two handles (still the application's).
    // FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);

    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    void DoWaitCursor(int nCode);       // 1 begins, -1 ends, 0 restores

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    // The print set-up: the printer and its properties become the current printer's settings.
    afx_msg void OnFilePrintSetup();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    // The recent files in place of the first recent-file item of a menu as it opens.
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // Restarts the idle work from count 0 (the layer calls it when a message arrives).
    void KickIdle();
    LONG GetIdleCount() const { return m_lIdleCount; }

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;               // the application's title
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    CString m_pszHelpFilePath;
    CString m_pszExeName;               // the executable's file name
    int m_nCmdShow = SW_SHOWNORMAL;
    int m_argc = 0;
    char** m_argv = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    HGLOBAL m_hDevMode = nullptr;       // the current printer's device mode and device names
    HGLOBAL m_hDevNames = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    LONG m_lIdleCount = 0;
    CIdleDriver* m_pIdleDriver = nullptr;
    friend class CIdleDriver;
};

CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();
void AfxPostQuitMessage(int nExitCode);
#define PostQuitMessage AfxPostQuitMessage
