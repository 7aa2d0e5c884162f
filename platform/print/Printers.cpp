/*
 * Answers Windows-style spooler calls from the queues of the CUPS scheduler. Names cross between
 * Windows-1252 and UTF-8 in ToCups and FromCups, so the code between them compares and looks up
 * UTF-8 only. Printer handles are small records registered in g_printers under g_mutex. Device
 * modes are built in a private block from the printer's facts, then merged, shown to the user and
 * copied out as the mode flags ask. MakePrinterHandles ties these together: it opens a printer,
 * asks for the block size, fills the block and closes the printer again.
 */
#include "platform/print/Printers.h"
#include "platform/print/private/CupsPrinter.h"
#include "platform/base/Cp1252.h"
#include "platform/base/LastError.h"
#include <cups/cups.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds just the name and no connection to CUPS; calls that need the printer's facts load them
// anew.
struct PrinterHandle
{
    std::string strName;        // UTF-8, as the scheduler knows it
};

// Guards g_printers and the life of the records in it.
std::mutex g_mutex;
// The open handles. A handle is looked up here by its address before anything is read through it.
std::set<PrinterHandle*> g_printers;

struct Queue
{
    std::string strName;        // "name" or "name/instance"
    std::string strPort;
    bool bDefault;
    bool bNetwork;
};

// Copies each text into a Queue, because the option values point into the list that cupsFreeDests
// releases. With no queues the result is empty.
std::vector<Queue> ListQueues()
{
    std::vector<Queue> out;
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& d = dests[i];
        Queue q;
        q.strName = d.instance ? std::string(d.name) + "/" + d.instance : std::string(d.name);
        // The device address is preferred, then the printer's URI; with neither, the port is an
        // empty text.
        const char* uri = cupsGetOption("device-uri", d.num_options, d.options);
        if (!uri) uri = cupsGetOption("printer-uri-supported", d.num_options, d.options);
        q.strPort = uri ? uri : "";
        q.bDefault = d.is_default != 0;
        const char* type = cupsGetOption("printer-type", d.num_options, d.options);
        // The type is a decimal text of bit flags: "6" is 4 + 2 and so contains the remote bit, 2.
        // A queue without a type counts as local.
        q.bNetwork = type && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_REMOTE);
        out.push_back(q);
    }
    cupsFreeDests(n, dests);
    return out;
}

// Device names of this program are Windows-1252; the scheduler's are UTF-8.
std::string ToCups(const char* psz) { return Cp1252ToUtf8(CString(psz ? psz : "")); }
CString FromCups(const std::string& s) { return Utf8ToCp1252(s); }

// An open handle wins over the device name; with neither, the result is empty. The name is copied
// under the lock, so a ClosePrinter on another thread cannot free the record while it is read.
std::string Resolve(HANDLE hPrinter, LPSTR pDeviceName)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        PrinterHandle* p = static_cast<PrinterHandle*>(hPrinter);
        if (p && g_printers.count(p)) return p->strName;
    }
    return pDeviceName ? ToCups(pDeviceName) : std::string();
}

} // namespace

