#pragma once
// A printer device context: a CUPS printer set up from a device mode. It answers GetDeviceCaps
// with the page metrics of the printer and paper (resolution, physical size and offsets,
// printable size) from the moment it is made, draws through the device context's painter
// between StartDoc and EndDoc, and takes new settings between pages (ResetDC).
#include "platform/gdi/Dc.h"
#include "platform/print/DevMode.h"
#include "platform/base/Collections.h"
#include <memory>
#include <vector>

class QPrinter;
class QPainter;

struct DOCINFO
{
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;                  // a file to print into (a PDF file); null: the printer
    LPCSTR lpszDatatype;
    DWORD fwType;
};
typedef DOCINFO* LPDOCINFO;

#define SP_ERROR (-1)

class CPrinterDC : public CDC
{
public:
    CPrinterDC();
    ~CPrinterDC() override;

    // FALSE when there is no such printer. A device mode that is not a sound block of this
    // layer (give its block size) is replaced by the printer's own settings.
    BOOL CreateDC(const char* pszDevice, const DEVMODE* pDevMode, size_t nDevModeSize);
    // From a device names and a device mode block, as the print dialog makes a context.
    BOOL CreateFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode);
    // New settings for the pages that follow; FALSE for a device mode that is not sound.
    BOOL ResetDC(const DEVMODE* pDevMode, size_t nDevModeSize);
    // A device mode whose block holds its fixed part and its option bytes.
    BOOL ResetDC(const DEVMODE* pDevMode) override;
    BOOL DeleteDC();

    int StartDoc(LPCTSTR lpszDocName) override;
    int StartDoc(const DOCINFO* pDocInfo);
    int EndDoc() override;
    int AbortDoc() override;
    int StartPage() override;
    int EndPage() override;

    BOOL IsValid() const { return m_pPrinter != nullptr; }
    const char* GetDeviceName() const;
    // The CUPS options a job on this context carries ("name", "value", ...).
    const CStringArray& GetJobOptions() const { return m_arrJobOptions; }
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }

private:
    BOOL Apply();                       // m_work onto the printer, then the metrics
    GdiDeviceCaps Caps() const;

    struct Facts;
    std::unique_ptr<Facts> m_pFacts;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<QPainter> m_pPainter;
    std::vector<BYTE> m_work;           // the device mode in use
    CString m_strDevice;
    CStringArray m_arrJobOptions;
    bool m_bDoc = false;
    int m_nPages = 0;
};
