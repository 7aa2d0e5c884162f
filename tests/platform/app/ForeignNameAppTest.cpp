// A file named in a script Windows-1252 lacks, or with bytes that are not UTF-8, through the
// framework: the frame's title and the message boxes show its real name, the window text
// keeps its exact bytes, and the command line and the recent-file list reach the file.
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/window/Dialog.h"
#include "tests/support/NativeNames.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Opens when its file can be read.
class CNameDoc : public CDocument
{
    DECLARE_DYNCREATE(CNameDoc)
public:
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        CFile f;
        return f.Open(lpszPathName, CFile::modeRead);
    }
};
IMPLEMENT_DYNCREATE(CNameDoc, CDocument)

class CNameView : public CView
{
    DECLARE_DYNCREATE(CNameView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CNameView, CView)

class CNameFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CNameFrame)
};
IMPLEMENT_DYNCREATE(CNameFrame, CFrameWnd)

class ForeignNameApp : public ::testing::TestWithParam<NativeName>
{
protected:
    void SetUp() override
    {
        static CWinApp* s_pApp = AfxGetApp() ? AfxGetApp() : new CWinApp("VintrelloTest");
        m_pApp = s_pApp;
        m_pSavedMain = m_pApp->m_pMainWnd;
        m_pApp->m_pMainWnd = nullptr;
        m_file = m_dir.File(GetParam().stem + ".vnt");
        WriteFileBytes(m_file, {'v', 'n', 't'});
    }
    void TearDown() override { m_pApp->m_pMainWnd = m_pSavedMain; }
    QString Shown(const char* pszSuffix) const
    {
        return QString::fromUtf8(GetParam().pszShown) + QString::fromUtf8(pszSuffix);
    }

    CWinApp* m_pApp = nullptr;
    CWnd* m_pSavedMain = nullptr;
    TempDir m_dir;
    std::string m_file;
};

TEST_P(ForeignNameApp, TheFrameTitleShowsTheRealNameAndTheWindowTextKeepsItsBytes)
{
    CSingleDocTemplate tmpl(100, RUNTIME_CLASS(CNameDoc), RUNTIME_CLASS(CNameFrame), RUNTIME_CLASS(CNameView));
    CDocument* pDoc = tmpl.OpenDocumentFile(NameFromNative(m_file), FALSE);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ(NameFromNative(m_file), pDoc->GetPathName());
    EXPECT_EQ(NameFromNative(GetParam().stem + ".vnt"), pDoc->GetTitle());
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pApp->m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    const QString title = pFrame->GetQWidget()->windowTitle();
    EXPECT_TRUE(title.startsWith(Shown(".vnt"))) << title.toStdString();
    CString text;
    pFrame->GetWindowText(text);
    EXPECT_EQ(0, text.Find(pDoc->GetTitle()));
    // Closed as a frame that is not the program's main window, so no quit is left queued.
    m_pApp->m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
}

TEST_P(ForeignNameApp, AMessageBoxShowsTheRealName)
{
    // A quit left queued by an earlier suite's closed main window stops every later modal loop
    // at once; the application's own loop takes it, and leaves the next loops free to run.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    AfxSetMessageBoxHandlerForTesting(nullptr);
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    closer.start(20);
    AfxMessageBox("Cannot open " + NameFromNative(GetParam().stem + ".vnt") + ".", MB_OK);
    closer.stop();
    EXPECT_EQ("Cannot open " + Shown(".vnt."), shown);
}

TEST_P(ForeignNameApp, TheCommandLineNamesTheFile)
{
    const CCommandLineInfo info = ParseArguments(*m_pApp, {"vintrello", m_file});
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
    EXPECT_EQ(NameFromNative(m_file), info.m_strFileName);
    EXPECT_TRUE(CFile::Exists(info.m_strFileName));
}

TEST_P(ForeignNameApp, TheRecentFileListKeepsTheNameThroughTheProfile)
{
    TempDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.Path());
    const CString key = m_pApp->m_pszRegistryKey;
    m_pApp->SetRegistryKey("QuorvikTest");
    m_pApp->LoadStdProfileSettings(4);
    m_pApp->AddToRecentFileList(NameFromNative(m_file));
    m_pApp->SaveStdProfileSettings();
    m_pApp->LoadStdProfileSettings(4);
    const CString back = (*m_pApp->m_pRecentFileList)[0];
    m_pApp->m_pRecentFileList.reset();
    m_pApp->m_pszRegistryKey = key;
    EXPECT_EQ(NameFromNative(m_file), back);
    EXPECT_TRUE(CFile::Exists(back));
}

INSTANTIATE_TEST_SUITE_P(Foreign, ForeignNameApp, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
