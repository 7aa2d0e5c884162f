// Undo and redo of the design view: steps of insertions, moves and deletions with the z-order,
// pictures kept across them, the list's cap and its redo tail, nested steps, values that look
// like "nothing recorded" and linked texts writing their album field.
#include "tests/src/view/ViewWindow.h"
#include "platform/image/XImage.h"
#include <ostream>
#include <string>

namespace {

// Every helper except MakeDesign reaches the design through m_pView, so a test calls MakeDesign
// before any of them.
class ViewUndo : public ViewWindowTest
{
protected:
    CNembraView& MakeDesign()
    {
        CNembraView& v = MakeView(800, 600);
        Show("Front Cover");
        return v;
    }
    // An object placed without an undo step, as reading a design does.
    CRichChild* Place(const char* pszName, const char* pszType, int l, int t, int w, int h)
    {
        // The guard lasts until the return, so SetText is covered too. Insert relies on this: it
        // calls Place inside an open step, and that step is meant to hold just the values Insert
        // records itself.
        CUndoRecordingOff off(*m_pView);
        CRichChild* p = AddItem(pszName, pszType, "Front Cover", l, t, w, h);
        if (p->IsTextKind()) p->SetText(CString("Hello") + TEXT_END_MARK);
        return p;
    }
    // The insertion and deletion steps as the editing commands record them.
    CRichChild* Insert(const char* pszName, int l, int t)
    {
        CNembraView& v = *m_pView;
        v.BeginUndoRecord();
        // The object does not exist yet, so the order before the step is recorded with a null
        // object. There is no prevRich either: an insertion has a snapshot for its after side
        // only.
        v.RecordUndoValue("prevOrder", nullptr, "", "");
        CRichChild* p = Place(pszName, "Text", l, t, 1000, 500);
        v.RecordUndoValue("nextRich", p, "", "");
        v.RecordUndoValue("nextOrder", p, "", "");
        v.EndUndoRecord();
        v.SelectObjectByName(pszName);
        return p;
    }
    void Delete(const char* pszName)
    {
        CNembraView& v = *m_pView;
        CRichChild* p = v.FindObject(pszName);
        // A fatal assertion returns from this helper alone, not from the test that called it, and
        // it needs a function returning void.
        ASSERT_NE(nullptr, p);
        v.BeginUndoRecord();
        // Both "prev" values have to be taken while the object is still in the list and alive;
        // after the loop below its place in the z-order is lost.
        v.RecordUndoValue("prevOrder", p, "", "");
        v.RecordUndoValue("prevRich", p, "", "");
        for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i)
            if (v.m_arrObjects[i] == p) v.m_arrObjects.RemoveAt(i);
        // The selection is emptied before the object is freed, and the Front Cover is selected
        // afterwards, so the step closes on an object that exists.
        v.m_arrSelection.clear();
        v.m_wndObjectEditor.FreeObjectData(p);
        v.SelectObjectByName("Front Cover");
        // p has been freed by now, so the order after the step is recorded with null instead of
        // the stale pointer.
        v.RecordUndoValue("nextOrder", nullptr, "", "");
        v.EndUndoRecord();
    }
    // The names of the objects after the built-in parts, in z-order.
    std::string Items()
    {
        std::string s;
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            const CRichChild* p = m_pView->m_arrObjects[i];
            if (p->m_strType == "Cover" || p->m_strType == "Boundary" || p->m_strType == "Page") continue;
            s += (s.empty() ? "" : ",") + p->m_strName.Std();
        }
        return s;
    }
    std::string Enabled() { return std::string(m_pView->CanUndo() ? "U" : "-") + (m_pView->CanRedo() ? "R" : "-"); }
};

// One row per state of the sequence insert, move, delete and back again.
struct SequenceState { const char* pszItems; int nLeft; int nTop; const char* pszEnabled; int nPos; };

