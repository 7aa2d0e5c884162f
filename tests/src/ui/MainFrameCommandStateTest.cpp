// The main frame's command states as the menus and bars show them: the text commands by the
// selected object's kind and the editor's selection, the paste commands by the clipboard, and
// Undo and Redo by the undo position and count.
#include "tests/src/view/ViewWindow.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "src/view/UndoRecord.h"
#include "platform/window/Clipboard.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <ostream>
#include <string>

namespace {

// A frame whose route handles every command, so its own rules alone decide.
class CRuleFrame : public CMainFrame
{
protected:
    BOOL IsCommandHandled(UINT) override { return TRUE; }
};

// What FillClipboard offers. Empty still replaces the clipboard's content, with a data object that
// holds no format.
enum class Clip { Empty, Text, Object, Picture };

// One row of the table: the state to set up first, then whether each command must be enabled in
// it.
struct StateCase
{
    const char* pszKind;        // the selected object's kind; "" none selected
    // The end may lie before the start: 5..2 counts as selected text just as 3..4 does, while 3..3
    // selects nothing.
    int nSelStart, nSelEnd;     // the editor's text selection
    Clip clip;
    // The position is the index of the record Undo takes next, and -1 means none is left to undo.
    // Redo needs a record after it: position 0 of 3 allows both, 2 of 3 only Undo, -1 of 3 only
    // Redo. With a count of 0, position 0 allows neither.
    int nUndoCount, nUndoPos;
    // Text commands need a Text or Track object, so a Cover with text selected and text on the
    // clipboard still gets none. A picture enables pasting an object just as the program's own
    // format does.
    bool bCutCopyText, bPasteText, bPasteObject, bDeleteObject, bUndo, bRedo;
};
const char* ClipName(Clip c)
{
    return c == Clip::Empty ? "empty" : c == Clip::Text ? "text" : c == Clip::Object ? "object" : "picture";
}
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << "kind \"" << c.pszKind << "\", selection " << c.nSelStart << ".." << c.nSelEnd << ", clipboard "
        << ClipName(c.clip) << ", undo " << c.nUndoPos << " of " << c.nUndoCount;
}

class CommandStates : public ViewWindowTest, public ::testing::WithParamInterface<StateCase>
{
protected:
    // The old format id is copied before the body overwrites it, so the destructor can put it
    // back.
    CommandStates() : m_cfOld(theApp.m_cfObject) { theApp.m_cfObject = RegisterClipboardFormat("QuorvikVintrello"); }
    ~CommandStates() override
    {
        // The clipboard outlives the test, so its content is dropped here. The frame lets go of
        // the view before m_frame and the base fixture are destroyed.
        QGuiApplication::clipboard()->clear();
        m_frame.SetActiveView(nullptr, FALSE);
        theApp.m_cfObject = m_cfOld;
    }
    bool Enabled(UINT nID)
    {
        CCmdUI ui;
        ui.m_nID = nID;
        // TRUE asks for a command without a handler to be disabled; CRuleFrame reports a handler
        // for each id, so that rule never decides the result.
        ui.DoUpdate(&m_frame, TRUE);
        return ui.m_bEnabled != FALSE;
    }
    void FillClipboard(Clip clip)
    {
        auto* pData = new QMimeData;
        if (clip == Clip::Text) pData->setText("Side A");
        // A single byte is enough, as the row only needs the format to be present under its MIME
        // name.
        if (clip == Clip::Object)
            pData->setData(QString::fromLatin1(ClipboardFormatMimeType(theApp.m_cfObject).GetString()), QByteArray("\x01", 1));
        if (clip == Clip::Picture) {
            QImage img(4, 4, QImage::Format_RGB32);
            // A new QImage has uninitialized pixels, so it is filled before use.
            img.fill(Qt::red);
            pData->setImageData(img);
        }
        // The clipboard takes ownership of pData, which is why it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(pData);
    }
    UINT m_cfOld;
    CRuleFrame m_frame;
};

