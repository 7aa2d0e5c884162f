// The application framework: commands route from the frame through the active view and its
// document to the application, update handlers decide what is enabled, the profile keeps
// values and the four recent files in the user's registry file, and the command line names
// a file even when its path starts with "/".
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"
#include "platform/base/Registry.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Dialog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each handler below appends its own tag, so the contents show who ran and in what order. It
// outlives a single test, so SetUp clears it.
std::vector<std::string> g_route;

class CRouteDoc : public CDocument
{
    // The document template creates document, frame and view from their runtime classes, which is
    // why all three need the DYNCREATE macros.
    DECLARE_DYNCREATE(CRouteDoc)
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnDocCmd() { g_route.push_back("doc"); }
    afx_msg void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Reached only if 40005 runs although OnUpdateOff disables it; the tag "off" would then show
    // up in g_route.
    afx_msg void OnOff() { g_route.push_back("off"); }
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND(40002, &CRouteDoc::OnDocCmd)
    ON_COMMAND(40005, &CRouteDoc::OnOff)
    ON_UPDATE_COMMAND_UI(40005, &CRouteDoc::OnUpdateOff)
END_MESSAGE_MAP()

class CRouteView : public CView
{
    DECLARE_DYNCREATE(CRouteView)
public:
    void OnDraw(CDC*) override {}
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnViewCmd() { g_route.push_back("view"); }
    // The view and the frame both map 40004, and their different tags tell which of them took the
    // command.
    afx_msg void OnShared() { g_route.push_back("view-shared"); }
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND(40001, &CRouteView::OnViewCmd)
    ON_COMMAND(40004, &CRouteView::OnShared)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CRouteFrame)
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnFrameCmd() { g_route.push_back("frame"); }
    afx_msg void OnShared() { g_route.push_back("frame-shared"); }
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
    ON_COMMAND(40003, &CRouteFrame::OnFrameCmd)
    ON_COMMAND(40004, &CRouteFrame::OnShared)
END_MESSAGE_MAP()

class AppFramework : public ::testing::Test
{
protected:
    // All tests share one application object, kept in a function static. What they change on it is
    // saved here and put back in TearDown, so no test depends on the one before.
    void SetUp() override
    {
        // The platform's suites have no program: an application object of their own.
        static CWinApp* s_pApp = AfxGetApp() ? AfxGetApp() : new CWinApp("VintrelloTest");
        m_pApp = s_pApp;
        ASSERT_NE(nullptr, m_pApp);
        m_pSavedMain = m_pApp->m_pMainWnd;
        m_strSavedKey = m_pApp->m_pszRegistryKey;
        m_strSavedProfile = m_pApp->m_pszProfileName;
        // Starts without a main window, because the routing tests look for the frame they open in
        // this member.
        m_pApp->m_pMainWnd = nullptr;
        g_route.clear();
    }
    void TearDown() override
    {
        // The profile's key and list and the quiet message boxes go back however a test ends.
        m_pApp->m_pMainWnd = m_pSavedMain;
        // Drops the list a profile test loaded, so it can't show up in the next test.
        m_pApp->m_pRecentFileList.reset();
        m_pApp->m_pszRegistryKey = m_strSavedKey;
        m_pApp->m_pszProfileName = m_strSavedProfile;
        // Also replaces any handler a test installed that refers to its local variables, which are
        // gone by now.
        AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    }
    CWinApp* m_pApp = nullptr;
    CWnd* m_pSavedMain = nullptr;
    CString m_strSavedKey, m_strSavedProfile;
};

TEST_F(AppFramework, CommandsRouteViewDocumentFrameAndStopAtTheFirstHandler)
{
    CSingleDocTemplate tmpl(100, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame), RUNTIME_CLASS(CRouteView));
    // The null path asks for a new, untitled document, and FALSE keeps the frame hidden. The frame
    // itself is then picked up from m_pMainWnd.
    CDocument* pDoc = tmpl.OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(nullptr, pDoc);
    CRouteFrame* pFrame = DYNAMIC_DOWNCAST(CRouteFrame, m_pApp->m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    ASSERT_NE(nullptr, pFrame->GetActiveView());
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    EXPECT_EQ("Untitled", pDoc->GetTitle());
    // SendMessage returns only after the handler has run, so g_route is complete when it is
    // compared. The first three ids have one handler each; 40004 has two, and only the view's may
    // run.
    for (UINT id : {40001u, 40002u, 40003u, 40004u}) pFrame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ((std::vector<std::string>{"view", "doc", "frame", "view-shared"}), g_route);
    // A command whose update handler disables it does not run.
    pFrame->SendMessage(WM_COMMAND, 40005, 0);
    // Still the four tags from the loop above; a fifth would mean that OnOff ran.
    EXPECT_EQ(4u, g_route.size());
    CCmdUI state;
    state.m_nID = 40005;
    // TRUE asks for the item to be disabled when no handler is found. Here there is an update
    // handler, and it does the disabling itself.
    state.DoUpdate(pFrame, TRUE);
    EXPECT_FALSE(state.m_bEnabled);
    CCmdUI none;
    none.m_nID = 40099;
    none.DoUpdate(pFrame, TRUE);
    EXPECT_FALSE(none.m_bEnabled);          // no handler anywhere: disabled
    CCmdUI handled;
    handled.m_nID = 40003;
    // 40003 has a command handler but no update handler, and the command handler alone is enough
    // to keep it enabled.
    handled.DoUpdate(pFrame, TRUE);
    EXPECT_TRUE(handled.m_bEnabled);
    // The window goes while tmpl, a local of this test, still exists.
    pFrame->DestroyWindow();
    EXPECT_EQ(nullptr, m_pApp->m_pMainWnd);
}

TEST_F(AppFramework, FrameKeysBecomeCommandsAfterTheFocusWindowsHadTheirTurn)
{
    // VK_F1 + 4 is VK_F5, as the function key codes follow one another. So Ctrl+K stands for the
    // frame's command and F5 for the view's.
    static const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'K', 40003}, {FVIRTKEY, VK_F1 + 4, 40001}};
    // The table is registered under 100, the id the template below is given too, and that ties the
    // keys to the template's frame.
    AfxRegisterAcceleratorTable(100, keys, 2);
    CSingleDocTemplate tmpl(100, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame), RUNTIME_CLASS(CRouteView));
    ASSERT_NE(nullptr, tmpl.OpenDocumentFile(nullptr, FALSE));
    CRouteFrame* pFrame = DYNAMIC_DOWNCAST(CRouteFrame, m_pApp->m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    // The keys go to the view's widget, not the frame's, so they must travel up from the focus
    // window before they become commands.
    QWidget* view = pFrame->GetActiveView()->GetQWidget();
    QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "\x0b");
    QApplication::sendEvent(view, &ctrlK);
    // Without Ctrl the key matches no table entry, so three key presses leave only two tags.
    QKeyEvent plainK(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
    QApplication::sendEvent(view, &plainK);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(view, &f5);
    EXPECT_EQ((std::vector<std::string>{"frame", "view"}), g_route);
    pFrame->DestroyWindow();
}

