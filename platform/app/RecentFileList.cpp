/*
 * Keeps a bounded list of file names in memory, with the newest at index 0, and carries it to and
 * from the application's profile and a menu. Add and Remove change only the memory copy, so
 * WriteList must follow for a change to last. UpdateMenu builds the items from the list as it
 * stands.
 */
#include "platform/app/RecentFileList.h"
#include "platform/app/WinApp.h"
#include "platform/window/Menu.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize < 0 ? 0 : nSize)
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_arrNames.size() ? m_arrNames[(size_t)nIndex] : CString();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty() || m_nSize == 0) return;
    for (size_t i = 0; i < m_arrNames.size(); i++) {
        // File names on Linux differ by case, so only the same text is the same file.
        if (m_arrNames[i] == path) {
            // Taken out here and put back at the front below, so adding b to a, b, c gives b, a, c
            // with no duplicate.
            m_arrNames.erase(m_arrNames.begin() + (long)i);
            break;
        }
    }
    m_arrNames.insert(m_arrNames.begin(), path);
    // Drops the oldest name.
    if ((int)m_arrNames.size() > m_nSize) m_arrNames.resize((size_t)m_nSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < (int)m_arrNames.size()) m_arrNames.erase(m_arrNames.begin() + nIndex);
}

void CRecentFileList::ReadList()
{
    // Cleared before the application is looked up, so without one the list ends up empty.
    m_arrNames.clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    for (int i = 0; i < m_nSize; i++) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString v = pApp->GetProfileString(m_strSectionName, entry, "");
        // Blank entries are passed over and later names move up: with only keys 1 and 3 filled,
        // they land at indexes 0 and 1.
        if (!v.IsEmpty()) m_arrNames.push_back(v);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    for (int i = 0; i < m_nSize; i++) {
        CString entry;
        // Keys past the names held are written with null, which removes a profile key, so a
        // shortened list does not bring old names back.
        entry.Format(m_strEntryFormat, i + 1);
        if (i < (int)m_arrNames.size()) pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[(size_t)i]);
        else pApp->WriteProfileString(m_strSectionName, entry, nullptr);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    // Items are deleted by command id, so the m_nSize ids from m_nID on must belong to this list
    // alone.
    CMenu* pMenu = pCmdUI->m_pMenu;
    // Fetched once, before SetText below replaces the item's text.
    if (pMenu && m_strOriginal.IsEmpty()) pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    // The entries after the first are made again each time, so they follow the list.
    if (pMenu)
        for (int i = 1; i < m_nSize; i++) pMenu->DeleteMenu(pCmdUI->m_nID + (UINT)i, MF_BYCOMMAND);
    if ((*this)[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    for (int i = 0; i < m_nSize && !(*this)[i].IsEmpty(); i++) {
        CString strName = (*this)[i];
        // A single & would mark a mnemonic: R&D.txt as first name becomes "&1 R&&D.txt".
        strName.Replace("&", "&&");
        CString strText;
        strText.Format("&%d %s", i + 1, strName.GetString());
        if (i == 0) pCmdUI->SetText(strText);
        else if (pMenu) pMenu->InsertMenu(pCmdUI->m_nIndex + (UINT)i, MF_BYPOSITION | MF_STRING, pCmdUI->m_nID + (UINT)i, strText);
    }
    pCmdUI->Enable(TRUE);
}
