/*
 * Builds, combines and reports pixel regions, each held as a QRegion inside a GDI object. The free
 * functions do the work on handles, and the CRgn methods forward to them or reach the same object
 * through AsRegion. Rectangles from a region data block and rows from an ellipse both pass through
 * GdiRegionFromRects, which picks a fast or a slow way to build the region. Calls that report a
 * region's kind end in GdiRegionType, so the kind describes the region after any change.
 */
#include "platform/gdi/Rgn.h"
#include "platform/gdi/private/GdiInternal.h"
#include <QPolygon>
#include <cmath>
#include <cstring>
#include <vector>

// Qt merges touching rectangles where its bands allow, so one rectangle means the region is a
// plain box and more than one means a complex shape.
int GdiRegionType(const QRegion& rgn)
{
    if (rgn.isEmpty()) return NULLREGION;
    return rgn.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Region rectangles may be wider or taller than an int (region data comes from files), so they
// are compared by their inclusive edges and never by a width or height.

// True when the rectangles already form valid bands: sorted, one height per band, gaps
// between the rectangles of a band.
static bool IsBanded(const QRect* p, int n)
{
    for (int i = 0; i < n; i++) {
        // One empty rectangle is enough to refuse the list, because Qt's banded form has no place
        // for it.
        if (p[i].isEmpty()) return false;
        if (i == 0) continue;
        const QRect& a = p[i - 1];
        const QRect& b = p[i];
        if (a.top() == b.top()) {
            // Touching neighbours are refused too: after a right edge of 9 the next left must be
            // 11 or more, since 10 would need merging. The sum is done in 64 bits because right
            // may be the largest int.
            if (a.bottom() != b.bottom() || (long long)a.right() + 1 >= b.left()) return false;
        } else if (b.top() <= a.bottom()) {
            return false;
        }
    }
    return true;
}

// Takes rectangles in any order, overlapping or empty, and returns their union. A list that is
// already banded goes to setRects in one step, which matters for ellipses and region data with
// many rows. Null or a count of zero or less gives an empty region.
QRegion GdiRegionFromRects(const QRect* pRects, int nCount)
{
    if (nCount <= 0 || !pRects) return QRegion();
    // setRects does not sort or merge, so a list that breaks the band rules must be added up one
    // rectangle at a time, which is slower but accepts anything.
    if (!IsBanded(pRects, nCount)) {
        QRegion r;
        for (int i = 0; i < nCount; i++)
            if (!pRects[i].isEmpty()) r += pRects[i];
        return r;
    }
    // Join a band into the one above when it touches it and has the same spans.
    std::vector<QRect> out;
    out.reserve((size_t)nCount);
    size_t prevStart = 0, prevEnd = 0;     // the last band in out
    int i = 0;
    while (i < nCount) {
        int j = i;
        while (j < nCount && pRects[j].top() == pRects[i].top()) j++;
        // The first test is false only for the first band, when out holds nothing to compare with.
        // Rows 0 and 1 that both span 3 to 6 pass all the tests and become one rectangle two rows
        // high.
        bool join = prevEnd > prevStart && (size_t)(j - i) == prevEnd - prevStart &&
                    (long long)out[prevStart].bottom() + 1 == pRects[i].top();
        for (int k = 0; join && k < j - i; k++)
            join = out[prevStart + k].left() == pRects[i + k].left() && out[prevStart + k].right() == pRects[i + k].right();
        if (join) {
            // prevStart and prevEnd stay as they are, so the next band is compared with the grown
            // one and a long run of equal rows collapses into a single band.
            for (size_t k = prevStart; k < prevEnd; k++)
                out[k].setBottom(pRects[i].bottom());
        } else {
            prevStart = out.size();
            for (int k = i; k < j; k++) out.push_back(pRects[k]);
            prevEnd = out.size();
        }
        i = j;
    }
    QRegion r;
    r.setRects(out.data(), (int)out.size());
    return r;
}

// Returns the pixels whose centres lie in the ellipse, one span per row. The corners may come in
// either order, r and b are exclusive, and a box with no width or height gives an empty region.
// pLimit cuts the result to a rectangle and keeps the work down to the rows inside it.
QRegion GdiEllipseRegion(int l, int t, int r, int b, const QRect* pLimit)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Done in 64 bits because the difference of two ints can exceed an int.
    long long w = (long long)r - l, h = (long long)b - t;
    if (w <= 0 || h <= 0) return QRegion();
    double a = w / 2.0, bb = h / 2.0;
    double cy = t + bb;
    // The rows to make: all of them, or those inside the limit.
    long long y0 = t, y1 = b;
    long long xl = l, xr = r;
    if (pLimit) {
        y0 = std::max<long long>(y0, pLimit->y());
        y1 = std::min<long long>(y1, (long long)pLimit->y() + pLimit->height());
        xl = std::max<long long>(xl, pLimit->x());
        xr = std::min<long long>(xr, (long long)pLimit->x() + pLimit->width());
    } else if (h > (1 << 20)) {
        return QRegion();                                // beyond any surface
    }
    if (y1 <= y0 || xr <= xl) return QRegion();
    std::vector<QRect> rows;
    rows.reserve((size_t)(y1 - y0));
    for (long long y = y0; y < y1; y++) {
        // Rows below the middle mirror those above, so both halves come out the same.
        long long ym = y < t + (h + 1) / 2 ? y : (long long)t + b - 1 - y;
        // dy is the row centre's distance from the middle in half heights, between -1 and 1. For t
        // = 0 and b = 5, rows 3 and 4 use ym 1 and 0, so they repeat the widths of rows 1 and 0.
        double dy = (ym + 0.5 - cy) / bb;
        double q = 1.0 - dy * dy;
        if (q <= 0) continue;
        // The tiny addition keeps a half width that should be a whole number from falling just
        // below it and losing a pixel in the floor.
        double hw = a * std::sqrt(q) + 1e-9;
        long long x0, x1;
        // An even width has its middle between two pixels, an odd one on a pixel. In a 4 by 4 box
        // row 0 has hw 1.32, so k is 1 and pixels 1 and 2 are set; in a 5 by 5 box row 0 has hw
        // 1.5, so k is 1 and pixels 1 to 3 are set.
        if (w % 2 == 0) {
            long long k = (long long)std::floor(hw + 0.5);   // pixel centres at +0.5, +1.5, ... from the middle
            x0 = l + w / 2 - k;
            x1 = l + w / 2 + k;
        } else {
            long long k = (long long)std::floor(hw);          // the middle pixel, then k each side
            x0 = l + w / 2 - k;
            x1 = l + w / 2 + k + 1;
        }
        x0 = std::max(x0, xl);
        x1 = std::min(x1, xr);
        // x1 is exclusive while QRect's corner points are inclusive, hence the minus one. Rows are
        // added top to bottom with one span each, so they satisfy IsBanded.
        if (x1 > x0) rows.push_back(QRect(QPoint((int)x0, (int)y), QPoint((int)(x1 - 1), (int)y)));
    }
    return GdiRegionFromRects(rows.data(), (int)rows.size());
}

