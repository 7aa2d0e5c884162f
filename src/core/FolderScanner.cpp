/*
 * Collects the files that match wildcard patterns, first in a root folder and then, when asked,
 * recursively below it. Scan splits the patterns and hands each folder to ListFiles, while
 * WalkFolder finds the sub-folders and records them. The recorded folders let ScanCollectedFolders
 * look for other patterns later without walking the tree again. Results add up in m_vecFiles and
 * m_vecFolders across scans, so a caller that wants a fresh list clears them first. A stop seen by
 * either listing sets m_bStopped, which ends the levels above.
 */
#include "src/core/FolderScanner.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"

static const char* const kTempFiles = "Temporary Internet Files";

CFolderScanner::CFolderScanner() = default;
CFolderScanner::~CFolderScanner() = default;

// "*.mp3;" gives "*.mp3" and an empty piece, which ListFiles later passes over.
void CFolderScanner::SplitPatterns(const CString& strPatterns, CStringArray& arr)
{
    // Every ";" ends a piece; the piece after the last one counts too, even when empty.
    arr.RemoveAll();
    int nStart = 0;
    for (;;) {
        int n = strPatterns.Find(';', nStart);
        if (n < 0) {
            arr.Add(strPatterns.Mid(nStart));
            break;
        }
        arr.Add(strPatterns.Mid(nStart, n - nStart));
        nStart = n + 1;
    }
}

// Cuts a separator and the blanks after it, one at a time: "/music/ / " becomes "/music/ " and
// then "/music". Blanks with no separator before them stay, since they may belong to the name.
void CFolderScanner::StripTrailingSlash(CString& strPath)
{
    try {
        for (;;) {
            CString strTrimmed = strPath;
            strTrimmed.TrimRight();
            int n = strTrimmed.ReverseFind('\\');
            if (n < 0) n = strTrimmed.ReverseFind('/');
            if (n < 0 || n != strTrimmed.GetLength() - 1) return;
            strPath = strTrimmed.Left(n);
        }
    } catch (...) {
        ShowError(482);
    }
}

BOOL CFolderScanner::Scan(const CString& strRoot, const CString& strPatterns)
{
    try {
        m_bStopped = false;
        m_strRoot = strRoot;
        m_bRootInTempFiles = strRoot.Find(kTempFiles) >= 0;
        StripTrailingSlash(m_strRoot);
        // With no patterns given, those of the previous scan are used again.
        if (!strPatterns.IsEmpty()) SplitPatterns(strPatterns, m_arrPatterns);
        for (INT_PTR i = 0; i < m_arrPatterns.GetSize(); i++)
            if (!ListFiles(m_strRoot, m_arrPatterns[i])) return FALSE;
        if (m_bSubfolders) WalkFolder(m_strRoot);
        // A stop part-way through the tree is a stop, not a finished scan.
        if (m_bStopped) return FALSE;
        // The file system's root strips to nothing, as a drive root strips to its letter; the
        // listings read that as "/", and the folder list names it so it is listed again.
        m_vecFolders.push_back(m_strRoot.IsEmpty() ? CString("/") : m_strRoot);
        return TRUE;
    } catch (...) {
        ShowError(825);
        return FALSE;
    }
}

BOOL CFolderScanner::ScanCollectedFolders(const CString& strPatterns)
{
    try {
        m_bStopped = false;
        // A local array, so m_arrPatterns still holds the patterns of the last Scan.
        CStringArray arr;
        SplitPatterns(strPatterns, arr);
        // The list is read by index: the listing below does not add folders.
        for (size_t i = 0; i < m_vecFolders.size(); i++) {
            const CString strFolder = m_vecFolders[i];
            if (strFolder.IsEmpty()) continue;
            for (INT_PTR k = 0; k < arr.GetSize(); k++)
                if (!ListFiles(strFolder, arr[k])) return FALSE;
        }
        return TRUE;
    } catch (...) {
        ShowError(480);
        return FALSE;
    }
}

