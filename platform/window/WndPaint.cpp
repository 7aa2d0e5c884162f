// The drawing side of the window layer: the backing image that WM_ERASEBKGND and WM_PAINT draw
// into, owner-drawn controls, window regions, and the standard answers to the font and colour
// messages.
#include "platform/window/private/WndBridge.h"
#include "platform/base/private/QtGeometry.h"
#include "platform/window/Controls.h"
#include "platform/window/private/IconData.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/private/GdiInternal.h"   // the Qt font a CFont stands for, and region pixels
#include "platform/gdi/private/GdiQt.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>

static QFont QtFontOf(CFont* pFont)
{
    GdiFont* f = pFont ? AsFont(pFont->m_hObject) : nullptr;
    if (!f) return QFont();
    LOGFONT lf = f->lf;
    // Font heights are in the screen's pixels for windows.
    if (const GdiFontFace* face = GdiRealizeFont(lf)) return face->font;
    return QFont();
}

bool FontDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_GETFONT) {
        *pResult = b->m_pFont ? (LRESULT)b->m_pFont->m_hObject : 0;
        return true;
    }
    HFONT hFont = (HFONT)wParam;
    b->m_pFont = hFont ? CFont::FromHandle(hFont) : nullptr;
    if (QWidget* w = b->Widget()) {
        if (b->m_pFont) {
            QFont font = QtFontOf(b->m_pFont);
            GdiFont* gf = AsFont(b->m_pFont->m_hObject);
            const GdiFontFace* face = gf ? GdiRealizeFont(gf->lf) : nullptr;
            if (b->m_kind == WndKind::MultiEdit && face && font.pixelSize() > 0) {
                // A multi-line edit steps its lines by the font's height, as text measured on a
                // device context of the edit does; Qt adds leading, so the face is made to fit.
                while (font.pixelSize() > 1 && QFontMetrics(font).lineSpacing() > face->Height())
                    font.setPixelSize(font.pixelSize() - 1);
            }
            w->setFont(font);
        }
        if (lParam) b->MarkInvalid(w->rect(), true);
    }
    return true;
}

bool EraseDefault(CWndBridge* b, WPARAM wParam, LRESULT* pResult)
{
    // Buttons have no class background: each kind paints what it needs while it paints, so
    // the default erase leaves what lies beneath (a transparent check box shows the skin).
    switch (b->m_kind) {
    case WndKind::PushButton: case WndKind::CheckBox: case WndKind::RadioButton: case WndKind::GroupBox:
        *pResult = FALSE;
        return true;
    default:
        break;
    }
    // The window's background: the dialog face for dialogs and controls, white otherwise.
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    QWidget* w = b->Widget();
    if (pDC && w) {
        bool bDialog = w->isWindow() || b->m_kind != WndKind::Custom;
        COLORREF cr = bDialog ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
        pDC->FillSolidRect(0, 0, w->width(), w->height(), cr);
    }
    *pResult = TRUE;
    return true;
}

bool CtlColorDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    return true;
}

static UINT CtlColorMessage(WndKind kind)
{
    switch (kind) {
    case WndKind::Edit: case WndKind::MultiEdit: return WM_CTLCOLOREDIT;
    case WndKind::Static: case WndKind::IconStatic: return WM_CTLCOLORSTATIC;
    default: return WM_CTLCOLORBTN;
    }
}

void PrepareStandardPaint(CWndBridge* b)
{
    QWidget* w = b->Widget();
    if (!w || !w->parentWidget()) return;
    CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget());
    if (!pb || !pb->m_pWnd || !b->m_pWnd) return;
    // The parent (and through it the control itself) chooses the colours of the control.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    COLORREF crText0 = GetSysColor(COLOR_WINDOWTEXT);
    dc.SetTextColor(crText0);
    UINT msg = CtlColorMessage(b->m_kind);
    LRESULT lr = pb->m_pWnd->SendMessage(msg, (WPARAM)dc.m_hDC, (LPARAM)b->Handle());
    HBRUSH hBrush = (HBRUSH)lr;
    bool bHollow = hBrush && hBrush == (HBRUSH)GetStockObject(NULL_BRUSH);
    bool bTransparent = bHollow || dc.GetBkMode() == TRANSPARENT;
    QPalette pal = w->palette();
    COLORREF crText = dc.GetTextColor();
    QColor text = ToQColor(crText);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    bool bEdit = b->m_kind == WndKind::Edit || b->m_kind == WndKind::MultiEdit;
    if (bTransparent) {
        // Only the background goes: a check box keeps its white box.
        pal.setColor(bEdit ? QPalette::Base : QPalette::Window, Qt::transparent);
    }
    // Setting the same colours again would only ask for another paint.
    if (pal != w->palette()) w->setPalette(pal);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        if (e->viewport()->autoFillBackground() == bTransparent) e->viewport()->setAutoFillBackground(!bTransparent);
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (bTransparent) e->setFrame(false);
    }
}

