#pragma once
// Accelerator tables: keys that become commands before any window sees them.
#include "platform/window/WinDef.h"

#define FVIRTKEY  0x01
#define FNOINVERT 0x02
#define FSHIFT    0x04
#define FCONTROL  0x08
#define FALT      0x10

struct ACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct HACCEL__;
typedef HACCEL__* HACCEL;

// The program registers its tables by resource id; the table must stay for the run.
void AfxRegisterAcceleratorTable(UINT nID, const ACCEL* pEntries, int nCount);
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
// A key-down that matches an entry is sent to the window as WM_COMMAND with the entry's
// command (high word 1) and TRUE comes back; any other message gives FALSE.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);
