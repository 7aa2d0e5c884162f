// The frame's side of the saved bar state: read from its dock bars and mini frames, and put
// back onto them.
#include "platform/app/FrameWnd.h"
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"
#include "platform/app/DockState.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/window/private/WndBridge.h"
#include <QWidget>

namespace {
const UINT kDockBarIDs[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

bool IsShown(const CWnd* pWnd)
{
    const QWidget* w = pWnd ? pWnd->GetQWidget() : nullptr;
    return w && !w->isHidden();
}

// The dock bar keeping a place for the bar, 0 for none.
UINT PlaceholderHolder(const CFrameWnd* pFrame, UINT nBarID)
{
    for (UINT nID : kDockBarIDs)
        if (CDockBar* p = pFrame->GetDockBar(nID))
            for (INT_PTR i = 0; i < p->m_arrBars.GetSize(); i++)
                if (p->GetPlaceholderID((int)i) == nBarID) return nID;
    return 0;
}

CControlBarInfo BarInfo(CControlBar* pBar)
{
    CControlBarInfo info;
    info.m_nBarID = (UINT)pBar->GetDlgCtrlID();
    info.m_bVisible = IsShown(pBar);
    info.m_bFloating = pBar->IsFloating();
    CRect rc;
    if (info.m_bFloating) pBar->m_pDockBar->GetParent()->GetWindowRect(&rc);
    else pBar->GetWindowRect(&rc);
    info.m_pointPos = rc.TopLeft();
    return info;
}
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    if (!m_hWnd) return;
    // First each bar (docked ones row by row, then floating ones), then each dock bar's rows.
    std::vector<CDockBar*> docks;
    for (UINT nID : kDockBarIDs)
        if (CDockBar* p = GetDockBar(nID)) docks.push_back(p);
    for (CMiniDockFrameWnd* pMini : m_arrMiniFrames) docks.push_back(&pMini->m_wndDockBar);
    for (CDockBar* pDock : docks)
        for (INT_PTR i = 0; i < pDock->m_arrBars.GetSize(); i++)
            if (CControlBar* pBar = pDock->GetDockedControlBar((int)i)) state.m_arrBarInfo.push_back(BarInfo(pBar));
    // Bars the frame holds without a dock bar.
    for (QWidget* k : GetQWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        CControlBar* pBar = kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
        if (pBar && !pBar->IsDockBar() && !pBar->m_pDockBar) state.m_arrBarInfo.push_back(BarInfo(pBar));
    }
    for (UINT nID : kDockBarIDs) {
        CDockBar* pDock = GetDockBar(nID);
        if (!pDock) continue;
        CControlBarInfo info;
        info.m_nBarID = nID;
        info.m_bVisible = TRUE;
        for (INT_PTR i = 0; i < pDock->m_arrBars.GetSize(); i++) {
            if (CControlBar* pBar = pDock->GetDockedControlBar((int)i)) info.m_arrBarID.push_back((UINT)pBar->GetDlgCtrlID());
            else if (UINT nHeld = pDock->GetPlaceholderID((int)i)) info.m_arrBarID.push_back(nHeld | DOCKSTATE_PLACEHOLDER);
            else info.m_arrBarID.push_back(0);
        }
        state.m_arrBarInfo.push_back(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    if (!m_hWnd) return;
    // The dock bars' rows first: each listed bar moves into its place, placeholders keep theirs.
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CDockBar* pDock = GetDockBar(info.m_nBarID);
        if (!pDock || info.m_bFloating) continue;
        CPtrArray rows;
        for (UINT nID : info.m_arrBarID) {
            if (nID == 0) {
                rows.Add(nullptr);
            } else if (nID & DOCKSTATE_PLACEHOLDER) {
                const UINT nHeld = nID & 0xFFFF;
                if (nHeld && GetControlBar(nHeld)) rows.Add((void*)(UINT_PTR)nHeld);
            } else if (CControlBar* pBar = GetControlBar(nID); pBar && !pBar->IsDockBar()) {
                rows.Add(pBar);
            }
        }
        pDock->TakeRows(rows);
    }
    // Then each bar: floating ones into mini frames at their place, and every one shown or hidden.
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* pBar = GetControlBar(info.m_nBarID);
        if (!pBar || pBar->IsDockBar()) continue;
        pBar->ShowWindow(info.m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
        const UINT nHolderID = PlaceholderHolder(this, info.m_nBarID);
        if (info.m_bFloating) {
            FloatControlBar(pBar, info.m_pointPos);
            if (pBar->m_pDockContext && nHolderID) pBar->m_pDockContext->m_uMRUDockID = nHolderID;
        } else if (pBar->IsFloating() || (!pBar->m_pDockBar && pBar->m_dwDockStyle)) {
            // Saved as docked but not in any row read: back where its place is kept.
            DockControlBar(pBar, nHolderID);
        }
        if (pBar->IsFloating())
            if (CWnd* pMini = pBar->m_pDockBar->GetParent())
                pMini->ShowWindow(info.m_bVisible && IsWindowVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // A bar the state does not place docks on the first edge it allows.
    for (QWidget* k : GetQWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        CControlBar* pBar = kb ? DYNAMIC_DOWNCAST(CControlBar, kb->m_pWnd) : nullptr;
        if (pBar && !pBar->IsDockBar() && !pBar->m_pDockBar && pBar->m_dwDockStyle) DockControlBar(pBar, (UINT)0);
    }
    RecalcLayout();
}

BOOL CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    return state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}
