/*
 * Routes commands, notifications and update requests to handlers through linked message maps.
 * OnCmdMsg starts from the object's virtual GetMessageMap, lets FindMessageEntry walk towards the
 * base classes, then calls the entry's function. CCmdUI::DoUpdate takes that route once to collect
 * an item's state and, if need be, again to ask whether the command has a handler.
 */
#include "platform/window/CmdTarget.h"
#include "platform/window/Cursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// A class's own map is searched before its base's, so its entry overrides an inherited one; a null
// pfn ends each list.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e && e->pfn; e++) {
            if (e->nMessage != nMsg) continue;
            if (nMsg == WM_COMMAND || nMsg == WM_NOTIFY) {
                // Both ends of the id range count: an entry for 100 to 109 takes 109 but not 110.
                if (e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
            } else if (nMsg == WM_REFLECT_BASE + WM_COMMAND || nMsg == WM_REFLECT_BASE + WM_NOTIFY) {
                if (e->nCode == nCode) return e;
            } else {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_COMMAND, (UINT)nCode, nID);
    if (!e) return FALSE;
    // With pHandlerInfo the call is only a question: it names the target and runs no handler.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (!pCmdUI) return FALSE;
        pCmdUI->m_bContinueRouting = FALSE;
        LRESULT lr = 0;
        e->pfn(this, nID, 0, &lr, pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    LRESULT lr = 0;
    return e->pfn(this, nID, 0, &lr, pExtra);
}

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }
void CCmdTarget::RestoreWaitCursor() {}

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_bTextSet = TRUE;
    m_strText = lpszText ? lpszText : "";
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget) return FALSE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // If no update handler called Enable, this probe decides: the item is disabled when no
    // CN_COMMAND entry exists, even if a handler set its check mark or text.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        if (!bHandler) Enable(FALSE);
        else m_bEnableChanged = FALSE, m_bEnabled = TRUE;
    }
    return bResult;
}

CWaitCursor::CWaitCursor() { AfxBeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { AfxEndWaitCursor(); }
void CWaitCursor::Restore() {}
