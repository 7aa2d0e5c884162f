// The program's message box: its answers for every button with and without the tick, Esc and
// the close box, and its layout for one line, many lines and three buttons.
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "tests/support/ScreenshotResources.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>

namespace {

// Filled while the box is open, because the dialog is a local of Run and is gone by the time a
// test makes its checks. Control rectangles are in the dialog's client coordinates, so they can be
// compared with each other and with rcClient.
struct Layout
{
    CRect rcClient, rcIcon, rcText, rcCheck;
    CRect rcButton[3];
    bool bVisible[3] = {false, false, false};
    CString strTitle;
    bool bIconHasPicture = false;
};

CRect ChildRect(CWnd* pDlg, int nID)
{
    CRect rc;
    CWnd* p = pDlg->GetDlgItem(nID);
    if (!p) return rc;
    // GetWindowRect answers in screen coordinates; converting them makes the result independent of
    // where the box opened.
    p->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
    return rc;
}

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pixel sizes expected below follow from the dialog font, so it is fixed to the 96 dpi
        // choice first.
        theApp.ChooseInterfaceFont(96);
        theApp.m_bMsgDontShow = 0;
    }
    // The hook refers to Run's parameters by reference and stays installed after Run returns.
    // Removing it keeps a dialog in a later test from calling into a dead stack frame.
    void TearDown() override { CDialog::SetModalHookForTesting(nullptr); }

    // Runs the box with these fields; the action runs once it is shown.
    int Run(const char* text, int nIcon, const char* buttons, BYTE bDontShow, std::function<void(CDialog*)> action,
            Layout* pLayout = nullptr, const char* title = "")
    {
        // The box takes its input from these application fields, not from arguments. All are set
        // on every call, since showing the box empties the text and the title.
        theApp.m_strMsgText = text;
        theApp.m_nMsgIcon = nIcon;
        theApp.m_strMsgButtons = buttons;
        theApp.m_bMsgDontShow = bDontShow;
        theApp.m_strMsgTitle = title;
        CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
            // Measured before the action runs, because a click in the action ends the box.
            if (pLayout) {
                pDlg->GetClientRect(&pLayout->rcClient);
                pLayout->rcIcon = ChildRect(pDlg, IDC_MSG_ICON);
                pLayout->rcText = ChildRect(pDlg, IDC_MSG_TEXT);
                pLayout->rcCheck = ChildRect(pDlg, IDC_MSG_DONTSHOW);
                // Relies on three consecutive button IDs. Unused buttons must exist as hidden
                // controls, since the visibility query does not check for null.
                for (int i = 0; i < 3; i++) {
                    pLayout->rcButton[i] = ChildRect(pDlg, IDC_MSG_BUTTON1 + i);
                    pLayout->bVisible[i] = pDlg->GetDlgItem(IDC_MSG_BUTTON1 + i)->IsWindowVisible();
                }
                pDlg->GetWindowText(pLayout->strTitle);
                pLayout->bIconHasPicture = ((CStatic*)pDlg->GetDlgItem(IDC_MSG_ICON))->GetIcon() != nullptr;
            }
            action(pDlg);
        });
        CMessageDlg dlg;
        return (int)dlg.DoModal();
    }

    // k counts from 1, so k = 2 presses IDC_MSG_BUTTON1 + 1. The tick has to come first, as the
    // button closes the box. Both values are captured by copy because the lambda outlives this
    // call.
    static std::function<void(CDialog*)> Click(int k, bool bTick)
    {
        return [k, bTick](CDialog* pDlg) {
            if (bTick) pDlg->GetDlgItem(IDC_MSG_DONTSHOW)->SendMessage(BM_CLICK);
            pDlg->GetDlgItem(IDC_MSG_BUTTON1 + k - 1)->SendMessage(BM_CLICK);
        };
    }
};

