// Block transfers: copies with raster operations, stretching (area-averaging for HALFTONE,
// nearest pixel otherwise), transparent copies and DIB bits.
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/DcImpl.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Pixels travel through these helpers as 0xRRGGBB, blue in the lowest byte. bpp counts bytes, 3 or
// 4, not bits. The top byte of a 32-bit pixel is masked off, so colours from both layouts compare
// equal, which the transparent key test in CopyRow relies on.
inline uint32_t ReadPx(const uint8_t* row, int x, int bpp)
{
    if (bpp == 4) return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    const uint8_t* p = row + x * 3;
    return ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}

// Counterpart of ReadPx: a 32-bit pixel gets 0xFF in its top byte so it stays opaque, whatever the
// raster operation left there.
inline void WritePx(uint8_t* row, int x, int bpp, uint32_t v)
{
    if (bpp == 4) { reinterpret_cast<uint32_t*>(row)[x] = 0xFF000000u | (v & 0xFFFFFF); return; }
    uint8_t* p = row + x * 3;
    p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); p[2] = (uint8_t)(v >> 16);
}

// An owned 32-bit surface for intermediate pictures.
struct TempSurface
{
    // s.base points into this buffer, so s is valid only while the TempSurface lives. A plain copy
    // of the struct would still point at the first one's pixels; the callers hold it by
    // unique_ptr.
    std::vector<uint32_t> px;
    DcSurface s;
    TempSurface(int w, int h) : px((size_t)std::max(w, 0) * (size_t)std::max(h, 0))
    {
        s.base = reinterpret_cast<uint8_t*>(px.data());
        s.stride = w * 4;
        s.w = w;
        s.h = h;
        s.bpp = 4;
    }
};

// Bit P*4 + S*2 + D of a code is the result for those inputs. Shifting by two lays the S=1 bits
// over the S=0 bits, and a difference means the source matters. 0xCC gives 0x33 against 0, so it
// does; 0xF0 gives 0x30 twice, so it does not.
bool UsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// Combines n pixels of one row. A negative transparent means no key colour; otherwise source
// pixels equal to it leave the destination as it was. Nothing is clipped here: BlitSurface passes
// only spans that lie inside both surfaces.
void CopyRow(uint8_t code, const uint8_t* srow, int sx, int sbpp, uint8_t* drow, int dx, int dbpp, int n,
             uint32_t P, long long transparent)
{
    // A plain copy between equal layouts can move bytes. memcpy needs rows that don't overlap,
    // which the snapshot in BlitSurface provides, and the loop after it restores the opaque top
    // byte that a 32-bit source may lack.
    if (code == 0xCC && transparent < 0 && sbpp == dbpp) {
        std::memcpy(drow + dx * dbpp, srow + sx * sbpp, (size_t)n * (size_t)sbpp);
        if (dbpp == 4)
            for (int i = 0; i < n; i++) reinterpret_cast<uint32_t*>(drow)[dx + i] |= 0xFF000000u;
        return;
    }
    for (int i = 0; i < n; i++) {
        uint32_t S = ReadPx(srow, sx + i, sbpp);
        if (transparent >= 0 && S == (uint32_t)transparent) continue;
        uint32_t D;
        uint32_t v;
        // The common codes are spelled out for speed and read the destination only if they need
        // it. The rest go bit by bit through Rop3Eval, for example 0xC0, which yields P & S.
        switch (code) {
        case 0xCC: v = S; break;
        case 0x66: D = ReadPx(drow, dx + i, dbpp); v = S ^ D; break;
        case 0x88: D = ReadPx(drow, dx + i, dbpp); v = S & D; break;
        case 0xEE: D = ReadPx(drow, dx + i, dbpp); v = S | D; break;
        case 0xBB: D = ReadPx(drow, dx + i, dbpp); v = (~S | D) & 0xFFFFFF; break;
        case 0x33: v = ~S & 0xFFFFFF; break;
        case 0x44: D = ReadPx(drow, dx + i, dbpp); v = S & ~D & 0xFFFFFF; break;
        default: D = ReadPx(drow, dx + i, dbpp); v = Rop3Eval(code, P, S, D); break;
        }
        WritePx(drow, dx + i, dbpp, v);
    }
}

} // namespace

