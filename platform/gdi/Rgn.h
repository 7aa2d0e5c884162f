#pragma once
// CRgn: regions of device pixels, kept and read back as bands of rectangles top to bottom,
// each band left to right, as the platform keeps them.
#include "platform/gdi/GdiObject.h"
#include "platform/base/Geometry.h"

class CRgn : public CGdiObject
{
public:
    static CRgn* FromHandle(HRGN hRgn);
    operator HRGN() const { return (HRGN)m_hObject; }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    // The ellipse inside the rectangle, its right and bottom edges left out.
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreateFromData(const void* lpXForm, int nCount, const RGNDATA* pRgnData);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const;
    // With nCount 0 or lpRgnData null: the size the data needs, in bytes.
    int GetRegionData(RGNDATA* lpRgnData, int nCount) const;
};

#define ALTERNATE 1
#define WINDING 2

HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2);
HRGN ExtCreateRegion(const void* lpXForm, DWORD nCount, const RGNDATA* lpRgnData);
int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode);
int OffsetRgn(HRGN hrgn, int nXOffset, int nYOffset);
int GetRgnBox(HRGN hrgn, LPRECT lprc);
DWORD GetRegionData(HRGN hrgn, DWORD dwCount, RGNDATA* lpRgnData);
BOOL PtInRegion(HRGN hrgn, int x, int y);
