/*
 * Draws a printer's page on a white image scaled to screen resolution. The constructor and a
 * successful ResetDC both go through Rebuild, which reads the printer's caps, makes a new image
 * and sets the ratio from device units to pixels. The point conversion uses that ratio, so its
 * results hold only until the next ResetDC.
 */
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/gdi/private/DcImpl.h"
#include <QImage>
#include <algorithm>

CPreviewDC::CPreviewDC(CPrinterDC* pPrinterDC, int nScreenDpi)
    : m_pPrinterDC(pPrinterDC), m_nScreenDpi(std::max(1, nScreenDpi)), m_pImage(std::make_unique<QImage>())
{
    m_bPrinting = TRUE;
    Rebuild();
}

CPreviewDC::~CPreviewDC()
{
    // The image member is destroyed before the base class, so the base has to let go of it here.
    DetachSurface();
}

BOOL CPreviewDC::ResetDC(const DEVMODE* pDevMode)
{
    if (!m_pPrinterDC || !m_pPrinterDC->ResetDC(pDevMode)) return FALSE;
    Rebuild();
    return TRUE;
}

void CPreviewDC::Rebuild()
{
    GdiDeviceCaps caps;
    if (m_pPrinterDC && m_pPrinterDC->IsValid()) caps = m_pPrinterDC->Impl()->caps;
    const int nPrinterDpi = std::max(1, caps.nLogPixelsX);
    // A sheet 5100 dots wide at 600 dpi becomes 816 pixels at 96. The floor of 1 keeps the image
    // from being empty when there is no valid printer.
    const int w = std::max(1, MulDiv(caps.nPhysicalWidth, m_nScreenDpi, nPrinterDpi));
    const int h = std::max(1, MulDiv(caps.nPhysicalHeight, m_nScreenDpi, std::max(1, caps.nLogPixelsY)));
    // The drawing state (mapping, objects, clip) is the page's; only the surface is new.
    const DcState st = Impl()->st;
    *m_pImage = QImage(w, h, QImage::Format_RGB32);
    m_pImage->fill(Qt::white);
    AttachImage(m_pImage.get());
    DcImpl* d = Impl();
    d->caps = caps;
    d->bDeviceCaps = true;
    d->nOutNum = m_nScreenDpi;
    d->nOutDen = nPrinterDpi;
    d->ptOutShift = POINT{caps.nPhysicalOffsetX, caps.nPhysicalOffsetY};
    d->st.nMapMode = st.nMapMode;
    d->st.wOrg = st.wOrg;
    d->st.vOrg = st.vOrg;
    d->st.wExt = st.wExt;
    d->st.vExt = st.vExt;
    d->st.bClip = false;
    d->ClipChanged();
    m_bPrinting = TRUE;
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    if (!lpPoint) return;
    const DcImpl* d = Impl();
    // With an origin of 300 and a ratio of 96 / 600, an x of 900 becomes 96.
    lpPoint->x = MulDiv(lpPoint->x - d->st.vOrg.x, d->nOutNum, d->nOutDen);
    lpPoint->y = MulDiv(lpPoint->y - d->st.vOrg.y, d->nOutNum, d->nOutDen);
}

CPoint CPreviewDC::GetScreenViewportOrg() const
{
    return CPoint(Impl()->OutVOrg());
}

CSize CPreviewDC::GetImageSize() const
{
    return CSize(m_pImage->width(), m_pImage->height());
}
