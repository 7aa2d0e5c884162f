// The object editor: keys fed as the view gets them (key-down, character, key-up with their
// modifiers), the text model's rules for formats, cells, end marks and track numbers, and the
// element under a point at each of the four angles.
#include "tests/support/TextObjects.h"
#include "tests/src/view/ViewWindow.h"
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "platform/window/Dialog.h"
#include "platform/window/Messages.h"
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A view that notes the commands it is sent instead of running them.
class CommandView : public CNembraView
{
public:
    // The command identifiers are kept in the order they arrive. TRUE marks a command as handled,
    // so a test of the clipboard keys sees which command was sent without the text or the
    // clipboard changing.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_arrCommands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> m_arrCommands;
};

// Texts are written with '|' for the end mark 0x08 and '/' for the line break.
std::string Marks(const std::string& str)
{
    // One character goes in and one comes out, so a position counted in the written notation is
    // also the element index in the object: in "ab/cd|" the break is element 2 and the end mark
    // element 5.
    std::string s;
    for (char ch : str) s += ch == '|' ? TEXT_END_MARK : ch == '/' ? '\r' : ch;
    return s;
}

// The reverse of Marks, with one output character per element so that indexes still match. An
// empty element shows as '?', and of an element with several characters the first one is shown.
std::string Shown(const CRichChild* p)
{
    std::string s;
    for (INT_PTR i = 0; i < p->m_arrText.GetSize(); ++i) {
        const CString& c = p->m_arrText[i];
        const char ch = c.IsEmpty() ? '?' : c[0];
        s += ch == TEXT_END_MARK ? '|' : ch == '\r' ? '/' : ch;
    }
    return s;
}

// Per element the height of its own font record, 0 where it has none.
std::vector<int> FontRecords(CRichChild* p)
{
    // The height in effect at an element may come from an earlier record, so a 0 here means
    // "inherits". GetFontAt is the call that answers which font applies.
    std::vector<int> v;
    for (INT_PTR i = 0; i < p->m_arrFonts.GetSize(); ++i) v.push_back(p->m_arrFonts[i] ? (int)p->m_arrFonts[i]->lfHeight : 0);
    return v;
}

// Joins the number cells of all rows. It reads the index ranges in m_arrTrackColumns, so
// SplitTracks has to run after a text change and before this call. nNumberEnd is exclusive and the
// end mark is left out: "1. |" gives "1. ".
std::string Numbers(CRichChild* p)
{
    std::string s;
    for (INT_PTR r = 0; r < p->m_arrTrackColumns.GetSize(); ++r) {
        const CTrackColumns* t = p->m_arrTrackColumns[r];
        for (int i = t->nNumberFirst; i < t->nNumberEnd; ++i) s += p->m_arrText[i].Std();
    }
    return s;
}

// Two tracks: "1. " 0..3, "A" 4..5, " 0:01" 6..11; "2. " 12..15, "B" 16..17, " 0:02" 18..23.
const char* const kTwoTracks = "1. |A| 0:01|2. |B| 0:02|";

// The queue of typed characters and the relayout flag live in the global application object, which
// outlasts a single test. The fixture saves both on construction and puts them back on
// destruction, so a test that leaves characters queued does not feed them to the next one.
class EditorTest : public FixedTextViewTest
{
protected:
    EditorTest() : m_strOldPending(theApp.m_strPendingInput), m_bOldRelayout(theApp.m_bPendingRelayout) {}
    // The key-up needs a live window to go to, hence the check: a test may end before Edit has
    // made a view.
    ~EditorTest() override
    {
        // The modifiers of the last key stay with the input layer until the next one.
        if (m_pView && m_pView->m_hWnd) KeyUp(Qt::Key_Shift);
        // The clipboard is shared by the whole process, so text or a picture put there by one
        // paste case would otherwise still be found by a later test.
        QApplication::clipboard()->clear();
        theApp.m_strPendingInput = m_strOldPending;
        theApp.m_bPendingRelayout = m_bOldRelayout;
    }

    // A view with one object "Note" of the kind and text, current and laid out.
    CRichChild* Edit(const char* pszType, const char* pszText, const char* pszNumbers = nullptr,
                     const char* pszAngle = "0 degrees")
    {
        // m_pCommands is a second pointer to the view handed to MakeView, kept so that tests can
        // read the recorded commands. Nothing in this fixture deletes it.
        m_pCommands = new CommandView;
        CNembraView& v = MakeView(400, 300, m_pCommands);
        // The fixed measure has to be in place before the layout below, or the character
        // rectangles would depend on the fonts installed on the machine.
        v.m_pTextMeasure = &m_fixed;
        TextObjectSpec s;
        s.pszName = "Note";
        s.pszType = pszType;
        // The box is 4000 units on a side. At 500 units a character, "Hello" needs 2500, so the
        // short texts used here stay on one line unless they contain a break.
        s.rc = CRect(200, 200, 4200, 4200);
        s.strText = Marks(pszText);
        s.nHeight = 720;                    // fixed metrics: 1000 units high, 500 wide
        s.pszAngle = pszAngle;
        s.pszNumbers = pszNumbers;
        CRichChild* p = AddTextObject(v, s);
        // Selecting comes first so that the editor works on this object; the layout then supplies
        // m_arrCharRects, one rectangle per element with the end mark included, which the hit
        // tests and the pixel tests read.
        v.SelectObjectByName("Note");
        v.PrepareTextLayout(p);
        return p;
    }
    // Usable only after Edit, because the view does not exist before that.
    CObjectEditor& E() { return m_pView->m_wndObjectEditor; }
    // Both ends in one pair, so a single comparison covers start and end. The tests expect start
    // <= end even when the selection was made backwards.
    std::pair<int, int> Sel() { return {E().m_nSelStart, E().m_nSelEnd}; }

