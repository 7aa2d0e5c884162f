// GIF through giflib: one frame (SetFrame; the first by default) drawn on the logical screen,
// 8-bit with the frame's palette and its transparent index. Frames are read record by record so
// every size is checked before anything is allocated. Written as one frame, quantised to 256
// colours when the picture has more.
#include "platform/image/private/Codecs.h"
#include <cstring>
#include <map>
#include <gif_lib.h>

namespace ximage {
namespace {

// A read position over the caller's bytes, which are not copied. pos never passes n, so n - pos
// cannot wrap.
struct GifMem { const BYTE* p; size_t n; size_t pos; };

// The read callback for giflib. At the end of the data it returns fewer bytes than asked, which
// giflib treats as a read error, so a cut file ends the decoding instead of reading past the
// buffer.
int ReadGif(GifFileType* gif, GifByteType* out, int len)
{
    GifMem* m = static_cast<GifMem*>(gif->UserData);
    if (len <= 0) return 0;
    size_t k = (size_t)len;
    if (k > m->n - m->pos) k = m->n - m->pos;
    std::memcpy(out, m->p + m->pos, k);
    m->pos += k;
    return (int)k;
}

// The write callback for giflib: it appends to the vector given to EGifOpen, which must live until
// the file is closed.
int WriteGif(GifFileType* gif, const GifByteType* data, int len)
{
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), data, data + len);
    return len;
}

// Closes the decoder on every way out of DecodeGif, including the early failures; a null pointer
// from a failed open is left alone.
struct GifCloser
{
    GifFileType* gif;
    ~GifCloser() { int err; if (gif) DGifCloseFile(gif, &err); }
};

// Reads a frame's compressed blocks without decoding them. They must be consumed up to the null
// block, or the next record would be looked for in the middle of pixel data.
bool SkipCode(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
    while (block)
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

} // namespace

// Walks the records, decodes the wanted frame onto a canvas the size of the logical screen and
// only counts the others. The picture is created after the loop, so a file without that frame
// fails with no picture made.
bool DecodeGif(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 6 || std::memcmp(p, "GIF", 3) != 0)
        return img.Fail("not a GIF file");
    GifMem mem{p, n, 0};
    int err = 0;
    GifCloser closer{DGifOpen(&mem, ReadGif, &err)};
    GifFileType* gif = closer.gif;
    if (!gif) return img.Fail("damaged GIF file");
    const int sw = gif->SWidth, sh = gif->SHeight;
    if (!SizeOk(sw, sh)) return img.Fail("bad GIF size");
    const int wanted = img.GetFrame() < 0 ? 0 : img.GetFrame();
    // pendingTrans holds the transparent index of the latest graphics control block, which applies
    // to the next frame only; -1 means none.
    int frame = 0, transIndex = -1, pendingTrans = -1;
    bool got = false;
    std::vector<BYTE> canvas, line;
    std::vector<CxImage::PaletteEntry> pal;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;   // a cut file keeps what it has
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) break;
            // giflib puts the block's length in ext[0] and its data after it. Bit 0 of the flags
            // says whether the index in ext[4] counts.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                pendingTrans = (ext[1] & 1) ? ext[4] : -1;
            // An extension may have further blocks, and all must be read before the next record.
            // An error ends this inner loop, and the next record read decides whether to go on.
            while (ext)
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) { ext = nullptr; break; }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) break;
        const GifImageDesc& d = gif->Image;
        // After the wanted frame is drawn the loop still runs to count the rest, so SetNumFrames
        // gets the total, or as many as a damaged file let through.
        if (frame != wanted || got) {
            if (!SkipCode(gif)) break;
            ++frame;
            pendingTrans = -1;
            continue;
        }
        if (!SizeOk(d.Width, d.Height)) return img.Fail("bad GIF frame size");
        // A frame's own colour map goes before the shared one; with neither, a grey ramp stands
        // in.
        const ColorMapObject* cmap = d.ColorMap ? d.ColorMap : gif->SColorMap;
        pal.clear();
        if (cmap && cmap->Colors) {
            for (int i = 0; i < cmap->ColorCount && i < 256; ++i)
                pal.push_back(CxImage::PaletteEntry{cmap->Colors[i].Blue, cmap->Colors[i].Green, cmap->Colors[i].Red, 0});
        } else {
            for (int i = 0; i < 256; ++i) pal.push_back(CxImage::PaletteEntry{(BYTE)i, (BYTE)i, (BYTE)i, 0});
        }
        transIndex = pendingTrans;
        // The screen around a smaller frame shows as transparent if the frame has a transparent
        // index, otherwise as the background colour. A value outside the palette falls back to 0.
        BYTE fill = (BYTE)(transIndex >= 0 ? transIndex : gif->SBackGroundColor);
        if (fill >= pal.size()) fill = 0;
        canvas.assign((size_t)sw * sh, fill);
        line.assign((size_t)d.Width, 0);
        // Interlaced frames come in four passes of rows.
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        // Maps the rows as stored to rows on screen. An interlaced frame 10 rows high arrives as
        // 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        std::vector<int> order;
        if (d.Interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < d.Height; y += step[pass]) order.push_back(y);
        } else {
            for (int y = 0; y < d.Height; ++y) order.push_back(y);
        }
        bool cut = false;
        for (int y : order) {
            // Each row must be read even when it lies off the screen, since the decoder only goes
            // forward. When the data ends early, the rows already drawn are kept and the rest stay
            // at the fill.
            if (!cut && DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) cut = true;
            if (cut) break;
            int cy = d.Top + y;
            if (cy < 0 || cy >= sh) continue;
            for (int x = 0; x < d.Width; ++x) {
                // A frame may reach past the logical screen, so its pixels are clipped one by one.
                int cx = d.Left + x;
                if (cx < 0 || cx >= sw) continue;
                BYTE v = line[x];
                canvas[(size_t)cy * sw + cx] = v < pal.size() ? v : fill;
            }
        }
        got = true;
        ++frame;
        if (cut) break;
    }
    if (!got) return img.Fail("no GIF frame");
    img.SetNumFrames(frame);
    if (!img.Create(sw, sh, 8)) return false;
    img.SetPalette(pal);
    img.SetTransIndex(transIndex >= 0 && transIndex < (int)pal.size() ? transIndex : -1);
    // The canvas has its top row first and the picture its bottom row first, so rows are copied in
    // reverse order.
    for (int y = 0; y < sh; ++y)
        std::memcpy(img.GetBits(sh - 1 - y), &canvas[(size_t)y * sw], (size_t)sw);
    return true;
}

