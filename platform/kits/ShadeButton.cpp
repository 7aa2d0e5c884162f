/*
 * Paints an owner-drawn button from four generated face images, one per state. DrawItem turns the
 * item state into a face number and asks FaceImage for the picture, which runs MakeFaces when the
 * kept images have another size than the button. SetShade empties the images, so the next draw
 * builds them anew from the new settings. PreSubclassWindow settles check mode before the first
 * draw, and that flag then decides whether a checked button looks pressed and which icon
 * CurrentIcon picks.
 */
#include "platform/kits/ShadeButton.h"
#include "platform/gdi/Dc.h"
#include "platform/window/private/IconData.h"
#include "platform/window/SysColor.h"
#include "platform/window/private/WndBridge.h"
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CShadeButton, CButton)

CShadeButton::CShadeButton() : m_pFaces(new QImage[4]) {}
CShadeButton::~CShadeButton() = default;

void CShadeButton::SetShade(UINT shadeID, BYTE granularity, BYTE highlight, BYTE coloring, COLORREF color)
{
    m_nShadeID = shadeID;
    m_nGranularity = granularity;
    m_nHighlight = highlight;
    // The cap keeps the button colour's share, 100 - k in MakeFaces, from going negative.
    m_nColoring = std::min<BYTE>(coloring, 100);
    m_crColor = color;
    // An empty image is 0 pixels wide, so the size test in FaceImage fails at the next draw and
    // all four are made again.
    for (int i = 0; i < 4; i++) m_pFaces[i] = QImage();
    Invalidate(FALSE);
}

void CShadeButton::SetTextFont(CFont* pFont)
{
    m_pTextFont = pFont;
    Invalidate(FALSE);
}

void CShadeButton::PreSubclassWindow()
{
    // The type has to be read before BS_OWNERDRAW replaces it in the same bits; afterwards a check
    // box could no longer be told from a push button.
    const UINT nType = GetButtonStyle() & BS_TYPEMASK;
    m_bCheckMode = nType == BS_CHECKBOX || nType == BS_AUTOCHECKBOX;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    if (QWidget* w = GetQWidget()) {
        // With this attribute Qt repaints the widget when the mouse enters or leaves, which lets
        // the hot face come and go.
        w->setAttribute(Qt::WA_Hover, true);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setCheckable(m_bCheckMode);
    }
    CButton::PreSubclassWindow();
}

static int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Builds the normal face pixel by pixel and derives the other three from it. The ground colour is
// a percentage mix: with m_nColoring 25, a button red of 200 and a colour red of 100 give (200 x
// 75 + 100 x 25) / 100 = 175.
void CShadeButton::MakeFaces(int cx, int cy)
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    int k = m_nColoring;
    int r0 = (GetRValue(face) * (100 - k) + GetRValue(m_crColor) * k) / 100;
    int g0 = (GetGValue(face) * (100 - k) + GetGValue(m_crColor) * k) / 100;
    int b0 = (GetBValue(face) * (100 - k) + GetBValue(m_crColor) * k) / 100;
    QImage base(cx, cy, QImage::Format_RGB32);
    // A fixed seed: the same button looks the same every time it is drawn.
    uint32_t seed = 0x9E3779B9u ^ (uint32_t)(cx * 131 + cy);
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < cy; y++) {
        QRgb* row = (QRgb*)base.scanLine(y);
        // Runs from 0 at the first row to 1 at the last; a single row would divide by zero, so it
        // takes 0.
        double fy = cy > 1 ? (double)y / (cy - 1) : 0.0;
        for (int x = 0; x < cx; x++) {
            double fx = cx > 1 ? (double)x / (cx - 1) : 0.0;
            double v = 0.0;         // -1 dark .. +1 light
            switch (m_nShadeID) {
            case SHS_DIAGSHADE: v = 1.0 - (fx + fy); break;
            case SHS_HSHADE: v = 1.0 - 2.0 * fx; break;
            case SHS_VSHADE: v = 1.0 - 2.0 * fy; break;
            case SHS_HBUMP: v = std::cos(pi * (fx - 0.5)) * 2.0 - 1.0; break;
            case SHS_VBUMP: v = std::cos(pi * (fy - 0.5)) * 2.0 - 1.0; break;
            // Dark at the corners, -0.9, and lightest in the middle, (0.8 + 0.2) x 1.6 - 0.9 =
            // 0.7.
            case SHS_SOFTBUMP: v = (std::sin(pi * fy) * 0.8 + std::sin(pi * fx) * 0.2) * 1.6 - 0.9; break;
            // Falls from 0.7 to about 0.2 over the upper half, then jumps to -0.3 and falls on to
            // -0.8; the jump makes the hard crease.
            case SHS_HARDBUMP: v = fy < 0.5 ? 0.7 - fy : -0.3 - (fy - 0.5); break;
            case SHS_METAL: v = std::sin(fx * pi * 6.0 + fy * pi * 2.0) * 0.5; break;
            default: v = 0.0; break;
            }
            int n = 0;
            if (m_nGranularity) {
                seed = seed * 1664525u + 1013904223u;
                // Noise from -granularity to +granularity: at 8, the remainder by 17 is 0 to 16,
                // less 8 is -8 to 8.
                n = (int)((seed >> 16) % (2u * m_nGranularity + 1u)) - (int)m_nGranularity;
            }
            // One offset goes to red, green and blue alike, so the shade changes the brightness by
            // up to 24 levels, plus noise.
            int d = (int)(v * 24.0) + n;
            row[x] = qRgb(Clamp255(r0 + d), Clamp255(g0 + d), Clamp255(b0 + d));
        }
    }
    m_pFaces[0] = base;
    QImage hot = base.copy();
    // Flipped top to bottom, so a face lit from above looks lit from below, that is, sunken; the
    // loop also darkens it to 92 percent.
    QImage down = base.mirrored(false, true);
    QImage off = base.copy();
    for (int y = 0; y < cy; y++) {
        QRgb* h = (QRgb*)hot.scanLine(y);
        QRgb* d = (QRgb*)down.scanLine(y);
        QRgb* o = (QRgb*)off.scanLine(y);
        for (int x = 0; x < cx; x++) {
            int lift = m_nHighlight;
            // The highlight is a share of the way left to white: at 10 percent, 200 becomes 200 +
            // 55 x 10 / 100 = 205.
            h[x] = qRgb(Clamp255(qRed(h[x]) + (255 - qRed(h[x])) * lift / 100),
                        Clamp255(qGreen(h[x]) + (255 - qGreen(h[x])) * lift / 100),
                        Clamp255(qBlue(h[x]) + (255 - qBlue(h[x])) * lift / 100));
            d[x] = qRgb(qRed(d[x]) * 92 / 100, qGreen(d[x]) * 92 / 100, qBlue(d[x]) * 92 / 100);
            int grey = (qRed(o[x]) * 30 + qGreen(o[x]) * 59 + qBlue(o[x]) * 11) / 100;
            // Halfway to white, so a disabled face looks washed out: grey 100 becomes 177.
            grey = (grey + 255) / 2;
            o[x] = qRgb(grey, grey, grey);
        }
    }
    m_pFaces[1] = hot;
    m_pFaces[2] = down;
    m_pFaces[3] = off;
}

