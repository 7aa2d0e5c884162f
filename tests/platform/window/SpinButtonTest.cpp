// The up-down steps the number in its buddy edit within its range, reading the buddy's text
// first so a number the user typed is where the step starts, and tells its parent each step.
#include "platform/window/SpinButton.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Puts a real up-down beside an edit and steps it, first through a table of ranges and typed
// texts, then by setting positions outright, then inside a dialog built from a template. Each
// table case reads the result in three places that must agree: the edit's text, the control's own
// position and the scroll notifications recorded by the parent window. The edit is attached before
// the range is set, and the table's starting text is written before both, so a rewrite by either
// call would show.
class CScrollHeardWnd : public CWnd
{
public:
    std::vector<int> m_positions;
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The position travels as the unsigned high word of wParam, and the cast to short brings
        // back its sign: -1 arrives as 0xFFFF and is recorded as -1, not 65535.
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) m_positions.push_back((short)HIWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// pszAfter is both the text expected in the buddy and, through atoi, the position expected from
// GetPos. bStepped can be false although the text changes: with 75 typed in -40..40, a step up
// leaves 40 but counts as no step.
struct StepCase { int nLower; int nUpper; const char* pszBuddy; int nDelta; const char* pszAfter; bool bStepped; };
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << "range " << c.nLower << ".." << c.nUpper << " buddy \"" << c.pszBuddy << "\" step " << c.nDelta;
}

class SpinStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpinStep, StepsTheBuddysNumberWithinTheRange)
{
    const StepCase& c = GetParam();
    CScrollHeardWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "spin", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(4, 4, 60, 24), &parent, 1191));
    CSpinButtonCtrl spin;
    // The control starts at a place and height unlike the edit's, so the alignment checked at the
    // end can only come from attaching the buddy.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 14, 10), &parent, 1192));
    edit.SetWindowText(c.pszBuddy);
    spin.SetBuddy(&edit);
    spin.SetRange(c.nLower, c.nUpper);
    CString strBefore;
    edit.GetWindowText(strBefore);
    EXPECT_STREQ(c.pszBuddy, strBefore.GetString()) << "the buddy and the range leave the text alone";
    EXPECT_EQ(c.bStepped, spin.Step(c.nDelta) != FALSE);
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(c.pszAfter, s.GetString());
    EXPECT_EQ(std::atoi(c.pszAfter), spin.GetPos());
    // The exact count also catches a step announced twice, and a refused step that is announced at
    // all.
    ASSERT_EQ(c.bStepped ? 1u : 0u, parent.m_positions.size());
    if (c.bStepped) {
        EXPECT_EQ(std::atoi(c.pszAfter), parent.m_positions[0]);
    }
    CRect rcEdit, rcSpin;
    edit.GetWindowRect(&rcEdit);
    spin.GetWindowRect(&rcSpin);
    EXPECT_EQ(rcEdit.right, rcSpin.left) << "aligned at the buddy's right";
    EXPECT_EQ(rcEdit.Height(), rcSpin.Height());
    spin.DestroyWindow();
    edit.DestroyWindow();
    parent.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Ranges, SpinStep, ::testing::Values(
    StepCase{1, 999, "1", 1, "2", true},
    StepCase{1, 999, "1", -1, "1", false},
    StepCase{1, 999, "999", 1, "999", false},
    StepCase{1, 999, "41", -1, "40", true},
    StepCase{1, 999, "", 1, "2", true},           // an empty buddy counts from the position held
    StepCase{1, 999, "5000", -1, "998", true},    // a typed number past the end is taken as the end
    StepCase{-40, 40, "0", -1, "-1", true},
    StepCase{-40, 40, "-40", -1, "-40", false},
    StepCase{-40, 40, "39", 1, "40", true},
    StepCase{-40, 40, "75", 1, "40", false}),
    [](const auto& info) { const StepCase& c = info.param;
        // Test names may hold only letters, digits and underscores, so a minus sign is spelled
        // out, and the index keeps names unique within one range: the first -40..40 case becomes
        // FromMinus40To40Case6.
        return "From" + std::string(c.nLower < 0 ? "Minus" : "") + std::to_string(std::abs(c.nLower)) + "To" + std::to_string(c.nUpper) + "Case" + std::to_string(info.index); });

TEST(SpinPos, SetPosClampsToTheRangeAndWritesTheBuddy)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "spin", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(4, 4, 60, 24), &parent, 1191));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 4, 74, 24), &parent, 1192));
    spin.SetBuddy(&edit);
    spin.SetRange(-40, 40);
    spin.SetPos(75);
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ("40", s.GetString());
    spin.SetPos(-75);
    edit.GetWindowText(s);
    EXPECT_STREQ("-40", s.GetString());
    int nLower = 0, nUpper = 0;
    spin.GetRange(nLower, nUpper);
    EXPECT_EQ(-40, nLower);
    EXPECT_EQ(40, nUpper);
    spin.DestroyWindow();
    edit.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace

TEST(SpinTemplate, ADialogsUpDownStepsTheEditBeforeIt)
{
    // The order matters: UDS_AUTOBUDDY takes the control just before the up-down, so the edit has
    // to come first. The 2 that ends the template is the length of this array.
    static const DLGITEMDEF items[] = {
        {"EDIT", "", 1193, ES_NUMBER | WS_BORDER | WS_VISIBLE, 0, 10, 10, 30, 12},
        {"msctls_updown32", "", 1194, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | WS_VISIBLE, 0, 0, 0, 10, 14},
    };
    static const DLGTEMPLATEDEF tmpl = {0, WS_POPUP | WS_VISIBLE, 0, 0, 0, 120, 60, "", "MS Sans Serif", 8, items, 2};
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl, nullptr));
    // The cast succeeds only if the dialog made an object of the spin class for the template's
    // class name.
    auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(1194));
    ASSERT_NE(nullptr, pSpin);
    EXPECT_EQ(dlg.GetDlgItem(1193), pSpin->GetBuddy());
    pSpin->SetRange(1, 999);
    pSpin->SetPos(3);
    EXPECT_TRUE(pSpin->Step(1));
    CString s;
    dlg.GetDlgItem(1193)->GetWindowText(s);
    EXPECT_STREQ("4", s.GetString());
    dlg.DestroyWindow();
}
