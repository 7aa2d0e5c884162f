#pragma once
// CFileDialog: the open and save file dialogs. Filters are given as the framework gives them,
// "Vintrello (*.vnt)|*.vnt||"; paths come back as file names carried as Cp1252.h describes.
#include "platform/base/String.h"
#include <deque>
#include <utility>

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

#define OFN_READONLY            0x00000001
#define OFN_OVERWRITEPROMPT     0x00000002
#define OFN_HIDEREADONLY        0x00000004
#define OFN_NOCHANGEDIR         0x00000008
#define OFN_PATHMUSTEXIST       0x00000800
#define OFN_FILEMUSTEXIST       0x00001000
#define OFN_EXPLORER            0x00080000

class CWnd;

class CFileDialog
{
public:
    // The dialog's settings, named as the platform's open-file structure names them.
    struct OpenFileName
    {
        DWORD Flags = 0;
        // The filter shown first, counted from 1 (0 or one past the end: the first); after
        // DoModal, the filter the user left chosen.
        DWORD nFilterIndex = 0;
        const char* lpstrInitialDir = nullptr;
        const char* lpstrTitle = nullptr;
    };

    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a chosen path, or IDCANCEL.
    virtual INT_PTR DoModal();

    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;        // after the last separator
    CString GetFileExt() const;         // after the last point of the file name
    CString GetFileTitle() const;       // the file name without its extension

    OpenFileName m_ofn;

    // Tests queue the answers of the next dialogs (IDOK with a path, or IDCANCEL); while
    // answers are queued no dialog is shown. The initial folder each dialog was given is kept.
    static void QueueAnswerForTesting(INT_PTR nResult, const CString& strPath = CString());
    static void ClearAnswersForTesting();
    static CString LastInitialDirForTesting();

private:
    BOOL m_bOpen;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter;
    CString m_strPath;
    CWnd* m_pParent;
};
