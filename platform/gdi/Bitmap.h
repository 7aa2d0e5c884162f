#pragma once
// CBitmap: device-compatible bitmaps and DIB sections (24 or 32 bits, top-down or bottom-up,
// rows of B, G, R bytes padded to 4 bytes, readable and writable through their bits).
#include "platform/gdi/GdiObject.h"
#include "platform/base/Geometry.h"

class CDC;

class CBitmap : public CGdiObject
{
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return (HBITMAP)m_hObject; }

    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
    {
        return CreateCompatibleBitmap(pDC, nWidth, nHeight);
    }
    // Only colour bitmaps of 24 or 32 bits per pixel; lpBits (may be null) holds rows padded
    // to 2 bytes as the platform's device bitmaps do.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapDimension() const;
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    // Loads the program's picture with this id: res/<id>.png beside the executable.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmapFile(const char* pszPath);
};

// Tests: bitmaps of more bytes than this are refused as if the memory were not there (below 0:
// the system's available memory decides, as it does for the program).
void SetBitmapMemoryLimitForTesting(long long nBytes);

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// 24- or 32-bit BI_RGB sections; a negative height makes the rows top-down.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT iUsage, void** ppvBits,
                         void* hSection, DWORD dwOffset);
// Reads rows of a bitmap in the layout the header asks for (24 or 32 bits, either direction).
// With lpvBits null only the header is filled in.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT uStartScan, UINT cScanLines, LPVOID lpvBits,
              BITMAPINFO* lpbi, UINT uUsage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT uStartScan, UINT cScanLines, const void* lpvBits,
              const BITMAPINFO* lpbi, UINT fuColorUse);