// Each caption in buttons ends with a backquote, and nButton counts from 1. bOffer and bTick are
// separate so that a tick without an offer can be tried as well.
struct AnswerCase { const char* buttons; int nButton; bool bOffer; bool bTick; int nExpected; };
// The buttons as the box shows them, then which was pressed and how the check box stood.
std::string DescribeAnswer(const AnswerCase& c)
{
    // Backquotes become spaces: "Yes`No`" with button 2, offered and ticked, reads "Yes No button
    // 2 offered ticked". The text also feeds the test name, so it must differ from row to row.
    std::string s;
    for (const char* p = c.buttons; *p; ++p) s += *p == '`' ? ' ' : *p;
    s += "button " + std::to_string(c.nButton);
    if (c.bOffer) s += " offered";
    if (c.bTick) s += " ticked";
    return s;
}
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << DescribeAnswer(c) << " answers " << c.nExpected; }
// MessageBoxTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MessageBoxAnswers : public MessageBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswers, AreTheButtonNumberPlusThreeWhenTicked)
{
    const AnswerCase& c = GetParam();
    // An offered and ticked box adds 3 to the button number: No as button 2 gives 2 + 3 = 5. With
    // at most three buttons, plain answers 1 to 3 and ticked answers 4 to 6 cannot collide.
    EXPECT_EQ(c.nExpected, Run("Question?", 2, c.buttons, c.bOffer ? 1 : 0, Click(c.nButton, c.bTick)));
    // Run set this to 1 for the offering rows; it must be back at 0 so that the next message does
    // not inherit the check box.
    EXPECT_EQ(0, theApp.m_bMsgDontShow);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxAnswers, ::testing::Values(
    AnswerCase{"OK`", 1, false, false, 1}, AnswerCase{"OK`", 1, true, true, 4},
    AnswerCase{"Yes`No`", 1, true, false, 1}, AnswerCase{"Yes`No`", 2, true, true, 5},
    AnswerCase{"Yes`No`Cancel`", 1, false, false, 1}, AnswerCase{"Yes`No`Cancel`", 2, false, false, 2},
    AnswerCase{"Yes`No`Cancel`", 3, false, false, 3}, AnswerCase{"Yes`No`Cancel`", 1, true, true, 4},
    AnswerCase{"Yes`No`Cancel`", 2, true, true, 5}, AnswerCase{"Yes`No`Cancel`", 3, true, true, 6},
    // A tick on a box that did not offer the check box changes nothing.
    AnswerCase{"Retry`Cancel`", 2, false, true, 2}),
    [](const auto& info) { return CaseName(DescribeAnswer(info.param)); });

TEST_F(MessageBoxTest, EscAndTheCloseBoxAnswerAsTheLastButton)
{
    // sendEvent delivers at once and does not take ownership, so an event on the stack is enough.
    auto esc = [](CDialog* pDlg) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QApplication::sendEvent(pDlg->GetQWidget(), &k);
    };
    auto close = [](CDialog* pDlg) {
        QCloseEvent e;
        QApplication::sendEvent(pDlg->GetQWidget(), &e);
    };
    // "Save changes?" closed without a choice keeps the changes: Cancel, not No.
    EXPECT_EQ(3, Run("Save changes to Untitled?", 2, "Yes`No`Cancel`", 0, esc));
    // Offered but not ticked, so closing answers 3 and not 6.
    EXPECT_EQ(3, Run("Save changes to Untitled?", 2, "Yes`No`Cancel`", 1, close));
    EXPECT_EQ(0, theApp.m_bMsgDontShow);
    EXPECT_EQ(2, Run("Continue?", 2, "Yes`No`", 0, esc));
    EXPECT_EQ(2, Run("Retry?", 1, "Retry`Cancel`", 0, close));
    EXPECT_EQ(1, Run("Done.", 3, "OK`", 0, esc));
}

TEST_F(MessageBoxTest, OneLineIsCentredOnTheIconWithOneCentredButton)
{
    Layout l;
    EXPECT_EQ(1, Run("Short line.", 3, "OK`", 0, Click(1, false), &l));
    EXPECT_TRUE(l.bIconHasPicture);
    EXPECT_EQ(15, l.rcIcon.left);
    EXPECT_EQ(15, l.rcIcon.top);
    EXPECT_EQ(32, l.rcIcon.Width());
    EXPECT_EQ(l.rcIcon.right + 15, l.rcText.left);
    EXPECT_LT(l.rcText.Height(), l.rcIcon.Height());
    // With a 32-pixel icon and a text 14 high, the text starts at 15 + 18 / 2 = 24.
    EXPECT_EQ(15 + (l.rcIcon.Height() - l.rcText.Height()) / 2, l.rcText.top);
    // Just wide enough for icon and line; the button under both, centred.
    EXPECT_EQ(30 + l.rcIcon.Width() + l.rcText.Width() + 15, l.rcClient.Width());
    // The icon reaches lower than a single line, so the button row is measured from the icon here.
    EXPECT_EQ(l.rcIcon.bottom + 15, l.rcButton[0].top);
    EXPECT_EQ((l.rcClient.Width() - l.rcButton[0].Width()) / 2, l.rcButton[0].left);
    EXPECT_TRUE(l.bVisible[0]);
    EXPECT_FALSE(l.bVisible[1]);
    EXPECT_FALSE(l.bVisible[2]);
    EXPECT_EQ(l.rcButton[0].bottom + 15, l.rcClient.bottom);
}

