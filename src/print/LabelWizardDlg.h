#pragma once
// The Label Alignment Wizard: edits one label-paper template on a scaled preview of its sheet.
// The sheet switch chooses which sheet of the template is shown and edited.
#include "platform/window/Dialog.h"
#include "src/ui/controls/ImageToggleButton.h"

class CLabelWizardDlg : public CDialog
{
public:
    CLabelWizardDlg() = default;
    // The template nPaper of the view's list (a new one with bNew), first shown on its first
    // sheet with bFirstSheet.
    CLabelWizardDlg(int nPaper, BOOL bNew, BOOL bFirstSheet, CWnd* pParent);

    // Places and shows the controls for the sheet now chosen, then redraws the preview.
    void UpdateLayout();

    CImageToggleButton m_btnSheet;      // control 1204
    int m_nPaper = -1;
    BOOL m_bNew = FALSE;
    BOOL m_bFirstSheet = TRUE;
};
