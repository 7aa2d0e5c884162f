// The main window's menu bar: menu 128 item by item, the bar above the client area, commands
// enabled only when some object of the route handles them, every command and key sent without
// harm, a disabled command's key doing nothing, and File Open and Save chosen from the menu.
#include "tests/support/ApplicationRun.h"
#include "src/model/NembraDoc.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "platform/base/File.h"
#include "platform/shell/ShellOpen.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Accel.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

namespace {

// Checks the main window's menus in two ways. The table cases load the menu resource by itself and
// compare it entry by entry, with no program running. The other tests start the whole program in a
// fixture and drive its frame by window messages, by key events sent to the active view, or by
// mouse clicks on the Qt menu bar. Grey states and recent names are read after the pop-up has been
// told it is opening, and an answer for a file dialog is queued before the command that may open
// it.
struct MainMenuCase { int nPopup; int nPos; UINT nID; const char* pszText; };
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const MainMenuCase& c, std::ostream* os)
{
    *os << "popup " << c.nPopup << " item " << c.nPos << " id " << c.nID << " \"" << c.pszText << "\"";
}

// Derives straight from the parameterised test class and not from the application fixture, so
// these cases need neither a frame nor a document.
class MainMenuItems : public ::testing::TestWithParam<MainMenuCase> {};

// Each item at its place with its command and its text; (UINT)-1 marks a pop-up, 0 a separator.
TEST_P(MainMenuItems, StandsAtItsPlaceWithItsCommandAndText)
{
    const MainMenuCase& c = GetParam();
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    ASSERT_EQ(5, menu.GetMenuItemCount());
    // A negative position asks about the title in the bar, so the bar's own menu is searched and
    // the pop-up number becomes the position in it.
    CMenu* pPopup = c.nPos < 0 ? &menu : menu.GetSubMenu(c.nPopup);
    // "Insert" is item 0 of Edit, hence GetSubMenu(0). Another nested menu would need its own
    // range of positions here and in the table.
    if (c.nPopup == 1 && c.nPos >= 100) pPopup = pPopup->GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    // Case {1, 104} goes to pop-up 1, then to its sub-menu 0, and 104 % 100 gives position 4,
    // "Total Time". Case {1, -1} stays on the bar and reads position 1, "&Edit".
    const int nPos = c.nPos < 0 ? c.nPopup : c.nPos % 100;
    EXPECT_EQ(c.nID, pPopup->GetMenuItemID(nPos));
    CString str;
    pPopup->GetMenuString((UINT)nPos, str, MF_BYPOSITION);
    // Compares characters, not pointers, so the ampersand, the tab and the key name after it must
    // all match the table.
    EXPECT_STREQ(c.pszText, str.GetString());
}

