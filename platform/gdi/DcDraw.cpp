// Lines, shapes, fills and region painting, with the platform's pixel rules.
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/DcImpl.h"
#include <QPainterPath>
#include <QPolygon>
#include <cmath>
#include <cstring>

// Widens a two-operand drawing mode to the three-operand code the fills take. R2_COPYPEN is 13,
// table 1100, which sets the four pattern bits and gives 0xF0; R2_XORPEN is 7, table 0110, and
// gives 0x5A.
uint8_t Rop2ToRop3(int nRop2)
{
    // The binary code's truth table is indexed by pen * 2 + destination; the ternary one by
    // pattern * 4 + source * 2 + destination, the source not mattering here.
    int tt = (nRop2 - 1) & 0xF;
    uint8_t code = 0;
    for (int i = 0; i < 8; i++) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((tt >> (p * 2 + d)) & 1) code |= (uint8_t)(1 << i);
    }
    return code;
}

// Evaluates a code for 24 bits at once: each set bit of the code adds the positions where P, S and
// D match that bit's index. For 0xC0, bits 6 and 7 add P & S & ~D and P & S & D, together P & S.
// The final mask removes the top byte that the inversions set.
uint32_t Rop3Eval(uint8_t code, uint32_t P, uint32_t S, uint32_t D)
{
    uint32_t r = 0;
    for (int i = 0; i < 8; i++)
        if ((code >> i) & 1) r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
    return r & 0xFFFFFF;
}

namespace {

// Runs op over pixels x0 up to, not including, x1. op receives a 24-bit colour, and only the low
// 24 bits of its result are kept. The pixel size is a template argument, so the inner loop has no
// layout test.
template <int BPP, class Op>
inline void RowApply(uint8_t* row, int x0, int x1, Op op)
{
    if constexpr (BPP == 4) {
        auto* p = reinterpret_cast<uint32_t*>(row);
        for (int x = x0; x < x1; x++) p[x] = 0xFF000000u | (op(p[x] & 0xFFFFFF) & 0xFFFFFF);
    } else {
        uint8_t* p = row + x0 * 3;
        for (int x = x0; x < x1; x++, p += 3) {
            uint32_t d = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
            uint32_t v = op(d);
            p[0] = (uint8_t)v;
            p[1] = (uint8_t)(v >> 8);
            p[2] = (uint8_t)(v >> 16);
        }
    }
}

template <int BPP>
inline void RowFill(uint8_t* row, int x0, int x1, uint32_t v)
{
    if constexpr (BPP == 4) {
        auto* p = reinterpret_cast<uint32_t*>(row);
        uint32_t w = 0xFF000000u | v;
        for (int x = x0; x < x1; x++) p[x] = w;
    } else {
        uint8_t* p = row + x0 * 3;
        uint8_t b0 = (uint8_t)v, b1 = (uint8_t)(v >> 8), b2 = (uint8_t)(v >> 16);
        for (int x = x0; x < x1; x++, p += 3) { p[0] = b0; p[1] = b1; p[2] = b2; }
    }
}

// r must already lie inside the surface, since rows are addressed without a check; the DcImpl
// methods clip first. A pixel size other than 4 is handled as 3 bytes.
template <class Op>
void SurfaceApply(const DcSurface& s, const QRect& r, Op op)
{
    int x0 = r.x(), x1 = r.x() + r.width();
    for (int y = r.y(); y < r.y() + r.height(); y++) {
        if (s.bpp == 4) RowApply<4>(s.Row(y), x0, x1, op);
        else RowApply<3>(s.Row(y), x0, x1, op);
    }
}

void SurfaceFill(const DcSurface& s, const QRect& r, uint32_t v)
{
    int x0 = r.x(), x1 = r.x() + r.width();
    for (int y = r.y(); y < r.y() + r.height(); y++) {
        if (s.bpp == 4) RowFill<4>(s.Row(y), x0, x1, v);
        else RowFill<3>(s.Row(y), x0, x1, v);
    }
}

// Applies a pattern code to a clipped rectangle. The named cases give what Rop3Eval would, only
// faster; plain fills don't read the destination at all. The source operand is passed as 0 in the
// general case.
void SurfaceRop(const DcSurface& s, const QRect& r, uint32_t P, uint8_t code)
{
    switch (code) {
    case 0xF0: SurfaceFill(s, r, P); break;                                    // PATCOPY
    case 0x00: SurfaceFill(s, r, 0); break;                                    // BLACKNESS
    case 0xFF: SurfaceFill(s, r, 0xFFFFFF); break;                             // WHITENESS
    case 0xAA: break;                                                          // nothing
    case 0x55: SurfaceApply(s, r, [](uint32_t d) { return d ^ 0xFFFFFFu; }); break;  // DSTINVERT
    case 0x5A: SurfaceApply(s, r, [P](uint32_t d) { return d ^ P; }); break;   // PATINVERT
    case 0xA0: SurfaceApply(s, r, [P](uint32_t d) { return d & P; }); break;
    case 0xFA: SurfaceApply(s, r, [P](uint32_t d) { return d | P; }); break;
    default: SurfaceApply(s, r, [P, code](uint32_t d) { return Rop3Eval(code, P, 0, d); }); break;
    }
}

// Pixel counts of the cosmetic dash styles: on, off, on, off, ...
struct DashPattern { int n; int len[6]; int total; };
// Null means an unbroken line, which is what LinePixels takes it for.
const DashPattern* DashOf(int style)
{
    static const DashPattern dash{2, {18, 6}, 24};
    static const DashPattern dot{2, {3, 3}, 6};
    static const DashPattern dashdot{4, {9, 6, 3, 6}, 24};
    static const DashPattern dashdotdot{6, {9, 3, 3, 3, 3, 3}, 24};
    switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashdot;
    case PS_DASHDOTDOT: return &dashdotdot;
    default: return nullptr;
    }
}

