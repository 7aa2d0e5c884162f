// An edit with ES_NUMBER takes the digits the user types and refuses the rest, while the
// program's own text stands as given; a plain edit takes everything.
#include "platform/window/Controls.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

namespace {

// Each case types a string into a fresh edit one key event at a time and compares what the edit
// then shows. The same edit is next given text through SetWindowText, which must come back
// unchanged whatever the style.
struct TypingCase { DWORD dwStyle; const char* pszTyped; const char* pszShown; };
void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << ((c.dwStyle & ES_NUMBER) ? "ES_NUMBER" : "plain") << " edit typed \"" << c.pszTyped << "\"";
}

class EditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditTyping, KeepsOnlyWhatTheStyleAllows)
{
    const TypingCase& c = GetParam();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "edit", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | c.dwStyle, CRect(4, 4, 120, 24), &parent, 1190));
    for (const char* p = c.pszTyped; *p; ++p) {
        // The key code is 0, so the character reaches the edit through the event's text alone.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*p)));
        QApplication::sendEvent(edit.GetQWidget(), &key);
    }
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(c.pszShown, s.GetString());
    edit.SetWindowText("a4-");
    edit.GetWindowText(s);
    EXPECT_STREQ("a4-", s.GetString()) << "the program's text is never filtered";
    edit.DestroyWindow();
    parent.DestroyWindow();
}

// In "a4-2 x" the letters, the dash and the space are dropped one by one, leaving "42". The index
// in the test name keeps the three ES_NUMBER cases apart.
INSTANTIATE_TEST_SUITE_P(Styles, EditTyping, ::testing::Values(
    TypingCase{ES_NUMBER, "12", "12"},
    TypingCase{ES_NUMBER, "a4-2 x", "42"},
    TypingCase{ES_NUMBER, "-", ""},
    TypingCase{0, "a4-", "a4-"}),
    [](const auto& info) { return std::string((info.param.dwStyle & ES_NUMBER) ? "Number" : "Plain") + std::to_string(info.index); });

} // namespace
