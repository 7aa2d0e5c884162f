// The design view's context menu: the right-click menu's items, its commands' states as it
// opens, a chosen command taking the main frame's route to the view, and the menu's point kept
// until shortly after the menu has closed.
#include "tests/src/view/ViewWindow.h"
#include "src/res/Resource.h"
#include "platform/app/FrameWnd.h"
#include "platform/kits/NewMenu.h"
#include "platform/window/Messages.h"
#include "tests/support/PopupDriver.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

// Position counts from 0 and includes separators. In the table, an ID of (UINT)-1 marks the entry
// that opens a submenu, and an ID of 0 with an empty text marks a separator.
struct MenuItemCase { int nPos; UINT nID; const char* pszText; };
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct; otherwise a failing case prints as raw bytes.
void PrintTo(const MenuItemCase& c, std::ostream* os)
{
    *os << "item " << c.nPos << " id " << c.nID << " \"" << c.pszText << "\"";
}

class ContextMenuItems : public ::testing::TestWithParam<MenuItemCase> {};

TEST_P(ContextMenuItems, StandsAtItsPlaceWithItsCommandAndText)
{
    const MenuItemCase& c = GetParam();
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CONTEXTMENU));
    ASSERT_EQ(1, menu.GetMenuItemCount());
    // The resource holds a single top-level entry, and the menu that pops up is its submenu, so
    // positions are counted inside submenu 0.
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    // Thirteen includes the three separators and matches the rows of the table below. An item
    // added to the resource fails here until the table gets its row.
    ASSERT_EQ(13, pPopup->GetMenuItemCount());
    EXPECT_EQ(c.nID, pPopup->GetMenuItemID(c.nPos));
    CString str;
    // MF_BYPOSITION is needed because the number is a place, not a command ID; separators and the
    // Insert entry have no ID to look up by.
    pPopup->GetMenuString((UINT)c.nPos, str, MF_BYPOSITION);
    EXPECT_STREQ(c.pszText, str.GetString());
}

INSTANTIATE_TEST_SUITE_P(Menu195, ContextMenuItems, ::testing::Values(
    MenuItemCase{0, (UINT)-1, "Insert"},
    MenuItemCase{1, 0, ""},
    MenuItemCase{2, 57643, "Undo\tCtrl+Z"},
    MenuItemCase{3, 57644, "Redo\tCtrl+Y"},
    MenuItemCase{4, 0, ""},
    MenuItemCase{5, 57635, "Cut Text\tCtrl+X"},
    MenuItemCase{6, 57634, "Copy Text\tCtrl+C"},
    MenuItemCase{7, 57637, "Paste Text\tCtrl+V"},
    MenuItemCase{8, 0, ""},
    MenuItemCase{9, 33001, "Cut Object"},
    MenuItemCase{10, 33002, "Copy Object"},
    MenuItemCase{11, 33003, "Paste Object"},
    MenuItemCase{12, 33004, "Delete Object"}),
    [](const auto& info) { return "Item" + std::to_string(info.param.nPos); });

TEST(ContextMenuInsert, HoldsTheEightInsertCommandsInOrder)
{
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CONTEXTMENU));
    // The outer submenu 0 is the pop-up itself, the inner one is its Insert entry, which stands at
    // position 0.
    CMenu* pInsert = menu.GetSubMenu(0)->GetSubMenu(0);
    ASSERT_NE(nullptr, pInsert);
    const char* const texts[] = {"Artist", "Title", "Track", "Year", "Total Time", "Genre", "Text", "Image"};
    ASSERT_EQ(8, pInsert->GetMenuItemCount());
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(texts[i]);
        // The IDs must run without a gap in the order of the texts: Artist is 32834, Title 32835
        // and Image, at i = 7, 32841.
        EXPECT_EQ((UINT)(32834 + i), pInsert->GetMenuItemID(i));
        CString str;
        pInsert->GetMenuString((UINT)i, str, MF_BYPOSITION);
        EXPECT_STREQ(texts[i], str.GetString());
    }
}

// The view's menu with a main frame that routes to it, as the program has them.
class ViewContextMenu : public ViewWindowTest
{
protected:
    ViewContextMenu() : m_pOldMain(theApp.m_pMainWnd) {}
    // Runs before the base fixture's destructor. The application's main window pointer is put back
    // first so that it never refers to the dying frame, and the view is detached from the frame
    // before the frame's window goes. A test that never called MakeDesign has no frame to take
    // down.
    ~ViewContextMenu() override
    {
        theApp.m_pMainWnd = m_pOldMain;
        // The frame deletes itself with its window.
        if (m_pFrame) {
            m_pFrame->SetActiveView(nullptr, FALSE);
            m_pFrame->DestroyWindow();
        }
    }
    CNembraView& MakeDesign()
    {
        CNembraView& v = MakeView(800, 600);
        Show("Front Cover");
        m_pFrame = new CFrameWnd;
        // An EXPECT, since ASSERT macros return without a value and so can't be used in a function
        // that returns a reference.
        EXPECT_TRUE(m_pFrame->Create(nullptr, "main"));
        m_pFrame->SetActiveView(&v, FALSE);
        // The frame has to be both the application's main window and the holder of the active
        // view; that is the route by which a chosen menu command reaches the view.
        theApp.m_pMainWnd = m_pFrame;
        return v;
    }
    // One move of a placed text as one undo step.
    CRichChild* MoveOnce()
    {
        CRichChild* p = nullptr;
        {
            // The recording is off just for this block, so placing the text leaves no undo step.
            // Undo then takes back the move from 700 to 500 and leaves the note in place, with
            // nothing more to undo.
            CUndoRecordingOff off(*m_pView);
            p = AddItem("Note", "Text", "Front Cover", 500, 600, 1000, 500);
            p->SetText(CString("Hello") + TEXT_END_MARK);
        }
        m_pView->BeginUndoRecord();
        p->Left(700);
        m_pView->EndUndoRecord();
        return p;
    }

