/*
 * Keeps a picture's pixels, palette and alpha plane in step and routes whole files or memory
 * blocks to the codec for a format code. Load reads a file and hands it to Decode, which empties
 * the picture and lets the codec fill it; Save runs Encode first and only then touches the disk.
 * Create and ToTrueColor size the pixel buffer through AllocBits, and the functions that take x
 * and y turn a top-down y into a stored bottom-up row. An error text set through Fail outlives
 * Destroy, so a failed call can empty the picture and still say why.
 */
#include "platform/image/XImage.h"
#include "platform/image/private/Codecs.h"
#include <cmath>
#include "platform/base/File.h"
#include <cstdio>
#include <cstring>
#include <memory>

CxImage::CxImage(const char* pszFileName, int nType) { Load(pszFileName, nType); }
CxImage::CxImage(const BYTE* pBuffer, size_t nSize, int nType) { Decode(pBuffer, nSize, nType); }

bool CxImage::Fail(const char* pszWhy)
{
    m_strLastError = pszWhy;
    return false;
}

// Rounds the row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes for 15 bytes of pixels. The int product cannot overflow while the sides pass
// SizeOk, so the size must be checked before this runs. The old pixels are lost.
void CxImage::AllocBits()
{
    m_nEffWidth = ((m_nWidth * m_nBpp + 31) / 32) * 4;
    m_bits.assign((size_t)m_nEffWidth * (size_t)m_nHeight, 0);
}

// The old picture goes before the arguments are checked, so a refused size leaves an empty
// picture, not the previous one.
bool CxImage::Create(int nWidth, int nHeight, int nBpp, int nType)
{
    Destroy();
    if (!ximage::SizeOk(nWidth, nHeight) || (nBpp != 24 && nBpp != 8))
        return Fail("bad picture size");
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBpp = nBpp;
    m_nType = nType;
    AllocBits();
    if (nBpp == 8) {
        m_palette.resize(256);
        // Each index stands for its own grey level, so index 0, which AllocBits has just filled
        // in, shows as black.
        for (int i = 0; i < 256; ++i)
            m_palette[i] = PaletteEntry{(BYTE)i, (BYTE)i, (BYTE)i, 0};
    }
    return true;
}

// Leaves the format type, the JPEG options, the frame numbers and the last error as they are;
// callers that need those reset do it themselves.
void CxImage::Destroy()
{
    m_nWidth = m_nHeight = m_nBpp = m_nEffWidth = 0;
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_palette.clear();
    m_alpha.clear();
    m_alpha.shrink_to_fit();
    m_nTransIndex = -1;
    m_crTransColor = 0;
    m_nXDpi = m_nYDpi = 96;
}

// The pointer leads into m_bits and dies as soon as Create, Decode, Destroy or a conversion makes
// the buffer again. Valid rows run from 0 to height - 1; others give null.
BYTE* CxImage::GetBits(int nRow)
{
    if (m_bits.empty() || nRow < 0 || nRow >= m_nHeight)
        return nullptr;
    return m_bits.data() + (size_t)nRow * m_nEffWidth;
}

const BYTE* CxImage::GetBits(int nRow) const
{
    return const_cast<CxImage*>(this)->GetBits(nRow);
}

// Entries past 256 are dropped because a one-byte index could not reach them. A shorter palette is
// allowed, which is why the readers compare each index with the palette size.
void CxImage::SetPalette(const std::vector<PaletteEntry>& pal)
{
    m_palette = pal;
    if (m_palette.size() > 256)
        m_palette.resize(256);
}

// Tests only that the three channels of each entry are equal, not their order. A reversed ramp
// passes too, so an index must not be taken for a brightness.
bool CxImage::IsGrayScale() const
{
    if (m_nBpp != 8 || m_palette.empty())
        return false;
    for (const PaletteEntry& e : m_palette)
        if (e.rgbRed != e.rgbGreen || e.rgbGreen != e.rgbBlue)
            return false;
    return true;
}

