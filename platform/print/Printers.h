#pragma once
// The print spooler's calls over CUPS: the installed printers, printer handles, device modes
// (with and without asking the user), and what a printer can do (its paper trays).
// The printers are the queues the CUPS scheduler has (CUPS_SERVER chooses the scheduler).
#include "platform/print/DevMode.h"
#include "platform/window/WinDef.h"
#include "platform/base/Collections.h"

typedef void* HANDLE;
typedef DWORD* LPDWORD;

struct PRINTER_INFO_5
{
    LPSTR pPrinterName;
    LPSTR pPortName;                    // the queue's device address ("cups-pdf:/", "ipp://...")
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
};

#define PRINTER_ENUM_DEFAULT        0x00000001
#define PRINTER_ENUM_LOCAL          0x00000002
#define PRINTER_ENUM_CONNECTIONS    0x00000004

#define PRINTER_ATTRIBUTE_DEFAULT   0x00000004
#define PRINTER_ATTRIBUTE_SHARED    0x00000008
#define PRINTER_ATTRIBUTE_NETWORK   0x00000010
#define PRINTER_ATTRIBUTE_LOCAL     0x00000040

#define ERROR_INSUFFICIENT_BUFFER   122L
#define ERROR_INVALID_LEVEL         124L
#define ERROR_INVALID_PRINTER_NAME  1801L

// DocumentProperties modes
#define DM_UPDATE       1
#define DM_COPY         2
#define DM_PROMPT       4
#define DM_MODIFY       8
#define DM_IN_BUFFER    DM_MODIFY
#define DM_IN_PROMPT    DM_PROMPT
#define DM_OUT_BUFFER   DM_COPY

// DeviceCapabilities queries
#define DC_PAPERS       2
#define DC_BINS         6
#define DC_BINNAMES     12
#define DC_COPIES       18
#define CCHBINNAME      24              // the width of one DC_BINNAMES entry

// The bytes of printer options a device mode block carries after its fixed part.
#define DEVMODE_OPTION_BYTES 512

// Level 5 only. The records and their texts go into the caller's buffer; a buffer too small
// gives FALSE, ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL EnumPrinters(DWORD Flags, LPSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                  LPDWORD pcbNeeded, LPDWORD pcReturned);
BOOL OpenPrinter(LPCSTR pPrinterName, HANDLE* phPrinter, void* pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// fMode 0: the size of a device mode block. DM_OUT_BUFFER: writes the printer's settings,
// merged with pDevModeInput's set fields under DM_IN_BUFFER; DM_IN_PROMPT asks the user in a
// properties dialog first. IDOK, IDCANCEL when the user cancelled, or a negative number on failure.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPSTR pDeviceName, DEVMODE* pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode);
// DC_BINNAMES: CCHBINNAME bytes per tray (zero-ended when shorter); DC_BINS: a WORD per tray;
// DC_PAPERS: the WORD paper codes of DMPAPER_LETTER and DMPAPER_A4 the printer takes;
// DC_COPIES: the most copies. With pOutput null, only the count. -1 for an unknown printer.
int DeviceCapabilities(LPCSTR pDevice, LPCSTR pPort, WORD fwCapability, LPSTR pOutput,
                       const DEVMODE* pDevMode);
// The same with the size of the caller's buffer: an answer that does not fit writes nothing
// and gives -1.
int DeviceCapabilitiesInto(LPCSTR pDevice, LPCSTR pPort, WORD fwCapability, LPSTR pOutput,
                           size_t cbOutput, const DEVMODE* pDevMode);
// The default printer's name; FALSE with ERROR_FILE_NOT_FOUND when there is none.
BOOL GetDefaultPrinter(LPSTR pszBuffer, LPDWORD pcchBuffer);

// Whether the CUPS scheduler answers at all.
BOOL IsPrintServiceRunning();

// The printer's settings as a new pair of movable blocks (device mode and device names); FALSE
// and the handles untouched when there is no such printer.
BOOL MakePrinterHandles(LPCSTR pszDevice, HGLOBAL* phDevMode, HGLOBAL* phDevNames);

// The printer's own options of a device mode block ("name=value" texts), read with bounds
// checks; and written back, FALSE when they do not fit DEVMODE_OPTION_BYTES.
void GetDevModeOptions(const DEVMODE* pDevMode, CStringArray& arrNames, CStringArray& arrValues);
BOOL SetDevModeOptions(DEVMODE* pDevMode, const CStringArray& arrNames, const CStringArray& arrValues);
