#pragma once
// The layer's one translation of rectangles, points, sizes and colours between Qt and the
// platform's types. A RECT ends one past its last pixel, as a QRect's x() + width() does.
#include "platform/base/Types.h"
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

inline QRect ToQRect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
inline QRect ToQRect(const RECT& rc) { return ToQRect(rc.left, rc.top, rc.right, rc.bottom); }
inline RECT FromQRect(const QRect& q) { return RECT{q.x(), q.y(), q.x() + q.width(), q.y() + q.height()}; }

inline QPoint ToQPoint(const POINT& pt) { return QPoint(pt.x, pt.y); }
inline POINT FromQPoint(const QPoint& q) { return POINT{q.x(), q.y()}; }

inline QSize ToQSize(const SIZE& sz) { return QSize(sz.cx, sz.cy); }
inline SIZE FromQSize(const QSize& q) { return SIZE{q.width(), q.height()}; }

// COLORREF is 0x00BBGGRR; Qt's colours drop the top byte the same way the platform ignores it.
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& q) { return RGB((BYTE)q.red(), (BYTE)q.green(), (BYTE)q.blue()); }
