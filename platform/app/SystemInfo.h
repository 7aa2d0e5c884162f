#pragma once
// The platform version query. Linux has no Windows version: the answer is what a current
// Windows gives a program without a compatibility manifest (NT 6.2).
#include "platform/base/Types.h"

#define VER_PLATFORM_WIN32s         0
#define VER_PLATFORM_WIN32_WINDOWS  1
#define VER_PLATFORM_WIN32_NT       2

struct OSVERSIONINFO
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};

BOOL GetVersionEx(OSVERSIONINFO* lpVersionInfo);
// TRUE: the wide-character calls work (they always do on a current system).
BOOL IsWideCharApiAvailable();