    QWidget* W() { return m_pView->GetQWidget(); }
    // sendEvent delivers the event before it returns, so the result can be checked on the next
    // line without running an event loop. The text is read as Latin-1, which makes "\xe9" one
    // accented letter, and an empty text stands for a key that yields no character. bRepeat marks
    // the event as auto-repeat of a held key.
    void Key(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* pszText = "", bool bRepeat = false)
    {
        QKeyEvent down(QEvent::KeyPress, nKey, mods, QString::fromLatin1(pszText), bRepeat);
        QApplication::sendEvent(W(), &down);
    }
    // Separate from Key so that a test can hold a key down across several events, as the held
    // Ctrl+C test does.
    void KeyUp(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent up(QEvent::KeyRelease, nKey, mods);
        QApplication::sendEvent(W(), &up);
    }
    void Press(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* pszText = "")
    {
        Key(nKey, mods, pszText);
        KeyUp(nKey, mods);
    }
    void Type(const char* psz)
    {
        for (; *psz; ++psz) {
            const char sz[2] = {*psz, 0};
            // Qt's codes for letter keys are the ASCII capitals, so 'a' is sent as key 0x41 with
            // the text "a". The cast is needed because toupper is undefined for negative char
            // values.
            Press(std::toupper((unsigned char)*psz), Qt::NoModifier, sz);
        }
    }
    // The application's first idle step: the queued characters as one undo step.
    void Idle()
    {
        // The queue is copied and emptied before the insertion, so a second call would not insert
        // the same characters again. The undo bracket around InsertText is what turns the whole
        // burst into one step.
        const CString strText = theApp.m_strPendingInput;
        theApp.m_strPendingInput.Empty();
        m_pView->BeginUndoRecord();
        E().InsertText(strText);
        m_pView->EndUndoRecord();
    }

    CommandView* m_pCommands = nullptr;
    CString m_strOldPending;
    BYTE m_bOldRelayout;
};

// ---- Keys ----

class EditorKeys : public EditorTest {};

TEST_F(EditorKeys, ATypedBurstIsOneUndoStep)
{
    CRichChild* p = Edit("Text", "Hello|");
    E().SetSelection(5, 5);
    // Counted after the caret is set, so the difference measured later comes from the typing and
    // the idle pass alone.
    const INT_PTR nSteps = m_pView->m_arrUndo.GetSize();
    Type("abc");
    Press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(CString("abc\r"), theApp.m_strPendingInput);
    EXPECT_EQ("Hello|", Shown(p));                      // nothing before the idle pass
    Idle();
    EXPECT_EQ("Helloabc/|", Shown(p));
    // The caret was at 5 and four elements went in, the break counting as one, so it ends at 9,
    // just before the end mark.
    EXPECT_EQ(std::make_pair(9, 9), Sel());
    EXPECT_EQ(nSteps + 1, m_pView->m_arrUndo.GetSize());
    m_pView->OnEditUndo();
    EXPECT_EQ("Hello|", Shown(p));
}

// pszText is the character the keyboard delivers with the key, pszQueued what should reach the
// pending input. An empty pszQueued means the key must leave the queue untouched.
struct CharCase { const char* pszName; int nKey; Qt::KeyboardModifiers mods; const char* pszText; const char* pszQueued; };
// GoogleTest finds this overload by argument-dependent lookup and prints the case name; without it
// a failure would show the raw bytes of the struct. The other case types below have one for the
// same reason.
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.pszName; }

class EditorTypedCharacters : public EditorTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(EditorTypedCharacters, OnlyTextIsQueued)
{
    const CharCase& c = GetParam();
    Edit("Text", "Hello|");
    E().SetSelection(2, 2);
    Press(c.nKey, c.mods, c.pszText);
    EXPECT_EQ(CString(c.pszQueued), theApp.m_strPendingInput);
}

