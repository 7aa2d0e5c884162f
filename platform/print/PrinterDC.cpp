/*
 * Sets up a QPrinter from a device mode and runs print jobs on it. The caller's settings are
 * merged over the printer's defaults into m_work, Apply puts m_work onto the printer, and Caps
 * reads the metrics back, so Caps has to follow Apply. One painter serves the context: the base
 * class gets it with fresh metrics when the context is made, and again when a document starts or
 * ends. m_bDoc tells whether a document is open and gates the page and document calls.
 */
#include "platform/print/PrinterDC.h"
#include "platform/print/private/CupsPrinter.h"
#include "platform/print/Printers.h"
#include "platform/base/Cp1252.h"
#include "platform/gdi/private/DcImpl.h"
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>

// Qt's CUPS print engine takes the job's options as a property it keeps outside its public
// key list: a list of names and values, at this key.
const QPrintEngine::PrintEnginePropertyKey kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

struct CPrinterDC::Facts : cupsprint::PrinterFacts
{
};

// Defined here, like the destructor, because the members own types the header only declares.
CPrinterDC::CPrinterDC() = default;

CPrinterDC::~CPrinterDC()
{
    // Aborting needs the printer and painter, and the base was handed a plain pointer to the
    // painter, so both steps come before the members are destroyed.
    if (m_bDoc) AbortDoc();
    DetachSurface();
}

BOOL CPrinterDC::CreateDC(const char* pszDevice, const DEVMODE* pDevMode, size_t nDevModeSize)
{
    // A job still open on this context is aborted first, and a failure below leaves the context
    // empty.
    DeleteDC();
    std::string name = Cp1252ToUtf8(CString(pszDevice ? pszDevice : ""));
    auto facts = std::make_unique<Facts>();
    static_cast<cupsprint::PrinterFacts&>(*facts) = cupsprint::LoadFacts(name.c_str());
    if (!facts->bFound) return FALSE;
    m_pFacts = std::move(facts);
    m_strDevice = pszDevice;
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pPrinter->setPrinterName(QString::fromUtf8(name.c_str()));
    m_pPainter = std::make_unique<QPainter>();
    m_work.assign(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES, 0);
    DEVMODE* pWork = reinterpret_cast<DEVMODE*>(m_work.data());
    // The defaults go in first, so a refused device mode still leaves Apply a filled block to work
    // from.
    cupsprint::FillDefaults(*m_pFacts, pWork);
    if (IsValidDevMode(pDevMode, nDevModeSize)) cupsprint::MergeDevMode(*m_pFacts, pDevMode, pWork);
    if (!Apply()) {
        DeleteDC();
        return FALSE;
    }
    // The painter only begins with the document; until then the context answers the metrics.
    AttachPainter(m_pPainter.get(), Caps());
    return TRUE;
}

BOOL CPrinterDC::CreateFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    CString device;
    if (!ReadDevNames(hDevNames, nullptr, &device, nullptr)) return FALSE;
    // The block stays locked while CreateDC reads it. If it cannot be locked, the size passed is 0
    // and the printer's own settings are used.
    const DEVMODE* p = (const DEVMODE*)GlobalLock(hDevMode);
    BOOL bOk = CreateDC(device, p, p ? GlobalSize(hDevMode) : 0);
    if (p) GlobalUnlock(hDevMode);
    return bOk;
}

BOOL CPrinterDC::ResetDC(const DEVMODE* pDevMode, size_t nDevModeSize)
{
    if (!m_pPrinter || !IsValidDevMode(pDevMode, nDevModeSize)) return FALSE;
    // Kept for the way back. The new mode is merged over the printer's defaults, not over the
    // settings in use.
    std::vector<BYTE> before = m_work;
    DEVMODE* pWork = reinterpret_cast<DEVMODE*>(m_work.data());
    cupsprint::FillDefaults(*m_pFacts, pWork);
    cupsprint::MergeDevMode(*m_pFacts, pDevMode, pWork);
    if (!Apply()) {
        m_work = before;
        Apply();
        return FALSE;
    }
    Impl()->caps = Caps();
    Impl()->ClipChanged();
    return TRUE;
}