TEST_F(AppFramework, ProfileKeepsValuesAndFourRecentFiles)
{
    TempDir home;
    // Moves the registry file into the temporary folder, so the test neither reads nor changes the
    // user's own. Being declared after home, it is also destroyed before it.
    ScopedEnv config("XDG_CONFIG_HOME", home.Path());
    m_pApp->SetRegistryKey("QuorvikTest");
    EXPECT_EQ("Software\\QuorvikTest\\" + m_pApp->m_pszAppName, m_pApp->GetAppRegistryPath());
    EXPECT_EQ("none", m_pApp->GetProfileString("Section", "Missing", "none"));
    EXPECT_EQ(7u, m_pApp->GetProfileInt("Section", "Missing", 7));
    EXPECT_TRUE(m_pApp->WriteProfileString("Section", "Name", "Value"));
    EXPECT_TRUE(m_pApp->WriteProfileInt("Section", "Count", -3));
    EXPECT_EQ("Value", m_pApp->GetProfileString("Section", "Name"));
    // The profile returns unsigned numbers, so -3 comes back as 4294967293, the same 32 bits.
    EXPECT_EQ((UINT)-3, m_pApp->GetProfileInt("Section", "Count", 0));
    // A text is no number.
    EXPECT_EQ(9u, m_pApp->GetProfileInt("Section", "Name", 9));

    m_pApp->LoadStdProfileSettings(4);
    ASSERT_NE(nullptr, m_pApp->m_pRecentFileList);
    // The newest file goes first and only four stay. After "/e.vnt" the list is e, d, c, b, with a
    // pushed out; adding "/b.vnt" again moves it to the front instead of listing it twice, giving
    // b, e, d, c.
    for (const char* f : {"/a.vnt", "/b.vnt", "/c.vnt", "/d.vnt", "/e.vnt", "/b.vnt"}) m_pApp->AddToRecentFileList(f);
    m_pApp->SaveStdProfileSettings();
    m_pApp->LoadStdProfileSettings(4);
    // Taken after the second load, so the checks below read what came back from the profile.
    CRecentFileList& mru = *m_pApp->m_pRecentFileList;
    EXPECT_EQ("/b.vnt", mru[0]);
    EXPECT_EQ("/e.vnt", mru[1]);
    EXPECT_EQ("/d.vnt", mru[2]);
    EXPECT_EQ("/c.vnt", mru[3]);
    // An index past the four entries gives an empty string.
    EXPECT_EQ("", mru[4]);
    EXPECT_EQ("/b.vnt", m_pApp->GetProfileString("Recent File List", "File1"));
}