BOOL CFolderScanner::WalkFolder(const CString& strFolder)
{
    HANDLE hFind = INVALID_HANDLE_VALUE;
    try {
        // In browser mode this folder is not walked unless the scan began inside it. The caller
        // has already listed the files directly in it, so only what lies deeper is left out.
        if (theApp.m_bScanForBrowser.load() && strFolder.Find(kTempFiles) >= 0 && !m_bRootInTempFiles) return TRUE;
        WIN32_FIND_DATA fd;
        hFind = FindFirstFile(strFolder + "/*.*", &fd);
        if (hFind == INVALID_HANDLE_VALUE) return TRUE;      // an unreadable folder adds nothing
        BOOL bMore = TRUE;
        bool bFirst = true;
        while (bMore) {
            if (!bFirst && theApp.m_bCancelScan.load()) {
                m_bStopped = true;
                FindClose(hFind);
                return FALSE;
            }
            bFirst = false;
            // Links to folders are not walked, so a link back up the tree cannot loop.
            bool bDir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                        (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
            CString strName = fd.cFileName;
            if (bDir && strName != "." && strName != "..") {
                CString strSub = strFolder + "/" + strName;
                for (INT_PTR i = 0; i < m_arrPatterns.GetSize(); i++) {
                    if (!ListFiles(strSub, m_arrPatterns[i])) {
                        FindClose(hFind);
                        return FALSE;
                    }
                }
                // Deeper folders are recorded first: /m/a/b comes before /m/a, and Scan adds /m
                // last. m_bStopped is tested afterwards because a stop must unwind through the
                // levels above.
                WalkFolder(strSub);
                if (m_bStopped) {
                    FindClose(hFind);
                    return FALSE;
                }
                m_vecFolders.push_back(strSub);
            }
            bMore = FindNextFile(hFind, &fd);
        }
        FindClose(hFind);
        return TRUE;
    } catch (...) {
        if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
        return FALSE;
    }
}

// Returns 1 to go on, also when nothing matched or the folder could not be read, and 0 when the
// scan was stopped or an exception came up. A file that matches two patterns is added once for
// each, since the patterns are listed separately.
int CFolderScanner::ListFiles(const CString& strFolder, const CString& strPattern)
{
    HANDLE hFind = INVALID_HANDLE_VALUE;
    try {
        CString strDir = strFolder;
        // Stripping first gives "/music/" and "/music" the same form, and an emptied root becomes
        // "/" again.
        StripTrailingSlash(strDir);
        strDir += "/";
        if (strPattern.IsEmpty()) return 1;                   // matches nothing
        WIN32_FIND_DATA fd;
        hFind = FindFirstFile(strDir + strPattern, &fd);
        if (hFind == INVALID_HANDLE_VALUE) return 1;
        BOOL bMore = TRUE;
        while (bMore) {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                CString strPath = strDir + fd.cFileName;
                if (theApp.m_bScanForBrowser.load()) {
                    // The browser shows it at once; the record is whole before it is added.
                    auto* pItem = new CThumbItem;
                    pItem->m_strName = fd.cFileName;
                    pItem->m_strPath = strPath;
                    pItem->m_nFileSize = (int)fd.nFileSizeLow;
                    theApp.m_arrThumbs.Add(pItem);
                }
                if (theApp.m_bCancelScan.load()) {
                    // Files stored before the stop stay in m_vecFiles.
                    m_bStopped = true;
                    FindClose(hFind);
                    return 0;
                }
                CFoundFile f;
                f.m_strPath = strPath;
                FileTimeToLocalFileTime(&fd.ftCreationTime, &f.m_ftCreate);
                FileTimeToLocalFileTime(&fd.ftLastAccessTime, &f.m_ftAccess);
                FileTimeToLocalFileTime(&fd.ftLastWriteTime, &f.m_ftWrite);
                // The high half is widened before the shift, or its bits would be lost: high 1 and
                // low 5 give 4294967301.
                f.m_nSize = ((ULONGLONG)fd.nFileSizeHigh << 32) | fd.nFileSizeLow;
                m_vecFiles.push_back(f);
            }
            bMore = FindNextFile(hFind, &fd);
        }
        FindClose(hFind);
        return 1;
    } catch (...) {
        if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
        return 0;
    }
}