// Enter and Ctrl+Enter differ in the character delivered, "\r" against "\n", and the first alone
// counts as text. Backspace delivers 0x08, the very code of the end mark, so letting it into the
// queue would put a false cell or text end into the object.
INSTANTIATE_TEST_SUITE_P(Keys, EditorTypedCharacters, ::testing::Values(
    CharCase{"Letter", Qt::Key_Q, Qt::NoModifier, "q", "q"},
    CharCase{"ShiftedLetter", Qt::Key_Q, Qt::ShiftModifier, "Q", "Q"},
    CharCase{"Blank", Qt::Key_Space, Qt::NoModifier, " ", " "},
    CharCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
    CharCase{"AccentedLetter", Qt::Key_Eacute, Qt::NoModifier, "\xe9", "\xe9"},
    CharCase{"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", ""},
    CharCase{"CtrlWithALetter", Qt::Key_K, Qt::ControlModifier, "\x0b", ""},
    CharCase{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, "\n", ""},
    CharCase{"CtrlBackspace", Qt::Key_Backspace, Qt::ControlModifier, "\x7f", ""},
    CharCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\x08", ""},
    CharCase{"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

// nCaret is the position before the key and nCaretAfter the one after it. Where a key must do
// nothing, pszAfter repeats pszText and the two positions are equal.
struct CutKeyCase { const char* pszName; const char* pszType; const char* pszText; int nCaret; int nKey; const char* pszAfter; int nCaretAfter; };
void PrintTo(const CutKeyCase& c, std::ostream* os) { *os << c.pszName << ": " << c.pszText << " at " << c.nCaret; }

class EditorCutKeys : public EditorTest, public ::testing::WithParamInterface<CutKeyCase> {};

TEST_P(EditorCutKeys, StopAtTheEndMarks)
{
    const CutKeyCase& c = GetParam();
    CRichChild* p = Edit(c.pszType, c.pszText, "Track Numbers && Times");
    E().SetSelection(c.nCaret, c.nCaret);
    Press(c.nKey);
    EXPECT_EQ(c.pszAfter, Shown(p));
    EXPECT_EQ(c.nCaretAfter, E().m_nSelStart);
    // Whether or not something was deleted, the key must leave a plain caret and no range.
    EXPECT_EQ(E().m_nSelStart, E().m_nSelEnd);
}

// A line break may be deleted but an end mark may not. Backspace at 3 in "ab/cd|" removes element
// 2, the break, and joins the lines. Backspace at 4 in the track list would hit the mark at 3 and
// merge number and title, so it does nothing, as does Delete at 5, where the title's own mark
// stands. Emptying a title is allowed and leaves its mark behind: "||".
INSTANTIATE_TEST_SUITE_P(Keys, EditorCutKeys, ::testing::Values(
    CutKeyCase{"BackspaceInALine", "Text", "ab/cd|", 2, Qt::Key_Backspace, "a/cd|", 1},
    CutKeyCase{"BackspaceAtALineStartTakesTheBreak", "Text", "ab/cd|", 3, Qt::Key_Backspace, "abcd|", 2},
    CutKeyCase{"BackspaceAtTheStart", "Text", "ab|", 0, Qt::Key_Backspace, "ab|", 0},
    CutKeyCase{"DeleteAtTheStart", "Text", "ab|", 0, Qt::Key_Delete, "b|", 0},
    CutKeyCase{"DeleteBeforeTheFinalMark", "Text", "ab|", 2, Qt::Key_Delete, "ab|", 2},
    CutKeyCase{"BackspaceAtACellStart", "Track", kTwoTracks, 4, Qt::Key_Backspace, kTwoTracks, 4},
    CutKeyCase{"DeleteBeforeACellEnd", "Track", kTwoTracks, 5, Qt::Key_Delete, kTwoTracks, 5},
    CutKeyCase{"DeleteInACell", "Track", kTwoTracks, 4, Qt::Key_Delete, "1. || 0:01|2. |B| 0:02|", 4}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EditorKeys, HeldCtrlCActsOnceUntilTheKeyIsReleased)
{
    Edit("Text", "Hello|");
    E().SetSelection(1, 3);
    // Ctrl goes down as a key of its own first and stays down until the end, so the later X
    // arrives without a new Ctrl press.
    Key(Qt::Key_Control, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier, "\x03");
    Key(Qt::Key_C, Qt::ControlModifier, "\x03", true);
    Key(Qt::Key_C, Qt::ControlModifier, "\x03", true);
    // Three key-downs of C, two of them auto-repeats, must give one copy command.
    EXPECT_EQ(std::vector<UINT>{ID_EDIT_COPY}, m_pCommands->m_arrCommands);
    KeyUp(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier, "\x18");
    KeyUp(Qt::Key_X, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    // Releasing C is enough to let the next clipboard key act, even with Ctrl still held. The
    // control characters 0x03 and 0x18 that came along must not end up in the text queue, which
    // the next check covers.
    EXPECT_EQ((std::vector<UINT>{ID_EDIT_COPY, ID_EDIT_CUT}), m_pCommands->m_arrCommands);
    EXPECT_TRUE(theApp.m_strPendingInput.IsEmpty());
}

// nCommand 0 means that no command at all is expected.
struct ClipKeyCase { const char* pszName; int nKey; Qt::KeyboardModifiers mods; BOOL bImage; UINT nCommand; };
void PrintTo(const ClipKeyCase& c, std::ostream* os) { *os << c.pszName; }

class EditorClipboardKeys : public EditorTest, public ::testing::WithParamInterface<ClipKeyCase> {};

// The small letters' codes are those of F9, F7 and the keypad's 3: those keys are no clipboard keys.
TEST_P(EditorClipboardKeys, TakeTheLetterKeysOnly)
{
    const ClipKeyCase& c = GetParam();
    Edit("Text", "Hello|");
    E().SetSelection(1, 3);
    // The clipboard content decides what Ctrl+V sends: with a picture it is the command to paste
    // an object, with text the ordinary paste.
    if (c.bImage) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QApplication::clipboard()->setImage(image);
    } else {
        QApplication::clipboard()->setText("pasted");
    }
    // No text is passed here, so the command has to come from the key-down alone and not from a
    // control character.
    Press(c.nKey, Qt::ControlModifier | c.mods);
    const std::vector<UINT> expected = c.nCommand ? std::vector<UINT>{c.nCommand} : std::vector<UINT>{};
    EXPECT_EQ(expected, m_pCommands->m_arrCommands);
}

// In Windows key codes 'x' is 0x78 (F9), 'v' is 0x76 (F7) and 'c' is 0x63 (keypad 3), so a handler
// that compared key codes with small letters would cut, paste or copy on the last three rows.
INSTANTIATE_TEST_SUITE_P(Keys, EditorClipboardKeys, ::testing::Values(
    ClipKeyCase{"CtrlX", Qt::Key_X, Qt::NoModifier, FALSE, ID_EDIT_CUT},
    ClipKeyCase{"CtrlC", Qt::Key_C, Qt::NoModifier, FALSE, ID_EDIT_COPY},
    ClipKeyCase{"CtrlVWithText", Qt::Key_V, Qt::NoModifier, FALSE, ID_EDIT_PASTE},
    ClipKeyCase{"CtrlVWithAPicture", Qt::Key_V, Qt::NoModifier, TRUE, ID_EDIT_PASTEOBJECT},
    ClipKeyCase{"CtrlF9", Qt::Key_F9, Qt::NoModifier, FALSE, 0},
    ClipKeyCase{"CtrlF7", Qt::Key_F7, Qt::NoModifier, FALSE, 0},
    ClipKeyCase{"CtrlKeypad3", Qt::Key_3, Qt::KeypadModifier, FALSE, 0}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EditorKeys, ShiftArrowsMoveTheEndAwayFromTheAnchor)
{
    Edit("Text", "Hello|");
    Press(Qt::Key_Home);
    Press(Qt::Key_Right);
    EXPECT_EQ(std::make_pair(1, 1), Sel());
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(1, 3), Sel());
    // The anchor stays at 1 while the moving end goes 3, 2, 1, 0. Once it has passed the anchor
    // the pair is stored in ascending order, hence 0 and 1.
    for (int i = 0; i < 3; ++i) Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(0, 1), Sel());
    Press(Qt::Key_Left, Qt::ShiftModifier);                 // not below the first element
    EXPECT_EQ(std::make_pair(0, 1), Sel());
    // Without Shift the range 0..1 collapses to its end at 1; the caret does not also advance to
    // 2.
    Press(Qt::Key_Right);                                   // a range gives way to its end
    EXPECT_EQ(std::make_pair(1, 1), Sel());
}

TEST_F(EditorKeys, HomeAndEndGoToTheFirstElementAndBeforeTheLast)
{
    Edit("Text", "ab/cd|");
    E().SetSelection(2, 2);
    // End goes to the end of the whole text and not of the line: the caret already stands at the
    // end of the first line, at 2, and moves on to 5, the index of the final mark.
    Press(Qt::Key_End);
    EXPECT_EQ(std::make_pair(5, 5), Sel());
    Press(Qt::Key_Right);                                   // nothing after the end mark
    EXPECT_EQ(std::make_pair(5, 5), Sel());
    Press(Qt::Key_Home);
    EXPECT_EQ(std::make_pair(0, 0), Sel());
}

TEST_F(EditorKeys, TabSelectsTheSameCellOfTheNextTrackAndWraps)
{
    Edit("Track", kTwoTracks, "Track Numbers && Times");
    E().SetSelection(4, 4);
    Press(Qt::Key_Tab, Qt::NoModifier, "\t");
    // The title of the second track is element 16 and its mark is 17. The range is half-open, so
    // the mark is not selected and typing over the cell keeps it.
    EXPECT_EQ(std::make_pair(16, 17), Sel());
    Press(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(std::make_pair(4, 5), Sel());
    EXPECT_TRUE(theApp.m_strPendingInput.IsEmpty());
}

// ---- The text model ----

struct InsertCase { const char* pszName; const char* pszType; const char* pszText; int nCaret;
                    int nHeight; int nUnderlined;   // where the second font starts, the one underlined element
                    // nInsertedHeight is the height in effect at the new element, bOwnRecord
                    // whether that element holds a font record itself or inherits one, and
                    // nUnderline its underline flag.
                    const char* pszAfter; int nInsertedHeight; BOOL bOwnRecord; int nUnderline; };
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.pszName << ": x at " << c.nCaret << " of " << c.pszText; }

class EditorInsert : public EditorTest, public ::testing::WithParamInterface<InsertCase> {};

// Typing in a line takes the format before the caret; at a line or cell start that of what follows.
TEST_P(EditorInsert, InheritsTheFormat)
{
    const InsertCase& c = GetParam();
    CRichChild* p = Edit(c.pszType, c.pszText, "Track Numbers && Times");
    const LOGFONT lf = ArialFont(200);
    // The second font starts here and holds to the end of the text. With nHeight 3 in "ab/cd|",
    // the elements a, b and the break are 720 high, while c, d and the end mark are 200.
    p->m_arrFonts.SetAt(c.nHeight, &lf);
    p->m_arrUnderline[c.nUnderlined] = 1;
    E().SetSelection(c.nCaret, c.nCaret);
    E().InsertText("x");
    EXPECT_EQ(c.pszAfter, Shown(p));
    // Text, fonts, colours and underline are parallel arrays coupled by index. An insertion that
    // missed one of them would shift the formats of everything behind the caret.
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrFonts.GetSize());
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrColors.GetSize());
    ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrUnderline.GetSize());
    // GetFontAt gives the font in effect, which can come from an earlier element's record; the
    // next check tells whether the new element has a record of its own.
    EXPECT_EQ(c.nInsertedHeight, E().GetFontAt(p, c.nCaret)->lfHeight);
    EXPECT_EQ(c.bOwnRecord, p->m_arrFonts[c.nCaret] != nullptr);
    EXPECT_EQ(c.nUnderline, p->m_arrUnderline[c.nCaret]);
    // What followed keeps its format, the one the inserted character took here.
    EXPECT_EQ(c.nInsertedHeight, E().GetFontAt(p, c.nCaret + 1)->lfHeight);
    EXPECT_EQ(std::make_pair(c.nCaret + 1, c.nCaret + 1), Sel());
}

