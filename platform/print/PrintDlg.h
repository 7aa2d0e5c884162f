#pragma once
// The print dialog's record: the device mode and device names blocks it works on.
#include "platform/print/DevMode.h"
#include "platform/window/WinDef.h"

struct PRINTDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};
typedef PRINTDLG* LPPRINTDLG;

#define PD_RETURNDEFAULT 0x00000400
