// BMP files and DIBs: the core, info, V4 and V5 headers; 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE4, RLE8 and bit fields. Written as 24-bit or 8-bit uncompressed DIBs.
#include "platform/image/private/Codecs.h"
#include <cstring>

namespace ximage {
namespace {

constexpr DWORD BI_RGB_ = 0, BI_RLE8_ = 1, BI_RLE4_ = 2, BI_BITFIELDS_ = 3, BI_ALPHABITFIELDS_ = 6;

// A zero mask is answered first because the loop would never meet a set bit. For 0x03E0 the shift
// is 5.
int MaskShift(DWORD m) { int s = 0; if (!m) return 0; while (!(m & 1)) { m >>= 1; ++s; } return s; }
// Counts the unbroken run of ones from the lowest set bit, so 0x03E0 gives 5 and anything above a
// gap is not counted.
int MaskBits(DWORD m) { int b = 0; m >>= MaskShift(m); while (m & 1) { m >>= 1; ++b; } return b; }
// Takes one colour or alpha channel out of a pixel and brings it to 8 bits. A channel without a
// mask reads as 0, and one wider than 8 bits keeps its top 8.
BYTE Field(DWORD v, DWORD mask)
{
    if (!mask) return 0;
    int bits = MaskBits(mask);
    DWORD f = (v & mask) >> MaskShift(mask);
    if (bits >= 8) return (BYTE)(f >> (bits - 8));
    // Spread a short field over the full range (5 bits 31 -> 255).
    DWORD maxv = (1u << bits) - 1;
    // Adding half of maxv rounds to the nearest value: a 5-bit 16 becomes (4080 + 15) / 31 = 132.
    return (BYTE)((f * 255 + maxv / 2) / maxv);
}

// Expands RLE data into a bottom-up 8-bit index buffer of width x height.
bool DecodeRle(const BYTE* p, size_t n, bool b4, int w, int h, std::vector<BYTE>& idx)
{
    // Zero filling gives a defined index to pixels the stream jumps over or never reaches.
    idx.assign((size_t)w * h, 0);
    int x = 0, y = 0;
    size_t i = 0;
    // Pixels outside the picture are dropped but x still moves on, so an overlong run cannot spill
    // into the next row.
    auto put = [&](BYTE v) { if (x < w && y < h) idx[(size_t)y * w + x] = v; ++x; };
    while (i + 1 < n) {
        BYTE count = p[i], val = p[i + 1];
        i += 2;
        if (count) {
            // An RLE4 run alternates the two halves of val, high half first: count 3 with 0x12
            // gives 1, 2, 1.
            for (int k = 0; k < count; ++k)
                put(b4 ? (BYTE)((k & 1) ? (val & 15) : (val >> 4)) : val);
        } else if (val == 0) {
            x = 0; ++y;
        } else if (val == 1) {
            return true;
        } else if (val == 2) {
            if (i + 1 >= n) return true;
            // A jump moves right by the first byte and up by the second, as rows count from the
            // bottom here.
            x += p[i]; y += p[i + 1]; i += 2;
        } else {
            // A literal run of val pixels. In RLE4 a val of 5 takes 3 bytes, and the rounding
            // below then steps over 4.
            size_t bytes = b4 ? (val + 1) / 2 : val;
            if (i + bytes > n) return true;         // a short last run: keep what is there
            for (int k = 0; k < val; ++k)
                put(b4 ? (BYTE)((k & 1) ? (p[i + k / 2] & 15) : (p[i + k / 2] >> 4)) : p[i + k]);
            i += (bytes + 1) & ~(size_t)1;          // runs are word aligned
        }
        if (y >= h) return true;
    }
    return true;
}

} // namespace

// Decodes a DIB that starts at its info header. It settles size, masks and palette first, checks
// that the pixel data is there, and only then creates the picture and fills it row by row.
// bIconMask marks an icon's DIB, which carries a second 1-bit mask after the colours.
bool DecodeDib(CxImage& img, const BYTE* p, size_t n, bool bIconMask)
{
    if (n < 12) return img.Fail("short bitmap header");
    DWORD hdr = Le32(p);
    long w, h;
    int bpp;
    DWORD comp = BI_RGB_, clrUsed = 0, xppm = 0, yppm = 0;
    DWORD rmask = 0, gmask = 0, bmask = 0, amask = 0;
    int palEntrySize = 4;
    // The core header has 16-bit sizes, no compression field and 3-byte palette entries without
    // the padding byte.
    if (hdr == 12) {
        w = Le16(p + 4); h = (short)Le16(p + 6); bpp = Le16(p + 10);
        palEntrySize = 3;
    } else if (hdr >= 40 && hdr <= 124 && n >= hdr) {
        w = (int32_t)Le32(p + 4); h = (int32_t)Le32(p + 8); bpp = Le16(p + 14);
        comp = Le32(p + 16); xppm = Le32(p + 24); yppm = Le32(p + 28); clrUsed = Le32(p + 32);
        if (hdr >= 52) { rmask = Le32(p + 40); gmask = Le32(p + 44); bmask = Le32(p + 48); }
        if (hdr >= 56) amask = Le32(p + 52);
    } else {
        return img.Fail("unknown bitmap header");
    }
    // A negative height means the top row is stored first. The sign is kept in topDown and the
    // height made positive for the arithmetic that follows.
    bool topDown = h < 0;
    if (topDown) h = -h;
    // An icon's header counts the colour rows and the mask rows together, so 64 means a picture 32
    // rows high.
    if (bIconMask) h /= 2;
    if (!SizeOk(w, h)) return img.Fail("bad bitmap size");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return img.Fail("bad bit count");
    size_t pos = hdr;
    // Only the 40-byte header keeps its masks behind it, where they push the palette and pixels
    // back by 12 or 16 bytes; longer headers hold them inside.
    if ((comp == BI_BITFIELDS_ || comp == BI_ALPHABITFIELDS_) && hdr == 40) {
        size_t k = comp == BI_ALPHABITFIELDS_ ? 16 : 12;
        if (pos + k > n) return img.Fail("short bit fields");
        rmask = Le32(p + pos); gmask = Le32(p + pos + 4); bmask = Le32(p + pos + 8);
        if (k == 16) amask = Le32(p + pos + 12);
        pos += k;
    }
    if (comp != BI_BITFIELDS_ && comp != BI_ALPHABITFIELDS_) {
        // Uncompressed pixels have fixed layouts, five bits per channel at 16 bits and one byte
        // each at 32, so any header colour masks are overwritten.
        if (bpp == 16) { rmask = 0x7C00; gmask = 0x03E0; bmask = 0x001F; amask = 0; }
        if (bpp == 32) { rmask = 0xFF0000; gmask = 0xFF00; bmask = 0xFF; if (hdr < 56 && !bIconMask) amask = 0; }
    }
    // A 32-bit icon keeps its alpha in the top byte whatever its header says.
    if (bIconMask && bpp == 32) amask = 0xFF000000u;
    if (comp > BI_BITFIELDS_ && comp != BI_ALPHABITFIELDS_) return img.Fail("unsupported compression");
    if ((comp == BI_RLE8_ && bpp != 8) || (comp == BI_RLE4_ && bpp != 4)) return img.Fail("bad RLE");

    std::vector<CxImage::PaletteEntry> pal;
    if (bpp <= 8) {
        // A count of 0 means the full palette for the depth, 16 entries at 4 bits. No more than
        // 256 are read, since an 8-bit index reaches no further.
        size_t nColors = clrUsed ? clrUsed : (1u << bpp);
        if (nColors > 256) nColors = 256;
        if (pos + nColors * palEntrySize > n) return img.Fail("short palette");
        for (size_t i = 0; i < nColors; ++i) {
            const BYTE* e = p + pos + i * palEntrySize;
            pal.push_back(CxImage::PaletteEntry{e[0], e[1], e[2], 0});
        }
        // Steps over the declared entries rather than the 256 read: with 300 four-byte entries the
        // pixels start 1200 bytes on.
        pos += (size_t)((clrUsed ? clrUsed : (1u << bpp)) * palEntrySize);
        if (pos > n) pos = n;
    }
    const BYTE* bits = p + pos;
    size_t avail = n - pos;
    // Rows are padded to 4 bytes. A 24-bit row 10 pixels wide has 30 bytes of pixels and a stride
    // of 32, so three such rows need at least 94 bytes.
    const size_t stride = (size_t)(((w * bpp + 31) / 32) * 4);
    // Uncompressed rows are stored whole: a header whose rows the data cannot hold is damaged,
    // and is refused before its picture is made (the last row may lack its padding).
    const bool rle = comp == BI_RLE8_ || comp == BI_RLE4_;
    const size_t rowBytes = (size_t)((w * bpp + 7) / 8);
    if (!rle && stride * (size_t)(h - 1) + rowBytes > avail)
        return img.Fail("bitmap data cut short");
    // Depths up to 8 bits become 8-bit indices with a palette; the deeper ones become 24-bit.
    if (!img.Create((int)w, (int)h, bpp <= 8 ? 8 : 24)) return false;
    if (bpp <= 8) {
        while (pal.size() < 2) pal.push_back(CxImage::PaletteEntry{0, 0, 0, 0});
        img.SetPalette(pal);
    }
    img.SetXDPI(PpmToDpi((long)xppm));
    img.SetYDPI(PpmToDpi((long)yppm));

    // For a top-down DIB of 3 rows, r = 0 maps to stored row 2. Null means the row would run past
    // the data.
    auto srcRow = [&](long r) -> const BYTE* {      // r counted from the bottom
        long stored = topDown ? (h - 1 - r) : r;
        size_t off = (size_t)stored * stride;
        return off + rowBytes <= avail ? bits + off : nullptr;
    };
    const int palSize = (int)pal.size();

    if (rle) {
        std::vector<BYTE> idx;
        // A damaged or short stream is not an error: whatever was decoded is shown and the rest
        // stays index 0.
        DecodeRle(bits, avail, comp == BI_RLE4_, (int)w, (int)h, idx);
        for (long r = 0; r < h; ++r) {
            BYTE* dst = img.GetBits((int)r);
            for (long x = 0; x < w; ++x) {
                BYTE v = idx[(size_t)r * w + x];
                // An index beyond the palette becomes 0, so the picture holds no index without a
                // colour.
                dst[x] = v < palSize ? v : 0;
            }
        }
        return true;
    }

    bool anyAlpha = false;
    std::vector<BYTE> alpha;
    // Starts opaque, so a row that is never read does not turn transparent.
    if (amask) alpha.assign((size_t)w * h, 255);
    for (long r = 0; r < h; ++r) {
        const BYTE* s = srcRow(r);
        if (!s) break;
        BYTE* dst = img.GetBits((int)r);
        for (long x = 0; x < w; ++x) {
            if (bpp <= 8) {
                int v;
                if (bpp == 8) v = s[x];
                else if (bpp == 4) v = (x & 1) ? (s[x / 2] & 15) : (s[x / 2] >> 4);
                else v = (s[x / 8] >> (7 - (x & 7))) & 1;
                // Packed pixels run from the high bits down: at 1 bit, x = 10 is byte 1 shifted
                // right by 5.
                dst[x] = (BYTE)(v < palSize ? v : 0);
            } else if (bpp == 24) {
                std::memcpy(dst + 3 * x, s + 3 * x, 3);
            } else {
                DWORD v = bpp == 16 ? Le16(s + 2 * x) : Le32(s + 4 * x);
                // The picture stores blue, green, red, which is also the file's order, so 24-bit
                // rows above are copied unchanged.
                dst[3 * x] = Field(v, bmask);
                dst[3 * x + 1] = Field(v, gmask);
                dst[3 * x + 2] = Field(v, rmask);
                if (amask) {
                    BYTE a = Field(v, amask);
                    alpha[(size_t)r * w + x] = a;
                    if (a) anyAlpha = true;
                }
            }
        }
    }
    // A 32-bit bitmap whose alpha bytes are all zero carries no alpha (most writers leave it 0).
    if (amask && anyAlpha) {
        img.AlphaCreate();
        // GetBits counts rows from the bottom but AlphaSet counts from the top, hence h - 1 - r.
        for (long r = 0; r < h; ++r)
            for (long x = 0; x < w; ++x)
                img.AlphaSet((int)x, (int)(h - 1 - r), alpha[(size_t)r * w + x]);
    }
    // The mask is used only when the pixels brought no alpha of their own, so a 32-bit icon keeps
    // its soft edges.
    if (bIconMask && !(amask && anyAlpha)) {
        // The AND mask follows the XOR bitmap: 1 bit per pixel, set where transparent.
        size_t xorSize = stride * (size_t)h;
        size_t maskStride = (size_t)(((w + 31) / 32) * 4);
        // A mask that does not fit in the data is ignored and the icon still loads.
        if (xorSize + maskStride * (size_t)h <= avail) {
            const BYTE* mask = bits + xorSize;
            bool anyClear = false;
            img.AlphaCreate();
            for (long r = 0; r < h; ++r) {
                const BYTE* m = mask + (size_t)r * maskStride;
                for (long x = 0; x < w; ++x)
                    if ((m[x / 8] >> (7 - (x & 7))) & 1) {
                        img.AlphaSet((int)x, (int)(h - 1 - r), 0);
                        anyClear = true;
                    }
            }
            // With no transparent pixel the alpha plane says nothing, so it is removed.
            if (!anyClear) img.AlphaDelete();
        }
    }
    return true;
}

bool DecodeBmp(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 14 + 12 || p[0] != 'B' || p[1] != 'M') return img.Fail("not a BMP file");
    // Only the 14-byte file header is skipped; DecodeDib finds the pixels by counting header,
    // masks and palette.
    return DecodeDib(img, p + 14, n - 14, false);
}