bool EncodeGif(const CxImage& src, std::vector<BYTE>& out)
{
    CxImage img = src;
    // GIF has no partial transparency, so a 24-bit picture is flattened; an 8-bit one keeps its
    // indices and its transparent index.
    if (img.GetBpp() != 8) img.AlphaFlatten();
    const int w = img.GetWidth(), h = img.GetHeight();
    std::vector<GifColorType> colors;
    std::vector<BYTE> idx((size_t)w * h);        // top-down rows
    int transIndex = -1;
    if (img.GetBpp() == 8) {
        for (int i = 0; i < img.GetNumColors(); ++i) {
            const CxImage::PaletteEntry& e = img.GetPalette()[i];
            colors.push_back(GifColorType{e.rgbRed, e.rgbGreen, e.rgbBlue});
        }
        for (int y = 0; y < h; ++y)
            std::memcpy(&idx[(size_t)y * w], img.GetBits(h - 1 - y), (size_t)w);
        transIndex = img.GetTransIndex();
    } else {
        // Tries for an exact palette first, numbering colours in the order they are met, so a
        // picture of up to 256 colours is written without loss.
        std::map<COLORREF, int> seen;
        bool exact = true;
        for (int y = 0; y < h && exact; ++y) {
            const BYTE* row = img.GetBits(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                COLORREF c = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                auto it = seen.find(c);
                if (it == seen.end()) {
                    // A 257th colour ends the attempt. The indices and colours gathered so far are
                    // replaced by the quantiser's below.
                    if (seen.size() == 256) { exact = false; break; }
                    it = seen.emplace(c, (int)seen.size()).first;
                    colors.push_back(GifColorType{GetRValue(c), GetGValue(c), GetBValue(c)});
                }
                idx[(size_t)y * w + x] = (BYTE)it->second;
            }
        }
        if (!exact) {
            // giflib's quantiser wants each channel in its own plane, with rows in the same
            // top-down order as idx.
            std::vector<GifByteType> r((size_t)w * h), g((size_t)w * h), b((size_t)w * h);
            for (int y = 0; y < h; ++y) {
                const BYTE* row = img.GetBits(h - 1 - y);
                for (int x = 0; x < w; ++x) {
                    size_t k = (size_t)y * w + x;
                    r[k] = row[3 * x + 2]; g[k] = row[3 * x + 1]; b[k] = row[3 * x];
                }
            }
            int size = 256;
            colors.assign(256, GifColorType{0, 0, 0});
            if (GifQuantizeBuffer((unsigned)w, (unsigned)h, &size, r.data(), g.data(), b.data(), idx.data(), colors.data()) == GIF_ERROR)
                return false;
            // The quantiser may settle on fewer than 256 colours and reports the number in size.
            colors.resize((size_t)size);
        }
    }
    if (colors.empty()) colors.push_back(GifColorType{0, 0, 0});
    // A GIF colour table must have a power of two entries: 5 colours need 3 bits, so the table is
    // padded with black to 8.
    int bits = GifBitSize((int)colors.size());
    colors.resize((size_t)1 << bits, GifColorType{0, 0, 0});
    int err = 0;
    GifFileType* gif = EGifOpen(&out, WriteGif, &err);
    if (!gif) return false;
    EGifSetGifVersion(gif, transIndex >= 0);      // GIF89a for the transparency block
    ColorMapObject* cmap = GifMakeMapObject((int)colors.size(), colors.data());
    bool ok = cmap && EGifPutScreenDesc(gif, w, h, bits, 0, cmap) != GIF_ERROR;
    // The control block must come before the image descriptor, because it applies to the frame
    // that follows it.
    if (ok && transIndex >= 0 && transIndex < (int)colors.size()) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transIndex;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR;
    }
    // Without a map of its own the frame uses the shared one written with the screen.
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, &idx[(size_t)y * w], w) != GIF_ERROR;
    // Reached after a failed step as well, since ok only skips the remaining writes; the file and
    // the colour map are thus released either way.
    EGifCloseFile(gif, &err);
    if (cmap) GifFreeMapObject(cmap);
    return ok;
}

} // namespace ximage