static GdiRegion* NewRegion(const QRegion& r)
{
    auto* g = new GdiRegion;
    g->m_nObjType = OBJ_REGION;
    g->rgn = r;
    return g;
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return NewRegion(QRegion(ToQRect(x1, y1, x2, y2)));
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(GdiEllipseRegion(x1, y1, x2, y2));
}

HRGN ExtCreateRegion(const void*, DWORD nCount, const RGNDATA* lpRgnData)
{
    if (!lpRgnData || nCount < sizeof(RGNDATAHEADER)) return nullptr;
    const RGNDATAHEADER& h = lpRgnData->rdh;
    // dwSize must not exceed nCount before the next line subtracts it, or the unsigned difference
    // would wrap to a huge value.
    if (h.dwSize < sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES || h.dwSize > nCount) return nullptr;
    // Dividing the bytes left avoids the overflow that multiplying a large count by the rectangle
    // size could cause.
    if (h.nCount > (nCount - h.dwSize) / sizeof(RECT)) return nullptr;
    std::vector<QRect> rects;
    rects.reserve(h.nCount);
    const char* p = reinterpret_cast<const char*>(lpRgnData) + h.dwSize;
    for (DWORD i = 0; i < h.nCount; i++) {
        RECT rc;
        // dwSize may be any value from the header size up, so the rectangles may not be aligned
        // and are copied out bytewise.
        std::memcpy(&rc, p + i * sizeof(RECT), sizeof rc);
        // Dropped here because a single empty rectangle would push the whole list onto the slow
        // path of GdiRegionFromRects.
        if (rc.right > rc.left && rc.bottom > rc.top) rects.push_back(ToQRect(rc));
    }
    return NewRegion(GdiRegionFromRects(rects.data(), (int)rects.size()));
}

