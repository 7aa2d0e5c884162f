// PCX files: 1-bit and 4-plane 16-colour, 4-bit, 8-bit with the 256-colour palette at the end,
// and 24-bit as three planes (a fourth plane is alpha). Written as 8-bit or three-plane 24-bit,
// run-length encoded.
#include "platform/image/private/Codecs.h"
#include <cstring>

namespace ximage {

// Reads and writes PCX pictures held in memory. Decoding checks the header, expands the scan lines
// of all planes into one buffer, then sets up the picture and its palette and turns each line into
// BGR pixels or palette indexes. Encoding goes the other way: it splits a flattened copy into
// planes, packs each plane line with PutRle and puts the palette last, where the decoder looks for
// it.
bool DecodePcx(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 128 || p[0] != 0x0A || p[2] > 1)
        return img.Fail("not a PCX file");
    const int bpp = p[3];
    const long w = (long)Le16(p + 8) - Le16(p + 4) + 1;
    const long h = (long)Le16(p + 10) - Le16(p + 6) + 1;
    const int planes = p[65];
    const size_t bpl = Le16(p + 66);
    const bool rle = p[2] == 1;
    // SizeOk comes first, so the cast of w * bpp works on a checked width. Requiring bpl to hold w
    // pixels keeps every x / 8, x / 4 or x / 2 lookup below inside its own plane's line.
    if (!SizeOk(w, h) || planes < 1 || planes > 4 || bpl == 0 || bpl * 8 < (size_t)(w * bpp))
        return img.Fail("bad PCX header");
    const bool trueColor = bpp == 8 && planes >= 3;
    if (!(trueColor || (bpp == 8 && planes == 1) || (bpp == 1 && (planes == 1 || planes == 4)) ||
          (bpp == 4 && planes == 1) || (bpp == 2 && planes == 1)))
        return img.Fail("unsupported PCX layout");

    size_t end = n;
    // The palette is a 0x0C marker plus 768 bytes of RGB. Moving end back to the marker keeps the
    // unpacker from taking palette bytes for pixels; a file without the marker gets a grey ramp
    // instead.
    if (bpp == 8 && planes == 1 && n >= 128 + 769 && p[n - 769] == 0x0C)
        end = n - 769;
    // The bytes per line come from the header, apart from the width: the scan lines may take
    // no more than the data could unpack to, a run of 63 bytes from every two bytes at most.
    const size_t lineBytes = bpl * planes;
    const size_t total = lineBytes * (size_t)h;
    const size_t data = end - 128;
    // An odd last byte can still yield one literal, hence the + 1: 5 bytes of packed data give at
    // most 2 * 63 + 1 = 127.
    if (total > (rle ? data / 2 * 63 + 1 : data))
        return img.Fail("PCX data cut short");

    // Unpack every scan line (all planes) into one buffer first.
    std::vector<BYTE> lines(total, 0);
    size_t i = 128, o = 0;
    // Data that runs out early leaves the rest of the buffer zero instead of failing.
    while (o < total && i < end) {
        BYTE b = p[i++];
        // Two set top bits mark a run and the low six hold its length: 0xC5 0x20 gives five bytes
        // of 0x20. A run may go on into the next plane or line, but stops at total.
        if (rle && (b & 0xC0) == 0xC0) {
            size_t cnt = b & 0x3F;
            if (i >= end) break;
            BYTE v = p[i++];
            while (cnt-- && o < total) lines[o++] = v;
        } else {
            lines[o++] = b;
        }
    }

