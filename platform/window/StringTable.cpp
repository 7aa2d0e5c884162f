/*
 * Keeps the program's texts in one map from id to pointer, filled by registration and read by the
 * lookups, with one mutex around each access. The tip lookup builds on the plain one and cuts the
 * text at its first newline.
 */
#include "platform/window/StringTable.h"
#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
std::map<UINT, const char*>& Table()
{
    // Made on first use and never deleted, so it works whatever the order of static construction.
    static auto* table = new std::map<UINT, const char*>;
    return *table;
}
}

// A null table adds nothing, entries without text are skipped, and a repeated id takes the later
// text.
void AfxRegisterStringTable(const STRINGTABLEENTRY* pEntries, int nCount)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (int i = 0; pEntries && i < nCount; i++)
        if (pEntries[i].pszText) Table()[pEntries[i].nID] = pEntries[i].pszText;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Table().find(nID);
    rString = it == Table().end() ? "" : it->second;
    return it != Table().end();
}

CString AfxLoadCommandTip(UINT nID)
{
    CString str;
    if (!AfxLoadString(nID, str)) return CString();
    const int nNewline = str.Find('\n');
    return nNewline < 0 ? CString() : str.Mid(nNewline + 1);
}
