// The drop-down list: texts and item data by index, case-blind searches that wrap round, the
// chosen item as the control's text, and CBN_SELCHANGE for the user's choice only, reflected
// to the control's own class first.
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <string>
#include <vector>

namespace {

// A parent that records the notifications its controls send.
class CNotifiedWnd : public CWnd
{
public:
    // The raw wParam of each command in arrival order: the control's ID in the low word, the
    // notification code in the high word.
    std::vector<WPARAM> m_commands;
protected:
    // Records first and then hands the command to the base class, whose answer it returns, so
    // recording doesn't swallow it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A combo box whose class takes its own CBN_SELCHANGE.
class CReflectingCombo : public CComboBox
{
public:
    // Goes up by one for each CBN_SELCHANGE reflected to this class; programmatic choices must
    // leave it at 0.
    int m_nReflected = 0;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnSelChange() { m_nReflected++; }
};

// The handler returns nothing, so it cannot claim the notification for itself: the parent still
// gets its command, as the test of the user's choice checks.
BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
    ON_CBN_SELCHANGE_REFLECT(&CReflectingCombo::OnSelChange)
END_MESSAGE_MAP()

class ComboBoxTest : public ::testing::Test
{
protected:
    // The parent must exist before the combo can be its child. A failed ASSERT here ends the
    // setup, and the test body doesn't run.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "combo", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 30), &parent, 1171));
    }
    void TearDown() override
    {
        combo.DestroyWindow();
        parent.DestroyWindow();
    }
    // The list has no CBS_SORT, so an item's index is its place in the braces; the searches below
    // count on that.
    void Fill(std::initializer_list<const char*> texts)
    {
        for (const char* p : texts) combo.AddString(p);
    }
    // Declared before the combo, so the parent object is destroyed after it.
    CNotifiedWnd parent;
    CReflectingCombo combo;
};

TEST_F(ComboBoxTest, ItemsKeepTheirTextsAndDataByIndex)
{
    EXPECT_EQ(0, combo.AddString("Epson"));
    EXPECT_EQ(1, combo.AddString("Canon \xE9"));       // a Windows-1252 byte kept as it was given
    // Pushes "Canon" from 1 to 2, which is why the data and text checks below use index 2 for it.
    EXPECT_EQ(1, combo.InsertString(1, "HP"));
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(CB_ERR, combo.GetCurSel()) << "adding chooses nothing";
    EXPECT_EQ(CB_OKAY, combo.SetItemData(2, 0xCAFEu));
    EXPECT_EQ(0xCAFEu, combo.GetItemData(2));
    EXPECT_EQ(0u, combo.GetItemData(1));
    CString str;
    combo.GetLBText(2, str);
    EXPECT_STREQ("Canon \xE9", str.GetString());
    // Counted in code page bytes without the closing zero: five letters, a space and the single
    // byte E9 make 7.
    EXPECT_EQ(7, combo.GetLBTextLen(2));
    combo.GetLBText(1, str);
    EXPECT_STREQ("HP", str.GetString());
    // The answer is the number of items left, not the index removed. HP moves to 0 and Canon to 1,
    // taking its data along.
    EXPECT_EQ(2, combo.DeleteString(0));
    combo.GetLBText(0, str);
    EXPECT_STREQ("HP", str.GetString());
    EXPECT_EQ(0xCAFEu, combo.GetItemData(1)) << "the data moves with its item";
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(ComboBoxTest, BadIndexesAnswerErrorAndChangeNothing)
{
    Fill({"a", "b"});
    // -2 stands for the negative indexes because -1 has a meaning of its own to SetCurSel: it
    // clears the choice. 2 is the first index past the two items.
    for (int i : {-2, 2, 99}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CB_ERR, combo.GetLBTextLen(i));
        // CB_ERR is -1, widened with its sign to all one bits, so item data of that very value
        // would look like an error.
        EXPECT_EQ((DWORD_PTR)(LONG_PTR)CB_ERR, combo.GetItemData(i));
        EXPECT_EQ(CB_ERR, combo.SetItemData(i, 5));
        EXPECT_EQ(CB_ERR, combo.SetCurSel(i));
        // Starts non-empty to show that a bad index empties the string rather than leaving the old
        // text in it.
        CString str("old");
        combo.GetLBText(i, str);
        EXPECT_TRUE(str.IsEmpty());
    }
    EXPECT_EQ(CB_ERR, combo.DeleteString(2));
    // With two items, place 3 would leave a gap.
    EXPECT_EQ(CB_ERR, combo.InsertString(3, "c"));
    EXPECT_EQ(2, combo.GetCount());
}

// nStartAfter is the item before the first one looked at, so that item itself is tried last; -1
// begins at the top. nFound is the expected index or CB_ERR.
struct FindCase { const char* pszName; int nStartAfter; const char* pszFind; bool bExact; int nFound; };
void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << (c.bExact ? "exact \"" : "prefix \"") << c.pszFind << "\" after " << c.nStartAfter << " -> " << c.nFound;
}
class ComboBoxFind : public ComboBoxTest, public ::testing::WithParamInterface<FindCase> {};
TEST_P(ComboBoxFind, SearchesCaseBlindAfterTheStartAndWrapsRound)
{
    const FindCase& c = GetParam();
    // Indexes 0 to 4. "le" after 3 tries A5 at 4, wraps, and stops at Letter, 0, without coming
    // back to Legal. "Letter" after 0 goes through 1 to 4 before finding item 0 again.
    Fill({"Letter", "A4", "a4 borderless", "Legal", "A5"});
    EXPECT_EQ(c.nFound, c.bExact ? combo.FindStringExact(c.nStartAfter, c.pszFind)
                                 : combo.FindString(c.nStartAfter, c.pszFind));
}
INSTANTIATE_TEST_SUITE_P(Items, ComboBoxFind, ::testing::Values(
    FindCase{"PrefixFromTheStart", -1, "a4", false, 1},
    FindCase{"PrefixAfterAnItem", 1, "A4", false, 2},
    FindCase{"PrefixWrapsRound", 3, "le", false, 0},
    FindCase{"PrefixTheStartItemLast", 0, "Letter", false, 0},
    FindCase{"EmptyPrefixIsTheNextItem", 2, "", false, 3},
    FindCase{"PrefixLongerThanEveryText", -1, "Letter size", false, CB_ERR},
    FindCase{"ExactSkipsLongerTexts", -1, "a4", true, 1},
    FindCase{"ExactCaseBlind", -1, "LEGAL", true, 3},
    FindCase{"ExactWrapsRound", 4, "A4 BORDERLESS", true, 2},
    FindCase{"ExactNoPrefixMatch", -1, "A", true, CB_ERR},
    FindCase{"StartBeyondTheListIsTheWholeList", 40, "A5", true, 4}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ComboBoxTest, TheChosenItemIsTheControlsText)
{
    Fill({"First", "Second printer"});
    CString str("x");
    combo.GetWindowText(str);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(1, combo.SetCurSel(1));
    combo.GetWindowText(str);
    EXPECT_STREQ("Second printer", str.GetString());
    EXPECT_EQ(14, combo.GetWindowTextLength());
    // Chooses by prefix, whatever the case, and answers the index chosen.
    EXPECT_EQ(0, combo.SelectString(-1, "fir"));
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_EQ(CB_ERR, combo.SelectString(-1, "third"));
    EXPECT_EQ(0, combo.GetCurSel()) << "a failed search keeps the choice";
    // Setting the control's text chooses the item that matches it, here in different case.
    combo.SetWindowText("second PRINTER");
    EXPECT_EQ(1, combo.GetCurSel());
    // Clearing the choice also answers CB_ERR, so for -1 that value is no sign of failure.
    EXPECT_EQ(CB_ERR, combo.SetCurSel(-1));
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
}

TEST_F(ComboBoxTest, SortedListPlacesAddedTextsCaseBlind)
{
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 40, 100, 60), &parent, 1172));
    // Each answer is the place the text took at that moment: pdf at 0, Brother before it at 0,
    // canon between them at 1, Zebra last at 3.
    EXPECT_EQ(0, sorted.AddString("pdf"));
    EXPECT_EQ(0, sorted.AddString("Brother"));
    EXPECT_EQ(1, sorted.AddString("canon"));
    EXPECT_EQ(3, sorted.AddString("Zebra"));
    // Goes between canon and pdf although it would sort first, so a list with CBS_SORT stays in
    // order only while texts are added, not inserted.
    EXPECT_EQ(2, sorted.InsertString(2, "Aaa")) << "inserting keeps the given place";
    std::vector<std::string> order;
    for (int i = 0; i < sorted.GetCount(); i++) {
        CString s;
        sorted.GetLBText(i, s);
        order.push_back(s.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{"Brother", "canon", "Aaa", "pdf", "Zebra"}), order);
}