// Position -1 is the pop-up itself in the bar; 100 and up the Edit menu's "Insert" sub-menu.
INSTANTIATE_TEST_SUITE_P(Menu128, MainMenuItems, ::testing::Values(
    MainMenuCase{0, -1, (UINT)-1, "&File"},
    MainMenuCase{0, 0, 57600, "&New...\tCtrl+N"},
    MainMenuCase{0, 1, 57601, "&Open...\tCtrl+O"},
    MainMenuCase{0, 2, 57603, "&Save\tCtrl+S"},
    MainMenuCase{0, 3, 57604, "Save &As..."},
    MainMenuCase{0, 4, 32845, "Save As Default Design"},
    MainMenuCase{0, 5, 0, ""},
    MainMenuCase{0, 6, 33016, "Export Label to Image File"},
    MainMenuCase{0, 7, 0, ""},
    MainMenuCase{0, 8, 57607, "&Print...\tCtrl+P"},
    MainMenuCase{0, 9, 57609, "Print Pre&view"},
    MainMenuCase{0, 10, 32870, "Printer Calibration"},
    MainMenuCase{0, 11, 0, ""},
    MainMenuCase{0, 12, 57616, "Recent File"},
    MainMenuCase{0, 13, 0, ""},
    MainMenuCase{0, 14, 57665, "E&xit"},
    MainMenuCase{1, -1, (UINT)-1, "&Edit"},
    MainMenuCase{1, 0, (UINT)-1, "Insert"},
    MainMenuCase{1, 100, 32834, "Artist"},
    MainMenuCase{1, 101, 32835, "Title"},
    MainMenuCase{1, 102, 32836, "Track"},
    MainMenuCase{1, 103, 32837, "Year"},
    MainMenuCase{1, 104, 32838, "Total Time"},
    MainMenuCase{1, 105, 32839, "Genre"},
    MainMenuCase{1, 106, 32840, "Text"},
    MainMenuCase{1, 107, 32841, "Image"},
    MainMenuCase{1, 1, 0, ""},
    MainMenuCase{1, 2, 57643, "Undo\tCtrl+Z"},
    MainMenuCase{1, 3, 57644, "&Redo\tCtrl+Y"},
    MainMenuCase{1, 4, 0, ""},
    MainMenuCase{1, 5, 57635, "Cut Text\tCtrl+X"},
    MainMenuCase{1, 6, 57634, "Copy text\tCtrl+C"},
    MainMenuCase{1, 7, 57637, "Paste Text\tCtrl+V"},
    MainMenuCase{1, 8, 0, ""},
    MainMenuCase{1, 9, 33001, "Cut Object"},
    MainMenuCase{1, 10, 33002, "Copy Object"},
    MainMenuCase{1, 11, 33003, "Paste Object"},
    MainMenuCase{1, 12, 33004, "Delete Object"},
    MainMenuCase{2, -1, (UINT)-1, "Toolbars"},
    MainMenuCase{2, 0, 32938, "Color Toolbar"},
    MainMenuCase{2, 1, 32846, "Main Toolbar"},
    MainMenuCase{2, 2, 32945, "Properties Toolbar"},
    MainMenuCase{2, 3, 32877, "Image Toolbar"},
    MainMenuCase{2, 4, 33015, "Text Editor"},
    MainMenuCase{3, -1, (UINT)-1, "Layout"},
    MainMenuCase{3, 0, 32867, "Change Label Paper"},
    MainMenuCase{3, 1, 0, ""},
    MainMenuCase{3, 2, 32858, "Center Horizontally"},
    MainMenuCase{3, 3, 32859, "Center Vertically"},
    MainMenuCase{3, 4, 0, ""},
    MainMenuCase{3, 5, 32861, "Snap to Grid"},
    MainMenuCase{3, 6, 32862, "Show Grid"},
    MainMenuCase{3, 7, 32863, "Grid Size"},
    MainMenuCase{3, 8, 0, ""},
    MainMenuCase{3, 9, 32889, "Units"},
    MainMenuCase{4, -1, (UINT)-1, "&Help"},
    MainMenuCase{4, 0, 32868, "Help"},
    MainMenuCase{4, 1, 0, ""},
    MainMenuCase{4, 2, 33018, "Vintrello on the Web"},
    MainMenuCase{4, 3, 0, ""},
    MainMenuCase{4, 4, 57664, " About"}),
    [](const auto& info) {
        // A test name may not hold a minus sign, so positions are shifted by one: {1, -1} becomes
        // Popup1Item0 and {1, 104} becomes Popup1Item105. The names must stay unique within the
        // suite.
        return "Popup" + std::to_string(info.param.nPopup) + "Item" + std::to_string(info.param.nPos + 1);
    });

// The commands of every item of the bar's pop-ups, the sub-menu's too.
void CollectCommands(CMenu* pMenu, std::vector<UINT>& out)
{
    // Appends to the list without clearing it, depth first in menu order. An item with a sub-menu
    // is replaced by that sub-menu's commands, and a separator drops out because its 0 fails the
    // condition.
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++) {
        if (CMenu* pSub = pMenu->GetSubMenu(i)) CollectCommands(pSub, out);
        else if (UINT nID = pMenu->GetMenuItemID(i)) out.push_back(nID);
    }
}

