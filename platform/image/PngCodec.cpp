// PNG through libpng. Palette files without transparency stay 8-bit with their palette, grey
// files become 8-bit grey; everything else is 24-bit with an alpha plane when the file has
// alpha or a transparent colour. libpng reports errors by longjmp, so nothing with a destructor
// is created after the jump point.
#include "platform/image/private/Codecs.h"
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace ximage {
namespace {

constexpr png_alloc_size_t kMaxChunkBytes = 8u * 1024 * 1024;    // as libpng's own default
constexpr size_t kMaxUnpackRatio = 1032;                        // zlib's best ratio
constexpr png_uint_32 kMaxAncillaryChunks = 1000;

struct MemReader { const BYTE* p; size_t n; size_t pos; };

void ReadMem(png_structp png, png_bytep out, png_size_t len)
{
    MemReader* r = static_cast<MemReader*>(png_get_io_ptr(png));
    if (len > r->n - r->pos)
        png_error(png, "read past the end of the data");
    std::memcpy(out, r->p + r->pos, len);
    r->pos += len;
}

void WriteMem(png_structp png, png_bytep data, png_size_t len)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

// Whether every chunk up to IEND lies inside the data. libpng allocates a text chunk's length
// before reading it, so a length past the end of the file is refused here, before libpng sees it;
// such a file would fail at the read anyway.
bool ChunksInside(const BYTE* p, size_t n)
{
    size_t pos = 8;
    while (n - pos >= 8) {
        const size_t len = ((size_t)p[pos] << 24) | ((size_t)p[pos + 1] << 16) | ((size_t)p[pos + 2] << 8) | p[pos + 3];
        if (n - pos < 12 || len > n - pos - 12) return false;
        if (std::memcmp(p + pos + 4, "IEND", 4) == 0) break;
        pos += 12 + len;
    }
    return true;
}

void FlushMem(png_structp) {}
void OnWarning(png_structp, png_const_charp) {}
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

} // namespace

bool DecodePng(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 8 || png_sig_cmp(p, 0, 8) != 0)
        return img.Fail("not a PNG file");
    if (!ChunksInside(p, n))
        return img.Fail("damaged PNG file");
    MemReader reader{p, n, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return img.Fail("no memory");
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_read_struct(&png, nullptr, nullptr); return img.Fail("no memory"); }
    std::vector<BYTE> line;                  // made before the jump point
    line.reserve((size_t)kMaxSide * 8);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return img.Fail("damaged PNG file");
    }
    png_set_read_fn(png, &reader, ReadMem);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    // Nor may a chunk's unpacked text or profile take more than the file could unpack to.
    png_set_chunk_malloc_max(png, std::min<png_alloc_size_t>(kMaxChunkBytes, std::max<size_t>(n, 1) * kMaxUnpackRatio));
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, color = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &color, &interlace, nullptr, nullptr);
    if (!SizeOk(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return img.Fail("bad PNG size");
    }
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool palette = color == PNG_COLOR_TYPE_PALETTE && !hasTrns;
    const bool gray = color == PNG_COLOR_TYPE_GRAY && !hasTrns;
    if (depth == 16) png_set_strip_16(png);
    if (palette || gray) {
        if (depth < 8) png_set_packing(png);
        if (gray && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    } else {
        png_set_expand(png);                 // palette, low-depth grey, tRNS become RGB(A)
        if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        png_set_bgr(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const bool alpha = !palette && !gray && channels == 4;
    if (!img.Create((int)w, (int)h, (palette || gray) ? 8 : 24) || rowBytes > line.capacity()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return img.Fail("bad PNG layout");
    }
    if (palette) {
        png_colorp pal = nullptr;
        int num = 0;
        png_get_PLTE(png, info, &pal, &num);
        // No libpng call inside this block, so no jump can skip the vector's destructor.
        std::vector<CxImage::PaletteEntry> entries;
        for (int i = 0; i < num && i < 256; ++i)
            entries.push_back(CxImage::PaletteEntry{pal[i].blue, pal[i].green, pal[i].red, 0});
        if (entries.empty()) entries.push_back(CxImage::PaletteEntry{0, 0, 0, 0});
        img.SetPalette(entries);
    }
    if (alpha) img.AlphaCreate();
    png_uint_32 xres = 0, yres = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &xres, &yres, &unit) && unit == PNG_RESOLUTION_METER) {
        img.SetXDPI(PpmToDpi((long)xres));
        img.SetYDPI(PpmToDpi((long)yres));
    }
    // Interlaced files hand every row over again on each pass, combined with what the row
    // held: rows without alpha are the picture's own; RGBA rows are put together again from the
    // picture and its alpha plane before each pass.
    line.resize(rowBytes);
    if (alpha && passes > 1) {
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < h; ++y) {
                BYTE* dst = img.GetBits((int)(h - 1 - y));
                for (png_uint_32 x = 0; x < w; ++x) {
                    line[4 * x] = dst[3 * x]; line[4 * x + 1] = dst[3 * x + 1]; line[4 * x + 2] = dst[3 * x + 2];
                    line[4 * x + 3] = img.AlphaGet((int)x, (int)y);
                }
                png_read_row(png, line.data(), nullptr);
                for (png_uint_32 x = 0; x < w; ++x) {
                    dst[3 * x] = line[4 * x]; dst[3 * x + 1] = line[4 * x + 1]; dst[3 * x + 2] = line[4 * x + 2];
                    img.AlphaSet((int)x, (int)y, line[4 * x + 3]);
                }
            }
        }
    } else {
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < h; ++y) {
                BYTE* dst = img.GetBits((int)(h - 1 - y));
                if (!alpha) {
                    png_read_row(png, dst, nullptr);
                    continue;
                }
                png_read_row(png, line.data(), nullptr);
                for (png_uint_32 x = 0; x < w; ++x) {
                    dst[3 * x] = line[4 * x]; dst[3 * x + 1] = line[4 * x + 1]; dst[3 * x + 2] = line[4 * x + 2];
                    img.AlphaSet((int)x, (int)y, line[4 * x + 3]);
                }
            }
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (palette && img.GetNumColors() < 256) {
        // Indexes beyond the palette would read outside it; point them at entry 0.
        for (png_uint_32 y = 0; y < h; ++y) {
            BYTE* row = img.GetBits((int)y);
            for (png_uint_32 x = 0; x < w; ++x)
                if (row[x] >= img.GetNumColors()) row[x] = 0;
        }
    }
    return true;
}