int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int nMode)
{
    GdiRegion* d = AsRegion(hDest);
    GdiRegion* a = AsRegion(hSrc1);
    GdiRegion* b = AsRegion(hSrc2);
    if (!d || !a) return ERROR;
    // Handled before the second source is checked, since a copy has none; CRgn::CopyRgn passes
    // null for it.
    if (nMode == RGN_COPY) { d->rgn = a->rgn; return GdiRegionType(d->rgn); }
    if (!b) return ERROR;
    // Each result is built as a new region before it is assigned, so the destination may also be
    // one of the sources.
    switch (nMode) {
    case RGN_AND: d->rgn = a->rgn.intersected(b->rgn); break;
    case RGN_OR: d->rgn = a->rgn.united(b->rgn); break;
    case RGN_XOR: d->rgn = a->rgn.xored(b->rgn); break;
    case RGN_DIFF: d->rgn = a->rgn.subtracted(b->rgn); break;
    default: return ERROR;
    }
    return GdiRegionType(d->rgn);
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    GdiRegion* g = AsRegion(hrgn);
    if (!g) return ERROR;
    g->rgn.translate(x, y);
    return GdiRegionType(g->rgn);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    GdiRegion* g = AsRegion(hrgn);
    if (!g || !lprc) return ERROR;
    *lprc = g->rgn.isEmpty() ? RECT{0, 0, 0, 0} : FromQRect(g->rgn.boundingRect());
    return GdiRegionType(g->rgn);
}

// Returns the bytes needed when the buffer is null, the same number after filling it, and 0 with
// nothing written when it is too small. With a 32-byte header and 16-byte rectangles, three
// rectangles need 80 bytes.
DWORD GetRegionData(HRGN hrgn, DWORD dwCount, RGNDATA* lpRgnData)
{
    GdiRegion* g = AsRegion(hrgn);
    if (!g) return 0;
    DWORD n = (DWORD)g->rgn.rectCount();
    DWORD need = (DWORD)sizeof(RGNDATAHEADER) + n * (DWORD)sizeof(RECT);
    if (!lpRgnData) return need;
    if (dwCount < need) return 0;
    lpRgnData->rdh.dwSize = sizeof(RGNDATAHEADER);
    lpRgnData->rdh.iType = RDH_RECTANGLES;
    lpRgnData->rdh.nCount = n;
    lpRgnData->rdh.nRgnSize = n * (DWORD)sizeof(RECT);
    lpRgnData->rdh.rcBound = g->rgn.isEmpty() ? RECT{0, 0, 0, 0} : FromQRect(g->rgn.boundingRect());
    char* p = reinterpret_cast<char*>(lpRgnData) + sizeof(RGNDATAHEADER);
    DWORD i = 0;
    // QRegion yields its rectangles in band order, so ExtCreateRegion can take this data back
    // without the slow union.
    for (const QRect& q : g->rgn) {
        RECT rc = FromQRect(q);
        std::memcpy(p + i++ * sizeof(RECT), &rc, sizeof rc);
    }
    return need;
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    GdiRegion* g = AsRegion(hrgn);
    return g && g->rgn.contains(QPoint(x, y));
}

// ---- CRgn ----

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT p) { return p ? CreateRectRgn(p->left, p->top, p->right, p->bottom) : FALSE; }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT p) { return p ? CreateEllipticRgn(p->left, p->top, p->right, p->bottom) : FALSE; }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    if (!lpPoints || nCount < 2) return FALSE;
    QPolygon poly;
    for (int i = 0; i < nCount; i++) poly << ToQPoint(lpPoints[i]);
    // Any mode other than WINDING fills by the odd-even rule.
    return Attach(NewRegion(QRegion(poly, nMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill)));
}

BOOL CRgn::CreateFromData(const void* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    // A negative count would turn into a very large DWORD and defeat the size checks in
    // ExtCreateRegion.
    if (nCount < 0) return FALSE;
    HRGN h = ::ExtCreateRegion(lpXForm, (DWORD)nCount, pRgnData);
    return h ? Attach(h) : FALSE;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The region is replaced inside the existing object, so the handle stays the same; with no
    // region attached nothing happens.
    if (GdiRegion* g = AsRegion(m_hObject)) g->rgn = QRegion(ToQRect(x1, y1, x2, y2));
}
void CRgn::SetRectRgn(LPCRECT p) { if (p) SetRectRgn(p->left, p->top, p->right, p->bottom); }

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int nMode)
{
    return ::CombineRgn((HRGN)m_hObject, a ? (HRGN)a->m_hObject : nullptr, b ? (HRGN)b->m_hObject : nullptr, nMode);
}

int CRgn::CopyRgn(const CRgn* pSrc)
{
    return ::CombineRgn((HRGN)m_hObject, pSrc ? (HRGN)pSrc->m_hObject : nullptr, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* p) const
{
    GdiRegion* a = AsRegion(m_hObject);
    GdiRegion* b = p ? AsRegion(p->m_hObject) : nullptr;
    return a && b && a->rgn == b->rgn;
}

int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    GdiRegion* g = AsRegion(m_hObject);
    return g && lpRect && g->rgn.intersects(ToQRect(*lpRect));
}

int CRgn::GetRegionData(RGNDATA* lpRgnData, int nCount) const
{
    // Cast to DWORD, a negative count would look like a huge buffer and pass the size test.
    if (nCount < 0) return 0;
    return (int)::GetRegionData((HRGN)m_hObject, (DWORD)nCount, nCount == 0 ? nullptr : lpRgnData);
}