// At 2 in "ab/cd|" the new element follows b and needs no record of its own. At 3 it stands before
// c, where the 200 font begins, so the record has to sit on the new element or it would show at
// 720. At 0 it must hold the 720 record itself, since there is no earlier element to inherit from.
// The underlined element is placed so that taking the flag from the wrong neighbour gives the
// wrong value.
INSTANTIATE_TEST_SUITE_P(Model, EditorInsert, ::testing::Values(
    InsertCase{"InALine", "Text", "ab/cd|", 1, 3, 0, "axb/cd|", 720, FALSE, 1},
    InsertCase{"AtALineEnd", "Text", "ab/cd|", 2, 3, 4, "abx/cd|", 720, FALSE, 0},
    InsertCase{"AtALineStart", "Text", "ab/cd|", 3, 3, 3, "ab/xcd|", 200, TRUE, 1},
    InsertCase{"InTheSecondLine", "Text", "ab/cd|", 4, 3, 3, "ab/cxd|", 200, FALSE, 1},
    InsertCase{"AtTheStart", "Text", "ab/cd|", 0, 3, 1, "xab/cd|", 720, TRUE, 0},
    InsertCase{"AtACellStart", "Track", kTwoTracks, 4, 4, 4, "1. |xA| 0:01|2. |B| 0:02|", 200, TRUE, 1}),
    [](const auto& info) { return std::string(info.param.pszName); });

// One entry per element, 0 for no record. The same numbers also serve as colours, so one expected
// list checks both arrays.
struct CutCase { const char* pszName; const char* pszText; std::vector<int> fonts; int nStart, nEnd;
                 const char* pszAfter; std::vector<int> fontsAfter; };
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.pszName << ": " << c.nStart << ".." << c.nEnd << " of " << c.pszText; }

class EditorCut : public EditorTest, public ::testing::WithParamInterface<CutCase> {};

// The first element's record goes to the new first element, the first deleted one's to the element
// after the cut when that has none; the others go.
TEST_P(EditorCut, HandsTheRecordsOn)
{
    const CutCase& c = GetParam();
    CRichChild* p = Edit("Text", c.pszText);
    for (size_t i = 0; i < c.fonts.size(); ++i) {
        const LOGFONT lf = ArialFont(c.fonts[i]);
        // A null pointer clears the element's entry, so the starting records are exactly those in
        // the case.
        p->m_arrFonts.SetAt((INT_PTR)i, c.fonts[i] ? &lf : nullptr);
        const COLORREF cr = (COLORREF)c.fonts[i];
        p->m_arrColors.SetAt((INT_PTR)i, c.fonts[i] ? &cr : nullptr);
    }
    E().SetSelection(c.nStart, c.nEnd);
    m_pView->BeginUndoRecord();
    // With an empty selection this works as a backspace: at 3..3 in "abcd|" it removes c, element
    // 2.
    E().CutText(TRUE, TRUE);
    m_pView->EndUndoRecord();
    EXPECT_EQ(c.pszAfter, Shown(p));
    EXPECT_EQ(c.fontsAfter, FontRecords(p));
    for (INT_PTR i = 0; i < p->m_arrColors.GetSize(); ++i)
        EXPECT_EQ(c.fontsAfter[(size_t)i], p->m_arrColors[i] ? (int)*p->m_arrColors[i] : 0) << "colour of " << i;
    // The cut asks for a new layout through this flag, because the stored character rectangles no
    // longer match the shorter text.
    EXPECT_EQ(1, theApp.m_bPendingRelayout);
    // Undo has to bring back the records as well as the text, including those that were moved or
    // dropped by the cut.
    m_pView->OnEditUndo();
    EXPECT_EQ(c.pszText, Shown(p));
    EXPECT_EQ(c.fonts, FontRecords(p));
}