TEST_F(ViewUndo, InsertMoveDeleteUndoneAndRedoneStepByStep)
{
    CNembraView& v = MakeDesign();
    Place("Back", "Text", 100, 100, 2000, 2000);
    EXPECT_EQ("--", Enabled());
    Insert("Note", 500, 600);
    CRichChild* p = v.FindObject("Note");
    // No value is recorded by hand here. Left and Top have to enter their own changes into the
    // open step, or undoing the move would leave Note at 700, 900.
    v.BeginUndoRecord();
    p->Left(700);
    p->Top(900);
    v.EndUndoRecord();
    Delete("Note");

    // nPos is the index of the last step still applied: three steps give 2 at the start, and each
    // undo lowers it until -1 means that none is applied. The coordinates of rows without a Note
    // are not compared.
    const SequenceState states[] = {
        {"Back", 0, 0, "U-", 2},            // after the delete
        {"Back,Note", 700, 900, "UR", 1},   // delete undone: back above Back, where it was moved
        {"Back,Note", 500, 600, "UR", 0},   // move undone
        {"Back", 0, 0, "-R", -1},           // insert undone
    };
    auto check = [&](const SequenceState& s, const char* pszWhen) {
        SCOPED_TRACE(pszWhen);
        EXPECT_EQ(s.pszItems, Items());
        EXPECT_EQ(s.pszEnabled, Enabled());
        EXPECT_EQ(s.nPos, v.m_nUndoPos);
        // Note is looked up by name for each state, because Delete freed the object that the test
        // first held.
        if (CRichChild* pNote = v.FindObject("Note")) {
            EXPECT_EQ(s.nLeft, pNote->Left());
            EXPECT_EQ(s.nTop, pNote->Top());
            EXPECT_EQ(CString("Hello") + TEXT_END_MARK, pNote->GetText());
        }
    };
    check(states[0], "start");
    for (int i = 1; i <= 3; ++i) {
        v.OnEditUndo();
        check(states[i], ("undo " + std::to_string(i)).c_str());
    }
    v.OnEditUndo();                                  // nothing left to undo
    check(states[3], "undo past the start");
    for (int i = 2; i >= 0; --i) {
        v.OnEditRedo();
        check(states[i], ("redo to " + std::to_string(i)).c_str());
    }
    v.OnEditRedo();                                  // nothing left to redo
    check(states[0], "redo past the end");
    // Undo and redo only move the position; all three steps are still in the list after going both
    // ways and past both ends.
    EXPECT_EQ(3, v.m_arrUndo.GetSize());
}

TEST_F(ViewUndo, ADeletedPictureComesBackSharedAndStaysForTheNextUndo)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Photo", "Image", 300, 300, 1500, 1000);
    Place("Top", "Text", 0, 0, 500, 500);
    auto pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
    ASSERT_TRUE(pImage->IsValid());
    p->m_pImage = pImage;
    const CxImage* pDecoded = pImage.get();
    // With the local reference gone the object is the only owner. Once Delete frees that object,
    // the picture survives only if the undo step holds a reference, and the raw pointer is kept
    // just to compare addresses.
    pImage.reset();

    Delete("Photo");
    EXPECT_EQ("Top", Items());
    // The second round shows that an undo does not use up the snapshot: if the picture were moved
    // out of the step the first time, it would be missing here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        v.OnEditUndo();
        ASSERT_EQ("Photo,Top", Items());
        CRichChild* pBack = v.FindObject("Photo");
        // The one decoded picture, not a copy of it.
        EXPECT_EQ(pDecoded, pBack->m_pImage.get());
        EXPECT_EQ(300, pBack->Left());
        EXPECT_EQ(1000, pBack->Height());
        EXPECT_EQ("Photo", v.GetSelectedObject()->m_strName);
        v.OnEditRedo();
        EXPECT_EQ("Top", Items());
        EXPECT_EQ(nullptr, v.FindObject("Photo"));
    }
}

TEST_F(ViewUndo, FiftyStepsOverALargePictureHoldOnePicture)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Photo", "Image", 300, 300, 1500, 1000);
    p->m_pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
    v.SelectObjectByName("Photo");
    for (int i = 0; i < 60; ++i) {
        v.BeginUndoRecord();
        v.RecordUndoValue("prevRich", p, "", "");
        p->Left(400 + i);
        v.RecordUndoValue("nextRich", p, "", "");
        v.EndUndoRecord();
    }
    // The object and one reference per kept snapshot, all to the same picture.
    EXPECT_EQ(50, v.m_arrUndo.GetSize());
    // Sixty steps were made and ten dropped, so 20 references must have been released with them.
    // What remains is 1 for the object and 2 for each of 50 steps, 101 in all.
    EXPECT_EQ(1 + 2 * 50, p->m_pImage.use_count());
}

