#pragma once
// The application's scanner flags and picture list, as a fresh start has them; the scanner
// suites put them back before and after each test.
#include "src/core/NembraApp.h"

inline void ResetScannerState()
{
    theApp.m_bCancelScan = 0;
    theApp.m_bScanForBrowser = 0;
    theApp.m_arrThumbs.FreeAll();
}
