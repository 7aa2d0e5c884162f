/*
 * The application object and what hangs on it: start-up from the command line, the Qt event loop,
 * idle work, documents opened through templates, and settings under the application's registry
 * key. The constructor publishes the object through g_pApp and hooks it into the window code; the
 * destructor undoes both. KickIdle starts a zero timer that calls OnIdle until it returns FALSE,
 * which is how the main window's command states are refreshed. The profile functions need
 * SetRegistryKey first: without it reads give the default or fail, and writes return FALSE.
 * ExitInstance saves the recent files and drops the templates.
 */
#include "platform/app/WinApp.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/Registry.h"
#include "platform/base/ResourceDir.h"
#include "platform/base/private/QtString.h"
#include "platform/window/Cursor.h"
#include "platform/window/Dialog.h"
#include "platform/window/private/MessageHooks.h"
#include "platform/window/private/ModalState.h"
#include "platform/window/private/WndBridge.h"
#include <QApplication>
#include <QTimer>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;

BOOL AppPreTranslate(MSG* pMsg)
{
    return g_pApp ? g_pApp->PreTranslateMessage(pMsg) : FALSE;
}

void AppKickIdle()
{
    if (g_pApp) g_pApp->KickIdle();
}
}

// Runs the idle work whenever the event queue has been emptied, as the message loop does.
class CIdleDriver
{
public:
    explicit CIdleDriver(CWinApp* pApp) : m_pApp(pApp)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Tick(); });
    }
    void Kick()
    {
        // Counting from 0 again makes the next tick a first pass, even when the timer is already
        // running.
        m_pApp->m_lIdleCount = 0;
        if (!m_timer.isActive() && QCoreApplication::instance()) m_timer.start();
    }
    void Tick()
    {
        // Modal loops do not run the application's idle work.
        if (AfxGetModalDepth() > 0) {
            // A running zero timer would keep a modal loop busy; the next Kick starts it again.
            m_timer.stop();
            return;
        }
        // With the base OnIdle one kick gives two ticks: pass 0 returns TRUE, pass 1 returns FALSE
        // and stops the timer. An override that keeps returning TRUE keeps it running.
        if (!m_pApp->OnIdle(m_pApp->m_lIdleCount++)) m_timer.stop();
    }
    CWinApp* m_pApp;
    QTimer m_timer;
};

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName ? lpszAppName : ""), m_pszExeName(AfxGetProgramName())
{
    g_pApp = this;
    // The profile's files live in a folder named for the application.
    RegSetApplicationName(m_pszAppName);
    AfxSetWindowHooks(&AppPreTranslate, &AppKickIdle);
}

CWinApp::~CWinApp()
{
    // The driver goes first, since its timer calls into this object.
    delete m_pIdleDriver;
    m_pIdleDriver = nullptr;
    m_templates.clear();
    // Another application object may have taken over since; its pointer and hooks must stay.
    if (g_pApp == this) {
        g_pApp = nullptr;
        AfxSetWindowHooks(nullptr, nullptr);
        RegSetApplicationName(nullptr);
    }
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp ? g_pApp->m_pszAppName.GetString() : "";
}

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

void AfxPostQuitMessage(int nExitCode)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // QCoreApplication::exit does nothing before the event loop runs. Queued, the call waits
        // for the loop, so a quit posted during start-up still ends Run.
        QMetaObject::invokeMethod(app, [nExitCode]() { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (!m_pMainWnd && !QCoreApplication::instance()) return ExitInstance();
    KickIdle();
    QApplication::exec();
    return ExitInstance();
}

void CWinApp::KickIdle()
{
    if (!QCoreApplication::instance()) return;
    // Made on first use: a global application object is constructed before the Qt application its
    // timer needs.
    if (!m_pIdleDriver) m_pIdleDriver = new CIdleDriver(this);
    m_pIdleDriver->Kick();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // The framework's own idle work: the main window's command states, once per idle pass.
    if (lCount <= 0) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
            m_pMainWnd->OnUpdateCmdUI(TRUE);
        }
        // TRUE asks for one more pass, in which an override can do its own work at counts of 1 and
        // up.
        return TRUE;
    }
    return FALSE;
}

