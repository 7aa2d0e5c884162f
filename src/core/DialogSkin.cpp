#include "src/core/DialogSkin.h"
#include "src/core/NembraApp.h"

void PaintDialogSkin(CWnd* pDlg, CDC* pDC)
{
    CRect rc;
    pDlg->GetClientRect(&rc);
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
}

void ReleaseSmallIcon(CWnd* pDlg, HICON& hIcon)
{
    if (!hIcon) return;
    pDlg->SetIcon(nullptr, FALSE);
    DestroyIcon(hIcon);
    hIcon = nullptr;
}