// Copies src (x from sx, y from sy) into the device rectangle dst of d.
static void BlitSurface(DcImpl& d, QRect dst, const DcSurface& srcIn, int sx, int sy, uint8_t code,
                        long long transparent = -1)
{
    // Keep to the part of the source that exists.
    if (sx < 0) { dst.setLeft(dst.left() - sx); sx = 0; }
    // Moving the top edge keeps the bottom one, so the rest still lines up. With sy = -3 and rows
    // 10 to 29, the target becomes rows 13 to 29 and row 13 receives source row 0.
    if (sy < 0) { dst.setTop(dst.top() - sy); sy = 0; }
    dst.setWidth(std::min(dst.width(), srcIn.w - sx));
    dst.setHeight(std::min(dst.height(), srcIn.h - sy));
    if (dst.width() <= 0 || dst.height() <= 0 || !srcIn.Valid()) return;
    // dst itself stays unclipped, because the source position of each pixel is worked out from its
    // distance to dst's corner.
    QRect area = dst & d.Bounds();
    if (area.isEmpty()) return;
    GdiBrush* br = AsBrush(d.st.hBrush);
    uint32_t P = br && br->nStyle != BS_NULL ? ColorToPixel(br->crColor) : 0;

    if (d.kind == DcImpl::kPainter) {
        QPainter* p = d.Painter();
        // A painter target cannot be read back, so only a straight copy or a keyed copy can be
        // drawn; other codes leave it untouched.
        if (!p || (code != 0xCC && transparent < 0)) return;
        QImage img(dst.width(), dst.height(), transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < dst.height(); y++) {
            auto* o = reinterpret_cast<uint32_t*>(img.scanLine(y));
            const uint8_t* row = srcIn.Row(sy + y);
            for (int x = 0; x < dst.width(); x++) {
                uint32_t v = ReadPx(row, sx + x, srcIn.bpp);
                // Key pixels become fully transparent, which needs the ARGB32 format chosen above;
                // the others are made opaque.
                o[x] = (transparent >= 0 && v == (uint32_t)transparent) ? 0u : (0xFF000000u | v);
            }
        }
        p->drawImage(dst.topLeft(), img);
        return;
    }
    d.EndPainter();
    DcSurface ds = d.Surface();
    if (!ds.Valid()) return;

    // A copy within one surface reads a snapshot, so overlapping moves come out whole.
    DcSurface src = srcIn;
    std::unique_ptr<TempSurface> snap;
    // Without the snapshot, moving a picture down by one row would copy row 0 over row 1 and then
    // pass that same row on to row 2. The snapshot holds just the wanted part, so sx and sy
    // restart at 0, and snap must outlive the calls to run.
    if (src.base == ds.base) {
        snap = std::make_unique<TempSurface>(dst.width(), dst.height());
        for (int y = 0; y < dst.height(); y++)
            for (int x = 0; x < dst.width(); x++)
                WritePx(snap->s.Row(y), x, 4, ReadPx(srcIn.Row(sy + y), sx + x, srcIn.bpp));
        src = snap->s;
        sx = 0;
        sy = 0;
    }
    // Draws one clip rectangle. If dst starts at row 10, sy is 5 and the clipped part starts at
    // row 12, the first source row read is 7.
    auto run = [&](const QRect& r) {
        for (int y = r.y(); y < r.y() + r.height(); y++) {
            const uint8_t* srow = src.Row(sy + (y - dst.y()));
            CopyRow(code, srow, sx + (r.x() - dst.x()), src.bpp, ds.Row(y), r.x(), ds.bpp, r.width(), P, transparent);
        }
    };
    if (d.ClipIsBounds()) run(area);
    else
        for (const QRect& q : d.Visible()) {
            QRect x = q & area;
            if (!x.isEmpty()) run(x);
        }
    d.Touch(area);
}

// ---- scaling ----

