#pragma once
// Small drawing and text routines that every part of the program shares.
#include "platform/gdi/Dc.h"
#include "platform/base/String.h"

// The decimal text of a value, with a leading "-" for negatives.
CString IntToString(int nValue);

// A top-down DIB section (24 or 32 bits, rows of B, G, R bytes padded to 4 bytes); *ppBits
// points at its first row, the top one. Null when it cannot be made.
HBITMAP CreateDibSection(CDC* pDC, int nWidth, int nHeight, void** ppBits, int nBitCount);

// The region of the pixels that equal crColor (bInvert clear) or that do not (bInvert set);
// null for a null bitmap or when no pixel belongs.
HRGN CreateRegionFromBitmap(HBITMAP hBitmap, COLORREF crColor, BOOL bInvert);
