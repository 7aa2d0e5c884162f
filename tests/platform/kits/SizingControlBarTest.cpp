// The docking kit's sizing bar: the size of each state, the side it names, the sizes kept in
// the profile, and a drag of its sizing edge driven by mouse messages.
#include "platform/kits/SizingControlBar.h"
#include "platform/app/DockBar.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/WinApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A bar that tells how its drags ended.
class CTrackedBar : public CSizingControlBar
{
public:
    // Keeps the flag of each ended drag in order, so a test can count the drags that ended as well
    // as read whether x moved.
    void OnTrackingEnded(BOOL bMovedX) override { m_ends.push_back(bMovedX); }
    std::vector<BOOL> m_ends;
};

// A frame with the four dock bars and one sizing bar that may dock anywhere; the profile lives
// in a folder of the test's own, and the application's key and main window are put back after.
class SizingBar : public ::testing::Test
{
protected:
    // The members are built before this runs, so XDG_CONFIG_HOME already points at the test's
    // folder when the first profile entry is written. A failed ASSERT here skips the test body but
    // not TearDown, which therefore checks what exists before it destroys anything.
    void SetUp() override
    {
        // The static is set once, on the first SetUp of the process, and the object is not
        // deleted, so every later test shares the same application object. An application that
        // already exists is used as it is.
        static CWinApp* s_pApp = AfxGetApp() ? AfxGetApp() : new CWinApp("VintrelloTest");
        m_pApp = s_pApp;
        // The key must be saved before the next line overwrites it, since TearDown puts this value
        // back.
        m_strSavedKey = m_pApp->m_pszRegistryKey;
        m_pApp->m_pszRegistryKey = "SizingBarTest";
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_bar.Create("Panel", m_pFrame, 1057, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->ShowWindow(SW_SHOW);
    }
    // The bar's window goes before the frame that holds it. The C++ objects m_bar, m_env and m_dir
    // die only after this method, in reverse order of declaration.
    void TearDown() override
    {
        if (m_bar.m_hWnd) m_bar.DestroyWindow();
        if (m_pFrame) m_pFrame->DestroyWindow();
        m_pApp->m_pszRegistryKey = m_strSavedKey;
    }
    // The layout is recalculated at once, so that the window and edge rectangles a test reads next
    // belong to the new dock side.
    void Dock(UINT nDockBar)
    {
        m_pFrame->DockControlBar(&m_bar, nDockBar);
        m_pFrame->RecalcLayout();
    }

    // Must stay above m_env, whose initializer calls Path(); members are initialized in order of
    // declaration.
    TempDir m_dir;
    ScopedEnv m_env{"XDG_CONFIG_HOME", m_dir.Path()};
    CWinApp* m_pApp = nullptr;
    CString m_strSavedKey;
    CFrameWnd* m_pFrame = nullptr;
    CTrackedBar m_bar;
};

// ---------------------------------------------------------------------------------------------
// SetStateWidth and SetStateHeight

struct StateCase {
    const char* pszState;
    bool bHeight;                       // SetStateHeight, else SetStateWidth
    CSize CSizingControlBar::*pChanged; // nullptr: nothing changes
};
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << (c.bHeight ? "height of " : "width of ") << '"' << c.pszState << '"';
}

class StateSizes : public SizingBar, public ::testing::WithParamInterface<StateCase> {};

// Sets one dimension of one state, then compares all three states with copies taken before. For
// "Vert" with a width, only m_szVert.cx may become 321; its cy and both other sizes must keep
// their old values.
TEST_P(StateSizes, OnlyTheNamedStateTakesTheSize)
{
    const StateCase& c = GetParam();
    // Same order as before[], because the loop uses one index for both.
    CSize CSizingControlBar::* const all[] = {&CSizingControlBar::m_szHorz, &CSizingControlBar::m_szVert, &CSizingControlBar::m_szFloat};
    const CSize before[] = {m_bar.m_szHorz, m_bar.m_szVert, m_bar.m_szFloat};
    if (c.bHeight) m_bar.SetStateHeight(321, c.pszState);
    else m_bar.SetStateWidth(321, c.pszState);
    for (int i = 0; i < 3; i++) {
        CSize expected = before[i];
        // The conditional yields the member itself, so 321 is assigned to either cy or cx. A case
        // with nullptr matches no entry and expects three unchanged sizes.
        if (all[i] == c.pChanged) (c.bHeight ? expected.cy : expected.cx) = 321;
        EXPECT_EQ(expected, m_bar.*all[i]) << "state " << i;
    }
}

