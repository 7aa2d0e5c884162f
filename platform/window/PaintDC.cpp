#include "platform/window/PaintDC.h"
#include "platform/base/private/QtGeometry.h"
#include "platform/window/private/WndBridge.h"
#include "platform/base/Exceptions.h"

void AttachWindowDC(CDC* pDC, CWnd* pWnd)
{
    CWndBridge* b = pWnd ? CWndBridge::FromHandle(pWnd->m_hWnd) : nullptr;
    if (!b) return;
    QPointer<QWidget> w(b->Widget());
    QImage& img = b->Backing();
    // No image for the window's size: no device context, as the framework reports it.
    if (img.isNull()) throw CResourceException();
    pDC->AttachImage(&img, [w](const CRect& rc) {
        // The window shows the drawn pixels at its next paint, which only copies the image.
        if (w) w->update(ToQRect(rc));
    });
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    AttachWindowDC(this, pWnd);
}

CClientDC::~CClientDC()
{
    if (CWnd::IsWindowHandle(m_hWnd)) Flush();
    DetachSurface();
}

CPaintDC::CPaintDC(CWnd* pWnd) : CClientDC(pWnd)
{
    m_ps.hdc = m_hDC;
    m_ps.fErase = FALSE;
    m_ps.rcPaint = RECT{0, 0, 0, 0};
    CWndBridge* b = pWnd ? CWndBridge::FromHandle(pWnd->m_hWnd) : nullptr;
    if (b) {
        QRect r = b->m_rcInvalid.isValid() ? b->m_rcInvalid : b->Widget()->rect();
        m_ps.rcPaint = FromQRect(r);
    }
}
