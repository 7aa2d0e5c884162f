#include "platform/app/ControlBar.h"
#include "platform/app/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rc;
    GetWindowRect(&rc);
    return bHorz ? CSize(rc.Width(), rc.Height()) : CSize(rc.Width(), rc.Height());
}

CFrameWnd* CControlBar::GetOwnerFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (CFrameWnd* f = DYNAMIC_DOWNCAST(CFrameWnd, p)) return f;
    return nullptr;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Only a bar on screen is brought up to date.
    if (IsWindowVisible())
        if (CFrameWnd* pFrame = GetOwnerFrame()) OnUpdateCmdUI(pFrame, (BOOL)wParam);
    return 0;
}
