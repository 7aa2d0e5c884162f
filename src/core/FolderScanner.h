#pragma once
// Lists the files of a folder tree whose names match a ";"-separated list of wildcard patterns.
// It runs on a worker thread; the application's stop flag ends it between files and folders.
#include "platform/base/String.h"
#include "platform/base/Collections.h"
#include "platform/shell/FileFind.h"
#include <vector>

// One file found.
struct CFoundFile
{
    CString m_strPath;                  // folder + "/" + file name
    FILETIME m_ftCreate;                // times of the search result, in local time
    FILETIME m_ftAccess;
    FILETIME m_ftWrite;
    ULONGLONG m_nSize = 0;
};

class CFolderScanner
{
public:
    CFolderScanner();
    virtual ~CFolderScanner();

    // One scan: the root's files, then (with m_bSubfolders) the tree below it. FALSE when it
    // was stopped or failed.
    BOOL Scan(const CString& strRoot, const CString& strPatterns);
    // The files that match new patterns in every folder already collected.
    BOOL ScanCollectedFolders(const CString& strPatterns);
    void ClearFiles() { m_vecFiles.clear(); }
    void ClearFolders() { m_vecFolders.clear(); }
    static void StripTrailingSlash(CString& strPath);

    BYTE m_bSubfolders = 0;             // walk the sub-folders of the root
    CString m_strRoot;                  // the root of the last scan, without a trailing separator
    CStringArray m_arrPatterns;         // the patterns of the last scan
    std::vector<CString> m_vecFolders;  // each folder after the folders below it, the root last
    std::vector<CFoundFile> m_vecFiles; // in the order found
    BYTE m_bRootInTempFiles = 0;        // the root lies in "Temporary Internet Files"

private:
    BOOL WalkFolder(const CString& strFolder);
    int ListFiles(const CString& strFolder, const CString& strPattern);
    static void SplitPatterns(const CString& strPatterns, CStringArray& arr);
    bool m_bStopped = false;            // the stop flag was seen during this scan
};
