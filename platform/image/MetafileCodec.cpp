// WMF (placeable or plain) and EMF pictures, played record by record through the drawing
// layer's device context onto a white 24-bit picture at 96 dots per inch. The records clip art
// uses are played: the mapping, pens, brushes and fonts, lines, rectangles, ellipses, polygons
// and poly-polygons, Bezier curves, paths, text and bitmap blits; others are passed over. Every
// record length, count and object index is checked against the data before it is used.
#include "platform/image/private/Codecs.h"
#include "platform/gdi/Dc.h"
#include <QImage>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace ximage {
namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr DWORD kEmfSignature = 0x464D4520;     // " EMF"
constexpr int kMaxOutputSide = 2048;

inline short S16(const BYTE* p) { return (short)Le16(p); }
inline int S32(const BYTE* p) { return (int)Le32(p); }
inline float F32(const BYTE* p) { DWORD v = Le32(p); float f; std::memcpy(&f, &v, 4); return f; }

// An affine transform (the world transform of EMF).
struct XForm
{
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    XForm Then(const XForm& b) const     // this first, then b
    {
        XForm r;
        r.m11 = m11 * b.m11 + m12 * b.m21;
        r.m12 = m11 * b.m12 + m12 * b.m22;
        r.m21 = m21 * b.m11 + m22 * b.m21;
        r.m22 = m21 * b.m12 + m22 * b.m22;
        r.dx = dx * b.m11 + dy * b.m21 + b.dx;
        r.dy = dx * b.m12 + dy * b.m22 + b.dy;
        return r;
    }
};

// Logical coordinates to the output picture: world transform, window to viewport, then the
// reference device to the picture.
struct Mapping
{
    XForm world;
    int nMapMode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1;
    double vox = 0, voy = 0, vex = 1, vey = 1;
    double devPerMmX = 96 / 25.4, devPerMmY = 96 / 25.4;
    double ox = 0, oy = 0, sx = 1, sy = 1;          // device to picture

    void Device(double x, double y, double& dx, double& dy) const
    {
        double wx = x * world.m11 + y * world.m21 + world.dx;
        double wy = x * world.m12 + y * world.m22 + world.dy;
        double ux = 1, uy = 1;                      // device units per logical unit
        switch (nMapMode) {
        case MM_ANISOTROPIC:
        case MM_ISOTROPIC:
            ux = wex != 0 ? vex / wex : 1;
            uy = wey != 0 ? vey / wey : 1;
            break;
        case 2: ux = devPerMmX * 0.1; uy = -devPerMmY * 0.1; break;          // 0.1 mm
        case 3: ux = devPerMmX * 0.01; uy = -devPerMmY * 0.01; break;        // 0.01 mm
        case 4: ux = devPerMmX * 0.254; uy = -devPerMmY * 0.254; break;      // 0.01 inch
        case 5: ux = devPerMmX * 0.0254; uy = -devPerMmY * 0.0254; break;    // 0.001 inch
        case 6: ux = devPerMmX * 25.4 / 1440; uy = -devPerMmY * 25.4 / 1440; break;  // twips
        default: break;
        }
        dx = (wx - wox) * ux + vox;
        dy = (wy - woy) * uy + voy;
    }
    POINT Map(double x, double y) const
    {
        double dx, dy;
        Device(x, y, dx, dy);
        double px = (dx - ox) * sx, py = (dy - oy) * sy;
        auto clamp = [](double v) { return v != v ? 0 : v > 1e7 ? 10000000 : v < -1e7 ? -10000000 : (LONG)std::lround(v); };
        return POINT{(LONG)clamp(px), (LONG)clamp(py)};
    }
    // A length along x or y (pen widths, font heights).
    int LengthY(double h) const
    {
        POINT a = Map(0, 0), b = Map(0, h);
        return (int)std::lround(std::fabs((double)b.y - a.y));
    }
    int LengthX(double w) const
    {
        POINT a = Map(0, 0), b = Map(w, 0);
        return (int)std::lround(std::fabs((double)b.x - a.x));
    }
};

class Player
{
public:
    Player(CDC& dc) : m_dc(dc) {}

    Mapping m_map;
    std::vector<Mapping> m_saved;

    // Objects by table index. A slot holds its object until deleted.
    std::map<DWORD, std::unique_ptr<CGdiObject>> m_objects;