// In these rows the element after the cut keeps the height it had before. Cutting 1..3 removes c,
// whose 200 also applied to d, so d receives the 200 record. Cutting 0..3 likewise leaves 200 on d
// and not the 100 of the old first element. In the last row b, the break and c go, and the final
// mark takes over c's 300.
INSTANTIATE_TEST_SUITE_P(Model, EditorCut, ::testing::Values(
    CutCase{"MiddleOfARun", "abcd|", {100, 0, 200, 0, 0}, 1, 3, "ad|", {100, 200, 0}},
    CutCase{"TheFirstElement", "abcd|", {100, 0, 200, 0, 0}, 0, 1, "bcd|", {100, 200, 0, 0}},
    CutCase{"FromTheStartIntoARun", "abcd|", {100, 0, 200, 0, 0}, 0, 3, "d|", {200, 0}},
    CutCase{"BackspaceAtARunStart", "abcd|", {100, 0, 200, 0, 0}, 3, 3, "abd|", {100, 0, 200, 0}},
    CutCase{"OverAnEndMark", "ab/c|", {100, 0, 0, 300, 0}, 1, 4, "a|", {100, 300}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EditorKeys, DeletingTheLastTrackLeavesTheDefaultTrackAndTheTipOnce)
{
    CRichChild* p = Edit("Track", "1. |A| 0:01|", "Track Numbers && Times");
    theApp.m_settings.m_bHelpTrack = 1;
    // Elements 0 to 10 are the three cells with their inner marks, and 11 is the final mark. The
    // range therefore spans columns 1 to 3, the complete row, which is what makes the key delete a
    // track instead of clearing cells.
    E().SetSelection(0, 11);
    EXPECT_EQ(1, E().m_nStartCol);
    EXPECT_EQ(3, E().m_nEndCol);
    Press(Qt::Key_Backspace);
    EXPECT_EQ("1. |Track 1| 0:01|", Shown(p));
    EXPECT_EQ(std::make_pair(0, 0), Sel());
    // The setting is switched off as soon as the tip is queued, so deleting again before it is
    // shown cannot queue a second one. ShowLastTrackTip turns the setting back on unless the box
    // is ticked.
    EXPECT_EQ(0, theApp.m_settings.m_bHelpTrack);
    EXPECT_EQ(1, E().m_bTipPending);

    // The tip: left unticked it comes again; ticked it does not.
    for (BOOL bTick : {FALSE, TRUE}) {
        CString strShown;
        // The hook plays the user inside the modal dialog: it reads the text, ticks the box if
        // wanted and presses the button. Without the button click the modal loop would wait for
        // input.
        CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
            pDlg->GetDlgItem(IDC_MSG_TEXT)->GetWindowText(strShown);
            if (bTick) pDlg->GetDlgItem(IDC_MSG_DONTSHOW)->SendMessage(BM_CLICK);
            pDlg->GetDlgItem(IDC_MSG_BUTTON1)->SendMessage(BM_CLICK);
        });
        E().ShowLastTrackTip();
        // The hook captures locals of this loop by reference, so it has to be removed before they
        // go out of scope.
        CDialog::SetModalHookForTesting(nullptr);
        EXPECT_EQ(CString("There must be at least one track.\r\nTo completely delete this object, right-mouse "
                          "click and select 'Delete Object'."), strShown);
        EXPECT_EQ(0, E().m_bTipPending);
        EXPECT_EQ(bTick ? 0 : 1, theApp.m_settings.m_bHelpTrack);
    }

    // With the tip switched off the list still keeps its one track, and no tip waits.
    E().SetSelection(0, 17);
    Press(Qt::Key_Backspace);
    EXPECT_EQ("1. |Track 1| 0:01|", Shown(p));
    EXPECT_EQ(0, E().m_bTipPending);
}

TEST_F(EditorKeys, TypingIntoOneOfLinkedCopiesTypesIntoAllAndTheAlbumField)
{
    CRichChild* p = Edit("Text", "Band|");
    // Name and link flag are changed after Edit has selected the object as "Note", which is why it
    // is selected again by the new name further down.
    p->m_strName = "Artist";
    p->m_bLinkText = 1;
    TextObjectSpec s;
    s.pszName = "Artist(2)";
    s.rc = CRect(200, 4300, 4200, 5300);
    s.strText = Marks("Band|");
    CRichChild* pCopy = AddTextObject(*m_pView, s);
    pCopy->m_bLinkText = 1;
    // Same text as the linked pair but another name and no link flag, to show that equal content
    // alone does not link objects.
    AddTextObject(*m_pView, TextObjectSpec{"Other", "Text", "Front Cover", CRect(200, 5400, 4200, 6400), Marks("Band|")});
    m_pView->SelectObjectByName("Artist");
    // Selecting one of the copies must bring in the other, since the typing is expected to reach
    // both. The rest of the test would mean little without this.
    ASSERT_EQ(2u, m_pView->m_arrSelection.size());
    E().SetSelection(4, 4);
    Type("s");
    Idle();
    EXPECT_EQ("Bands|", Shown(p));
    EXPECT_EQ("Bands|", Shown(pCopy));
    EXPECT_EQ("Band|", Shown(m_pView->FindObject("Other")));
    // The album field follows the typed text and stores it with its end mark.
    EXPECT_EQ(CString("Bands\x08"), m_pView->GetAlbumField("Artist"));
    m_pView->OnEditUndo();                                  // both copies in the one step
    EXPECT_EQ("Band|", Shown(p));
    EXPECT_EQ("Band|", Shown(pCopy));
}

TEST_F(EditorKeys, FormatRunsDropRecordsEqualToTheOneInEffect)
{
    CRichChild* p = Edit("Text", "abcde|");
    const LOGFONT lf720 = ArialFont(720), lf200 = ArialFont(200);
    LOGFONT lfBold = ArialFont(200, 700);
    p->m_arrFonts.SetAt(1, &lf720);                         // as element 0's
    p->m_arrFonts.SetAt(2, &lf200);
    p->m_arrFonts.SetAt(3, &lf200);                         // as element 2's
    // The same height as before but bold, so the whole record has to be compared: a merge that
    // looked at the height alone would lose the weight.
    p->m_arrFonts.SetAt(4, &lfBold);
    const COLORREF crRed = 0x0000FF, crBlack = 0;
    p->m_arrColors.SetAt(2, &crRed);
    // Black is set explicitly although it is 0. It ends the red run that starts at 2, so it must
    // survive, while the black at 5 repeats what is already in effect from 3 and goes.
    p->m_arrColors.SetAt(3, &crBlack);
    p->m_arrColors.SetAt(5, &crBlack);                      // as element 3's
    E().MergeFontRuns(p);
    E().MergeColorRuns(p);
    EXPECT_EQ((std::vector<int>{720, 0, 200, 0, 200, 0}), FontRecords(p));
    // The height list cannot tell the bold record from the plain one, so the weight is checked
    // apart.
    EXPECT_EQ(700, p->m_arrFonts[4]->lfWeight);
    EXPECT_EQ(nullptr, p->m_arrColors[1]);
    ASSERT_NE(nullptr, p->m_arrColors[2]);
    ASSERT_NE(nullptr, p->m_arrColors[3]);
    EXPECT_EQ(nullptr, p->m_arrColors[5]);
    // Dropping records must not change what is seen: element 2 is still red and element 5, now
    // without a record, still black.
    EXPECT_EQ(0x0000FFu, *E().GetColorAt(p, 2));
    EXPECT_EQ(0u, *E().GetColorAt(p, 5));
}

