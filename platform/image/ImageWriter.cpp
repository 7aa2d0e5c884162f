/*
 * Encodes a GDI bitmap's pixels to disk as BMP, JPEG, PNG or TIFF. SaveBitmapImage checks the
 * arguments, sets up one CFileSink for the output and one CRows over the bitmap, and hands both to
 * the encoder for the chosen format. The encoder pulls rows one at a time and pushes encoded bytes
 * into the sink, through callbacks where libjpeg, libpng or libtiff does the work. A failed write
 * stays recorded in the sink, so it is still seen after the encoder has returned. Encoders only
 * report a result code; whether the file is committed or aborted is decided in SaveBitmapImage.
 */
#include "platform/image/ImageWriter.h"
#include "platform/base/File.h"
#include "platform/gdi/private/GdiInternal.h"
#include "platform/image/private/Codecs.h"
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

using namespace ximage;

// The temporary file with a write buffer, so the encoders' small writes become large ones; it
// can seek back, as TIFF's directory needs.
class CFileSink
{
public:
    // Write fills the buffer to kBuffer at most, so with this capacity reserved its inserts do not
    // reallocate.
    CFileSink() { m_buffer.reserve(kBuffer); }
    bool Open(const CString& strPath) { return m_file.Open(strPath) != FALSE; }
    // Copies the data in pieces no larger than the room left, flushing whenever the buffer is
    // exactly full. With 1,048,000 bytes buffered, a write of 1,000 takes 576, flushes, then
    // buffers the other 424.
    bool Write(const void* p, size_t n)
    {
        if (m_bFailed) return false;
        const BYTE* b = static_cast<const BYTE*>(p);
        while (n > 0) {
            const size_t k = std::min(n, kBuffer - m_buffer.size());
            m_buffer.insert(m_buffer.end(), b, b + k);
            b += k;
            n -= k;
            m_nPos += k;
            // The size is a high-water mark: overwriting earlier bytes after a seek back moves
            // m_nPos but leaves m_nSize alone.
            if (m_nPos > m_nSize) m_nSize = m_nPos;
            if (m_buffer.size() == kBuffer && !Flush()) return false;
        }
        return true;
    }
    bool Seek(unsigned long long nPos)
    {
        // Buffered bytes belong at the old position, so they must reach the file before its
        // pointer moves.
        if (!Flush()) return false;
        try {
            m_file.Seek((LONGLONG)nPos, CFile::begin);
        } catch (...) {
            m_bFailed = true;
            return false;
        }
        m_nPos = nPos;
        return true;
    }
    unsigned long long Tell() const { return m_nPos; }
    unsigned long long Size() const { return m_nSize; }
    bool Failed() const { return m_bFailed; }
    bool Commit()
    {
        // The last, partly filled buffer is still in memory here; without this flush the end of
        // the image would be missing.
        if (!Flush()) {
            m_file.Abort();
            return false;
        }
        try {
            m_file.Commit();
            return true;
        } catch (...) {
            return false;
        }
    }
    void Abort() { m_file.Abort(); }

private:
    bool Flush()
    {
        if (m_bFailed) return false;
        if (m_buffer.empty()) return true;
        try {
            m_file.Write(m_buffer.data(), (UINT)m_buffer.size());
        } catch (...) {
            // The failure is permanent: later Write, Seek and Commit calls fail too, so no bytes
            // are appended after a gap.
            m_bFailed = true;
            return false;
        }
        m_buffer.clear();
        return true;
    }

    static constexpr size_t kBuffer = 1 << 20;
    CAtomicFile m_file;
    std::vector<BYTE> m_buffer;
    unsigned long long m_nPos = 0, m_nSize = 0;
    bool m_bFailed = false;
};