int CWinApp::ExitInstance()
{
    if (!m_pszRegistryKey.IsEmpty()) SaveStdProfileSettings();
    // The documents are closed by now; their templates go with the run.
    m_templates.clear();
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    HWND hStop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(hStop, pMsg);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate) m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CDocTemplate* t = GetFirstDocTemplate();
    // The first template opens every file, whatever its type; without a template the result is
    // null.
    return t ? t->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    for (auto& t : m_templates) {
        if (!t->SaveAllModified()) return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (auto& t : m_templates) t->CloseAllDocuments(bEndSession);
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag) {
        CString p = pszParam;
        p.MakeLower();
        if (p == "nologo") m_bShowSplash = FALSE;
        else if (p == "embedding") { m_bShowSplash = FALSE; m_bRunEmbedded = TRUE; }
        else if (p == "automation") { m_bShowSplash = FALSE; m_bRunAutomated = TRUE; }
        else if (p == "p") m_nShellCommand = FilePrint;
        return;
    }
    // The first name wins and later ones are ignored. Only FileNew turns into FileOpen, so -p
    // stays a print command whether it comes before or after the name.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < m_argc && m_argv; i++) {
        const char* a = m_argv[i];
        if (!a) continue;
        // Command-line arguments are native bytes; a file name among them must reach its file.
        CString arg = NameFromNative(a);
        // "-x" is a switch; "/x" too unless it is a path (it holds another "/" or names a file).
        BOOL bFlag = a[0] == '-' && a[1];
        // Here /p is a switch, /home/a.txt is a path by its second slash, and /notes is a switch
        // unless a file of that name exists. A lone - or / counts as a name.
        if (a[0] == '/' && a[1] && !std::strchr(a + 1, '/') && !CFile::Exists(arg)) bFlag = TRUE;
        // Both -nologo and --nologo arrive as nologo.
        if (bFlag) arg = arg.Mid(a[1] == '-' ? 2 : 1);
        rCmdInfo.ParseParam(arg, bFlag, i == m_argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The application's own File New when it has one, else the framework's.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        // A start without a main window counts as failed, even when the command was carried out.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(rCmdInfo.m_strFileName)) return FALSE;
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // The program shows its own file dialog and opens by path.
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(pCmdUI);
    else pCmdUI->Enable(FALSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList) return FALSE;
    // The ids run on from ID_FILE_MRU_FILE1: an id two above it stands for entry 2, the third
    // file.
    int n = (int)nID - (int)ID_FILE_MRU_FILE1;
    CString path = (*m_pRecentFileList)[n];
    if (path.IsEmpty()) return FALSE;
    // A file that fails to open leaves the list; the command still counts as handled.
    if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(n);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_pszRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszProfileName = m_pszAppName;
    // The name may have been changed since construction.
    RegSetApplicationName(m_pszAppName);
}