BOOL CPrinterDC::ResetDC(const DEVMODE* pDevMode)
{
    if (!pDevMode) return FALSE;
    return ResetDC(pDevMode, (size_t)pDevMode->dmSize + pDevMode->dmDriverExtra);
}

BOOL CPrinterDC::DeleteDC()
{
    // The job is aborted while its printer still exists, and the painter is freed before the
    // printer it draws on.
    if (m_bDoc) AbortDoc();
    DetachSurface();
    m_pPainter.reset();
    m_pPrinter.reset();
    m_pFacts.reset();
    m_work.clear();
    m_strDevice.Empty();
    m_arrJobOptions.RemoveAll();
    return TRUE;
}

int CPrinterDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di = {sizeof(DOCINFO), lpszDocName, nullptr, nullptr, 0};
    return StartDoc(&di);
}

int CPrinterDC::StartDoc(const DOCINFO* pDocInfo)
{
    if (!m_pPrinter || m_bDoc) return SP_ERROR;
    m_pPrinter->setDocName(QString::fromUtf8(NameToNative(CString(pDocInfo && pDocInfo->lpszDocName ? pDocInfo->lpszDocName : "")).c_str()));
    if (pDocInfo && pDocInfo->lpszOutput && *pDocInfo->lpszOutput) {
        m_pPrinter->setOutputFileName(QString::fromUtf8(NameToNative(CString(pDocInfo->lpszOutput)).c_str()));
        Apply();                        // a new output keeps the sheet, margins and resolution
    }
    // m_bDoc is still false if this fails, so StartDoc can be called again.
    if (!m_pPainter->begin(m_pPrinter.get())) return SP_ERROR;
    m_bDoc = true;
    m_nPages = 0;
    AttachPainter(m_pPainter.get(), Caps());
    return 1;
}

// Three pages make two newPage calls: m_nPages is 0 at the first StartPage, then 1 and 2. A failed
// newPage leaves the count as it was.
int CPrinterDC::StartPage()
{
    if (!m_bDoc) return SP_ERROR;
    // The first page comes with the document; each further one is a new sheet.
    if (m_nPages > 0 && !m_pPrinter->newPage()) return SP_ERROR;
    ++m_nPages;
    return 1;
}

// Does not move to a new sheet; the next StartPage does, so the last page is not followed by a
// blank one.
int CPrinterDC::EndPage()
{
    if (!m_bDoc) return SP_ERROR;
    Flush();
    return 1;
}

int CPrinterDC::EndDoc()
{
    if (!m_bDoc) return SP_ERROR;
    Flush();
    // Cleared before the painter ends, so the document counts as closed even when end() fails.
    m_bDoc = false;
    bool bOk = m_pPainter->end();
    AttachPainter(m_pPainter.get(), Caps());
    return bOk ? 1 : SP_ERROR;
}

int CPrinterDC::AbortDoc()
{
    if (!m_bDoc) return SP_ERROR;
    m_bDoc = false;
    // Comes before end(), because ending the painter on a live job would finish it and let it
    // print.
    m_pPrinter->abort();
    if (m_pPainter->isActive()) m_pPainter->end();
    AttachPainter(m_pPainter.get(), Caps());
    return 1;
}