// The bitmap's rows top-down as B, G, R bytes: a 24-bit row in place, a 32-bit one packed into
// the line buffer.
class CRows
{
public:
    explicit CRows(const GdiBitmap& b) : m_b(b)
    {
        if (b.nBitsPixel != 24) m_line.resize((size_t)b.nWidth * 3);
    }
    // For a 32-bit bitmap the result points into m_line and is overwritten by the next call, so a
    // caller must finish with one row before asking for another. The fourth byte of each pixel is
    // dropped.
    const BYTE* Bgr(int y)
    {
        const uint8_t* s = m_b.Row(y);
        if (m_b.nBitsPixel == 24) return s;
        for (int x = 0; x < m_b.nWidth; ++x) std::memcpy(&m_line[3 * (size_t)x], s + 4 * (size_t)x, 3);
        return m_line.data();
    }
    int Width() const { return m_b.nWidth; }
    int Height() const { return m_b.nHeight; }

private:
    const GdiBitmap& m_b;
    std::vector<BYTE> m_line;
};

// Relaxed order is enough because the flag is only a signal and no other data is read on the
// strength of it. A null pointer means the write cannot be stopped.
bool Stopped(const std::atomic<bool>* pbStop) { return pbStop && pbStop->load(std::memory_order_relaxed); }

int WriteBmp(CRows& rows, CFileSink& sink, int nXDpi, int nYDpi, const std::atomic<bool>* pbStop)
{
    const int w = rows.Width(), h = rows.Height();
    // Rows are padded to a multiple of four bytes: for w = 5, 120 bits round up to 4 words, or 16
    // bytes, of which 15 are pixels and 1 is padding.
    const DWORD stride = (DWORD)(((w * 24 + 31) / 32) * 4);
    const unsigned long long nBits = (unsigned long long)stride * (unsigned long long)h;
    // The file size goes into a 32-bit header field, so a picture that would overflow it is
    // refused before anything is written.
    if (nBits + 54 > 0xFFFFFFFFull) return IMAGE_WRITE_FAILED;
    std::vector<BYTE> head;
    AppendBmpFileHeader(head, (DWORD)(54 + nBits), 54);
    AppendDibHeader(head, w, h, 24, (DWORD)nBits, nXDpi, nYDpi, 0);
    if (!sink.Write(head.data(), head.size())) return IMAGE_WRITE_FAILED;
    static const BYTE kPad[4] = {0, 0, 0, 0};
    for (int y = h - 1; y >= 0; --y) {            // bottom-up
        if (Stopped(pbStop)) return IMAGE_WRITE_STOPPED;
        if (!sink.Write(rows.Bgr(y), (size_t)w * 3) || !sink.Write(kPad, stride - (DWORD)w * 3))
            return IMAGE_WRITE_FAILED;
    }
    return IMAGE_WRITE_OK;
}

void PngWrite(png_structp png, png_bytep data, png_size_t len)
{
    // png_error does not return: it ends in PngError, which jumps back to the setjmp in WritePng.
    if (!static_cast<CFileSink*>(png_get_io_ptr(png))->Write(data, len)) png_error(png, "write failed");
}
void PngFlush(png_structp) {}
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

