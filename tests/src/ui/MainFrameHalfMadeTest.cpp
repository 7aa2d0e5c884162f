// A main frame whose creation stops at one of its bars: "Error 174" is shown, and closing it
// touches only the bars that were made and keeps the layout of the last whole run; a whole
// frame keeps its own layout and has its CD-ROM drives counted.
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/app/DockState.h"
#include "platform/base/Exceptions.h"
#include "platform/window/CreateHook.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The bar whose window the layer refuses to make, or throws while making.
UINT g_nFailingBar = 0;
bool g_bThrow = false;

BOOL FailOneBar(const CREATESTRUCT& cs)
{
    if (!(cs.style & WS_CHILD) || (UINT)(UINT_PTR)cs.hMenu != g_nFailingBar) return TRUE;
    if (g_bThrow) throw CMemoryException();
    return FALSE;
}

CControlBarInfo Bar(UINT nID, BOOL bVisible, CPoint pt)
{
    CControlBarInfo info;
    info.m_nBarID = nID;
    info.m_bVisible = bVisible;
    info.m_pointPos = pt;
    return info;
}

struct StepCase { const char* pszName; UINT nFailingBar; bool bThrow; };
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << "bar " << c.nFailingBar << (c.bThrow ? " throws" : " is refused");
}

// Each test has its own configuration folder with the layout of an earlier whole run, and
// the settings, first-run flag, profile key and creation hook back after.
class MainFrameHalfMade : public ::testing::TestWithParam<StepCase>
{
protected:
    MainFrameHalfMade()
        : m_env("XDG_CONFIG_HOME", m_dir.File("config")), m_bOldFirstRun(theApp.m_bFirstRun),
          m_oldSettings(theApp.m_settings), m_strOldKey(theApp.m_pszRegistryKey)
    {
        theApp.m_pszRegistryKey = "HalfMadeFrameTest";
        theApp.m_bFirstRun = FALSE;
        m_earlier.m_arrBarInfo = {Bar(IDW_COLORTOOLBAR, TRUE, CPoint(777, 0)), Bar(IDW_MAINTOOLBAR, TRUE, CPoint(0, 0)),
                                  Bar(IDW_PROPERTIESTOOLBAR, FALSE, CPoint(0, 0))};
        EXPECT_TRUE(m_earlier.SaveState("Toolbars"));
        TakeLastErrorShown();
    }
    ~MainFrameHalfMade() override
    {
        AfxSetCreateWindowHook(m_pfnOldHook);
        theApp.m_bFirstRun = m_bOldFirstRun;
        theApp.m_settings = m_oldSettings;
        theApp.m_pszRegistryKey = m_strOldKey;
        g_nFailingBar = 0;
        g_bThrow = false;
    }
    CDockState SavedState() const
    {
        CDockState state;
        state.LoadState("Toolbars");
        return state;
    }

    TempDir m_dir;
    ScopedEnv m_env;
    BYTE m_bOldFirstRun;
    CSettings m_oldSettings;
    CString m_strOldKey;
    CDockState m_earlier;
    AFX_CREATEWINDOWHOOK m_pfnOldHook = AfxSetCreateWindowHook(nullptr);
};

TEST_P(MainFrameHalfMade, ShowsError174AndClosingTouchesOnlyTheBarsThatWereMade)
{
    const StepCase& c = GetParam();
    g_nFailingBar = c.nFailingBar;
    g_bThrow = c.bThrow;
    AfxSetCreateWindowHook(FailOneBar);
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    AfxSetCreateWindowHook(nullptr);
    EXPECT_EQ("Error 174", TakeLastErrorShown());
    EXPECT_FALSE(pFrame->m_bBarsMade);
    // The bars are made in this order; those before the failing one exist, it and later ones not.
    const struct { const CControlBar* pBar; UINT nID; } bars[] = {
        {&pFrame->m_wndColorBar, IDW_COLORTOOLBAR}, {&pFrame->m_wndMainBar, IDW_MAINTOOLBAR},
        {&pFrame->m_wndPropertiesBar, IDW_PROPERTIESTOOLBAR}, {&pFrame->m_wndTextEditorBar, IDW_TEXTEDITOR},
        {&pFrame->m_wndImagesBar, IDW_IMAGES}};
    bool bBefore = true;
    for (const auto& bar : bars) {
        if (bar.nID == c.nFailingBar) bBefore = false;
        EXPECT_EQ(bBefore, bar.pBar->m_hWnd != nullptr) << "bar " << bar.nID;
    }
    // The frame still runs its idle pass and lays itself out with what it has.
    pFrame->RecalcLayout();
    pFrame->UpdateMainToolBar();
    const HWND hWnd = pFrame->m_hWnd;
    EXPECT_TRUE(pFrame->DestroyWindow());
    EXPECT_FALSE(CWnd::IsWindowHandle(hWnd));
    EXPECT_TRUE(TakeLastErrorShown().IsEmpty());
    // The layout of the last whole run stays as it was.
    EXPECT_TRUE(m_earlier.m_arrBarInfo == SavedState().m_arrBarInfo);
}

INSTANTIATE_TEST_SUITE_P(AtABar, MainFrameHalfMade, ::testing::Values(
    StepCase{"ColorBarRefused", IDW_COLORTOOLBAR, false},
    StepCase{"ColorBarThrows", IDW_COLORTOOLBAR, true},
    StepCase{"MainBarRefused", IDW_MAINTOOLBAR, false},
    StepCase{"MainBarThrows", IDW_MAINTOOLBAR, true},
    StepCase{"PropertiesBarRefused", IDW_PROPERTIESTOOLBAR, false},
    StepCase{"PropertiesBarThrows", IDW_PROPERTIESTOOLBAR, true},
    StepCase{"TextEditorPanelRefused", IDW_TEXTEDITOR, false},
    StepCase{"ImagesPanelThrows", IDW_IMAGES, true}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(MainFrameHalfMade, AWholeFrameCountsItsDrivesAndKeepsItsOwnLayout)
{
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    EXPECT_TRUE(TakeLastErrorShown().IsEmpty());
    EXPECT_TRUE(pFrame->m_bBarsMade);
    EXPECT_TRUE(pFrame->m_cdDrive.m_bInitialized);
    EXPECT_EQ(pFrame->m_cdDrive.GetDriveCount(), pFrame->m_nCDDriveCount);
    EXPECT_TRUE(pFrame->DestroyWindow());
    // Saved from the frame: the Color bar at its own place, not where the earlier run put it.
    const CDockState saved = SavedState();
    auto find = [&saved](UINT nID) -> const CControlBarInfo* {
        for (const CControlBarInfo& info : saved.m_arrBarInfo)
            if (info.m_nBarID == nID) return &info;
        return nullptr;
    };
    const CControlBarInfo* pColor = find(IDW_COLORTOOLBAR);
    const CControlBarInfo* pProperties = find(IDW_PROPERTIESTOOLBAR);
    ASSERT_NE(nullptr, pColor);
    ASSERT_NE(nullptr, pProperties);
    EXPECT_EQ(0, pColor->m_pointPos.x);
    EXPECT_FALSE(pProperties->m_bVisible);
}

} // namespace