// The last three cases hold the rule that a name must match exactly: "vert" in lower case, an
// empty name and the unknown "Right" change nothing.
INSTANTIATE_TEST_SUITE_P(ByName, StateSizes, ::testing::Values(
    StateCase{"Horz", false, &CSizingControlBar::m_szHorz}, StateCase{"Vert", false, &CSizingControlBar::m_szVert},
    StateCase{"Float", false, &CSizingControlBar::m_szFloat}, StateCase{"Horz", true, &CSizingControlBar::m_szHorz},
    StateCase{"Vert", true, &CSizingControlBar::m_szVert}, StateCase{"Float", true, &CSizingControlBar::m_szFloat},
    StateCase{"vert", false, nullptr}, StateCase{"", true, nullptr}, StateCase{"Right", false, nullptr}),
    [](const auto& info) {
        const StateCase& c = info.param;
        // GoogleTest needs unique names made of letters, digits and underscores, so an empty state
        // is spelled out and the index is added, as in "HeightEmpty7".
        return std::string(c.bHeight ? "Height" : "Width") + (c.pszState[0] ? c.pszState : "Empty") + std::to_string(info.index);
    });

// ---------------------------------------------------------------------------------------------
// GetDockSideName

struct SideCase {
    UINT nDockBar;                      // 0 floats the bar
    const char* pszName;
    UINT nSizingEdge;                   // the one edge facing the view; 0 floating (all four)
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << "dock bar " << c.nDockBar << " -> " << c.pszName; }

class DockSides : public SizingBar, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DockSides, NameTheSideAndPutTheEdgeTowardsTheView)
{
    const SideCase& c = GetParam();
    if (c.nDockBar) Dock(c.nDockBar);
    else m_pFrame->FloatControlBar(&m_bar, CPoint(100, 100));
    EXPECT_EQ(c.pszName, m_bar.GetDockSideName());
    // EdgeRect gives an empty rectangle for a side that has no sizing edge. A docked bar must have
    // one edge and three empty ones, a floating bar four edges.
    for (UINT ht : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM}) {
        const bool bEdge = c.nSizingEdge == 0 || c.nSizingEdge == ht;
        EXPECT_EQ(bEdge, !m_bar.EdgeRect(ht).IsRectEmpty()) << "edge " << ht;
    }
}

// The edge lies opposite the dock side: a bar docked at the top grows downwards, so it is sized at
// its bottom.
INSTANTIATE_TEST_SUITE_P(OnEachEdge, DockSides, ::testing::Values(
    SideCase{AFX_IDW_DOCKBAR_TOP, "Top", HTBOTTOM}, SideCase{AFX_IDW_DOCKBAR_LEFT, "Left", HTRIGHT},
    SideCase{AFX_IDW_DOCKBAR_RIGHT, "Right", HTLEFT}, SideCase{AFX_IDW_DOCKBAR_BOTTOM, "Bottom", HTTOP},
    SideCase{0, "Float", 0}),
    [](const auto& info) { return std::string(info.param.pszName); });

// SetUp creates the bar but neither docks nor floats it, and that state must give an empty name,
// not "Float".
TEST_F(SizingBar, ABarOnNoDockBarNamesNoSide)
{
    EXPECT_EQ("", m_bar.GetDockSideName());
}

// ---------------------------------------------------------------------------------------------
// Sizes in the profile