// GoogleTest builds a new fixture for each test, so every test begins with its own start of the
// program and an empty m_opened. A fatal failure in SetUp skips the test body but still runs
// TearDown, which is why the tests use m_pFrame and m_pBar without checking them again.
class MainFrameMenu : public ApplicationRun
{
protected:
    void SetUp() override
    {
        ApplicationRun::SetUp();
        // Installed before Start so that anything opened during start-up is recorded too. The
        // handler captures this fixture, so it must be taken out before the fixture dies.
        SetShellOpenHandler([this](LPCSTR psz) { m_opened.push_back(psz); return TRUE; });
        Start();
        m_pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, m_pFrame);
        // The start-up stage has shown the window once the splash has gone.
        ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible(); }, 6000));
        m_pBar = m_pFrame->GetQWidget()->findChild<QMenuBar*>();
        ASSERT_NE(nullptr, m_pBar);
    }
    void TearDown() override
    {
        // Queued answers and the shell handler are set outside the fixture object, so they are put
        // back here; a leftover answer could otherwise be taken by a dialog of a later test.
        CFileDialog::ClearAnswersForTesting();
        SetShellOpenHandler(nullptr);
        ApplicationRun::TearDown();
    }
    // Every item's state as its pop-up opens.
    void OpenEveryPopup()
    {
        // Sends the frame the message that precedes a pop-up's display, with the pop-up's position
        // in the low word and 0 in the high word, meaning it is not the system menu. Sub-menus get
        // theirs after their parent, one level deep, which is as deep as this menu goes.
        for (int i = 0; i < m_pFrame->m_menuBar.GetMenuItemCount(); i++) {
            CMenu* pPopup = m_pFrame->m_menuBar.GetSubMenu(i);
            m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pPopup->m_hMenu, MAKELPARAM(i, 0));
            // The count is read after the message has been handled, because opening the File menu
            // can change how many recent names it holds.
            for (int j = 0; j < pPopup->GetMenuItemCount(); j++) {
                if (CMenu* pSub = pPopup->GetSubMenu(j))
                    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pSub->m_hMenu, MAKELPARAM(j, 0));
            }
        }
    }
    // Reads the state stored in the menu and does not work it out afresh, so call OpenEveryPopup
    // first when something that decides the state has changed.
    BOOL IsEnabled(UINT nID) { return !(m_pFrame->m_menuBar.GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED); }
    BOOL IsHandled(UINT nID)
    {
        // With a handler-info structure passed in, OnCmdMsg only looks for a handler along the
        // route and reports whether it found one; the command itself is not run.
        AFX_CMDHANDLERINFO info = {nullptr};
        return m_pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, &info);
    }
    // Opens a pop-up of the bar with a click on its title, as the user does.
    void ClickBarTitle(const QString& strTitle)
    {
        // The title is compared with its ampersand, so callers pass "&File" and not "File". A
        // title that is not found is recorded as a failure, but the caller goes on.
        for (QAction* a : m_pBar->actions()) {
            if (a->text() != strTitle) continue;
            const QPointF pt = m_pBar->actionGeometry(a).center();
            const QPointF g = m_pBar->mapToGlobal(pt);
            // The press lists the left button as held and the release lists none, as Qt reports a
            // real click. Both go straight to the bar, so the mouse pointer's real place does not
            // matter.
            QMouseEvent press(QEvent::MouseButtonPress, pt, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_pBar, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, pt, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_pBar, &release);
            return;
        }
        ADD_FAILURE() << "no pop-up titled " << strTitle.toStdString();
    }
    // Chooses an item of a pop-up of the bar with the mouse; FALSE when it could not be clicked.
    bool ChooseFromMenu(const QString& strTitle, const QString& strItem)
    {
        ClickBarTitle(strTitle);
        if (!PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }, 2000)) return false;
        const bool bClicked = ClickOpenMenuItem(strItem);
        // A pop-up still open after the pick, for instance because the item was not found, is
        // closed so that it does not catch the input of the next step.
        if (QWidget* pPopup = QApplication::activePopupWidget()) pPopup->close();
        return bClicked;
    }
    void PressCtrl(int nQtKey)
    {
        // Keys go to the active view's widget and not to the frame, as when the user is working in
        // the design.
        QWidget* pView = theApp.GetActiveView()->GetQWidget();
        QKeyEvent down(QEvent::KeyPress, nQtKey, Qt::ControlModifier);
        QApplication::sendEvent(pView, &down);
        QKeyEvent up(QEvent::KeyRelease, nQtKey, Qt::ControlModifier);
        QApplication::sendEvent(pView, &up);
        // Runs whatever the key has posted, so callers can check the result as soon as this
        // returns.
        QCoreApplication::processEvents();
    }

    CMainFrame* m_pFrame = nullptr;
    QMenuBar* m_pBar = nullptr;
    std::vector<std::string> m_opened;
};

