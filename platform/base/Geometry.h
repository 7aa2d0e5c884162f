/*
 * Adds arithmetic and rectangle operations to the plain SIZE, POINT and RECT structures, with no
 * data of its own. The CRect methods that alter a rectangle do so in place, while + and - work on
 * a copy and return it. Nothing keeps left below right: a rectangle may be inverted until
 * NormalizeRect is called, and Width or Height is then negative. Moving goes through OffsetRect,
 * shrinking through InflateRect, and the operators & and | through IntersectRect and UnionRect.
 */
#pragma once
// CPoint, CSize and CRect with the platform's conventions: a rectangle covers left..right-1
// and top..bottom-1, and is empty when right <= left or bottom <= top.
#include "platform/base/Types.h"
#include <algorithm>

class CSize : public SIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
};

class CPoint : public POINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int ix, int iy) { x = ix; y = iy; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { x += p.x; y += p.y; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a distance, so it comes back as a CSize: (7, 5) - (3, 4)
    // gives (4, 1).
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(POINT p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
};

class CRect : public RECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // A null pointer gives the all-zero rectangle; CopyRect has no such test and needs a valid
    // pointer.
    CRect(const RECT* p) { *this = p ? CRect(*p) : CRect(); }
    CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
    CRect(POINT tl, POINT br) { left = tl.x; top = tl.y; right = br.x; bottom = br.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, and -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: a rectangle at 5, 5, 5, 5 is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With left 0 and right 10, x from 0 to 9 is inside and 10 is not, so rectangles that meet at
    // an edge share no point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT p) { *this = CRect(*p); }
    BOOL EqualRect(LPCRECT p) const
    {
        return left == p->left && top == p->top && right == p->right && bottom == p->bottom;
    }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Shifting opposite edges by the same distance keeps the size: moving left 10 and right 30 to
    // x 50 adds 40 and gives 50 and 70.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    // Both sides move, so the width grows by twice dx: 10..20 with dx 3 becomes 7..23.
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by more than half the size inverts the rectangle: 0..10 by 6 becomes 6..4, which
    // counts as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    // As the platform does: an empty result is set to all zeros and answers FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b)
    {
        // Built aside, since a or b may point at this very rectangle. Ranges 0..10 and 10..20 only
        // touch: the result 10..10 is empty.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top),
                std::min(a->right, b->right), std::min(a->bottom, b->bottom));
        if (r.IsRectEmpty() || CRect(*a).IsRectEmpty() || CRect(*b).IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // Empty rectangles do not count; the union of two empty ones is all zeros.
    BOOL UnionRect(LPCRECT a, LPCRECT b)
    {
        // An empty rectangle at 100, 100 would otherwise stretch the result out to it. Two
        // non-empty ones give their bounding box, gap included: 0..10 and 20..30 give 0..30.
        bool ea = CRect(*a).IsRectEmpty(), eb = CRect(*b).IsRectEmpty();
        if (ea && eb) { SetRectEmpty(); return FALSE; }
        if (ea) { *this = CRect(*b); return TRUE; }
        if (eb) { *this = CRect(*a); return TRUE; }
        *this = CRect(std::min(a->left, b->left), std::min(a->top, b->top),
                      std::max(a->right, b->right), std::max(a->bottom, b->bottom));
        return TRUE;
    }

    bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect operator&(const RECT& r) const { CRect o; o.IntersectRect(this, &r); return o; }
    CRect operator|(const RECT& r) const { CRect o; o.UnionRect(this, &r); return o; }
};