TEST_F(MessageBoxTest, ManyLinesStartAtTheTopAndPushTheButtonsDown)
{
    Layout one, five;
    Run("Line", 2, "OK`", 0, Click(1, false), &one);
    // The one-line box supplies the line height, so the expected height needs no font metrics of
    // its own.
    Run("Line 1\r\nLine 2\r\nLine 3\r\nLine 4\r\nLine 5", 2, "OK`", 0, Click(1, false), &five);
    EXPECT_EQ(15, five.rcText.top);
    EXPECT_EQ(5 * one.rcText.Height(), five.rcText.Height());
    // Makes sure the text is the lower of the two, which is why the buttons are then measured from
    // the text and not from the icon.
    EXPECT_GT(five.rcText.bottom, five.rcIcon.bottom);
    EXPECT_EQ(five.rcText.bottom + 15, five.rcButton[0].top);
}

TEST_F(MessageBoxTest, ThreeButtonsSitTenPixelsApartAndWidenTheBox)
{
    Layout l;
    EXPECT_EQ(2, Run("Hi", 2, "Yes`No`Cancel`", 0, Click(2, false), &l));
    int bw = l.rcButton[0].Width();
    EXPECT_EQ(75, bw);                                   // 50 dialog units
    EXPECT_EQ(l.rcButton[0].right + 10, l.rcButton[1].left);
    EXPECT_EQ(l.rcButton[1].right + 10, l.rcButton[2].left);
    // The row is wider than icon and text: it sets the width, and the text keeps its place.
    EXPECT_EQ(3 * bw + 2 * 10 + 30, l.rcClient.Width());
    EXPECT_EQ(l.rcIcon.right + 15, l.rcText.left);
    // With 75-pixel buttons the row is 3 * 75 + 20 = 245 and the client area 275, so the first
    // button starts at (275 - 245) / 2 = 15, exactly the margin.
    EXPECT_EQ((l.rcClient.Width() - 3 * bw - 20) / 2, l.rcButton[0].left);
}

TEST_F(MessageBoxTest, TheCheckBoxStandsUnderTheTextAndTheButtonsUnderIt)
{
    Layout l;
    EXPECT_EQ(4, Run("Tip text", 3, "OK`", 1, Click(1, true), &l));
    EXPECT_EQ(l.rcText.left, l.rcCheck.left);
    // Measured from the text even though a single line, centred on the icon, ends above the icon's
    // bottom edge.
    EXPECT_EQ(l.rcText.bottom + 15, l.rcCheck.top);
    EXPECT_EQ(l.rcCheck.bottom + 15, l.rcButton[0].top);
}

TEST_F(MessageBoxTest, EmptyTitleShowsTheProgramAndFieldsAreClearedAfterLayout)
{
    Layout l;
    // These checks run while the box is still open, which shows that the fields are emptied during
    // set-up and not on closing.
    Run("Text", 3, "OK`", 0, [](CDialog* pDlg) {
        EXPECT_TRUE(theApp.m_strMsgText.IsEmpty());
        EXPECT_TRUE(theApp.m_strMsgTitle.IsEmpty());
        pDlg->GetDlgItem(IDC_MSG_BUTTON1)->SendMessage(BM_CLICK);
    }, &l);
    EXPECT_EQ(" Vintrello", l.strTitle);
    EXPECT_EQ("OK`", theApp.m_strMsgButtons);      // the captions and the icon kind stay
    EXPECT_EQ(3, theApp.m_nMsgIcon);
    Layout titled;
    Run("Text", 3, "OK`", 0, Click(1, false), &titled, "Print");
    EXPECT_EQ("Print", titled.strTitle);
}

TEST_F(MessageBoxTest, AnUnknownIconKindShowsNoPictureButKeepsItsPlace)
{
    Layout l;
    Run("Text", 9, "OK`", 0, Click(1, false), &l);
    EXPECT_FALSE(l.bIconHasPicture);
    // Without a picture the control keeps its size in dialog units instead of the 32 pixels of an
    // icon, and the text still starts 15 pixels to its right.
    EXPECT_EQ(30, l.rcIcon.Width());                    // 20 x 20 dialog units
    EXPECT_EQ(33, l.rcIcon.Height());
    EXPECT_EQ(l.rcIcon.right + 15, l.rcText.left);
}

// Shows a box long enough for tools/screenshots.sh to photograph it; skipped otherwise.
TEST_F(MessageBoxTest, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    if (!hold) GTEST_SKIP() << "only for tools/screenshots.sh";
    // atoi gives 0 for text that is not a number, and the box then closes without waiting.
    int ms = std::atoi(hold);
    ScreenshotResources resources;
    Run("Save changes to Untitled?\r\nYour changes are lost if you do not save them.", 2, "Yes`No`Cancel`", 1,
        [ms](CDialog* pDlg) {
            // Waits by handling events instead of sleeping, so that the box can paint itself while
            // it is held open.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            pDlg->GetDlgItem(IDC_MSG_BUTTON3)->SendMessage(BM_CLICK);
        });
}

} // namespace
