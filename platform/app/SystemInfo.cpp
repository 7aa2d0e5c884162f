/*
 * Answers version queries with the constants 6.2 build 9200, filling the structure only if its
 * size field was set beforehand.
 */
#include "platform/app/SystemInfo.h"
#include <cstring>

BOOL GetVersionEx(OSVERSIONINFO* p)
{
    if (!p || p->dwOSVersionInfoSize < sizeof(OSVERSIONINFO)) return FALSE;
    p->dwMajorVersion = 6;
    p->dwMinorVersion = 2;
    p->dwBuildNumber = 9200;
    p->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(p->szCSDVersion, 0, sizeof(p->szCSDVersion));
    return TRUE;
}

BOOL IsWideCharApiAvailable()
{
    return TRUE;
}
