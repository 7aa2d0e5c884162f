// Menus: a registered table loads into items, separators and pop-ups; a tracked pop-up posts
// the chosen command to its owner, refuses a disabled item and lets a frame fill in the items'
// states as it opens; a right click or the menu key asks a window for its context menu.
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"
#include "platform/app/FrameWnd.h"
#include "tests/support/PopupDriver.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Two menu tables are registered under these numbers, one complete and one that breaks off. The
// first tests load them and query items by position and by command. The pop-up tests queue clicks
// in a driver, then call TrackPopupMenu, and read what reached the owner: a logging window, or a
// frame that routes commands and sets item states. The last tests send Qt mouse and key events to
// the logging window and check the messages it records.
const UINT kTestMenu = 9001;
const UINT kBrokenMenu = 9002;

// The table is flat: MF_POPUP opens a level and MF_END marks the last item of one. "Image" closes
// the level of "&Insert", so the separator belongs to "Top" again, and "Delete Object" closes
// that. "Top" has six items this way.
const MENUTEMPLATEITEM kItems[] = {
    {MF_POPUP | MF_END, 0, "Top"},
        {MF_POPUP, 0, "&Insert"},
            {MF_STRING, 501, "Artist"},
            {MF_STRING | MF_END, 502, "Image"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, 601, "Undo\tCtrl+Z"},
        {MF_STRING | MF_GRAYED, 602, "&Redo\tCtrl+Y"},
        {MF_STRING | MF_CHECKED, 603, "Grid"},
        {MF_STRING | MF_END, 604, "Delete Object"},
};
// The last pop-up has no MF_END: the table breaks off.
const MENUTEMPLATEITEM kBroken[] = {
    {MF_POPUP | MF_END, 0, "Top"},
        {MF_STRING, 601, "Undo"},
};

struct ItemCase { int nPos; UINT nID; const char* pszText; UINT nState; };
// A null text is printed as empty, because streaming a null char pointer is undefined.
void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << "item " << c.nPos << " id " << c.nID << " \"" << (c.pszText ? c.pszText : "") << "\"";
}

class MenuTable : public ::testing::Test
{
protected:
    // This runs once for each suite built on the fixture, so the same numbers are registered again
    // with the same tables. The tables are static and outlive the tests.
    static void SetUpTestSuite()
    {
        AfxRegisterMenuTemplate(kTestMenu, kItems, (int)(sizeof(kItems) / sizeof(kItems[0])));
        AfxRegisterMenuTemplate(kBrokenMenu, kBroken, (int)(sizeof(kBroken) / sizeof(kBroken[0])));
    }
};

class MenuItem : public MenuTable, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MenuItem, HasItsIdTextAndState)
{
    const ItemCase& c = GetParam();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kTestMenu));
    // The outermost level has the single item "Top"; the six items under test are in its pop-up.
    ASSERT_EQ(1, menu.GetMenuItemCount());
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(6, pPopup->GetMenuItemCount());
    EXPECT_EQ(c.nID, pPopup->GetMenuItemID(c.nPos));
    CString str;
    pPopup->GetMenuString((UINT)c.nPos, str, MF_BYPOSITION);
    EXPECT_STREQ(c.pszText, str.GetString());
    EXPECT_EQ(c.nState, pPopup->GetMenuState((UINT)c.nPos, MF_BYPOSITION));
}

// A pop-up has no command, so its id reads as -1, while the separator reads as 0 with an empty
// text. The MF_END of the last item is table structure and does not show in its state.
INSTANTIATE_TEST_SUITE_P(TestMenu, MenuItem, ::testing::Values(
    ItemCase{0, (UINT)-1, "&Insert", MF_POPUP},
    ItemCase{1, 0, "", MF_SEPARATOR},
    ItemCase{2, 601, "Undo\tCtrl+Z", 0},
    ItemCase{3, 602, "&Redo\tCtrl+Y", MF_GRAYED},
    ItemCase{4, 603, "Grid", MF_CHECKED},
    ItemCase{5, 604, "Delete Object", 0}),
    [](const auto& info) { return "Item" + std::to_string(info.param.nPos); });

