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
// A larger picture is scaled down to this on its longer side, with its proportions kept.
constexpr int kMaxOutputSide = 2048;
constexpr int kMaxRecords = 1000000;             // a damaged file's loop ends here at the latest

// WMF record functions (the record's function word).
enum : WORD {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETROP2 = 0x0104,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

// EMF record types.
enum : DWORD {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_ABORTPATH = 68,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

// How EMR_MODIFYWORLDTRANSFORM combines its transform with the current one.
enum : DWORD { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4 };

inline short S16(const BYTE* p) { return (short)Le16(p); }
inline int S32(const BYTE* p) { return (int)Le32(p); }
// The bits are copied with memcpy because reading a DWORD through a float pointer would break the
// aliasing rules.
inline float F32(const BYTE* p) { DWORD v = Le32(p); float f; std::memcpy(&f, &v, 4); return f; }

// An affine transform (the world transform of EMF).
struct XForm
{
    // Points are row vectors: x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy. The
    // defaults are the identity.
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    XForm Then(const XForm& b) const     // this first, then b
    {
        // The order matters. Scaling by 2 and then moving by 10 gives dx = 10 and takes x = 3 to
        // 16; moving first gives dx = 20 and takes it to 26.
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
    // Window origin and extent, then viewport origin and extent. The extents count only in the
    // isotropic and anisotropic modes; both origins apply in every mode.
    double wox = 0, woy = 0, wex = 1, wey = 1;
    double vox = 0, voy = 0, vex = 1, vey = 1;
    // Pixels per millimetre of the reference device, used by the metric and inch modes. The
    // default is 96 dots per inch; DecodeEmf replaces it with the values from the file's header.
    double devPerMmX = 96 / 25.4, devPerMmY = 96 / 25.4;
    double ox = 0, oy = 0, sx = 1, sy = 1;          // device to picture

    void Device(double x, double y, double& dx, double& dy) const
    {
        // Applies the world transform, then subtracts the window origin, scales, and adds the
        // viewport origin. In anisotropic mode with window origin 100, window extent 1000 and
        // viewport extent 200, x = 600 becomes (600 - 100) * 0.2 = 100.
        double wx = x * world.m11 + y * world.m21 + world.dx;
        double wy = x * world.m12 + y * world.m22 + world.dy;
        double ux = 1, uy = 1;                      // device units per logical unit
        switch (nMapMode) {
        case MM_ANISOTROPIC:
        case MM_ISOTROPIC:
            // A zero window extent would divide by zero, so the factor falls back to 1.
            ux = wex != 0 ? vex / wex : 1;
            uy = wey != 0 ? vey / wey : 1;
            break;
        // In the metric, inch and twip modes y grows upwards, while device y grows downwards,
        // hence the minus sign on uy.
        case MM_LOMETRIC: ux = devPerMmX * 0.1; uy = -devPerMmY * 0.1; break;          // 0.1 mm
        case MM_HIMETRIC: ux = devPerMmX * 0.01; uy = -devPerMmY * 0.01; break;        // 0.01 mm
        case MM_LOENGLISH: ux = devPerMmX * 0.254; uy = -devPerMmY * 0.254; break;     // 0.01 inch
        case MM_HIENGLISH: ux = devPerMmX * 0.0254; uy = -devPerMmY * 0.0254; break;   // 0.001 inch
        case MM_TWIPS: ux = devPerMmX * 25.4 / 1440; uy = -devPerMmY * 25.4 / 1440; break;  // 1/1440 inch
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
        // Limits the value before it is rounded to an integer, since rounding an out-of-range
        // double is undefined. Not-a-number becomes 0, and anything beyond ten million either way
        // is held there.
        auto clamp = [](double v) { return v != v ? 0 : v > 1e7 ? 10000000 : v < -1e7 ? -10000000 : (LONG)std::lround(v); };
        return POINT{(LONG)clamp(px), (LONG)clamp(py)};
    }
    // A length along x or y (pen widths, font heights).
    int LengthY(double h) const
    {
        // Both ends go through the same mapping, so origins cancel out and only scale is left. The
        // absolute value hides an axis that points upwards.
        POINT a = Map(0, 0), b = Map(0, h);
        return (int)std::lround(std::fabs((double)b.y - a.y));
    }
    int LengthX(double w) const
    {
        POINT a = Map(0, 0), b = Map(w, 0);
        return (int)std::lround(std::fabs((double)b.x - a.x));
    }
};

// The state shared by the WMF and EMF players: the current mapping and its saved copies, the
// object table, and the path being built. Points are mapped to picture pixels before they get
// here, so the context is drawn on without a mapping of its own. The context is only referenced
// and must outlive the player.
class Player
{
public:
    Player(CDC& dc) : m_dc(dc) {}

    Mapping m_map;
    // Pushed and popped together with the context's own SaveDC and RestoreDC, because the context
    // knows nothing of this mapping.
    std::vector<Mapping> m_saved;

    // Objects by table index. A slot holds its object until deleted.
    std::map<DWORD, std::unique_ptr<CGdiObject>> m_objects;

    void Select(DWORD index)
    {
        // The top bit marks a stock object rather than a table slot: 0x80000007 selects stock
        // object 7, the black pen. WMF indexes have 16 bits and so never take this branch.
        if (index & 0x80000000u) {
            int stock = (int)(index & 0x7FFFFFFF);
            // The stock palette lies inside the accepted range but is neither a pen, a brush nor a
            // font, so it is left out.
            if (stock >= WHITE_BRUSH && stock <= DEFAULT_GUI_FONT && stock != DEFAULT_PALETTE)
                m_dc.SelectStockObject(stock);
            return;
        }
        auto it = m_objects.find(index);
        // An index with nothing in it is ignored, and the previous selection stays.
        if (it != m_objects.end() && it->second)
            m_dc.SelectObject(it->second.get());
    }
    // Erasing the entry destroys the object, so a stock one is selected in its place first if the
    // context is using it. An unknown index does nothing.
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
        // Replacing an occupied slot frees the old object, which may be selected. Delete takes it
        // out of the context first.
        Delete(index);
        m_objects[index] = std::move(p);
    }

    std::unique_ptr<CGdiObject> MakePen(int style, double width, COLORREF color)
    {
        auto pen = std::make_unique<CPen>();
        // The width is turned into pixels with the mapping in force now, so later window or
        // viewport records do not change an existing pen. The result is kept between 1 and 500,
        // and a width of zero or less gives one pixel.
        int w = width <= 0 ? 1 : std::max(1, m_map.LengthX(width));
        if (w > 500) w = 500;
        // The mask drops the end, join and type flags that extended pens carry in their style. The
        // colour loses its top byte, which is not part of the RGB value.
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
            // The six standard hatches are 0 to 5; any other number is drawn as hatch 0.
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
        // The sign is put back after scaling because it has a meaning in LOGFONT: negative is the
        // character height, positive the cell height. Width 0 leaves the width to the font's own
        // proportions.
        lf.lfHeight = lf.lfHeight < 0 ? -h : h;
        lf.lfWidth = 0;
        // Ends the name even if the record filled the whole field.
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(&lf);
        return font;
    }

    // Path building (EMF).
    bool m_bInPath = false;
    // One inner list per figure, in picture pixels. FillStrokePath draws the figures and then
    // empties the list.
    std::vector<std::vector<POINT>> m_path;
    POINT m_cur{0, 0};

    void PathMove(POINT p) { m_path.push_back({p}); m_cur = p; }
    void PathLine(POINT p)
    {
        // A path may begin with a line and no move; its first figure then starts at the current
        // point.
        if (m_path.empty()) m_path.push_back({m_cur});
        m_path.back().push_back(p);
        m_cur = p;
    }

    // Sends one point list either into the open path or straight to the context. bFromCurrent
    // means that the list continues from the current position, so its first point is a line's end
    // and not a start. An empty list is ignored.
    void Lines(const std::vector<POINT>& pts, bool bClosed, bool bFromCurrent)
    {
        if (pts.empty()) return;
        if (m_bInPath) {
            if (!bFromCurrent) PathMove(pts[0]);
            for (size_t i = bFromCurrent ? 0 : 1; i < pts.size(); ++i) PathLine(pts[i]);
            // A path has no closed flag of its own, so the figure is closed by repeating its first
            // point.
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
        // Each curve uses three control points and starts where the previous one ended; one or two
        // left over at the end are ignored. The start point itself is not in the result, so a
        // caller that needs it must add it.
        std::vector<POINT> out;
        POINT p0 = start;
        for (size_t i = 0; i + 2 < ctrl.size(); i += 3) {
            const POINT &p1 = ctrl[i], &p2 = ctrl[i + 1], &p3 = ctrl[i + 2];
            // Twelve line pieces per curve, with k = 12 landing exactly on p3. For x values 0, 0,
            // 80, 80 the middle step k = 6 gives 3 * 80 / 8 + 80 / 8 = 40.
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

    // Draws each figure as a polygon of its own, or as an open line when it is only stroked or has
    // just two points. The path is used up afterwards, and drawing goes to the context again.
    void FillStrokePath(bool bFill, bool bStroke)
    {
        for (const auto& figure : m_path) {
            if (figure.size() < 2) continue;
            if (bFill && figure.size() >= 3) {
                CPen* pOld = m_dc.GetCurrentPen();
                // Polygon also outlines with the current pen, so a fill without a stroke needs the
                // null pen; the old pen is put back after the call.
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
        // Any bit depth DecodeDib can read is brought to 24 bits, so a single fixed header
        // describes the pixels below. A DIB it cannot read draws nothing.
        if (!DecodeDib(pic, dib, n, false)) return;
        CxImage rgb = pic.ToTrueColor();
        rgb.AlphaFlatten();
        BITMAPINFO bmi;
        std::memset(&bmi, 0, sizeof bmi);
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = rgb.GetWidth();
        // A positive height means bottom-up rows, which matches GetBits(0) being the bottom row.
        bmi.bmiHeader.biHeight = rgb.GetHeight();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        bmi.bmiHeader.biCompression = BI_RGB;
        // An empty or negative source size selects the whole bitmap.
        if (cxSrc <= 0 || cySrc <= 0) { xSrc = 0; ySrc = 0; cxSrc = rgb.GetWidth(); cySrc = rgb.GetHeight(); }
        // The size is the difference of two mapped corners, so it is negative when the mapping
        // mirrors an axis. An operation code of 0 is taken as a plain copy.
        m_dc.StretchDIBits(dst.x, dst.y, dstEnd.x - dst.x, dstEnd.y - dst.y, xSrc, ySrc, cxSrc, cySrc,
                           rgb.GetBits(0), &bmi, DIB_RGB_COLORS, rop ? rop : SRCCOPY);
    }

    CDC& m_dc;
};

// ---- WMF ----

// One WMF record's function and parameters (the words after the function).
struct WmfRecord
{
    WORD fn;
    const BYTE* a;
    size_t na;
    bool Need(size_t k) const { return na >= k; }
};

// Plays WMF records by group. Each method rereads the function code to tell its records apart and
// checks the parameter length before reading; a record that is too short is skipped. m_used
// mirrors the object table, because WMF create records do not name their slot.
class WmfPlay
{
public:
    WmfPlay(CDC& dc, Player& pl) : m_dc(dc), m_pl(pl) {}

    // Window origin and extent, colours, modes, save and restore.
    void State(const WmfRecord& r)
    {
        const BYTE* a = r.a;
        switch (r.fn) {
        // WMF stores most coordinate pairs with y before x, hence the origin's y at offset 0 and x
        // at offset 2.
        case META_SETWINDOWORG: if (r.Need(4)) { m_pl.m_map.woy = S16(a); m_pl.m_map.wox = S16(a + 2); } break;
        case META_SETWINDOWEXT: if (r.Need(4)) { m_pl.m_map.wey = S16(a); m_pl.m_map.wex = S16(a + 2); } break;
        case META_SETBKMODE: if (r.Need(2)) m_dc.SetBkMode(Le16(a)); break;
        case META_SETBKCOLOR: if (r.Need(4)) m_dc.SetBkColor(Le32(a) & 0xFFFFFF); break;
        case META_SETTEXTCOLOR: if (r.Need(4)) m_dc.SetTextColor(Le32(a) & 0xFFFFFF); break;
        case META_SETROP2: if (r.Need(2)) m_dc.SetROP2(Le16(a)); break;
        case META_SETTEXTALIGN: if (r.Need(2)) m_dc.SetTextAlign(Le16(a)); break;
        case META_SAVEDC: m_dc.SaveDC(); m_pl.m_saved.push_back(m_pl.m_map); break;
        case META_RESTOREDC:
            m_dc.RestoreDC(-1);
            // A restore without a matching save leaves the mapping as it is.
            if (!m_pl.m_saved.empty()) { m_pl.m_map = m_pl.m_saved.back(); m_pl.m_saved.pop_back(); }
            break;
        default: break;
        }
    }

    // Pens, brushes and fonts made, selected and deleted. Every create record takes a slot,
    // whether or not its object can be made, so later indexes stay right.
    void Objects(const WmfRecord& r)
    {
        const BYTE* a = r.a;
        switch (r.fn) {
        case META_CREATEPENINDIRECT:
            // The 10 bytes are style, width as an x and y pair, and colour, so the colour starts
            // at offset 6.
            if (r.Need(10)) m_pl.Put(FreeSlot(), m_pl.MakePen(Le16(a), S16(a + 2), Le32(a + 6)));
            else FreeSlot();
            break;
        case META_CREATEBRUSHINDIRECT:
            if (r.Need(8)) m_pl.Put(FreeSlot(), m_pl.MakeBrush(Le16(a), Le32(a + 2), Le16(a + 6)));
            else FreeSlot();
            break;
        case META_CREATEFONTINDIRECT: {
            // The slot is taken before the length check, so a record that is too short still uses
            // up its index.
            DWORD slot = FreeSlot();
            if (!r.Need(18)) break;
            LOGFONT lf;
            std::memset(&lf, 0, sizeof lf);
            lf.lfHeight = S16(a); lf.lfWidth = S16(a + 2); lf.lfEscapement = S16(a + 4);
            lf.lfOrientation = S16(a + 6); lf.lfWeight = S16(a + 8);
            lf.lfItalic = a[10]; lf.lfUnderline = a[11]; lf.lfStrikeOut = a[12]; lf.lfCharSet = a[13];
            // Need(18) has passed, so the subtraction cannot wrap. At most LF_FACESIZE - 1 bytes
            // are copied, and the zeroed structure supplies the terminator.
            size_t face = std::min<size_t>(r.na - 18, LF_FACESIZE - 1);
            std::memcpy(lf.lfFaceName, a + 18, face);
            m_pl.Put(slot, m_pl.MakeFont(lf));
            break;
        }
        case META_DIBCREATEPATTERNBRUSH:                           // drawn as a grey brush
            m_pl.Put(FreeSlot(), m_pl.MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
            break;
        case META_CREATEPALETTE: case META_CREATEPATTERNBRUSH: case META_CREATEREGION:
            // No object is made, but the slot is counted; otherwise each later object would sit
            // one index too low.
            FreeSlot();
            break;
        case META_SELECTOBJECT: if (r.Need(2)) m_pl.Select(Le16(a)); break;
        case META_DELETEOBJECT:
            if (r.Need(2)) {
                WORD i = Le16(a);
                m_pl.Delete(i);
                // Makes the slot free for the next create record, matching the way the file's own
                // indexes were handed out.
                if (i < m_used.size()) m_used[i] = false;
            }
            break;
        default: break;
        }
    }

    // Lines, rectangles, ellipses, polygons and poly-polygons.
    void Shapes(const WmfRecord& r)
    {
        const BYTE* a = r.a;
        const size_t na = r.na;
        const Mapping& m = m_pl.m_map;
        switch (r.fn) {
        case META_MOVETO: if (r.Need(4)) { POINT q = Pt(a); m_dc.MoveTo(q.x, q.y); } break;
        case META_LINETO: if (r.Need(4)) { POINT q = Pt(a); m_dc.LineTo(q.x, q.y); } break;
        case META_RECTANGLE: case META_ELLIPSE: case META_ROUNDRECT: {
            const BYTE* q = r.fn == META_ROUNDRECT ? a + 4 : a;     // the corner's size comes first
            // The test includes the 4 bytes skipped for a rounded rectangle, so that record needs
            // 12 bytes and the others 8.
            if (na < (size_t)(q - a) + 8) break;
            // The box is stored as bottom, right, top, left, which is why the left-top corner is
            // read from the end.
            POINT lt = m.Map(S16(q + 6), S16(q + 4)), rb = m.Map(S16(q + 2), S16(q));
            if (r.fn == META_ELLIPSE) m_dc.Ellipse(lt.x, lt.y, rb.x, rb.y);
            else m_dc.Rectangle(lt.x, lt.y, rb.x, rb.y);
            break;
        }
        case META_POLYGON: case META_POLYLINE: {
            if (!r.Need(2)) break;
            size_t count = Le16(a);
            if (na < 2 + count * 4) break;
            std::vector<POINT> pts;
            // Unlike the single points read by Pt, points in a list are stored x before y.
            for (size_t i = 0; i < count; ++i) pts.push_back(m.Map(S16(a + 2 + 4 * i), S16(a + 4 + 4 * i)));
            if (r.fn == META_POLYGON) m_dc.Polygon(pts.data(), (int)pts.size());
            else m_dc.Polyline(pts.data(), (int)pts.size());
            break;
        }
        case META_POLYPOLYGON: {
            if (!r.Need(2)) break;
            size_t polys = Le16(a);
            // The counts must fit before they can be added up, and all the points must fit before
            // the first polygon is drawn.
            if (na < 2 + polys * 2) break;
            size_t total = 0;
            for (size_t i = 0; i < polys; ++i) total += Le16(a + 2 + 2 * i);
            const BYTE* q = a + 2 + polys * 2;
            if (na < 2 + polys * 2 + total * 4) break;
            for (size_t i = 0; i < polys; ++i) {
                size_t count = Le16(a + 2 + 2 * i);
                std::vector<POINT> pts;
                // q is not reset between polygons, as their points follow each other in one run
                // after the counts.
                for (size_t k = 0; k < count; ++k, q += 4) pts.push_back(m.Map(S16(q), S16(q + 2)));
                if (!pts.empty()) m_dc.Polygon(pts.data(), (int)pts.size());
            }
            break;
        }
        default: break;
        }
    }

    void Text(const WmfRecord& r)
    {
        const BYTE* a = r.a;
        const Mapping& m = m_pl.m_map;
        if (r.fn == META_TEXTOUT) {
            if (!r.Need(2)) return;
            size_t len = Le16(a);
            // The string is padded to a whole number of 16-bit words: 5 characters take 6 bytes,
            // and the position, y then x, comes after them.
            size_t padded = (len + 1) & ~(size_t)1;
            if (r.na < 2 + padded + 4) return;
            const BYTE* yx = a + 2 + padded;
            POINT q = m.Map(S16(yx + 2), S16(yx));
            m_dc.TextOut(q.x, q.y, (const char*)a + 2, (int)len);
        } else {                                                   // META_EXTTEXTOUT
            if (!r.Need(8)) return;
            POINT q = m.Map(S16(a + 2), S16(a));
            size_t len = Le16(a + 4);
            WORD opts = Le16(a + 6);
            // A rectangle of 8 bytes stands before the string only when one of these two options
            // is set, so the string starts at offset 16 or 8.
            size_t off = 8 + ((opts & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 0);
            if (r.na < off + len) return;
            m_dc.TextOut(q.x, q.y, (const char*)a + off, (int)len);
        }
    }

    // Device-independent bitmaps stretched or copied into a rectangle.
    void Bitmaps(const WmfRecord& r)
    {
        const BYTE* a = r.a;
        const size_t na = r.na;
        const Mapping& m = m_pl.m_map;
        switch (r.fn) {
        case META_STRETCHDIB: {
            if (!r.Need(22)) break;
            DWORD rop = Le32(a);
            int srcH = S16(a + 6), srcW = S16(a + 8), ySrc = S16(a + 10), xSrc = S16(a + 12);
            int dstH = S16(a + 14), dstW = S16(a + 16), yDst = S16(a + 18), xDst = S16(a + 20);
            // Both corners are mapped, not the size, so a mirrored or scaled mapping carries over
            // to the bitmap.
            m_pl.DrawDib(a + 22, na - 22, m.Map(xDst, yDst), m.Map(xDst + dstW, yDst + dstH), xSrc, ySrc, srcW, srcH, rop);
            break;
        }
        case META_DIBSTRETCHBLT: {
            if (!r.Need(20)) break;
            DWORD rop = Le32(a);
            int srcH = S16(a + 4), srcW = S16(a + 6), ySrc = S16(a + 8), xSrc = S16(a + 10);
            int dstH = S16(a + 12), dstW = S16(a + 14), yDst = S16(a + 16), xDst = S16(a + 18);
            // Without a bitmap the record has a reserved word and ends at 22 bytes, so only a
            // longer one has a DIB at offset 20.
            if (na > 22) m_pl.DrawDib(a + 20, na - 20, m.Map(xDst, yDst), m.Map(xDst + dstW, yDst + dstH), xSrc, ySrc, srcW, srcH, rop);
            break;
        }
        case META_DIBBITBLT: {
            if (!r.Need(16)) break;
            DWORD rop = Le32(a);
            int ySrc = S16(a + 4), xSrc = S16(a + 6), h = S16(a + 8), w = S16(a + 10), yDst = S16(a + 12), xDst = S16(a + 14);
            // The same test as for the stretched form: without a bitmap this record ends at 18
            // bytes. There is no separate source size, so w and h serve for both sides.
            if (na > 18) m_pl.DrawDib(a + 16, na - 16, m.Map(xDst, yDst), m.Map(xDst + w, yDst + h), xSrc, ySrc, w, h, rop);
            break;
        }
        default: break;
        }
    }

private:
    // The object table: a created object takes the lowest free slot.
    DWORD FreeSlot()
    {
        // The lowest free index is reused before the table grows: with 0, 1 and 2 in use and 1
        // deleted, the next object becomes 1 and the one after it 3.
        for (size_t i = 0; i < m_used.size(); ++i) if (!m_used[i]) { m_used[i] = true; return (DWORD)i; }
        m_used.push_back(true);
        return (DWORD)(m_used.size() - 1);
    }
    POINT Pt(const BYTE* q) const { return m_pl.m_map.Map(S16(q + 2), S16(q)); }     // y then x

    CDC& m_dc;
    Player& m_pl;
    std::vector<bool> m_used;
};

// The records played, by group; the rest are not drawn by clip art and are passed over.
struct WmfEntry { WORD fn; void (WmfPlay::*play)(const WmfRecord&); };
// A record is played only if it is listed here, so a new case in one of the methods needs an entry
// as well. Text treats anything other than META_TEXTOUT as META_EXTTEXTOUT, so no other function
// may be routed to it.
const WmfEntry kWmfRecords[] = {
    {META_SETWINDOWORG, &WmfPlay::State}, {META_SETWINDOWEXT, &WmfPlay::State},
    {META_SETBKMODE, &WmfPlay::State}, {META_SETBKCOLOR, &WmfPlay::State},
    {META_SETTEXTCOLOR, &WmfPlay::State}, {META_SETROP2, &WmfPlay::State},
    {META_SETTEXTALIGN, &WmfPlay::State}, {META_SAVEDC, &WmfPlay::State}, {META_RESTOREDC, &WmfPlay::State},
    {META_CREATEPENINDIRECT, &WmfPlay::Objects}, {META_CREATEBRUSHINDIRECT, &WmfPlay::Objects},
    {META_CREATEFONTINDIRECT, &WmfPlay::Objects}, {META_CREATEPALETTE, &WmfPlay::Objects},
    {META_DIBCREATEPATTERNBRUSH, &WmfPlay::Objects}, {META_CREATEPATTERNBRUSH, &WmfPlay::Objects},
    {META_CREATEREGION, &WmfPlay::Objects}, {META_SELECTOBJECT, &WmfPlay::Objects},
    {META_DELETEOBJECT, &WmfPlay::Objects},
    {META_MOVETO, &WmfPlay::Shapes}, {META_LINETO, &WmfPlay::Shapes}, {META_RECTANGLE, &WmfPlay::Shapes},
    {META_ELLIPSE, &WmfPlay::Shapes}, {META_ROUNDRECT, &WmfPlay::Shapes}, {META_POLYGON, &WmfPlay::Shapes},
    {META_POLYLINE, &WmfPlay::Shapes}, {META_POLYPOLYGON, &WmfPlay::Shapes},
    {META_TEXTOUT, &WmfPlay::Text}, {META_EXTTEXTOUT, &WmfPlay::Text},
    {META_STRETCHDIB, &WmfPlay::Bitmaps}, {META_DIBSTRETCHBLT, &WmfPlay::Bitmaps}, {META_DIBBITBLT, &WmfPlay::Bitmaps},
};

// Walks the records from pos until the end record, a bad length or the record limit. What has been
// drawn by then is kept, so a damaged file still gives a partial picture.
void PlayWmf(CDC& dc, Player& pl, const BYTE* p, size_t n, size_t pos)
{
    WmfPlay play(dc, pl);
    int nRecords = 0;
    while (pos + 6 <= n && nRecords++ < kMaxRecords) {
        DWORD words = Le32(p + pos);
        WORD fn = Le16(p + pos + 4);
        if (fn == META_EOF) break;
        // Lengths count 16-bit words and include the 3 words of size and function. Comparing with
        // the remaining bytes divided by 2 avoids overflow in a multiplication and guarantees that
        // pos moves forward.
        if (words < 3 || words > (n - pos) / 2) break;
        // A record of 5 words is 10 bytes long, 4 of them parameters.
        const WmfRecord rec{fn, p + pos + 6, (size_t)words * 2 - 6};
        pos += (size_t)words * 2;
        for (const WmfEntry& e : kWmfRecords)
            if (e.fn == fn) { (play.*e.play)(rec); break; }
    }
}

// Plays a metafile of w x h pixels (at most kMaxOutputSide on its longer side) onto white and
// keeps the result as a 24-bit picture. play sets the player's mapping for W x H and plays.
template <class Play>
bool RenderOntoWhite(CxImage& img, double w, double h, Play play)
{
    // A 4096 x 1024 picture gets scale 0.5 and becomes 2048 x 512. Smaller pictures are not
    // enlarged, and a very thin one keeps at least one pixel per side.
    double scale = std::max(w, h) > kMaxOutputSide ? kMaxOutputSide / std::max(w, h) : 1.0;
    int W = std::max(1, (int)std::lround(w * scale)), H = std::max(1, (int)std::lround(h * scale));

    CDC dc;
    CBitmap bmp;
    if (!dc.CreateCompatibleDC(nullptr) || !bmp.CreateBitmap(W, H, 1, 32, nullptr))
        return img.Fail("no drawing surface");
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
    {
        // The inner scope destroys the player, and with it the metafile's objects, while the
        // context still exists.
        Player pl(dc);
        play(dc, pl, W, H);
        // The metafile's own pen, brush and font may still be selected; they must leave the
        // context before the player frees them.
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
        dc.SelectStockObject(SYSTEM_FONT);
    }
    QImage* surface = dc.GetSurfaceImage();
    bool ok = surface && img.Create(W, H, 24);
    if (ok) {
        QImage rgb = surface->convertToFormat(QImage::Format_RGB888);
        // The surface counts rows from the top and CxImage from the bottom, so rows are flipped
        // while red and blue trade places.
        for (int y = 0; y < H; ++y) {
            const uchar* s = rgb.constScanLine(y);
            BYTE* d = img.GetBits(H - 1 - y);
            for (int x = 0; x < W; ++x) { d[3 * x] = s[3 * x + 2]; d[3 * x + 1] = s[3 * x + 1]; d[3 * x + 2] = s[3 * x]; }
        }
    }
    // The bitmap is declared after the context and so destroyed before it; it must not be selected
    // at that point.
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
        // A units-per-inch value of zero would divide by zero below, so it is replaced by 1440,
        // the number of twips in an inch.
        unitsPerInch = Le16(p + 14) ? Le16(p + 14) : 1440;
        pos = 22;
    }
    if (n < pos + 18) return img.Fail("not a metafile");
    WORD type = Le16(p + pos), headerWords = Le16(p + pos + 2);
    // The standard header is 9 words, which is why the records start 18 bytes further on.
    if ((type != 1 && type != 2) || headerWords != 9) return img.Fail("not a metafile");
    const size_t records = pos + 18;
    if (!placeable) {
        // No bounds of its own: the first window origin and extent give them.
        size_t q = records;
        bool ext = false;
        // The same length rules as in PlayWmf, but nothing is drawn. The search ends at the first
        // window extent, so an origin counts only if it comes before that.
        while (q + 6 <= n) {
            DWORD words = Le32(p + q);
            WORD fn = Le16(p + q + 4);
            if (fn == META_EOF || words < 3 || words > (n - q) / 2) break;
            if (fn == META_SETWINDOWORG && words >= 5) { top = S16(p + q + 6); left = S16(p + q + 8); }
            if (fn == META_SETWINDOWEXT && words >= 5) { bottom = top + S16(p + q + 6); right = left + S16(p + q + 8); ext = true; break; }
            q += (size_t)words * 2;
        }
        if (!ext) return img.Fail("metafile without bounds");
        // With 96 units per inch at 96 dots per inch, one logical unit becomes one pixel.
        unitsPerInch = 96;
    }
    // The box may run right to left or bottom to top, so its size is taken without the sign.
    double wu = std::fabs(right - left), hu = std::fabs(bottom - top);
    if (wu < 1 || hu < 1) return img.Fail("empty metafile");
    // A box 2880 units wide at 1440 units per inch is 2 inches, or 192 pixels.
    double w = wu * 96.0 / unitsPerInch, h = hu * 96.0 / unitsPerInch;
    return RenderOntoWhite(img, w, h, [&](CDC& dc, Player& pl, int W, int H) {
        // Maps the box onto the whole picture: left goes to 0 and right to W. The extents keep
        // their sign, so a reversed box is turned the right way round. Window records in the file
        // later replace the origin and extent, while the viewport stays W x H.
        pl.m_map.nMapMode = MM_ANISOTROPIC;
        pl.m_map.wox = left; pl.m_map.woy = top;
        pl.m_map.wex = right - left; pl.m_map.wey = bottom - top;
        pl.m_map.vox = 0; pl.m_map.voy = 0; pl.m_map.vex = W; pl.m_map.vey = H;
        dc.SetBkMode(TRANSPARENT);
        PlayWmf(dc, pl, p, n, records);
    });
}

// ---- EMF ----

// One EMF record: its type, the whole record (offsets inside it count from its start) and the
// parameters after the type and size.
struct EmfRecord
{
    DWORD type;
    const BYTE* rec;
    DWORD size;
    const BYTE* a;
    size_t na;
    bool Need(size_t k) const { return na >= k; }
};

// Plays EMF records by group, in the same manner as WmfPlay. Here create records name their own
// index, so no slot bookkeeping is needed, and coordinates are stored x before y. Drawing records
// must look at m_bInPath, since inside a path they collect points instead of drawing.
class EmfPlay
{
public:
    EmfPlay(CDC& dc, Player& pl) : m_dc(dc), m_pl(pl) {}

    // Window and viewport, map mode, colours, modes, save and restore, the world transform.
    void State(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        Mapping& mp = m_pl.m_map;
        switch (r.type) {
        case EMR_SETWINDOWEXTEX: if (r.Need(8)) { mp.wex = S32(a); mp.wey = S32(a + 4); } break;
        case EMR_SETWINDOWORGEX: if (r.Need(8)) { mp.wox = S32(a); mp.woy = S32(a + 4); } break;
        case EMR_SETVIEWPORTEXTEX: if (r.Need(8)) { mp.vex = S32(a); mp.vey = S32(a + 4); } break;
        case EMR_SETVIEWPORTORGEX: if (r.Need(8)) { mp.vox = S32(a); mp.voy = S32(a + 4); } break;
        // A mode that Device does not know is stored as it is and then scales by 1, like MM_TEXT.
        case EMR_SETMAPMODE: if (r.Need(4)) mp.nMapMode = S32(a); break;
        case EMR_SETBKMODE: if (r.Need(4)) m_dc.SetBkMode(S32(a)); break;
        case EMR_SETROP2: if (r.Need(4)) m_dc.SetROP2(S32(a)); break;
        case EMR_SETTEXTALIGN: if (r.Need(4)) m_dc.SetTextAlign(Le32(a)); break;
        case EMR_SETTEXTCOLOR: if (r.Need(4)) m_dc.SetTextColor(Le32(a) & 0xFFFFFF); break;
        case EMR_SETBKCOLOR: if (r.Need(4)) m_dc.SetBkColor(Le32(a) & 0xFFFFFF); break;
        case EMR_SAVEDC: m_dc.SaveDC(); m_pl.m_saved.push_back(mp); break;
        case EMR_RESTOREDC:
            m_dc.RestoreDC(-1);
            if (!m_pl.m_saved.empty()) { mp = m_pl.m_saved.back(); m_pl.m_saved.pop_back(); }
            break;
        case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: {
            if (!r.Need(24)) break;
            XForm x{F32(a), F32(a + 4), F32(a + 8), F32(a + 12), F32(a + 16), F32(a + 20)};
            // The negated test also catches not-a-number, which fails any comparison. One bad
            // value replaces the whole transform by the identity.
            for (double v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
                if (!(std::fabs(v) < 1e9)) x = XForm();
            if (r.type == EMR_SETWORLDTRANSFORM) mp.world = x;
            else if (r.Need(28)) {
                // A left multiply applies the new transform before the current one, a right
                // multiply after it. An unknown mode changes nothing.
                DWORD mode = Le32(a + 24);
                if (mode == MWT_IDENTITY) mp.world = XForm();
                else if (mode == MWT_LEFTMULTIPLY) mp.world = x.Then(mp.world);
                else if (mode == MWT_RIGHTMULTIPLY) mp.world = mp.world.Then(x);
                else if (mode == MWT_SET) mp.world = x;
            }
            break;
        }
        default: break;
        }
    }

    // Pens, brushes and fonts made at the index the record names, selected and deleted.
    void Objects(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        switch (r.type) {
        case EMR_SELECTOBJECT: if (r.Need(4)) m_pl.Select(Le32(a)); break;
        case EMR_DELETEOBJECT: if (r.Need(4)) m_pl.Delete(Le32(a)); break;
        case EMR_CREATEPEN:
            if (r.Need(20)) m_pl.Put(Le32(a), m_pl.MakePen(S32(a + 4), S32(a + 8), Le32(a + 16)));
            break;
        case EMR_EXTCREATEPEN:
            // Four fields that place an optional bitmap come between the index and the pen's
            // style, so the style is at offset 20 and the colour at 32.
            if (r.Need(36)) m_pl.Put(Le32(a), m_pl.MakePen(S32(a + 20), S32(a + 24), Le32(a + 32)));
            break;
        case EMR_CREATEBRUSHINDIRECT:
            if (r.Need(16)) m_pl.Put(Le32(a), m_pl.MakeBrush(S32(a + 4), Le32(a + 8), S32(a + 12)));
            break;
        case EMR_CREATEDIBPATTERNBRUSHPT: case EMR_CREATEMONOBRUSH:    // drawn as a grey brush
            if (r.Need(4)) m_pl.Put(Le32(a), m_pl.MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
            break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            // The index, 28 bytes of numbers and flags, and 32 UTF-16 units for the face name.
            if (!r.Need(4 + 28 + 64)) break;
            const BYTE* f = a + 4;
            LOGFONT lf;
            std::memset(&lf, 0, sizeof lf);
            lf.lfHeight = S32(f); lf.lfWidth = S32(f + 4); lf.lfEscapement = S32(f + 8);
            lf.lfOrientation = S32(f + 12); lf.lfWeight = S32(f + 16);
            lf.lfItalic = f[20]; lf.lfUnderline = f[21]; lf.lfStrikeOut = f[22]; lf.lfCharSet = f[23];
            for (int i = 0; i < LF_FACESIZE - 1; ++i) {
                WORD ch = Le16(f + 28 + 2 * i);
                if (!ch) break;
                // The name is narrowed to single bytes; a character above 255 becomes a question
                // mark. The loop stops one short of the end, so the terminator from the memset
                // survives.
                lf.lfFaceName[i] = (char)(ch < 256 ? ch : '?');
            }
            m_pl.Put(Le32(a), m_pl.MakeFont(lf));
            break;
        }
        default: break;
        }
    }

    // Moves, lines, and ellipses and rectangles (outlines in a path).
    void Shapes(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        const Mapping& m = m_pl.m_map;
        switch (r.type) {
        case EMR_MOVETOEX:
            // The current point is recorded outside a path too, so that a path or curve begun
            // later can start from it.
            if (r.Need(8)) { POINT q = Pt32(a); if (m_pl.m_bInPath) m_pl.PathMove(q); else m_dc.MoveTo(q.x, q.y); m_pl.m_cur = q; }
            break;
        case EMR_LINETO:
            if (r.Need(8)) { POINT q = Pt32(a); if (m_pl.m_bInPath) m_pl.PathLine(q); else m_dc.LineTo(q.x, q.y); m_pl.m_cur = q; }
            break;
        case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_ROUNDRECT: {
            if (!r.Need(16)) break;
            POINT lt = m.Map(S32(a), S32(a + 4)), rb = m.Map(S32(a + 8), S32(a + 12));
            if (m_pl.m_bInPath) {
                m_pl.PathMove(lt);
                m_pl.PathLine(POINT{rb.x, lt.y}); m_pl.PathLine(rb); m_pl.PathLine(POINT{lt.x, rb.y}); m_pl.PathLine(lt);
            } else if (r.type == EMR_ELLIPSE) {
                m_dc.Ellipse(lt.x, lt.y, rb.x, rb.y);
            } else {
                m_dc.Rectangle(lt.x, lt.y, rb.x, rb.y);
            }
            break;
        }
        default: break;
        }
    }

    // One list of 32-bit or 16-bit points: Bezier curves, polygons and polylines.
    void PointList(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        if (!r.Need(20)) return;
        // Relies on the numbering: the 16-bit list types all lie at or above EMR_POLYBEZIER16 and
        // the 32-bit ones below it.
        const bool b16 = r.type >= EMR_POLYBEZIER16;
        size_t count = Le32(a + 16);
        const size_t step = b16 ? 4 : 8;
        // Dividing the remaining bytes keeps a huge count from overflowing, as count * step could.
        if (count > (r.na - 20) / step) return;
        std::vector<POINT> pts;
        for (size_t i = 0; i < count; ++i)
            pts.push_back(b16 ? Pt16(a + 20 + 4 * i) : Pt32(a + 20 + 8 * i));
        // The 16-bit records follow the 32-bit ones in the same order.
        const DWORD base = b16 ? r.type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : r.type;
        if (base == EMR_POLYBEZIER || base == EMR_POLYBEZIERTO) {
            std::vector<POINT> ctrl = pts;
            POINT start = m_pl.m_cur;
            if (base == EMR_POLYBEZIER) {
                if (ctrl.empty()) return;
                // The first point of this type is the curve's start, not a control point. The "to"
                // form has no such point and starts from the current one.
                start = ctrl[0];
                ctrl.erase(ctrl.begin());
            }
            std::vector<POINT> flat = m_pl.Flatten(start, ctrl);
            // Flatten leaves out the start point, so it is added here; for the "to" form the
            // current position already supplies it.
            if (base == EMR_POLYBEZIER) flat.insert(flat.begin(), start);
            m_pl.Lines(flat, false, base == EMR_POLYBEZIERTO);
        } else {
            m_pl.Lines(pts, base == EMR_POLYGON, base == EMR_POLYLINETO);
        }
    }

    // Several point lists at once: poly-polylines and poly-polygons.
    void PolyPoly(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        const size_t na = r.na;
        if (!r.Need(24)) return;
        const bool b16 = r.type >= EMR_POLYPOLYLINE16;
        size_t polys = Le32(a + 16), total = Le32(a + 20);
        const size_t step = b16 ? 4 : 8;
        // The first test makes sure that the list of counts fits, and only because of that can the
        // subtraction in the second not wrap.
        if (polys > (na - 24) / 4 || total > (na - 24 - polys * 4) / step) return;
        size_t sum = 0;
        for (size_t i = 0; i < polys; ++i) sum += Le32(a + 24 + 4 * i);
        // The single counts are not trusted to match the stated total: a larger sum would read
        // past the points that were checked.
        if (sum > total) return;
        const BYTE* q = a + 24 + polys * 4;
        for (size_t i = 0; i < polys; ++i) {
            size_t count = Le32(a + 24 + 4 * i);
            std::vector<POINT> pts;
            for (size_t k = 0; k < count; ++k, q += step) pts.push_back(b16 ? Pt16(q) : Pt32(q));
            m_pl.Lines(pts, r.type == EMR_POLYPOLYGON || r.type == EMR_POLYPOLYGON16, false);
        }
    }

    void Paths(const EmfRecord& r)
    {
        switch (r.type) {
        // Points left from an earlier path that was neither drawn nor aborted are dropped.
        case EMR_BEGINPATH: m_pl.m_bInPath = true; m_pl.m_path.clear(); break;
        case EMR_ENDPATH: break;
        case EMR_CLOSEFIGURE:
            if (!m_pl.m_path.empty() && !m_pl.m_path.back().empty()) m_pl.m_path.back().push_back(m_pl.m_path.back()[0]);
            break;
        case EMR_FILLPATH: m_pl.FillStrokePath(true, false); break;
        case EMR_STROKEANDFILLPATH: m_pl.FillStrokePath(true, true); break;
        case EMR_STROKEPATH: m_pl.FillStrokePath(false, true); break;
        case EMR_ABORTPATH: m_pl.m_path.clear(); m_pl.m_bInPath = false; break;
        default: break;
        }
    }

    void Text(const EmfRecord& r)                                  // EMR_EXTTEXTOUTW
    {
        if (!r.Need(28 + 8 + 4 + 4 + 4 + 16 + 4)) return;
        const BYTE* t = r.a + 28;                                  // the EMRTEXT record
        POINT q = Pt32(t);
        size_t chars = Le32(t + 8), offString = Le32(t + 12);
        // The string's offset counts from the start of the record, not from the parameters, so it
        // is checked against r.size. An offset below 8 would point into the type and size fields.
        if (offString < 8 || offString > r.size || chars > (r.size - offString) / 2) return;
        CString text;
        for (size_t i = 0; i < chars; ++i) {
            WORD ch = Le16(r.rec + offString + 2 * i);
            // Text is narrowed in the same way as font names: a UTF-16 unit above 255 is drawn as
            // a question mark.
            text += (char)(ch < 256 ? ch : '?');
        }
        m_dc.TextOut(q.x, q.y, text);
    }

    // Bitmaps stretched or copied into a rectangle; a blit without one is a pattern fill.
    void Bitmaps(const EmfRecord& r)
    {
        const BYTE* a = r.a;
        const Mapping& m = m_pl.m_map;
        if (r.type == EMR_STRETCHDIBITS) {
            if (!r.Need(72)) return;
            int xDst = S32(a + 16), yDst = S32(a + 20), xSrc = S32(a + 24), ySrc = S32(a + 28);
            int cxSrc = S32(a + 32), cySrc = S32(a + 36);
            DWORD offBmi = Le32(a + 40), cbBmi = Le32(a + 44), offBits = Le32(a + 48), cbBits = Le32(a + 52);
            DWORD rop = Le32(a + 60);
            int cxDst = S32(a + 64), cyDst = S32(a + 68);
            DrawRecordDib(r, offBmi, cbBmi, offBits, cbBits, m.Map(xDst, yDst), m.Map(xDst + cxDst, yDst + cyDst),
                          xSrc, ySrc, cxSrc, cySrc, rop);
            return;
        }
        const bool stretch = r.type == EMR_STRETCHBLT;             // else EMR_BITBLT
        if (!r.Need(stretch ? 100 : 92)) return;
        int xDst = S32(a + 16), yDst = S32(a + 20), cxDst = S32(a + 24), cyDst = S32(a + 28);
        DWORD rop = Le32(a + 32);
        int xSrc = S32(a + 36), ySrc = S32(a + 40);
        DWORD offBmi = Le32(a + 76), cbBmi = Le32(a + 80), offBits = Le32(a + 84), cbBits = Le32(a + 88);
        // EMR_BITBLT stores no source size, so the destination's is used.
        int cxSrc = stretch ? S32(a + 92) : cxDst, cySrc = stretch ? S32(a + 96) : cyDst;
        if (cbBmi == 0) {
            POINT lt = m.Map(xDst, yDst), rb = m.Map(xDst + cxDst, yDst + cyDst);
            CPen* pOld = m_dc.GetCurrentPen();
            m_dc.SelectStockObject(NULL_PEN);
            // With the null pen, Rectangle leaves out the right and bottom edge, so one pixel is
            // added: a fill from 0 to 10 asks for 11.
            m_dc.Rectangle(lt.x, lt.y, rb.x + 1, rb.y + 1);
            if (pOld) m_dc.SelectObject(pOld);
            return;
        }
        DrawRecordDib(r, offBmi, cbBmi, offBits, cbBits, m.Map(xDst, yDst), m.Map(xDst + cxDst, yDst + cyDst),
                      xSrc, ySrc, cxSrc, cySrc, rop);
    }

private:
    POINT Pt32(const BYTE* q) const { return m_pl.m_map.Map(S32(q), S32(q + 4)); }
    POINT Pt16(const BYTE* q) const { return m_pl.m_map.Map(S16(q), S16(q + 2)); }

    // The header and bits lie apart in the record: put together as a packed DIB and drawn.
    void DrawRecordDib(const EmfRecord& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, POINT dst,
                       POINT dstEnd, int xSrc, int ySrc, int cxSrc, int cySrc, DWORD rop)
    {
        const DWORD size = r.size;
        // Each length is compared with what is left after its offset, which cannot wrap the way
        // offset plus length could.
        if (offBmi < 8 || offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits) return;
        // DecodeDib takes one continuous block, so any gap between header and bits in the record
        // is closed by copying both.
        std::vector<BYTE> dib(r.rec + offBmi, r.rec + offBmi + cbBmi);
        dib.insert(dib.end(), r.rec + offBits, r.rec + offBits + cbBits);
        m_pl.DrawDib(dib.data(), dib.size(), dst, dstEnd, xSrc, ySrc, cxSrc, cySrc, rop);
    }

    CDC& m_dc;
    Player& m_pl;
};

// The records played, by group; the rest are passed over.
struct EmfEntry { DWORD type; void (EmfPlay::*play)(const EmfRecord&); };
// Works like kWmfRecords: an unlisted type is passed over, and a new case needs an entry. The file
// header is itself a record; it has no entry, so playing can simply start at offset 0.
const EmfEntry kEmfRecords[] = {
    {EMR_SETWINDOWEXTEX, &EmfPlay::State}, {EMR_SETWINDOWORGEX, &EmfPlay::State},
    {EMR_SETVIEWPORTEXTEX, &EmfPlay::State}, {EMR_SETVIEWPORTORGEX, &EmfPlay::State},
    {EMR_SETMAPMODE, &EmfPlay::State}, {EMR_SETBKMODE, &EmfPlay::State}, {EMR_SETROP2, &EmfPlay::State},
    {EMR_SETTEXTALIGN, &EmfPlay::State}, {EMR_SETTEXTCOLOR, &EmfPlay::State}, {EMR_SETBKCOLOR, &EmfPlay::State},
    {EMR_SAVEDC, &EmfPlay::State}, {EMR_RESTOREDC, &EmfPlay::State},
    {EMR_SETWORLDTRANSFORM, &EmfPlay::State}, {EMR_MODIFYWORLDTRANSFORM, &EmfPlay::State},
    {EMR_SELECTOBJECT, &EmfPlay::Objects}, {EMR_DELETEOBJECT, &EmfPlay::Objects},
    {EMR_CREATEPEN, &EmfPlay::Objects}, {EMR_EXTCREATEPEN, &EmfPlay::Objects},
    {EMR_CREATEBRUSHINDIRECT, &EmfPlay::Objects}, {EMR_CREATEDIBPATTERNBRUSHPT, &EmfPlay::Objects},
    {EMR_CREATEMONOBRUSH, &EmfPlay::Objects}, {EMR_EXTCREATEFONTINDIRECTW, &EmfPlay::Objects},
    {EMR_MOVETOEX, &EmfPlay::Shapes}, {EMR_LINETO, &EmfPlay::Shapes}, {EMR_ELLIPSE, &EmfPlay::Shapes},
    {EMR_RECTANGLE, &EmfPlay::Shapes}, {EMR_ROUNDRECT, &EmfPlay::Shapes},
    {EMR_POLYBEZIER, &EmfPlay::PointList}, {EMR_POLYGON, &EmfPlay::PointList},
    {EMR_POLYLINE, &EmfPlay::PointList}, {EMR_POLYBEZIERTO, &EmfPlay::PointList},
    {EMR_POLYLINETO, &EmfPlay::PointList}, {EMR_POLYBEZIER16, &EmfPlay::PointList},
    {EMR_POLYGON16, &EmfPlay::PointList}, {EMR_POLYLINE16, &EmfPlay::PointList},
    {EMR_POLYBEZIERTO16, &EmfPlay::PointList}, {EMR_POLYLINETO16, &EmfPlay::PointList},
    {EMR_POLYPOLYLINE, &EmfPlay::PolyPoly}, {EMR_POLYPOLYGON, &EmfPlay::PolyPoly},
    {EMR_POLYPOLYLINE16, &EmfPlay::PolyPoly}, {EMR_POLYPOLYGON16, &EmfPlay::PolyPoly},
    {EMR_BEGINPATH, &EmfPlay::Paths}, {EMR_ENDPATH, &EmfPlay::Paths}, {EMR_CLOSEFIGURE, &EmfPlay::Paths},
    {EMR_FILLPATH, &EmfPlay::Paths}, {EMR_STROKEANDFILLPATH, &EmfPlay::Paths},
    {EMR_STROKEPATH, &EmfPlay::Paths}, {EMR_ABORTPATH, &EmfPlay::Paths},
    {EMR_EXTTEXTOUTW, &EmfPlay::Text},
    {EMR_STRETCHDIBITS, &EmfPlay::Bitmaps}, {EMR_BITBLT, &EmfPlay::Bitmaps}, {EMR_STRETCHBLT, &EmfPlay::Bitmaps},
};

void PlayEmf(CDC& dc, Player& pl, const BYTE* p, size_t n)
{
    EmfPlay play(dc, pl);
    size_t pos = 0;
    int nRecords = 0;
    while (pos + 8 <= n && nRecords++ < kMaxRecords) {
        DWORD type = Le32(p + pos), size = Le32(p + pos + 4);
        // EMF sizes are in bytes, include the 8 bytes of type and size, and must be a multiple of
        // 4. The lower limit guarantees progress; a bad size ends playing and keeps what was
        // drawn.
        if (size < 8 || size > n - pos || (size & 3)) break;
        const EmfRecord rec{type, p + pos, size, p + pos + 8, (size_t)size - 8};
        pos += size;
        if (type == EMR_EOF) return;
        for (const EmfEntry& e : kEmfRecords)
            if (e.type == type) { (play.*e.play)(rec); break; }
    }
}

bool DecodeEmf(CxImage& img, const BYTE* p, size_t n)
{
    // The fields read below reach up to offset 87, hence the minimum of 88 bytes.
    if (n < 88 || Le32(p) != EMR_HEADER || Le32(p + 40) != kEmfSignature) return img.Fail("not an enhanced metafile");
    // The frame in 0.01 mm and the reference device's size in pixels and millimetres.
    double fl = S32(p + 24), ft = S32(p + 28), fr = S32(p + 32), fb = S32(p + 36);
    double devX = S32(p + 72), devY = S32(p + 76), mmX = S32(p + 80), mmY = S32(p + 84);
    // With an unusable device size, 96 pixels on 25.4 millimetres stand in for it, which is 96
    // dots per inch.
    if (devX <= 0 || devY <= 0 || mmX <= 0 || mmY <= 0) { devX = 96; devY = 96; mmX = 25.4; mmY = 25.4; }
    const double pxPerMmX = devX / mmX, pxPerMmY = devY / mmY;
    double wMm = (fr - fl) / 100.0, hMm = (fb - ft) / 100.0;
    if (!(wMm > 0) || !(hMm > 0)) {
        // No frame: the bounds in device pixels.
        double bl = S32(p + 8), bt = S32(p + 12), br = S32(p + 16), bb = S32(p + 20);
        // The bounds include their last pixel, hence the + 1: from 0 to 99 is 100 pixels.
        wMm = (br - bl + 1) / pxPerMmX; hMm = (bb - bt + 1) / pxPerMmY;
        // The corner is turned into 0.01 mm, the frame's unit, so the code below handles both
        // cases alike.
        fl = bl / pxPerMmX * 100; ft = bt / pxPerMmY * 100;
    }
    // Written as negated comparisons so that not-a-number is refused too. The upper limit is 100
    // metres.
    if (!(wMm > 0) || !(hMm > 0) || wMm > 1e5 || hMm > 1e5) return img.Fail("empty metafile");
    // A frame 100 mm wide gives 377.95, which RenderOntoWhite rounds to 378 pixels.
    double w = wMm * 96 / 25.4, h = hMm * 96 / 25.4;
    return RenderOntoWhite(img, w, h, [&](CDC& dc, Player& pl, int W, int H) {
        Mapping& mp = pl.m_map;
        mp.devPerMmX = pxPerMmX;
        mp.devPerMmY = pxPerMmY;
        // The frame's corner in reference pixels goes to (0, 0), its size to the picture's.
        mp.ox = fl / 100.0 * pxPerMmX;
        mp.oy = ft / 100.0 * pxPerMmY;
        // Device pixels to picture pixels: a 100 mm frame on a device with 4 pixels per mm spans
        // 400 pixels, so a picture 378 wide gives a factor of 0.945.
        mp.sx = W / (wMm * pxPerMmX);
        mp.sy = H / (hMm * pxPerMmY);
        dc.SetBkMode(TRANSPARENT);
        PlayEmf(dc, pl, p, n);
    });
}

} // namespace

bool DecodeMetafile(CxImage& img, const BYTE* p, size_t n)
{
    // The signature decides, as a plain WMF can also begin with the word 1. Anything else is tried
    // as WMF, which does its own checks.
    if (n >= 44 && Le32(p) == EMR_HEADER && Le32(p + 40) == kEmfSignature)
        return DecodeEmf(img, p, n);
    return DecodeWmf(img, p, n);
}

} // namespace ximage
