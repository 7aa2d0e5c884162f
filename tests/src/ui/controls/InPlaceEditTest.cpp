// The album-field editor: what typing stores in the design, as one undo step carried by the
// shown part and leaving it as it was; Enter's one line break; the undo keys going to the
// design; and the clicks Tab, Up and Down send to the track grid.
#include "src/ui/controls/InPlaceEdit.h"
#include "src/album/TrackListGrid.h"
#include "src/view/NembraView.h"
#include "tests/src/view/ViewWindow.h"
#include "platform/app/FrameWnd.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// Sends Qt key events to an edit standing in a panel on a design view, then checks the album
// field, the undo list, the focus and the clicks a track grid receives. The events are handled
// before the helper returns, so a test can look at the result on its next line. The base fixture
// builds the view, a frame that becomes the application's main window, and the panel, in that
// order. The grid tests add a grid that owns the editor and notes clicks without acting on them,
// so the drag state during a click can be told from the state after it.
void Press(CWnd& wnd, int nKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, nKey, mods, text);
    QApplication::sendEvent(wnd.GetQWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, nKey, mods, text);
    QApplication::sendEvent(wnd.GetQWidget(), &up);
}

// A design view as the main frame's active view, and a panel holding the field edits.
class InPlaceEditTest : public ViewWindowTest
{
protected:
    InPlaceEditTest() : m_pOldMain(theApp.m_pMainWnd) {}
    ~InPlaceEditTest() override
    {
        // The old main window goes back first, so the application does not point at a destroyed
        // frame. The panel goes while its parent view still stands, and the frame lets go of the
        // view before it is destroyed, since the view belongs to the base fixture. An MFC frame
        // window deletes itself once destroyed, so no delete follows.
        theApp.m_pMainWnd = m_pOldMain;
        m_panel.DestroyWindow();
        if (m_pFrame) {
            m_pFrame->SetActiveView(nullptr, FALSE);
            m_pFrame->DestroyWindow();
        }
    }
    void SetUp() override
    {
        CNembraView& v = MakeView(800, 600);
        Show("Front Cover");
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main"));
        m_pFrame->SetActiveView(&v, FALSE);
        theApp.m_pMainWnd = m_pFrame;
        // The panel shares the view's window, as in the main frame, so the focus can pass.
        ASSERT_TRUE(m_panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &v, 1));
        // Qt gives a widget the keyboard focus only inside an active window, so the top-level
        // window is shown and activated, and its pending events handled, before a test moves the
        // focus.
        QWidget* top = v.GetQWidget()->window();
        top->show();
        top->activateWindow();
        QApplication::processEvents();
    }
    CInPlaceEdit& Field(CInPlaceEdit& edit, const char* pszField, DWORD dwStyle, const char* pszText)
    {
        // The field is named before the text is set, because a single-line edit reports the text
        // it is given as a change, and that change is stored under this name.
        edit.m_strField = pszField;
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 250, 60), &m_panel, 1100));
        edit.SetWindowText(pszText);
        return edit;
    }
    CWnd* m_pOldMain;
    CFrameWnd* m_pFrame = nullptr;
    CWnd m_panel;
};