TEST_F(MainFrameMenu, TheBarShowsTheFivePopupsAboveTheClientAreaWhichTheViewFills)
{
    EXPECT_EQ(&m_pFrame->m_menuBar, m_pFrame->GetMenu());
    ASSERT_EQ(5, m_pBar->actions().size());
    EXPECT_EQ("&File", m_pBar->actions()[0]->text());
    EXPECT_EQ("&Help", m_pBar->actions()[4]->text());
    const int nBar = m_pBar->height();
    ASSERT_GT(nBar, 0);
    QWidget* w = m_pFrame->GetQWidget();
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    // The menu bar is part of the frame's widget but not of its client area: with a widget 700
    // high and a bar 25 high, the client height must be 675.
    EXPECT_EQ(w->height() - nBar, rcClient.Height());
    EXPECT_EQ(w->width(), rcClient.Width());
    // The client area's origin is the first pixel below the bar, on screen and for children.
    CPoint ptOrigin(0, 0);
    m_pFrame->ClientToScreen(&ptOrigin);
    EXPECT_EQ(w->mapToGlobal(QPoint(0, nBar)).y(), ptOrigin.y);
    // The view takes what the tool bars leave below them, between the two panels.
    CRect rcView, rcBar, rcLeft, rcRight;
    theApp.GetActiveView()->GetWindowRect(&rcView);
    m_pFrame->ScreenToClient(&rcView);
    m_pFrame->m_wndPropertiesBar.GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    m_pFrame->m_wndTextEditorBar.GetWindowRect(&rcLeft);
    m_pFrame->ScreenToClient(&rcLeft);
    m_pFrame->m_wndImagesBar.GetWindowRect(&rcRight);
    m_pFrame->ScreenToClient(&rcRight);
    // The view's left edge is the text editor panel's right, its top the Properties bar's bottom,
    // its right the Images panel's left, and its bottom that of the client area.
    EXPECT_EQ(CRect(rcLeft.right, rcBar.bottom, rcRight.left, rcClient.bottom), rcView);
    // Qt counts the child's position from the top of the frame's widget, menu bar included, so the
    // bar's height is added to the client coordinate.
    EXPECT_EQ(nBar + rcView.top, theApp.GetActiveView()->GetQWidget()->y());
}

