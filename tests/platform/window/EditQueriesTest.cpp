// The edit's positions as the program counts them (a line break is "\r\n"), its line queries,
// and mouse messages sent by the program acting as the user's clicks at their point.
#include "platform/window/Controls.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The fixture puts a multi-line and a single-line edit with known texts on one parent, and the
// tests ask them about lines, selections and points. Answers are cross-checked: a position from
// PosFromChar is fed back to CharFromPos or clicked, and must lead to the same index. A separate
// test at the end uses a parent that logs notification codes to see which changes of text are
// reported.
class EditQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "edits", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
        ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, CRect(10, 10, 300, 200), &parent, 1));
        ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 220, 300, 245), &parent, 2));
        multi.SetWindowText("ab\r\ncde\r\n\r\nf");     // a0 b1 | c4 d5 e6 | (9) | f11
        single.SetWindowText("Track one");
    }
    void TearDown() override
    {
        // The edits go before the parent that holds them.
        single.DestroyWindow();
        multi.DestroyWindow();
        parent.DestroyWindow();
    }
    static std::pair<int, int> Sel(const CEdit& e)
    {
        // Starting from -1 makes a GetSel that stores nothing fail the comparison.
        int s = -1, t = -1;
        e.GetSel(s, t);
        return {s, t};
    }
    // A click the program sends, a pixel inside the character's cell.
    static void ClickAt(CEdit& e, CPoint pt, UINT nFlags = 0)
    {
        // The button's flag is set in the press and absent from the release, as in real mouse
        // messages, where the flags tell the state after the event.
        e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(pt.x + 1, pt.y + 2));
        e.SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x + 1, pt.y + 2));
    }
    CWnd parent;
    CEdit multi, single;
};

struct LineCase { int nIndex; int nLine; int nLineStart; int nLineLength; };
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << "index " << c.nIndex << ": line " << c.nLine << " from " << c.nLineStart << ", " << c.nLineLength << " long";
}
// Taking the parameter through WithParamInterface lets these cases use the same fixture as the
// plain tests.
class EditLines : public EditQueries, public ::testing::WithParamInterface<LineCase> {};
TEST_P(EditLines, IndexesCountEachBreakAsTwoCharacters)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(c.nLine, multi.LineFromChar(c.nIndex));
    EXPECT_EQ(c.nLineStart, multi.LineIndex(c.nLine));
    EXPECT_EQ(c.nLineLength, multi.LineLength(c.nIndex));
}
INSTANTIATE_TEST_SUITE_P(Multi, EditLines, ::testing::Values(
    LineCase{0, 0, 0, 2}, LineCase{2, 0, 0, 2}, LineCase{4, 1, 4, 3}, LineCase{7, 1, 4, 3},
    LineCase{9, 2, 9, 0}, LineCase{11, 3, 11, 1}, LineCase{12, 3, 11, 1}),
    [](const auto& info) { return "Index" + std::to_string(info.param.nIndex); });

TEST_F(EditQueries, SelectionAndTheCaretsLineUseTheSameIndexes)
{
    EXPECT_EQ(4, multi.GetLineCount());
    // The lines are numbered 0 to 3, so 4 is past the last.
    EXPECT_EQ(-1, multi.LineIndex(4));
    multi.SetSel(4, 7);
    EXPECT_EQ(std::make_pair(4, 7), Sel(multi));
    EXPECT_EQ(1, multi.LineFromChar(-1));
    EXPECT_EQ(4, multi.LineIndex(-1));
    // Four characters replace the three of "cde", so the caret lands at 4 + 4 = 8 and the text
    // grows from 12 to 13.
    multi.ReplaceSel("X\r\nY");
    CString str;
    multi.GetWindowText(str);
    EXPECT_STREQ("ab\r\nX\r\nY\r\n\r\nf", str.GetString());
    EXPECT_EQ(std::make_pair(8, 8), Sel(multi)) << "the caret after what was put in";
    multi.SetSel(0, -1);
    EXPECT_EQ(std::make_pair(0, 13), Sel(multi));
    multi.SetSel(-1, 0);
    EXPECT_EQ(std::make_pair(0, 0), Sel(multi)) << "a start of -1 drops the selection";

    char buf[8] = {};
    // GetLine returns the number of characters copied and its buffer need not end in a zero, so
    // the check of "Trac" passes the length 4 itself.
    EXPECT_EQ(1, multi.GetLine(1, buf, 8));
    EXPECT_EQ('X', buf[0]);
    EXPECT_EQ(4, single.GetLine(0, buf, 4)) << "no more than the buffer holds";
    EXPECT_EQ(std::string("Trac"), std::string(buf, 4));
    EXPECT_EQ(0, multi.GetLine(9, buf, 8));
    EXPECT_EQ(0, single.LineFromChar(5));
    EXPECT_EQ(9, single.LineLength(0));
}

