// Dialogs from templates: dialog units laid out with the font's base units, modal results from
// buttons, Esc and the close box, data exchange, and subclassing of template controls.
#include "platform/window/Dialog.h"
#include "platform/window/Controls.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {

// The tests share template 9001 and one dialog class that ties two variables to its controls. Some
// make the dialog modeless with Create, look at its controls and destroy the window themselves.
// The modal cases first install a hook that acts on the dialog from inside DoModal, then compare
// the result that comes back. The last test uses no dialog class: it pumps events on the main
// thread while a worker waits for its message box to be answered.
const DLGITEMDEF kItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 29, 34, 50, 14},
    {"BUTTON", "Other", 1111, BS_PUSHBUTTON | WS_VISIBLE, 0, 88, 34, 50, 14},
    {"BUTTON", "Tick", 1137, BS_AUTOCHECKBOX | WS_VISIBLE, 0, 37, 24, 184, 9},
    {"EDIT", "", 1114, ES_MULTILINE | ES_READONLY | WS_VISIBLE, 0, 36, 12, 288, 12},
    {"STATIC", "Label", 1200, SS_LEFT | WS_VISIBLE, 0, 8, 7, 20, 20},
};
// The item count is computed from the array, so a control added to kItems needs no second edit
// here. 331 by 57 is the client size in dialog units.
const DLGTEMPLATEDEF kTemplate = {
    9001, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 331, 57, "Test", "MS Sans Serif", 8,
    kItems, (int)(sizeof(kItems) / sizeof(kItems[0]))};

class CTestDlg : public CDialog
{
public:
    // The base constructor gets just the number, before the body registers the template.
    // Registration has to come before Create or DoModal, which need the template.
    CTestDlg() : CDialog(9001) { AfxRegisterDialogTemplate(&kTemplate); }
    // Starts at 1 so that a ticked box after Create proves the variables were sent to the
    // controls.
    int m_nTick = 1;
    CString m_strText = "line one";
    int m_nOther = 0;
    BOOL m_bInitRan = FALSE;
    CButton m_btnOther;
protected:
    // Control 1111 must already exist when SubclassDlgItem attaches m_btnOther to it, so that step
    // belongs here and not in the constructor.
    BOOL OnInitDialog() override
    {
        m_bInitRan = CDialog::OnInitDialog();
        m_btnOther.SubclassDlgItem(1111, this);
        return TRUE;
    }
    // One body serves both directions: pDX says whether members go to the controls or, after
    // UpdateData(TRUE), controls go to the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, 1137, m_nTick);
        DDX_Text(pDX, 1114, m_strText);
    }
    // OnOther ends the dialog with 77, which differs from IDOK and IDCANCEL, so the result alone
    // shows which path closed it.
    DECLARE_MESSAGE_MAP()
    afx_msg void OnOther() { m_nOther++; EndDialog(77); }
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(1111, &CTestDlg::OnOther)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test
{
protected:
    void TearDown() override { CDialog::SetModalHookForTesting(nullptr); }
};

TEST_F(Dialogs, TemplateUnitsBecomePixelsWithTheFontsBaseUnits)
{
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(9001));
    RECT rc;
    dlg.GetClientRect(&rc);
    // Sizes round to the nearest pixel: 496.5 becomes 497 and 92.625 becomes 93, where cutting off
    // the fraction would give 496 and 92. The button's left edge, 43.5, likewise becomes 44.
    EXPECT_EQ(497, rc.right);           // 331 x 6 / 4 = 496.5
    EXPECT_EQ(93, rc.bottom);           // 57 x 13 / 8 = 92.6
    CWnd* pOk = dlg.GetDlgItem(IDOK);
    ASSERT_NE(nullptr, pOk);
    RECT r;
    pOk->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, while the template places controls relative to
    // the client area.
    dlg.ScreenToClient(&r);
    EXPECT_EQ(44, r.left);              // 29 x 1.5
    EXPECT_EQ(55, r.top);               // 34 x 1.625
    EXPECT_EQ(75, r.right - r.left);    // 50 x 1.5
    EXPECT_EQ(23, r.bottom - r.top);    // 14 x 1.625
    EXPECT_TRUE(dlg.m_bInitRan);
    // The low word names the default button, which is IDOK because that item has BS_DEFPUSHBUTTON.
    EXPECT_EQ(MAKELONG(IDOK, DC_HASDEFID), dlg.GetDefID());
    dlg.DestroyWindow();
}