TEST_F(InPlaceEditTest, TypingAYearOnTheFrontCoverIsOneUndoStepAndLeavesThePartAsItWas)
{
    CNembraView& v = *m_pView;
    // The starting value adds no undo step: the count of 1 expected below is the typed key's
    // alone.
    v.SetAlbumField("Year", CString("1999") + TEXT_END_MARK, FALSE);
    CRichChild* pPart = v.FindObject("Front Cover");
    ASSERT_NE(nullptr, pPart);
    const CString strOwnText = pPart->GetText();
    CInPlaceEdit edit;
    // The text is 14 characters long: 6 for "Summer", 2 for the line break, 4 for "1999" and 2
    // backspaces, so the caret at 14 stands at its end. After the "!" the design holds
    // "Summer\r1999!" and the end mark: the break has become a single CR and the backspaces are
    // gone.
    Field(edit, "Year", ES_MULTILINE | ES_WANTRETURN, "Summer\r\n1999\b\b");
    edit.SetSel(14, 14);
    Press(edit, Qt::Key_Exclam, "!");

    EXPECT_EQ(CString("Summer\r1999!") + TEXT_END_MARK, v.GetAlbumField("Year"));
    EXPECT_TRUE(pPart->m_strImagePath.IsEmpty());
    EXPECT_EQ(strOwnText, pPart->GetText());
    EXPECT_FALSE(v.IsUndoRecordOpen());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    EXPECT_EQ(1, theApp.m_bRepaintParts);
    // The flag belongs to the application object, which outlives this test, so it is cleared by
    // hand.
    theApp.m_bRepaintParts = 0;

    v.OnEditUndo();
    // Undo goes straight back to "1999", so setting the text of the multi-line edit stored nothing
    // by itself; only the key press did.
    EXPECT_EQ(CString("1999") + TEXT_END_MARK, v.GetAlbumField("Year"));
    EXPECT_TRUE(pPart->m_strImagePath.IsEmpty());
    EXPECT_EQ(strOwnText, pPart->GetText());
    v.OnEditRedo();
    EXPECT_EQ(CString("Summer\r1999!") + TEXT_END_MARK, v.GetAlbumField("Year"));
    edit.DestroyWindow();
}

