#include "platform/kits/NewMenu.h"

IMPLEMENT_DYNAMIC(CNewDialog, CDialog)
IMPLEMENT_DYNCREATE(CNewFrameWnd, CFrameWnd)

UINT CNewFrameWnd::s_nMenuDrawMode = 0;

BOOL CNewDialog::OnInitDialog()
{
    AttachSystemMenu();
    return CDialog::OnInitDialog();
}

BOOL CNewFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}