TEST_F(EditQueries, PositionsAndPointsGoBothWays)
{
    const CPoint c4 = multi.PosFromChar(4), c5 = multi.PosFromChar(5), c0 = multi.PosFromChar(0);
    EXPECT_GT(c4.y, c0.y);
    EXPECT_EQ(c4.y, c5.y);
    EXPECT_GT(c5.x, c4.x);
    // CharFromPos packs the character index in the low word and the line in the high word.
    EXPECT_EQ(MAKELONG(5, 1), multi.CharFromPos(CPoint(c5.x + 1, c5.y + 2)));
    EXPECT_EQ(MAKELONG(11, 3), multi.CharFromPos(CPoint(multi.PosFromChar(11).x + 1, multi.PosFromChar(11).y + 2)));
    const CPoint s0 = single.PosFromChar(0), s5 = single.PosFromChar(5);
    EXPECT_EQ(s0.y, s5.y);
    EXPECT_GT(s5.x, s0.x);
    EXPECT_EQ(5, LOWORD(single.CharFromPos(CPoint(s5.x + 1, s5.y + 2))));
    single.SetSel(2, 4);
    // The result is dropped on purpose; the call is made to see that it does not move the
    // selection of 2 to 4.
    single.PosFromChar(7);
    EXPECT_EQ(std::make_pair(2, 4), Sel(single)) << "asking leaves the selection";
}

TEST_F(EditQueries, MouseMessagesFromTheProgramActAsClicksAtTheirPoint)
{
    ClickAt(multi, multi.PosFromChar(5));
    EXPECT_EQ(std::make_pair(5, 5), Sel(multi));
    ClickAt(multi, multi.PosFromChar(11));
    EXPECT_EQ(std::make_pair(11, 11), Sel(multi));
    ClickAt(single, single.PosFromChar(6));
    EXPECT_EQ(std::make_pair(6, 6), Sel(single));

    // A drag: the button held through the move selects what it passes.
    const CPoint from = single.PosFromChar(1), to = single.PosFromChar(5);
    // The press fixes one end at 1 and the move carries the other to 5. Without MK_LBUTTON in the
    // move it would not be a drag.
    single.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x + 1, from.y + 2));
    single.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x + 1, to.y + 2));
    single.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x + 1, to.y + 2));
    EXPECT_EQ(std::make_pair(1, 5), Sel(single));
}

} // namespace

namespace {

class CCommandLog : public CWnd
{
public:
    std::vector<WPARAM> m_codes;
protected:
    // The notification code sits in the high word of wParam. The message still goes on to the base
    // class, so logging does not replace the normal handling.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_codes.push_back(HIWORD((DWORD)wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// As the platform does: setting a multi-line edit's text notifies nothing, a single line's does.
TEST(EditNotifications, OnlyASingleLineEditReportsTextSetByTheProgram)
{
    CCommandLog parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "log", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
    CEdit multi, single;
    ASSERT_TRUE(multi.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 40), &parent, 1));
    ASSERT_TRUE(single.Create(WS_CHILD, CRect(0, 50, 100, 70), &parent, 2));
    multi.SetWindowText("a\r\nb");
    EXPECT_TRUE(parent.m_codes.empty());
    single.SetWindowText("a");
    // The order matters as well as the codes: EN_UPDATE comes before EN_CHANGE.
    EXPECT_EQ((std::vector<WPARAM>{EN_UPDATE, EN_CHANGE}), parent.m_codes);
    multi.ReplaceSel("c");
    // The log is not cleared, so the two codes from the single-line edit and two more from
    // ReplaceSel make four.
    EXPECT_EQ(4u, parent.m_codes.size()) << "a change made like typing reports";
    single.DestroyWindow();
    multi.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
