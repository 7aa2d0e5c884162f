#pragma once
// Searching a folder for the names that match a wildcard pattern, as the platform's find calls
// do: "*" and "?" in the last part of the path, letters matched without regard to case.
// Paths are Windows-1252 text with "/" between folders, handed to the file system as UTF-8.
// A symbolic link is reported with FILE_ATTRIBUTE_REPARSE_POINT besides what it points to;
// a link that leads nowhere is not reported.
#include "platform/base/String.h"

#ifndef INVALID_HANDLE_VALUE
typedef void* HANDLE;
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#endif

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

// 100-nanosecond intervals since 1 January 1601.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};

// INVALID_HANDLE_VALUE when the folder cannot be read or nothing matches.
// Names are file names as Cp1252.h carries them; a path holding a NUL finds nothing.
HANDLE FindFirstFile(const CString& strFileName, WIN32_FIND_DATA* lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, WIN32_FIND_DATA* lpFindFileData);
BOOL FindClose(HANDLE hFindFile);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, FILETIME* lpLocalFileTime);
// The wildcard match the find calls use ("*" any run, "?" one character, case folded).
BOOL MatchFilePattern(LPCSTR pszPattern, LPCSTR pszName);