// Walks the pattern to the piece that holds pos; even pieces are on. For PS_DASHDOT, position 16
// passes the 9 and the 6, lands 1 into the piece of 3, and is on.
bool DashOn(const DashPattern* d, int pos)
{
    int p = pos % d->total;
    for (int i = 0; i < d->n; i++) {
        if (p < d->len[i]) return (i % 2) == 0;
        p -= d->len[i];
    }
    return true;
}

} // namespace

// ---- DcImpl pixel work ----

void DcImpl::PatOp(const QRect& dev, uint32_t P, uint8_t code)
{
    // The other fills end up here: it clips to the bounds and then to the visible region before
    // SurfaceRop touches memory. Code 0xAA keeps the destination, so there is nothing to do.
    QRect r = dev & Bounds();
    if (r.isEmpty() || code == 0xAA) return;
    if (kind == kPainter) {
        QPainter* p = Painter();
        if (!p) return;
        QColor c;
        if (code == 0xF0) c = QColor((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
        else if (code == 0x00) c = Qt::black;
        else if (code == 0xFF) c = Qt::white;
        else return;                    // a printer has no pixels to combine with
        p->fillRect(r, c);
        return;
    }
    // The painter is ended before the pixels are written directly.
    EndPainter();
    DcSurface s = Surface();
    if (!s.Valid()) return;
    if (ClipIsBounds()) {
        SurfaceRop(s, r, P, code);
    } else {
        for (const QRect& q : Visible()) {
            QRect x = q & r;
            if (!x.isEmpty()) SurfaceRop(s, x, P, code);
        }
    }
    Touch(r);
}

void DcImpl::PatRegion(const QRegion& dev, uint32_t P, uint8_t code)
{
    // The rectangles of a QRegion don't overlap, so an inverting code hits each pixel once.
    for (const QRect& q : dev) PatOp(q, P, code);
}

// Hatches repeat in 8 by 8 tiles. Masking with 7 also works left of or above the brush origin: -1
// becomes 7, the last column of the previous tile.
static bool HatchOn(int nHatch, int x, int y)
{
    x &= 7;
    y &= 7;
    bool h = y == 0, v = x == 0, f = x == y, b = x + y == 7;
    switch (nHatch) {
    case HS_HORIZONTAL: return h;
    case HS_VERTICAL: return v;
    case HS_FDIAGONAL: return f;
    case HS_BDIAGONAL: return b;
    case HS_CROSS: return h || v;
    case HS_DIAGCROSS: return f || b;
    default: return false;
    }
}

// Fills with a brush: a null brush does nothing, a plain one is a single PatOp, and a hatch is cut
// into runs that each become a PatOp one row high.
void DcImpl::BrushOp(const QRect& dev, const GdiBrush* br, uint8_t code)
{
    if (!br || br->nStyle == BS_NULL) return;
    if (br->nStyle != BS_HATCHED) {
        PatOp(dev, ColorToPixel(br->crColor), code);
        return;
    }
    uint32_t fg = ColorToPixel(br->crColor), bk = ColorToPixel(st.crBk);
    bool opaque = st.nBkMode == OPAQUE;
    QRect r = dev & Bounds();
    // Runs of one colour along each row, so the work stays with the fills above.
    for (int y = r.y(); y < r.y() + r.height(); y++) {
        int x = r.x();
        while (x < r.x() + r.width()) {
            // Coordinates are taken from the brush origin, so neighbouring fills with the same
            // origin continue one hatch without a seam.
            bool on = HatchOn(br->nHatch, x - st.brushOrg.x, y - st.brushOrg.y);
            int x2 = x + 1;
            while (x2 < r.x() + r.width() && HatchOn(br->nHatch, x2 - st.brushOrg.x, y - st.brushOrg.y) == on) x2++;
            // Gaps between hatch lines get the background colour in OPAQUE mode and are left alone
            // otherwise. A vertical hatch starting on its line gives runs of 1 and 7 pixels.
            if (on || opaque) PatOp(QRect(x, y, x2 - x, 1), on ? fg : bk, code);
            x = x2;
        }
    }
}

void DcImpl::BrushRegion(const QRegion& dev, const GdiBrush* br, uint8_t code)
{
    for (const QRect& q : dev) BrushOp(q, br, code);
}

// Single-pixel version of PatOp that tests bounds and clip directly. Printer output goes through
// PatOp, which knows how to use the painter.
void DcImpl::PixelOp(int x, int y, uint32_t P, uint8_t code)
{
    if (kind == kPainter) {
        PatOp(QRect(x, y, 1, 1), P, code);
        return;
    }
    DcSurface s = Surface();
    if (!s.Valid() || x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    if (!ClipIsBounds() && !Visible().contains(QPoint(x, y))) return;
    EndPainter();
    SurfaceRop(s, QRect(x, y, 1, 1), P, code);
    Touch(QRect(x, y, 1, 1));
}

// One-pixel lines from the first point up to, not including, the last.
void DcImpl::LinePixels(int x0, int y0, int x1, int y1, const GdiPen* pen)
{
    const DashPattern* dash = pen ? DashOf(pen->Style()) : nullptr;
    uint8_t code = Rop2ToRop3(st.nRop2);
    uint32_t P = ColorToPixel(pen ? pen->crColor : 0);
    uint32_t B = ColorToPixel(st.crBk);
    if (kind == kPainter) {
        QPainter* p = Painter();
        if (!p) return;
        QPen qp(ToQColor(pen ? pen->crColor : 0));
        // Width 0 is Qt's cosmetic pen, one device pixel wide at any scale.
        qp.setWidth(0);
        if (dash) qp.setStyle(pen->Style() == PS_DOT ? Qt::DotLine : pen->Style() == PS_DASH ? Qt::DashLine
                              : pen->Style() == PS_DASHDOT ? Qt::DashDotLine : Qt::DashDotDotLine);
        p->setPen(qp);
        p->drawLine(x0, y0, x1, y1);
        return;
    }
    DcSurface s = Surface();
    if (!s.Valid()) return;
    EndPainter();
    // A line far longer than the surface is first cut to a margin around it, so the walk
    // below costs what can be seen.
    long long len = std::max(std::llabs((long long)x1 - x0), std::llabs((long long)y1 - y0));
    // On an 800 by 600 surface the cut starts above 4 * 1400 + 1024 = 6624 steps; shorter lines
    // are walked whole.
    if (len > 4LL * (s.w + s.h) + 1024) {
        double ax = x0, ay = y0, bx = x1, by = y1;
        double t0 = 0, t1 = 1;
        const double lo[2] = {-64.0, -64.0}, hi[2] = {s.w + 64.0, s.h + 64.0};
        const double p0[2] = {ax, ay}, d[2] = {bx - ax, by - ay};
        for (int k = 0; k < 2; k++) {
            if (d[k] == 0) {
                // The line runs parallel to this pair of edges, so it is either outside them for
                // its whole length or not limited by them.
                if (p0[k] < lo[k] || p0[k] > hi[k]) return;
                continue;
            }
            // ta and tb are the fractions of the line at which it crosses the two edges. The part
            // inside both axes runs from the latest entry to the earliest exit, and none is left
            // if those cross.
            double ta = (lo[k] - p0[k]) / d[k], tb = (hi[k] - p0[k]) / d[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 >= t1) return;
        // Steps cut off at the start still count for the dashes, so the visible part keeps its
        // phase. One step advances one pixel along the longer axis, hence the factor len.
        nDashPos += (int)(t0 * (double)len);
        x0 = (int)std::lround(ax + t0 * d[0]);
        y0 = (int)std::lround(ay + t0 * d[1]);
        x1 = (int)std::lround(ax + t1 * d[0]);
        y1 = (int)std::lround(ay + t1 * d[1]);
    }
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // err balances the two axes, so whole-number steps stay close to the true line. From 0,0 to
    // 4,2 it starts at 2 and the walk marks 0,0, then 1,0, then 2,1 and 3,1.
    int err = dx - dy;
    int x = x0, y = y0;
    bool simple = ClipIsBounds();
    const QRegion& v = Visible();
    // With a single clip rectangle, a plain rectangle test replaces the slower region lookup for
    // each pixel.
    QRect vr = v.rectCount() == 1 ? v.boundingRect() : QRect();
    bool oneRect = !simple && v.rectCount() == 1;
    QRect touched;
    // Leaving out the end point lets joined segments share a corner without drawing it twice,
    // which would cancel out under an inverting mode.
    while (x != x1 || y != y1) {
        bool on = !dash || DashOn(dash, nDashPos);
        // Advances for hidden pixels as well, so clipping does not shift the dashes. The count
        // carries over to the next segment until something resets it.
        nDashPos++;
        if ((on || st.nBkMode == OPAQUE) && x >= 0 && y >= 0 && x < s.w && y < s.h &&
            (simple || (oneRect ? vr.contains(x, y) : v.contains(QPoint(x, y))))) {
            SurfaceRop(s, QRect(x, y, 1, 1), on ? P : B, code);
            touched |= QRect(x, y, 1, 1);
        }
        // e2 is taken once, before either update, so both tests see the same error and a diagonal
        // step can move x and y together.
        int e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x += sx; }
        if (e2 < dx) { err += dx; y += sy; }
    }
    Touch(touched);
}

// Covers the pixels a painter drawing marks (no smoothing) with the colour and raster code.
void DcImpl::MaskOp(const QRect& bboxIn, const std::function<void(QPainter&)>& draw, uint32_t P, uint8_t code)
{
    if (kind == kPainter) {
        QPainter* p = Painter();
        if (!p) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        QColor c((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
        p->setPen(Qt::NoPen);
        // The brush has to carry the colour on both paths: LineTo's callback builds its pen from
        // the painter's brush.
        p->setBrush(c);
        draw(*p);
        p->restore();
        return;
    }
    QRect bbox = bboxIn & Bounds();
    if (bbox.isEmpty()) return;
    QImage mask(bbox.size(), QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, so the mask must be cleared before the shape is drawn
    // into it.
    mask.fill(0);
    {
        // The inner scope ends this painter before the mask's rows are read.
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        // Callbacks draw in device coordinates; the shift puts the box's corner at pixel 0,0 of
        // the mask.
        mp.translate(-bbox.x(), -bbox.y());
        mp.setPen(Qt::NoPen);
        mp.setBrush(Qt::white);
        draw(mp);
    }
    QRegion cover;
    std::vector<QRect> runs;
    for (int y = 0; y < mask.height(); y++) {
        const uchar* m = mask.constScanLine(y);
        int x = 0;
        while (x < mask.width()) {
            while (x < mask.width() && !m[x]) x++;
            int start = x;
            while (x < mask.width() && m[x]) x++;
            if (x > start) runs.push_back(QRect(bbox.x() + start, bbox.y() + y, x - start, 1));
        }
    }
    // Turning the mask into a region means a pixel the drawing covered more than once is still
    // combined only once with the destination.
    cover = GdiRegionFromRects(runs.data(), (int)runs.size());
    if (!ClipIsBounds()) cover &= Visible();
    PatRegion(cover, P, code);
}

// ---- CDC drawing ----

CPoint CDC::MoveTo(int x, int y)
{
    CPoint o(m_p->st.pt);
    m_p->st.pt = POINT{x, y};
    // A new figure starts its dashes from the beginning; LineTo leaves the count running.
    m_p->nDashPos = 0;
    return o;
}

CPoint CDC::GetCurrentPosition() const
{
    return CPoint(m_p->st.pt);
}

BOOL CDC::LineTo(int x, int y)
{
    GdiPen* pen = AsPen(m_p->st.hPen);
    POINT from = m_p->st.pt;
    // The current position moves even when there is no pen to draw with.
    m_p->st.pt = POINT{x, y};
    if (!pen || pen->Style() == PS_NULL) return TRUE;
    int x0 = m_p->XToDev(from.x), y0 = m_p->YToDev(from.y);
    int x1 = m_p->XToDev(x), y1 = m_p->YToDev(y);
    int w = m_p->PenWidthDev(pen);
    // Thin lines keep their dashes and leave out the end pixel, while wider ones go through MaskOp
    // as a solid stroke.
    if (w <= 1) {
        m_p->LinePixels(x0, y0, x1, y1, pen);
        return TRUE;
    }
    // Wide pens are solid with round ends.
    QRect bbox = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
                     .adjusted(-w, -w, w + 1, w + 1);
    // Adding 0.5 puts the stroke on pixel centres. In the mask the brush colour is white, and on a
    // printer it is the pen colour.
    m_p->MaskOp(bbox, [&](QPainter& p) {
        QPen qp(p.brush().color());
        qp.setWidth(w);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        p.setPen(qp);
        p.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
    }, ColorToPixel(pen->crColor), Rop2ToRop3(m_p->st.nRop2));
    return TRUE;
}

// MoveTo restarts the dashes once, and the following LineTo calls carry them round the corners.
// The current position is put back afterwards, as the call must not move it.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 2) return FALSE;
    POINT save = m_p->st.pt;
    MoveTo(lpPoints[0].x, lpPoints[0].y);
    for (int i = 1; i < nCount; i++) LineTo(lpPoints[i].x, lpPoints[i].y);
    m_p->st.pt = save;
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 2) return FALSE;
    QPolygon poly;
    QRect bbox;
    for (int i = 0; i < nCount; i++) {
        QPoint q(m_p->XToDev(lpPoints[i].x), m_p->YToDev(lpPoints[i].y));
        poly << q;
        // Each point counts as one pixel, so a flat polygon still has a box that is not empty.
        bbox |= QRect(q, QSize(1, 1));
    }
    GdiBrush* br = AsBrush(m_p->st.hBrush);
    if (br && br->nStyle != BS_NULL) {
        // The inside is filled first, so the outline drawn below lies on top of it.
        m_p->MaskOp(bbox.adjusted(-1, -1, 1, 1), [&](QPainter& p) {
            p.drawPolygon(poly, Qt::OddEvenFill);
        }, ColorToPixel(br->crColor), Rop2ToRop3(m_p->st.nRop2));
    }
    POINT save = m_p->st.pt;
    MoveTo(lpPoints[0].x, lpPoints[0].y);
    // The remainder closes the figure: with 3 points the targets are 1, 2 and 0.
    for (int i = 1; i <= nCount; i++) LineTo(lpPoints[i % nCount].x, lpPoints[i % nCount].y);
    m_p->st.pt = save;
    return TRUE;
}

// Fills with the brush as shapes do: the drawing mode applies.
static void BrushRegion(DcImpl& d, const QRegion& rgn)
{
    d.BrushRegion(rgn, AsBrush(d.st.hBrush), Rop2ToRop3(d.st.nRop2));
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    QRect r = m_p->RectToDev(x1, y1, x2, y2);
    GdiPen* pen = AsPen(m_p->st.hPen);
    if (!pen || pen->Style() == PS_NULL) {
        // Without a pen the filled area is one pixel smaller both ways.
        BrushRegion(*m_p, QRegion(r.adjusted(0, 0, -1, -1)));
        return TRUE;
    }
    if (r.isEmpty()) return TRUE;
    int w = m_p->PenWidthDev(pen);
    uint8_t code = Rop2ToRop3(m_p->st.nRop2);
    if (w <= 1) {
        // The inside leaves out the frame, so under a mixing mode no pixel is combined with both
        // brush and pen.
        BrushRegion(*m_p, QRegion(r.adjusted(1, 1, -1, -1)));
        int l = r.x(), t = r.y(), rr = r.x() + r.width() - 1, b = r.y() + r.height() - 1;
        // When the rectangle is one pixel wide or high, opposite sides would fall on the same
        // pixels, so it is painted as a bar.
        if (rr == l || b == t) {
            m_p->PatOp(r, ColorToPixel(pen->crColor), code);
            return TRUE;
        }
        // The four sides go round in one direction, each leaving its last pixel to the next. A 3
        // by 3 frame takes 2 pixels a side, 8 in all, and the dashes run on through the corners.
        m_p->nDashPos = 0;
        m_p->LinePixels(l, t, rr, t, pen);
        m_p->LinePixels(rr, t, rr, b, pen);
        m_p->LinePixels(rr, b, l, b, pen);
        m_p->LinePixels(l, b, l, t, pen);
        return TRUE;
    }
    QRect outer = r;
    if (pen->Style() != PS_INSIDEFRAME) {
        // Centres a wide pen on the edge pixels. With w = 5 and the left edge at 10, off is 2 and
        // the band covers columns 8 to 12. PS_INSIDEFRAME skips this and keeps the whole width
        // inside.
        int off = (w - 1) / 2;
        outer = ToQRect(r.x() - off, r.y() - off, r.x() + r.width() - 1 - off + w, r.y() + r.height() - 1 - off + w);
    }
    QRect inner = outer.adjusted(w, w, -w, -w);
    BrushRegion(*m_p, QRegion(inner));
    // Subtracting the inside gives a frame that doesn't overlap the fill. If the pen leaves no
    // room inside, the whole outer rectangle takes the pen colour.
    m_p->PatRegion(QRegion(outer) - QRegion(inner), ColorToPixel(pen->crColor), code);
    return TRUE;
}

// The outline pixels of a filled shape: those with a neighbour outside it.
static QRegion EdgeOf(const QRegion& shape)
{
    // A pixel is inner if its left, right, upper and lower neighbours all belong to the shape;
    // diagonals don't count. A 3 by 3 square keeps only its centre, leaving 8 edge pixels.
    QRegion inner = shape & shape.translated(1, 0) & shape.translated(-1, 0) & shape.translated(0, 1) &
                    shape.translated(0, -1);
    return shape - inner;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    QRect r = m_p->RectToDev(x1, y1, x2, y2);
    GdiPen* pen = AsPen(m_p->st.hPen);
    // rr and b lie one past the last pixel here, unlike in Rectangle, where they name the last
    // one.
    int l = r.x(), t = r.y(), rr = r.x() + r.width(), b = r.y() + r.height();
    if (!pen || pen->Style() == PS_NULL) {
        QRect lim = m_p->Bounds();
        // Without a pen the ellipse is one pixel smaller both ways, as in Rectangle.
        BrushRegion(*m_p, GdiEllipseRegion(l, t, rr - 1, b - 1, &lim));
        return TRUE;
    }
    int w = m_p->PenWidthDev(pen);
    uint8_t code = Rop2ToRop3(m_p->st.nRop2);
    QRegion outer, inner;
    // One pixel more than the surface, so the outline is not taken for the surface's edge.
    QRect lim = m_p->Bounds().adjusted(-w - 1, -w - 1, w + 1, w + 1);
    // A thin outline is peeled off the filled shape itself, so it leaves no gap to the inside. A
    // wide one is the ring between two ellipses w pixels apart.
    if (w <= 1) {
        outer = GdiEllipseRegion(l, t, rr, b, &lim);
        QRegion edge = EdgeOf(outer);
        inner = outer - edge;
    } else {
        int off = pen->Style() == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
        int l2 = l - off, t2 = t - off, r2 = rr + (pen->Style() == PS_INSIDEFRAME ? 0 : w - 1 - off);
        int b2 = b + (pen->Style() == PS_INSIDEFRAME ? 0 : w - 1 - off);
        outer = GdiEllipseRegion(l2, t2, r2, b2, &lim);
        inner = GdiEllipseRegion(l2 + w, t2 + w, r2 - w, b2 - w, &lim);
    }
    BrushRegion(*m_p, inner);
    m_p->PatRegion(outer - inner, ColorToPixel(pen->crColor), code);
    return TRUE;
}

// Code 0xF0 is a plain copy of the brush, so the drawing mode has no effect here, unlike in the
// shape calls.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    GdiBrush* br = pBrush ? AsBrush(pBrush->m_hObject) : nullptr;
    if (!lpRect || !br) return;
    m_p->BrushOp(m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), br, 0xF0);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect) return;
    // As the framework does it: the colour stays the background colour afterwards.
    SetBkColor(clr);
    m_p->PatOp(m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), ColorToPixel(clr), 0xF0);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    GdiBrush* br = pBrush ? AsBrush(pBrush->m_hObject) : nullptr;
    if (!lpRect || !br || br->nStyle == BS_NULL) return;
    QRect r = m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (r.isEmpty()) return;
    // The frame is one device pixel thick. As a difference of regions it has each corner once.
    m_p->BrushRegion(QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1)), br, 0xF0);
}