TEST_F(MenuTable, NestedPopupHoldsItsItemsAndCommandsAreFoundInIt)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kTestMenu));
    CMenu* pInsert = menu.GetSubMenu(0)->GetSubMenu(0);
    ASSERT_NE(nullptr, pInsert);
    ASSERT_EQ(2, pInsert->GetMenuItemCount());
    EXPECT_EQ(501u, pInsert->GetMenuItemID(0));
    EXPECT_EQ(502u, pInsert->GetMenuItemID(1));
    EXPECT_EQ(nullptr, menu.GetSubMenu(0)->GetSubMenu(2));     // a plain item has no pop-up
    EXPECT_EQ(nullptr, menu.GetSubMenu(0)->GetSubMenu(99));
    // The pop-up has two items, so position 2 is past its end and gives the same -1 as an item
    // without a command.
    EXPECT_EQ((UINT)-1, pInsert->GetMenuItemID(2));
    // By command the whole tree is searched; the state before the change comes back.
    EXPECT_EQ(0u, menu.EnableMenuItem(502, MF_GRAYED));
    // The change was made through the outer menu and is seen through pInsert, so both refer to the
    // same items.
    EXPECT_EQ((UINT)MF_GRAYED, pInsert->GetMenuState(502, MF_BYCOMMAND));
    EXPECT_EQ((UINT)MF_CHECKED, menu.CheckMenuItem(603, MF_UNCHECKED));
    EXPECT_EQ(0u, menu.GetMenuState(603, MF_BYCOMMAND));
    // An unknown command gives -1, which cannot be confused with 0, the earlier state of an
    // enabled, unchecked item.
    EXPECT_EQ((UINT)-1, menu.EnableMenuItem(999, MF_GRAYED));
}

TEST_F(MenuTable, UnknownOrBrokenTablesDoNotLoad)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(4242));
    // "Top" opens a level whose only item lacks MF_END, so the entries run out before the level is
    // closed.
    EXPECT_FALSE(menu.LoadMenu(kBrokenMenu));
    // A failed load leaves no handle behind, which is why the same object can load a good table
    // next.
    EXPECT_EQ(nullptr, menu.m_hMenu);
    EXPECT_TRUE(menu.LoadMenu(kTestMenu));
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(nullptr, menu.m_hMenu);
    // The first DestroyMenu cleared the handle, so a second one has nothing to destroy and reports
    // FALSE.
    EXPECT_FALSE(menu.DestroyMenu());
}

// One record serves the commands and the mouse and context messages; what wParam and lParam hold
// depends on message.
struct Msg { UINT message; WPARAM wParam; LPARAM lParam; };

class CCommandWnd : public CWnd
{
public:
    std::vector<Msg> m_log;
    // Returning TRUE reports the command as handled, and the base class is not called.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_log.push_back({WM_COMMAND, wParam, lParam});
        return TRUE;
    }
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnRButtonDown(UINT nFlags, CPoint pt) { m_log.push_back({WM_RBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y)}); }
    // The right button handlers log and do not call the base class, so the context menu message
    // the tests expect must come without their help.
    afx_msg void OnRButtonUp(UINT nFlags, CPoint pt) { m_log.push_back({WM_RBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y)}); }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt)
    {
        // For this message wParam is the handle of the window that was clicked, and the point is
        // in screen coordinates.
        m_log.push_back({WM_CONTEXTMENU, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), MAKELPARAM(pt.x, pt.y)});
    }
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

