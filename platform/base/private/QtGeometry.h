#pragma once
// The layer's one translation of rectangles, points and colours between Qt and the platform's
// types. A RECT ends one past its last pixel, as a QRect's x() + width() does.
#include "platform/base/Types.h"
#include <QColor>
#include <QPoint>
#include <QRect>
#include <climits>

// By the corners, so a rectangle wider or taller than an int converts without overflowing
// (its width is never formed).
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

inline QPoint ToQPoint(const POINT& pt) { return QPoint(pt.x, pt.y); }
inline POINT FromQPoint(const QPoint& q) { return POINT{q.x(), q.y()}; }

// COLORREF is 0x00BBGGRR; its top byte is not part of the colour.
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
