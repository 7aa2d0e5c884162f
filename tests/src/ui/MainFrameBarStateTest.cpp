// The bars' layout kept under "Toolbars": what reads back from the profile, which saved states
// the frame accepts, and the layout a new frame takes on a first run and from a saved state.
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"
#include "platform/app/DockState.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

CControlBarInfo Bar(UINT nID, BOOL bVisible, BOOL bFloating, std::vector<UINT> ids = {})
{
    CControlBarInfo info;
    info.m_nBarID = nID;
    info.m_bVisible = bVisible;
    info.m_bFloating = bFloating;
    info.m_arrBarID = std::move(ids);
    return info;
}

void SaveBars(LPCTSTR lpszSection, std::vector<CControlBarInfo> bars)
{
    CDockState state;
    state.m_arrBarInfo = std::move(bars);
    ASSERT_TRUE(state.SaveState(lpszSection));
}

// Each test gets its own configuration folder and a profile there, and the first-run flag,
// settings and profile key back after.
class MainFrameBarState : public ::testing::Test
{
protected:
    MainFrameBarState()
        : m_env("XDG_CONFIG_HOME", m_dir.File("config")), m_bOldFirstRun(theApp.m_bFirstRun), m_oldSettings(theApp.m_settings),
          m_strOldKey(theApp.m_pszRegistryKey)
    {
        theApp.m_pszRegistryKey = "BarStateTest";
    }
    ~MainFrameBarState() override
    {
        if (m_pFrame) m_pFrame->DestroyWindow();
        theApp.m_bFirstRun = m_bOldFirstRun;
        theApp.m_settings = m_oldSettings;
        theApp.m_pszRegistryKey = m_strOldKey;
    }
    CMainFrame* MakeFrame()
    {
        m_pFrame = new CMainFrame;
        if (!m_pFrame->LoadFrame(IDR_MAINFRAME)) m_pFrame = nullptr;
        return m_pFrame;
    }
    // Shown on the frame, which itself stays hidden until the start-up stage.
    BOOL IsShown(CControlBar& bar) const
    {
        CDockState state;
        m_pFrame->GetDockState(state);
        for (const CControlBarInfo& info : state.m_arrBarInfo)
            if (info.m_nBarID == (UINT)bar.GetDlgCtrlID()) return info.m_bVisible;
        return FALSE;
    }

