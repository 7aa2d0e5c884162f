// The skinned edit: the value box of a value slider steps by its keys and the wheel, types only
// a signed number and paints the skin; the display text ignores the mouse but not the keys.
#include "src/ui/controls/SkinEdit.h"
#include "src/ui/ValueSlider.h"
#include "tests/src/ui/controls/SkinPattern.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// The window that holds the slider; it hears the values the slider reports.
class CSliderParent : public CWnd
{
public:
    // Reported values in order of arrival; SetBox empties the list, so a test sees only what its
    // own input caused.
    std::vector<int> m_values;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        // The cast keeps the low 16 bits with their sign: a position of 65531 is read as -5. Other
        // scroll codes are ignored.
        if (nSBCode == SB_THUMBPOSITION) m_values.push_back((short)nPos);
    }
};

BEGIN_MESSAGE_MAP(CSliderParent, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class SkinEditTest : public ::testing::Test
{
protected:
    // Each window needs its parent's window, hence the order. A failed ASSERT here keeps the test
    // body from running, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "slider", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, nullptr, 0));
        ASSERT_TRUE(slider.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 40), &parent, 1000));
        slider.m_wndValue.m_nStyle = 1;
        ASSERT_TRUE(slider.m_wndValue.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_RIGHT | ES_AUTOHSCROLL,
                                             CRect(150, 0, 190, 18), &slider, 1001));
    }
    void TearDown() override
    {
        slider.m_wndValue.DestroyWindow();
        slider.DestroyWindow();
        parent.DestroyWindow();
    }
    CString BoxText()
    {
        CString str;
        slider.m_wndValue.GetWindowText(str);
        return str;
    }
    // Leaves the caret behind the last character with nothing selected, so a typed digit is
    // appended and Backspace removes the last one. Messages are pumped before the list is cleared,
    // so that a report caused by setting the text can't be taken for the test's own.
    void SetBox(const char* psz)
    {
        slider.m_wndValue.SetWindowText(psz);
        slider.m_wndValue.SetSel(-1, 0);
        slider.m_wndValue.SetSel((int)strlen(psz), (int)strlen(psz));
        AfxPumpMessages();
        parent.m_values.clear();
    }
    CSliderParent parent;
    CValueSlider slider;
};

// sendEvent delivers straight to the widget before it returns, whether or not the widget has the
// focus. Keys that type nothing pass an empty text.
void Press(CWnd& wnd, int nKey, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, nKey, Qt::NoModifier, text);
    QApplication::sendEvent(wnd.GetQWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, nKey, Qt::NoModifier, text);
    QApplication::sendEvent(wnd.GetQWidget(), &up);
}

// pszTyped is null for keys that produce no character; nReported is the last value the parent must
// hear, or kNoReport.
struct KeyCase { const char* pszName; const char* pszBefore; int nQtKey; const char* pszTyped; const char* pszAfter; int nReported; };
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << '"' << c.pszBefore << "\" + " << c.pszName << " -> \"" << c.pszAfter << "\", reported " << c.nReported;
}
// Marks a case in which the parent must hear nothing, so it can't serve as an expected value.
const int kNoReport = 9999;