// The 0 returned outside the picture, or for a 24-bit one, looks the same as a real index 0.
BYTE CxImage::GetPixelIndex(int x, int y) const
{
    if (m_nBpp != 8 || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return GetBits(m_nHeight - 1 - y)[x];
}

COLORREF CxImage::GetPixelColor(int x, int y) const
{
    if (!IsValid() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    const BYTE* row = GetBits(m_nHeight - 1 - y);
    // Stored bytes run blue, green, red, so red is the third byte of the pixel.
    if (m_nBpp == 24)
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    BYTE i = row[x];
    if (i >= m_palette.size())
        return 0;
    const PaletteEntry& e = m_palette[i];
    return RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
}

void CxImage::SetPixelColor(int x, int y, COLORREF c)
{
    if (!IsValid() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    BYTE* row = GetBits(m_nHeight - 1 - y);
    if (m_nBpp == 24) {
        row[3 * x] = GetBValue(c);
        row[3 * x + 1] = GetGValue(c);
        row[3 * x + 2] = GetRValue(c);
        return;
    }
    // A palette picture takes the entry with the smallest squared distance over the three
    // channels. The strict comparison keeps the lowest index on a tie, and -1 marks that nothing
    // has been measured yet. With an empty palette index 0 is written.
    int best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        long dr = (long)m_palette[i].rgbRed - GetRValue(c);
        long dg = (long)m_palette[i].rgbGreen - GetGValue(c);
        long db = (long)m_palette[i].rgbBlue - GetBValue(c);
        long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) { bestDist = d; best = (int)i; }
    }
    row[x] = (BYTE)best;
}

void CxImage::AlphaCreate()
{
    if (IsValid())
        m_alpha.assign((size_t)m_nWidth * m_nHeight, 255);
}

// Without an alpha plane, and outside the picture, a pixel counts as opaque, so callers need not
// test for the plane first.
BYTE CxImage::AlphaGet(int x, int y) const
{
    if (m_alpha.empty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 255;
    // Alpha rows are exactly m_nWidth bytes with no padding, so the offset must not use
    // m_nEffWidth as the pixel rows do.
    return m_alpha[(size_t)(m_nHeight - 1 - y) * m_nWidth + x];
}

void CxImage::AlphaSet(int x, int y, BYTE a)
{
    if (m_alpha.empty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    m_alpha[(size_t)(m_nHeight - 1 - y) * m_nWidth + x] = a;
}

// A palette picture answers with the colour of its transparent entry, and with 0 when the index
// lies outside the palette. The separately stored colour counts only when there is no palette.
COLORREF CxImage::GetTransColor() const
{
    if (m_nTransIndex >= 0 && m_nTransIndex < (int)m_palette.size()) {
        const PaletteEntry& e = m_palette[m_nTransIndex];
        return RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
    }
    return m_palette.empty() ? m_crTransColor : 0;
}

CxImage CxImage::ToTrueColor() const
{
    // Copying the whole object first carries over the alpha plane, resolution and options; only
    // the pixels and the palette are then replaced. The loop reads from this object because the
    // copy's indexes are gone after AllocBits.
    CxImage out(*this);
    if (m_nBpp == 24 || !IsValid())
        return out;
    out.m_nBpp = 24;
    out.AllocBits();
    out.m_palette.clear();
    for (int r = 0; r < m_nHeight; ++r) {
        const BYTE* src = GetBits(r);
        BYTE* dst = out.GetBits(r);
        for (int x = 0; x < m_nWidth; ++x) {
            BYTE i = src[x];
            // An index beyond a short palette becomes black instead of reading past its end.
            PaletteEntry e = i < m_palette.size() ? m_palette[i] : PaletteEntry{0, 0, 0, 0};
            dst[3 * x] = e.rgbBlue;
            dst[3 * x + 1] = e.rgbGreen;
            dst[3 * x + 2] = e.rgbRed;
        }
    }
    return out;
}

void CxImage::AlphaFlatten(COLORREF crBackground)
{
    if (m_alpha.empty() || !IsValid())
        return;
    // A palette picture with a transparent index keeps working through its palette; one with
    // a real alpha plane is blended pixel by pixel.
    if (m_nBpp == 8)
        *this = ToTrueColor();
    // Kept in blue, green, red order so that c selects the same channel here and in the row.
    const int bg[3] = {GetBValue(crBackground), GetGValue(crBackground), GetRValue(crBackground)};
    for (int r = 0; r < m_nHeight; ++r) {
        BYTE* row = GetBits(r);
        // The alpha plane is bottom-up like the pixels, so the same r serves both and no flip is
        // needed.
        const BYTE* a = &m_alpha[(size_t)r * m_nWidth];
        for (int x = 0; x < m_nWidth; ++x) {
            int al = a[x];
            for (int c = 0; c < 3; ++c) {
                int v = row[3 * x + c];
                // Adding 127 rounds the division to the nearest value. A channel of 200 with alpha
                // 128 over 255 gives (25600 + 32385 + 127) / 255 = 227. Alpha 255 keeps the pixel
                // and 0 gives the plain background.
                row[3 * x + c] = (BYTE)((v * al + bg[c] * (255 - al) + 127) / 255);
            }
        }
    }
    m_alpha.clear();
    m_alpha.shrink_to_fit();
}

// Each new pixel is mixed from the four source pixels around its mapped centre. An invalid source
// or a refused size returns an empty picture, so the caller should test IsValid.
CxImage CxImage::Resample(int nNewWidth, int nNewHeight) const
{
    CxImage out;
    if (!IsValid() || !out.Create(nNewWidth, nNewHeight, 24, m_nType))
        return out;
    out.m_nXDpi = m_nXDpi;
    out.m_nYDpi = m_nYDpi;
    // Mixing has to work on colours, since the average of two palette indexes means nothing.
    CxImage src = ToTrueColor();
    if (!m_alpha.empty())
        out.AlphaCreate();
    const double sx = (double)m_nWidth / nNewWidth;
    const double sy = (double)m_nHeight / nNewHeight;
    auto clampX = [&](int v) { return v < 0 ? 0 : (v >= m_nWidth ? m_nWidth - 1 : v); };
    auto clampY = [&](int v) { return v < 0 ? 0 : (v >= m_nHeight ? m_nHeight - 1 : v); };
    for (int y = 0; y < nNewHeight; ++y) {
        // Pixel centres map onto pixel centres; beyond the border the edge pixel repeats.
        double fy = (y + 0.5) * sy - 0.5;
        // floor rather than a plain cast, because fy can be negative at the border. Going from 2
        // rows to 4, y = 0 gives fy = -0.25, y0 = -1 and wy = 0.75; both rows then clamp to 0 and
        // the edge row is used unchanged.
        int y0 = (int)std::floor(fy);
        double wy = fy - y0;
        int ya = clampY(y0), yb = clampY(y0 + 1);
        // Rows are stored bottom-up: top-down row t is stored row height-1-t.
        const BYTE* ra = src.GetBits(m_nHeight - 1 - ya);
        const BYTE* rb = src.GetBits(m_nHeight - 1 - yb);
        BYTE* dst = out.GetBits(nNewHeight - 1 - y);
        for (int x = 0; x < nNewWidth; ++x) {
            double fx = (x + 0.5) * sx - 0.5;
            // Halving a width of 4 gives sx = 2, so x = 0 maps to fx = 0.5 and takes pixels 0 and
            // 1 in equal parts.
            int x0 = (int)std::floor(fx);
            double wx = fx - x0;
            int xa = clampX(x0), xb = clampX(x0 + 1);
            for (int c = 0; c < 3; ++c) {
                double top = ra[3 * xa + c] * (1 - wx) + ra[3 * xb + c] * wx;
                double bot = rb[3 * xa + c] * (1 - wx) + rb[3 * xb + c] * wx;
                dst[3 * x + c] = (BYTE)(top * (1 - wy) + bot * wy + 0.5);
            }
            if (!m_alpha.empty()) {
                auto A = [&](int xx, int yy) { return (double)m_alpha[(size_t)(m_nHeight - 1 - yy) * m_nWidth + xx]; };
                double top = A(xa, ya) * (1 - wx) + A(xb, ya) * wx;
                double bot = A(xa, yb) * (1 - wx) + A(xb, yb) * wx;
                out.m_alpha[(size_t)(nNewHeight - 1 - y) * nNewWidth + x] = (BYTE)(top * (1 - wy) + bot * wy + 0.5);
            }
        }
    }
    return out;
}

bool CxImage::Load(const char* pszFileName, int nType)
{
    Destroy();
    if (!pszFileName)
        return Fail("no file name");
    std::vector<BYTE> data;
    try {
        CFile f;
        if (!f.Open(pszFileName, CFile::modeRead | CFile::typeBinary))
            return Fail("cannot open the file");
        ULONGLONG len = f.GetLength();
        // The upper limit also keeps the length within the UINT that Read takes.
        if (len == 0 || len > 0x7FFFFFFF)
            return Fail("empty or oversized file");
        data.resize((size_t)len);
        if (f.Read(data.data(), (UINT)len) != (UINT)len)
            return Fail("short read");
    } catch (const CException&) {
        return Fail("cannot read the file");
    }
    return Decode(data.data(), data.size(), nType);
}

bool CxImage::Decode(const BYTE* pBuffer, size_t nSize, int nType)
{
    // Options survive a decode; everything else is made again.
    const int nScale = m_nJpegScale, nQuality = m_nJpegQuality, nFrame = m_nFrame;
    Destroy();
    m_nJpegScale = nScale;
    m_nJpegQuality = nQuality;
    m_nFrame = nFrame;
    m_nNumFrames = 0;
    m_strLastError.clear();
    if (!pBuffer || nSize == 0)
        return Fail("no data");
    bool ok = false;
    switch (nType) {
    case IMAGE_BMP: ok = ximage::DecodeBmp(*this, pBuffer, nSize); break;
    case IMAGE_JPG: ok = ximage::DecodeJpeg(*this, pBuffer, nSize); break;
    case IMAGE_PNG: ok = ximage::DecodePng(*this, pBuffer, nSize); break;
    case IMAGE_ICO: ok = ximage::DecodeIco(*this, pBuffer, nSize); break;
    case IMAGE_PCX: ok = ximage::DecodePcx(*this, pBuffer, nSize); break;
    case IMAGE_WMF: ok = ximage::DecodeMetafile(*this, pBuffer, nSize); break;
    case IMAGE_GIF: ok = ximage::DecodeGif(*this, pBuffer, nSize); break;
    case IMAGE_TIF: ok = ximage::DecodeTiff(*this, pBuffer, nSize); break;
    default: return Fail("unknown format");
    }
    // A codec that reports success but leaves no pixels counts as failed too. The reason is copied
    // before the picture is emptied, with a general text when the codec gave none.
    if (!ok || !IsValid()) {
        std::string why = m_strLastError.empty() ? "not a picture of this format" : m_strLastError;
        Destroy();
        m_strLastError = why;
        return false;
    }
    // Set after the codec has run, since a Create call stores a type of its own.
    m_nType = nType;
    return true;
}

bool CxImage::Encode(std::vector<BYTE>& out, int nType) const
{
    // The encoders append, so anything the caller left in the buffer would end up in front of the
    // file.
    out.clear();
    if (!IsValid())
        return false;
    bool ok = false;
    switch (nType) {
    case IMAGE_BMP: ok = ximage::EncodeBmp(*this, out); break;
    case IMAGE_JPG: ok = ximage::EncodeJpeg(*this, out); break;
    case IMAGE_PNG: ok = ximage::EncodePng(*this, out); break;
    case IMAGE_ICO: ok = ximage::EncodeIco(*this, out); break;
    case IMAGE_PCX: ok = ximage::EncodePcx(*this, out); break;
    case IMAGE_GIF: ok = ximage::EncodeGif(*this, out); break;
    case IMAGE_TIF: ok = ximage::EncodeTiff(*this, out); break;
    default: ok = false; break;      // metafiles are read only
    }
    // A codec may stop halfway; the caller gets an empty buffer, not part of a file.
    if (!ok)
        out.clear();
    return ok;
}

bool CxImage::Save(const char* pszFileName, int nType) const
{
    std::vector<BYTE> data;
    if (!pszFileName || !Encode(data, nType))
        return false;
    // Written beside the target and renamed over it, so a failed save keeps the old file.
    CAtomicFile f;
    try {
        if (!f.Open(pszFileName))
            return false;
        f.Write(data.data(), (UINT)data.size());
        f.Commit();
        return true;
    } catch (const CException&) {
        f.Abort();
        return false;
    }
}