TEST_F(MainFrameMenu, EveryItemIsEnabledOnlyWhenSomeObjectOfTheRouteHandlesIt)
{
    OpenEveryPopup();
    std::vector<UINT> commands;
    CollectCommands(&m_pFrame->m_menuBar, commands);
    // File gives 11, Edit 17 with the eight of its sub-menu, Toolbars 5, Layout 7 and Help 3: 43
    // in all. The File figure holds only while there is a single recent name.
    ASSERT_EQ(43u, commands.size());
    // A fresh start: no selection, nothing to undo, the default design the one recent file.
    const std::set<UINT> enabled = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVEASDEFAULT,
                                    ID_FILE_MRU_FILE1, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINTCALIBRATION, ID_FILE_EXPORTIMAGE,
                                    ID_APP_EXIT, ID_VIEW_COLORTOOLBAR, ID_VIEW_MAINTOOLBAR,
                                    ID_VIEW_PROPERTIESTOOLBAR, ID_VIEW_IMAGETOOLBAR, ID_VIEW_TEXTEDITOR, ID_LAYOUT_SNAPTOGRID, ID_LAYOUT_SHOWGRID, ID_HELP_CONTENTS,
                                    ID_HELP_WEBSITE, ID_APP_ABOUT, ID_INSERT_ARTIST, ID_INSERT_TITLE,
                                    ID_INSERT_TRACK, ID_INSERT_YEAR, ID_INSERT_TOTALTIME, ID_INSERT_GENRE,
                                    ID_INSERT_TEXT, ID_INSERT_IMAGE};
    for (UINT nID : commands) {
        // Checked in both directions: a listed command that is grey fails, and so does an unlisted
        // one, such as Undo, that is enabled.
        EXPECT_EQ(enabled.count(nID) == 1, IsEnabled(nID) != FALSE) << "command " << nID;
        if (IsEnabled(nID)) EXPECT_TRUE(IsHandled(nID)) << "command " << nID << " is enabled with no handler";
    }
    CString strRecent;
    m_pFrame->m_menuBar.GetMenuString(ID_FILE_MRU_FILE1, strRecent, MF_BYCOMMAND);
    EXPECT_EQ("&1 " + m_pFrame->GetActiveDocument()->GetPathName(), strRecent);
    // New and Open follow the frame's flag, which the paper dialogs clear while they run.
    m_pFrame->m_bCanNewOpen = 0;
    // The pop-ups are opened again because the flag alone does not rewrite the states already
    // stored in the menu.
    OpenEveryPopup();
    EXPECT_FALSE(IsEnabled(ID_FILE_NEW));
    EXPECT_FALSE(IsEnabled(ID_FILE_OPEN));
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
}

TEST_F(MainFrameMenu, TheRecentFilesStandInTheFileMenuNewestFirstAndFollowTheList)
{
    // Taken before the list changes, since this path is expected to move down from first place to
    // third.
    const CString strDefault = m_pFrame->GetActiveDocument()->GetPathName();
    theApp.AddToRecentFileList("/srv/a.vnt");
    theApp.AddToRecentFileList("/srv/b&c.vnt");
    CMenu* pFile = m_pFrame->m_menuBar.GetSubMenu(0);
    auto texts = [&] {
        m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
        std::vector<std::string> out;
        // Position 12 is where the resource has its "Recent File" placeholder. With three names
        // they take 12 to 14, the separator moves to 15 and Exit to 16.
        for (int i = 12; i < pFile->GetMenuItemCount(); i++) {
            CString str;
            pFile->GetMenuString((UINT)i, str, MF_BYPOSITION);
            out.push_back(std::to_string(pFile->GetMenuItemID(i)) + " " + str.GetString());
        }
        return out;
    };
    // The ampersand of b&c is doubled so that the menu shows it and does not underline the next
    // letter. Commands are numbered by place, from 57616 up.
    const std::vector<std::string> expected = {"57616 &1 /srv/b&&c.vnt", "57617 &2 /srv/a.vnt",
                                               "57618 &3 " + std::string(strDefault.GetString()), "0 ", "57665 E&xit"};
    EXPECT_EQ(expected, texts());
    // Opened again, the pop-up shows each name once.
    EXPECT_EQ(expected, texts());
    // Removing the newest moves the others up: a.vnt goes from 57617 and "&2" to 57616 and "&1",
    // and no stale third entry may remain.
    theApp.m_pRecentFileList->Remove(0);
    const std::vector<std::string> shorter = {"57616 &1 /srv/a.vnt", "57617 &2 " + std::string(strDefault.GetString()),
                                              "0 ", "57665 E&xit"};
    EXPECT_EQ(shorter, texts());
}