TEST_F(SizingBar, SizesComeBackFromTheirSection)
{
    // Six different numbers, so that a swap of cx and cy or of two states would show.
    m_bar.m_szHorz = CSize(300, 90);
    m_bar.m_szVert = CSize(152, 172);
    m_bar.m_szFloat = CSize(250, 400);
    CSizingControlBar::GlobalSaveState(m_pFrame, "Toolbars");
    // Without this overwrite the checks would pass even if loading did nothing.
    m_bar.m_szHorz = m_bar.m_szVert = m_bar.m_szFloat = CSize(50, 50);
    CSizingControlBar::GlobalLoadState(m_pFrame, "Toolbars");
    EXPECT_EQ(CSize(300, 90), m_bar.m_szHorz);
    EXPECT_EQ(CSize(152, 172), m_bar.m_szVert);
    EXPECT_EQ(CSize(250, 400), m_bar.m_szFloat);
}

struct DamageCase {
    const char* pszName;
    const char* pszEntry;
    const char* pszValue;               // nullptr: the entry is missing
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.pszEntry << " = " << (c.pszValue ? c.pszValue : "(missing)"); }

class DamagedSizes : public SizingBar, public ::testing::WithParamInterface<DamageCase> {};

// Loading is all or nothing: five good entries must not be applied when the sixth is bad. With
// "sizeVertCX" damaged, even the intact 300 x 90 of the horizontal state is left unused.
TEST_P(DamagedSizes, LeaveEveryStateAsItWas)
{
    const DamageCase& c = GetParam();
    // A good section, but for the one entry the case damages or leaves out.
    const struct { const char* pszEntry; const char* pszValue; } good[] = {
        {"sizeHorzCX", "300"}, {"sizeHorzCY", "90"}, {"sizeVertCX", "152"},
        {"sizeVertCY", "172"}, {"sizeFloatCX", "250"}, {"sizeFloatCY", "400"}};
    for (const auto& e : good) {
        const bool bDamaged = std::string(e.pszEntry) == c.pszEntry;
        // The section name is the one given to LoadState, then "-SCBar-" and the bar's ID 1057
        // from SetUp. In the missing case neither branch writes, and the test's own folder holds
        // no older value.
        if (!bDamaged) ASSERT_TRUE(m_pApp->WriteProfileString("Toolbars-SCBar-1057", e.pszEntry, e.pszValue));
        else if (c.pszValue) ASSERT_TRUE(m_pApp->WriteProfileString("Toolbars-SCBar-1057", e.pszEntry, c.pszValue));
    }
    // Differs from all the good values, so one size taken over from the section would be noticed.
    m_bar.m_szHorz = m_bar.m_szVert = m_bar.m_szFloat = CSize(60, 70);
    EXPECT_FALSE(m_bar.LoadState("Toolbars"));
    EXPECT_EQ(CSize(60, 70), m_bar.m_szHorz);
    EXPECT_EQ(CSize(60, 70), m_bar.m_szVert);
    EXPECT_EQ(CSize(60, 70), m_bar.m_szFloat);
}

