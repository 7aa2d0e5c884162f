// The non-client area of a window on Qt: the widget is the whole window, and the window's
// WM_NCCALCSIZE answer says which part of it is the client area. The rest is the frame, which
// the window paints in WM_NCPAINT and whose mouse input arrives as the WM_NC* messages.
#include "platform/window/private/WndBridge.h"
#include "platform/window/private/WndScroll.h"
#include "platform/base/private/QtGeometry.h"
#include <QMenuBar>
#include <algorithm>

QRect CWndBridge::ClientArea() const
{
    QWidget* w = Widget();
    if (!w) return QRect();
    // Kept within the widget whatever its size: an empty area sits at a corner inside it.
    const int cx = w->width(), cy = w->height();
    const int l = std::min(m_ncMargins.left(), cx), t = std::min(m_ncMargins.top(), cy);
    const int r = std::max(l, cx - m_ncMargins.right()), b = std::max(t, cy - m_ncMargins.bottom());
    return QRect(l, t, r - l, b - t);
}

// The window's rectangle in its parent's client coordinates (the screen's for a top-level window).
static QRect WindowRectInParent(const QWidget* w)
{
    if (w->isWindow()) return w->geometry();
    const CWndBridge* pb = CWndBridge::FromWidget(w->parentWidget());
    return QRect(w->pos() - (pb ? pb->ClientOrigin() : QPoint(0, 0)), w->size());
}

bool CWndBridge::CalcClientArea(bool bCreating)
{
    QWidget* w = Widget();
    if (!w) return false;
    const QRect rcOld = ClientArea();
    const QRect rcWnd = WindowRectInParent(w);
    const RECT rcWindow = FromQRect(rcWnd);
    RECT rcAnswer = rcWindow;
    // Standard controls keep their own frames; windows that paint themselves are asked.
    if (m_kind == WndKind::Custom && m_pWnd) {
        if (bCreating) {
            DeliverMessage(WM_NCCALCSIZE, FALSE, (LPARAM)&rcAnswer, nullptr);
        } else {
            NCCALCSIZE_PARAMS params = {};
            params.rgrc[0] = rcWindow;
            params.rgrc[1] = rcWindow;
            params.rgrc[2] = FromQRect(rcOld.translated(rcWnd.topLeft()));
            WINDOWPOS wp = {Handle(), nullptr, rcWnd.x(), rcWnd.y(), rcWnd.width(), rcWnd.height(), SWP_NOZORDER};
            params.lppos = &wp;
            DeliverMessage(WM_NCCALCSIZE, TRUE, (LPARAM)&params, nullptr);
            rcAnswer = params.rgrc[0];
        }
    }
    if (!Widget()) return false;
    // The answer may be anything: it is taken only as far as it lies inside the window.
    auto inside = [](long long v, long long lo, long long hi) { return (int)std::clamp(v, lo, hi); };
    const long long cx = w->width(), cy = w->height();
    const int l = inside((long long)rcAnswer.left - rcWindow.left, 0, cx);
    const int t = inside((long long)rcAnswer.top - rcWindow.top, 0, cy);
    const int r = inside((long long)rcAnswer.right - rcWindow.left, l, cx);
    const int b = inside((long long)rcAnswer.bottom - rcWindow.top, t, cy);
    m_ncMargins = QMargins(l, t, (int)cx - r, (int)cy - b);
    const QRect rcNew = ClientArea();
    if (rcNew == rcOld) return false;
    // Children stand in the client area: they move with its corner.
    const QPoint shift = rcNew.topLeft() - rcOld.topLeft();
    if (!bCreating && !shift.isNull()) {
        for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!k->isWindow() && CWndBridge::FromWidget(k)) k->move(k->pos() + shift);
    }
    LayoutWindowScrollBars(this);
    m_bNcPaintPending = true;
    return true;
}

// The default answer: the menu bar at the top of a window belongs to its frame.
static bool NcCalcSizeDefault(CWndBridge* b, UINT, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    RECT* pRect = (RECT*)lParam;             // rgrc[0] leads NCCALCSIZE_PARAMS
    if (!pRect) return true;
    const long long nTop = (long long)pRect->top + b->MenuBarHeight(pRect->right - pRect->left);
    pRect->top = (LONG)std::min(nTop, (long long)pRect->bottom);
    return true;
}

static bool NcHitTestDefault(CWndBridge* b, UINT, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    const QPoint pt = w->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    if (!w->rect().contains(pt)) *pResult = HTNOWHERE;
    else if (b->ClientArea().contains(pt)) *pResult = HTCLIENT;
    else *pResult = HTBORDER;
    return true;
}

bool NonClientDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NCCALCSIZE) return NcCalcSizeDefault(b, message, wParam, lParam, pResult);
    if (message == WM_NCHITTEST) return NcHitTestDefault(b, message, wParam, lParam, pResult);
    // WM_NCPAINT: a frame without a class to draw it shows what the window's image holds.
    *pResult = 0;
    return message == WM_NCPAINT;
}

UINT NonClientMouseMessage(UINT nClientMessage)
{
    switch (nClientMessage) {
    case WM_MOUSEMOVE: return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN: return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP: return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK: return WM_NCLBUTTONDBLCLK;
    case WM_RBUTTONDOWN: return WM_NCRBUTTONDOWN;
    case WM_RBUTTONUP: return WM_NCRBUTTONUP;
    case WM_RBUTTONDBLCLK: return WM_NCRBUTTONDBLCLK;
    case WM_MBUTTONDOWN: return WM_NCMBUTTONDOWN;
    case WM_MBUTTONUP: return WM_NCMBUTTONUP;
    case WM_MBUTTONDBLCLK: return WM_NCMBUTTONDBLCLK;
    default: return 0;
    }
}

void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnNcPaint() { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