class ValueBoxKeys : public SkinEditTest, public ::testing::WithParamInterface<KeyCase> {};
TEST_P(ValueBoxKeys, StepOrTypeAsTheTableSays)
{
    const KeyCase& c = GetParam();
    SetBox(c.pszBefore);
    Press(slider.m_wndValue, c.nQtKey, c.pszTyped ? QString::fromLatin1(c.pszTyped) : QString());
    AfxPumpMessages();
    EXPECT_STREQ(c.pszAfter, BoxText().GetString());
    // A refused key must not even report the unchanged value again.
    if (c.nReported == kNoReport) {
        EXPECT_TRUE(parent.m_values.empty());
    } else {
        // back() on an empty vector is undefined, so the test stops here if nothing arrived. Only
        // the last report is compared; earlier ones are allowed.
        ASSERT_FALSE(parent.m_values.empty());
        EXPECT_EQ(c.nReported, parent.m_values.back());
    }
}
// Page keys step by 10 and arrows by 1: "5" becomes "+15" or "-5". A step writes a plus before
// positive values and none before 0, while typed text stays as typed, so "12" and 7 give "127". A
// sign alone stays in the box and reports 0.
INSTANTIATE_TEST_SUITE_P(Style1, ValueBoxKeys, ::testing::Values(
    KeyCase{"PageUp", "5", Qt::Key_PageUp, nullptr, "+15", 15},
    KeyCase{"PageDown", "5", Qt::Key_PageDown, nullptr, "-5", -5},
    KeyCase{"Up", "+1", Qt::Key_Up, nullptr, "+2", 2},
    KeyCase{"DownToZero", "1", Qt::Key_Down, nullptr, "0", 0},
    KeyCase{"DownNegative", "-3", Qt::Key_Down, nullptr, "-4", -4},
    KeyCase{"Letter", "12", Qt::Key_A, "a", "12", kNoReport},
    KeyCase{"Space", "12", Qt::Key_Space, " ", "12", kNoReport},
    KeyCase{"Point", "12", Qt::Key_Period, ".", "12", kNoReport},
    KeyCase{"Digit", "12", Qt::Key_7, "7", "127", 127},
    KeyCase{"Minus", "", Qt::Key_Minus, "-", "-", 0},
    KeyCase{"Plus", "", Qt::Key_Plus, "+", "+", 0},
    KeyCase{"Backspace", "12", Qt::Key_Backspace, "\b", "1", 1}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(SkinEditTest, TheWheelStepsByThreeEachWay)
{
    SetBox("4");
    // The wheel distance is in the high word, 120 to a notch: 4 - 3 gives "+1", and the notch back
    // gives "+4".
    slider.m_wndValue.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_STREQ("+1", BoxText().GetString());
    slider.m_wndValue.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_STREQ("+4", BoxText().GetString());
    AfxPumpMessages();
    // The whole list is compared, so each notch must report exactly once and in order.
    EXPECT_EQ((std::vector<int>{1, 4}), parent.m_values);
}

TEST_F(SkinEditTest, TheValueBoxEraseIsTheSkinFromItsOwnOrigin)
{
    ScopedSkin skin;
    // As large as the value box and filled with white, which the pattern never contains because
    // its blue is 1.
    MemDC dc(40, 18, RGB(255, 255, 255));
    EXPECT_EQ(0, slider.m_wndValue.SendMessage(WM_ERASEBKGND, (WPARAM)dc.dc.GetSafeHdc()));
    // The far corner must be RGB(39, 17, 1). Counted from the slider's corner, x would be 150 + 39
    // = 189, which wraps to 61, so a wrong origin shows.
    for (CPoint pt : {CPoint(0, 0), CPoint(39, 17), CPoint(20, 9)})
        EXPECT_EQ(SkinPixel(pt.x, pt.y), dc.dc.GetPixel(pt.x, pt.y)) << pt.x << "," << pt.y;

    CSkinEdit text;                                  // style 0 leaves the erase to the edit
    ASSERT_TRUE(text.Create(WS_CHILD | ES_MULTILINE, CRect(0, 50, 40, 68), &parent, 1002));
    MemDC dc0(40, 18, RGB(255, 255, 255));
    text.SendMessage(WM_ERASEBKGND, (WPARAM)dc0.dc.GetSafeHdc());
    EXPECT_NE(SkinPixel(5, 5), dc0.dc.GetPixel(5, 5));
}

// The message box's text: a click leaves the caret where it was; keys still move it.
TEST_F(SkinEditTest, DisplayTextIgnoresClicksButNotKeys)
{
    CSkinEdit text;
    ASSERT_TRUE(text.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 50, 280, 90), &parent, 1002));
    text.SetWindowText("Save changes to Untitled?");
    // The caret starts at 2, away from both the clicked character 20 and the end at 25, so each
    // possible move gives a different number.
    text.SetSel(2, 2);
    text.SetFocus();
    const CPoint pt = text.PosFromChar(20);
    // Qt's scrolling edits get their mouse events on the viewport, a child widget found by the
    // name Qt gives it.
    QWidget* view = text.GetQWidget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(nullptr, view);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // One pixel right of the character's left edge, so a click that counts puts the caret
        // before character 20. The release reports no button held, as Qt does.
        QMouseEvent ev(t, QPointF(pt.x + 1, pt.y + 2), view->mapToGlobal(QPointF(pt.x + 1, pt.y + 2)), Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &ev);
    }
    int s = -1, e = -1;
    text.GetSel(s, e);
    EXPECT_EQ(2, s);
    EXPECT_EQ(2, e);
    Press(text, Qt::Key_End);
    text.GetSel(s, e);
    EXPECT_EQ(25, s);

    // The value box takes the same click as a caret move.
    text.m_nStyle = 1;
    // The control and the spot are unchanged, so only m_nStyle can make the difference. End left
    // the caret at 25, so 20 proves that the click moved it.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent ev(t, QPointF(pt.x + 1, pt.y + 2), view->mapToGlobal(QPointF(pt.x + 1, pt.y + 2)), Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &ev);
    }
    text.GetSel(s, e);
    EXPECT_EQ(20, s);
    // The edit is local to this test, while its parent lives until TearDown, so its window is
    // destroyed before the object goes.
    text.DestroyWindow();
}

} // namespace