CString CWinApp::GetAppRegistryPath() const
{
    if (m_pszRegistryKey.IsEmpty()) return CString();
    // Key K and application A give Software\K\A; the application name is used while no profile
    // name is set.
    return "Software\\" + m_pszRegistryKey + "\\" + (m_pszProfileName.IsEmpty() ? m_pszAppName : m_pszProfileName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // At most 16 entries are kept; 0 leaves no list, and OnUpdateRecentFileMenu then greys the
    // item.
    if (nMaxMRU > 16) nMaxMRU = 16;
    m_pRecentFileList.reset();
    if (nMaxMRU > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    if (!m_pszRegistryKey.IsEmpty() && RegHiveTooLarge(HKEY_CURRENT_USER)) {
        CString msg;
        msg.Format("The profile file %s is larger than %u MiB and was not read. It is left as it is.",
                   RegUserHivePath().GetString(), (unsigned)(REG_MAX_HIVE_FILE >> 20));
        AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

// Only a call with bCreate makes a missing section, so a mere read leaves no empty keys behind.
// The caller closes the key it gets; null means no application path, no section name or a failed
// registry call.
static HKEY OpenSection(const CString& appPath, LPCTSTR lpszSection, bool bCreate)
{
    if (appPath.IsEmpty() || !lpszSection) return nullptr;
    CString path = appPath + "\\" + lpszSection;
    HKEY h = nullptr;
    LONG r = bCreate ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                                      nullptr, &h, nullptr)
                     : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &h);
    return r == ERROR_SUCCESS ? h : nullptr;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString def = lpszDefault ? lpszDefault : "";
    HKEY h = OpenSection(GetAppRegistryPath(), lpszSection, false);
    if (!h) return def;
    DWORD type = 0, size = 0;
    CString result = def;
    // The first call asks only for the size; a missing, empty or non-text value keeps the default.
    if (RegQueryValueEx(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
        // The extra zero byte ends a string that was stored without its terminator.
        std::vector<BYTE> buf(size + 1, 0);
        if (RegQueryValueEx(h, lpszEntry, nullptr, &type, buf.data(), &size) == ERROR_SUCCESS)
            result = (const char*)buf.data();
    }
    RegCloseKey(h);
    return result;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    CString appPath = GetAppRegistryPath();
    if (appPath.IsEmpty() || !lpszSection) return FALSE;
    if (!lpszEntry) {
        // No entry: the whole section goes.
        HKEY hApp = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, appPath, 0, KEY_WRITE, &hApp) != ERROR_SUCCESS) return FALSE;
        LONG r = RegDeleteKey(hApp, lpszSection);
        RegCloseKey(hApp);
        return r == ERROR_SUCCESS;
    }
    HKEY h = OpenSection(appPath, lpszSection, lpszValue != nullptr);
    // A missing section has nothing to delete, which counts as success; for a write it is a
    // failure.
    if (!h) return lpszValue == nullptr;
    LONG r;
    if (!lpszValue) r = RegDeleteValue(h, lpszEntry);
    else r = RegSetValueEx(h, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)std::strlen(lpszValue) + 1);
    RegCloseKey(h);
    // An entry that was already absent counts as deleted.
    return r == ERROR_SUCCESS || (!lpszValue && r == ERROR_FILE_NOT_FOUND);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY h = OpenSection(GetAppRegistryPath(), lpszSection, false);
    if (!h) return (UINT)nDefault;
    DWORD type = 0, value = 0, size = sizeof(value);
    UINT result = (UINT)nDefault;
    // Only a DWORD of exactly four bytes replaces the default. A stored -1 comes back as
    // 0xFFFFFFFF, which the caller casts to int to get -1 again.
    if (RegQueryValueEx(h, lpszEntry, nullptr, &type, (LPBYTE)&value, &size) == ERROR_SUCCESS && type == REG_DWORD
        && size == sizeof(value))
        result = value;
    RegCloseKey(h);
    return result;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY h = OpenSection(GetAppRegistryPath(), lpszSection, true);
    if (!h) return FALSE;
    DWORD v = (DWORD)nValue;
    LONG r = RegSetValueEx(h, lpszEntry, 0, REG_DWORD, (const BYTE*)&v, sizeof(v));
    RegCloseKey(h);
    return r == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, std::vector<BYTE>& data)
{
    // Cleared first, so data is empty on every failure.
    data.clear();
    HKEY h = OpenSection(GetAppRegistryPath(), lpszSection, false);
    if (!h) return FALSE;
    DWORD type = 0, size = 0;
    BOOL ok = FALSE;
    if (RegQueryValueEx(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        data.resize(size);
        // An entry of zero bytes is a success with empty data, so the return value tells it from a
        // missing one.
        ok = RegQueryValueEx(h, lpszEntry, nullptr, &type, size ? data.data() : nullptr, &size) == ERROR_SUCCESS;
        data.resize(ok ? size : 0);
    }
    RegCloseKey(h);
    return ok;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes)
{
    HKEY h = OpenSection(GetAppRegistryPath(), lpszSection, true);
    if (!h) return FALSE;
    LONG r = RegSetValueEx(h, lpszEntry, 0, REG_BINARY, pData, nBytes);
    RegCloseKey(h);
    return r == ERROR_SUCCESS;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return AfxLoadIcon(nIDResource);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return AfxLoadCursor(nIDResource);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // A null instance asks for a system cursor such as IDC_ARROW, not one of the program's own
    // resources.
    return ::LoadCursor(nullptr, lpszCursorName);
}

void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) AfxBeginWaitCursor();
    else if (nCode < 0) AfxEndWaitCursor();
}
