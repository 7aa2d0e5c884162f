#include "platform/print/PrinterDC.h"
#include "platform/print/CupsPrinter.h"
#include "platform/print/Printers.h"
#include "platform/base/Cp1252.h"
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

CPrinterDC::CPrinterDC() = default;
CPrinterDC::~CPrinterDC() = default;

BOOL CPrinterDC::CreateDC(const char* pszDevice, const DEVMODE* pDevMode, size_t nDevModeSize)
{
    DeleteDC();
    std::string name = Cp1252ToUtf8(CString(pszDevice ? pszDevice : ""));
    auto facts = std::make_unique<Facts>();
    static_cast<cupsprint::PrinterFacts&>(*facts) = cupsprint::LoadFacts(name.c_str());
    if (!facts->bFound) return FALSE;
    m_pFacts = std::move(facts);
    m_strDevice = pszDevice;
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pPrinter->setPrinterName(QString::fromUtf8(name.c_str()));
    std::vector<BYTE> work(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    DEVMODE* pWork = reinterpret_cast<DEVMODE*>(work.data());
    cupsprint::FillDefaults(*m_pFacts, pWork);
    if (IsValidDevMode(pDevMode, nDevModeSize)) cupsprint::MergeDevMode(*m_pFacts, pDevMode, pWork);
    if (!Apply(pWork)) {
        DeleteDC();
        return FALSE;
    }
    return TRUE;
}

BOOL CPrinterDC::CreateFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    CString device;
    if (!ReadDevNames(hDevNames, nullptr, &device, nullptr)) return FALSE;
    const DEVMODE* p = (const DEVMODE*)GlobalLock(hDevMode);
    BOOL bOk = CreateDC(device, p, p ? GlobalSize(hDevMode) : 0);
    if (p) GlobalUnlock(hDevMode);
    return bOk;
}

BOOL CPrinterDC::ResetDC(const DEVMODE* pDevMode, size_t nDevModeSize)
{
    if (!m_pPrinter || !IsValidDevMode(pDevMode, nDevModeSize)) return FALSE;
    std::vector<BYTE> work(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    DEVMODE* pWork = reinterpret_cast<DEVMODE*>(work.data());
    cupsprint::FillDefaults(*m_pFacts, pWork);
    cupsprint::MergeDevMode(*m_pFacts, pDevMode, pWork);
    return Apply(pWork);
}

void CPrinterDC::DeleteDC()
{
    m_pPrinter.reset();
    m_pFacts.reset();
    m_strDevice.Empty();
    m_arrJobOptions.RemoveAll();
}

BOOL CPrinterDC::Apply(const DEVMODE* p)
{
    QPageSize size;
    if (p->dmPaperSize == DMPAPER_LETTER) size = QPageSize(QPageSize::Letter);
    else if (p->dmPaperSize == DMPAPER_A4) size = QPageSize(QPageSize::A4);
    else size = QPageSize(QSizeF(p->dmPaperWidth / 10.0, p->dmPaperLength / 10.0),
                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (!size.isValid()) return FALSE;
    const bool bLandscape = p->dmOrientation == DMORIENT_LANDSCAPE;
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
        if (unit != QPageLayout::Point) least = QPageLayout(size, layout.orientation(), least, unit).marginsPoints();
        m_pPrinter->setPageMargins(QMarginsF(std::max(ours.left(), least.left()), std::max(ours.top(), least.top()),
                                             std::max(ours.right(), least.right()),
                                             std::max(ours.bottom(), least.bottom())),
                                   QPageLayout::Point);
    }
    m_pPrinter->setResolution(p->dmPrintQuality > 0 ? p->dmPrintQuality : m_pFacts->nDpiX);
    m_pPrinter->setCopyCount(std::max<int>(1, p->dmCopies));
    m_pPrinter->setCollateCopies(p->dmCollate == DMCOLLATE_TRUE);
    m_pPrinter->setColorMode(p->dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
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

int CPrinterDC::GetDeviceCaps(int nIndex) const
{
    if (!m_pPrinter) return 0;
    const int res = m_pPrinter->resolution();
    const QPageLayout layout = m_pPrinter->pageLayout();
    const QRect full = layout.fullRectPixels(res);
    const QRect paint = layout.paintRectPixels(res);
    switch (nIndex) {
    case DRIVERVERSION: return 0x0100;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZSIZE: return (int)(paint.width() * 25.4 / res + 0.5);
    case VERTSIZE: return (int)(paint.height() * 25.4 / res + 0.5);
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case ASPECTX: case ASPECTY: return res;
    case ASPECTXY: return (int)(res * 1.41421356 + 0.5);
    case LOGPIXELSX: case LOGPIXELSY: return res;
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.x();
    case PHYSICALOFFSETY: return paint.y();
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    default: return 0;
    }
}

const char* CPrinterDC::GetDeviceName() const { return m_strDevice; }
