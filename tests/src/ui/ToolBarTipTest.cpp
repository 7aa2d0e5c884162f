// Tool tips of the tool bars: a bar with CBRS_TOOLTIPS shows, over a button, the text after the
// newline of its command's string in the program's string table; a separator, a command with
// no string and a bar without the style show none.
#include "tests/src/view/ViewWindow.h"
#include "platform/app/ToolBar.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <ostream>
#include <string>

namespace {

const UINT kNoString = 40000;            // a command the string table does not know
const UINT kButtons[] = {ID_VIEW_ZOOMIN, ID_SEPARATOR, ID_FILE_PRINT, kNoString, ID_PROP_BOLD};

struct TipCase { const char* pszName; bool bTooltips; int nIndex; const char* pszTip; };
void PrintTo(const TipCase& c, std::ostream* os)
{
    *os << "button " << c.nIndex << (c.bTooltips ? " with" : " without") << " CBRS_TOOLTIPS";
}

class ToolBarTip : public ::testing::TestWithParam<TipCase>
{
protected:
    void MakeBar(bool bTooltips)
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "bar", WS_POPUP | WS_VISIBLE, 0, 0, 400, 60, nullptr, 0));
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | (bTooltips ? CBRS_TOOLTIPS : 0);
        ASSERT_TRUE(m_bar.CreateEx(&m_parent, TBSTYLE_FLAT, dwStyle));
        ASSERT_TRUE(m_bar.SetButtons(kButtons, (int)(sizeof(kButtons) / sizeof(kButtons[0]))));
        m_bar.MoveWindow(0, 0, 300, 30);
    }
    // Qt's request for a tip where the mouse rests on a button's centre: the tip it shows.
    QString TipShownOver(int nIndex)
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        CPoint pt = rc.CenterPoint();
        m_bar.ClientToScreen(&pt);
        QWidget* w = m_bar.GetQWidget();
        QHelpEvent help(QEvent::ToolTip, w->mapFromGlobal(QPoint(pt.x, pt.y)), QPoint(pt.x, pt.y));
        help.setAccepted(true);
        QApplication::sendEvent(w, &help);
        // Refused, the request shows no tip (one shown before fades on its own).
        if (!help.isAccepted()) return QString();
        EXPECT_TRUE(QToolTip::isVisible());
        return QToolTip::text();
    }
    void TearDown() override
    {
        QToolTip::hideText();
        m_parent.DestroyWindow();
    }
    CWnd m_parent;
    CToolBar m_bar;
};

TEST_P(ToolBarTip, IsTheTextAfterTheNewlineOfTheCommandsString)
{
    const TipCase& c = GetParam();
    MakeBar(c.bTooltips);
    EXPECT_EQ(CString(c.pszTip), m_bar.GetItemTip(c.nIndex));
    EXPECT_EQ(QString(c.pszTip), TipShownOver(c.nIndex));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolBarTip, ::testing::Values(
    TipCase{"ZoomIn", true, 0, "Zoom In"},
    TipCase{"Separator", true, 1, ""},
    TipCase{"Print", true, 2, "Print"},
    TipCase{"NoString", true, 3, ""},
    TipCase{"PropertiesBold", true, 4, "Bold"},
    TipCase{"ZoomInWithoutTheStyle", false, 0, ""},
    TipCase{"PrintWithoutTheStyle", false, 2, ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(ToolBarTipRange, AnIndexOutsideTheBarHasNoTip)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 200, 40, nullptr, 0));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(bar.SetButtons(kButtons, 1));
    EXPECT_EQ(CString(), bar.GetItemTip(-1));
    EXPECT_EQ(CString(), bar.GetItemTip(1));
    parent.DestroyWindow();
}

class MainFrameTips : public ViewWindowTest
{
protected:
    ~MainFrameTips() override
    {
        if (m_pFrame) {
            m_pFrame->SetActiveView(nullptr, FALSE);
            m_pFrame->DestroyWindow();
        }
    }
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(MainFrameTips, EveryMainBarButtonHasATipAndTheColorBarNone)
{
    CNembraView& v = MakeView(400, 300);
    m_pFrame = new CMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
    m_pFrame->SetActiveView(&v, FALSE);
    v.m_strDiscLayout = "Double";
    m_pFrame->UpdateMainToolBar();
    CToolBar& bar = m_pFrame->m_wndMainBar;
    ASSERT_GT(bar.GetCount(), 0);
    for (int i = 0; i < bar.GetCount(); i++) {
        const bool bSeparator = (bar.GetButtonStyle(i) & TBBS_SEPARATOR) != 0;
        EXPECT_EQ(bSeparator, bar.GetItemTip(i).IsEmpty()) << "button " << i << ", command " << bar.GetItemID(i);
    }
    EXPECT_EQ(CString("Second Disc"), bar.GetItemTip(bar.CommandToIndex(ID_VIEW_DISC2)));
    EXPECT_EQ(CString("Undo"), bar.GetItemTip(bar.CommandToIndex(ID_EDIT_UNDO)));
    // The Color bar has no CBRS_TOOLTIPS.
    EXPECT_FALSE(m_pFrame->m_wndColorBar.GetBarStyle() & CBRS_TOOLTIPS);
    for (int i = 0; i < m_pFrame->m_wndColorBar.GetCount(); i++)
        EXPECT_TRUE(m_pFrame->m_wndColorBar.GetItemTip(i).IsEmpty());
}

} // namespace
