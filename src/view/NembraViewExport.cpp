// The export of a label part to an image file, started from the File menu.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include "src/print/ExportImageDlg.h"

void CNembraView::OnFileExportImage()
{
    try {
        CExportImageDlg dlg;
        dlg.DoModal();
    } catch (...) {
        ShowError(1036);
    }
}