bool EncodePng(const CxImage& img, std::vector<BYTE>& out)
{
    const int w = img.GetWidth(), h = img.GetHeight();
    const bool palette = img.GetBpp() == 8;
    CxImage flat;                             // a palette picture with alpha is written 24-bit
    const CxImage* src = &img;
    if (img.AlphaIsValid() && palette) { flat = img.ToTrueColor(); src = &flat; }
    const bool pal = src->GetBpp() == 8;
    const bool rgba = src->AlphaIsValid();
    std::vector<BYTE> line((size_t)w * 4);
    std::vector<png_color> plte;
    std::vector<BYTE> trns;
    if (pal) {
        for (int i = 0; i < src->GetNumColors(); ++i) {
            const CxImage::PaletteEntry& e = src->GetPalette()[i];
            plte.push_back(png_color{e.rgbRed, e.rgbGreen, e.rgbBlue});
        }
        if (src->GetTransIndex() >= 0 && src->GetTransIndex() < src->GetNumColors()) {
            trns.assign((size_t)src->GetTransIndex() + 1, 255);
            trns.back() = 0;
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_write_struct(&png, nullptr); return false; }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, WriteMem, FlushMem);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8,
                 pal ? PNG_COLOR_TYPE_PALETTE : (rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pal) {
        png_set_PLTE(png, info, plte.data(), (int)plte.size());
        if (!trns.empty()) png_set_tRNS(png, info, trns.data(), (int)trns.size(), nullptr);
    }
    png_set_pHYs(png, info, (png_uint_32)DpiToPpm(src->GetXDPI()), (png_uint_32)DpiToPpm(src->GetYDPI()),
                 PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const BYTE* s = src->GetBits(h - 1 - y);
        if (pal) {
            std::memcpy(line.data(), s, (size_t)w);
        } else {
            const int ch = rgba ? 4 : 3;
            for (int x = 0; x < w; ++x) {
                line[ch * x] = s[3 * x + 2];
                line[ch * x + 1] = s[3 * x + 1];
                line[ch * x + 2] = s[3 * x];
                if (rgba) line[ch * x + 3] = src->AlphaGet(x, y);
            }
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace ximage
