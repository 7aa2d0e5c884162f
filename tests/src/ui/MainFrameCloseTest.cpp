// Closing the main window: the placement kept for the next start (a minimized window as a
// normal one), and a failure while keeping it reported without keeping the window open.
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/base/Exceptions.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The application's settings, put back after each test.
class MainFrameClose : public ::testing::Test
{
protected:
    MainFrameClose() : m_oldSettings(theApp.m_settings) { TakeLastErrorShown(); }
    ~MainFrameClose() override { theApp.m_settings = m_oldSettings; }
    CSettings m_oldSettings;
};

class CFailingSaveFrame : public CMainFrame
{
protected:
    void SaveFrameState() override { throw CMemoryException(); }
};

TEST_F(MainFrameClose, AFailedSaveIsReportedAndTheWindowClosesAllTheSame)
{
    auto* pFrame = new CFailingSaveFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    const HWND hWnd = pFrame->m_hWnd;
    // The frame frees itself with its window.
    EXPECT_TRUE(pFrame->DestroyWindow());
    EXPECT_FALSE(CWnd::IsWindowHandle(hWnd));
    EXPECT_EQ("Error 176", TakeLastErrorShown());
}

struct ShowCase { int nShow; UINT nSaved; const char* pszName; };
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.pszName << " saved as " << c.nSaved; }
class MainFramePlacement : public MainFrameClose, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MainFramePlacement, IsKeptWithAShowStateThatDoesNotStartMinimized)
{
    const ShowCase& c = GetParam();
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    pFrame->ShowWindow(c.nShow);
    theApp.m_settings.m_wpMainFrame.showCmd = 7;
    EXPECT_TRUE(pFrame->DestroyWindow());
    EXPECT_EQ(c.nSaved, theApp.m_settings.m_wpMainFrame.showCmd);
    EXPECT_TRUE(TakeLastErrorShown().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ShowStates, MainFramePlacement, ::testing::Values(
    ShowCase{SW_SHOWMINIMIZED, SW_SHOWNORMAL, "Minimized"},
    ShowCase{SW_SHOWNORMAL, SW_SHOWNORMAL, "Normal"},
    ShowCase{SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, "Maximized"}),
    [](const auto& info) { return std::string(info.param.pszName); });

}
