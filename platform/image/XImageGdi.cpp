// The image kit and the drawing layer: packed DIBs, bitmaps and drawing into a device context.
#include "platform/image/XImage.h"
#include "platform/image/private/Codecs.h"
#include "platform/gdi/Dc.h"
#include "platform/base/ResourceDir.h"
#include <cstring>

namespace {

// The zeroed biSizeImage is allowed for BI_RGB, where the size follows from the width, height and
// depth. Rows are taken as padded to four bytes, the same rule AllocBits uses, so m_bits can be
// passed along with this header unchanged.
BITMAPINFO Header24(int w, int h)
{
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = h;          // bottom-up, as the kit stores rows
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

} // namespace

bool CxImage::CreateFromDib(const BYTE* pDib, size_t nSize)
{
    Destroy();
    // The last argument is false because this height counts only the picture's rows, with no icon
    // mask stacked behind them.
    if (!pDib || !ximage::DecodeDib(*this, pDib, nSize, false)) {
        std::string why = m_strLastError;
        Destroy();
        m_strLastError = why.empty() ? "not a DIB" : why;
        return false;
    }
    m_nType = IMAGE_BMP;
    return true;
}

bool CxImage::LoadResource(UINT nID, int nType)
{
    // Indexed by the format number, so the order must follow the IMAGE_ values; the range check
    // below keeps the index inside the table.
    static const char* const kExt[] = {"bmp", "jpg", "png", "ico", "pcx", "wmf", "gif", "tif"};
    if (nType < IMAGE_BMP || nType > IMAGE_TIF)
        return Fail("unknown format");
    std::string path = std::string(AfxGetResourceFolder().GetString()) + "/" + std::to_string(nID) + "." + kExt[nType];
    return Load(path.c_str(), nType);
}

// A packed DIB is a BMP file minus its 14-byte file header, so the BMP encoder does the work and
// the result starts at the info header.
bool CxImage::EncodeDib(std::vector<BYTE>& out) const
{
    std::vector<BYTE> bmp;
    if (!Encode(bmp, IMAGE_BMP) || bmp.size() < 14)
        return false;
    out.assign(bmp.begin() + 14, bmp.end());     // without the file header
    return true;
}

// The result is 24-bit whatever the bitmap's own depth, because the header passed to GetDIBits
// asks for that. Its type is IMAGE_UNKNOWN, as Create is called without one.
bool CxImage::CreateFromHBITMAP(HBITMAP hBitmap)
{
    Destroy();
    CBitmap* pBitmap = hBitmap ? CBitmap::FromHandle(hBitmap) : nullptr;
    if (!pBitmap)
        return Fail("no bitmap");
    CSize size = pBitmap->GetBitmapDimension();
    if (!Create(size.cx, size.cy, 24))
        return false;
    BITMAPINFO bmi = Header24(m_nWidth, m_nHeight);
    if (::GetDIBits(nullptr, hBitmap, 0, (UINT)m_nHeight, m_bits.data(), &bmi, DIB_RGB_COLORS) <= 0) {
        Destroy();
        return Fail("cannot read the bitmap");
    }
    return true;
}

// Works on a copy, so this picture keeps its alpha plane while the bitmap gets it blended onto
// white, the default background. A transparent index plays no part here: those pixels keep their
// palette colour.
HBITMAP CxImage::MakeBitmap(HDC hdc) const
{
    if (!IsValid())
        return nullptr;
    CxImage rgb = ToTrueColor();
    rgb.AlphaFlatten();
    BITMAPINFO bmi = Header24(m_nWidth, m_nHeight);
    void* pBits = nullptr;
    HBITMAP h = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!h || !pBits)
        return h;
    // Both buffers hold 24-bit bottom-up rows with the same padding, so one copy moves them all.
    std::memcpy(pBits, rgb.m_bits.data(), rgb.m_bits.size());
    return h;
}

// An opaque picture is stretched straight to the target. A transparent one first gets a key colour
// painted over its clear pixels and then goes through a memory bitmap, so a pixel is either drawn
// in full or left out, never blended.
bool CxImage::Draw(HDC hdc, const RECT& rc) const
{
    CDC* pDC = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (!pDC || !IsValid())
        return false;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // A flipped rectangle is refused as well: left 50 and right 20 give a width of -30.
    if (w <= 0 || h <= 0)
        return false;
    CxImage rgb = ToTrueColor();
    const bool bKeyed = IsTransparent();
    // A colour the picture does not use marks the pixels that are left out.
    COLORREF key = RGB(1, 254, 3);
    if (bKeyed) {
        for (int y = 0; y < m_nHeight; ++y) {
            BYTE* row = rgb.GetBits(m_nHeight - 1 - y);
            for (int x = 0; x < m_nWidth; ++x) {
                // Reads the index from this picture, since the 24-bit copy no longer has any. A
                // true-colour picture is compared by its transparent colour instead, and the index
                // only switches the test on.
                bool bClear = m_nTransIndex >= 0 && (m_nBpp == 8 ? GetBits(m_nHeight - 1 - y)[x] == m_nTransIndex
                                                                 : GetPixelColor(x, y) == m_crTransColor);
                // Alpha 127 is left out and 128 is drawn solid.
                if (!m_alpha.empty() && AlphaGet(x, y) < 128) bClear = true;
                if (bClear) {
                    row[3 * x] = GetBValue(key); row[3 * x + 1] = GetGValue(key); row[3 * x + 2] = GetRValue(key);
                } else if (row[3 * x] == GetBValue(key) && row[3 * x + 1] == GetGValue(key) && row[3 * x + 2] == GetRValue(key)) {
                    row[3 * x + 1] = 255;            // a real pixel of the key colour moves off it
                }
            }
        }
    }
    rgb.m_alpha.clear();
    BITMAPINFO bmi = Header24(m_nWidth, m_nHeight);
    if (!bKeyed)
        return pDC->StretchDIBits(rc.left, rc.top, w, h, 0, 0, m_nWidth, m_nHeight, rgb.m_bits.data(), &bmi,
                                  DIB_RGB_COLORS, SRCCOPY) > 0;
    CDC mem;
    CBitmap bmp;
    // 32 bits per pixel hold the 24-bit colours exactly, so the key still matches after the copy.
    if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateBitmap(m_nWidth, m_nHeight, 1, 32, nullptr))
        return false;
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Copied at its own size to keep the key colour unmixed; the scaling is left to
    // TransparentBlt.
    mem.StretchDIBits(0, 0, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, rgb.m_bits.data(), &bmi,
                      DIB_RGB_COLORS, SRCCOPY);
    BOOL ok = pDC->TransparentBlt(rc.left, rc.top, w, h, &mem, 0, 0, m_nWidth, m_nHeight, key);
    // bmp is destroyed before mem, and a bitmap should not be deleted while a device context has
    // it selected.
    mem.SelectObject(pOld);
    return ok != FALSE;
}
