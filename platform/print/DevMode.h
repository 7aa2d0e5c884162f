#pragma once
// A printer's device settings and names, as the program keeps them in movable memory blocks.
// DEVNAMES has the platform's layout. DEVMODE is this layer's own record with the platform's
// field names: the fixed part below, then dmDriverExtra bytes of the printer's own options
// ("name=value" texts, each ended by a zero byte, the list ended by an empty text).
#include "platform/base/Types.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/String.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_SPECVERSION 0x0401
#define DM_DRIVERVERSION_CUPS 0x0100     // our layout's version

struct DEVMODE
{
    char dmDeviceName[CCHDEVICENAME];   // the printer's name, cut to 31 bytes
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;                        // sizeof(DEVMODE)
    WORD dmDriverExtra;                 // bytes of printer options after the fixed part
    DWORD dmFields;
    short dmOrientation;                // DMORIENT_
    short dmPaperSize;                  // DMPAPER_
    short dmPaperLength;                // tenths of a millimetre, for DMPAPER_USER
    short dmPaperWidth;
    short dmScale;                      // percent
    short dmCopies;
    short dmDefaultSource;              // a bin id of DC_BINS
    short dmPrintQuality;               // dots per inch across when positive
    short dmColor;                      // DMCOLOR_
    short dmDuplex;                     // DMDUP_
    short dmYResolution;                // dots per inch down
    short dmTTOption;
    short dmCollate;
    char dmFormName[CCHFORMNAME];
};
typedef DEVMODE* LPDEVMODE;

// The device names block: three offsets from its start to zero-ended texts, and a flag.
struct DEVNAMES
{
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001

#define DM_ORIENTATION      0x00000001
#define DM_PAPERSIZE        0x00000002
#define DM_PAPERLENGTH      0x00000004
#define DM_PAPERWIDTH       0x00000008
#define DM_SCALE            0x00000010
#define DM_COPIES           0x00000100
#define DM_DEFAULTSOURCE    0x00000200
#define DM_PRINTQUALITY     0x00000400
#define DM_COLOR            0x00000800
#define DM_DUPLEX           0x00001000
#define DM_YRESOLUTION      0x00002000
#define DM_TTOPTION         0x00004000
#define DM_COLLATE          0x00008000
#define DM_FORMNAME         0x00010000

#define DMORIENT_PORTRAIT   1
#define DMORIENT_LANDSCAPE  2

#define DMPAPER_LETTER      1
#define DMPAPER_A4          9
#define DMPAPER_USER        256

#define DMBIN_UPPER         1
#define DMBIN_ONLYONE       1
#define DMBIN_LOWER         2
#define DMBIN_MIDDLE        3
#define DMBIN_MANUAL        4
#define DMBIN_ENVELOPE      5
#define DMBIN_ENVMANUAL     6
#define DMBIN_AUTO          7
#define DMBIN_TRACTOR       8
#define DMBIN_SMALLFMT      9
#define DMBIN_LARGEFMT      10
#define DMBIN_LARGECAPACITY 11
#define DMBIN_CASSETTE      14
#define DMBIN_FORMSOURCE    15
#define DMBIN_USER          256

#define DMCOLOR_MONOCHROME  1
#define DMCOLOR_COLOR       2

#define DMDUP_SIMPLEX       1
#define DMDUP_VERTICAL      2
#define DMDUP_HORIZONTAL    3

#define DMCOLLATE_FALSE     0
#define DMCOLLATE_TRUE      1

// A device mode block is usable when it is at least its fixed part, says it is of our
// layout, and its option bytes lie inside the block.
BOOL IsValidDevMode(const DEVMODE* pDevMode, size_t nBlockSize);

// The three texts of a device names block, each checked to start and end inside the block.
// FALSE (and empty texts) for a block that is not a sound device names block.
BOOL ReadDevNames(HGLOBAL hDevNames, CString* pDriver, CString* pDevice, CString* pOutput);
// A new movable device names block holding the three texts (null when the memory cannot be had
// or the texts do not fit 16-bit offsets).
HGLOBAL MakeDevNames(const char* pszDriver, const char* pszDevice, const char* pszOutput,
                     WORD wDefault = 0);
