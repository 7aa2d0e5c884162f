/*
 * Reads the installed printers into two parallel lists, names and ports, when the object is
 * constructed, and answers later requests from them by index. SelectPrinter looks up an entry and
 * has OpenPrinterHandles build the memory blocks that describe the device. FillPrinterCombo adds
 * the names in the same order, so an unsorted drop-down's index is also a list index.
 */
#include "src/print/PrinterList.h"
#include "platform/print/Printers.h"
#include "platform/base/LastError.h"
#include "platform/window/ComboBox.h"
#include <cstring>
#include <vector>

CPrinterList::CPrinterList() { Enumerate(); }

CPrinterList::~CPrinterList()
{
    m_listNames.RemoveAll();
    m_listPorts.RemoveAll();
}

void CPrinterList::Enumerate()
{
    const DWORD dwFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD nNeeded = 0, nReturned = 0;
    // The first call only asks for the size, so failing with ERROR_INSUFFICIENT_BUFFER is the
    // expected outcome.
    if (!EnumPrinters(dwFlags, nullptr, 5, nullptr, 0, &nNeeded, &nReturned) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return;
    if (nNeeded == 0) return;
    std::vector<BYTE> buffer(nNeeded);
    if (!EnumPrinters(dwFlags, nullptr, 5, buffer.data(), nNeeded, &nNeeded, &nReturned) || nReturned == 0)
        return;
    if ((size_t)nReturned * sizeof(PRINTER_INFO_5) > buffer.size()) return;
    const PRINTER_INFO_5* pInfo = reinterpret_cast<const PRINTER_INFO_5*>(buffer.data());
    for (DWORD i = 0; i < nReturned; ++i) {
        // The strings lie inside the buffer and are copied before it goes away. A null becomes an
        // empty entry, which keeps names and ports at equal indexes.
        m_listNames.Add(pInfo[i].pPrinterName ? pInfo[i].pPrinterName : "");
        m_listPorts.Add(pInfo[i].pPortName ? pInfo[i].pPortName : "");
        ++m_nCount;
    }
}

CString CPrinterList::GetPrinterName(int nIndex) const
{
    if (nIndex < 0) nIndex = 0;
    return nIndex < m_listNames.GetSize() ? m_listNames[nIndex] : CString("Error");
}

CString CPrinterList::GetPortName(int nIndex) const
{
    if (nIndex < 0) nIndex = 0;
    return nIndex < m_listPorts.GetSize() ? m_listPorts[nIndex] : CString("Error");
}

BOOL CPrinterList::OpenPrinterHandles(HGLOBAL& hDevMode, HGLOBAL& hDevNames, const CString& strDevice,
                                      const CString& strDriver, const CString& strPort)
{
    HANDLE hPrinter = nullptr;
    if (!OpenPrinter(strDevice, &hPrinter, nullptr)) return FALSE;
    // The driver states the size, since its private data follows the public DEVMODE fields.
    LONG nSize = DocumentProperties(nullptr, hPrinter, nullptr, nullptr, nullptr, 0);
    HGLOBAL hNewMode = nSize > 0 ? GlobalAlloc(GHND, (size_t)nSize) : nullptr;
    DEVMODE* pMode = (DEVMODE*)GlobalLock(hNewMode);
    LONG nResult = pMode ? DocumentProperties(nullptr, hPrinter, nullptr, pMode, nullptr, DM_OUT_BUFFER) : -1;
    if (pMode) GlobalUnlock(hNewMode);
    if (nResult != IDOK) {
        GlobalFree(hNewMode);
        ClosePrinter(hPrinter);
        return FALSE;
    }
    ClosePrinter(hPrinter);
    HGLOBAL hNewNames = MakeDevNames(strDriver, strDevice, strPort);
    if (!hNewNames) {
        GlobalFree(hNewMode);
        return FALSE;
    }
    // The old blocks are released only now that both new ones exist. Remaining locks are undone
    // before each is freed.
    for (HGLOBAL* ph : {&hDevMode, &hDevNames}) {
        if (!*ph) continue;
        while (GlobalFlags(*ph) & GMEM_LOCKCOUNT) GlobalUnlock(*ph);
        GlobalFree(*ph);
    }
    hDevMode = hNewMode;
    hDevNames = hNewNames;
    return TRUE;
}

BOOL CPrinterList::SelectPrinter(HGLOBAL& hDevMode, HGLOBAL& hDevNames, int nIndex)
{
    // An index past the end yields the name "Error", which OpenPrinter then has to find.
    return OpenPrinterHandles(hDevMode, hDevNames, GetPrinterName(nIndex), "winspool", GetPortName(nIndex));
}

void CPrinterList::FillPrinterCombo(CComboBox& combo, const CString& strCurrent) const
{
    for (int i = 0; i < m_nCount; ++i) combo.AddString(GetPrinterName(i));
    // The exact search ignores case, while the search by beginning below respects it.
    int nSel = strCurrent.IsEmpty() ? CB_ERR : combo.FindStringExact(-1, strCurrent);
    for (int i = 0; nSel == CB_ERR && !strCurrent.IsEmpty() && i < combo.GetCount(); ++i) {
        CString str;
        combo.GetLBText(i, str);
        if (str.Left(strCurrent.GetLength()) == strCurrent) nSel = i;
    }
    combo.SetCurSel(nSel == CB_ERR ? 0 : nSel);
}