void DeleteOwnedRegion(CWndBridge* b)
{
    if (b->m_pRgn) {
        DeleteObject(b->m_pRgn->m_hObject);
        b->m_pRgn->m_hObject = nullptr;
        delete b->m_pRgn;
        b->m_pRgn = nullptr;
    }
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    if (!m_pBridge) return 0;
    QWidget* w = GetQWidget();
    DeleteOwnedRegion(m_pBridge);
    GdiRegion* r = AsRegion(hRgn);
    if (!r) {
        w->clearMask();
    } else {
        m_pBridge->m_pRgn = new CRgn;
        m_pBridge->m_pRgn->m_hObject = hRgn;
        // The window's shape: input and painting outside the region go to what lies behind.
        w->setMask(r->rgn);
    }
    if (bRedraw) Invalidate(TRUE);
    return 1;
}

CDC* CWnd::GetDC()
{
    if (!m_pBridge) return nullptr;
    try {
        return new CClientDC(this);
    } catch (const CResourceException&) {
        return nullptr;                 // the platform's answer when a window has no context
    }
}

CDC* CWnd::GetWindowDC()
{
    if (!m_pBridge) return nullptr;
    try {
        return new CWindowDC(this);
    } catch (const CResourceException&) {
        return nullptr;
    }
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC) return 0;
    delete pDC;
    return 1;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    HFONT h = (HFONT)const_cast<CWnd*>(this)->SendMessage(WM_GETFONT);
    return h ? CFont::FromHandle(h) : nullptr;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    CDC* pDC = CDC::FromHandle(hDC);
    if (!pDC || !hIcon) return FALSE;
    pDC->Flush();
    QImage* img = pDC->GetSurfaceImage();
    if (!img) return FALSE;
    CPoint pt(x, y);
    pDC->LPtoDP(&pt);
    QPainter p(img);
    p.drawPixmap(pt.x, pt.y, PixmapFromIcon(hIcon));
    return TRUE;
}

// The frame of a group box as the button class draws it: an etched rectangle from half the
// caption's height down, broken for the caption 8 pixels from the left.
static void PaintGroupBoxFrame(CWndBridge* b, CDC& dc)
{
    QWidget* w = b->Widget();
    CString strText = CString(b->property("wndText").toByteArray().toStdString());
    CFont* pOldFont = b->m_pFont ? dc.SelectObject(b->m_pFont) : nullptr;
    const CSize sz = dc.GetTextExtent(strText.IsEmpty() ? CString("X") : strText);
    const int cx = w->width(), cy = w->height();
    const int y = sz.cy / 2;
    const int x0 = 8, x1 = strText.IsEmpty() ? x0 : x0 + sz.cx + 4;
    CPen penShadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen penLight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int k = 0; k < 2; k++) {
        CPen* pOld = dc.SelectObject(k == 0 ? &penShadow : &penLight);
        dc.MoveTo(x0, y + k);
        dc.LineTo(k, y + k);
        dc.LineTo(k, cy - 2 + k);
        dc.LineTo(cx - 2 + k, cy - 2 + k);
        dc.LineTo(cx - 2 + k, y + k);
        dc.LineTo(x1, y + k);
        dc.SelectObject(pOld);
    }
    if (!strText.IsEmpty()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(w->isEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        dc.TextOut(x0 + 2, 0, strText);
    }
    if (pOldFont) dc.SelectObject(pOldFont);
}