// Writes the info header and pixels of a DIB (no file header); an icon doubles the height and
// appends the AND mask made from the alpha plane.
void AppendDibHeader(std::vector<BYTE>& out, int w, int h, int bpp, DWORD imageSize, int nXDpi, int nYDpi,
                     int nColors)
{
    // Only the 40 header bytes are written here. The caller must append nColors palette entries
    // and then the pixels, and for an icon passes h already doubled.
    Put32(out, 40);
    Put32(out, (DWORD)w);
    Put32(out, (DWORD)h);
    Put16(out, 1);
    Put16(out, (unsigned)bpp);
    Put32(out, BI_RGB_);
    Put32(out, imageSize);
    Put32(out, nXDpi ? (DWORD)DpiToPpm(nXDpi) : 0);
    Put32(out, nYDpi ? (DWORD)DpiToPpm(nYDpi) : 0);
    Put32(out, (DWORD)nColors);
    Put32(out, 0);
}

void AppendBmpFileHeader(std::vector<BYTE>& out, DWORD nFileSize, DWORD nBitsOffset)
{
    out.push_back('B'); out.push_back('M');
    Put32(out, nFileSize);
    Put32(out, 0);
    Put32(out, nBitsOffset);
}

static void AppendDib(const CxImage& src, std::vector<BYTE>& out, bool bIcon)
{
    // Flattening changes the picture, so it is done on a copy. An icon skips it because its mask
    // is made from the alpha below.
    CxImage img = src;
    if (!bIcon) img.AlphaFlatten();
    const int w = img.GetWidth(), h = img.GetHeight(), bpp = img.GetBpp();
    const int nColors = bpp == 8 ? img.GetNumColors() : 0;
    const DWORD stride = (DWORD)(((w * bpp + 31) / 32) * 4);
    const DWORD maskStride = (DWORD)(((w + 31) / 32) * 4);
    // A 24-bit icon of 32 by 32 has 96 bytes per colour row and 4 per mask row, 3200 bytes in all.
    const DWORD imageSize = stride * h + (bIcon ? maskStride * h : 0);
    AppendDibHeader(out, w, bIcon ? 2 * h : h, bpp, imageSize, bIcon ? 0 : img.GetXDPI(), bIcon ? 0 : img.GetYDPI(),
                    nColors);
    for (int i = 0; i < nColors; ++i) {
        const CxImage::PaletteEntry& e = img.GetPalette()[i];
        out.push_back(e.rgbBlue); out.push_back(e.rgbGreen); out.push_back(e.rgbRed); out.push_back(0);
    }
    for (int r = 0; r < h; ++r) {
        const BYTE* row = img.GetBits(r);
        // Copies the padding along with the pixels, so rows from GetBits must be padded to 4 bytes
        // as well. They are already bottom row first, as a positive height requires.
        out.insert(out.end(), row, row + stride);
    }
    if (bIcon) {
        for (int r = 0; r < h; ++r) {
            std::vector<BYTE> m(maskStride, 0);
            // Alpha below 128 counts as transparent and sets the bit, leftmost pixel in the high
            // bit: x = 3 sets 0x10. The alpha row is flipped to match the bottom-up mask.
            for (int x = 0; x < w; ++x)
                if (img.AlphaGet(x, h - 1 - r) < 128)
                    m[x / 8] |= (BYTE)(0x80 >> (x & 7));
            out.insert(out.end(), m.begin(), m.end());
        }
    }
}

bool EncodeBmp(const CxImage& img, std::vector<BYTE>& out)
{
    std::vector<BYTE> dib;
    AppendDib(img, dib, false);
    const int nColors = img.GetBpp() == 8 ? img.GetNumColors() : 0;
    // The pixels start after both headers and 4 bytes per colour, at 1078 for 256 colours.
    AppendBmpFileHeader(out, (DWORD)(14 + dib.size()), (DWORD)(14 + 40 + 4 * nColors));
    out.insert(out.end(), dib.begin(), dib.end());
    return true;
}

bool EncodeIcoDib(const CxImage& img, std::vector<BYTE>& out)
{
    AppendDib(img, out, true);
    return true;
}

} // namespace ximage
