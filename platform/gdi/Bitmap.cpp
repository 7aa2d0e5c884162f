/*
 * Makes bitmaps of 24 or 32 bits a pixel and moves pixels between them, callers' buffers and Qt
 * images. New bitmaps come from GdiNewBitmap, which lays the raw bits and a QImage over the same
 * memory, so what one writes the other sees. Copies between different depths go pixel by pixel
 * through ReadPx and WritePx, with 0xRRGGBB as the common form. CBitmap's creating and loading
 * methods build on these functions and attach the resulting handle.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/base/ResourceDir.h"
#include "platform/gdi/private/GdiInternal.h"
#include "platform/gdi/private/GdiQt.h"
#include "platform/base/private/QtString.h"
#include <QImage>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {
// A negative value means no set limit, so the system is asked. From 0 up it replaces that
// question, and 0 refuses every bitmap.
std::atomic<long long> g_nBitmapLimit{-1};

// Linux promises memory it may not have and kills the process that touches it; a bitmap is
// made only while the system says the memory for it is there, as Windows refuses it at once.
bool MemoryAvailable(long long nBytes)
{
    const long long nLimit = g_nBitmapLimit.load();
    if (nLimit >= 0) return nBytes <= nLimit;
    // Below 64 MiB the answer is yes without reading /proc/meminfo, which keeps small bitmaps
    // quick to make.
    if (nBytes < (64LL << 20)) return true;
    FILE* f = std::fopen("/proc/meminfo", "r");
    // Without a figure from the system nothing is refused here; the same holds when the line is
    // not found and nKb stays -1. With one, a bitmap of 100 MiB needs 356 MiB available, that is
    // 364544 kB.
    if (!f) return true;
    char line[128];
    long long nKb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "MemAvailable: %lld kB", &nKb) == 1) break;
    std::fclose(f);
    // Leave room for the rest of the program and for the encoder that writes the bitmap.
    return nKb < 0 || nBytes + (256LL << 20) <= nKb * 1024;
}
} // namespace

void SetBitmapMemoryLimitForTesting(long long nBytes) { g_nBitmapLimit = nBytes; }

GdiBitmap* GdiNewBitmap(int nWidth, int nHeight, int nBitsPixel, bool bBottomUp, bool bDibSection)
{
    if (nWidth <= 0 || nHeight <= 0 || (nBitsPixel != 24 && nBitsPixel != 32)) return nullptr;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so a row
    // takes 16 bytes for 15 bytes of pixels. The 64-bit arithmetic keeps large sizes from
    // overflowing before they are checked.
    long long stride = (((long long)nWidth * nBitsPixel + 31) / 32) * 4;
    long long size = stride * nHeight;
    // Qt addresses an image with int byte counts per row; keep well inside them.
    if (stride > std::numeric_limits<int>::max() / 2 || size > (1LL << 31)) return nullptr;
    if (!MemoryAvailable(size)) return nullptr;
    // The memory starts zeroed, so a new bitmap is black.
    auto* pData = static_cast<uint8_t*>(std::calloc((size_t)size, 1));
    if (!pData) return nullptr;
    auto* b = new GdiBitmap;
    b->m_nObjType = OBJ_BITMAP;
    b->nWidth = nWidth;
    b->nHeight = nHeight;
    b->nBitsPixel = nBitsPixel;
    b->nStride = (int)stride;
    b->bBottomUp = bBottomUp;
    b->bDibSection = bDibSection;
    b->pBits = pData;
    b->storage.reset(pData);
    // The image does not own these bytes. A QImage that still shares them must not be used after
    // the bitmap is gone.
    b->image = QImage(pData, nWidth, nHeight, (qsizetype)stride,
                      nBitsPixel == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    if (nBitsPixel == 32) {
        // The unused byte reads 0xFF, so Qt takes the pixels as opaque.
        for (int y = 0; y < nHeight; y++) {
            auto* p = reinterpret_cast<uint32_t*>(pData + (size_t)y * (size_t)stride);
            for (int x = 0; x < nWidth; x++) p[x] = 0xFF000000u;
        }
    }
    return b;
}

HBITMAP CreateCompatibleBitmap(HDC, int nWidth, int nHeight)
{
    // The device context plays no part: the result has 32 bits a pixel for any device.
    return GdiNewBitmap(nWidth, nHeight, 32, false, false);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nPlanes != 1) return nullptr;
    GdiBitmap* b = GdiNewBitmap(nWidth, nHeight, (int)nBitCount, false, false);
    if (b && lpBits) {
        // Device bitmap rows are padded to 2 bytes.
        int nSrcStride = ((nWidth * (int)nBitCount + 15) / 16) * 2;
        // Only whole pixels are copied, as the two paddings differ: 3 pixels of 24 bits are 9
        // bytes, in a source row of 10 and a bitmap row of 12.
        int nCopy = nWidth * (int)nBitCount / 8;
        for (int y = 0; y < nHeight; y++)
            std::memcpy(b->Row(y), static_cast<const uint8_t*>(lpBits) + (size_t)y * nSrcStride, (size_t)nCopy);
    }
    return b;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT, void** ppvBits, void*, DWORD)
{
    // Cleared first, so the caller finds null after every failure below.
    if (ppvBits) *ppvBits = nullptr;
    if (!pbmi || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // The lowest LONG has no positive counterpart, so negating it for a top-down section would
    // overflow.
    if (h.biCompression != BI_RGB || h.biPlanes != 1 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<LONG>::min())
        return nullptr;
    GdiBitmap* b = GdiNewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, h.biBitCount,
                                h.biHeight > 0, true);
    // The pointer leads into the bitmap's own memory: it is valid as long as the bitmap and is not
    // the caller's to free.
    if (b && ppvBits) *ppvBits = b->pBits;
    return b;
}

// Checks a caller's header for GetDIBits and SetDIBits and derives the layout of the buffer from
// it. The sign of biHeight gives the row order and nHeight comes back positive. After false the
// outputs must not be used, as they may be unset.
static bool HeaderLayout(const BITMAPINFOHEADER& h, int& nBpp, bool& bBottomUp, int& nStride, int& nHeight)
{
    if (h.biBitCount != 24 && h.biBitCount != 32) return false;
    if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<LONG>::min())
        return false;
    nBpp = h.biBitCount;
    bBottomUp = h.biHeight > 0;
    nHeight = bBottomUp ? h.biHeight : -h.biHeight;
    long long s = (((long long)h.biWidth * nBpp + 31) / 32) * 4;
    if (s > std::numeric_limits<int>::max() / 2) return false;
    nStride = (int)s;
    return true;
}

static inline uint32_t ReadPx(const uint8_t* row, int x, int bpp)
{
    // The unused top byte is masked off, so both depths give the same value for a colour. In 24
    // bits the bytes lie blue, green, red: 0x10, 0x20, 0x30 read as 0x302010.
    if (bpp == 32) return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    const uint8_t* p = row + x * 3;
    return ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}
static inline void WritePx(uint8_t* row, int x, int bpp, uint32_t v)
{
    // The top byte is set to 0xFF again, as GdiNewBitmap does, to keep the pixel opaque for Qt.
    if (bpp == 32) { reinterpret_cast<uint32_t*>(row)[x] = 0xFF000000u | v; return; }
    uint8_t* p = row + x * 3;
    p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); p[2] = (uint8_t)(v >> 16);
}

int GetDIBits(HDC, HBITMAP hbm, UINT uStartScan, UINT cScanLines, LPVOID lpvBits, BITMAPINFO* lpbi, UINT)
{
    GdiBitmap* b = AsBitmap(hbm);
    if (!b || !lpbi) return 0;
    BITMAPINFOHEADER& h = lpbi->bmiHeader;
    // Without a buffer this is a query. A header with biBitCount 0 is filled in, with a positive
    // height and so a bottom-up layout; another header stays untouched. Both ways the number of
    // rows is returned.
    if (!lpvBits) {
        if (h.biBitCount == 0) {
            h.biWidth = b->nWidth;
            h.biHeight = b->nHeight;
            h.biPlanes = 1;
            h.biBitCount = (WORD)b->nBitsPixel;
            h.biCompression = BI_RGB;
            h.biSizeImage = (DWORD)(b->nStride * b->nHeight);
        }
        return b->nHeight;
    }
    int bpp, stride, height;
    bool bottomUp;
    if (!HeaderLayout(h, bpp, bottomUp, stride, height)) return 0;
    // There is no scaling or cropping across, so the widths must agree.
    if (h.biWidth != b->nWidth) return 0;
    int n = 0;
    for (UINT i = 0; i < cScanLines; i++) {
        // Scan numbers count from the bottom for a bottom-up layout, as the platform does.
        long long scan = (long long)uStartScan + i;
        if (scan >= height || scan >= b->nHeight) break;
        // With 10 rows, bottom-up scan 0 is image row 9 and scan 2 is row 7; top-down the numbers
        // are equal.
        int yImg = bottomUp ? b->nHeight - 1 - (int)scan : (int)scan;
        // The output begins at the start of the buffer whatever uStartScan is, so a caller can
        // fetch a bitmap in bands.
        int yOut = (int)i;
        uint8_t* out = static_cast<uint8_t*>(lpvBits) + (size_t)yOut * stride;
        const uint8_t* in = b->Row(yImg);
        if (bpp == b->nBitsPixel) std::memcpy(out, in, (size_t)(b->nWidth * bpp / 8));
        else for (int x = 0; x < b->nWidth; x++) WritePx(out, x, bpp, ReadPx(in, x, b->nBitsPixel));
        // The 0xFF kept for Qt is not passed on; callers get zero in the unused byte.
        if (bpp == 32) for (int x = 0; x < b->nWidth; x++) out[x * 4 + 3] = 0;
        n++;
    }
    return n;
}

int SetDIBits(HDC, HBITMAP hbm, UINT uStartScan, UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbi, UINT)
{
    GdiBitmap* b = AsBitmap(hbm);
    if (!b || !lpbi || !lpvBits) return 0;
    int bpp, stride, height;
    bool bottomUp;
    if (!HeaderLayout(lpbi->bmiHeader, bpp, bottomUp, stride, height)) return 0;
    if (lpbi->bmiHeader.biWidth != b->nWidth) return 0;
    int n = 0;
    for (UINT i = 0; i < cScanLines; i++) {
        long long scan = (long long)uStartScan + i;
        if (scan >= height || scan >= b->nHeight) break;
        // The same mapping as in GetDIBits, so rows read with a header return to their places when
        // written with it.
        int yImg = bottomUp ? b->nHeight - 1 - (int)scan : (int)scan;
        const uint8_t* in = static_cast<const uint8_t*>(lpvBits) + (size_t)i * stride;
        uint8_t* out = b->Row(yImg);
        // Even equal depths go through WritePx, because the caller's unused byte may hold anything
        // and must become 0xFF.
        for (int x = 0; x < b->nWidth; x++) WritePx(out, x, b->nBitsPixel, ReadPx(in, x, bpp));
        n++;
    }
    return n;
}

// ---- Qt side ----

QImage* GdiBitmapImage(HBITMAP hbm)
{
    GdiBitmap* b = AsBitmap(hbm);
    return b ? &b->image : nullptr;
}

bool GdiBitmapIsBottomUp(HBITMAP hbm)
{
    // The shared image begins with the first row in memory, which is the bottom scan line for a
    // bottom-up section. Whoever works on GdiBitmapImage needs this answer to know which way up it
    // is.
    GdiBitmap* b = AsBitmap(hbm);
    return b && b->bBottomUp;
}

HBITMAP GdiBitmapFromImage(const QImage& img, int nBitsPixel)
{
    if (img.isNull()) return nullptr;
    GdiBitmap* b = GdiNewBitmap(img.width(), img.height(), nBitsPixel, false, false);
    if (!b) return nullptr;
    // RGB32 has no alpha channel, so transparency in the image is lost here. It also gives the
    // loop one source layout for whatever format came in.
    QImage src = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b->nHeight; y++) {
        auto* in = reinterpret_cast<const uint32_t*>(src.constScanLine(y));
        uint8_t* out = b->Row(y);
        for (int x = 0; x < b->nWidth; x++) WritePx(out, x, nBitsPixel, in[x] & 0xFFFFFF);
    }
    return b;
}

QImage GdiBitmapToImage(HBITMAP hbm)
{
    GdiBitmap* b = AsBitmap(hbm);
    if (!b) return QImage();
    // This image has its own pixels, unlike the one from GdiBitmapImage, and may outlive the
    // bitmap.
    QImage out(b->nWidth, b->nHeight, QImage::Format_RGB32);
    for (int y = 0; y < b->nHeight; y++) {
        auto* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
        const uint8_t* in = b->Row(y);
        for (int x = 0; x < b->nWidth; x++) o[x] = 0xFF000000u | ReadPx(in, x, b->nBitsPixel);
    }
    return out;
}

// ---- CBitmap ----

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The leading :: is needed; without it the name would find this member instead of the free
    // function.
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->GetSafeHdc() : nullptr, nWidth, nHeight));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject((int)sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const
{
    GdiBitmap* b = AsBitmap(m_hObject);
    return b ? CSize(b->nWidth, b->nHeight) : CSize();
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    GdiBitmap* b = AsBitmap(m_hObject);
    if (!b || !lpBits) return 0;
    int nRow = ((b->nWidth * b->nBitsPixel + 15) / 16) * 2;
    DWORD n = 0;
    // Only whole rows are copied. At 5 pixels of 24 bits a row takes 16 bytes, so a dwCount of 40
    // yields two rows and returns 32.
    for (int y = 0; y < b->nHeight && n + (DWORD)nRow <= dwCount; y++, n += (DWORD)nRow)
        std::memcpy(static_cast<uint8_t*>(lpBits) + n, b->Row(y), (size_t)std::min(nRow, b->nStride));
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    GdiBitmap* b = AsBitmap(m_hObject);
    if (!b || !lpBits) return 0;
    int nRow = ((b->nWidth * b->nBitsPixel + 15) / 16) * 2;
    // The padding byte of a source row is left out: at 3 pixels of 24 bits, 9 of its 10 bytes are
    // copied.
    int nCopy = b->nWidth * b->nBitsPixel / 8;
    DWORD n = 0;
    for (int y = 0; y < b->nHeight && n + (DWORD)nRow <= dwCount; y++, n += (DWORD)nRow)
        std::memcpy(b->Row(y), static_cast<const uint8_t*>(lpBits) + n, (size_t)nCopy);
    return n;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // The number is the file name: resource 128 is "128.png" in the resource folder.
    std::string path = std::string(AfxGetResourceFolder().GetString()) + "/" + std::to_string(nIDResource) + ".png";
    return LoadBitmapFile(path.c_str());
}

BOOL CBitmap::LoadBitmapFile(const char* pszPath)
{
    if (!pszPath) return FALSE;
    QImage img(ToQString(CString(pszPath)));
    // A missing or undecodable file ends here, before Attach, so the object keeps what it held.
    if (img.isNull()) return FALSE;
    return Attach(GdiBitmapFromImage(img, 24));
}