BOOL EnumPrinters(DWORD Flags, LPSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                  LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    if (pcReturned) *pcReturned = 0;
    if (pcbNeeded) *pcbNeeded = 0;
    if (Level != 5) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    std::vector<Queue> queues;
    // The default flag counts only when neither the local nor the connections flag is set.
    if (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS)) {
        for (const Queue& q : ListQueues())
            if ((q.bNetwork && (Flags & PRINTER_ENUM_CONNECTIONS)) ||
                (!q.bNetwork && (Flags & PRINTER_ENUM_LOCAL)))
                queues.push_back(q);
    } else if (Flags & PRINTER_ENUM_DEFAULT) {
        for (const Queue& q : ListQueues())
            if (q.bDefault) queues.push_back(q);
    }
    std::vector<CString> names, ports;
    size_t nNeeded = queues.size() * sizeof(PRINTER_INFO_5);
    for (const Queue& q : queues) {
        // Sizes are counted after conversion, as an accented letter can take two bytes in UTF-8
        // but one here. A queue "PDF" on "cups-pdf:/" needs 4 + 11 bytes of text besides its
        // record.
        names.push_back(FromCups(q.strName));
        ports.push_back(FromCups(q.strPort));
        nNeeded += names.back().GetLength() + 1 + ports.back().GetLength() + 1;
    }
    // Set on success too. The queues are listed anew on each call, so a size asked for earlier may
    // no longer be enough.
    if (pcbNeeded) *pcbNeeded = (DWORD)nNeeded;
    if (!pPrinterEnum || cbBuf < nNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    PRINTER_INFO_5* pInfo = reinterpret_cast<PRINTER_INFO_5*>(pPrinterEnum);
    // The records stand at the start of the buffer and the texts are packed behind them, so the
    // pointers in the records last as long as the caller's buffer.
    char* pText = reinterpret_cast<char*>(pPrinterEnum + queues.size() * sizeof(PRINTER_INFO_5));
    for (size_t i = 0; i < queues.size(); ++i) {
        PRINTER_INFO_5& r = pInfo[i];
        r.pPrinterName = pText;
        std::memcpy(pText, names[i].GetString(), names[i].GetLength() + 1);
        pText += names[i].GetLength() + 1;
        r.pPortName = pText;
        std::memcpy(pText, ports[i].GetString(), ports[i].GetLength() + 1);
        pText += ports[i].GetLength() + 1;
        r.Attributes = (queues[i].bDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0) |
                       (queues[i].bNetwork ? PRINTER_ATTRIBUTE_NETWORK : PRINTER_ATTRIBUTE_LOCAL);
        // Fixed values, the same for each queue; CUPS is not asked for them.
        r.DeviceNotSelectedTimeout = 15000;
        r.TransmissionRetryTimeout = 45000;
    }
    if (pcReturned) *pcReturned = (DWORD)queues.size();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL OpenPrinter(LPCSTR pPrinterName, HANDLE* phPrinter, void*)
{
    if (!phPrinter) return FALSE;
    *phPrinter = nullptr;
    std::string name = ToCups(pPrinterName);
    // An empty name is refused here, because CUPS would take a null name as a request for the
    // default printer.
    cups_dest_t* dest = name.empty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    // The destination only proved that the queue exists; the handle keeps the name alone.
    cupsFreeDests(1, dest);
    PrinterHandle* p = new PrinterHandle{name};
    std::lock_guard<std::mutex> lock(g_mutex);
    g_printers.insert(p);
    *phPrinter = p;
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    PrinterHandle* p = static_cast<PrinterHandle*>(hPrinter);
    // Only a registered handle is deleted, so closing the same one twice in a row gives
    // ERROR_INVALID_HANDLE the second time.
    if (!p || !g_printers.erase(p)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete p;
    return TRUE;
}

LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPSTR pDeviceName, DEVMODE* pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode)
{
    const LONG nBlock = (LONG)(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    std::string name = Resolve(hPrinter, pDeviceName);
    // A size query needs a name but does not check that the printer exists.
    if (fMode == 0) return name.empty() ? -1 : nBlock;
    cupsprint::PrinterFacts facts = cupsprint::LoadFacts(name.c_str());
    if (!facts.bFound) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    // The settings are built in a separate block, so input and output may be the same buffer, and
    // a cancelled dialog leaves the output untouched.
    std::vector<BYTE> work(nBlock);
    DEVMODE* pWork = reinterpret_cast<DEVMODE*>(work.data());
    cupsprint::FillDefaults(facts, pWork);
    // An input of another size or version is passed over without an error, and the printer's
    // defaults stand.
    if ((fMode & DM_IN_BUFFER) && pDevModeInput && pDevModeInput->dmSize == sizeof(DEVMODE) &&
        pDevModeInput->dmSpecVersion == DM_SPECVERSION)
        cupsprint::MergeDevMode(facts, pDevModeInput, pWork);
    if (fMode & DM_IN_PROMPT) {
        if (!cupsprint::RunPropertiesDialog(hWnd, facts, pWork)) return IDCANCEL;
    }
    // Writes the whole block, options included, so the output must have the size that a call with
    // fMode 0 returns.
    if ((fMode & DM_OUT_BUFFER) && pDevModeOutput) std::memcpy(pDevModeOutput, work.data(), nBlock);
    return IDOK;
}

int DeviceCapabilities(LPCSTR pDevice, LPCSTR pPort, WORD fwCapability, LPSTR pOutput,
                       const DEVMODE* pDevMode)
{
    // The largest size_t stands for an unknown buffer size, so the caller must have made room from
    // the count.
    return DeviceCapabilitiesInto(pDevice, pPort, fwCapability, pOutput, (size_t)-1, pDevMode);
}

int DeviceCapabilitiesInto(LPCSTR pDevice, LPCSTR, WORD fwCapability, LPSTR pOutput, size_t cbOutput,
                           const DEVMODE*)
{
    cupsprint::PrinterFacts facts = cupsprint::LoadFacts(ToCups(pDevice).c_str());
    if (!facts.bFound) return -1;
    const size_t nTrays = facts.trays.size();
    // Checked before anything is written. Three trays need 3 * 24 = 72 bytes for their names;
    // papers need room for two codes even if the printer takes one.
    if (pOutput && ((fwCapability == DC_BINNAMES && nTrays * CCHBINNAME > cbOutput) ||
                    (fwCapability == DC_BINS && nTrays * sizeof(WORD) > cbOutput) ||
                    (fwCapability == DC_PAPERS && 2 * sizeof(WORD) > cbOutput)))
        return -1;
    switch (fwCapability) {
    case DC_BINNAMES:
        if (pOutput) {
            for (size_t i = 0; i < facts.trays.size(); ++i) {
                CString text = FromCups(facts.trays[i].strText);
                char* p = pOutput + i * CCHBINNAME;
                std::memset(p, 0, CCHBINNAME);
                // A name of 24 or more characters fills its entry with no ending zero, so readers
                // must stop at CCHBINNAME.
                std::memcpy(p, text.GetString(), std::min<size_t>(text.GetLength(), CCHBINNAME));
            }
        }
        return (int)facts.trays.size();
    case DC_BINS:
        if (pOutput)
            for (size_t i = 0; i < facts.trays.size(); ++i)
                std::memcpy(pOutput + i * sizeof(WORD), &facts.trays[i].wBin, sizeof(WORD));
        return (int)facts.trays.size();
    case DC_PAPERS: {
        std::vector<WORD> papers;
        if (facts.bLetter) papers.push_back(DMPAPER_LETTER);
        if (facts.bA4) papers.push_back(DMPAPER_A4);
        if (pOutput) std::memcpy(pOutput, papers.data(), papers.size() * sizeof(WORD));
        return (int)papers.size();
    }
    case DC_COPIES:
        return facts.nMaxCopies;
    default:
        return -1;
    }
}

// The size goes in and the length needed comes out, ending zero included: "PDF" needs 4, and a
// buffer of 3 gives FALSE with 4 stored.
BOOL GetDefaultPrinter(LPSTR pszBuffer, LPDWORD pcchBuffer)
{
    if (!pcchBuffer) return FALSE;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::string name = dest->instance ? std::string(dest->name) + "/" + dest->instance : dest->name;
    cupsFreeDests(1, dest);
    CString text = FromCups(name);
    DWORD nNeeded = (DWORD)text.GetLength() + 1;
    if (!pszBuffer || *pcchBuffer < nNeeded) {
        *pcchBuffer = nNeeded;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(pszBuffer, text.GetString(), nNeeded);
    *pcchBuffer = nNeeded;
    return TRUE;
}

BOOL IsPrintServiceRunning()
{
    // Waits at most 3000 ms for a connection, which is closed at once; no printer is looked for.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                3000, nullptr);
    if (!http) return FALSE;
    httpClose(http);
    return TRUE;
}

// The caller's handles are set only at the very end, so each failure leaves them as they were. On
// success the caller owns both blocks.
BOOL MakePrinterHandles(LPCSTR pszDevice, HGLOBAL* phDevMode, HGLOBAL* phDevNames)
{
    HANDLE hPrinter = nullptr;
    if (!OpenPrinter(pszDevice, &hPrinter, nullptr)) return FALSE;
    LONG nSize = DocumentProperties(nullptr, hPrinter, nullptr, nullptr, nullptr, 0);
    HGLOBAL hMode = nSize > 0 ? GlobalAlloc(GHND, (size_t)nSize) : nullptr;
    DEVMODE* p = (DEVMODE*)GlobalLock(hMode);
    LONG nResult = p ? DocumentProperties(nullptr, hPrinter, nullptr, p, nullptr, DM_OUT_BUFFER) : -1;
    if (p) GlobalUnlock(hMode);
    // Closed before the result is looked at, so success and failure alike release the handle.
    ClosePrinter(hPrinter);
    if (nResult != IDOK) {
        GlobalFree(hMode);
        return FALSE;
    }
    std::string port;
    // Names are compared in UTF-8. If no queue matches, the port stays empty and the names block
    // is still made.
    for (const Queue& q : ListQueues())
        if (q.strName == ToCups(pszDevice)) port = q.strPort;
    HGLOBAL hNames = MakeDevNames("winspool", pszDevice, FromCups(port));
    if (!hNames) {
        GlobalFree(hMode);
        return FALSE;
    }
    *phDevMode = hMode;
    *phDevNames = hNames;
    return TRUE;
}
