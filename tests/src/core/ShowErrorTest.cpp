// The failure reports and the message box the program tells the user in: the exact texts, the
// box each goes to, and the answers of the program's box.
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Records what goes to the standard box and to the program's box, and answers the latter.
class ReportBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theApp.ChooseInterfaceFont(96);
        TakeLastErrorShown();
        AfxSetMessageBoxHandlerForTesting([this](const CString& strText, UINT) {
            m_standard.push_back(strText.Std());
            return IDOK;
        });
        CDialog::SetModalHookForTesting([this](CDialog* pDlg) {
            if (auto* pBox = dynamic_cast<CMessageDlg*>(pDlg)) {
                CString strText;
                pBox->m_editText.GetWindowText(strText);
                m_program.push_back(strText.Std());
            }
            pDlg->EndDialog(m_nAnswer);
        });
    }
    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
        TakeLastErrorShown();
    }

    std::vector<std::string> m_standard;
    std::vector<std::string> m_program;
    int m_nAnswer = 1;
};

struct ReportCase { int nNumber; int nStep; const char* pszText; };   // nStep < 0: no step
void PrintTo(const ReportCase& c, std::ostream* os) { *os << '"' << c.pszText << '"'; }

class FailureReport : public ReportBoxes, public ::testing::WithParamInterface<ReportCase> {};
TEST_P(FailureReport, ShowsItsTextInTheStandardBox)
{
    const ReportCase& c = GetParam();
    if (c.nStep < 0) {
        EXPECT_EQ(CString(c.pszText), ErrorText(c.nNumber));
        ShowError(c.nNumber);
    } else {
        EXPECT_EQ(CString(c.pszText), StepErrorText(c.nNumber, c.nStep));
        ShowError(c.nNumber, c.nStep);
    }
    EXPECT_EQ(std::vector<std::string>{c.pszText}, m_standard);
    EXPECT_EQ(CString(c.pszText), TakeLastErrorShown());
    EXPECT_TRUE(m_program.empty());
}
INSTANTIATE_TEST_SUITE_P(Texts, FailureReport, ::testing::Values(
    ReportCase{470, -1, "Error 470"},
    ReportCase{3, -1, "Error 3"},
    ReportCase{153, 16, "Error 153 - Step: 16"},   // the design reader's stage
    ReportCase{863, 0, "Error 863 - Step: 0"},
    ReportCase{280, 7, "Error 280 - Step 7"},      // the idle pass: no colon
    ReportCase{764, 12, "Error 764 - Step 12"},    // reading an object: no colon
    ReportCase{872, 3, "Error 872 - Step 3"}),
    [](const auto& info) {
        const ReportCase& c = info.param;
        return "Error" + std::to_string(c.nNumber) + (c.nStep < 0 ? std::string() : "Step" + std::to_string(c.nStep));
    });

TEST_F(ReportBoxes, TheUserIsToldInTheProgramsBoxWithItsAnswers)
{
    ShowMessage("Invalid image format.", 1);
    EXPECT_EQ(std::vector<std::string>{"Invalid image format."}, m_program);
    EXPECT_TRUE(m_standard.empty());
    EXPECT_EQ(1, theApp.m_nMsgIcon);
    EXPECT_EQ(CString("OK`"), theApp.m_strMsgButtons);
    // The three buttons answer 1 to 3, the same with the tick 4 to 6 as 1 to 3; anything else
    // (the close box) counts as the second.
    struct { int nEnd; int nAnswer; } answers[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {6, 3}, {0, 2}, {-1, 2}};
    for (auto a : answers) {
        m_nAnswer = a.nEnd;
        EXPECT_EQ(a.nAnswer, ShowMessageBox("Save changes to x.vnt?", 2, "Yes`No`Cancel`")) << a.nEnd;
    }
    EXPECT_EQ(1u + sizeof answers / sizeof answers[0], m_program.size());
}

} // namespace