namespace {

// For each output pixel, the run of source pixels that contribute to it and their fixed-point
// weights. The weights of all outputs sit in one array, found through offset.
struct Taps
{
    std::vector<int> first;      // per output pixel: first source index
    std::vector<int> count;
    std::vector<int> offset;     // into weights
    std::vector<uint32_t> weights;  // 1 << 14 per output pixel
    // The longest run; ScaleSurface sizes its row ring by it.
    int maxCount = 0;
};

// Source pixels s0..s0+S-1 spread over D outputs; only outputs o0..o1-1 are wanted. A tap may
// name an index past the surface's edge: the reader clamps each index as it reads the pixel.
Taps AreaTaps(int s0, int S, int D, int o0, int o1)
{
    Taps t;
    int n = o1 - o0;
    t.first.resize((size_t)n);
    t.count.resize((size_t)n);
    t.offset.resize((size_t)n);
    double scale = (double)S / D;
    std::vector<double> w;
    for (int i = 0; i < n; i++) {
        // Output i covers the source span a to b, and each source pixel weighs as much as it
        // overlaps that span. Shrinking 5 to 2, output 0 covers 0 to 2.5 and overlaps pixels 0, 1
        // and 2 by 1, 1 and 0.5.
        double a = (o0 + i) * scale, b = (o0 + i + 1) * scale;
        int ia = (int)std::floor(a), ib = (int)std::ceil(b);
        if (ib <= ia) ib = ia + 1;
        w.clear();
        double sum = 0;
        for (int k = ia; k < ib; k++) {
            double ov = std::min(b, (double)k + 1) - std::max(a, (double)k);
            if (ov < 0) ov = 0;
            w.push_back(ov);
            sum += ov;
        }
        t.first[(size_t)i] = s0 + ia;
        t.count[(size_t)i] = ib - ia;
        t.offset[(size_t)i] = (int)t.weights.size();
        uint32_t total = 0;
        size_t big = 0;
        for (size_t k = 0; k < w.size(); k++) {
            uint32_t q = sum > 0 ? (uint32_t)std::lround(w[k] / sum * 16384.0) : (k == 0 ? 16384u : 0u);
            t.weights.push_back(q);
            total += q;
            if (w[k] > w[big]) big = k;
        }
        // Rounding can miss the total, so the heaviest tap takes the difference. Overlaps 1, 1,
        // 0.5 round to 6554, 6554, 3277, which is 16385, and the first drops to 6553. The unsigned
        // subtraction wraps, and adding it wraps back to the right value. Without this a flat
        // colour could shift in brightness.
        t.weights[(size_t)t.offset[(size_t)i] + big] += 16384u - total;   // exact sum of 1 << 14
        t.maxCount = std::max(t.maxCount, ib - ia);
    }
    return t;
}

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// The part want (in 0..dw-1, 0..dh-1) of the source rectangle scaled to dw x dh.
static std::unique_ptr<TempSurface> ScaleSurface(const DcSurface& s, const QRect& srcRect, int dw, int dh,
                                                 const QRect& want, bool bHalftone)
{
    // Only the wanted part is computed and stored: pixel 0,0 of out is output want.x(), want.y()
    // of the full scaled picture.
    auto out = std::make_unique<TempSurface>(want.width(), want.height());
    int S_w = srcRect.width(), S_h = srcRect.height();
    if (!bHalftone) {
        // Source column for each output, taken at the output pixel's centre and worked out once
        // for all rows. Going from 4 to 2 columns picks 1 and 3; from 2 to 4 it picks 0, 0, 1, 1.
        // The products are 64-bit so large extents don't overflow, and clamping repeats the edge
        // pixel.
        std::vector<int> xs((size_t)want.width());
        for (int i = 0; i < want.width(); i++)
            xs[(size_t)i] = Clamp(srcRect.x() + (int)(((2LL * (want.x() + i) + 1) * S_w) / (2LL * dw)), 0, s.w - 1);
        for (int j = 0; j < want.height(); j++) {
            int y = Clamp(srcRect.y() + (int)(((2LL * (want.y() + j) + 1) * S_h) / (2LL * dh)), 0, s.h - 1);
            const uint8_t* row = s.Row(y);
            auto* o = reinterpret_cast<uint32_t*>(out->s.Row(j));
            for (int i = 0; i < want.width(); i++) o[i] = 0xFF000000u | ReadPx(row, xs[(size_t)i], s.bpp);
        }
        return out;
    }
    // HALFTONE scales in two passes, across each source row first and then down the columns, with
    // separate taps for each direction.
    Taps tx = AreaTaps(srcRect.x(), S_w, dw, want.x(), want.x() + want.width());
    Taps ty = AreaTaps(srcRect.y(), S_h, dh, want.y(), want.y() + want.height());
    int W = want.width();
    // Rows scaled across, kept in a ring while the rows below still need them.
    int ringSize = ty.maxCount + 1;
    std::vector<std::vector<uint16_t>> ring((size_t)ringSize, std::vector<uint16_t>((size_t)W * 3));
    // The marker for an empty slot has to be a value no row uses; -1 would not do, since a source
    // rectangle may start above the surface.
    std::vector<int> ringRow((size_t)ringSize, std::numeric_limits<int>::min());
    // Returns source row sy scaled across, computing it unless its slot still holds it. The
    // pointer is good until another row takes the slot. The slot index is made non-negative, so
    // row -1 in a ring of 4 lands in slot 3.
    auto hrow = [&](int sy) -> const uint16_t* {
        int slot = ((sy % ringSize) + ringSize) % ringSize;
        if (ringRow[(size_t)slot] == sy) return ring[(size_t)slot].data();
        uint16_t* o = ring[(size_t)slot].data();
        const uint8_t* row = s.Row(Clamp(sy, 0, s.h - 1));
        for (int i = 0; i < W; i++) {
            uint32_t r = 0, g = 0, b = 0;
            int f = tx.first[(size_t)i], c = tx.count[(size_t)i];
            const uint32_t* w = &tx.weights[(size_t)tx.offset[(size_t)i]];
            for (int k = 0; k < c; k++) {
                uint32_t v = ReadPx(row, Clamp(f + k, 0, s.w - 1), s.bpp);
                r += w[k] * ((v >> 16) & 0xFF);
                g += w[k] * ((v >> 8) & 0xFF);
                b += w[k] * (v & 0xFF);
            }
            // The weights add 14 fraction bits and six are dropped with rounding, leaving 8.8
            // fixed point. White gives 255 * 16384 / 64 = 65280, which still fits 16 bits.
            o[i * 3] = (uint16_t)((r + 32) >> 6);
            o[i * 3 + 1] = (uint16_t)((g + 32) >> 6);
            o[i * 3 + 2] = (uint16_t)((b + 32) >> 6);
        }
        ringRow[(size_t)slot] = sy;
        return o;
    };
    std::vector<uint32_t> acc((size_t)W * 3);
    for (int j = 0; j < want.height(); j++) {
        std::fill(acc.begin(), acc.end(), 0u);
        int f = ty.first[(size_t)j], c = ty.count[(size_t)j];
        const uint32_t* w = &ty.weights[(size_t)ty.offset[(size_t)j]];
        for (int k = 0; k < c; k++) {
            const uint16_t* h = hrow(f + k);
            uint32_t wk = w[k];
            if (!wk) continue;
            for (int i = 0; i < W * 3; i++) acc[(size_t)i] += wk * h[i];
        }
        auto* o = reinterpret_cast<uint32_t*>(out->s.Row(j));
        for (int i = 0; i < W; i++) {
            // Here 8 fraction bits from the rows and 14 from the column weights make 22, and 1 <<
            // 21 rounds to nearest. The largest sum, 65280 * 16384, stays below 32 bits.
            uint32_t r = (acc[(size_t)i * 3] + (1u << 21)) >> 22;
            uint32_t g = (acc[(size_t)i * 3 + 1] + (1u << 21)) >> 22;
            uint32_t b = (acc[(size_t)i * 3 + 2] + (1u << 21)) >> 22;
            o[i] = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    return out;
}

// Common path of the scaling calls, in device pixels. It turns signed extents into a rectangle
// plus mirror flags, scales only what the clip can show, mirrors that, and leaves the raster code,
// key colour and exact clipping to BlitSurface.
static void StretchSurface(DcImpl& d, int dx, int dy, int dw, int dh, const DcSurface& src, int sx, int sy,
                           int sw, int sh, uint8_t code, long long transparent, bool bHalftone)
{
    if (!src.Valid() || dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    // Must be read before the extents are made positive below. Two negative extents on one axis
    // cancel out.
    bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
    // A negative extent runs back from the pixel at the origin, which it covers.
    if (dw < 0) { dx += dw + 1; dw = -dw; }
    // For example dy = 10 with dh = -4 becomes dy = 7 with dh = 4, rows 7 to 10.
    if (dh < 0) { dy += dh + 1; dh = -dh; }
    if (sw < 0) { sx += sw + 1; sw = -sw; }
    if (sh < 0) { sy += sh + 1; sh = -sh; }
    if (!mirrorX && !mirrorY && dw == sw && dh == sh) {
        BlitSurface(d, QRect(dx, dy, dw, dh), src, sx, sy, code, transparent);
        return;
    }
    QRect dst(dx, dy, dw, dh);
    QRect area = dst & (d.ClipIsBounds() ? d.Bounds() : d.Visible().boundingRect());
    if (area.isEmpty()) return;
    // The wanted outputs in the scaled picture's own coordinates, before mirroring.
    QRect want = area.translated(-dx, -dy);
    // Mirrored output comes from the opposite side of the scaled picture. With dw = 10 and columns
    // 2 to 4 wanted, columns 5 to 7 are scaled and then reversed below.
    if (mirrorX) want.moveLeft(dw - (want.x() + want.width()));
    if (mirrorY) want.moveTop(dh - (want.y() + want.height()));
    auto scaled = ScaleSurface(src, QRect(sx, sy, sw, sh), dw, dh, want, bHalftone);
    if (mirrorX || mirrorY) {
        auto m = std::make_unique<TempSurface>(want.width(), want.height());
        for (int y = 0; y < want.height(); y++) {
            auto* in = reinterpret_cast<const uint32_t*>(scaled->s.Row(mirrorY ? want.height() - 1 - y : y));
            auto* o = reinterpret_cast<uint32_t*>(m->s.Row(y));
            for (int x = 0; x < want.width(); x++) o[x] = in[mirrorX ? want.width() - 1 - x : x];
        }
        scaled = std::move(m);
    }
    BlitSurface(d, area, scaled->s, 0, 0, code, transparent);
}

static DcSurface SourceOf(CDC* pSrcDC)
{
    if (!pSrcDC) return DcSurface();
    pSrcDC->Impl()->EndPainter();
    return pSrcDC->Impl()->Surface();
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    uint8_t code = (uint8_t)((dwRop >> 16) & 0xFF);
    // Codes that ignore the source go to PatBlt, so pSrcDC may be null for them.
    if (!UsesSource(code)) return PatBlt(x, y, nWidth, nHeight, dwRop);
    if (!pSrcDC) return FALSE;
    DcImpl& s = *pSrcDC->Impl();
    QRect dst = m_p->RectToDev(x, y, x + nWidth, y + nHeight);
    QRect srcR = s.RectToDev(xSrc, ySrc, xSrc + nWidth, ySrc + nHeight);
    DcSurface src = SourceOf(pSrcDC);
    if (!src.Valid()) return FALSE;
    // Each rectangle goes through its own device context's mapping, so equal logical sizes can
    // differ in pixels; then the copy has to scale.
    if (dst.size() != srcR.size())
        StretchSurface(*m_p, dst.x(), dst.y(), dst.width(), dst.height(), src, srcR.x(), srcR.y(), srcR.width(),
                       srcR.height(), code, -1, m_p->st.nStretch == HALFTONE);
    else
        BlitSurface(*m_p, dst, src, srcR.x(), srcR.y(), code);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    uint8_t code = (uint8_t)((dwRop >> 16) & 0xFF);
    if (!UsesSource(code)) return PatBlt(x, y, nWidth, nHeight, dwRop);
    if (!pSrcDC) return FALSE;
    DcImpl& s = *pSrcDC->Impl();
    // Corners are mapped one at a time and subtracted, so a negative extent keeps its sign and
    // StretchSurface can mirror.
    int dx1 = m_p->XToDev(x), dy1 = m_p->YToDev(y);
    int dx2 = m_p->XToDev(x + nWidth), dy2 = m_p->YToDev(y + nHeight);
    int sx1 = s.XToDev(xSrc), sy1 = s.YToDev(ySrc);
    int sx2 = s.XToDev(xSrc + nSrcWidth), sy2 = s.YToDev(ySrc + nSrcHeight);
    DcSurface src = SourceOf(pSrcDC);
    if (!src.Valid()) return FALSE;
    StretchSurface(*m_p, dx1, dy1, dx2 - dx1, dy2 - dy1, src, sx1, sy1, sx2 - sx1, sy2 - sy1, code, -1,
                   m_p->st.nStretch == HALFTONE);
    return TRUE;
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    if (!pSrcDC || nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) return FALSE;
    DcImpl& s = *pSrcDC->Impl();
    QRect dst = m_p->RectToDev(xDest, yDest, xDest + nDestWidth, yDest + nDestHeight);
    QRect srcR = s.RectToDev(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight);
    DcSurface src = SourceOf(pSrcDC);
    if (!src.Valid()) return FALSE;
    // Scaling takes the nearest pixel whatever the stretch mode, because averaging would blend the
    // key colour into its neighbours and the exact match would fail. A black key is 0, distinct
    // from -1 for no key.
    StretchSurface(*m_p, dst.x(), dst.y(), dst.width(), dst.height(), src, srcR.x(), srcR.y(), srcR.width(),
                   srcR.height(), 0xCC, (long long)ColorToPixel(clrTransparent & 0xFFFFFF), false);
    return TRUE;
}

// The rows of packed DIB bits as a surface; empty when the header is not one we draw.
static DcSurface DibSurface(const void* lpBits, const BITMAPINFO* lpbmi)
{
    DcSurface s;
    if (!lpBits || !lpbmi) return s;
    const BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    // Only uncompressed 24 and 32-bit pictures pass. The smallest LONG is refused as a height
    // because it has no positive counterpart to negate into.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) ||
        h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min())
        return s;
    // DIB rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes and take 16.
    long long stride = (((long long)h.biWidth * h.biBitCount + 31) / 32) * 4;
    if (stride > std::numeric_limits<int>::max() / 2) return s;
    s.base = const_cast<uint8_t*>(static_cast<const uint8_t*>(lpBits));
    s.stride = (int)stride;
    s.w = h.biWidth;
    s.h = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    s.bpp = h.biBitCount / 8;
    // A positive height means the bottom row comes first in memory.
    s.flip = h.biHeight > 0;
    return s;
}

int CDC::StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                       int nSrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT, DWORD dwRop)
{
    DcSurface src = DibSurface(lpBits, lpbmi);
    if (!src.Valid()) return 0;
    // For a bottom-up DIB the source origin is its lower-left corner.
    int syTop = src.flip ? src.h - (ySrc + nSrcHeight) : ySrc;
    int dx1 = m_p->XToDev(xDest), dy1 = m_p->YToDev(yDest);
    int dx2 = m_p->XToDev(xDest + nDestWidth), dy2 = m_p->YToDev(yDest + nDestHeight);
    // The source rectangle is already in DIB pixels, so only the destination was mapped. With a
    // bottom-up height of 100, ySrc 10 and 20 rows, syTop is 70.
    StretchSurface(*m_p, dx1, dy1, dx2 - dx1, dy2 - dy1, src, xSrc, syTop, nSrcWidth, nSrcHeight,
                   (uint8_t)((dwRop >> 16) & 0xFF), -1, m_p->st.nStretch == HALFTONE);
    return std::abs(nSrcHeight);
}

int CDC::SetDIBitsToDevice(int xDest, int yDest, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                           UINT uStartScan, UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT)
{
    DcSurface src = DibSurface(lpvBits, lpbmi);
    if (!src.Valid() || uStartScan != 0 || (int)cScanLines < src.h) return 0;
    if (dwWidth > (DWORD)std::numeric_limits<int>::max() || dwHeight > (DWORD)std::numeric_limits<int>::max()) return 0;
    int w = (int)dwWidth, h = (int)dwHeight;
    int syTop = src.flip ? src.h - (ySrc + h) : ySrc;
    QRect dst = m_p->RectToDev(xDest, yDest, xDest + w, yDest + h);
    // The mapping moves the origin, but the size stays w by h device pixels, one for each DIB
    // pixel.
    BlitSurface(*m_p, QRect(dst.x(), dst.y(), w, h), src, xSrc, syTop, 0xCC);
    return (int)cScanLines;
}
