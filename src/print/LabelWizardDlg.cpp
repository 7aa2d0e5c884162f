#include "src/print/LabelWizardDlg.h"

CLabelWizardDlg::CLabelWizardDlg(int nPaper, BOOL bNew, BOOL bFirstSheet, CWnd* pParent)
    : CDialog(390, pParent), m_nPaper(nPaper), m_bNew(bNew), m_bFirstSheet(bFirstSheet)
{
}

void CLabelWizardDlg::UpdateLayout()
{
    // The sheet shown has changed: the switch and the preview are drawn again.
    if (m_btnSheet.m_hWnd) m_btnSheet.Invalidate(FALSE);
    Invalidate(TRUE);
}
