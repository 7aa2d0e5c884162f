#pragma once
// The installed printers (names and ports), listed once when the application starts; fills
// every printer list of the program and makes the device settings of a printer.
#include "platform/base/Collections.h"
#include "platform/base/GlobalMemory.h"

class CComboBox;

class CPrinterList
{
public:
    CPrinterList();
    virtual ~CPrinterList();

    void Enumerate();
    // The entry at an index (below 0: the first); "Error" at or past the end.
    CString GetPrinterName(int nIndex) const;
    CString GetPortName(int nIndex) const;
    // A new device mode and device names pair for the printer; the caller's previous blocks
    // are freed and replaced. FALSE (and the caller's blocks as they were) when the printer
    // cannot be opened or its driver refuses its device mode.
    BOOL OpenPrinterHandles(HGLOBAL& hDevMode, HGLOBAL& hDevNames, const CString& strDevice,
                            const CString& strDriver, const CString& strPort);
    BOOL SelectPrinter(HGLOBAL& hDevMode, HGLOBAL& hDevNames, int nIndex);

    // Fills a printer drop-down with every name in list order and selects strCurrent's entry:
    // its own, else the first that begins with it, else the first.
    void FillPrinterCombo(CComboBox& combo, const CString& strCurrent) const;

    int m_nCount = 0;
    CStringArray m_listNames;
    CStringArray m_listPorts;
};