    if (!img.Create((int)w, (int)h, trueColor ? 24 : 8)) return false;
    img.SetXDPI(Le16(p + 12));
    img.SetYDPI(Le16(p + 14));
    std::vector<CxImage::PaletteEntry> pal;
    if (!trueColor) {
        if (bpp == 8) {
            if (end != n) {
                const BYTE* pp = p + n - 768;
                for (int k = 0; k < 256; ++k) pal.push_back(CxImage::PaletteEntry{pp[3 * k + 2], pp[3 * k + 1], pp[3 * k], 0});
            } else {
                for (int k = 0; k < 256; ++k) pal.push_back(CxImage::PaletteEntry{(BYTE)k, (BYTE)k, (BYTE)k, 0});
            }
        } else {
            // At most 16 colours (one bit in four planes, or four bits in one), so the entries
            // stay within header bytes 16 to 63.
            int colors = 1 << (bpp * planes);
            bool allZero = true;
            for (int k = 16; k < 64; ++k) if (p[k]) allZero = false;
            for (int k = 0; k < colors; ++k) {
                const BYTE* e = p + 16 + 3 * k;
                // A two-colour file with an all-zero palette would come out entirely black, so it
                // gets black and white.
                if (allZero && colors == 2)
                    pal.push_back(k ? CxImage::PaletteEntry{255, 255, 255, 0} : CxImage::PaletteEntry{0, 0, 0, 0});
                else
                    pal.push_back(CxImage::PaletteEntry{e[2], e[1], e[0], 0});
            }
        }
        img.SetPalette(pal);
    }
    if (planes == 4 && trueColor) img.AlphaCreate();
    for (long y = 0; y < h; ++y) {
        const BYTE* line = &lines[(size_t)y * lineBytes];
        // GetBits counts rows from the bottom while PCX lines run from the top; AlphaSet below
        // takes y from the top.
        BYTE* dst = img.GetBits((int)(h - 1 - y));
        for (long x = 0; x < w; ++x) {
            if (trueColor) {
                dst[3 * x + 2] = line[x];
                dst[3 * x + 1] = line[bpl + x];
                dst[3 * x] = line[2 * bpl + x];
                if (planes == 4) img.AlphaSet((int)x, (int)y, line[3 * bpl + x]);
            } else if (bpp == 8) {
                dst[x] = line[x];
            } else if (bpp == 4) {
                dst[x] = (x & 1) ? (line[x / 2] & 15) : (line[x / 2] >> 4);
            } else if (bpp == 2) {
                dst[x] = (line[x / 4] >> (6 - 2 * (x & 3))) & 3;
            } else {
                int v = 0;
                // Each plane supplies one bit of the index, plane 0 the lowest: bits set in planes
                // 0 and 2 give index 5.
                for (int pl = 0; pl < planes; ++pl)
                    v |= ((line[pl * bpl + x / 8] >> (7 - (x & 7))) & 1) << pl;
                dst[x] = (BYTE)v;
            }
        }
    }
    return true;
}

static void PutRle(std::vector<BYTE>& out, const BYTE* s, size_t len)
{
    size_t i = 0;
    while (i < len) {
        BYTE v = s[i];
        size_t run = 1;
        while (i + run < len && s[i + run] == v && run < 63) ++run;
        // A single byte of 0xC0 or above must also be written as a run, or the reader would take
        // it for a count: 0xC1 becomes 0xC1 0xC1. The cap of 63 is what six bits can hold.
        if (run > 1 || (v & 0xC0) == 0xC0) {
            out.push_back((BYTE)(0xC0 | run));
            out.push_back(v);
        } else {
            out.push_back(v);
        }
        i += run;
    }
}

bool EncodePcx(const CxImage& src, std::vector<BYTE>& out)
{
    CxImage img = src;
    img.AlphaFlatten();
    const int w = img.GetWidth(), h = img.GetHeight();
    const bool pal = img.GetBpp() == 8;
    const int planes = pal ? 1 : 3;
    // Rounded up to an even count, so a width of 5 takes 6 bytes per plane, the last one zero.
    const size_t bpl = (size_t)((w + 1) & ~1);
    std::vector<BYTE> hdr(128, 0);
    hdr[0] = 0x0A; hdr[1] = 5; hdr[2] = 1; hdr[3] = 8;
    // The header holds the last column and row, not the size; the first ones stay zero, and the
    // decoder adds the 1 back.
    hdr[8] = (BYTE)((w - 1) & 0xFF); hdr[9] = (BYTE)((w - 1) >> 8);
    hdr[10] = (BYTE)((h - 1) & 0xFF); hdr[11] = (BYTE)((h - 1) >> 8);
    hdr[12] = (BYTE)img.GetXDPI(); hdr[13] = (BYTE)(img.GetXDPI() >> 8);
    hdr[14] = (BYTE)img.GetYDPI(); hdr[15] = (BYTE)(img.GetYDPI() >> 8);
    hdr[65] = (BYTE)planes;
    hdr[66] = (BYTE)(bpl & 0xFF); hdr[67] = (BYTE)(bpl >> 8);
    hdr[68] = 1;
    out.insert(out.end(), hdr.begin(), hdr.end());
    std::vector<BYTE> line(bpl * planes);
    for (int y = 0; y < h; ++y) {
        std::fill(line.begin(), line.end(), 0);
        const BYTE* row = img.GetBits(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            if (pal) {
                line[x] = row[x];
            } else {
                line[x] = row[3 * x + 2];
                line[bpl + x] = row[3 * x + 1];
                line[2 * bpl + x] = row[3 * x];
            }
        }
        // Runs never cross planes.
        for (int pl = 0; pl < planes; ++pl)
            PutRle(out, line.data() + pl * bpl, bpl);
    }
    if (pal) {
        out.push_back(0x0C);
        // Always 256 entries, padded with black, so that the marker lies exactly 769 bytes from
        // the end.
        for (int k = 0; k < 256; ++k) {
            if (k < img.GetNumColors()) {
                const CxImage::PaletteEntry& e = img.GetPalette()[k];
                out.push_back(e.rgbRed); out.push_back(e.rgbGreen); out.push_back(e.rgbBlue);
            } else {
                out.push_back(0); out.push_back(0); out.push_back(0);
            }
        }
    }
    return true;
}

} // namespace ximage