TEST_F(ComboBoxTest, OnlyTheUsersChoiceNotifiesAndTheClassHearsItFirst)
{
    Fill({"One", "Two", "Three"});
    // Three ways for the program to choose, none of which may notify. They end on "Two", index 1,
    // so the Down key below moves to index 2.
    combo.SetCurSel(0);
    combo.SelectString(-1, "Thr");
    combo.SetWindowText("Two");
    EXPECT_TRUE(parent.m_commands.empty());
    EXPECT_EQ(0, combo.m_nReflected);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the results can be checked without running
    // an event loop.
    QApplication::sendEvent(combo.GetQWidget(), &down);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(1, combo.m_nReflected);
    ASSERT_EQ(1u, parent.m_commands.size());
    EXPECT_EQ(MAKEWPARAM(1171, CBN_SELCHANGE), parent.m_commands[0]);
}

TEST(ComboBoxTemplate, ADialogsComboBoxIsACComboBox)
{
    static const DLGITEMDEF items[] = {
        {"COMBOBOX", "", 1120, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 0, 10, 10, 100, 60},
    };
    // The final 1 is the number of entries in items and must follow that array.
    static const DLGTEMPLATEDEF tmpl = {9171, WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 100, "Printers",
                                        "MS Sans Serif", 8, items, 1};
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl));
    // The downcast gives null unless the dialog made a real CComboBox object for the template's
    // "COMBOBOX" entry.
    CComboBox* pCombo = DYNAMIC_DOWNCAST(CComboBox, dlg.GetDlgItem(1120));
    ASSERT_NE(nullptr, pCombo);
    pCombo->AddString("b");
    // "A" lands before "b" only if CBS_SORT came through from the template; an unsorted list would
    // answer 1.
    EXPECT_EQ(0, pCombo->AddString("A")) << "the template's styles hold";
    dlg.DestroyWindow();
}

} // namespace