    void Select(DWORD index)
    {
        if (index & 0x80000000u) {
            int stock = (int)(index & 0x7FFFFFFF);
            if (stock >= WHITE_BRUSH && stock <= DEFAULT_GUI_FONT && stock != DEFAULT_PALETTE)
                m_dc.SelectStockObject(stock);
            return;
        }
        auto it = m_objects.find(index);
        if (it != m_objects.end() && it->second)
            m_dc.SelectObject(it->second.get());
    }
    void Delete(DWORD index)
    {
        auto it = m_objects.find(index);
        if (it == m_objects.end()) return;
        CGdiObject* p = it->second.get();
        // Never leave the context holding a freed object.
        if ((CGdiObject*)m_dc.GetCurrentPen() == p) m_dc.SelectStockObject(BLACK_PEN);
        if ((CGdiObject*)m_dc.GetCurrentBrush() == p) m_dc.SelectStockObject(WHITE_BRUSH);
        if ((CGdiObject*)m_dc.GetCurrentFont() == p) m_dc.SelectStockObject(SYSTEM_FONT);
        m_objects.erase(it);
    }
    void Put(DWORD index, std::unique_ptr<CGdiObject> p)
    {
        Delete(index);
        m_objects[index] = std::move(p);
    }

    std::unique_ptr<CGdiObject> MakePen(int style, double width, COLORREF color)
    {
        auto pen = std::make_unique<CPen>();
        int w = width <= 0 ? 1 : std::max(1, m_map.LengthX(width));
        if (w > 500) w = 500;
        pen->CreatePen(style & PS_STYLE_MASK, w, color & 0xFFFFFF);
        return pen;
    }
    std::unique_ptr<CGdiObject> MakeBrush(int style, COLORREF color, int hatch)
    {
        auto brush = std::make_unique<CBrush>();
        if (style == BS_NULL) {
            LOGBRUSH lb{BS_NULL, 0, 0};
            brush->CreateBrushIndirect(&lb);
        } else if (style == BS_HATCHED) {
            brush->CreateHatchBrush(hatch >= 0 && hatch <= 5 ? hatch : 0, color & 0xFFFFFF);
        } else {
            brush->CreateSolidBrush(color & 0xFFFFFF);
        }
        return brush;
    }
    std::unique_ptr<CGdiObject> MakeFont(LOGFONT lf)
    {
        int h = m_map.LengthY(lf.lfHeight);
        if (h > 2000) h = 2000;
        lf.lfHeight = lf.lfHeight < 0 ? -h : h;
        lf.lfWidth = 0;
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(&lf);
        return font;
    }

    // Path building (EMF).
    bool m_bInPath = false;
    std::vector<std::vector<POINT>> m_path;
    POINT m_cur{0, 0};

    void PathMove(POINT p) { m_path.push_back({p}); m_cur = p; }
    void PathLine(POINT p)
    {
        if (m_path.empty()) m_path.push_back({m_cur});
        m_path.back().push_back(p);
        m_cur = p;
    }

    void Lines(const std::vector<POINT>& pts, bool bClosed, bool bFromCurrent)
    {
        if (pts.empty()) return;
        if (m_bInPath) {
            if (!bFromCurrent) PathMove(pts[0]);
            for (size_t i = bFromCurrent ? 0 : 1; i < pts.size(); ++i) PathLine(pts[i]);
            if (bClosed && !m_path.empty() && !m_path.back().empty()) m_path.back().push_back(m_path.back()[0]);
            return;
        }
        if (bClosed) {
            m_dc.Polygon(pts.data(), (int)pts.size());
        } else if (bFromCurrent) {
            for (const POINT& p : pts) m_dc.LineTo(p.x, p.y);
        } else {
            m_dc.Polyline(pts.data(), (int)pts.size());
        }
        m_cur = pts.back();
    }

    // Cubic Bezier pieces from a start point, flattened into lines.
    std::vector<POINT> Flatten(POINT start, const std::vector<POINT>& ctrl)
    {
        std::vector<POINT> out;
        POINT p0 = start;
        for (size_t i = 0; i + 2 < ctrl.size(); i += 3) {
            const POINT &p1 = ctrl[i], &p2 = ctrl[i + 1], &p3 = ctrl[i + 2];
            for (int k = 1; k <= 12; ++k) {
                double t = k / 12.0, u = 1 - t;
                double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
                double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
                out.push_back(POINT{(LONG)std::lround(x), (LONG)std::lround(y)});
            }
            p0 = p3;
        }
        return out;
    }

    void FillStrokePath(bool bFill, bool bStroke)
    {
        for (const auto& figure : m_path) {
            if (figure.size() < 2) continue;
            if (bFill && figure.size() >= 3) {
                CPen* pOld = m_dc.GetCurrentPen();
                if (!bStroke) m_dc.SelectStockObject(NULL_PEN);
                m_dc.Polygon(figure.data(), (int)figure.size());
                if (!bStroke && pOld) m_dc.SelectObject(pOld);
            } else if (bStroke) {
                m_dc.Polyline(figure.data(), (int)figure.size());
            }
        }
        m_path.clear();
        m_bInPath = false;
    }