int WritePng(CRows& rows, CFileSink& sink, int nXDpi, int nYDpi, const std::atomic<bool>* pbStop)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return IMAGE_WRITE_FAILED;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return IMAGE_WRITE_FAILED;
    }
    // Volatile because it is changed after setjmp and read after the jump; an ordinary local would
    // have an indeterminate value there.
    volatile int result = IMAGE_WRITE_FAILED;
    // Library errors, failed writes and a stop all arrive here. The sink and the rows belong to
    // the caller, so only the libpng structures need freeing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return result;
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)rows.Width(), (png_uint_32)rows.Height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, (png_uint_32)DpiToPpm(nXDpi), (png_uint_32)DpiToPpm(nYDpi), PNG_RESOLUTION_METER);
    // The fastest deflate with a single filter: a label of photo size is written in a fraction
    // of the time of the default search, for a somewhat larger file.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_set_bgr(png);                             // the bitmap's own B, G, R order
    for (int y = 0; y < rows.Height(); ++y) {
        if (Stopped(pbStop)) {
            // Set before the jump, so the handler above returns "stopped" and not "failed".
            result = IMAGE_WRITE_STOPPED;
            png_longjmp(png, 1);
        }
        png_write_row(png, const_cast<png_bytep>(rows.Bgr(y)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return IMAGE_WRITE_OK;
}

struct JpegSink
{
    // Must stay the first member: the callbacks cast cinfo.dest, which points at pub, back to
    // JpegSink. The same holds for pub in JpegFail.
    jpeg_destination_mgr pub;
    CFileSink* pSink;
    JOCTET buffer[1 << 16];
};
struct JpegFail
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
void JpegInit(j_compress_ptr c)
{
    auto* d = reinterpret_cast<JpegSink*>(c->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
}
boolean JpegEmpty(j_compress_ptr c)
{
    auto* d = reinterpret_cast<JpegSink*>(c->dest);
    // The whole buffer is written without looking at free_in_buffer, as libjpeg calls this only
    // when the buffer is full and does not keep the counter current.
    if (!d->pSink->Write(d->buffer, sizeof d->buffer)) std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1);
    JpegInit(c);
    return TRUE;
}
void JpegTerm(j_compress_ptr c)
{
    auto* d = reinterpret_cast<JpegSink*>(c->dest);
    // Only the used part is written: with 60,000 of 65,536 bytes still free, that is 5,536 bytes.
    if (!d->pSink->Write(d->buffer, sizeof d->buffer - d->pub.free_in_buffer))
        std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1);
}
// libjpeg requires error_exit not to return, so control goes back to the setjmp in WriteJpeg.
void JpegErrorExit(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1); }
void JpegMessage(j_common_ptr) {}

