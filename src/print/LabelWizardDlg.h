#pragma once
// The Label Alignment Wizard: edits one label-paper template on a scaled preview of its sheet.
// The sheet switch chooses which sheet of the template is shown and edited.
#include "platform/window/Dialog.h"
#include "src/ui/controls/ImageToggleButton.h"

class CLabelWizardDlg : public CDialog
{
public:
    CLabelWizardDlg() = default;

    // Places and shows the controls for the sheet now chosen, then redraws the preview.
    void UpdateLayout();

    CImageToggleButton m_btnSheet;      // control 1204
};