    CWnd* m_pOldMain;
    // Stays null until MakeDesign has run, which the destructor relies on.
    CFrameWnd* m_pFrame = nullptr;
};

// What the open pop-up shows: each entry's text with its enabled state.
std::map<std::string, bool> OpenItems()
{
    // The map comes back empty when no QMenu is open. Entries are keyed by their text including
    // the tab and shortcut, so two entries with equal text would fall together into one.
    std::map<std::string, bool> items;
    if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : pMenu->actions())
            if (!a->isSeparator()) items[a->text().toStdString()] = a->isEnabled();
    return items;
}

TEST_F(ViewContextMenu, AfterAChangeUndoIsOfferedAndUndoesItThroughTheFrame)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = MoveOnce();
    const CPoint ptScreen(120, 140);
    std::map<std::string, bool> items;
    BOOL bOpenFlag = FALSE;
    CPoint ptWhileOpen;
    // The driver must stand ready before the message is sent, because SendMessage returns only
    // after the menu has closed. The step therefore copies the flag, the point and the items out
    // while the menu is still open.
    PopupDriver driver({[&] {
        items = OpenItems();
        bOpenFlag = v.m_bContextMenuOpen;
        ptWhileOpen = v.m_ptContextMenu;
        ClickOpenMenuItem("Undo");
    }});
    v.SendMessage(WM_CONTEXTMENU, (WPARAM)v.m_hWnd, MAKELPARAM(ptScreen.x, ptScreen.y));

    EXPECT_TRUE(bOpenFlag);
    EXPECT_EQ(ptScreen, ptWhileOpen);
    // The title entry, then the items with their commands' states.
    const std::map<std::string, bool> expected = {
        {" ", false}, {"Insert", true},
        {"Undo\tCtrl+Z", true}, {"Redo\tCtrl+Y", false},
        {"Cut Text\tCtrl+X", false}, {"Copy Text\tCtrl+C", false}, {"Paste Text\tCtrl+V", false},
        {"Cut Object", false}, {"Copy Object", false}, {"Paste Object", false}, {"Delete Object", false},
    };
    EXPECT_EQ(expected, items);
    EXPECT_FALSE(v.m_bContextMenuOpen);

    // The command comes after the menu has gone, while the point is still kept.
    EXPECT_EQ(700, p->Left());
    // The move is still in place at this moment, so the command has been queued, not run inside
    // SendMessage; the undo needs the event loop below.
    EXPECT_EQ(ptScreen, v.m_ptContextMenu);
    // The note is looked up by name on each turn instead of through p, so the check doesn't depend
    // on undo keeping the same object.
    ASSERT_TRUE(PumpEventsUntil([&] { return v.FindObject("Note") && v.FindObject("Note")->Left() == 500; }));
    EXPECT_FALSE(v.CanUndo());
    EXPECT_TRUE(v.CanRedo());
    // (-1, -1) is the value the point has when no menu position is kept.
    ASSERT_TRUE(PumpEventsUntil([&] { return v.m_ptContextMenu == CPoint(-1, -1); }));
}

TEST_F(ViewContextMenu, ThePointGoesAHundredMillisecondsAfterTheMenuCloses)
{
    CNembraView& v = MakeDesign();
    PopupDriver driver({});
    QElapsedTimer closed;
    v.SendMessage(WM_CONTEXTMENU, (WPARAM)v.m_hWnd, MAKELPARAM(300, 200));
    closed.start();
    EXPECT_EQ(CPoint(300, 200), v.m_ptContextMenu);
    // The condition is never true, so this pumps events for the whole 60 ms, well inside the 100
    // ms for which the point is kept.
    PumpEventsUntil([] { return false; }, 60);
    EXPECT_EQ(CPoint(300, 200), v.m_ptContextMenu);
    ASSERT_TRUE(PumpEventsUntil([&] { return v.m_ptContextMenu == CPoint(-1, -1); }));
    // The clock starts only after SendMessage has returned, a little later than the menu's
    // closing, so the measured time can fall short of 100 ms; 90 leaves room for that.
    EXPECT_GE(closed.elapsed(), 90);
}

TEST_F(ViewContextMenu, ARightClickOnTheViewOpensTheMenuAtTheClickedScreenPoint)
{
    CNembraView& v = MakeDesign();
    QWidget* w = v.GetQWidget();
    const QPointF pt(200, 150);
    const QPoint g = w->mapToGlobal(pt).toPoint();
    BOOL bOpenFlag = FALSE;
    CPoint ptWhileOpen;
    PopupDriver driver({[&] {
        bOpenFlag = v.m_bContextMenuOpen;
        ptWhileOpen = v.m_ptContextMenu;
    }});
    QMouseEvent press(QEvent::MouseButtonPress, pt, w->mapToGlobal(pt), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    EXPECT_FALSE(bOpenFlag);                             // not on the press
    // Qt's buttons argument gives the state after the event: the right button is held on the
    // press, and none is on the release.
    QMouseEvent release(QEvent::MouseButtonRelease, pt, w->mapToGlobal(pt), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    EXPECT_TRUE(bOpenFlag);
    EXPECT_EQ(CPoint(g.x(), g.y()), ptWhileOpen);
}

} // namespace