struct EnterCase { const char* pszName; DWORD dwStyle; };
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.pszName; }
class EnterInAField : public InPlaceEditTest, public ::testing::WithParamInterface<EnterCase> {};
TEST_P(EnterInAField, PutsOneLineBreakAtTheCaretAndTheCaretAfterIt)
{
    CInPlaceEdit edit;
    Field(edit, "Artist", GetParam().dwStyle, "abcdef");
    edit.SetSel(3, 3);
    const INT_PTR nSteps = m_pView->m_arrUndo.GetSize();   // a single line reports the text it was given
    Press(edit, Qt::Key_Return, "\r");
    CString str;
    edit.GetWindowText(str);
    EXPECT_STREQ("abc\r\ndef", str.GetString());
    int s = -1, e = -1;
    edit.GetSel(s, e);
    // The break is two characters in the edit, CR and LF, so the caret goes from 3 to 5, while the
    // design keeps only the CR.
    EXPECT_EQ(5, s);
    EXPECT_EQ(5, e);
    EXPECT_EQ(CString("abc\rdef") + TEXT_END_MARK, m_pView->GetAlbumField("Artist"));
    EXPECT_EQ(nSteps + 1, m_pView->m_arrUndo.GetSize());
    Press(edit, Qt::Key_X, "x");
    edit.GetWindowText(str);
    EXPECT_STREQ("abc\r\nxdef", str.GetString()) << "the next key types after the break";
    edit.DestroyWindow();
}
INSTANTIATE_TEST_SUITE_P(Styles, EnterInAField, ::testing::Values(
    EnterCase{"MultiLineWantReturn", ES_MULTILINE | ES_WANTRETURN},
    EnterCase{"MultiLine", ES_MULTILINE | ES_AUTOVSCROLL},
    EnterCase{"SingleLine", ES_AUTOHSCROLL}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(InPlaceEditTest, OnlyTheUndoKeysSendTheFocusToTheDesign)
{
    CInPlaceEdit edit;
    Field(edit, "Title", ES_MULTILINE, "Blue");
    edit.SetFocus();
    // A mouse message whose flags read 'Z', with Ctrl down: the editor keeps the focus.
    QMouseEvent ctrlMove(QEvent::MouseMove, QPointF(2, 2), edit.GetQWidget()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::ControlModifier);
    // The move is sent for its modifier alone: it makes GetKeyState report Ctrl as down, which the
    // next line confirms before the messages are tried.
    QApplication::sendEvent(m_panel.GetQWidget(), &ctrlMove);
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    for (UINT msgId : {(UINT)WM_MOUSEMOVE, (UINT)WM_LBUTTONDOWN, (UINT)WM_CHAR}) {
        // In a mouse message this parameter holds button flags and in WM_CHAR a character, so the
        // value 'Z' means the key only in a key message. The messages go straight to
        // PreTranslateMessage, with no Qt event behind them.
        MSG msg = {edit.m_hWnd, msgId, 'Z', 0, 0, {0, 0}};
        edit.PreTranslateMessage(&msg);
        EXPECT_EQ(&edit, CWnd::GetFocus()) << msgId;
    }
    // With Ctrl held, a letter key's text is its place in the alphabet: 26 for Z and 25 for Y.
    Press(edit, Qt::Key_Z, QString(QChar(26)), Qt::ControlModifier);
    EXPECT_EQ(m_pView, CWnd::GetFocus());
    // The first key left the focus on the view, so it has to come back or the check for Ctrl+Y
    // would pass without the key doing anything.
    edit.SetFocus();
    Press(edit, Qt::Key_Y, QString(QChar(25)), Qt::ControlModifier);
    EXPECT_EQ(m_pView, CWnd::GetFocus());
    // A move without modifiers takes Ctrl up again, so the key state does not carry over into
    // later tests.
    QMouseEvent plain(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_panel.GetQWidget(), &plain);
    edit.DestroyWindow();
}

// The least grid with a record of the clicks it is sent and its drag state at each.
class CRecordingGrid : public CTrackListGrid
{
public:
    // The edge is copied while the click is being handled, because by the time the key press
    // returns the grid has its old value back.
    struct Click { CPoint pt; std::string strEdge; };
    std::vector<Click> m_clicks;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnLButtonDown(UINT, CPoint pt) { m_clicks.push_back({pt, m_strDragEdge.GetString()}); }
};

// The handler does not call the base grid's, so a click changes no row and the editor stays put;
// that is why the tests can still measure its corners after the key press.
BEGIN_MESSAGE_MAP(CRecordingGrid, CTrackListGrid)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class GridEditorKeys : public InPlaceEditTest
{
protected:
    void SetUp() override
    {
        InPlaceEditTest::SetUp();
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 280, 280), &m_panel, 1048));
        grid.InsertColumn(0, "", LVCFMT_LEFT, 0);
        grid.InsertColumn(1, "No.", LVCFMT_LEFT, 30);
        grid.InsertColumn(2, "Name", LVCFMT_LEFT, 150);
        grid.InsertColumn(3, "Time", LVCFMT_LEFT, 50);
        for (int i = 0; i < 4; i++) {
            grid.InsertItem(i, "");
            grid.SetItemText(i, 2, "Track");
            grid.SetItemData(i, (DWORD_PTR)(i + 1));
        }
        grid.m_wndEdit.m_strField = "Track List";
        ASSERT_TRUE(grid.m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), &grid, 1049));
        grid.m_nCurColumn = 2;
        // Any text but an empty one would do here: it lets a test see that the state is empty
        // during the click and restored after it.
        grid.m_strDragEdge = "Left";
    }
    void TearDown() override
    {
        // The editor is the grid's child and goes before it; both go before the fixture's
        // destructor takes down the panel they stand on.
        grid.m_wndEdit.DestroyWindow();
        grid.DestroyWindow();
    }
    // The editor over the name cell of a row, holding two lines.
    void EditRow(int nRow)
    {
        CRect rc;
        ASSERT_TRUE(grid.GetSubItemRect(nRow, 2, LVIR_BOUNDS, rc));
        // Two rows high but at least 40 pixels, to leave room for both lines of text: rows of 17
        // pixels give 40, rows of 24 give 48.
        grid.m_wndEdit.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() * 2 > 40 ? rc.Height() * 2 : 40);
        grid.m_wndEdit.SetWindowText("Intro\r\nLive");
    }
    CPoint EditorCornerInGrid(BOOL bBottom)
    {
        // The window rectangle is in screen coordinates, while the clicks are noted in the grid's
        // client coordinates, so the corner is converted before the two are compared.
        CRect rc;
        grid.m_wndEdit.GetWindowRect(&rc);
        CPoint pt(rc.left, bBottom ? rc.bottom : rc.top);
        grid.ScreenToClient(&pt);
        return pt;
    }
    CRecordingGrid grid;
};

