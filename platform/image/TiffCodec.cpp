// TIFF through libtiff: the page chosen with SetFrame (the first by default) is read through
// libtiff's RGBA interface, so every photometric and compression it knows is handled; alpha
// is kept when the page has an extra sample. Written as one 24-bit (or palette) page with LZW.
#include "platform/image/private/Codecs.h"
#include <algorithm>
#include <cstring>
#include <mutex>
#include <tiffio.h>

namespace ximage {
namespace {

struct TiffMem
{
    const BYTE* p = nullptr;
    size_t n = 0;
    std::vector<BYTE>* out = nullptr;
    toff_t pos = 0;
};

tmsize_t TRead(thandle_t h, void* buf, tmsize_t size)
{
    TiffMem* m = static_cast<TiffMem*>(h);
    if (!m->p || size <= 0 || m->pos >= m->n) return 0;
    size_t k = (size_t)size;
    if (k > m->n - m->pos) k = m->n - (size_t)m->pos;
    std::memcpy(buf, m->p + m->pos, k);
    m->pos += k;
    return (tmsize_t)k;
}

tmsize_t TWrite(thandle_t h, void* buf, tmsize_t size)
{
    TiffMem* m = static_cast<TiffMem*>(h);
    if (!m->out || size < 0) return -1;
    size_t end = (size_t)m->pos + (size_t)size;
    if (m->out->size() < end) m->out->resize(end);
    std::memcpy(m->out->data() + m->pos, buf, (size_t)size);
    m->pos = end;
    return size;
}

toff_t TSeek(thandle_t h, toff_t off, int whence)
{
    TiffMem* m = static_cast<TiffMem*>(h);
    toff_t size = m->out ? (toff_t)m->out->size() : (toff_t)m->n;
    toff_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? m->pos : size);
    toff_t np = base + off;
    if (!m->out && np > size) np = size;
    m->pos = np;
    return np;
}

int TClose(thandle_t) { return 0; }
toff_t TSize(thandle_t h)
{
    TiffMem* m = static_cast<TiffMem*>(h);
    return m->out ? (toff_t)m->out->size() : (toff_t)m->n;
}
int TMap(thandle_t, void**, toff_t*) { return 0; }
void TUnmap(thandle_t, void*, toff_t) {}

// A resolution as whole dots per inch. One that no device has (not a number, or beyond what
// the other formats can store) is taken as none, before it can overflow the conversion.
int DpiOf(double dpi)
{
    return dpi >= 0.5 && dpi < 65535.5 ? (int)(dpi + 0.5) : 0;
}

// Whether the page's stored data could unpack to the page: uncompressed strips and tiles are as
// long as their rows (checked against what lies inside the file); packed data is left to the
// picture-size cap and libtiff's own allocation limit.
bool PageFitsData(TIFF* tif, size_t n)
{
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (compression != COMPRESSION_NONE) return true;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    uint32_t h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    uint64_t needed = TIFFIsTiled(tif)
        ? (uint64_t)TIFFTileSize64(tif) * TIFFNumberOfTiles(tif)
        : (uint64_t)TIFFScanlineSize64(tif) * h * (planar == PLANARCONFIG_SEPARATE ? samples : 1);
    uint64_t stored = 0;
    const uint32_t striles = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    for (uint32_t i = 0; i < striles && stored < needed; ++i) {
        const uint64_t off = TIFFGetStrileOffset(tif, i), count = TIFFGetStrileByteCount(tif, i);
        if (off < n) stored += std::min<uint64_t>(count, n - off);
    }
    return stored >= needed;
}

} // namespace