int WriteJpeg(CRows& rows, CFileSink& sink, int nXDpi, int nYDpi, const std::atomic<bool>* pbStop)
{
    jpeg_compress_struct cinfo;
    // The handler may run jpeg_destroy_compress even when jpeg_create_compress itself fails, and
    // that needs a zeroed structure.
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegFail fail;
    cinfo.err = jpeg_std_error(&fail.pub);
    fail.pub.error_exit = JpegErrorExit;
    fail.pub.output_message = JpegMessage;
    // Created before setjmp, so a longjmp skips no destructor and the buffer is released on each
    // way out.
    auto dest = std::make_unique<JpegSink>();
    dest->pSink = &sink;
    dest->pub.init_destination = JpegInit;
    dest->pub.empty_output_buffer = JpegEmpty;
    dest->pub.term_destination = JpegTerm;
    volatile int result = IMAGE_WRITE_FAILED;
    if (setjmp(fail.jump)) {
        jpeg_destroy_compress(&cinfo);
        return result;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest->pub;
    cinfo.image_width = (JDIMENSION)rows.Width();
    cinfo.image_height = (JDIMENSION)rows.Height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, CxImage().GetJpegQuality(), TRUE);
    cinfo.density_unit = 1;                       // dots per inch
    // The cast loses nothing, since SaveBitmapImage refuses resolutions above 65535.
    cinfo.X_density = (UINT16)nXDpi;
    cinfo.Y_density = (UINT16)nYDpi;
    cinfo.write_JFIF_header = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        if (Stopped(pbStop)) {
            result = IMAGE_WRITE_STOPPED;
            std::longjmp(fail.jump, 1);
        }
        JSAMPROW row = const_cast<JSAMPROW>(rows.Bgr((int)cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return IMAGE_WRITE_OK;
}

tmsize_t TiffRead(thandle_t, void*, tmsize_t) { return 0; }
tmsize_t TiffWrite(thandle_t h, void* p, tmsize_t n)
{
    return n >= 0 && static_cast<CFileSink*>(h)->Write(p, (size_t)n) ? n : -1;
}
toff_t TiffSeek(thandle_t h, toff_t off, int whence)
{
    auto* s = static_cast<CFileSink*>(h);
    // An end-relative seek counts from the highest position written, not from the current one.
    const unsigned long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->Tell() : s->Size();
    return s->Seek(base + off) ? (toff_t)s->Tell() : (toff_t)-1;
}
// libtiff must not end the file: SaveBitmapImage still has to choose between commit and abort.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return (toff_t) static_cast<CFileSink*>(h)->Size(); }
// Zero tells libtiff that mapping is not available, so it uses the read and write callbacks.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

int WriteTiff(CRows& rows, CFileSink& sink, int nXDpi, int nYDpi, const std::atomic<bool>* pbStop)
{
    QuietTiff();
    TIFF* tif = TIFFClientOpen("export", "w", &sink, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                               TiffUnmap);
    if (!tif) return IMAGE_WRITE_FAILED;
    const int w = rows.Width(), h = rows.Height();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Asked for only now because the default depends on the row size, which follows from the width
    // and sample fields set above.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)nXDpi);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)nYDpi);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<BYTE> line((size_t)w * 3);
    int result = IMAGE_WRITE_OK;
    for (int y = 0; y < h && result == IMAGE_WRITE_OK; ++y) {
        if (Stopped(pbStop)) {
            result = IMAGE_WRITE_STOPPED;
            break;
        }
        const BYTE* s = rows.Bgr(y);
        // TIFF's RGB samples are stored red first, so the outer two bytes of each pixel are
        // swapped.
        for (int x = 0; x < w; ++x) {
            line[3 * (size_t)x] = s[3 * (size_t)x + 2];
            line[3 * (size_t)x + 1] = s[3 * (size_t)x + 1];
            line[3 * (size_t)x + 2] = s[3 * (size_t)x];
        }
        if (TIFFWriteScanline(tif, line.data(), (uint32_t)y, 0) < 0) result = IMAGE_WRITE_FAILED;
    }
    // TIFFClose returns no status, so the remaining data is flushed first, where an error can
    // still be noticed.
    if (result == IMAGE_WRITE_OK && TIFFFlush(tif) != 1) result = IMAGE_WRITE_FAILED;
    TIFFClose(tif);
    return result;
}

} // namespace

int SaveBitmapImage(HBITMAP hBitmap, const CString& strPath, int nType, int nXDpi, int nYDpi,
                    const std::atomic<bool>* pbStop)
{
    const GdiBitmap* b = AsBitmap(hBitmap);
    if (!b || !b->pBits || b->nWidth <= 0 || b->nHeight <= 0) return IMAGE_WRITE_FAILED;
    // The arguments are checked before the sink is opened, so a refused call creates no temporary
    // file.
    if (nType != IMAGE_BMP && nType != IMAGE_JPG && nType != IMAGE_PNG && nType != IMAGE_TIF) return IMAGE_WRITE_FAILED;
    // JPEG stores 16-bit densities; the other formats hold more, but no device goes past this.
    if (nXDpi <= 0 || nYDpi <= 0 || nXDpi > 65535 || nYDpi > 65535) return IMAGE_WRITE_FAILED;
    if (nType == IMAGE_JPG && (b->nWidth > JPEG_MAX_DIMENSION || b->nHeight > JPEG_MAX_DIMENSION))
        return IMAGE_WRITE_FAILED;
    CFileSink sink;
    if (!sink.Open(strPath)) return IMAGE_WRITE_FAILED;
    CRows rows(*b);
    int result = IMAGE_WRITE_FAILED;
    switch (nType) {
    case IMAGE_BMP: result = WriteBmp(rows, sink, nXDpi, nYDpi, pbStop); break;
    case IMAGE_JPG: result = WriteJpeg(rows, sink, nXDpi, nYDpi, pbStop); break;
    case IMAGE_PNG: result = WritePng(rows, sink, nXDpi, nYDpi, pbStop); break;
    default: result = WriteTiff(rows, sink, nXDpi, nYDpi, pbStop); break;
    }
    // Catches a write that failed where the encoder could not report it, such as inside TIFFClose.
    if (result == IMAGE_WRITE_OK && sink.Failed()) result = IMAGE_WRITE_FAILED;
    if (result != IMAGE_WRITE_OK) {
        sink.Abort();
        return result;
    }
    return sink.Commit() ? IMAGE_WRITE_OK : IMAGE_WRITE_FAILED;
}