TEST_F(Dialogs, DataExchangeFillsControlsAndReadsThemBack)
{
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(9001));
    EXPECT_EQ(1u, dlg.IsDlgButtonChecked(1137));
    CString s;
    dlg.GetDlgItemText(1114, s);
    EXPECT_EQ("line one", s);
    dlg.CheckDlgButton(1137, 0);
    dlg.SetDlgItemText(1114, "a\r\nb");
    // Until this call the members still hold 1 and "line one"; changing a control does not touch
    // them.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(0, dlg.m_nTick);
    EXPECT_EQ("a\r\nb", dlg.m_strText);
    dlg.DestroyWindow();
}

struct ModalCase { const char* name; int nExpected; };
void PrintTo(const ModalCase& c, std::ostream* os) { *os << "ended by " << c.name << ", result " << c.nExpected; }
class ModalEnds : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalEnds, WithTheResultOfWhatEndedIt)
{
    CString how = GetParam().name;
    // The hook must be in place before DoModal, which does not return until the dialog has ended.
    CDialog::SetModalHookForTesting([how](CDialog* pDlg) {
        QWidget* w = pDlg->GetQWidget();
        if (how == "ok") pDlg->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        else if (how == "subclassed") pDlg->GetDlgItem(1111)->SendMessage(BM_CLICK);
        else if (how == "esc") {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
            QApplication::sendEvent(w, &k);
        } else if (how == "enter") {
            // The key goes to the dialog's own widget, not to a button, so IDOK has to come from
            // the dialog's handling of Enter.
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(w, &k);
        } else if (how == "close") {
            QCloseEvent c;
            QApplication::sendEvent(w, &c);
        }
    });
    CTestDlg dlg;
    EXPECT_EQ(GetParam().nExpected, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(how == "subclassed" ? 1 : 0, dlg.m_nOther);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ModalEnds, ::testing::Values(
    ModalCase{"ok", IDOK}, ModalCase{"subclassed", 77}, ModalCase{"esc", IDCANCEL},
    ModalCase{"enter", IDOK}, ModalCase{"close", IDCANCEL}),
    [](const ::testing::TestParamInfo<ModalCase>& i) { return std::string(i.param.name); });

TEST_F(Dialogs, UnknownTemplateFailsTheModalRun)
{
    CDialog dlg(4242);
    EXPECT_EQ(-1, dlg.DoModal());
}

TEST_F(Dialogs, MultiLineEditCountsWrappedLines)
{
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(9001));
    CEdit* pEdit = (CEdit*)dlg.GetDlgItem(1114);
    pEdit->SetWindowText("one\r\ntwo\r\nthree");
    EXPECT_EQ(3, pEdit->GetLineCount());
    CString longLine;
    // 40 times 8 characters make 320 without a line break, so a count above 1 can come from
    // wrapping alone.
    for (int i = 0; i < 40; i++) longLine += "wrap me ";
    pEdit->SetWindowText(longLine);
    EXPECT_GT(pEdit->GetLineCount(), 1);
    pEdit->SetWindowText("");
    EXPECT_EQ(1, pEdit->GetLineCount());
    dlg.DestroyWindow();
}

} // namespace

// A worker thread that reports a failure gets its box on the user-interface thread and waits
// there for the answer; Qt cannot make windows on any other thread.
TEST(WorkerMessageBox, IsShownOnTheInterfaceThreadAndAnswers)
{
    // With no test handler set, a real box appears. The handler set at the end answers IDOK at
    // once, so later boxes do not wait for a user.
    AfxSetMessageBoxHandlerForTesting(nullptr);
    std::atomic<int> nResult{0};
    std::atomic<bool> bDone{false};
    bool bOnInterfaceThread = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            bOnInterfaceThread = box->thread() == QCoreApplication::instance()->thread();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    std::thread worker([&] {
        // The result is stored before bDone, so once the loop below sees bDone the answer is
        // there.
        nResult = AfxMessageBox("Error 825", MB_OK | MB_ICONHAND);
        bDone = true;
    });
    QElapsedTimer t;
    t.start();
    while (!bDone && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The join comes after the pumping loop: joining first would block the thread that has to show
    // the box and run the timer, and the worker would never get its answer.
    closer.stop();
    worker.join();
    AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    EXPECT_TRUE(bOnInterfaceThread);
    EXPECT_EQ(IDOK, nResult.load());
}
