#pragma once
// The program's real start and shut-down in a fresh home folder, for suites that drive the
// whole application: the main frame, its view and document as InitInstance makes them. The
// caller's environment, message-box answers and the application's windows are put back after.
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/window/Dialog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include "tests/support/PopupDriver.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

template <class Pred> bool PumpUntil(Pred pred, int ms)
{
    return PumpEventsUntil(pred, ms);
}

class ApplicationRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHandlerForTesting([this](const CString& text, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
        TakeLastErrorShown();
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd) Stop();
        AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    }
    void Start()
    {
        theApp.m_argc = 0;
        theApp.m_argv = nullptr;
        ASSERT_TRUE(theApp.InitInstance());
    }
    // Keeps the splash window up (its hide timer stopped), so a test that works behind the
    // splash is not overtaken by the start-up stage when a loaded machine makes it slow.
    void HoldSplash() { theApp.m_splash.KillTimer(IDT_SPLASH_CLOSE); }
    // Closes the main window as the user does, then the program's exit. The quit the frame
    // posts is taken by the application's own loop, as in the program: a quit left pending
    // would end every later modal loop of this process at once.
    void Stop()
    {
        CloseMainWindow();
        theApp.ExitInstance();
    }
    void CloseMainWindow()
    {
        if (CWnd* pMain = theApp.m_pMainWnd) pMain->SendMessage(WM_CLOSE);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(5000);
        EXPECT_EQ(0, QCoreApplication::exec()) << "the main window's close posted no quit";
        EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    }
    std::string SettingsFile() const { return m_home.Path() + "/.config/Quorvik Software/Vintrello/settings.ini"; }

    // A fresh home for the whole run, the caller's environment back after it.
    TempDir m_home;
    ScopedEnv m_envHome{"HOME", m_home.Path()};
    ScopedEnv m_envConfig{"XDG_CONFIG_HOME", m_home.Path() + "/.config"};
    ScopedEnv m_envData{"XDG_DATA_HOME", m_home.Path() + "/.local/share"};
    ScopedEnv m_envConfigDirs{"XDG_CONFIG_DIRS", m_home.Path() + "/etc-xdg"};
    std::vector<CString> m_boxes;
};
