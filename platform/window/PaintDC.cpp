#include "platform/window/PaintDC.h"
#include "platform/base/private/QtGeometry.h"
#include "platform/window/private/WndBridge.h"
#include "platform/base/Exceptions.h"

CClientDC::CClientDC(CWnd* pWnd) : CClientDC(pWnd, false)
{
}

CClientDC::CClientDC(CWnd* pWnd, bool bWholeWindow) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    CWndBridge* b = CWndBridge::FromHandle(m_hWnd);
    if (!b) return;
    QPointer<QWidget> w(b->Widget());
    QImage& img = b->Backing();
    // No image for the window's size: no device context, as the framework reports it.
    if (img.isNull()) throw CResourceException();
    const QRect area = bWholeWindow ? img.rect() : b->ClientArea() & img.rect();
    // The context draws on the area's own pixels of the window's image; the image keeps its
    // size while a context draws on it (see CWndBridge::Backing).
    uchar* pBits = img.bits() + (qsizetype)area.y() * img.bytesPerLine() + (qsizetype)area.x() * (img.depth() / 8);
    m_pArea = area.isEmpty() ? new QImage(1, 1, img.format())
                             : new QImage(pBits, area.width(), area.height(), img.bytesPerLine(), img.format());
    if (area.isEmpty()) m_pArea->fill(Qt::white);
    b->m_nClientDCs++;
    const QPoint at = area.topLeft();
    const bool bShown = !area.isEmpty();
    AttachImage(m_pArea, [w, at, bShown](const CRect& rc) {
        // The window shows the drawn pixels at its next paint, which only copies the image.
        if (w && bShown) w->update(ToQRect(rc).translated(at));
    });
}

CClientDC::~CClientDC()
{
    if (CWnd::IsWindowHandle(m_hWnd)) Flush();
    DetachSurface();
    if (CWndBridge* b = CWndBridge::FromHandle(m_hWnd)) {
        if (m_pArea && b->m_nClientDCs > 0) b->m_nClientDCs--;
    }
    delete m_pArea;
}

CPaintDC::CPaintDC(CWnd* pWnd) : CClientDC(pWnd)
{
    m_ps.hdc = m_hDC;
    m_ps.fErase = FALSE;
    m_ps.rcPaint = RECT{0, 0, 0, 0};
    CWndBridge* b = pWnd ? CWndBridge::FromHandle(pWnd->m_hWnd) : nullptr;
    if (b) {
        // The invalid part of the client area, in client coordinates.
        const QRect area = b->ClientArea();
        QRect r = b->m_rcInvalid.isValid() ? b->m_rcInvalid & area : area;
        m_ps.rcPaint = FromQRect(r.translated(-area.topLeft()));
    }
}