TEST_F(MainFrameMenu, TheMainBarsButtonsAreEnabledAtIdleOnlyWhenHandled)
{
    CToolBar& bar = m_pFrame->m_wndMainBar;
    ASSERT_EQ(17, bar.GetCount());
    // Every button is first marked enabled, so one found disabled afterwards can only have been
    // disabled by the idle pass.
    for (int i = 0; i < bar.GetCount(); i++) bar.SetButtonStyle(i, bar.GetButtonStyle(i) & ~TBBS_DISABLED);
    theApp.OnIdle(0);
    // The parts, zoom and Print have their handlers in the view; Undo has nothing to undo; Read
    // CD waits for its own; the Insert drop-down is always on.
    const std::set<UINT> enabled = {ID_VIEW_FRONTCOVER, ID_VIEW_BACKCOVER, ID_VIEW_DISCLABEL, ID_VIEW_ZOOMOUT,
                                    ID_VIEW_ZOOMIN, ID_BAR_INSERT, ID_VIEW_GUIDES, ID_FILE_PRINT};
    for (int i = 0; i < bar.GetCount(); i++) {
        const UINT nID = bar.GetItemID(i), nStyle = bar.GetButtonStyle(i);
        if (nStyle & TBBS_SEPARATOR) continue;
        EXPECT_EQ(enabled.count(nID) == 1, !(nStyle & TBBS_DISABLED)) << "button " << nID;
    }
}

// The tool bars' places as the frame lays them out, left to right, and their check marks.
std::vector<CRect> BarPlaces(CMainFrame* pFrame)
{
    std::vector<CRect> places;
    for (CWnd* pBar : {(CWnd*)&pFrame->m_wndColorBar, (CWnd*)&pFrame->m_wndMainBar, (CWnd*)&pFrame->m_wndPropertiesBar}) {
        CRect rc;
        pBar->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        // A hidden bar still takes its slot, as an empty rectangle, so index 0 is the Color bar, 1
        // the Main bar and 2 the Properties bar whichever of them are showing.
        places.push_back(pBar->GetQWidget()->isHidden() ? CRect() : rc);
    }
    return places;
}

TEST_F(MainFrameMenu, TheToolBarsStandInARowAtTheTopAndTheirItemsToggleThem)
{
    // The width has to hold all three bars side by side, as the checks below expect a single row.
    m_pFrame->MoveWindow(0, 0, 1400, 700);
    std::vector<CRect> places = BarPlaces(m_pFrame);
    EXPECT_EQ(0, places[0].left);
    EXPECT_EQ(places[0].right, places[1].left);
    EXPECT_EQ(places[1].right, places[2].left);
    for (const CRect& rc : places) EXPECT_EQ(0, rc.top);
    CRect rcView;
    theApp.GetActiveView()->GetWindowRect(&rcView);
    m_pFrame->ScreenToClient(&rcView);
    EXPECT_EQ(places[1].bottom, rcView.top);
    for (UINT nID : {ID_VIEW_COLORTOOLBAR, ID_VIEW_MAINTOOLBAR, ID_VIEW_PROPERTIESTOOLBAR})
        EXPECT_TRUE(m_pFrame->m_menuBar.GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) << nID;

    // "Color Toolbar" hides its bar; the others move up to the left edge and the mark goes.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_COLORTOOLBAR, 0), 0);
    places = BarPlaces(m_pFrame);
    EXPECT_TRUE(m_pFrame->m_wndColorBar.GetQWidget()->isHidden());
    EXPECT_FALSE(m_pFrame->m_menuBar.GetMenuState(ID_VIEW_COLORTOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0, places[1].left);
    EXPECT_EQ(places[1].right, places[2].left);
    // Chosen again, the bar comes back first in the row, checked.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_COLORTOOLBAR, 0), 0);
    EXPECT_TRUE(m_pFrame->m_menuBar.GetMenuState(ID_VIEW_COLORTOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0, BarPlaces(m_pFrame)[0].left);
    // Hiding the Main bar gives the view its rows.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_MAINTOOLBAR, 0), 0);
    // The Color bar was toggled twice above and is showing again, so with this command and the
    // next all three bars are hidden and the view's top must be 0.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_COLORTOOLBAR, 0), 0);
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_PROPERTIESTOOLBAR, 0), 0);
    theApp.GetActiveView()->GetWindowRect(&rcView);
    m_pFrame->ScreenToClient(&rcView);
    EXPECT_EQ(0, rcView.top);
}