// One size is kept at a time. The returned reference points into the button's own array, and a
// later call with another size replaces the picture behind it.
const QImage& CShadeButton::FaceImage(int nState, int cx, int cy)
{
    if (nState < 0 || nState > 3) nState = 0;
    if (m_pFaces[0].width() != cx || m_pFaces[0].height() != cy) MakeFaces(std::max(cx, 1), std::max(cy, 1));
    return m_pFaces[nState];
}

HICON CShadeButton::CurrentIcon() const
{
    if (m_bCheckMode && m_hIconOut && GetCheck() != BST_CHECKED) return m_hIconOut;
    return m_hIcon;
}

void CShadeButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC) return;
    CRect rc(lpDIS->rcItem);
    bool bPressed = (lpDIS->itemState & ODS_SELECTED) != 0 || (m_bCheckMode && GetCheck() == BST_CHECKED);
    bool bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    bool bHot = (lpDIS->itemState & ODS_HOTLIGHT) != 0;
    // Disabled wins over pressed, and pressed over hot.
    int nState = bDisabled ? 3 : bPressed ? 2 : bHot ? 1 : 0;
    const QImage& face = FaceImage(nState, rc.Width(), rc.Height());

    // The face and icon go to the DC's surface through a painter of their own, so the DC's earlier
    // drawing is flushed first.
    pDC->Flush();
    if (QImage* surface = pDC->GetSurfaceImage()) {
        QPainter p(surface);
        p.drawImage(rc.left, rc.top, face);
        if (HICON hIcon = CurrentIcon()) {
            QPixmap pm = PixmapFromIcon(hIcon);
            p.drawPixmap(rc.left + 4 + (bPressed ? 1 : 0), rc.top + (rc.Height() - pm.height()) / 2 + (bPressed ? 1 : 0), pm);
        }
    }
    // The frame: raised, or sunken while pressed; the default button gets a dark outline.
    CRect r = rc;
    if (lpDIS->itemState & ODS_DEFAULT) {
        pDC->Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
        r.DeflateRect(1, 1);
    }
    if (bPressed) {
        pDC->Draw3dRect(&r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }

    CString text;
    GetWindowText(text);
    CFont* pFont = m_pTextFont ? m_pTextFont : GetFont();
    CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bDisabled ? GetSysColor(COLOR_GRAYTEXT) : m_crText);
    CRect rt = rc;
    // Leaves out the icon's 4-pixel margin and 16 pixels of width, so the caption is centred in
    // the rest.
    if (m_hIcon) rt.left += 4 + 16;
    if (bPressed) rt.OffsetRect(1, 1);
    pDC->DrawText(text, &rt, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOld) pDC->SelectObject(pOld);
    if ((lpDIS->itemState & ODS_FOCUS) && !bDisabled) {
        CRect rf = rc;
        rf.DeflateRect(4, 4);
        pDC->DrawFocusRect(&rf);
    }
}