// Fails only on an invalid page size, and does so before the printer is touched. Needs m_work
// filled and m_pFacts and m_pPrinter set.
BOOL CPrinterDC::Apply()
{
    const DEVMODE* p = reinterpret_cast<const DEVMODE*>(m_work.data());
    QPageSize size;
    // Other papers go by their size in tenths of a millimetre: a dmPaperWidth of 1480 gives 148
    // mm.
    if (p->dmPaperSize == DMPAPER_LETTER) size = QPageSize(QPageSize::Letter);
    else if (p->dmPaperSize == DMPAPER_A4) size = QPageSize(QPageSize::A4);
    else size = QPageSize(QSizeF(p->dmPaperWidth / 10.0, p->dmPaperLength / 10.0),
                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (!size.isValid()) return FALSE;
    const bool bLandscape = p->dmOrientation == DMORIENT_LANDSCAPE;
    // The margins come for the upright sheet, in hundredths of a millimetre. Left 100, top 200,
    // right 300 and bottom 400 become left 2, top 3, right 4 and bottom 1 mm in landscape.
    cupsprint::Margins m = cupsprint::LoadMargins(m_pFacts->strName.c_str(), p->dmPaperSize,
                                                  p->dmPaperWidth, p->dmPaperLength);
    // The sheet turns a quarter to the left for landscape: its top edge becomes the left one.
    QMarginsF margins = bLandscape ? QMarginsF(m.nTop, m.nRight, m.nBottom, m.nLeft) / 100.0
                                   : QMarginsF(m.nLeft, m.nTop, m.nRight, m.nBottom) / 100.0;
    QPageLayout layout(size, bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
    m_pPrinter->setFullPage(false);
    if (!m_pPrinter->setPageLayout(layout)) {
        // The printer insists on wider margins than the scheduler told: take the wider of both.
        m_pPrinter->setPageSize(size);
        m_pPrinter->setPageOrientation(layout.orientation());
        QMarginsF least = m_pPrinter->pageLayout().minimumMargins();
        QPageLayout::Unit unit = m_pPrinter->pageLayout().units();
        QMarginsF ours = layout.marginsPoints();
        // Both sets must be in points before they are compared. Our 6.35 mm is 18 points, so
        // against a least margin of 12 points the 18 stays.
        if (unit != QPageLayout::Point) least = QPageLayout(size, layout.orientation(), least, unit).marginsPoints();
        m_pPrinter->setPageMargins(QMarginsF(std::max(ours.left(), least.left()), std::max(ours.top(), least.top()),
                                             std::max(ours.right(), least.right()),
                                             std::max(ours.bottom(), least.bottom())),
                                   QPageLayout::Point);
    }
    // The resolution, copies and colour belong to the whole job: a reset between pages keeps them.
    if (m_pPrinter->printerState() != QPrinter::Active) {
        // A quality of 600 is taken as 600 dpi; zero or a negative value falls back to the
        // printer's own resolution. Likewise a copy count below 1 becomes 1.
        m_pPrinter->setResolution(p->dmPrintQuality > 0 ? p->dmPrintQuality : m_pFacts->nDpiX);
        m_pPrinter->setCopyCount(std::max<int>(1, p->dmCopies));
        m_pPrinter->setCollateCopies(p->dmCollate == DMCOLLATE_TRUE);
        m_pPrinter->setColorMode(p->dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    }
    // Rebuilt on each call, with names at even places and values at odd ones, the same pairs the
    // print engine gets.
    m_arrJobOptions.RemoveAll();
    QStringList options;
    for (const auto& o : cupsprint::JobOptions(*m_pFacts, p)) {
        options << QString::fromUtf8(o.first.c_str()) << QString::fromUtf8(o.second.c_str());
        m_arrJobOptions.Add(o.first.c_str());
        m_arrJobOptions.Add(o.second.c_str());
    }
    if (QPrintEngine* engine = m_pPrinter->printEngine())
        engine->setProperty(kCupsOptions, options);
    return TRUE;
}

// Reads the printer rather than m_work, since Apply may have widened the margins or kept the job's
// resolution. Letter at 600 dpi with 18 point margins gives a physical size of 5100 by 6600,
// offsets of 150 and a printable area of 4800 by 6300.
GdiDeviceCaps CPrinterDC::Caps() const
{
    GdiDeviceCaps caps;
    if (!m_pPrinter) return caps;
    const int res = m_pPrinter->resolution();
    const QPageLayout layout = m_pPrinter->pageLayout();
    const QRect full = layout.fullRectPixels(res);
    const QRect paint = layout.paintRectPixels(res);
    caps.nTechnology = DT_RASPRINTER;
    caps.nLogPixelsX = caps.nLogPixelsY = res;
    caps.nHorzRes = paint.width();
    caps.nVertRes = paint.height();
    caps.nPhysicalWidth = full.width();
    caps.nPhysicalHeight = full.height();
    caps.nPhysicalOffsetX = paint.x();
    caps.nPhysicalOffsetY = paint.y();
    caps.nBitsPixel = 24;
    return caps;
}

const char* CPrinterDC::GetDeviceName() const { return m_strDevice; }