// 4000000000 does not fit a signed 32-bit integer, where it would wrap to -294967296. 32767 does
// fit, so that case needs an upper limit of its own.
INSTANTIATE_TEST_SUITE_P(Section, DamagedSizes, ::testing::Values(
    DamageCase{"Negative", "sizeVertCX", "-152"}, DamageCase{"Zero", "sizeHorzCY", "0"},
    DamageCase{"Huge", "sizeFloatCX", "4000000000"}, DamageCase{"PastTheLimit", "sizeVertCY", "32767"},
    DamageCase{"Text", "sizeFloatCY", "wide"}, DamageCase{"Missing", "sizeHorzCX", nullptr}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Each dimension is raised by itself: 10 becomes 21 and 40 becomes 100. The 200 x 200 set in
// between proves that the result came from loading.
TEST_F(SizingBar, ASizeBelowTheMinimumComesBackAtTheMinimum)
{
    m_bar.m_szMinVert = CSize(21, 100);
    m_bar.m_szVert = CSize(10, 40);
    m_bar.SaveState("Toolbars");
    m_bar.m_szVert = CSize(200, 200);
    EXPECT_TRUE(m_bar.LoadState("Toolbars"));
    EXPECT_EQ(CSize(21, 100), m_bar.m_szVert);
}

// ---------------------------------------------------------------------------------------------
// Dragging the sizing edge

TEST_F(SizingBar, ADragOfTheEdgeResizesTheStateAndTellsWhetherXMoved)
{
    Dock(AFX_IDW_DOCKBAR_LEFT);
    m_bar.m_szVert.cx = 200;
    // Writing m_szVert changes only the stored size; the window takes the 200 pixels in this
    // layout pass, before its rectangle is read.
    m_pFrame->RecalcLayout();
    CRect rcWindow;
    m_bar.GetWindowRect(&rcWindow);
    const CRect rcEdge = m_bar.EdgeRect(HTRIGHT);
    ASSERT_FALSE(rcEdge.IsRectEmpty());
    // EdgeRect counts from the window's corner, while the hit test takes screen coordinates, so
    // the window's position is added.
    const CPoint ptStart(rcWindow.left + rcEdge.CenterPoint().x, rcWindow.top + 50);
    EXPECT_EQ((LRESULT)HTRIGHT, m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptStart.x, ptStart.y)));

    // Non-client messages carry screen coordinates, but WM_MOUSEMOVE and WM_LBUTTONUP carry client
    // ones. The point is passed by value because ScreenToClient changes it.
    auto ClientPoint = [&](CPoint ptScreen) {
        m_bar.ScreenToClient(&ptScreen);
        return MAKELPARAM(ptScreen.x, ptScreen.y);
    };
    // Out by 40 pixels and let go there: the state is 40 wider and the end says x moved.
    m_bar.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(ptStart.x, ptStart.y));
    EXPECT_TRUE(m_bar.IsTracking());
    // The capture keeps moves and the release coming to the bar once the pointer has left its
    // window.
    EXPECT_EQ(&m_bar, CWnd::GetCapture());
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(ptStart + CPoint(40, 5)));
    // 200 + 40, already during the move and not only at the release. The 5 pixels in y do not
    // count for a side bar.
    EXPECT_EQ(240, m_bar.m_szVert.cx);
    m_bar.SendMessage(WM_LBUTTONUP, 0, ClientPoint(ptStart + CPoint(40, 5)));
    EXPECT_FALSE(m_bar.IsTracking());
    EXPECT_NE(&m_bar, CWnd::GetCapture());
    ASSERT_EQ(1u, m_bar.m_ends.size());
    EXPECT_TRUE(m_bar.m_ends[0]);
    m_bar.GetWindowRect(&rcWindow);
    // The release itself has laid out the frame again; the test does not call RecalcLayout here.
    EXPECT_EQ(240, rcWindow.Width());

    // Out and back to the same x, only y differing: x did not move.
    const CPoint ptEdge(rcWindow.right - 3, rcWindow.top + 60);
    m_bar.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(ptEdge.x, ptEdge.y));
    // The width goes to 265 here and back to 240 at the release, so the end flag must compare the
    // start with the release point and not remember moves in between.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(ptEdge + CPoint(25, 0)));
    m_bar.SendMessage(WM_LBUTTONUP, 0, ClientPoint(ptEdge + CPoint(0, 30)));
    ASSERT_EQ(2u, m_bar.m_ends.size());
    EXPECT_FALSE(m_bar.m_ends[1]);
    EXPECT_EQ(240, m_bar.m_szVert.cx);

    // Never narrower than the state's minimum.
    m_bar.m_szMinVert.cx = 60;
    m_bar.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(ptEdge.x, ptEdge.y));
    // No move comes first, so the release point alone must set the size: 240 - 500 is far below
    // zero and ends at 60.
    m_bar.SendMessage(WM_LBUTTONUP, 0, ClientPoint(CPoint(ptEdge.x - 500, ptEdge.y)));
    EXPECT_EQ(60, m_bar.m_szVert.cx);
}

TEST_F(SizingBar, TheHideButtonHidesTheBarThroughTheFrame)
{
    Dock(AFX_IDW_DOCKBAR_RIGHT);
    CRect rcWindow;
    m_bar.GetWindowRect(&rcWindow);
    // CloseButtonRect counts from the window's corner too, hence the added top left point.
    const CPoint pt = rcWindow.TopLeft() + m_bar.CloseButtonRect().CenterPoint();
    EXPECT_EQ((LRESULT)HTCLOSE, m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    m_bar.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    // The button acts on a press followed by a release over it, so both messages are sent.
    m_bar.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(m_bar.IsWindowVisible());
}

} // namespace