bool PaintDefault(CWndBridge* b, UINT, WPARAM, LPARAM, LRESULT* pResult)
{
    *pResult = 0;
    if (b->m_kind == WndKind::GroupBox && b->m_pWnd) {
        CClientDC dc(b->m_pWnd);
        PaintGroupBoxFrame(b, dc);
    }
    return true;
}

void CWndBridge::RenderBackgroundIntoBacking()
{
    QWidget* w = Widget();
    QImage& img = Backing();
    if (!w || !m_pWnd || img.isNull()) return;
    if (w->parentWidget()) {
        // A control draws over what its parent shows beneath it.
        if (CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget())) {
            QImage& parentImg = pb->Backing();
            QPoint at = w->mapTo(pb->Widget(), QPoint(0, 0));
            QPainter p(&img);
            p.drawImage(QPoint(0, 0), parentImg, QRect(at, w->size()));
        }
    }
    if (ClassHandles(WM_ERASEBKGND)) {
        CClientDC dc(m_pWnd);
        DeliverMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC, 0, nullptr);
    }
}

void PaintBackgroundUnderQt(CWndBridge* b, QWidget* pTarget)
{
    if (!b->ClassHandles(WM_ERASEBKGND) || !pTarget) return;
    b->RenderBackgroundIntoBacking();
    const QImage& img = b->Backing();
    if (img.isNull()) return;
    const QPoint at = pTarget == b->Widget() ? QPoint(0, 0) : pTarget->mapTo(b->Widget(), QPoint(0, 0));
    QPainter p(pTarget);
    p.drawImage(-at, img);
}

void CWndBridge::RenderMessagesIntoBacking()
{
    QWidget* w = Widget();
    if (!w || !m_pWnd) return;
    QImage& img = Backing();
    bool bErase = m_bErasePending;
    const bool bPaint = m_bPaintPending;
    m_bErasePending = false;
    m_bPaintPending = false;
    if (img.isNull()) {
        m_rcInvalid = QRect();
        return;                         // a window beyond the desktop's size is not painted
    }
    if (m_kind != WndKind::Custom) {
        RenderBackgroundIntoBacking();
        if (!m_pWnd) return;
    }
    if (IsOwnerDrawButton()) {
        auto* btn = qobject_cast<QAbstractButton*>(w);
        CClientDC dc(m_pWnd);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = (UINT)m_nID;
        dis.itemAction = ODA_DRAWENTIRE;
        if (btn && btn->isDown()) dis.itemState |= ODS_SELECTED;
        if (!w->isEnabled()) dis.itemState |= ODS_DISABLED;
        if (w->hasFocus()) dis.itemState |= ODS_FOCUS;
        if (auto* pb = qobject_cast<QPushButton*>(w)) {
            if (pb->isDefault()) dis.itemState |= ODS_DEFAULT;
        }
        if (w->underMouse()) dis.itemState |= ODS_HOTLIGHT;
        dis.hwndItem = Handle();
        dis.hDC = dc.m_hDC;
        dis.rcItem = RECT{0, 0, w->width(), w->height()};
        CWndBridge* pb = w->parentWidget() ? CWndBridge::ForWidget(w->parentWidget()) : nullptr;
        if (pb && pb->m_pWnd) pb->m_pWnd->SendMessage(WM_DRAWITEM, (WPARAM)m_nID, (LPARAM)&dis);
        else m_pWnd->OnChildNotify(WM_DRAWITEM, (WPARAM)m_nID, (LPARAM)&dis, nullptr);
    } else {
        bool bClient = true;
        if (m_kind == WndKind::Custom) {
            // The frame first, through a window device context, then the client inside it; a
            // frame redrawn alone leaves the client's pixels as they are.
            bClient = bPaint || m_rcInvalid.isValid();
            if (m_bNcPaintPending) {
                m_bNcPaintPending = false;
                DeliverMessage(WM_NCPAINT, 1, 0, nullptr);
                if (!m_pWnd || !Widget()) return;
            }
        }
        if (bClient && bErase && m_kind == WndKind::Custom) {
            CClientDC dc(m_pWnd);
            DeliverMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC, 0, nullptr);
        }
        if (bClient && m_pWnd) DeliverMessage(WM_PAINT, 0, 0, nullptr);
    }
    m_rcInvalid = QRect();
}