TEST_F(ViewUndo, TheListKeepsTheNewestFiftySteps)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Note", "Text", 1000, 1000, 500, 500);
    v.SelectObjectByName("Note");
    // Step i takes Left from 1000 + i - 1 to 1000 + i. With steps 1 to 5 dropped, the oldest one
    // kept is step 6, whose value before is 1005.
    for (int i = 1; i <= 55; ++i) {
        v.BeginUndoRecord();
        p->Left(1000 + i);
        v.EndUndoRecord();
    }
    EXPECT_EQ(50, v.m_arrUndo.GetSize());
    EXPECT_EQ(49, v.m_nUndoPos);
    while (v.CanUndo()) v.OnEditUndo();
    // The five oldest steps are gone: undo stops at the value after step 5.
    EXPECT_EQ(1005, p->Left());
    EXPECT_EQ(-1, v.m_nUndoPos);
    while (v.CanRedo()) v.OnEditRedo();
    EXPECT_EQ(1055, p->Left());
}

TEST_F(ViewUndo, ANewStepCutsTheRedoTailButAnEmptyOneDoesNot)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Note", "Text", 1000, 1000, 500, 500);
    v.SelectObjectByName("Note");
    for (int n : {1100, 1200, 1300}) {
        v.BeginUndoRecord();
        p->Left(n);
        v.EndUndoRecord();
    }
    // Two undos leave position 0, with the steps to 1200 and 1300 as the redo tail.
    v.OnEditUndo();
    v.OnEditUndo();
    ASSERT_EQ(1100, p->Left());

    v.BeginUndoRecord();                     // changes nothing
    v.EndUndoRecord();
    EXPECT_EQ(3, v.m_arrUndo.GetSize());
    EXPECT_TRUE(v.CanRedo());

    v.BeginUndoRecord();
    p->Top(2000);
    v.EndUndoRecord();
    // The two steps of the tail are cut and the new one is added: 3 - 2 + 1 = 2, with the position
    // on the last index, 1.
    EXPECT_EQ(2, v.m_arrUndo.GetSize());
    EXPECT_EQ(1, v.m_nUndoPos);
    EXPECT_FALSE(v.CanRedo());
    // Had the tail survived, this redo would bring Left to 1200.
    v.OnEditRedo();
    EXPECT_EQ(1100, p->Left());
    v.OnEditUndo();
    EXPECT_EQ(1000, p->Top());

    // At the end of the list an empty step is a step like any other.
    v.OnEditRedo();
    v.BeginUndoRecord();
    v.EndUndoRecord();
    EXPECT_EQ(3, v.m_arrUndo.GetSize());
}

TEST_F(ViewUndo, ANestedStepJoinsTheOuterOne)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Note", "Text", 1000, 1000, 500, 500);
    v.SelectObjectByName("Note");
    v.BeginUndoRecord();
    p->Left(1100);
    v.BeginUndoRecord();
    p->Top(1200);
    // This closes the inner level only. The step stays open, so the Width that follows still
    // belongs to it and a single undo takes back all three changes.
    v.EndUndoRecord();
    EXPECT_TRUE(v.IsUndoRecordOpen());
    p->Width(1300);
    v.EndUndoRecord();
    EXPECT_FALSE(v.IsUndoRecordOpen());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ(1000, p->Left());
    EXPECT_EQ(1000, p->Top());
    EXPECT_EQ(500, p->Width());
}

TEST_F(ViewUndo, UndoingALinkedTextWritesItsAlbumField)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Artist", "Text", 1000, 1000, 2000, 500);
    {
        // The link, the field and the first text are set up without a step, so the change to "New
        // Band" is the only one in the list.
        CUndoRecordingOff off(v);
        p->LinkText(1);
        v.SetAlbumField("Artist", "Old Band", FALSE);
        p->SetText("Old Band");
    }
    v.SelectObjectByName("Artist");
    v.BeginUndoRecord();
    v.RecordUndoValue("prevText", p, "", "");
    p->SetText("New Band");
    v.SetAlbumField("Artist", "New Band", FALSE);
    v.RecordUndoValue("nextText", p, "", "");
    v.EndUndoRecord();

    v.OnEditUndo();
    EXPECT_EQ("Old Band", p->GetText());
    EXPECT_EQ("Old Band", v.GetAlbumField("Artist"));
    v.OnEditRedo();
    EXPECT_EQ("New Band", p->GetText());
    EXPECT_EQ("New Band", v.GetAlbumField("Artist"));
}

