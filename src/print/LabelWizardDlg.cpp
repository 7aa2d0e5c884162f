#include "src/print/LabelWizardDlg.h"

void CLabelWizardDlg::UpdateLayout()
{
    // The sheet shown has changed: the switch and the preview are drawn again.
    if (m_btnSheet.m_hWnd) m_btnSheet.Invalidate(FALSE);
    Invalidate(TRUE);
}
