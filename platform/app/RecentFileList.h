#pragma once
// The recent-file list: the last files opened, newest first, kept in the profile.
#include "platform/base/String.h"
#include <vector>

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
    void WriteList();

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_arrNames;
};