TEST_F(MainFrameMenu, TheInsertButtonIsEnabledThoughNoOneHandlesItsCommand)
{
    CCmdUI ui;
    ui.m_nID = ID_BAR_INSERT;
    // TRUE asks for the item to be disabled when no handler is found, so the Insert button stays
    // enabled only because something on the route answers its update.
    ui.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(IsHandled(ID_BAR_INSERT));
    EXPECT_TRUE(ui.m_bEnabled);
    // Its neighbours on the bar follow their handlers.
    ui.m_nID = ID_BAR_UNDO;
    ui.DoUpdate(m_pFrame, TRUE);
    EXPECT_TRUE(ui.m_bEnabled);
    ui.m_nID = ID_FILE_PRINT;
    ui.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(IsHandled(ID_FILE_PRINT), ui.m_bEnabled);
}

// The Insert commands reach the design view, each inserting its own kind as one undo step.
TEST_F(MainFrameMenu, TheInsertCommandsInsertTheirKindIntoTheView)
{
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    // The design loaded at start already holds objects, so the new ones are found by counting from
    // here: with 10 before, Text is at index 10 and Track at 11, and one undo leaves 11.
    const INT_PTR nBefore = pView->m_arrObjects.GetSize();
    int nDialogs = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) { nDialogs++; pDlg->EndDialog(IDCANCEL); });
    // The hook refers to the local counter, so it must go when the test ends. A destructor does
    // this even when a failed ASSERT returns early.
    struct HookBack { ~HookBack() { CDialog::SetModalHookForTesting(nullptr); } } hookBack;
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_INSERT_TEXT, 0), 0);
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_INSERT_TRACK, 0), 0);
    EXPECT_EQ(0, nDialogs) << TakeLastErrorShown();
    // Fatal on failure, because the next lines index the array up to nBefore + 1.
    ASSERT_EQ(nBefore + 2, pView->m_arrObjects.GetSize());
    EXPECT_EQ(CString("Text"), pView->m_arrObjects[nBefore]->m_strType);
    EXPECT_EQ(CString("Track"), pView->m_arrObjects[nBefore + 1]->m_strType);
    pView->OnEditUndo();
    EXPECT_EQ(nBefore + 1, pView->m_arrObjects.GetSize());
    // The design has changed; the close that ends the test is not to ask about it.
    CDocument* pDoc = m_pFrame->GetActiveDocument();
    ASSERT_NE(nullptr, pDoc);
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(MainFrameMenu, EveryCommandAndKeyIsSentWithoutHarm)
{
    std::vector<UINT> commands;
    CollectCommands(&m_pFrame->m_menuBar, commands);
    // These commands are not in the menu bar, so they are added by hand.
    for (UINT nID : {ID_BAR_INSERT, ID_BAR_UNDO, ID_BAR_REDO, ID_VIEW_DISC2, ID_READCD}) commands.push_back(nID);
    // Any dialog a command opens is cancelled at once.
    int nDialogs = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) { nDialogs++; pDlg->EndDialog(IDCANCEL); });
    struct HookBack { ~HookBack() { CDialog::SetModalHookForTesting(nullptr); } } hookBack;
    for (UINT nID : commands) {
        // Exit would close the frame that the rest of the loop sends to.
        if (nID == ID_APP_EXIT) continue;
        // Any file dialog is cancelled.
        for (int i = 0; i < 3; i++) CFileDialog::QueueAnswerForTesting(IDCANCEL);
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        QCoreApplication::processEvents();
        // A command that opens no file dialog leaves its three cancels unused; they are dropped so
        // that each command starts with exactly three.
        CFileDialog::ClearAnswersForTesting();
        ASSERT_EQ(m_pFrame, theApp.m_pMainWnd) << "after command " << nID;
    }
    for (int nKey : {Qt::Key_N, Qt::Key_O, Qt::Key_S, Qt::Key_P, Qt::Key_Z, Qt::Key_Y}) {
        for (int i = 0; i < 3; i++) CFileDialog::QueueAnswerForTesting(IDCANCEL);
        PressCtrl(nKey);
        CFileDialog::ClearAnswersForTesting();
        ASSERT_EQ(m_pFrame, theApp.m_pMainWnd) << "after key " << nKey;
    }
    EXPECT_GE(nDialogs, 1);      // the About box
    // The web-site entry opens the shortcut in the program folder.
    ASSERT_FALSE(m_opened.empty());
    // The last entry is compared, since commands sent earlier in the loop may have opened
    // something as well.
    EXPECT_EQ(std::string(theApp.m_strInstallFolder.GetString()) + "/website.url", m_opened.back());
}