// Builds rows of three cells, each closed by an end mark. "1. |T1| 0:01|" is 13 elements, and rows
// from 10 on take 15 because number and title both grow by a digit. pszOddNumber, if given,
// replaces the number text of the second row.
CString TrackList(int nTracks, const char* pszOddNumber = nullptr)
{
    CString str;
    for (int i = 1; i <= nTracks; ++i) {
        if (pszOddNumber && i == 2) str += pszOddNumber;
        else str.AppendFormat("%d. ", i);
        str.AppendFormat("|T%d| 0:01|", i);
    }
    return str;
}

TEST_F(EditorKeys, DeletedRowsRenumberTheTracksWithoutGaps)
{
    CRichChild* p = Edit("Track", TrackList(12), "Track Numbers && Times");
    // Fills m_arrTrackColumns, whose index ranges are used for the selection below. They are stale
    // after the deletion, so the split is repeated before they are read again.
    m_pView->SplitTracks(p);
    EXPECT_EQ("1. 2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. ", Numbers(p));
    // Rows 2 and 3, from the number of the one to the time of the other.
    E().SetSelection(p->m_arrTrackColumns[1]->nNumberFirst, p->m_arrTrackColumns[2]->nTimeEnd);
    Press(Qt::Key_Delete);
    m_pView->SplitTracks(p);
    // Twelve rows less two leave ten, numbered from 1. The former "11. " becomes "9. " and so
    // loses a character, which makes the equal array lengths checked below worth testing.
    EXPECT_EQ("1. 2. 3. 4. 5. 6. 7. 8. 9. 10. ", Numbers(p));
    EXPECT_EQ(p->m_arrTrackColumns[1]->nNumberFirst, E().m_nSelStart);
    // Two rows of 13 elements each. The title T4 directly after T1 shows that the right rows went
    // and that numbers were rewritten but titles were not.
    EXPECT_EQ("1. |T1| 0:01|2. |T4| 0:01|", Shown(p).substr(0, 26));
    EXPECT_EQ(p->m_arrText.GetSize(), p->m_arrFonts.GetSize());
    EXPECT_EQ(p->m_arrText.GetSize(), p->m_arrUnderline.GetSize());
}

TEST_F(EditorKeys, NumbersWrittenAsOtherTextAreKept)
{
    CRichChild* p = Edit("Track", TrackList(3, "Two "), "Track Numbers && Times");
    m_pView->SplitTracks(p);
    E().SetSelection(0, p->m_arrTrackColumns[0]->nTimeEnd);
    Press(Qt::Key_Delete);
    m_pView->SplitTracks(p);
    // With rows "Two " and "3. " left, plain renumbering would give 1 and 2. One number that is
    // not written as digits keeps all of them as they are, so the 3 stays too.
    EXPECT_EQ("Two 3. ", Numbers(p));
}

// a and b are the ends as passed in, possibly reversed; the rest is the selection and cell block
// expected. Rows count from 0, columns from 1: number, title, time.
struct SnapCase { const char* pszName; int a, b; int nStart, nEnd, nStartRow, nStartCol, nEndRow, nEndCol; };
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.pszName << ": " << c.a << ", " << c.b; }

class EditorCells : public EditorTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(EditorCells, SnapARangeOverSeveralCellsToWholeCells)
{
    const SnapCase& c = GetParam();
    Edit("Track", kTwoTracks, "Track Numbers && Times");
    E().SetSelection(c.a, c.b);
    EXPECT_EQ(std::make_pair(c.nStart, c.nEnd), Sel());
    EXPECT_EQ(c.nStartRow, E().m_nStartRow);
    EXPECT_EQ(c.nStartCol, E().m_nStartCol);
    EXPECT_EQ(c.nEndRow, E().m_nEndRow);
    EXPECT_EQ(c.nEndCol, E().m_nEndCol);
}

INSTANTIATE_TEST_SUITE_P(Model, EditorCells, ::testing::Values(
    SnapCase{"InsideOneCell", 7, 9, 7, 9, 0, 3, 0, 3},
    SnapCase{"TitleToTime", 5, 8, 4, 11, 0, 2, 0, 3},
    SnapCase{"TimeToTheNextTitle", 8, 16, 4, 23, 0, 2, 1, 3},
    SnapCase{"Reversed", 16, 5, 4, 17, 0, 2, 1, 2},
    SnapCase{"NumberToNumber", 1, 13, 0, 15, 0, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.pszName); });

// pszNumbers chooses which cells are shown. "Track Times" hides the numbers, "Track Numbers" the
// times and "Text Only" both.
struct SkipCase { const char* pszName; const char* pszNumbers; int nCaret; int nKey; int nAfter; };
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.pszName; }

class EditorHiddenCells : public EditorTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(EditorHiddenCells, AreSkippedByTheCaret)
{
    const SkipCase& c = GetParam();
    Edit("Track", kTwoTracks, c.pszNumbers);
    E().SetSelection(c.nCaret, c.nCaret);
    Press(c.nKey);
    EXPECT_EQ(std::make_pair(c.nAfter, c.nAfter), Sel());
}

