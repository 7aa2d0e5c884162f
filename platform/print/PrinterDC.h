#pragma once
// A printer device context: a CUPS printer set up from a device mode, with the page metrics
// the platform's GetDeviceCaps gives (resolution, physical size and offsets, printable size).
// The drawing goes through the QPrinter it holds; ResetDC changes the settings between pages.
#include "platform/print/DevMode.h"
#include "platform/base/Collections.h"
#include <memory>

class QPrinter;

#ifndef HORZSIZE
#define DRIVERVERSION   0
#define TECHNOLOGY      2
#define HORZSIZE        4
#define VERTSIZE        6
#define HORZRES         8
#define VERTRES         10
#define BITSPIXEL       12
#define PLANES          14
#define NUMCOLORS       24
#define ASPECTX         40
#define ASPECTY         42
#define ASPECTXY        44
#define LOGPIXELSX      88
#define LOGPIXELSY      90
#define PHYSICALWIDTH   110
#define PHYSICALHEIGHT  111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX  114
#define SCALINGFACTORY  115
#define DT_RASPRINTER   2
#endif

class CPrinterDC
{
public:
    CPrinterDC();
    ~CPrinterDC();
    CPrinterDC(const CPrinterDC&) = delete;
    CPrinterDC& operator=(const CPrinterDC&) = delete;

    // FALSE when there is no such printer. A device mode that is not a sound block of this
    // layer (pass its block size) is replaced by the printer's own settings.
    BOOL CreateDC(const char* pszDevice, const DEVMODE* pDevMode, size_t nDevModeSize);
    // From a device names and a device mode block, as the print dialog makes a context.
    BOOL CreateFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode);
    // New settings for the pages that follow; FALSE for a device mode that is not sound.
    BOOL ResetDC(const DEVMODE* pDevMode, size_t nDevModeSize);
    void DeleteDC();

    BOOL IsValid() const { return m_pPrinter != nullptr; }
    int GetDeviceCaps(int nIndex) const;
    const char* GetDeviceName() const;
    // The CUPS options a job on this context carries ("name", "value", ...).
    const CStringArray& GetJobOptions() const { return m_arrJobOptions; }
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }

private:
    BOOL Apply(const DEVMODE* pDevMode);

    struct Facts;
    std::unique_ptr<Facts> m_pFacts;
    std::unique_ptr<QPrinter> m_pPrinter;
    CString m_strDevice;
    CStringArray m_arrJobOptions;
};
