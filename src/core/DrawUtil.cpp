/*
 * Turns numbers into text, makes bitmaps with directly accessible pixels and traces the pixels of
 * a colour, or all others, into a region. For the region, the bitmap is first copied into 32-bit
 * memory, each row is then cut into horizontal runs, and the runs gather in a buffer as rectangles
 * one row high. Batches of that buffer are merged into a growing region, which the caller receives
 * and must delete.
 */
#include "src/core/DrawUtil.h"
#include "platform/base/CRuntime.h"
#include <cstring>
#include <vector>

CString IntToString(int nValue)
{
    return IntToText(nValue, 10);
}

HBITMAP CreateDibSection(CDC* pDC, int nWidth, int nHeight, void** ppBits, int nBitCount)
{
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = 40;
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;              // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)nBitCount;
    bmi.bmiHeader.biCompression = BI_RGB;
    // With zero or less the negated height would no longer mean top-down, so such a request ends
    // here.
    if (nHeight <= 0) {
        if (ppBits) *ppBits = nullptr;              // no stale pointer from an earlier bitmap
        return nullptr;
    }
    return CreateDIBSection(pDC ? pDC->GetSafeHdc() : nullptr, &bmi, DIB_RGB_COLORS, ppBits, nullptr, 0);
}

namespace {

// Rectangles in the RGNDATA layout: a 32-byte header, then 16 bytes per rectangle.
class RegionBuffer
{
public:
    RegionBuffer() { Reserve(100); Reset(); }
    void Add(int l, int t, int r, int b)
    {
        RGNDATAHEADER& h = Header();
        // Growing may move the vector's storage, so the header is fetched again below before it is
        // written.
        if (h.nCount == m_nCapacity) Reserve(m_nCapacity + 100);
        RGNDATAHEADER& hh = Header();
        RECT rc{l, t, r, b};
        std::memcpy(m_buf.data() + sizeof(RGNDATAHEADER) + hh.nCount * sizeof(RECT), &rc, sizeof rc);
        hh.nCount++;
        // The bounds widen to cover the new rectangle; Reset starts left and top at the largest
        // int, so the first rectangle replaces them.
        if (l < hh.rcBound.left) hh.rcBound.left = l;
        if (t < hh.rcBound.top) hh.rcBound.top = t;
        if (r > hh.rcBound.right) hh.rcBound.right = r;
        if (b > hh.rcBound.bottom) hh.rcBound.bottom = b;
    }
    DWORD Count() { return Header().nCount; }
    // Adds the rectangles held to the result (the first batch becomes it) and empties.
    void FlushInto(HRGN& hResult)
    {
        if (Count() == 0) return;
        RGNDATAHEADER& h = Header();
        h.nRgnSize = h.nCount * (DWORD)sizeof(RECT);
        DWORD nBytes = (DWORD)sizeof(RGNDATAHEADER) + h.nRgnSize;
        HRGN h2 = ExtCreateRegion(nullptr, nBytes, reinterpret_cast<const RGNDATA*>(m_buf.data()));
        if (h2) {
            // The first batch hands over its handle; later ones are merged by union and their own
            // handles deleted, which leaves one region to own.
            if (!hResult) hResult = h2;
            else {
                CombineRgn(hResult, hResult, h2, RGN_OR);
                DeleteObject(h2);
            }
        }
        Reset();
    }

private:
    RGNDATAHEADER& Header() { return *reinterpret_cast<RGNDATAHEADER*>(m_buf.data()); }
    void Reserve(DWORD n)
    {
        m_buf.resize(sizeof(RGNDATAHEADER) + (size_t)n * sizeof(RECT));
        m_nCapacity = n;
    }
    void Reset()
    {
        RGNDATAHEADER& h = Header();
        h.dwSize = sizeof(RGNDATAHEADER);
        h.iType = RDH_RECTANGLES;
        h.nCount = 0;
        h.nRgnSize = 0;
        h.rcBound = RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    }
    std::vector<char> m_buf;
    DWORD m_nCapacity = 0;
};

} // namespace

HRGN CreateRegionFromBitmap(HBITMAP hBitmap, COLORREF crColor, BOOL bInvert)
{
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP) return nullptr;
    BITMAP bm;
    if (!GetObject(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    CDC dcSrc, dcDib;
    if (!dcSrc.CreateCompatibleDC(nullptr) || !dcDib.CreateCompatibleDC(nullptr)) return nullptr;

    // A 32-bit bottom-up copy read straight from memory.
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hDib = CreateDIBSection(dcDib.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hDib || !pBits) return nullptr;
    HGDIOBJ hOldDib = dcDib.SelectObject(hDib);
    HGDIOBJ hOldSrc = dcSrc.SelectObject(hBitmap);
    dcDib.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcSrc, 0, 0, SRCCOPY);
    dcSrc.SelectObject(hOldSrc);

    const int nStride = ((bm.bmWidth * 32 + 31) / 32) * 4;
    const BYTE r = GetRValue(crColor), g = GetGValue(crColor), b = GetBValue(crColor);
    RegionBuffer buf;
    HRGN hResult = nullptr;
    for (int y = 0; y < bm.bmHeight; y++) {
        // The copy is bottom-up, so picture row 0 is the last in memory: with height 3, y 0 reads
        // memory row 2.
        const BYTE* row = static_cast<const BYTE*>(pBits) + (size_t)(bm.bmHeight - 1 - y) * (size_t)nStride;
        int x = 0;
        while (x < bm.bmWidth) {
            int start = x;
            // A run ends at the first pixel that does not belong: with belonging pixels 0, 1, 2
            // and 5 of six, the runs are 0 to 3 and 5 to 6, right edges exclusive.
            while (x < bm.bmWidth) {
                const BYTE* p = row + x * 4;
                bool bEqual = p[0] == b && p[1] == g && p[2] == r;
                if (bEqual == (bInvert != 0)) break;
                x++;
            }
            if (x > start) {
                buf.Add(start, y, x, y + 1);
                // Flushing at 2000 rectangles keeps each ExtCreateRegion call to at most 32 + 2000
                // * 16 = 32032 bytes.
                if (buf.Count() == 2000) buf.FlushInto(hResult);
            }
            x++;                        // the pixel that ended the run
        }
    }
    // The last, partly filled batch; if no rectangle was added the result stays null.
    buf.FlushInto(hResult);
    dcDib.SelectObject(hOldDib);
    DeleteObject(hDib);
    return hResult;
}