    // A DIB (header, colours, bits) drawn into a destination rectangle of the picture.
    void DrawDib(const BYTE* dib, size_t n, POINT dst, POINT dstEnd, int xSrc, int ySrc, int cxSrc, int cySrc, DWORD rop)
    {
        CxImage pic;
        if (!DecodeDib(pic, dib, n, false)) return;
        CxImage rgb = pic.ToTrueColor();
        rgb.AlphaFlatten();
        BITMAPINFO bmi;
        std::memset(&bmi, 0, sizeof bmi);
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = rgb.GetWidth();
        bmi.bmiHeader.biHeight = rgb.GetHeight();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        bmi.bmiHeader.biCompression = BI_RGB;
        if (cxSrc <= 0 || cySrc <= 0) { xSrc = 0; ySrc = 0; cxSrc = rgb.GetWidth(); cySrc = rgb.GetHeight(); }
        m_dc.StretchDIBits(dst.x, dst.y, dstEnd.x - dst.x, dstEnd.y - dst.y, xSrc, ySrc, cxSrc, cySrc,
                           rgb.GetBits(0), &bmi, DIB_RGB_COLORS, rop ? rop : SRCCOPY);
    }

    CDC& m_dc;
};

// ---- WMF ----

bool PlayWmf(CDC& dc, Player& pl, const BYTE* p, size_t n, size_t pos)
{
    // The object table: a created object takes the lowest free slot.
    std::vector<bool> used;
    auto freeSlot = [&]() -> DWORD {
        for (size_t i = 0; i < used.size(); ++i) if (!used[i]) { used[i] = true; return (DWORD)i; }
        used.push_back(true);
        return (DWORD)(used.size() - 1);
    };
    const Mapping& m = pl.m_map;
    auto pt = [&](const BYTE* q) { return m.Map(S16(q + 2), S16(q)); };     // y then x
    int nRecords = 0;
    while (pos + 6 <= n && nRecords++ < 1000000) {
        DWORD words = Le32(p + pos);
        WORD fn = Le16(p + pos + 4);
        if (fn == 0x0000) break;                                   // META_EOF
        if (words < 3 || words > (n - pos) / 2) break;
        const BYTE* a = p + pos + 6;                               // parameters
        const size_t na = (size_t)words * 2 - 6;
        pos += (size_t)words * 2;
        auto need = [&](size_t k) { return na >= k; };
        switch (fn) {
        case 0x020B: if (need(4)) { pl.m_map.woy = S16(a); pl.m_map.wox = S16(a + 2); } break;   // SETWINDOWORG
        case 0x020C: if (need(4)) { pl.m_map.wey = S16(a); pl.m_map.wex = S16(a + 2); } break;   // SETWINDOWEXT
        case 0x0102: if (need(2)) dc.SetBkMode(Le16(a)); break;
        case 0x0201: if (need(4)) dc.SetBkColor(Le32(a) & 0xFFFFFF); break;
        case 0x0209: if (need(4)) dc.SetTextColor(Le32(a) & 0xFFFFFF); break;
        case 0x0104: if (need(2)) dc.SetROP2(Le16(a)); break;
        case 0x012E: if (need(2)) dc.SetTextAlign(Le16(a)); break;
        case 0x001E: dc.SaveDC(); pl.m_saved.push_back(pl.m_map); break;
        case 0x0127:                                               // RESTOREDC
            dc.RestoreDC(-1);
            if (!pl.m_saved.empty()) { pl.m_map = pl.m_saved.back(); pl.m_saved.pop_back(); }
            break;
        case 0x02FA:                                               // CREATEPENINDIRECT
            if (need(10)) pl.Put(freeSlot(), pl.MakePen(Le16(a), S16(a + 2), Le32(a + 6)));
            else freeSlot();
            break;
        case 0x02FC:                                               // CREATEBRUSHINDIRECT
            if (need(8)) pl.Put(freeSlot(), pl.MakeBrush(Le16(a), Le32(a + 2), Le16(a + 6)));
            else freeSlot();
            break;
        case 0x02FB: {                                             // CREATEFONTINDIRECT
            DWORD slot = freeSlot();
            if (!need(18)) break;
            LOGFONT lf;
            std::memset(&lf, 0, sizeof lf);
            lf.lfHeight = S16(a); lf.lfWidth = S16(a + 2); lf.lfEscapement = S16(a + 4);
            lf.lfOrientation = S16(a + 6); lf.lfWeight = S16(a + 8);
            lf.lfItalic = a[10]; lf.lfUnderline = a[11]; lf.lfStrikeOut = a[12]; lf.lfCharSet = a[13];
            size_t face = std::min<size_t>(na - 18, LF_FACESIZE - 1);
            std::memcpy(lf.lfFaceName, a + 18, face);
            pl.Put(slot, pl.MakeFont(lf));
            break;
        }
        case 0x00F7: case 0x0142: case 0x01F9: case 0x06FF:        // palette, pattern brush, region
            if (fn == 0x0142) pl.Put(freeSlot(), pl.MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
            else freeSlot();
            break;
        case 0x012D: if (need(2)) pl.Select(Le16(a)); break;        // SELECTOBJECT
        case 0x01F0:                                               // DELETEOBJECT
            if (need(2)) {
                WORD i = Le16(a);
                pl.Delete(i);
                if (i < used.size()) used[i] = false;
            }
            break;
        case 0x0214: if (need(4)) { POINT q = pt(a); dc.MoveTo(q.x, q.y); } break;
        case 0x0213: if (need(4)) { POINT q = pt(a); dc.LineTo(q.x, q.y); } break;
        case 0x041B: case 0x0418: case 0x061C: {                   // RECTANGLE, ELLIPSE, ROUNDRECT
            const BYTE* r = fn == 0x061C ? a + 4 : a;
            if (na < (size_t)(r - a) + 8) break;
            POINT lt = m.Map(S16(r + 6), S16(r + 4)), rb = m.Map(S16(r + 2), S16(r));
            if (fn == 0x0418) dc.Ellipse(lt.x, lt.y, rb.x, rb.y);
            else dc.Rectangle(lt.x, lt.y, rb.x, rb.y);
            break;
        }
        case 0x0324: case 0x0325: {                                // POLYGON, POLYLINE
            if (!need(2)) break;
            size_t count = Le16(a);
            if (na < 2 + count * 4) break;
            std::vector<POINT> pts;
            for (size_t i = 0; i < count; ++i) pts.push_back(m.Map(S16(a + 2 + 4 * i), S16(a + 4 + 4 * i)));
            if (fn == 0x0324) dc.Polygon(pts.data(), (int)pts.size());
            else dc.Polyline(pts.data(), (int)pts.size());
            break;
        }
        case 0x0538: {                                             // POLYPOLYGON
            if (!need(2)) break;
            size_t polys = Le16(a);
            if (na < 2 + polys * 2) break;
            size_t total = 0;
            for (size_t i = 0; i < polys; ++i) total += Le16(a + 2 + 2 * i);
            const BYTE* q = a + 2 + polys * 2;
            if (na < 2 + polys * 2 + total * 4) break;
            for (size_t i = 0; i < polys; ++i) {
                size_t count = Le16(a + 2 + 2 * i);
                std::vector<POINT> pts;
                for (size_t k = 0; k < count; ++k, q += 4) pts.push_back(m.Map(S16(q), S16(q + 2)));
                if (!pts.empty()) dc.Polygon(pts.data(), (int)pts.size());
            }
            break;
        }
        case 0x0521: {                                             // TEXTOUT
            if (!need(2)) break;
            size_t len = Le16(a);
            size_t padded = (len + 1) & ~(size_t)1;
            if (na < 2 + padded + 4) break;
            const BYTE* yx = a + 2 + padded;
            POINT q = m.Map(S16(yx + 2), S16(yx));
            dc.TextOut(q.x, q.y, (const char*)a + 2, (int)len);
            break;
        }
        case 0x0A32: {                                             // EXTTEXTOUT
            if (!need(8)) break;
            POINT q = m.Map(S16(a + 2), S16(a));
            size_t len = Le16(a + 4);
            WORD opts = Le16(a + 6);
            size_t off = 8 + ((opts & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 0);
            if (na < off + len) break;
            dc.TextOut(q.x, q.y, (const char*)a + off, (int)len);
            break;
        }
        case 0x0F43: {                                             // STRETCHDIB
            if (!need(22)) break;
            DWORD rop = Le32(a);
            int srcH = S16(a + 6), srcW = S16(a + 8), ySrc = S16(a + 10), xSrc = S16(a + 12);
            int dstH = S16(a + 14), dstW = S16(a + 16), yDst = S16(a + 18), xDst = S16(a + 20);
            pl.DrawDib(a + 22, na - 22, m.Map(xDst, yDst), m.Map(xDst + dstW, yDst + dstH), xSrc, ySrc, srcW, srcH, rop);
            break;
        }
        case 0x0B41: {                                             // DIBSTRETCHBLT
            if (!need(20)) break;
            DWORD rop = Le32(a);
            int srcH = S16(a + 4), srcW = S16(a + 6), ySrc = S16(a + 8), xSrc = S16(a + 10);
            int dstH = S16(a + 12), dstW = S16(a + 14), yDst = S16(a + 16), xDst = S16(a + 18);
            if (na > 22) pl.DrawDib(a + 20, na - 20, m.Map(xDst, yDst), m.Map(xDst + dstW, yDst + dstH), xSrc, ySrc, srcW, srcH, rop);
            break;
        }
        case 0x0940: {                                             // DIBBITBLT
            if (!need(16)) break;
            DWORD rop = Le32(a);
            int ySrc = S16(a + 4), xSrc = S16(a + 6), h = S16(a + 8), w = S16(a + 10), yDst = S16(a + 12), xDst = S16(a + 14);
            if (na > 18) pl.DrawDib(a + 16, na - 16, m.Map(xDst, yDst), m.Map(xDst + w, yDst + h), xSrc, ySrc, w, h, rop);
            break;
        }
        default:
            break;                                                 // not drawn by clip art
        }
    }
    return true;
}

// Plays a metafile of w x h pixels (at most kMaxOutputSide on its longer side) onto white and
// keeps the result as a 24-bit picture. play sets the player's mapping for W x H and plays.
template <class Play>
bool RenderOntoWhite(CxImage& img, double w, double h, Play play)
{
    double scale = std::max(w, h) > kMaxOutputSide ? kMaxOutputSide / std::max(w, h) : 1.0;
    int W = std::max(1, (int)std::lround(w * scale)), H = std::max(1, (int)std::lround(h * scale));

    CDC dc;
    CBitmap bmp;
    if (!dc.CreateCompatibleDC(nullptr) || !bmp.CreateBitmap(W, H, 1, 32, nullptr))
        return img.Fail("no drawing surface");
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
    {
        Player pl(dc);
        play(dc, pl, W, H);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
        dc.SelectStockObject(SYSTEM_FONT);
    }
    QImage* surface = dc.GetSurfaceImage();
    bool ok = surface && img.Create(W, H, 24);
    if (ok) {
        QImage rgb = surface->convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < H; ++y) {
            const uchar* s = rgb.constScanLine(y);
            BYTE* d = img.GetBits(H - 1 - y);
            for (int x = 0; x < W; ++x) { d[3 * x] = s[3 * x + 2]; d[3 * x + 1] = s[3 * x + 1]; d[3 * x + 2] = s[3 * x]; }
        }
    }
    dc.SelectObject(pOld);
    return ok ? true : img.Fail("no drawing surface");
}

bool DecodeWmf(CxImage& img, const BYTE* p, size_t n)
{
    size_t pos = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int unitsPerInch = 1440;
    bool placeable = n >= 22 && Le32(p) == kPlaceableKey;
    if (placeable) {
        left = S16(p + 6); top = S16(p + 8); right = S16(p + 10); bottom = S16(p + 12);
        unitsPerInch = Le16(p + 14) ? Le16(p + 14) : 1440;
        pos = 22;
    }
    if (n < pos + 18) return img.Fail("not a metafile");
    WORD type = Le16(p + pos), headerWords = Le16(p + pos + 2);
    if ((type != 1 && type != 2) || headerWords != 9) return img.Fail("not a metafile");
    const size_t records = pos + 18;
    if (!placeable) {
        // No bounds of its own: the first window origin and extent give them.
        size_t q = records;
        bool ext = false;
        while (q + 6 <= n) {
            DWORD words = Le32(p + q);
            WORD fn = Le16(p + q + 4);
            if (fn == 0 || words < 3 || words > (n - q) / 2) break;
            if (fn == 0x020B && words >= 5) { top = S16(p + q + 6); left = S16(p + q + 8); }
            if (fn == 0x020C && words >= 5) { bottom = top + S16(p + q + 6); right = left + S16(p + q + 8); ext = true; break; }
            q += (size_t)words * 2;
        }
        if (!ext) return img.Fail("metafile without bounds");
        unitsPerInch = 96;
    }
    double wu = std::fabs(right - left), hu = std::fabs(bottom - top);
    if (wu < 1 || hu < 1) return img.Fail("empty metafile");
    double w = wu * 96.0 / unitsPerInch, h = hu * 96.0 / unitsPerInch;
    return RenderOntoWhite(img, w, h, [&](CDC& dc, Player& pl, int W, int H) {
        pl.m_map.nMapMode = MM_ANISOTROPIC;
        pl.m_map.wox = left; pl.m_map.woy = top;
        pl.m_map.wex = right - left; pl.m_map.wey = bottom - top;
        pl.m_map.vox = 0; pl.m_map.voy = 0; pl.m_map.vex = W; pl.m_map.vey = H;
        dc.SetBkMode(TRANSPARENT);
        PlayWmf(dc, pl, p, n, records);
    });
}

// ---- EMF ----

void PlayEmf(CDC& dc, Player& pl, const BYTE* p, size_t n)
{
    size_t pos = 0;
    const Mapping& m = pl.m_map;
    auto pt32 = [&](const BYTE* q) { return m.Map(S32(q), S32(q + 4)); };
    auto pt16 = [&](const BYTE* q) { return m.Map(S16(q), S16(q + 2)); };
    int nRecords = 0;
    while (pos + 8 <= n && nRecords++ < 1000000) {
        DWORD type = Le32(p + pos), size = Le32(p + pos + 4);
        if (size < 8 || size > n - pos || (size & 3)) break;
        const BYTE* a = p + pos + 8;
        const size_t na = size - 8;
        const BYTE* rec = p + pos;
        pos += size;
        auto need = [&](size_t k) { return na >= k; };
        switch (type) {
        case 14: return;                                            // EOF
        case 9: if (need(8)) { pl.m_map.wex = S32(a); pl.m_map.wey = S32(a + 4); } break;
        case 10: if (need(8)) { pl.m_map.wox = S32(a); pl.m_map.woy = S32(a + 4); } break;
        case 11: if (need(8)) { pl.m_map.vex = S32(a); pl.m_map.vey = S32(a + 4); } break;
        case 12: if (need(8)) { pl.m_map.vox = S32(a); pl.m_map.voy = S32(a + 4); } break;
        case 17: if (need(4)) pl.m_map.nMapMode = S32(a); break;
        case 18: if (need(4)) dc.SetBkMode(S32(a)); break;
        case 20: if (need(4)) dc.SetROP2(S32(a)); break;
        case 22: if (need(4)) dc.SetTextAlign(Le32(a)); break;
        case 24: if (need(4)) dc.SetTextColor(Le32(a) & 0xFFFFFF); break;
        case 25: if (need(4)) dc.SetBkColor(Le32(a) & 0xFFFFFF); break;
        case 33: dc.SaveDC(); pl.m_saved.push_back(pl.m_map); break;
        case 34:
            dc.RestoreDC(-1);
            if (!pl.m_saved.empty()) { pl.m_map = pl.m_saved.back(); pl.m_saved.pop_back(); }
            break;
        case 35: case 36: {                                        // SET/MODIFYWORLDTRANSFORM
            if (!need(24)) break;
            XForm x{F32(a), F32(a + 4), F32(a + 8), F32(a + 12), F32(a + 16), F32(a + 20)};
            for (double v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
                if (!(std::fabs(v) < 1e9)) x = XForm();
            if (type == 35) pl.m_map.world = x;
            else if (need(28)) {
                DWORD mode = Le32(a + 24);
                if (mode == 1) pl.m_map.world = XForm();
                else if (mode == 2) pl.m_map.world = x.Then(pl.m_map.world);
                else if (mode == 3) pl.m_map.world = pl.m_map.world.Then(x);
                else if (mode == 4) pl.m_map.world = x;
            }
            break;
        }
        case 27: if (need(8)) { POINT q = pt32(a); if (pl.m_bInPath) pl.PathMove(q); else dc.MoveTo(q.x, q.y); pl.m_cur = q; } break;
        case 54: if (need(8)) { POINT q = pt32(a); if (pl.m_bInPath) pl.PathLine(q); else dc.LineTo(q.x, q.y); pl.m_cur = q; } break;
        case 37: if (need(4)) pl.Select(Le32(a)); break;
        case 40: if (need(4)) pl.Delete(Le32(a)); break;
        case 38:                                                    // CREATEPEN
            if (need(20)) pl.Put(Le32(a), pl.MakePen(S32(a + 4), S32(a + 8), Le32(a + 16)));
            break;
        case 95:                                                    // EXTCREATEPEN
            if (need(36)) pl.Put(Le32(a), pl.MakePen(S32(a + 20), S32(a + 24), Le32(a + 32)));
            break;
        case 39:                                                    // CREATEBRUSHINDIRECT
            if (need(16)) pl.Put(Le32(a), pl.MakeBrush(S32(a + 4), Le32(a + 8), S32(a + 12)));
            break;
        case 94: case 93:                                           // DIB pattern brushes
            if (need(4)) pl.Put(Le32(a), pl.MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
            break;
        case 82: {                                                  // EXTCREATEFONTINDIRECTW
            if (!need(4 + 28 + 64)) break;
            const BYTE* f = a + 4;
            LOGFONT lf;
            std::memset(&lf, 0, sizeof lf);
            lf.lfHeight = S32(f); lf.lfWidth = S32(f + 4); lf.lfEscapement = S32(f + 8);
            lf.lfOrientation = S32(f + 12); lf.lfWeight = S32(f + 16);
            lf.lfItalic = f[20]; lf.lfUnderline = f[21]; lf.lfStrikeOut = f[22]; lf.lfCharSet = f[23];
            for (int i = 0; i < LF_FACESIZE - 1; ++i) {
                WORD ch = Le16(f + 28 + 2 * i);
                if (!ch) break;
                lf.lfFaceName[i] = (char)(ch < 256 ? ch : '?');
            }
            pl.Put(Le32(a), pl.MakeFont(lf));
            break;
        }
        case 42: case 43: case 44: {                                // ELLIPSE, RECTANGLE, ROUNDRECT
            if (!need(16)) break;
            POINT lt = m.Map(S32(a), S32(a + 4)), rb = m.Map(S32(a + 8), S32(a + 12));
            if (pl.m_bInPath) {
                pl.PathMove(lt);
                pl.PathLine(POINT{rb.x, lt.y}); pl.PathLine(rb); pl.PathLine(POINT{lt.x, rb.y}); pl.PathLine(lt);
            } else if (type == 42) {
                dc.Ellipse(lt.x, lt.y, rb.x, rb.y);
            } else {
                dc.Rectangle(lt.x, lt.y, rb.x, rb.y);
            }
            break;
        }
        case 2: case 3: case 4: case 5: case 6:                     // 32-bit point lists
        case 85: case 86: case 87: case 88: case 89: {              // 16-bit point lists
            if (!need(20)) break;
            const bool b16 = type >= 85;
            size_t count = Le32(a + 16);
            const size_t step = b16 ? 4 : 8;
            if (count > (na - 20) / step) break;
            std::vector<POINT> pts;
            for (size_t i = 0; i < count; ++i)
                pts.push_back(b16 ? pt16(a + 20 + 4 * i) : pt32(a + 20 + 8 * i));
            const DWORD base = b16 ? type - 83 : type;              // 85 -> 2 ... 89 -> 6
            if (base == 2 || base == 5) {                           // Bezier, Bezier from current
                std::vector<POINT> ctrl = pts;
                POINT start = pl.m_cur;
                if (base == 2) {
                    if (ctrl.empty()) break;
                    start = ctrl[0];
                    ctrl.erase(ctrl.begin());
                }
                std::vector<POINT> flat = pl.Flatten(start, ctrl);
                if (base == 2) flat.insert(flat.begin(), start);
                pl.Lines(flat, false, base == 5);
            } else {
                pl.Lines(pts, base == 3, base == 6);
            }
            break;
        }
        case 7: case 8: case 90: case 91: {                        // POLYPOLYLINE, POLYPOLYGON
            if (!need(24)) break;
            const bool b16 = type >= 90;
            size_t polys = Le32(a + 16), total = Le32(a + 20);
            const size_t step = b16 ? 4 : 8;
            if (polys > (na - 24) / 4 || total > (na - 24 - polys * 4) / step) break;
            size_t sum = 0;
            for (size_t i = 0; i < polys; ++i) sum += Le32(a + 24 + 4 * i);
            if (sum > total) break;
            const BYTE* q = a + 24 + polys * 4;
            for (size_t i = 0; i < polys; ++i) {
                size_t count = Le32(a + 24 + 4 * i);
                std::vector<POINT> pts;
                for (size_t k = 0; k < count; ++k, q += step) pts.push_back(b16 ? pt16(q) : pt32(q));
                pl.Lines(pts, type == 8 || type == 91, false);
            }
            break;
        }
        case 59: pl.m_bInPath = true; pl.m_path.clear(); break;    // BEGINPATH
        case 60: break;                                             // ENDPATH
        case 61:                                                    // CLOSEFIGURE
            if (!pl.m_path.empty() && !pl.m_path.back().empty()) pl.m_path.back().push_back(pl.m_path.back()[0]);
            break;
        case 62: pl.FillStrokePath(true, false); break;
        case 63: pl.FillStrokePath(true, true); break;
        case 64: pl.FillStrokePath(false, true); break;
        case 68: pl.m_path.clear(); pl.m_bInPath = false; break;
        case 84: {                                                  // EXTTEXTOUTW
            if (!need(28 + 8 + 4 + 4 + 4 + 16 + 4)) break;
            const BYTE* t = a + 28;                                 // the EMRTEXT record
            POINT q = pt32(t);
            size_t chars = Le32(t + 8), offString = Le32(t + 12);
            if (offString < 8 || offString > size || chars > (size - offString) / 2) break;
            CString text;
            for (size_t i = 0; i < chars; ++i) {
                WORD ch = Le16(rec + offString + 2 * i);
                text += (char)(ch < 256 ? ch : '?');
            }
            dc.TextOut(q.x, q.y, text);
            break;
        }
        case 81: {                                                  // STRETCHDIBITS
            if (!need(72)) break;
            int xDst = S32(a + 16), yDst = S32(a + 20), xSrc = S32(a + 24), ySrc = S32(a + 28);
            int cxSrc = S32(a + 32), cySrc = S32(a + 36);
            DWORD offBmi = Le32(a + 40), cbBmi = Le32(a + 44), offBits = Le32(a + 48), cbBits = Le32(a + 52);
            DWORD rop = Le32(a + 60);
            int cxDst = S32(a + 64), cyDst = S32(a + 68);
            if (offBmi < 8 || offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits) break;
            // Header and bits are apart in the record: put them together as a packed DIB.
            std::vector<BYTE> dib(rec + offBmi, rec + offBmi + cbBmi);
            dib.insert(dib.end(), rec + offBits, rec + offBits + cbBits);
            pl.DrawDib(dib.data(), dib.size(), m.Map(xDst, yDst), m.Map(xDst + cxDst, yDst + cyDst), xSrc, ySrc, cxSrc, cySrc, rop);
            break;
        }
        case 77: case 76: {                                         // STRETCHBLT, BITBLT
            if (!need(type == 77 ? 100 : 92)) break;
            int xDst = S32(a + 16), yDst = S32(a + 20), cxDst = S32(a + 24), cyDst = S32(a + 28);
            DWORD rop = Le32(a + 32);
            int xSrc = S32(a + 36), ySrc = S32(a + 40);
            DWORD offBmi = Le32(a + 76), cbBmi = Le32(a + 80), offBits = Le32(a + 84), cbBits = Le32(a + 88);
            int cxSrc = type == 77 ? S32(a + 92) : cxDst, cySrc = type == 77 ? S32(a + 96) : cyDst;
            if (cbBmi == 0) {                                       // a pattern fill, no bitmap
                POINT lt = m.Map(xDst, yDst), rb = m.Map(xDst + cxDst, yDst + cyDst);
                CPen* pOld = dc.GetCurrentPen();
                dc.SelectStockObject(NULL_PEN);
                dc.Rectangle(lt.x, lt.y, rb.x + 1, rb.y + 1);
                if (pOld) dc.SelectObject(pOld);
                break;
            }
            if (offBmi < 8 || offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits) break;
            std::vector<BYTE> dib(rec + offBmi, rec + offBmi + cbBmi);
            dib.insert(dib.end(), rec + offBits, rec + offBits + cbBits);
            pl.DrawDib(dib.data(), dib.size(), m.Map(xDst, yDst), m.Map(xDst + cxDst, yDst + cyDst), xSrc, ySrc, cxSrc, cySrc, rop);
            break;
        }
        default:
            break;
        }
    }
}

bool DecodeEmf(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 88 || Le32(p) != 1 || Le32(p + 40) != kEmfSignature) return img.Fail("not an enhanced metafile");
    // The frame in 0.01 mm and the reference device's size in pixels and millimetres.
    double fl = S32(p + 24), ft = S32(p + 28), fr = S32(p + 32), fb = S32(p + 36);
    double devX = S32(p + 72), devY = S32(p + 76), mmX = S32(p + 80), mmY = S32(p + 84);
    if (devX <= 0 || devY <= 0 || mmX <= 0 || mmY <= 0) { devX = 96; devY = 96; mmX = 25.4; mmY = 25.4; }
    const double pxPerMmX = devX / mmX, pxPerMmY = devY / mmY;
    double wMm = (fr - fl) / 100.0, hMm = (fb - ft) / 100.0;
    if (!(wMm > 0) || !(hMm > 0)) {
        // No frame: the bounds in device pixels.
        double bl = S32(p + 8), bt = S32(p + 12), br = S32(p + 16), bb = S32(p + 20);
        wMm = (br - bl + 1) / pxPerMmX; hMm = (bb - bt + 1) / pxPerMmY;
        fl = bl / pxPerMmX * 100; ft = bt / pxPerMmY * 100;
    }
    if (!(wMm > 0) || !(hMm > 0) || wMm > 1e5 || hMm > 1e5) return img.Fail("empty metafile");
    double w = wMm * 96 / 25.4, h = hMm * 96 / 25.4;
    return RenderOntoWhite(img, w, h, [&](CDC& dc, Player& pl, int W, int H) {
        Mapping& mp = pl.m_map;
        mp.devPerMmX = pxPerMmX;
        mp.devPerMmY = pxPerMmY;
        // The frame's corner in reference pixels goes to (0, 0), its size to the picture's.
        mp.ox = fl / 100.0 * pxPerMmX;
        mp.oy = ft / 100.0 * pxPerMmY;
        mp.sx = W / (wMm * pxPerMmX);
        mp.sy = H / (hMm * pxPerMmY);
        dc.SetBkMode(TRANSPARENT);
        PlayEmf(dc, pl, p, n);
    });
}

} // namespace

bool DecodeMetafile(CxImage& img, const BYTE* p, size_t n)
{
    if (n >= 44 && Le32(p) == 1 && Le32(p + 40) == kEmfSignature)
        return DecodeEmf(img, p, n);
    return DecodeWmf(img, p, n);
}

} // namespace ximage