namespace {

// A drop-down list's given height is that of its list dropped down, as dialog templates give
// it; the box keeps the height of one line and the next control below stays in sight.
TEST_F(ComboBoxTest, ADropDownListKeepsTheHeightOfItsBoxWhateverItsListsHeight)
{
    CComboBox tall;
    // The rectangle asks for a height of 150 (190 - 40), which the box must not take; its width of
    // 190 is kept.
    ASSERT_TRUE(tall.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 200, 190), &parent, 1172));
    CRect rcTall;
    tall.GetWindowRect(&rcTall);
    EXPECT_LE(rcTall.Height(), 30);
    EXPECT_GE(rcTall.Height(), 16);
    EXPECT_EQ(190, rcTall.Width());
    tall.DestroyWindow();
}

} // namespace

// "(" is 0x28, below every letter. Case is still ignored: by raw codes "avery" (0x61) would come
// after "Memorex" (0x4D).
TEST_F(ComboBoxTest, SortedListPutsParenthesisedNamesFirstByCodePoint)
{
    // A locale's order would place "(Custom)" among the c's; code points put it first.
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 40, 100, 60), &parent, 1172));
    for (const char* p : {"Memorex", "(Custom)", "avery", "(Blank)", "CD Stomper"}) sorted.AddString(p);
    std::vector<std::string> order;
    for (int i = 0; i < sorted.GetCount(); i++) {
        CString s;
        sorted.GetLBText(i, s);
        order.push_back(s.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{"(Blank)", "(Custom)", "avery", "CD Stomper", "Memorex"}), order);
}

// A parent that fills its list only when the list is about to open, as a printer list does.
class CFillOnDropWnd : public CNotifiedWnd
{
public:
    // Not owned. Null until the test sets it, so a drop before then adds nothing.
    CComboBox* m_pCombo = nullptr;
    // -1 means no drop was heard of, which keeps it apart from 0, a drop heard while the list was
    // empty.
    int m_nCountSeen = -1;
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == CBN_DROPDOWN && m_pCombo) {
            // Counted before the text is added, so it shows the list as it stood when the
            // notification came. Each further drop would add the text again.
            m_nCountSeen = m_pCombo->GetCount();
            m_pCombo->AddString("Filled on drop");
        }
        return CNotifiedWnd::OnCommand(wParam, lParam);
    }
};

TEST(ComboBoxDrop, TheParentHearsOfTheDropBeforeTheListOpensAndItsWidthHolds)
{
    CFillOnDropWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "combo", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 30), &parent, 1173));
    parent.m_pCombo = &combo;
    EXPECT_EQ(100, combo.GetDroppedWidth()) << "the control's own width by default";
    // The answer is the width now in force: 60 asked for, but the control is 110 - 10 = 100 wide.
    EXPECT_EQ(100, combo.SetDroppedWidth(60)) << "never narrower than the control";
    EXPECT_EQ(240, combo.SetDroppedWidth(240));
    EXPECT_EQ(240, combo.GetDroppedWidth());

    // The parent's handler has run by the time this returns, so its count and recorded command can
    // be checked at once.
    combo.ShowDropDown(TRUE);
    EXPECT_EQ(0, parent.m_nCountSeen) << "the notification comes before the list shows";
    ASSERT_EQ(1u, parent.m_commands.size());
    EXPECT_EQ(MAKEWPARAM(1173, CBN_DROPDOWN), parent.m_commands[0]);
    auto* c = qobject_cast<QComboBox*>(combo.GetQWidget());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->count()) << "what the parent added on the drop is in the open list";
    EXPECT_GE(c->view()->width(), 240);
    combo.ShowDropDown(FALSE);
    // Cleared before the control goes, so that the parent's handler can no longer reach it.
    parent.m_pCombo = nullptr;
    combo.DestroyWindow();
    parent.DestroyWindow();
}
