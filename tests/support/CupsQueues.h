#pragma once
// Whether the private CUPS scheduler of tools/cups-test-server.sh answers and the application's
// printer list holds every one of the named test queues.
#include "src/core/NembraApp.h"
#include "platform/print/Printers.h"
#include <initializer_list>

inline bool HaveCupsQueues(std::initializer_list<const char*> names)
{
    if (!IsPrintServiceRunning()) return false;
    for (const char* pszName : names) {
        bool bFound = false;
        for (int i = 0; i < theApp.m_printerList.m_nCount && !bFound; ++i)
            bFound = theApp.m_printerList.GetPrinterName(i) == pszName;
        if (!bFound) return false;
    }
    return true;
}