TEST_F(ViewUndo, TheTextSelectionOfEachSideComesBackWithItsStep)
{
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Note", "Text", 1000, 1000, 500, 500);      // "Hello" and the end mark
    v.SelectObjectByName("Note");
    v.m_wndObjectEditor.SetSelection(2, 4);
    v.BeginUndoRecord();
    p->Left(1200);
    v.m_wndObjectEditor.SetSelection(5, 5);
    v.EndUndoRecord();
    v.BeginUndoRecord();
    p->Left(1300);
    // The text has 6 elements, so 40 is out of range and becomes 0; the pair 1, 0 is then put in
    // order as 0, 1, which the last redo has to bring back.
    v.m_wndObjectEditor.SetSelection(1, 40);                            // past the text: 0, then ordered
    v.EndUndoRecord();
    int nStart = -1, nEnd = -1;
    // Undoing the second step gives the selection at its beginning, 5..5, which is also the one
    // the first step ended with.
    v.OnEditUndo();
    v.m_wndObjectEditor.GetSelection(nStart, nEnd);
    EXPECT_EQ(5, nStart);
    EXPECT_EQ(5, nEnd);
    v.OnEditUndo();
    v.m_wndObjectEditor.GetSelection(nStart, nEnd);
    EXPECT_EQ(2, nStart);
    EXPECT_EQ(4, nEnd);
    v.OnEditRedo();
    v.OnEditRedo();
    v.m_wndObjectEditor.GetSelection(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(1, nEnd);
}

// Values that an "unset" marker inside the value range would lose.
struct MarkerCase { const char* pszName; int CRichChild::*pField; int nBefore; int nAfter; };
// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row;
// otherwise it would print the bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.pszName << " " << c.nBefore << " -> " << c.nAfter;
}

class UndoMarkers : public ViewUndo, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(UndoMarkers, TheValueBeforeTheStepComesBack)
{
    const MarkerCase& c = GetParam();
    CNembraView& v = MakeDesign();
    CRichChild* p = Place("Photo", "Image", 1000, 1000, 500, 500);
    p->m_nHue = p->m_nSaturation = p->m_nLightness = 10;
    // The field is written directly, before the step opens, so the starting value is in place
    // without going through a setter.
    p->*c.pField = c.nBefore;
    v.SelectObjectByName("Photo");
    const BOOL bAdjustment = c.pField == &CRichChild::m_nHue || c.pField == &CRichChild::m_nSaturation ||
                             c.pField == &CRichChild::m_nLightness;
    v.BeginUndoRecord();
    // The three picture adjustments are recorded as an explicit pair around a direct write, while
    // the other fields go through setters that record for themselves.
    if (bAdjustment) {
        v.RecordUndoValue("prevHSL", p, "", "");
        p->*c.pField = c.nAfter;
        v.RecordUndoValue("nextHSL", p, "", "");
    } else if (c.pField == &CRichChild::m_nLeft) {
        // Undo has to return to the value before the first of the two changes. In the row starting
        // at 0, Left goes 0, 77, 900, and the undo must give 0, not 77.
        p->Left(c.nBefore + 77);                       // two changes in one step
        p->Left(c.nAfter);
    } else if (c.pField == &CRichChild::m_nTop) {
        p->Top(c.nAfter);
    } else if (c.pField == &CRichChild::m_bBackground) {
        p->Background(c.nAfter);
    } else {
        p->TextMargin(c.nAfter);
    }
    v.EndUndoRecord();
    v.OnEditUndo();
    EXPECT_EQ(c.nBefore, p->*c.pField);
    v.OnEditRedo();
    EXPECT_EQ(c.nAfter, p->*c.pField);
}

// The rows put -1, 0 and a negative position on one side of a change. If one of these also meant
// "not recorded", that side would be skipped and the field would keep the other value.
INSTANTIATE_TEST_SUITE_P(Values, UndoMarkers, ::testing::Values(
    MarkerCase{"hue", &CRichChild::m_nHue, -1, 40},
    MarkerCase{"saturation", &CRichChild::m_nSaturation, -1, -50},
    MarkerCase{"lightness", &CRichChild::m_nLightness, -1, 30},
    MarkerCase{"hueBackToMinusOne", &CRichChild::m_nHue, 25, -1},
    MarkerCase{"left", &CRichChild::m_nLeft, 0, 900},
    MarkerCase{"leftNegative", &CRichChild::m_nLeft, -250, 900},
    MarkerCase{"top", &CRichChild::m_nTop, 0, 400},
    MarkerCase{"topBackToZero", &CRichChild::m_nTop, 400, 0},
    MarkerCase{"background", &CRichChild::m_bBackground, 0, 1},
    MarkerCase{"textMargin", &CRichChild::m_nTextMargin, -1, 50}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