class TrackedPopup : public MenuTable
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, 0));
        ASSERT_TRUE(menu.LoadMenu(kTestMenu));
    }
    void TearDown() override { wnd.DestroyWindow(); }
    // The log may hold other messages too, so it is filtered. The command id is the low word of
    // wParam.
    std::vector<UINT> Commands()
    {
        std::vector<UINT> ids;
        for (const Msg& m : wnd.m_log)
            if (m.message == WM_COMMAND) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
    CCommandWnd wnd;
    CMenu menu;
};

TEST_F(TrackedPopup, TheChosenCommandIsPostedToTheOwnerAfterTheCall)
{
    // The steps are handed over before TrackPopupMenu, because that call does not return while the
    // pop-up is open.
    PopupDriver driver({[] { ClickOpenMenuItem("Delete"); }});
    EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 50, 50, &wnd));
    EXPECT_TRUE(Commands().empty());                     // not yet: it is posted
    // The posted command is delivered when events are pumped, so the log stays empty until then.
    ASSERT_TRUE(PumpEventsUntil([&] { return !Commands().empty(); }));
    EXPECT_EQ(std::vector<UINT>{604}, Commands());
    EXPECT_EQ(0u, HIWORD(wnd.m_log.back().wParam));      // from a menu, not a key
}

TEST_F(TrackedPopup, ADisabledItemCannotBeChosen)
{
    // The table leaves 604 enabled; changing it by command from the outer menu reaches the item
    // inside the pop-up.
    menu.EnableMenuItem(604, MF_GRAYED);
    // The disabled item is clicked, then the enabled one: only that one comes.
    PopupDriver driver({[] { ClickOpenMenuItem("Delete"); }, [] { ClickOpenMenuItem("Grid"); }});
    // The pop-up has to stay open after the click on the disabled item, or the second step would
    // find no menu to click.
    EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 50, 50, &wnd));
    ASSERT_TRUE(PumpEventsUntil([&] { return !Commands().empty(); }));
    EXPECT_EQ(std::vector<UINT>{603}, Commands());
}

TEST_F(TrackedPopup, ClosingWithoutAChoiceSendsNothing)
{
    PopupDriver driver({});
    // With TPM_RETURNCMD the result is a command id, and 0 means that nothing was chosen.
    EXPECT_EQ(0, menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 50, 50, &wnd));
    // The condition is never met, so the pump runs to its limit and gives a wrongly posted command
    // time to arrive.
    PumpEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(TrackedPopup, ReturnCommandGivesTheIdInsteadOfPostingIt)
{
    PopupDriver driver({[] { ClickOpenMenuItem("Undo"); }});
    // The id comes back as the result, so the check after pumping makes sure that it is not posted
    // as well.
    EXPECT_EQ(601, menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 50, 50, &wnd));
    PumpEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(Commands().empty());
}

// A frame whose route handles 601 (with an update handler that disables it while m_bCanUndo
// is clear), 603 without an update handler, and nothing else.
class CRouteFrame : public CFrameWnd
{
public:
    // OnUpdateUndo reads this when the pop-up opens, so a test has to set it before
    // TrackPopupMenu.
    BOOL m_bCanUndo = FALSE;
    std::vector<UINT> m_commands;
    // Each item's state as the pop-up opened, by position.
    std::vector<UINT> m_statesAtOpen;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnUndo() { m_commands.push_back(601); }
    afx_msg void OnGrid() { m_commands.push_back(603); }
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanUndo); }
    afx_msg void OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu)
    {
        // The base call comes first because it sets the item states from the frame's handlers.
        // Reading them earlier would record what the menu held before.
        CFrameWnd::OnInitMenuPopup(pPopup, nIndex, bSysMenu);
        // Without the clear, a second opening would add its six states to those of the first.
        m_statesAtOpen.clear();
        for (int i = 0; i < pPopup->GetMenuItemCount(); i++) m_statesAtOpen.push_back(pPopup->GetMenuState((UINT)i, MF_BYPOSITION));
    }
};