// The application object names the profile's folder after itself; a profile file too large
// to read is told once at start, and neither read nor written over at exit.
TEST_F(AppFramework, AProfileFileTooLargeIsToldAndLeftAsItIs)
{
    TempDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.Path());
    const std::string file = home.File("vintrellotest/registry.reg");
    // Checked before the file is written, so that the oversized file lies exactly where the
    // profile will look for it.
    EXPECT_EQ(file, std::string(RegUserHivePath()));
    std::filesystem::create_directories(home.File("vintrellotest"));
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\QuorvikTest\\VintrelloTest\\Recent File List]\n"
                       "\"File1\"=\"/kept.vnt\"\n";
    // Pads the text to one byte over the limit: a header of 110 bytes gets REG_MAX_HIVE_FILE - 109
    // newlines. Blank lines add no entries, so size is all that sets this file apart.
    text += std::string(REG_MAX_HIVE_FILE - text.size() + 1, '\n');
    WriteFileBytes(file, std::vector<uint8_t>(text.begin(), text.end()));

    std::vector<CString> boxes;
    // Collects the texts instead of showing a box, and answers as if OK had been pressed.
    AfxSetMessageBoxHandlerForTesting([&](const CString& strText, UINT) {
        boxes.push_back(strText);
        return IDOK;
    });
    m_pApp->SetRegistryKey("QuorvikTest");
    m_pApp->LoadStdProfileSettings(4);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(-1, boxes[0].Find(file.c_str()));
    EXPECT_NE(-1, boxes[0].Find("larger than 8 MiB"));
    ASSERT_NE(nullptr, m_pApp->m_pRecentFileList);
    // The file does hold "/kept.vnt", so an empty first entry shows that nothing was read from it.
    EXPECT_EQ("", (*m_pApp->m_pRecentFileList)[0]);
    // Gives the list something to save, so the unchanged bytes below mean that the save was held
    // back, not that there was nothing to write.
    m_pApp->AddToRecentFileList("/new.vnt");
    m_pApp->SaveStdProfileSettings();
    EXPECT_FALSE(m_pApp->WriteProfileString("Section", "Name", "Value"));
    const std::vector<uint8_t> after = ReadFileBytes(file);
    EXPECT_TRUE(std::vector<uint8_t>(text.begin(), text.end()) == after);
    // Neither the save nor the failed write told the user a second time.
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(AppFramework, CommandLineNamesTheFileEvenWithALeadingSlash)
{
    // Both arguments start with "/": the first is taken as a switch and turns the splash off, the
    // second as a path, with its space kept.
    const CCommandLineInfo info = ParseArguments(*m_pApp, {"vintrello", "/nologo", "/home/user/My Labels/cd.vnt"});
    EXPECT_FALSE(info.m_bShowSplash);
    EXPECT_EQ("/home/user/My Labels/cd.vnt", info.m_strFileName);
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
}

TEST(ClipboardFormats, OneIdPerNameWhateverItsCase)
{
    UINT a = RegisterClipboardFormat("QuorvikVintrello");
    // Registered clipboard formats start at 0xC000, above the predefined ones.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(a, RegisterClipboardFormat("quorvikvintrello"));
    EXPECT_NE(a, RegisterClipboardFormat("Other"));
    // An empty name can't be registered, and 0 reports the failure.
    EXPECT_EQ(0u, RegisterClipboardFormat(""));
    // The name keeps the spelling of its first registration, although the lower-case one came
    // later.
    EXPECT_EQ("QuorvikVintrello", GetClipboardFormatName(a));
}

} // namespace
