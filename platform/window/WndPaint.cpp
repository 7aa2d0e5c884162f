// The drawing side of the window layer: the backing image that WM_ERASEBKGND and WM_PAINT draw
// into, and the standard answers to the font and colour messages.
#include "platform/window/WndBridge.h"
#include <QPainter>

bool FontDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_GETFONT) {
        *pResult = (LRESULT)b->m_pFont;
        return true;
    }
    b->m_pFont = (CFont*)wParam;
    return true;
}

bool EraseDefault(CWndBridge* b, WPARAM wParam, LRESULT* pResult)
{
    QImage& img = b->Backing();
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0xF0, 0xF0, 0xF0));
    *pResult = TRUE;
    return true;
}

bool CtlColorDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    return true;
}

void PrepareStandardPaint(CWndBridge* b)
{
}

void DeleteOwnedRegion(CWndBridge* b)
{
}

void CWndBridge::RenderMessagesIntoBacking()
{
    QWidget* w = Widget();
    if (!w || !m_pWnd) return;
    Backing();
    bool bErase = m_bErasePending;
    m_bErasePending = false;
    m_bPaintPending = false;
    if (bErase) DeliverMessage(WM_ERASEBKGND, 0, 0, nullptr);
    if (m_pWnd) DeliverMessage(WM_PAINT, 0, 0, nullptr);
    m_rcInvalid = QRect();
}