TEST_F(MainFrameMenu, TheKeyOfADisabledCommandDoesNothing)
{
    const std::string strDesign = std::string(VINTRELLO_FIXTURES) + "/designs/blank.vnt";
    CDocument* pDoc = m_pFrame->GetActiveDocument();
    ASSERT_NE(nullptr, pDoc);
    m_pFrame->m_bCanNewOpen = 0;
    // Queued although no dialog should open: if the key did get through, the dialog would be
    // accepted and the path would change, so the check below would fail.
    CFileDialog::QueueAnswerForTesting(IDOK, strDesign.c_str());
    PressCtrl(Qt::Key_O);
    EXPECT_NE(CString(strDesign.c_str()), pDoc->GetPathName());
    // The answer not taken is dropped, so the second half starts with one answer and not two.
    CFileDialog::ClearAnswersForTesting();
    // The same key with the flag back on must open the file, which shows that the flag, and not a
    // lost key event, kept the first press quiet.
    m_pFrame->m_bCanNewOpen = 1;
    CFileDialog::QueueAnswerForTesting(IDOK, strDesign.c_str());
    PressCtrl(Qt::Key_O);
    EXPECT_EQ(CString(strDesign.c_str()), pDoc->GetPathName());
}

std::string ReadBytes(const std::string& strPath)
{
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // string, so callers check for that before comparing.
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(MainFrameMenu, FileOpenAndSaveChosenFromTheMenuReadAndWriteTheDesign)
{
    TempDir dir;
    // The design is opened from a copy because Save writes back to the path it was read from,
    // which must not be the shared fixture.
    const std::string strCopy = dir.Path() + "/design.vnt";
    const std::string strFixture = ReadBytes(std::string(VINTRELLO_FIXTURES) + "/designs/blank.vnt");
    ASSERT_FALSE(strFixture.empty());
    CNembraView* pView = theApp.GetActiveView();
    CDocument* pDoc = m_pFrame->GetActiveDocument();

    // New: the default design in place of the one held.
    pDoc->SetTitle("Old");
    // The title "Old" is a marker: once it has changed, the command has run, whether or not that
    // happened within the click.
    ASSERT_TRUE(ChooseFromMenu("&File", "&New"));
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetTitle() != "Old"; }, 2000));
    EXPECT_GT(pView->m_arrObjects.GetSize(), 0);

    { std::ofstream(strCopy, std::ios::binary) << strFixture; }
    CFileDialog::QueueAnswerForTesting(IDOK, strCopy.c_str());
    ASSERT_TRUE(ChooseFromMenu("&File", "&Open"));
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetPathName() == CString(strCopy.c_str()); }, 2000));
    EXPECT_EQ("Single", pView->m_strDiscLayout);
    EXPECT_NE(nullptr, pView->FindObject("Front Cover"));

    // With the file gone, its return proves that Save wrote it, and equal bytes then show that
    // reading and writing the design loses nothing.
    std::filesystem::remove(strCopy);
    ASSERT_TRUE(ChooseFromMenu("&File", "&Save"));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(strCopy); }, 2000));
    EXPECT_EQ(strFixture, ReadBytes(strCopy));
}

}