void CDC::InvertRect(LPCRECT lpRect)
{
    if (!lpRect) return;
    // 0x55 inverts the destination and takes no colour; a second call restores the picture.
    m_p->PatOp(m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), 0, 0x55);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left lines stop one pixel short, so the top right and bottom left corners take
    // the second colour. FillSolidRect also sets the background colour, which ends up as
    // clrBottomRight.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (!lpRect) return;
    QRect r = m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (r.isEmpty()) return;
    // Every other pixel of the frame inverted, so drawing it twice takes it away.
    int l = r.x(), t = r.y(), rr = r.x() + r.width() - 1, b = r.y() + r.height() - 1;
    for (int x = l; x <= rr; x++) {
        // The pattern is a checkerboard counted from the top left corner, so all four sides agree
        // on it. In a 4 by 3 frame the top and bottom rows invert columns 0 and 2, and the middle
        // row only column 3.
        if (((x - l) & 1) == 0) m_p->PixelOp(x, t, 0, 0x55);
        if (b != t && ((x - l + b - t) & 1) == 0) m_p->PixelOp(x, b, 0, 0x55);
    }
    // The corners were handled with the rows above; visiting them again would undo their
    // inversion. The tests on b and rr do the same for frames one pixel high or wide.
    for (int y = t + 1; y < b; y++) {
        if (((y - t) & 1) == 0) m_p->PixelOp(l, y, 0, 0x55);
        if (rr != l && ((rr - l + y - t) & 1) == 0) m_p->PixelOp(rr, y, 0, 0x55);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    m_p->PixelOp(m_p->XToDev(x), m_p->YToDev(y), ColorToPixel(crColor), 0xF0);
    // Returns the requested colour whether or not the pixel was inside the clip.
    return crColor & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_p->HasPixels()) return CLR_INVALID;
    int dx = m_p->XToDev(x), dy = m_p->YToDev(y);
    m_p->EndPainter();
    DcSurface s = m_p->Surface();
    if (!s.Valid() || dx < 0 || dy < 0 || dx >= s.w || dy >= s.h) return CLR_INVALID;
    // A pixel outside the clip counts as unreadable, just like one off the surface.
    if (!m_p->ClipIsBounds() && !m_p->Visible().contains(QPoint(dx, dy))) return CLR_INVALID;
    const uint8_t* row = s.Row(dy);
    uint32_t v = s.bpp == 4 ? reinterpret_cast<const uint32_t*>(row)[dx] & 0xFFFFFF
                            : ((uint32_t)row[dx * 3 + 2] << 16) | ((uint32_t)row[dx * 3 + 1] << 8) | row[dx * 3];
    return PixelToColor(v);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    uint8_t code = (uint8_t)((dwRop >> 16) & 0xFF);
    GdiBrush* br = AsBrush(m_p->st.hBrush);
    // The high four bits are the results with the pattern set, the low four those without; if they
    // are equal the pattern doesn't matter. 0x55 needs no brush, while 0x5A does.
    bool usesPattern = ((code >> 4) & 0x0F) != (code & 0x0F);
    // A null brush paints nothing, yet the call still succeeds.
    if (usesPattern && (!br || br->nStyle == BS_NULL)) return TRUE;
    QRect r = m_p->RectToDev(x, y, x + nWidth, y + nHeight);
    if (usesPattern) m_p->BrushOp(r, br, code);
    else m_p->PatOp(r, 0, code);
    return TRUE;
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    GdiBrush* br = pBrush ? AsBrush(pBrush->m_hObject) : nullptr;
    if (!g || !br) return FALSE;
    // The region is used as it stands, in device pixels, with no mapping applied.
    m_p->BrushRegion(g->rgn, br, 0xF0);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    if (!g) return FALSE;
    // Unlike FillRgn, this takes the selected brush and follows the drawing mode.
    BrushRegion(*m_p, g->rgn);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    if (!g) return FALSE;
    m_p->PatRegion(g->rgn, 0, 0x55);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    GdiBrush* br = pBrush ? AsBrush(pBrush->m_hObject) : nullptr;
    if (!g || !br || nWidth < 0 || nHeight < 0) return FALSE;
    QRegion inner = g->rgn;
    // Shrinks the region by keeping the pixels whose neighbours at each distance up to nWidth are
    // also in it. Testing only the full distance would miss gaps narrower than the frame. A 10 by
    // 10 region with width 2 and height 1 keeps 6 by 8, and the rest is painted.
    for (int i = 1; i <= nWidth; i++) inner &= g->rgn.translated(i, 0) & g->rgn.translated(-i, 0);
    for (int i = 1; i <= nHeight; i++) inner &= g->rgn.translated(0, i) & g->rgn.translated(0, -i);
    m_p->BrushRegion(g->rgn - inner, br, 0xF0);
    return TRUE;
}