    TempDir m_dir;
    ScopedEnv m_env;
    BYTE m_bOldFirstRun;
    CSettings m_oldSettings;
    CString m_strOldKey;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(MainFrameBarState, ASavedStateReadsBackEntryForEntry)
{
    const std::vector<CControlBarInfo> bars = {
        Bar(IDW_COLORTOOLBAR, TRUE, FALSE), Bar(IDW_PROPERTIESTOOLBAR, FALSE, TRUE),
        Bar(59419, TRUE, FALSE, {IDW_COLORTOOLBAR, IDW_MAINTOOLBAR, 0, DOCKSTATE_PLACEHOLDER | IDW_PROPERTIESTOOLBAR, 0})};
    CDockState saved;
    saved.m_arrBarInfo = bars;
    saved.m_arrBarInfo[1].m_pointPos = CPoint(-12, 340);
    ASSERT_TRUE(saved.SaveState("Toolbars"));
    CDockState loaded;
    loaded.LoadState("Toolbars");
    EXPECT_TRUE(saved.m_arrBarInfo == loaded.m_arrBarInfo);

    // A shorter state written over a longer one leaves nothing of the old one.
    SaveBars("Toolbars", {Bar(IDW_MAINTOOLBAR, FALSE, FALSE)});
    loaded.LoadState("Toolbars");
    ASSERT_EQ(1u, loaded.m_arrBarInfo.size());
    EXPECT_EQ((UINT)IDW_MAINTOOLBAR, loaded.m_arrBarInfo[0].m_nBarID);
    EXPECT_FALSE(loaded.m_arrBarInfo[0].m_bVisible);
}

TEST_F(MainFrameBarState, ADamagedEntryEndsTheStateThere)
{
    SaveBars("Toolbars", {Bar(IDW_COLORTOOLBAR, TRUE, FALSE), Bar(IDW_MAINTOOLBAR, TRUE, FALSE, {IDW_MAINTOOLBAR, 0})});
    // The second entry claims more ids than it holds; a count past any frame's bars reads as none.
    const BYTE shortEntry[] = {30, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 30, 4, 0, 0};
    ASSERT_TRUE(theApp.WriteProfileBinary("Toolbars", "Bar1", shortEntry, sizeof shortEntry));
    CDockState loaded;
    loaded.LoadState("Toolbars");
    ASSERT_EQ(1u, loaded.m_arrBarInfo.size());
    EXPECT_EQ((UINT)IDW_COLORTOOLBAR, loaded.m_arrBarInfo[0].m_nBarID);
    ASSERT_TRUE(theApp.WriteProfileInt("Toolbars", "Bars", 100000));
    loaded.LoadState("Toolbars");
    EXPECT_TRUE(loaded.m_arrBarInfo.empty());
}

struct VerifyCase { const char* pszName; std::vector<CControlBarInfo> bars; BOOL bValid; };
void PrintTo(const VerifyCase& c, std::ostream* os)
{
    *os << c.pszName << ": " << c.bars.size() << " entries, " << (c.bValid ? "valid" : "refused");
}

class MainFrameVerifyBarState : public MainFrameBarState, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(MainFrameVerifyBarState, AcceptsOnlyTheFramesOwnBars)
{
    const VerifyCase& c = GetParam();
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    SaveBars("Checked", c.bars);
    EXPECT_EQ(c.bValid, pFrame->VerifyBarState("Checked"));
}

INSTANTIATE_TEST_SUITE_P(SavedStates, MainFrameVerifyBarState, ::testing::Values(
    VerifyCase{"Valid", {Bar(IDW_COLORTOOLBAR, TRUE, FALSE), Bar(IDW_MAINTOOLBAR, FALSE, FALSE),
                         Bar(IDW_PROPERTIESTOOLBAR, TRUE, TRUE, {IDW_COLORTOOLBAR, IDW_MAINTOOLBAR, 0, IDW_PROPERTIESTOOLBAR, 0})}, TRUE},
    VerifyCase{"ForeignEntry", {Bar(IDW_COLORTOOLBAR, TRUE, FALSE), Bar(4242, TRUE, FALSE)}, FALSE},
    VerifyCase{"ForeignIdInARow", {Bar(IDW_MAINTOOLBAR, TRUE, TRUE, {IDW_COLORTOOLBAR, 4242, 0})}, FALSE},
    VerifyCase{"Placeholder", {Bar(IDW_MAINTOOLBAR, TRUE, TRUE, {DOCKSTATE_PLACEHOLDER | IDW_COLORTOOLBAR, 0})}, TRUE},
    VerifyCase{"ForeignPlaceholder", {Bar(IDW_MAINTOOLBAR, TRUE, TRUE, {DOCKSTATE_PLACEHOLDER | 4242, 0})}, FALSE},
    VerifyCase{"OnlyRowEnds", {Bar(IDW_MAINTOOLBAR, TRUE, FALSE, {0, 0})}, TRUE},
    VerifyCase{"Empty", {}, TRUE},
    VerifyCase{"FloatingForeignEntry", {Bar(4242, TRUE, TRUE)}, TRUE}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(MainFrameBarState, AFirstRunShowsTheThreeToolBarsAndSavesThemAtOnce)
{
    // Even a saved state that hides a bar gives way to the first run's layout.
    SaveBars("Toolbars", {Bar(IDW_MAINTOOLBAR, FALSE, FALSE)});
    theApp.m_bFirstRun = 1;
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    for (CControlBar* pBar : {(CControlBar*)&pFrame->m_wndColorBar, (CControlBar*)&pFrame->m_wndMainBar, (CControlBar*)&pFrame->m_wndPropertiesBar})
        EXPECT_TRUE(IsShown(*pBar)) << pBar->GetDlgCtrlID();
    // The bars come first, then the four dock bars; the top one holds the three in one row.
    CDockState saved;
    saved.LoadState("Toolbars");
    std::vector<UINT> ids;
    for (const CControlBarInfo& info : saved.m_arrBarInfo) {
        ids.push_back(info.m_nBarID);
        EXPECT_TRUE(info.m_bVisible) << info.m_nBarID;
        EXPECT_FALSE(info.m_bFloating) << info.m_nBarID;
    }
    EXPECT_EQ((std::vector<UINT>{IDW_COLORTOOLBAR, IDW_MAINTOOLBAR, IDW_PROPERTIESTOOLBAR, IDW_TEXTEDITOR, IDW_IMAGES,
                                 AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}), ids);
    ASSERT_EQ(9u, saved.m_arrBarInfo.size());
    EXPECT_EQ((std::vector<UINT>{IDW_COLORTOOLBAR, IDW_MAINTOOLBAR, IDW_PROPERTIESTOOLBAR, 0}), saved.m_arrBarInfo[5].m_arrBarID);
    EXPECT_TRUE(saved.m_arrBarInfo[6].m_arrBarID.empty());
    // The panels alone on their sides.
    EXPECT_EQ((std::vector<UINT>{IDW_TEXTEDITOR, 0}), saved.m_arrBarInfo[7].m_arrBarID);
    EXPECT_EQ((std::vector<UINT>{IDW_IMAGES, 0}), saved.m_arrBarInfo[8].m_arrBarID);
}

TEST_F(MainFrameBarState, ALaterStartTakesTheSavedStateAndAForeignOneIsReplaced)
{
    theApp.m_bFirstRun = 0;
    SaveBars("Toolbars", {Bar(IDW_COLORTOOLBAR, TRUE, FALSE), Bar(IDW_PROPERTIESTOOLBAR, FALSE, FALSE)});
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(IsShown(pFrame->m_wndColorBar));
    EXPECT_FALSE(IsShown(pFrame->m_wndPropertiesBar));
    pFrame->DestroyWindow();
    m_pFrame = nullptr;

    // Closing kept the hidden bar hidden; a bar the frame lacks brings the default layout back.
    CDockState saved;
    saved.LoadState("Toolbars");
    // The three bars and the two panels, then the four dock bars; the hidden one still holds its
    // place.
    ASSERT_EQ(9u, saved.m_arrBarInfo.size());
    int nHidden = 0;
    for (const CControlBarInfo& info : saved.m_arrBarInfo) {
        EXPECT_EQ(info.m_nBarID != (UINT)IDW_PROPERTIESTOOLBAR, info.m_bVisible) << info.m_nBarID;
        nHidden += !info.m_bVisible;
    }
    EXPECT_EQ(1, nHidden);
    SaveBars("Toolbars", {Bar(IDW_PROPERTIESTOOLBAR, FALSE, FALSE), Bar(4242, TRUE, FALSE)});
    pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(IsShown(pFrame->m_wndPropertiesBar));
    saved.LoadState("Toolbars");
    EXPECT_EQ(9u, saved.m_arrBarInfo.size());
}

TEST_F(MainFrameBarState, AFloatingToolBarWaitsForTheMainWindowAndComesBackFloating)
{
    // The Color bar saved floating at (300, 200), its place on top kept before the Main bar.
    theApp.m_bFirstRun = 0;
    CControlBarInfo floating = Bar(IDW_COLORTOOLBAR, TRUE, TRUE);
    floating.m_pointPos = CPoint(300, 200);
    SaveBars("Toolbars", {Bar(IDW_MAINTOOLBAR, TRUE, FALSE), Bar(IDW_PROPERTIESTOOLBAR, TRUE, FALSE), floating,
                          Bar(AFX_IDW_DOCKBAR_TOP, TRUE, FALSE, {DOCKSTATE_PLACEHOLDER | IDW_COLORTOOLBAR, IDW_MAINTOOLBAR,
                                                                 IDW_PROPERTIESTOOLBAR, 0})});
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(pFrame->m_wndColorBar.IsFloating());
    CWnd* pMini = pFrame->m_wndColorBar.m_pDockBar->GetParent();
    ASSERT_NE(nullptr, pMini);
    // Until the main window shows, neither does the floating bar; its item stays checked.
    EXPECT_FALSE(pMini->IsWindowVisible());
    EXPECT_TRUE(pFrame->m_menuBar.GetMenuState(ID_VIEW_COLORTOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    EXPECT_EQ(300, rcMini.left);
    EXPECT_EQ(200, rcMini.top);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->ShowCheckedBars();
    EXPECT_TRUE(pMini->IsWindowVisible());
    // The Main bar starts the top row, where the Color bar comes back before it.
    CRect rcMain;
    pFrame->m_wndMainBar.GetWindowRect(&rcMain);
    pFrame->ScreenToClient(&rcMain);
    EXPECT_EQ(0, rcMain.left);
    pFrame->m_wndColorBar.m_pDockContext->ToggleDocking();
    CRect rcColor;
    pFrame->m_wndColorBar.GetWindowRect(&rcColor);
    pFrame->ScreenToClient(&rcColor);
    pFrame->m_wndMainBar.GetWindowRect(&rcMain);
    pFrame->ScreenToClient(&rcMain);
    EXPECT_EQ(0, rcColor.left);
    EXPECT_EQ(rcColor.right, rcMain.left);
    EXPECT_EQ(rcColor.top, rcMain.top);
}

}

namespace {

// The panels' side and window width in the frame's layout.
struct PanelPlace { CString strSide; int cx; };
PanelPlace PlaceOf(CSizingControlBar& bar)
{
    CRect rc;
    bar.GetWindowRect(&rc);
    return {bar.GetDockSideName(), rc.Width()};
}

TEST_F(MainFrameBarState, AFirstRunDocksTheToolBarsOnTopAndThePanelsOnTheirSidesAtTheirDefaultSizes)
{
    theApp.m_bFirstRun = 1;
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    pFrame->MoveWindow(0, 0, 1200, 800);
    pFrame->RecalcLayout();
    // The tool bars in one row on the top dock bar, in this order.
    std::vector<int> lefts;
    for (CControlBar* pBar : {(CControlBar*)&pFrame->m_wndColorBar, (CControlBar*)&pFrame->m_wndMainBar, (CControlBar*)&pFrame->m_wndPropertiesBar}) {
        ASSERT_NE(nullptr, pBar->m_pDockBar);
        EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, pBar->m_pDockBar->GetDlgCtrlID());
        CRect rc;
        pBar->GetWindowRect(&rc);
        lefts.push_back(rc.left);
    }
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    // Images on the right, 110 + 42 wide; the Text Editor on the left, its grid's minimums + 27.
    EXPECT_EQ("Right", PlaceOf(pFrame->m_wndImagesBar).strSide);
    EXPECT_EQ(152, PlaceOf(pFrame->m_wndImagesBar).cx);
    EXPECT_EQ(CSize(152, 172), pFrame->m_wndImagesBar.m_szVert);
    EXPECT_EQ("Left", PlaceOf(pFrame->m_wndTextEditorBar).strSide);
    EXPECT_EQ(CSize(28 + 64 + 36 + 27, 172), pFrame->m_wndTextEditorBar.m_szVert);
    EXPECT_EQ(155, PlaceOf(pFrame->m_wndTextEditorBar).cx);
    // Each panel runs the whole height of its side.
    for (CSizingControlBar* pPanel : {(CSizingControlBar*)&pFrame->m_wndImagesBar, (CSizingControlBar*)&pFrame->m_wndTextEditorBar}) {
        CRect rcPanel, rcSide;
        pPanel->GetWindowRect(&rcPanel);
        pPanel->m_pDockBar->GetClientRect(&rcSide);
        EXPECT_GT(rcSide.Height(), 172);
        EXPECT_EQ(rcSide.Height(), rcPanel.Height()) << pPanel->GetDlgCtrlID();
    }
    EXPECT_TRUE(IsShown(pFrame->m_wndImagesBar));
    EXPECT_TRUE(IsShown(pFrame->m_wndTextEditorBar));
    // Saved at once: the panels' sizes are in their section already.
    EXPECT_EQ(152u, theApp.GetProfileInt("Toolbars-SCBar-1057", "sizeVertCX", 0));
    EXPECT_EQ(155u, theApp.GetProfileInt("Toolbars-SCBar-1048", "sizeVertCX", 0));
}

struct RedockCase {
    const char* pszName;
    bool bVisible;                      // the Images panel, saved floating
    const char* pszSideAfter;           // its side on the next start
};
void PrintTo(const RedockCase& c, std::ostream* os)
{
    *os << "floating " << (c.bVisible ? "visible" : "hidden") << " Images panel comes back " << c.pszSideAfter;
}

class MainFramePanelRestore : public MainFrameBarState, public ::testing::WithParamInterface<RedockCase> {};

TEST_P(MainFramePanelRestore, AVisiblePanelAwayFromItsSideGoesBackThereAtItsDefaultSize)
{
    const RedockCase& c = GetParam();
    theApp.m_bFirstRun = 1;
    CMainFrame* pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    // The user floats the panel and makes it wider, then closes the program.
    pFrame->FloatControlBar(&pFrame->m_wndImagesBar, CPoint(300, 200), CBRS_ALIGN_LEFT);
    pFrame->m_wndImagesBar.SetStateWidth(300, "Vert");
    pFrame->ShowControlBar(&pFrame->m_wndImagesBar, c.bVisible, FALSE);
    ASSERT_EQ("Float", pFrame->m_wndImagesBar.GetDockSideName());
    pFrame->DestroyWindow();
    m_pFrame = nullptr;

    theApp.m_bFirstRun = 0;
    pFrame = MakeFrame();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(c.pszSideAfter, pFrame->m_wndImagesBar.GetDockSideName());
    if (c.bVisible) {
        EXPECT_EQ(CSize(152, 172), pFrame->m_wndImagesBar.m_szVert);
        // And saved so at once.
        EXPECT_EQ(152u, theApp.GetProfileInt("Toolbars-SCBar-1057", "sizeVertCX", 0));
        CDockState saved;
        saved.LoadState("Toolbars");
        for (const CControlBarInfo& info : saved.m_arrBarInfo)
            if (info.m_nBarID == IDW_IMAGES) EXPECT_FALSE(info.m_bFloating);
    } else {
        EXPECT_EQ(300, pFrame->m_wndImagesBar.m_szVert.cx);
        EXPECT_FALSE(IsShown(pFrame->m_wndImagesBar));
    }
    // The Text Editor stayed where it was.
    EXPECT_EQ("Left", pFrame->m_wndTextEditorBar.GetDockSideName());
}

INSTANTIATE_TEST_SUITE_P(SavedFloating, MainFramePanelRestore, ::testing::Values(
    RedockCase{"Visible", true, "Right"}, RedockCase{"Hidden", false, "Float"}),
    [](const auto& info) { return std::string(info.param.pszName); });

}
