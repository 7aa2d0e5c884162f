// The Main tool bar as the main frame lays it out for each disc layout and case kind: its
// buttons, separators and pictures in order, its sizes, and its place above the view.
#include "tests/src/view/ViewWindow.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include <ostream>
#include <string>

namespace {

struct BarCase { const char* pszLayout; const char* pszCase; int nWidth; const char* pszButtons; };
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.pszLayout << " " << c.pszCase; }

// The bar as text: "id:picture" for a button, "|" for a separator.
std::string Describe(const CToolBar& bar)
{
    std::string s;
    for (int i = 0; i < bar.GetCount(); i++) {
        UINT nID = 0, nStyle = 0;
        int nImage = 0;
        bar.GetButtonInfo(i, nID, nStyle, nImage);
        if (!s.empty()) s += " ";
        s += (nStyle & TBBS_SEPARATOR) ? std::string("|") : std::to_string(nID) + ":" + std::to_string(nImage);
    }
    return s;
}

class MainToolBarLayout : public ViewWindowTest, public ::testing::WithParamInterface<BarCase>
{
protected:
    ~MainToolBarLayout() override
    {
        if (m_pFrame) {
            m_pFrame->SetActiveView(nullptr, FALSE);
            m_pFrame->DestroyWindow();
        }
    }
    CMainFrame* m_pFrame = nullptr;
};

TEST_P(MainToolBarLayout, FollowsTheDiscLayoutAndTheCaseKind)
{
    const BarCase& c = GetParam();
    CNembraView& v = MakeView(400, 300);
    m_pFrame = new CMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
    m_pFrame->SetActiveView(&v, FALSE);
    m_pFrame->MoveWindow(0, 0, 1400, 700);
    v.m_strDiscLayout = c.pszLayout;
    v.m_strCaseKind = c.pszCase;
    m_pFrame->UpdateMainToolBar();
    EXPECT_EQ(c.pszButtons, Describe(m_pFrame->m_wndMainBar));
    EXPECT_EQ(CSize(62, 46), m_pFrame->m_wndMainBar.GetButtonSize());
    EXPECT_EQ(CSize(55, 40), m_pFrame->m_wndMainBar.GetImageSize());
    EXPECT_EQ(16, m_pFrame->m_ilMainBar.GetImageCount());
    EXPECT_EQ(15, m_pFrame->m_ilMainBarHot.GetImageCount());
    EXPECT_EQ(15, m_pFrame->m_ilMainBarDisabled.GetImageCount());
    // The frame's other picture lists, by size and count.
    const struct { const CImageList* pList; int cx, cy, nCount; } lists[] = {
        {&m_pFrame->m_ilLarge, 32, 32, 5}, {&m_pFrame->m_ilCases, 37, 32, 4}, {&m_pFrame->m_ilSmall, 16, 16, 24},
        {&m_pFrame->m_ilPropertiesBar, 19, 19, 8}, {&m_pFrame->m_ilPropertiesBarHot, 19, 19, 8},
        {&m_pFrame->m_ilMainBar, 55, 40, 16}};
    for (const auto& l : lists) {
        int cx = 0, cy = 0;
        EXPECT_TRUE(l.pList->GetImageSize(&cx, &cy));
        EXPECT_EQ(CSize(l.cx, l.cy), CSize(cx, cy));
        EXPECT_EQ(l.nCount, l.pList->GetImageCount()) << l.cx << " x " << l.cy;
    }
    // The bar stands at the top of the client area after the Color bar, as wide as its buttons
    // and separators and as tall as a button and its borders.
    CRect rcBar, rcColor;
    m_pFrame->m_wndMainBar.GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    m_pFrame->m_wndColorBar.GetWindowRect(&rcColor);
    m_pFrame->ScreenToClient(&rcColor);
    EXPECT_EQ(CRect(rcColor.right, 0, rcColor.right + c.nWidth, 50), rcBar);
}

INSTANTIATE_TEST_SUITE_P(Designs, MainToolBarLayout, ::testing::Values(
    BarCase{"Single", "Jewel", 2 + 8 + 11 * 62 + 6 * 8 + 2, "32800:0 32801:1 32802:2 | 32799:3 32803:4 | 32828:5 | 32997:7 | 32798:6 | 57643:8 57644:9 | 57607:12"},
    BarCase{"Double", "Jewel", 2 + 8 + 12 * 62 + 6 * 8 + 2, "32800:0 32801:1 32802:10 32865:11 | 32799:3 32803:4 | 32828:5 | 32997:7 | 32798:6 | 57643:8 57644:9 | 57607:12"},
    BarCase{"Single", "DVD", 2 + 8 + 11 * 62 + 6 * 8 + 2, "32801:13 32800:14 32802:2 | 32799:3 32803:4 | 32828:5 | 32997:7 | 32798:6 | 57643:8 57644:9 | 57607:12"},
    BarCase{"Double", "DVD", 2 + 8 + 12 * 62 + 6 * 8 + 2, "32801:13 32800:14 32802:10 32865:11 | 32799:3 32803:4 | 32828:5 | 32997:7 | 32798:6 | 57643:8 57644:9 | 57607:12"}),
    [](const auto& info) { return std::string(info.param.pszLayout) + info.param.pszCase; });

}
