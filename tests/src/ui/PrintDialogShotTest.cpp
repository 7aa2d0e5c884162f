// Holds the Print dialog on screen over the running program for tools/screenshots.sh: a jewel
// case or a DVD design on the tab VINTRELLO_SCREENSHOT_TAB names, or the calibration form
// (VINTRELLO_SCREENSHOT_FORM "jewel", "dvd" or "calibration"). The file VINTRELLO_SCREENSHOT_READY
// names, when given, is made once the dialog stands on screen.
#include "tests/support/ApplicationRun.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Runs the program up to a modal Print dialog, keeps it open for a given time while Qt's events
// are pumped, then cancels it. The environment is read before the program starts, so a run without
// the hold time or the form name skips at once. DoModal blocks the test body, so the work on the
// open dialog is done in the modal hook, which is set before the dialog is made and cleared after
// it closes.
class PrintDialogShot : public ApplicationRun {};

TEST_F(PrintDialogShot, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    const char* form = std::getenv("VINTRELLO_SCREENSHOT_FORM");
    if (!hold || !form) GTEST_SKIP() << "only for tools/screenshots.sh";
    const char* tab = std::getenv("VINTRELLO_SCREENSHOT_TAB");
    const std::string strForm = form;
    const int ms = std::atoi(hold);
    const int nTab = tab ? std::atoi(tab) : 0;
    Start();
    CWnd* pFrame = theApp.m_pMainWnd;
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(PumpUntil([&] { return pFrame->IsWindowVisible(); }, 6000));
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    if (strForm == "dvd") {
        // The parts are deleted while the array still holds their pointers; after RemoveAll
        // nothing here could reach them.
        for (INT_PTR i = 0; i < pView->m_arrObjects.GetSize(); ++i) delete pView->m_arrObjects[i];
        pView->m_arrObjects.RemoveAll();
        pView->m_strCaseKind = "DVD";
        pView->CreateDefaultParts();
        pView->RepaintObject(nullptr, TRUE);
    }
    pView->m_bCalibrationMode = strForm == "calibration";
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = 1;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        auto* pPrint = dynamic_cast<CPrintLabelsDlg*>(pDlg);
        // Another kind of dialog is ended at once, as nobody is there to answer it.
        if (!pPrint) {
            pDlg->EndDialog(IDCANCEL);
            return;
        }
        // A tab number at or past the count leaves the tab the dialog opened with. As in Win32, a
        // selection set from code sends no change notification, so the handler is called by hand.
        if (pPrint->m_tabs.GetSafeHwnd() && nTab < pPrint->m_tabs.GetItemCount()) {
            pPrint->m_tabs.SetCurSel(nTab);
            pPrint->m_tabs.OnSelChange();
        }
        // The dialog gets 300 ms of events to paint itself before the ready file is made; the hold
        // time is counted afresh after that.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (const char* ready = std::getenv("VINTRELLO_SCREENSHOT_READY")) std::ofstream(ready) << "shown\n";
        t.restart();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    {
        CPrintLabelsDlg dlg(pView);
        dlg.DoModal();
    }
    CDialog::SetModalHookForTesting(nullptr);
    pView->m_bCalibrationMode = FALSE;
}

} // namespace