bool DecodeTiff(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 8 || !((p[0] == 'I' && p[1] == 'I') || (p[0] == 'M' && p[1] == 'M')))
        return img.Fail("not a TIFF file");
    QuietTiff();
    TiffMem mem;
    mem.p = p;
    mem.n = n;
    // No single block of libtiff's (a tag's values, a strip) may take more than a picture may.
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    if (!opts) return img.Fail("no memory");
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, (tmsize_t)kMaxLibraryBytes);
    TIFF* tif = TIFFClientOpenExt("memory", "rm", &mem, TRead, TWrite, TSeek, TClose, TSize, TMap, TUnmap, opts);
    TIFFOpenOptionsFree(opts);
    if (!tif) return img.Fail("damaged TIFF file");
    struct Closer { TIFF* t; ~Closer() { TIFFClose(t); } } closer{tif};
    const int pages = TIFFNumberOfDirectories(tif);
    const int frame = img.GetFrame() < 0 ? 0 : img.GetFrame();
    if (frame >= pages || !TIFFSetDirectory(tif, (tdir_t)frame))
        return img.Fail("no such TIFF page");
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    if (!SizeOk(w, h)) return img.Fail("bad TIFF size");
    if (!PageFitsData(tif, n)) return img.Fail("TIFF data cut short");
    uint16_t extra = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
    std::vector<uint32_t> rgba((size_t)w * h);
    // Origin at the bottom left: the rows arrive in the picture's own bottom-up order.
    if (!TIFFReadRGBAImageOriented(tif, w, h, rgba.data(), ORIENTATION_BOTLEFT, 0))
        return img.Fail("cannot read the TIFF page");
    if (!img.Create((int)w, (int)h, 24)) return false;
    img.SetNumFrames(pages);
    float xres = 0, yres = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres)) {
        double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        if (unit != RESUNIT_NONE) {
            img.SetXDPI(DpiOf(xres * f));
            img.SetYDPI(DpiOf(yres * f));
        }
    }
    if (extra > 0) img.AlphaCreate();
    for (uint32_t r = 0; r < h; ++r) {
        BYTE* dst = img.GetBits((int)r);
        const uint32_t* s = &rgba[(size_t)r * w];
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t v = s[x];
            int a = (int)TIFFGetA(v);
            int rr = (int)TIFFGetR(v), gg = (int)TIFFGetG(v), bb = (int)TIFFGetB(v);
            // libtiff pre-multiplies associated alpha; undo it so the plane blends as stored.
            if (extra > 0 && a > 0 && a < 255 && extraTypes && extraTypes[0] == EXTRASAMPLE_ASSOCALPHA) {
                rr = rr * 255 / a; gg = gg * 255 / a; bb = bb * 255 / a;
                if (rr > 255) rr = 255;
                if (gg > 255) gg = 255;
                if (bb > 255) bb = 255;
            }
            dst[3 * x] = (BYTE)bb;
            dst[3 * x + 1] = (BYTE)gg;
            dst[3 * x + 2] = (BYTE)rr;
            if (extra > 0) img.AlphaSet((int)x, (int)(h - 1 - r), (BYTE)a);
        }
    }
    return true;
}

void QuietTiff()
{
    // libtiff prints warnings and errors to stderr by default; the kit reports by return value.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
    });
}

bool EncodeTiff(const CxImage& src, std::vector<BYTE>& out)
{
    QuietTiff();
    const CxImage& img = src;
    const int w = img.GetWidth(), h = img.GetHeight();
    const bool pal = img.GetBpp() == 8 && !img.AlphaIsValid();
    CxImage rgb;
    const CxImage* s = &img;
    if (!pal && img.GetBpp() == 8) { rgb = img.ToTrueColor(); s = &rgb; }
    const bool alpha = s->AlphaIsValid();
    TiffMem mem;
    mem.out = &out;
    TIFF* tif = TIFFClientOpen("memory", "w", &mem, TRead, TWrite, TSeek, TClose, TSize, TMap, TUnmap);
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, pal ? 1 : (alpha ? 4 : 3));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, pal ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)img.GetXDPI());
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)img.GetYDPI());
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (alpha) {
        uint16_t types[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, types);
    }
    std::vector<uint16_t> rmap(256, 0), gmap(256, 0), bmap(256, 0);
    if (pal) {
        for (int i = 0; i < img.GetNumColors(); ++i) {
            const CxImage::PaletteEntry& e = img.GetPalette()[i];
            rmap[i] = (uint16_t)(e.rgbRed * 257);
            gmap[i] = (uint16_t)(e.rgbGreen * 257);
            bmap[i] = (uint16_t)(e.rgbBlue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, rmap.data(), gmap.data(), bmap.data());
    }
    const int ch = pal ? 1 : (alpha ? 4 : 3);
    std::vector<BYTE> line((size_t)w * ch);
    bool ok = true;
    for (int y = 0; ok && y < h; ++y) {
        const BYTE* row = s->GetBits(h - 1 - y);
        if (pal) {
            std::memcpy(line.data(), row, (size_t)w);
        } else {
            for (int x = 0; x < w; ++x) {
                line[ch * x] = row[3 * x + 2];
                line[ch * x + 1] = row[3 * x + 1];
                line[ch * x + 2] = row[3 * x];
                if (alpha) line[ch * x + 3] = s->AlphaGet(x, y);
            }
        }
        ok = TIFFWriteScanline(tif, line.data(), (uint32_t)y, 0) >= 0;
    }
    TIFFClose(tif);
    return ok;
}

} // namespace ximage