TEST_F(GridEditorKeys, TabClicksBelowTheEditorWithTheDragStateClearedThenSelectsAll)
{
    EditRow(0);
    grid.m_wndEdit.SetSel(2, 2);
    Press(grid.m_wndEdit, Qt::Key_Tab, "\t");
    ASSERT_EQ(1u, grid.m_clicks.size());
    const CPoint corner = EditorCornerInGrid(TRUE);
    EXPECT_EQ(corner.x, grid.m_clicks[0].pt.x);
    EXPECT_EQ(corner.y + 4, grid.m_clicks[0].pt.y);
    EXPECT_EQ("", grid.m_clicks[0].strEdge);
    EXPECT_STREQ("Left", grid.m_strDragEdge.GetString());
    int s = -1, e = -1;
    grid.m_wndEdit.GetSel(s, e);
    EXPECT_EQ(0, s);
    // "Intro" is 5 characters, the break 2 and "Live" 4, so the whole text ends at 11.
    EXPECT_EQ(11, e);
    CString str;
    grid.m_wndEdit.GetWindowText(str);
    EXPECT_STREQ("Intro\r\nLive", str.GetString()) << "the key is consumed";
}

TEST_F(GridEditorKeys, TabInTheLastRowClicksBelowTheColumnsHeaderIntoTheFirstRow)
{
    CRect rcLast;
    ASSERT_TRUE(grid.GetSubItemRect(3, 2, LVIR_BOUNDS, rcLast));
    // The editor covers exactly the last of the four rows, so no row lies below it and Tab has to
    // start again from the top.
    grid.m_wndEdit.MoveWindow(&rcLast);
    Press(grid.m_wndEdit, Qt::Key_Tab, "\t");
    ASSERT_EQ(1u, grid.m_clicks.size());
    CRect rcHead;
    ASSERT_TRUE(grid.GetHeaderCtrl()->GetItemRect(2, &rcHead));
    // The header item's rectangle is relative to the header control, so it passes through screen
    // coordinates to reach the grid's.
    grid.GetHeaderCtrl()->ClientToScreen(&rcHead);
    grid.ScreenToClient(&rcHead);
    EXPECT_EQ(rcHead.left, grid.m_clicks[0].pt.x);
    EXPECT_EQ(rcHead.bottom + 4, grid.m_clicks[0].pt.y);
    EXPECT_EQ(0, grid.HitTest(grid.m_clicks[0].pt)) << "the point is in the first row";
}

TEST_F(GridEditorKeys, UpAndDownClickAcrossTheEdgeOnlyFromTheFirstAndLastLine)
{
    // Row 1 has a row both above and below it, so a click across either edge has somewhere to
    // land.
    EditRow(1);
    CInPlaceEdit& edit = grid.m_wndEdit;
    // Both characters of the break count: "L" is at 7 and "i" at 8, which puts 9 before the "v".
    edit.SetSel(9, 9);                                   // "Li|ve" on the last line
    CPoint ptChar = edit.PosFromChar(9);
    edit.ClientToScreen(&ptChar);
    grid.ScreenToClient(&ptChar);
    Press(edit, Qt::Key_Down);
    ASSERT_EQ(1u, grid.m_clicks.size());
    EXPECT_EQ(ptChar.x, grid.m_clicks[0].pt.x);
    EXPECT_EQ(EditorCornerInGrid(TRUE).y + 4, grid.m_clicks[0].pt.y);
    EXPECT_EQ("", grid.m_clicks[0].strEdge);
    EXPECT_STREQ("Left", grid.m_strDragEdge.GetString());

    edit.SetSel(1, 1);                                   // first line: Down stays in the editor
    Press(edit, Qt::Key_Down);
    EXPECT_EQ(1u, grid.m_clicks.size());
    edit.SetSel(5, 5);                                   // the end of "Intro": Up, a character's width on
    // The caret at 5 stands before the line break, so the last letter, at 4, serves as the
    // reference. The test asks only for a point further right than that letter, as the width added
    // depends on the font.
    CPoint ptPrev = edit.PosFromChar(4);
    edit.ClientToScreen(&ptPrev);
    grid.ScreenToClient(&ptPrev);
    Press(edit, Qt::Key_Up);
    ASSERT_EQ(2u, grid.m_clicks.size());
    EXPECT_GT(grid.m_clicks[1].pt.x, ptPrev.x);
    EXPECT_EQ(EditorCornerInGrid(FALSE).y - 4, grid.m_clicks[1].pt.y);
}

} // namespace
