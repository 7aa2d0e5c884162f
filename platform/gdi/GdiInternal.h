#pragma once
// What stands behind the drawing handles; only the drawing layer's own files include this.
#include "platform/gdi/GdiTypes.h"
#include <QImage>
#include <QRegion>
#include <climits>
#include <cstdlib>
#include <memory>

struct GdiPen final : HPEN__
{
    UINT nStyle = PS_SOLID;                 // style with end-cap, join and type bits
    int nWidth = 0;                         // logical units; 0 = one pixel whatever the mapping
    COLORREF crColor = 0;
    int Style() const { return (int)(nStyle & PS_STYLE_MASK); }
};

struct GdiBrush final : HBRUSH__
{
    UINT nStyle = BS_SOLID;
    COLORREF crColor = 0;
    int nHatch = 0;
};

struct GdiFont final : HFONT__
{
    LOGFONT lf{};
};

struct GdiRegion final : HRGN__
{
    QRegion rgn;                            // device pixels, banded as the platform keeps them
};

struct FreeDeleter { void operator()(uint8_t* p) const { std::free(p); } };

// A bitmap: rows of 24-bit (B, G, R) or 32-bit (B, G, R, unused) pixels, each row padded to
// 4 bytes. A bottom-up DIB keeps its last row first in memory, as the platform does.
struct GdiBitmap final : HBITMAP__
{
    int nWidth = 0;
    int nHeight = 0;
    int nBitsPixel = 32;
    int nStride = 0;
    bool bBottomUp = false;
    bool bDibSection = false;
    bool bDefault = false;                  // the 1 x 1 bitmap a new memory context holds
    uint8_t* pBits = nullptr;
    std::unique_ptr<uint8_t, FreeDeleter> storage;
    QImage image;                           // the same memory in memory row order

    int BytesPixel() const { return nBitsPixel / 8; }
    uint8_t* Row(int y) { return pBits + (size_t)(bBottomUp ? nHeight - 1 - y : y) * (size_t)nStride; }
    const uint8_t* Row(int y) const
    {
        return pBits + (size_t)(bBottomUp ? nHeight - 1 - y : y) * (size_t)nStride;
    }
};

// Makes a bitmap of the given size and depth (24 or 32); null when the size is not possible.
GdiBitmap* GdiNewBitmap(int nWidth, int nHeight, int nBitsPixel, bool bBottomUp, bool bDibSection);

inline GdiPen* AsPen(HGDIOBJ h) { return h && h->m_nObjType == OBJ_PEN ? static_cast<GdiPen*>(h) : nullptr; }
inline GdiBrush* AsBrush(HGDIOBJ h) { return h && h->m_nObjType == OBJ_BRUSH ? static_cast<GdiBrush*>(h) : nullptr; }
inline GdiFont* AsFont(HGDIOBJ h) { return h && h->m_nObjType == OBJ_FONT ? static_cast<GdiFont*>(h) : nullptr; }
inline GdiRegion* AsRegion(HGDIOBJ h) { return h && h->m_nObjType == OBJ_REGION ? static_cast<GdiRegion*>(h) : nullptr; }
inline GdiBitmap* AsBitmap(HGDIOBJ h) { return h && h->m_nObjType == OBJ_BITMAP ? static_cast<GdiBitmap*>(h) : nullptr; }

// Selection bookkeeping: an object deleted while a context holds it is freed when the last
// context lets it go.
void GdiAddRef(HGDIOBJ h);
void GdiRelease(HGDIOBJ h);

// Packed colours: COLORREF is 0x00BBGGRR, pixels are read and written as 0x00RRGGBB.
inline uint32_t ColorToPixel(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p)
{
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Between RECT's exclusive right and bottom and QRect's inclusive ones by the corners, so a
// rectangle wider or taller than an int converts without overflowing (its width is never formed).
inline int ClampToInt(long long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : (int)v; }
inline QRect ToQRect(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(ClampToInt((long long)r - 1), ClampToInt((long long)b - 1)));
}
inline QRect ToQRect(const RECT& rc) { return ToQRect(rc.left, rc.top, rc.right, rc.bottom); }
inline RECT FromQRect(const QRect& q)
{
    return RECT{q.left(), q.top(), ClampToInt((long long)q.right() + 1), ClampToInt((long long)q.bottom() + 1)};
}

// The pixels of the ellipse inside l..r-1, t..b-1: a pixel belongs when its centre lies inside
// the ellipse, so the shape is symmetric about both axes of the rectangle. With pLimit only the
// part inside it is made (drawing huge ellipses costs what the surface shows).
QRegion GdiEllipseRegion(int l, int t, int r, int b, const QRect* pLimit = nullptr);
// A region from rectangles sorted top to bottom and left to right that do not overlap; equal
// neighbouring bands are joined as the platform does.
QRegion GdiRegionFromRects(const QRect* pRects, int nCount);
int GdiRegionType(const QRegion& rgn);

#include <QFont>
#include <QString>

// A LOGFONT made real at one device height: the Qt font, its metrics and the advance of every
// character of the code page. Made once per LOGFONT and size, then shared and never changed.
struct GdiFontFace
{
    QFont font;
    int nEmPixels = 0;
    int nAscent = 0;
    int nDescent = 0;
    int nInternalLeading = 0;
    int nExternalLeading = 0;
    int nAveCharWidth = 0;
    int nMaxCharWidth = 0;
    int nWeight = FW_NORMAL;
    int anAdvance[256] = {};
    int Height() const { return nAscent + nDescent; }
    LOGFONT lf{};                    // as selected, heights in logical units
};

// lf with its height and width already in device units.
const GdiFontFace* GdiRealizeFont(const LOGFONT& lfDevice);
// The text of one code-page byte.
QChar GdiCharOf(unsigned char ch);
