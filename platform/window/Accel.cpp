/*
 * Keeps accelerator tables by resource id and turns a matching key-down into WM_COMMAND. A table
 * must be registered before LoadAccelerators can find it.
 */
#include "platform/window/Accel.h"
#include "platform/window/Messages.h"
#include "platform/window/Wnd.h"
#include <map>
#include <mutex>
#include <vector>

struct HACCEL__
{
    std::vector<ACCEL> entries;
};

namespace {
std::mutex g_mutex;
std::map<UINT, HACCEL__*>& Tables()
{
    // Never deleted, so handles stay valid while static objects are destroyed at exit.
    static auto* tables = new std::map<UINT, HACCEL__*>;
    return *tables;
}
}

void AfxRegisterAcceleratorTable(UINT nID, const ACCEL* pEntries, int nCount)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Registering an id again refills the same object, so handles loaded earlier see the new
    // entries. A count of zero or less empties the table.
    auto*& t = Tables()[nID];
    if (!t) t = new HACCEL__;
    t->entries.assign(pEntries, pEntries + (nCount > 0 ? nCount : 0));
}

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName)
{
    UINT nID = (UINT)(ULONG_PTR)lpTableName;
    // The name is expected to be a number carried in a pointer; larger values are real strings,
    // which have no table here.
    if (nID > 0xFFFF) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Tables().find(nID);
    return it == Tables().end() ? nullptr : it->second;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg)
{
    if (!hAccTable || !lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
    BYTE held = (BYTE)(((GetKeyState(VK_SHIFT) & 0x8000) ? FSHIFT : 0) | ((GetKeyState(VK_CONTROL) & 0x8000) ? FCONTROL : 0)
                       | ((GetKeyState(VK_MENU) & 0x8000) ? FALT : 0));
    for (const ACCEL& a : hAccTable->entries) {
        if (!(a.fVirt & FVIRTKEY) || a.key != (WORD)lpMsg->wParam) continue;
        // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != held) continue;
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (!pWnd) return FALSE;
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}