TEST_P(CommandStates, FollowTheSelectionTheClipboardAndTheUndoList)
{
    const StateCase& c = GetParam();
    CNembraView& v = MakeView(400, 300);
    m_frame.SetActiveView(&v, FALSE);
    // The item is added even when no kind is given, so those rows test a design with nothing
    // selected, not an empty one.
    AddItem("Item", *c.pszKind ? c.pszKind : "Text", "Front Cover", 100, 100, 2000, 500);
    if (*c.pszKind) v.SelectObjectByName("Item", FALSE);
    else v.m_arrSelection.clear();
    v.m_wndObjectEditor.SetSelection(c.nSelStart, c.nSelEnd);
    FillClipboard(c.clip);
    // Blank records will do, since the states depend on the count and position.
    for (int i = 0; i < c.nUndoCount; i++) v.m_arrUndo.Add(new CUndoRecord);
    v.m_nUndoPos = c.nUndoPos;

    EXPECT_EQ(c.bCutCopyText, Enabled(ID_EDIT_CUT));
    EXPECT_EQ(c.bCutCopyText, Enabled(ID_EDIT_COPY));
    EXPECT_EQ(c.bPasteText, Enabled(ID_EDIT_PASTE));
    EXPECT_EQ(c.bPasteObject, Enabled(ID_EDIT_PASTEOBJECT));
    EXPECT_EQ(c.bDeleteObject, Enabled(ID_EDIT_DELETEOBJECT));
    EXPECT_EQ(c.bUndo, Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(c.bRedo, Enabled(ID_EDIT_REDO));
}

//                                 kind   selection clipboard    undo     cut/copy paste pasteObj delete undo  redo
INSTANTIATE_TEST_SUITE_P(Frame, CommandStates, ::testing::Values(
    StateCase{"", 0, 0, Clip::Empty, 0, -1, false, false, false, false, false, false},
    StateCase{"", 2, 5, Clip::Text, 0, -1, false, false, false, false, false, false},
    StateCase{"Text", 3, 3, Clip::Empty, 0, -1, false, false, false, true, false, false},
    StateCase{"Text", 3, 4, Clip::Empty, 1, 0, true, false, false, true, true, false},
    StateCase{"Text", 5, 2, Clip::Text, 3, 0, true, true, false, true, true, true},
    StateCase{"Track", 0, 7, Clip::Text, 3, 2, true, true, false, true, true, false},
    StateCase{"Track", 0, 0, Clip::Object, 3, -1, false, false, true, true, false, true},
    StateCase{"Image", 0, 4, Clip::Text, 2, 1, false, false, false, true, true, false},
    StateCase{"Image", 0, 0, Clip::Picture, 2, -1, false, false, true, true, false, true},
    StateCase{"Cover", 1, 2, Clip::Text, 0, 0, false, false, false, false, false, false},
    StateCase{"Cover", 0, 0, Clip::Object, 50, 48, false, false, true, false, true, true}),
    [](const auto& info) {
        const StateCase& c = info.param;
        // Test names allow no minus sign, so the position is written one higher: -1 of 3 becomes
        // "Undo0of3". An empty kind becomes "None" for a readable name.
        return std::string(*c.pszKind ? c.pszKind : "None") + "Sel" + std::to_string(c.nSelStart) + "to"
               + std::to_string(c.nSelEnd) + ClipName(c.clip) + "Undo" + std::to_string(c.nUndoPos + 1) + "of"
               + std::to_string(c.nUndoCount);
    });

// The flags the design view sets when the selection changes, and the paper dialogs' flag.
struct FlagCase { BYTE CMainFrame::*pFlag; UINT nID; const char* pszName; };
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.pszName; }
class CommandFlags : public ::testing::TestWithParam<FlagCase> {};
TEST_P(CommandFlags, EnableTheirCommand)
{
    const FlagCase& c = GetParam();
    CRuleFrame frame;
    // Starting with 1 and returning to it shows that the command follows the flag both ways and
    // does not stay disabled after a 0.
    for (BYTE b : {1, 0, 1}) {
        frame.*c.pFlag = b;
        CCmdUI ui;
        ui.m_nID = c.nID;
        ui.DoUpdate(&frame, TRUE);
        EXPECT_EQ(b != 0, ui.m_bEnabled != FALSE) << "flag " << (int)b;
    }
}
INSTANTIATE_TEST_SUITE_P(Frame, CommandFlags, ::testing::Values(
    FlagCase{&CMainFrame::m_bCanCutObject, ID_EDIT_CUTOBJECT, "CutObject"},
    FlagCase{&CMainFrame::m_bCanCopyObject, ID_EDIT_COPYOBJECT, "CopyObject"},
    FlagCase{&CMainFrame::m_bCanCenterH, ID_LAYOUT_CENTERHORZ, "CenterHorz"},
    FlagCase{&CMainFrame::m_bCanCenterV, ID_LAYOUT_CENTERVERT, "CenterVert"},
    FlagCase{&CMainFrame::m_bCanNewOpen, ID_FILE_NEW, "New"},
    FlagCase{&CMainFrame::m_bCanNewOpen, ID_FILE_OPEN, "Open"}),
    [](const auto& info) { return std::string(info.param.pszName); });

}
