/*
 * Painting, icon clean-up and placement for skinned dialogs; MoveChild relies on ChildRect for the
 * size it keeps, and nothing is stored between calls.
 */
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
    // The window must let go of the icon before its handle dies.
    pDlg->SetIcon(nullptr, FALSE);
    DestroyIcon(hIcon);
    hIcon = nullptr;
}

CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

void MoveChild(CWnd* pParent, CWnd* pChild, int x, int y)
{
    const CRect rc = ChildRect(pParent, pChild);
    pChild->MoveWindow(x, y, rc.Width(), rc.Height());
}

void FitClientHeight(CWnd* pDlg, int nClientBottom)
{
    CRect rcWindow, rcClient;
    pDlg->GetWindowRect(&rcWindow);
    pDlg->GetClientRect(&rcClient);
    // Caption and borders: window 130 and client 100 give 30, so nClientBottom 200 makes 230.
    const int nFrame = rcWindow.Height() - rcClient.Height();
    pDlg->SetWindowPos(nullptr, 0, 0, rcWindow.Width(), nClientBottom + nFrame, SWP_NOMOVE | SWP_NOZORDER);
}
