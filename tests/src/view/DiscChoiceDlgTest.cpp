// The Double CD mode question: the disc the main frame remembers is the one offered, a click
// on a disc is remembered at once, OK answers the disc and every way out answers -1.
#include "src/view/DiscChoiceDlg.h"
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

// A main frame (no window) that remembers the disc, in place of the application's.
class DiscChoice : public ::testing::Test
{
protected:
    // Puts this fixture's frame where the dialog looks for the main window, and keeps the old
    // pointer so the destructor can give it back before m_frame is destroyed.
    DiscChoice() : m_pOldMain(theApp.m_pMainWnd) { theApp.m_pMainWnd = &m_frame; }
    ~DiscChoice() override
    {
        // Clears the hook here too, because a test that ends early would otherwise leave a lambda
        // with dead references for the next dialog.
        CDialog::SetModalHookForTesting(nullptr);
        theApp.m_pMainWnd = m_pOldMain;
    }
    // The answer runs against the live dialog while DoModal is under way. It has to end the dialog
    // itself, and its effect comes back as DoModal's result.
    INT_PTR Run(std::function<void(CDialog*)> answer)
    {
        CDialog::SetModalHookForTesting(std::move(answer));
        CDiscChoiceDlg dlg("Which disc?");
        const INT_PTR nResult = dlg.DoModal();
        CDialog::SetModalHookForTesting(nullptr);
        return nResult;
    }
    CMainFrame m_frame;
    CWnd* m_pOldMain;
};

// nClicked 0 means no disc is clicked, and nButton 0 means the dialog is closed by WM_CLOSE
// instead of a button. nAfter is the frame's remembered disc once the dialog has gone.
struct ChoiceCase { const char* pszName; int nRemembered; int nClicked; int nButton; INT_PTR nResult; int nAfter; };
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.pszName; }

class DiscChoiceAnswer : public DiscChoice, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DiscChoiceAnswer, IsTheDiscChosenAndTheFrameRemembersTheClick)
{
    const ChoiceCase& c = GetParam();
    m_frame.m_nDiscChoice = c.nRemembered;
    BOOL bDisc1 = FALSE, bDisc2 = FALSE;
    CString strPrompt;
    const INT_PTR nResult = Run([&](CDialog* pDlg) {
        // Both states are read before any click, since they show the disc offered from the frame's
        // memory.
        bDisc1 = pDlg->IsDlgButtonChecked(IDC_DISC1) == BST_CHECKED;
        bDisc2 = pDlg->IsDlgButtonChecked(IDC_DISC2) == BST_CHECKED;
        pDlg->GetDlgItem(IDC_DISC_QUESTION)->GetWindowText(strPrompt);
        if (c.nClicked) pDlg->GetDlgItem(c.nClicked)->SendMessage(BM_CLICK);
        if (c.nButton) pDlg->GetDlgItem(c.nButton)->SendMessage(BM_CLICK);
        else pDlg->SendMessage(WM_CLOSE);
    });
    EXPECT_EQ("Which disc?", strPrompt.Std());
    EXPECT_EQ(c.nRemembered == 1, bDisc1 == TRUE);
    EXPECT_EQ(c.nRemembered != 1, bDisc2 == TRUE);
    EXPECT_EQ(c.nResult, nResult);
    EXPECT_EQ(c.nAfter, m_frame.m_nDiscChoice);
}

INSTANTIATE_TEST_SUITE_P(Answers, DiscChoiceAnswer, ::testing::Values(
    ChoiceCase{"OfferedDisc1", 1, 0, IDOK, 1, 1},
    ChoiceCase{"OfferedDisc2", 2, 0, IDOK, 2, 2},
    ChoiceCase{"ClickedDisc2", 1, IDC_DISC2, IDOK, 2, 2},
    ChoiceCase{"ClickedDisc1", 2, IDC_DISC1, IDOK, 1, 1},
    // The click is remembered even when the question is then cancelled.
    ChoiceCase{"ClickedThenCancelled", 1, IDC_DISC2, IDCANCEL, -1, 2},
    ChoiceCase{"Closed", 2, 0, 0, -1, 2}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Shows the question long enough for tools/screenshots.sh to photograph it; skipped otherwise.
TEST_F(DiscChoice, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    if (!hold) GTEST_SKIP() << "only for tools/screenshots.sh";
    // Text that is no number gives 0, so the wait below ends at once and the dialog is cancelled.
    const int ms = std::atoi(hold);
    CBitmap icons;
    // Magenta is the mask colour, so those pixels of the icon strip are drawn transparent.
    if (icons.LoadBitmap(IDB_ICONS16) && theApp.m_imageList16.Create(16, 16, ILC_COLOR24 | ILC_MASK, 26, 0))
        theApp.m_imageList16.Add(&icons, RGB(255, 0, 255));
    CDC skin;
    skin.CreateCompatibleDC(nullptr);
    CBitmap pattern;
    // pOld stays null when the pattern does not load, and the clean-up then has nothing to select
    // back.
    CBitmap* pOld = pattern.LoadBitmap(IDB_SKIN1) ? skin.SelectObject(&pattern) : nullptr;
    theApp.m_pSkinDC1 = &skin;
    m_frame.m_nDiscChoice = 2;
    CDialog::SetModalHookForTesting([ms](CDialog* pDlg) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        pDlg->GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    CDiscChoiceDlg dlg("Which disc would you like to add the text?");
    dlg.DoModal();
    CDialog::SetModalHookForTesting(nullptr);
    // The application must let go of the local DC before it is destroyed, and the pattern must be
    // selected out before its bitmap is deleted.
    theApp.m_pSkinDC1 = nullptr;
    if (pOld) skin.SelectObject(pOld);
    theApp.m_imageList16.DeleteImageList();
}

} // namespace
