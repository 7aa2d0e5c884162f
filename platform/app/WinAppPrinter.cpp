/*
 * Keeps the application's one pair of printer handles. The pair is built from the default printer
 * when either handle is missing, lent to callers through PRINTDLG, and replaced as a whole when
 * the set-up dialog ends with IDOK.
 */
#include "platform/app/WinApp.h"
#include "platform/print/Printers.h"
#include "platform/window/Wnd.h"
#include <vector>

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    if (!m_hDevNames || !m_hDevMode) {
        char name[1024];
        DWORD n = sizeof name;
        if (!GetDefaultPrinter(name, &n)) return FALSE;
        HGLOBAL hMode = nullptr, hNames = nullptr;
        // Both new handles exist before the old ones are freed, so a failure leaves the members as
        // they were.
        if (!MakePrinterHandles(name, &hMode, &hNames)) return FALSE;
        GlobalFree(m_hDevMode);
        GlobalFree(m_hDevNames);
        m_hDevMode = hMode;
        m_hDevNames = hNames;
    }
    if (pPrintDlg) {
        pPrintDlg->hDevMode = m_hDevMode;
        pPrintDlg->hDevNames = m_hDevNames;
    }
    return TRUE;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE, PD_ALLPAGES, AfxGetMainWnd());
    PRINTDLG pd{};
    if (GetPrinterDeviceDefaults(&pd)) dlg.SetHandles(pd.hDevMode, pd.hDevNames);
    if (dlg.DoModal() != IDOK) return;
    // The dialog's blocks become the application's; the old ones go.
    GlobalFree(m_hDevMode);
    GlobalFree(m_hDevNames);
    m_hDevMode = dlg.m_pd.hDevMode;
    m_hDevNames = dlg.m_pd.hDevNames;
    dlg.m_pd.hDevMode = nullptr;
    dlg.m_pd.hDevNames = nullptr;
}