// 602 and 604 are left out of the map, so the frame finds no handler for them and disables both.
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
    ON_COMMAND(601, &CRouteFrame::OnUndo)
    ON_COMMAND(603, &CRouteFrame::OnGrid)
    ON_UPDATE_COMMAND_UI(601, &CRouteFrame::OnUpdateUndo)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST_F(TrackedPopup, TheOwningFrameGivesEachItemItsCommandsStateAsThePopupOpens)
{
    // The frame deletes itself with its window.
    auto* pFrame = new CRouteFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "frame"));
    // The table's own states are replaced: 602 is enabled in the table but has no handler,
    // 603 has a handler; 601 follows its update handler.
    menu.EnableMenuItem(603, MF_GRAYED);
    for (BOOL bCanUndo : {FALSE, TRUE}) {
        SCOPED_TRACE(bCanUndo ? "can undo" : "cannot undo");
        pFrame->m_bCanUndo = bCanUndo;
        pFrame->m_commands.clear();
        // When undo is not possible the first click hits a disabled item and the second chooses
        // Grid, giving 603. When it is possible the first click already chooses 601 and closes the
        // pop-up.
        PopupDriver driver({[] { ClickOpenMenuItem("Undo"); }, [] { ClickOpenMenuItem("Grid"); }});
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 50, 50, pFrame);
        PumpEventsUntil([&] { return !pFrame->m_commands.empty(); });
        const UINT nUndo = bCanUndo ? 0 : MF_GRAYED;
        // In order of position: 602 and 604 are grey for want of a handler. 603 loses the grey set
        // above but keeps the check mark from the table, since enabling an item does not touch its
        // mark.
        EXPECT_EQ((std::vector<UINT>{MF_POPUP, MF_SEPARATOR, nUndo, MF_GRAYED, MF_CHECKED, MF_GRAYED}), pFrame->m_statesAtOpen);
        EXPECT_EQ(bCanUndo ? std::vector<UINT>{601} : std::vector<UINT>{603}, pFrame->m_commands);
    }
    pFrame->DestroyWindow();
}

// Reuses the owner window and its log; the loaded menu is not opened here.
class ContextMenuMessage : public TrackedPopup {};

TEST_F(ContextMenuMessage, ARightClickEndsInContextMenuAtTheScreenPoint)
{
    QWidget* w = wnd.GetQWidget();
    const QPointF pt(12, 34);
    const QPoint g = w->mapToGlobal(pt).toPoint();
    QMouseEvent press(QEvent::MouseButtonPress, pt, w->mapToGlobal(pt), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The last button argument is the state after the event, so a release of the sole pressed
    // button passes NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, pt, w->mapToGlobal(pt), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    ASSERT_EQ(3u, wnd.m_log.size());
    EXPECT_EQ((UINT)WM_RBUTTONDOWN, wnd.m_log[0].message);
    EXPECT_EQ((UINT)WM_RBUTTONUP, wnd.m_log[1].message);
    // Button messages carry the client point 12, 34, while the context menu message below carries
    // the same spot in screen coordinates.
    EXPECT_EQ(MAKELPARAM(12, 34), wnd.m_log[1].lParam);
    EXPECT_EQ((UINT)WM_CONTEXTMENU, wnd.m_log[2].message);
    EXPECT_EQ((WPARAM)wnd.m_hWnd, wnd.m_log[2].wParam);
    EXPECT_EQ(MAKELPARAM(g.x(), g.y()), wnd.m_log[2].lParam);
}

TEST_F(ContextMenuMessage, TheMenuKeyAsksForTheContextMenuOnRelease)
{
    QWidget* w = wnd.GetQWidget();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    // The press alone must log nothing; otherwise a full key stroke could ask for the menu twice.
    EXPECT_TRUE(wnd.m_log.empty());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Menu, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    ASSERT_EQ(1u, wnd.m_log.size());
    EXPECT_EQ((UINT)WM_CONTEXTMENU, wnd.m_log[0].message);
}

} // namespace
