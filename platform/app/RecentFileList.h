#pragma once
// The recent-file list: the last files opened, newest first, kept in the profile.
#include "platform/base/String.h"
#include <vector>

class CCmdUI;

class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    int GetSize() const { return m_nSize; }
    // The entry at an index; empty past the names held.
    CString operator[](int nIndex) const;
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    // Shows the names as the items "&1 name", "&2 name", ... from the item of the first
    // command on; with no name that item keeps its own text, disabled.
    void UpdateMenu(CCmdUI* pCmdUI);
    void WriteList();

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_arrNames;
    CString m_strOriginal;              // the menu item's own text, for an empty list
};
