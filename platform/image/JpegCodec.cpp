// JPEG through libjpeg-turbo: decoded to 24-bit BGR (grey files to an 8-bit grey palette, CMYK
// files converted), optionally scaled by 1/2, 1/4 or 1/8 while decoding, which is how
// thumbnails are made quickly. libjpeg reports errors by longjmp, so nothing with a destructor
// is created between the setjmp and the end of the decode.
#include "platform/image/private/Codecs.h"
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace ximage {
namespace {

struct JpegError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr c)
{
    JpegError* e = reinterpret_cast<JpegError*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr) {}     // warnings of damaged files are not printed

} // namespace

bool DecodeJpeg(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return img.Fail("not a JPEG file");
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(jerr.message, 0, sizeof jerr.message);
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = OnError;
    jerr.pub.output_message = OnMessage;
    std::vector<BYTE> line;                 // for CMYK files; made before the jump point
    const int scale = img.GetJpegScale();
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return img.Fail(jerr.message[0] ? jerr.message : "JPEG error");
    }
    jpeg_create_decompress(&cinfo);
    // The size check below sees the scaled size, but a progressive or multi-scan file keeps
    // the coefficients of the full size: without backing store, a file that needs more than
    // this stops with the library's error before anything that large is allocated.
    cinfo.mem->max_memory_to_use = kMaxLibraryBytes;
    jpeg_mem_src(&cinfo, p, (unsigned long)n);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = (scale == 2 || scale == 4 || scale == 8) ? (unsigned)scale : 1;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = gray ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
    jpeg_calc_output_dimensions(&cinfo);
    if (!SizeOk(cinfo.output_width, cinfo.output_height)) {
        jpeg_destroy_decompress(&cinfo);
        return img.Fail("bad JPEG size");
    }
    if (cmyk)
        line.resize((size_t)cinfo.output_width * 4);
    jpeg_start_decompress(&cinfo);
    const int w = (int)cinfo.output_width, h = (int)cinfo.output_height;
    if (!img.Create(w, h, gray ? 8 : 24)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.density_unit == 1) {
        img.SetXDPI(cinfo.X_density);
        img.SetYDPI(cinfo.Y_density);
    } else if (cinfo.density_unit == 2) {
        img.SetXDPI((int)(cinfo.X_density * 2.54 + 0.5));
        img.SetYDPI((int)(cinfo.Y_density * 2.54 + 0.5));
    }
    // Adobe writes CMYK inverted; other writers store it plainly.
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        BYTE* dst = img.GetBits(h - 1 - (int)cinfo.output_scanline);
        if (!cmyk) {
            JSAMPROW row = dst;
            jpeg_read_scanlines(&cinfo, &row, 1);
            continue;
        }
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        for (int x = 0; x < w; ++x) {
            int c = line[4 * x], m = line[4 * x + 1], y = line[4 * x + 2], k = line[4 * x + 3];
            if (!inverted) { c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k; }
            dst[3 * x + 2] = (BYTE)(c * k / 255);
            dst[3 * x + 1] = (BYTE)(m * k / 255);
            dst[3 * x] = (BYTE)(y * k / 255);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool EncodeJpeg(const CxImage& src, std::vector<BYTE>& out)
{
    CxImage img = src;
    img.AlphaFlatten();
    if (img.GetBpp() == 8 && !img.IsGrayScale())
        img = img.ToTrueColor();
    const bool gray = img.GetBpp() == 8;
    const int w = img.GetWidth(), h = img.GetHeight();
    int quality = img.GetJpegQuality();
    if (quality < 1 || quality > 100) quality = 90;
    std::vector<BYTE> grayLine;
    if (gray)
        grayLine.resize((size_t)w);

    jpeg_compress_struct cinfo;
    JpegError jerr;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(jerr.message, 0, sizeof jerr.message);
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = OnError;
    jerr.pub.output_message = OnMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)w;
    cinfo.image_height = (JDIMENSION)h;
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = (UINT16)img.GetXDPI();
    cinfo.Y_density = (UINT16)img.GetYDPI();
    cinfo.write_JFIF_header = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const BYTE* s = img.GetBits(h - 1 - (int)cinfo.next_scanline);
        JSAMPROW row;
        if (gray) {
            // Grey palette entries may be in any order: write the grey value, not the index.
            const CxImage::PaletteEntry* pal = img.GetPalette();
            for (int x = 0; x < w; ++x)
                grayLine[x] = s[x] < img.GetNumColors() ? pal[s[x]].rgbRed : 0;
            row = grayLine.data();
        } else {
            row = const_cast<BYTE*>(s);
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

} // namespace ximage