// From 16, the second title, the left neighbour is the number cell 12..15. With numbers hidden the
// caret lands on 11, the mark of the first time; with times hidden as well it goes on to 5, the
// mark of the first title. From 4 in the first row there is no visible cell further left, so the
// caret stays.
INSTANTIATE_TEST_SUITE_P(Model, EditorHiddenCells, ::testing::Values(
    SkipCase{"LeftOverANumber", "Track Times", 16, Qt::Key_Left, 11},
    SkipCase{"LeftOverANumberAndATime", "Text Only", 16, Qt::Key_Left, 5},
    SkipCase{"LeftOverATime", "Track Numbers", 12, Qt::Key_Left, 5},
    SkipCase{"LeftInTheFirstRow", "Text Only", 4, Qt::Key_Left, 4},
    SkipCase{"RightOverATimeAndANumber", "Text Only", 5, Qt::Key_Right, 16},
    SkipCase{"RightOverANumber", "Track Times", 11, Qt::Key_Right, 16},
    SkipCase{"RightOverATime", "Track Numbers", 5, Qt::Key_Right, 12},
    SkipCase{"RightWithAllShown", "Track Numbers && Times", 5, Qt::Key_Right, 6}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- The element under a point ----

struct HitCase { const char* pszName; const char* pszAngle; double dAlong; int nExpected; };
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.pszAngle << " at " << c.dAlong << " of the first character"; }

class EditorHitTest : public EditorTest, public ::testing::WithParamInterface<HitCase> {};

// dAlong runs from the first character's leading edge (0) to its trailing edge (1) in reading order.
TEST_P(EditorHitTest, PicksTheSideOfTheCharacter)
{
    const HitCase& c = GetParam();
    CRichChild* p = Edit("Text", "AB|", nullptr, c.pszAngle);
    // One rectangle for each letter and one for the end mark; the first two are read below.
    ASSERT_EQ(3, p->m_arrCharRects.GetSize());
    const CRect rc = m_pView->LabelRectToPartPixels(*p->m_arrCharRects[0]);
    const CRect rcNext = m_pView->LabelRectToPartPixels(*p->m_arrCharRects[1]);
    ASSERT_FALSE(rc.IsRectEmpty());
    const CString strAngle = c.pszAngle;
    CPoint pt = rc.CenterPoint();
    // Interpolates from the leading to the trailing edge. A value of 5.0 lies four character
    // widths past the trailing edge, beyond the whole two-letter line.
    auto at = [&](int nLead, int nTrail) { return (int)(nLead + (nTrail - nLead) * c.dAlong); };
    // The edges swap with the angle: text reads leftwards at 180 degrees and upwards at 90. The
    // comparison with the next character confirms that the layout really runs that way, or the
    // chosen point would test the wrong side.
    if (strAngle == "0 degrees") { pt.x = at(rc.left, rc.right); EXPECT_LT(rc.left, rcNext.left); }
    else if (strAngle == "180 degrees") { pt.x = at(rc.right, rc.left); EXPECT_GT(rc.left, rcNext.left); }
    else if (strAngle == "90 degrees") { pt.y = at(rc.bottom, rc.top); EXPECT_GT(rc.top, rcNext.top); }
    else { pt.y = at(rc.top, rc.bottom); EXPECT_LT(rc.top, rcNext.top); }
    // FALSE takes the point in the pixels of the part's bitmap, TRUE in those of the view's client
    // area. The two differ by the part's top left corner, which is added for the second call.
    EXPECT_EQ(c.nExpected, E().HitTestChar(pt, FALSE));
    // The same point as the view's client sees it.
    CRichChild* pPart = m_pView->FindObject(p->m_strPart);
    const CPoint ptPart = m_pView->LabelRectToClient(pPart->GetRect(), TRUE, TRUE).TopLeft();
    EXPECT_EQ(c.nExpected, E().HitTestChar(pt + ptPart, TRUE));
}

// The nearer edge wins: 0.2 gives the position before A and 0.8 the one after it. Past the line
// the answer is 2, the end mark, and never an index beyond the text.
INSTANTIATE_TEST_SUITE_P(Angles, EditorHitTest, ::testing::Values(
    HitCase{"Leading0", "0 degrees", 0.2, 0}, HitCase{"Trailing0", "0 degrees", 0.8, 1},
    HitCase{"PastTheLine0", "0 degrees", 5.0, 2},
    HitCase{"Leading90", "90 degrees", 0.2, 0}, HitCase{"Trailing90", "90 degrees", 0.8, 1},
    HitCase{"Leading180", "180 degrees", 0.2, 0}, HitCase{"Trailing180", "180 degrees", 0.8, 1},
    HitCase{"Leading270", "270 degrees", 0.2, 0}, HitCase{"Trailing270", "270 degrees", 0.8, 1},
    HitCase{"PastTheLine270", "270 degrees", 5.0, 2}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- Caret and selection in the part bitmaps; the mouse ----

class EditorMarks : public EditorTest
{
protected:
    CRichChild* Draw(const char* pszText, const char* pszType = "Text", const char* pszNumbers = nullptr)
    {
        CRichChild* p = Edit(pszType, pszText, pszNumbers);
        CNembraView& v = *m_pView;
        if (!v.m_pPartDC[0]) v.CreatePartBitmaps();
        v.m_bWaitCursor = FALSE;
        v.m_bRenderEnabled = TRUE;
        v.m_strCurPage = p->m_strPage;
        // No range is selected for the first render, so the pictures the tests take as "plain"
        // hold no inverted characters or cell frames.
        E().SetSelection(0, 0);
        Render();
        return p;
    }
    void Render()
    {
        // Clearing has to come before drawing, otherwise the second stage's picture would be
        // wiped.
        m_pView->RenderParts(CNembraView::RENDER_STAGE_CLEAR);
        m_pView->RenderParts(CNembraView::RENDER_STAGE_DRAW);
    }
    // Every pixel of the object's rectangle in its part bitmap, and a little around it.
    std::vector<COLORREF> Area(CRichChild* p)
    {
        CRect rc = m_pView->PartPixelRect(p);
        const CPoint ptPart = m_pView->PartPixelRect(m_pView->FindObject(p->m_strPart)).TopLeft();
        // The bitmap starts at the part's top left corner, so the object's rectangle is shifted by
        // that much.
        rc.OffsetRect(-ptPart.x, -ptPart.y);
        rc.InflateRect(2, 2);
        std::vector<COLORREF> v;
        // Growing the rectangle can push its edges below 0, where the bitmap has no pixels.
        for (int y = std::max(0L, (long)rc.top); y < rc.bottom; ++y)
            for (int x = std::max(0L, (long)rc.left); x < rc.right; ++x) v.push_back(At(CPoint(x, y)));
        return v;
    }
    CRect Box(CRichChild* p, int i) { return m_pView->LabelRectToPartPixels(*p->m_arrCharRects[i]); }
    // Reads the front part's bitmap, so the object has to lie on that part. The mask leaves the 24
    // colour bits, which lets a test predict an inverted pixel by an exclusive or with 0xFFFFFF.
    COLORREF At(const CPoint& pt) { return m_pView->m_pPartDC[CNembraView::PART_FRONT]->GetPixel(pt) & 0xFFFFFF; }
    // A row of pixels across the whole object, left to right through the middle of its first line.
    std::vector<COLORREF> Row(CRichChild* p)
    {
        std::vector<COLORREF> v;
        const CRect rc = Box(p, 0);
        const int y = (rc.top + rc.bottom) / 2;
        // Runs from three pixels before element 0 to three after element 4, so the text needs at
        // least five elements. A pixel at x is found at index x - (left - 3), the offset the tests
        // call x0.
        for (int x = rc.left - 3; x < Box(p, 4).right + 3; ++x) v.push_back(At(CPoint(x, y)));
        return v;
    }
};

TEST_F(EditorMarks, ASelectionIsInvertedAndSurvivesEveryRender)
{
    CRichChild* p = Draw("Hello|");
    const std::vector<COLORREF> plain = Row(p);
    E().SetSelection(1, 3);
    E().DrawCaret(nullptr, FALSE, TRUE);
    const CRect rc1 = Box(p, 1), rc3 = Box(p, 3);
    const int x0 = Box(p, 0).left - 3;
    std::vector<COLORREF> expected = plain;
    // Selection 1..3 covers elements 1 and 2, so the inverted stretch ends at the right edge of 2
    // and element 3 stays plain.
    for (int x = rc1.left; x < Box(p, 2).right; ++x) expected[(size_t)(x - x0)] ^= 0xFFFFFF;
    EXPECT_EQ(expected, Row(p));
    // State 2 stands for an inverted element and 0 for an unmarked one; the caret test expects 1
    // for an element that carries the caret.
    EXPECT_EQ(2, E().m_arrCharState[1]);
    EXPECT_EQ(0, E().m_arrCharState[3]);
    EXPECT_GT(rc3.left, rc1.left);
    // Inverting twice gives the original colour, so marks applied a second time over the same
    // drawing would vanish. The picture must match the expected one exactly.
    Render();                                   // drawn anew: the marks come back, once
    EXPECT_EQ(expected, Row(p));
    E().DrawCaret(nullptr, TRUE, TRUE);         // every mark erased
    EXPECT_EQ(plain, Row(p));
    EXPECT_EQ(0, E().m_arrCharState[1]);
}

TEST_F(EditorMarks, TheCaretIsATwoPixelBarAtTheLeadingEdgeWhileTheViewHasTheFocus)
{
    CRichChild* p = Draw("Hello|");
    W()->activateWindow();
    // Activation and focus changes can arrive as queued events, so they are processed before the
    // focus is asked for. Where the platform grants none the test is skipped, as no caret would be
    // drawn.
    QApplication::processEvents();
    m_pView->SetFocus();
    QApplication::processEvents();
    if (CWnd::GetFocus() != m_pView) GTEST_SKIP() << "no keyboard focus on this platform";
    const std::vector<COLORREF> plain = Row(p);
    E().SetSelection(2, 2);
    E().DrawCaret(nullptr, FALSE, TRUE);
    const CRect rc = Box(p, 2);
    const int x0 = Box(p, 0).left - 3;
    std::vector<COLORREF> expected = plain;
    for (int x = rc.left; x < rc.left + 2; ++x) expected[(size_t)(x - x0)] ^= 0xFFFFFF;
    EXPECT_EQ(expected, Row(p));
    EXPECT_EQ(1, E().m_arrCharState[2]);
    Render();
    EXPECT_EQ(expected, Row(p));
    // Leaving the object has to remove the caret from the bitmap as well as reset the selection to
    // 0, 0.
    E().LeaveObject(p);
    EXPECT_EQ(plain, Row(p));
    EXPECT_EQ(std::make_pair(0, 0), Sel());
}

TEST_F(EditorMarks, CellsOfATrackListAreFramedAndLeavingTheListErasesEveryMark)
{
    CRichChild* p = Draw(kTwoTracks, "Track", "Track Numbers && Times");
    const std::vector<COLORREF> plain = Area(p);
    // The ends lie in column 2 of both rows, so the range snaps to 4..17 and the block is the two
    // titles, without the time and number that lie between them in the text.
    E().SetSelection(5, 16);                    // the titles of both tracks
    E().DrawCaret(nullptr, FALSE, TRUE);
    EXPECT_EQ(std::make_pair(4, 17), Sel());
    EXPECT_EQ(1, E().m_nFrameRow);
    EXPECT_NE(plain, Area(p));
    E().SetSelection(5, 8);                     // another block: the old frame goes first
    E().DrawCaret(nullptr, FALSE, TRUE);
    E().SetSelection(5, 16);
    E().DrawCaret(nullptr, FALSE, TRUE);
    const std::vector<COLORREF> framed = Area(p);
    // A frame left over from one of the earlier blocks would be in the first picture but not in
    // the fresh drawing, so equality shows that each change erased its predecessor.
    Render();
    EXPECT_EQ(framed, Area(p));
    E().LeaveObject(p);
    EXPECT_EQ(plain, Area(p));
}

TEST_F(EditorMarks, TheMouseSelectsFromTheAnchorAndARightClickKeepsTheSelection)
{
    CRichChild* p = Draw("Hello|");
    CRichChild* pPart = m_pView->FindObject(p->m_strPart);
    const CPoint ptPart = m_pView->LabelRectToClient(pPart->GetRect(), TRUE, TRUE).TopLeft();
    // A client point a quarter or three quarters into an element.
    auto client = [&](int i, double d) {
        // d is the fraction of the element's width: below one half the hit is the element itself,
        // above it the next one.
        const CRect rc = Box(p, i);
        return CPoint((int)(rc.left + rc.Width() * d), (rc.top + rc.bottom) / 2) + ptPart;
    };
    E().OnMouseDown(p, client(1, 0.25), 0);
    EXPECT_EQ(std::make_pair(1, 1), Sel());
    // Pressing a quarter into element 1 sets the anchor at 1. Dragging to three quarters of
    // element 3 gives position 4, so elements 1 to 3 are selected.
    E().OnMouseDrag(client(3, 0.75));
    EXPECT_EQ(std::make_pair(1, 4), Sel());
    E().OnMouseDrag(client(0, 0.25));           // back past the anchor
    EXPECT_EQ(std::make_pair(0, 1), Sel());
    // Drags out to 1..4 again from the same anchor, so that the right click that follows has a
    // range to fall into.
    E().OnMouseDrag(client(3, 0.75));
    E().OnMouseDown(p, client(2, 0.5), 999);    // inside: kept for the context menu
    EXPECT_EQ(std::make_pair(1, 4), Sel());
    // Confirms that the last click counts as position 5, outside 1..4, before relying on it to
    // drop the selection.
    EXPECT_EQ(5, E().HitTestChar(client(4, 0.75), TRUE));
    E().OnMouseDown(p, client(4, 0.75), 999);   // outside: the caret goes there
    EXPECT_EQ(std::make_pair(5, 5), Sel());
}

} // namespace
