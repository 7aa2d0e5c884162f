/*
 * Gives a drawing context its surface, coordinate mapping, clipping and selected objects; the
 * drawing calls build on these. A context has one surface at a time: a selected bitmap, a borrowed
 * image or a borrowed painter, and attaching another first detaches the old one. Logical
 * coordinates pass through the mapping into device pixels, where the clip region, the system clip
 * and the surface bounds are intersected and cached. Painter work on a bitmap or image goes
 * through a painter opened on demand, which must be ended before the pixels are touched directly
 * or the surface is let go. Selected objects are reference counted, in the current state and in
 * each saved one.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/DcImpl.h"
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <mutex>

// The first call fixes the answer for the life of the process: made before the QGuiApplication
// exists, it settles on 96 even if a screen appears later.
int GdiScreenDpi()
{
    static int s_dpi = 0;
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        s_dpi = 96;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                int d = (int)std::lround(s->logicalDotsPerInchY());
                // A reading outside 48 to 480 is not believed and leaves 96 in place.
                if (d >= 48 && d <= 480) s_dpi = d;
            }
        }
    });
    return s_dpi;
}

// Asks the screen again on each call, unlike the resolution, so a changed screen size shows up at
// once. Without a GUI application or a screen it answers 1920 x 1080.
static CSize ScreenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen())
            return CSize(s->geometry().width(), s->geometry().height());
    return CSize(1920, 1080);
}

// The 1 x 1 bitmap every new memory context holds, as on the platform.
static HGDIOBJ DefaultBitmap()
{
    // One bitmap is shared by the memory contexts and lives as long as the process. The stock mark
    // keeps Select from treating it as an object about to be deleted.
    static GdiBitmap* s_bmp = [] {
        GdiBitmap* b = GdiNewBitmap(1, 1, 32, false, false);
        b->m_bStock = true;
        b->bDefault = true;
        return b;
    }();
    return s_bmp;
}

// ---- DcImpl: surface ----

DcSurface DcImpl::Surface() const
{
    DcSurface s;
    if (GdiBitmap* b = Bitmap()) {
        s.base = b->pBits;
        s.stride = b->nStride;
        s.w = b->nWidth;
        s.h = b->nHeight;
        s.bpp = b->BytesPixel();
        s.flip = b->bBottomUp;
    } else if (kind == kImage && pImage && !pImage->isNull()) {
        // The non-const bits() makes QImage detach from any copy sharing its pixels, so writing
        // through base cannot alter that copy.
        s.base = pImage->bits();
        s.stride = (int)pImage->bytesPerLine();
        s.w = pImage->width();
        s.h = pImage->height();
        // Gives 4 bytes for the 32-bit formats and 3 for BGR888, the depths AttachImage lets
        // through.
        s.bpp = pImage->depth() / 8;
    }
    return s;
}

QImage* DcImpl::TargetImage() const
{
    if (GdiBitmap* b = Bitmap()) return &b->image;
    if (kind == kImage) return pImage;
    return nullptr;
}

// For a painter, device (0, 0) is the corner of the printable area, so the page begins at negative
// coordinates: offsets 100 and 50 on a 5000 x 7000 page give a rectangle at (-100, -50) of that
// size. Without a physical size in the caps, the painter's device is measured instead.
QRect DcImpl::Bounds() const
{
    if (kind == kPainter) {
        QPaintDevice* d = pExtPainter ? pExtPainter->device() : nullptr;
        int w = caps.nPhysicalWidth > 0 ? caps.nPhysicalWidth : (d ? d->width() : 0);
        int h = caps.nPhysicalHeight > 0 ? caps.nPhysicalHeight : (d ? d->height() : 0);
        return QRect(-caps.nPhysicalOffsetX, -caps.nPhysicalOffsetY, std::max(w, 1), std::max(h, 1));
    }
    DcSurface s = Surface();
    return QRect(0, 0, s.w, s.h);
}

// The region is worked out on first use and kept. Whatever changes the clip, the system clip or
// the surface has to invalidate it, or drawing goes on with the old limits.
const QRegion& DcImpl::Visible()
{
    if (!bVisValid) {
        vis = QRegion(Bounds());
        if (st.bClip) vis &= st.clip;
        if (bSysClip) vis &= sysClip;
        bVisValid = true;
    }
    return vis;
}

// Turns clipping off altogether when the visible region is the whole surface; this also drops a
// clip that the owner of an external painter had set.
void DcImpl::ApplyPainterClip()
{
    QPainter* p = kind == kPainter ? pExtPainter : painter.get();
    if (!p) return;
    if (ClipIsBounds()) p->setClipping(false);
    else p->setClipRegion(Visible());
}

// Opens the painter on first use and keeps it for later calls. Returns null when there is no
// surface or the image is null, so callers must check.
QPainter* DcImpl::Painter()
{
    if (kind == kPainter) return pExtPainter;
    if (painter) return painter.get();
    QImage* img = TargetImage();
    if (!img || img->isNull()) return nullptr;
    painter = std::make_unique<QPainter>(img);
    if (GdiBitmap* b = Bitmap(); b && b->bBottomUp) {
        // Drawing upside down into a bottom-up DIB leaves its rows the right way in memory.
        painter->translate(0, b->nHeight);
        // Translate comes before scale so that y becomes height - y: with 10 rows, device row 0
        // spans 10 down to 9 and lands in image row 9.
        painter->scale(1, -1);
    }
    // Must follow the flip, because QPainter takes a clip region through the transform in force
    // when it is set.
    ApplyPainterClip();
    return painter.get();
}

// Runs fn with a painter in device coordinates. For a bottom-up bitmap fn paints on an upright
// copy of the box, which is then written back, so it never works under a mirrored transform. The
// box must cover all that fn draws: on that route anything outside it is lost, while the direct
// route does not look at it.
void DcImpl::PaintWith(const QRect& bboxIn, const std::function<void(QPainter&)>& fn)
{
    GdiBitmap* b = Bitmap();
    if (!b || !b->bBottomUp) {
        QPainter* p = Painter();
        if (!p) return;
        // Save and restore keep the pens, fonts and transforms set by fn from leaking into the
        // next use of the kept painter.
        p->save();
        fn(*p);
        p->restore();
        return;
    }
    QRect bbox = bboxIn & Bounds();
    if (bbox.isEmpty()) return;
    // The kept painter is open on the same bitmap, so it has to finish before the rows are copied
    // byte by byte.
    EndPainter();
    // Both formats lay out their pixels as the bitmap's rows do, which lets whole rows be copied
    // without conversion.
    QImage tmp(bbox.size(), b->nBitsPixel == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    const int bpp = b->BytesPixel();
    for (int y = 0; y < bbox.height(); y++)
        std::memcpy(tmp.scanLine(y), b->Row(bbox.y() + y) + (size_t)bbox.x() * bpp, (size_t)bbox.width() * bpp);
    {
        // The inner block ends this painter before the rows of tmp are read back.
        QPainter p(&tmp);
        // Shifts device coordinates into the copy: with the box at x = 40, device x 45 falls on
        // column 5. The clip is set afterwards so that it shifts too.
        p.translate(-bbox.x(), -bbox.y());
        if (!ClipIsBounds()) p.setClipRegion(Visible());
        fn(p);
    }
    // Whole rows of the box go back, clipped pixels included; those still hold the values copied
    // in, so they come out unchanged.
    for (int y = 0; y < bbox.height(); y++)
        std::memcpy(b->Row(bbox.y() + y) + (size_t)bbox.x() * bpp, tmp.constScanLine(y), (size_t)bbox.width() * bpp);
}

// Closes only the context's own painter; an external one stays with its owner. Calling it with
// none open does nothing.
void DcImpl::EndPainter()
{
    if (painter) {
        painter->end();
        painter.reset();
    }
}

// Collects changes only when somebody listens. The union is one bounding rectangle, so two small
// marks in opposite corners report the whole area between them.
void DcImpl::Touch(const QRect& r)
{
    if (fnChanged && !r.isEmpty()) dirty |= r;
}

// ---- DcImpl: mapping ----

// Device coordinates keep to 27 bits, as the platform's do, so sizes never overflow.
static int ClampDev(long long v)
{
    const long long lim = 1LL << 27;
    return (int)(v < -lim ? -lim : (v > lim ? lim : v));
}

// Computes (v - org) * vext / ext + vorg in 64 bits, rounding halves away from zero. With org and
// vorg 0, ext 254 and vext 96, v = 100 gives (9600 + 127) / 254 = 38; with vext -96 it gives -38.
// ext is the divisor and must not be 0.
static long long MapAxis(int v, int org, int ext, int vorg, int vext)
{
    long long n = ((long long)v - org) * vext;
    long long q = (std::llabs(n) + std::llabs((long long)ext) / 2) / std::llabs((long long)ext);
    return ((n < 0) != (ext < 0) ? -q : q) + vorg;
}

// Folds the output scale into the mapping by multiplying the window extent by the denominator and,
// in OutVExt, the viewport extent by the numerator. In MM_TEXT at a scale of 1/4 that makes
// extents 4 and 1, so 100 logical units become 25 pixels.
SIZE DcImpl::OutWExt() const
{
    if (!OutScaled()) return st.wExt;
    const bool bText = st.nMapMode == MM_TEXT;
    return SIZE{(bText ? 1 : st.wExt.cx) * nOutDen, (bText ? 1 : st.wExt.cy) * nOutDen};
}
SIZE DcImpl::OutVExt() const
{
    if (!OutScaled()) return st.vExt;
    const bool bText = st.nMapMode == MM_TEXT;
    return SIZE{(bText ? 1 : st.vExt.cx) * nOutNum, (bText ? 1 : st.vExt.cy) * nOutNum};
}
// The shift is in unscaled device units and is added before scaling: origin 200 and shift 100 at
// 1/4 give 75.
POINT DcImpl::OutVOrg() const
{
    if (!OutScaled()) return st.vOrg;
    return POINT{(int)MapAxis(st.vOrg.x + ptOutShift.x, 0, nOutDen, 0, nOutNum),
                 (int)MapAxis(st.vOrg.y + ptOutShift.y, 0, nOutDen, 0, nOutNum)};
}

// Without scaling only the origins matter and division is skipped. With it, XToLog need not give
// back the starting value: at 1/4, 101 goes to 25 and returns as 100.
int DcImpl::XToDev(int x) const
{
    if (!Scaled()) return ClampDev((long long)x - st.wOrg.x + st.vOrg.x);
    return ClampDev(MapAxis(x, st.wOrg.x, OutWExt().cx, OutVOrg().x, OutVExt().cx));
}
int DcImpl::YToDev(int y) const
{
    if (!Scaled()) return ClampDev((long long)y - st.wOrg.y + st.vOrg.y);
    return ClampDev(MapAxis(y, st.wOrg.y, OutWExt().cy, OutVOrg().y, OutVExt().cy));
}
int DcImpl::XToLog(int x) const
{
    if (!Scaled()) return ClampDev((long long)x - st.vOrg.x + st.wOrg.x);
    return ClampDev(MapAxis(x, OutVOrg().x, OutVExt().cx, st.wOrg.x, OutWExt().cx));
}
int DcImpl::YToLog(int y) const
{
    if (!Scaled()) return ClampDev((long long)y - st.vOrg.y + st.wOrg.y);
    return ClampDev(MapAxis(y, OutVOrg().y, OutVExt().cy, st.wOrg.y, OutWExt().cy));
}
// Lengths take no part in the origins and use absolute extents, so a positive height stays
// positive even where the y axis points up.
int DcImpl::WidthToDev(int n) const { return Scaled() ? MulDiv(n, std::abs(OutVExt().cx), std::abs(OutWExt().cx)) : n; }
int DcImpl::HeightToDev(int n) const { return Scaled() ? MulDiv(n, std::abs(OutVExt().cy), std::abs(OutWExt().cy)) : n; }
int DcImpl::WidthToLog(int n) const { return Scaled() ? MulDiv(n, std::abs(OutWExt().cx), std::abs(OutVExt().cx)) : n; }
int DcImpl::HeightToLog(int n) const { return Scaled() ? MulDiv(n, std::abs(OutWExt().cy), std::abs(OutVExt().cy)) : n; }

// A negative extent turns edges around: in MM_LOMETRIC at 96 dpi, top 0 and bottom 100 become 0
// and -38. The swaps put the smaller edge first again.
QRect DcImpl::RectToDev(int l, int t, int r, int b) const
{
    int x1 = XToDev(l), x2 = XToDev(r), y1 = YToDev(t), y2 = YToDev(b);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return ToQRect(x1, y1, x2, y2);
}

// Width 0 and a missing pen count as one pixel, and scaling down never makes a line vanish: width
// 1 at 1/4 rounds to 0 and is raised to 1.
int DcImpl::PenWidthDev(const GdiPen* p) const
{
    if (!p || p->nWidth <= 0) return 1;
    int w = std::abs(WidthToDev(p->nWidth));
    return std::max(1, w);
}

// ---- DcImpl: objects ----

HGDIOBJ DcImpl::Select(HGDIOBJ h, HGDIOBJ& slot)
{
    HGDIOBJ old = slot;
    // Selecting the same object again must leave its count alone, since the slot holds just one
    // reference.
    if (h == old) return old;
    GdiAddRef(h);
    slot = h;
    // An object deleted while selected goes now; its handle is not handed back.
    bool bGoes = old && !old->m_bStock && old->m_bDeletePending.load() && old->m_nSelected.load() == 1;
    // The release may free the old object, so whether it is going was decided beforehand: deletion
    // is pending and this slot holds the last selection.
    GdiRelease(old);
    return bGoes ? nullptr : old;
}

// Takes a reference on each object of a state, so a saved state keeps its objects even after
// others are selected. Each call needs a matching DropState.
void DcImpl::HoldState(const DcState& s)
{
    GdiAddRef(s.hPen);
    GdiAddRef(s.hBrush);
    GdiAddRef(s.hFont);
    GdiAddRef(s.hBitmap);
}

void DcImpl::DropState(const DcState& s)
{
    GdiRelease(s.hPen);
    GdiRelease(s.hBrush);
    GdiRelease(s.hFont);
    GdiRelease(s.hBitmap);
}

// ---- CDC ----

CDC::CDC() : m_p(std::make_unique<DcImpl>())
{
    // The handle is the object's own address, which FromHandle casts back. It is therefore valid
    // only while this object lives, and the object cannot be copied or moved.
    m_hDC = reinterpret_cast<HDC>(this);
    m_hAttribDC = m_hDC;
    m_p->st.hPen = GetStockObject(BLACK_PEN);
    m_p->st.hBrush = GetStockObject(WHITE_BRUSH);
    m_p->st.hFont = GetStockObject(SYSTEM_FONT);
}

CDC::~CDC()
{
    // Comes first so that pending painter work is finished and reported while the bitmap is still
    // held.
    DetachSurface();
    for (const DcState& s : m_p->saved) m_p->DropState(s);
    m_p->saved.clear();
    m_p->DropState(m_p->st);
}

CDC* CDC::FromHandle(HDC hDC)
{
    return reinterpret_cast<CDC*>(hDC);
}

// The source context only supplies device measurements; its pens, colours and mapping are not
// taken over. A null source means the screen's measurements.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    DetachSurface();
    // A memory context made for a printer measures as the printer does.
    m_p->bDeviceCaps = pDC && pDC->m_p->bDeviceCaps;
    if (m_p->bDeviceCaps) m_p->caps = pDC->m_p->caps;
    m_p->kind = DcImpl::kMemory;
    m_p->Select(DefaultBitmap(), m_p->st.hBitmap);
    m_p->ClipChanged();
    return TRUE;
}

BOOL CDC::ResetDC(const DEVMODE*) { return FALSE; }

// Lets the surface go but keeps the object, its pens and its saved states, so the context can be
// given a new surface. The DeleteDC function taking a handle destroys the object itself.
BOOL CDC::DeleteDC()
{
    DetachSurface();
    return TRUE;
}

// The image is borrowed, not owned. A null image just leaves the context without a surface.
void CDC::AttachImage(QImage* pImage, std::function<void(const CRect&)> fnChanged)
{
    DetachSurface();
    if (!pImage) return;
    // An image in another format is converted in place in the caller's object, so pointers to its
    // former pixels must not be used afterwards.
    if (pImage->format() != QImage::Format_RGB32 && pImage->format() != QImage::Format_ARGB32 &&
        pImage->format() != QImage::Format_ARGB32_Premultiplied && pImage->format() != QImage::Format_BGR888)
        *pImage = pImage->convertToFormat(QImage::Format_RGB32);
    m_p->kind = DcImpl::kImage;
    m_p->bDeviceCaps = false;
    m_p->pImage = pImage;
    m_p->fnChanged = std::move(fnChanged);
    m_p->ClipChanged();
}

// The painter is borrowed too; detaching forgets it without ending it. From here on the device
// measurements come from caps.
void CDC::AttachPainter(QPainter* pPainter, const GdiDeviceCaps& caps)
{
    DetachSurface();
    if (!pPainter) return;
    m_p->kind = DcImpl::kPainter;
    m_p->pExtPainter = pPainter;
    m_p->caps = caps;
    m_p->bDeviceCaps = true;
    m_bPrinting = caps.nTechnology == DT_RASPRINTER;
    m_p->ClipChanged();
}

// Call this before anyone else reads or shows the pixels.
void CDC::Flush()
{
    m_p->EndPainter();
    if (m_p->fnChanged && !m_p->dirty.isEmpty()) {
        QRect d = m_p->dirty;
        // Cleared before the callback runs, so drawing done inside it is gathered for the next
        // flush and not wiped out.
        m_p->dirty = QRect();
        m_p->fnChanged(CRect(FromQRect(d)));
    }
}

void CDC::DetachSurface()
{
    // Must precede the rest: it needs the listener that is dropped below, and the painter has to
    // end before its bitmap is released.
    Flush();
    m_p->Select(nullptr, m_p->st.hBitmap);
    m_p->kind = DcImpl::kNone;
    m_p->pImage = nullptr;
    m_p->pExtPainter = nullptr;
    m_p->fnChanged = nullptr;
    m_p->bVisValid = false;
}

// The region is copied, so the caller may change or delete it afterwards. Null, or a CRgn without
// a region, lifts the limit.
void CDC::SetSystemClip(const CRgn* pRgn)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    m_p->bSysClip = g != nullptr;
    m_p->sysClip = g ? g->rgn : QRegion();
    m_p->ClipChanged();
}

QImage* CDC::GetSurfaceImage() const
{
    // Finishes the kept painter so the caller sees complete pixels and can open a painter of its
    // own; Qt allows one at a time on an image.
    m_p->EndPainter();
    return m_p->TargetImage();
}

// ---- selection ----

HGDIOBJ CDC::SelectObject(HGDIOBJ h)
{
    if (!h) return nullptr;
    switch (h->m_nObjType) {
    case OBJ_PEN: return m_p->Select(h, m_p->st.hPen);
    case OBJ_BRUSH: return m_p->Select(h, m_p->st.hBrush);
    case OBJ_FONT: return m_p->Select(h, m_p->st.hFont);
    case OBJ_BITMAP: {
        // Only memory contexts accept a bitmap; for the others the surface comes from the attach
        // calls.
        if (m_p->kind != DcImpl::kMemory) return nullptr;
        // The painter is open on the bitmap about to be replaced, so it must end before that one
        // can be released.
        m_p->EndPainter();
        HGDIOBJ old = m_p->Select(h, m_p->st.hBitmap);
        m_p->ClipChanged();
        return old;
    }
    // A region is copied into the clip, not held as a selected object, and the result is a region
    // type squeezed into a handle.
    case OBJ_REGION: return (HGDIOBJ)(intptr_t)SelectClipRgn(CRgn::FromHandle((HRGN)h));
    default: return nullptr;
    }
}

CPen* CDC::SelectObject(CPen* pPen) { return pPen ? CPen::FromHandle((HPEN)SelectObject(pPen->m_hObject)) : nullptr; }
CBrush* CDC::SelectObject(CBrush* pBrush) { return pBrush ? CBrush::FromHandle((HBRUSH)SelectObject(pBrush->m_hObject)) : nullptr; }
CFont* CDC::SelectObject(CFont* pFont) { return pFont ? CFont::FromHandle((HFONT)SelectObject(pFont->m_hObject)) : nullptr; }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return pBitmap ? CBitmap::FromHandle((HBITMAP)SelectObject(pBitmap->m_hObject)) : nullptr; }
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!pObject || !pObject->m_hObject) return nullptr;
    // Regions are turned away because their result is a number, which FromHandle would take for an
    // object.
    if (pObject->m_hObject->m_nObjType == OBJ_REGION) return nullptr;
    return CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ h = GetStockObject(nIndex);
    return h ? CGdiObject::FromHandle(SelectObject(h)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)m_p->st.hPen); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)m_p->st.hBrush); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)m_p->st.hFont); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)m_p->st.hBitmap); }

// ---- state ----

int CDC::SaveDC()
{
    // The copy pushed next owns these references, separate from those of the current state. The
    // returned level counts from 1.
    m_p->HoldState(m_p->st);
    m_p->saved.push_back(m_p->st);
    return (int)m_p->saved.size();
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    int n = (int)m_p->saved.size();
    // Negative numbers count back from the latest save: with three saved, -1 means 3 and -3 means
    // 1. Zero and levels that do not exist fail and change nothing.
    int target = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (target < 1 || target > n) return FALSE;
    m_p->EndPainter();
    // Saves made after the target are discarded, leaving the target on top.
    while ((int)m_p->saved.size() > target) {
        m_p->DropState(m_p->saved.back());
        m_p->saved.pop_back();
    }
    m_p->DropState(m_p->st);
    // The references held by the saved copy pass to the current state, so the pop neither adds nor
    // drops any.
    m_p->st = m_p->saved.back();
    m_p->saved.pop_back();
    m_p->ClipChanged();
    return TRUE;
}

// The top byte is masked off, leaving only the three colour bytes.
COLORREF CDC::SetTextColor(COLORREF c) { COLORREF o = m_p->st.crText; m_p->st.crText = c & 0xFFFFFF; return o; }
COLORREF CDC::GetTextColor() const { return m_p->st.crText; }
COLORREF CDC::SetBkColor(COLORREF c) { COLORREF o = m_p->st.crBk; m_p->st.crBk = c & 0xFFFFFF; return o; }
COLORREF CDC::GetBkColor() const { return m_p->st.crBk; }

int CDC::SetBkMode(int nBkMode)
{
    // An unknown mode returns 0 and keeps the present one; the raster operation and stretch mode
    // setters below do likewise.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) return 0;
    int o = m_p->st.nBkMode;
    m_p->st.nBkMode = nBkMode;
    return o;
}
int CDC::GetBkMode() const { return m_p->st.nBkMode; }

int CDC::SetROP2(int nDrawMode)
{
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) return 0;
    int o = m_p->st.nRop2;
    m_p->st.nRop2 = nDrawMode;
    return o;
}
int CDC::GetROP2() const { return m_p->st.nRop2; }

int CDC::SetStretchBltMode(int nStretchMode)
{
    if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE) return 0;
    int o = m_p->st.nStretch;
    m_p->st.nStretch = nStretchMode;
    return o;
}
int CDC::GetStretchBltMode() const { return m_p->st.nStretch; }

UINT CDC::SetTextAlign(UINT nFlags) { UINT o = m_p->st.nAlign; m_p->st.nAlign = nFlags; return o; }
UINT CDC::GetTextAlign() const { return m_p->st.nAlign; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    CPoint o(m_p->st.brushOrg);
    m_p->st.brushOrg = POINT{x, y};
    return o;
}

// Answers from the caps for a printer, or for a memory context made from one, and from the screen
// otherwise.
int CDC::GetDeviceCaps(int nIndex) const
{
    const DcImpl& d = *m_p;
    bool printer = d.bDeviceCaps;
    int dpiX = printer ? d.caps.nLogPixelsX : GdiScreenDpi();
    int dpiY = printer ? d.caps.nLogPixelsY : GdiScreenDpi();
    CSize scr = ScreenSize();
    int horz = printer ? d.caps.nHorzRes : scr.cx;
    int vert = printer ? d.caps.nVertRes : scr.cy;
    switch (nIndex) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? d.caps.nTechnology : DT_RASDISPLAY;
    // Size in millimetres from pixels and resolution: 1920 pixels at 96 dpi give 508.
    case HORZSIZE: return dpiX > 0 ? (int)std::lround(horz * 25.4 / dpiX) : 0;
    case VERTSIZE: return dpiY > 0 ? (int)std::lround(vert * 25.4 / dpiY) : 0;
    case HORZRES: return horz;
    case VERTRES: return vert;
    case DESKTOPHORZRES: return horz;
    case DESKTOPVERTRES: return vert;
    case BITSPIXEL: return printer ? d.caps.nBitsPixel : 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH: return printer ? d.caps.nPhysicalWidth : 0;
    case PHYSICALHEIGHT: return printer ? d.caps.nPhysicalHeight : 0;
    case PHYSICALOFFSETX: return printer ? d.caps.nPhysicalOffsetX : 0;
    case PHYSICALOFFSETY: return printer ? d.caps.nPhysicalOffsetY : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return printer ? 0 : 60;
    default: return 0;
    }
}

// ---- mapping ----

int CDC::SetMapMode(int nMapMode)
{
    if (nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC) return 0;
    int o = m_p->st.nMapMode;
    DcState& s = m_p->st;
    s.nMapMode = nMapMode;
    // The metric extents are fixed from the resolution at this moment; attaching another device
    // later does not recompute them, so attach first and set the mode afterwards.
    int dx = GetDeviceCaps(LOGPIXELSX), dy = GetDeviceCaps(LOGPIXELSY);
    // One inch of logical units maps to one inch of pixels: MM_LOMETRIC at 96 dpi maps 254 units
    // to 96. The negative y extent makes y grow upwards.
    auto metric = [&](int perInch) { s.wExt = SIZE{perInch, perInch}; s.vExt = SIZE{dx, -dy}; };
    switch (nMapMode) {
    case MM_TEXT: s.wExt = SIZE{1, 1}; s.vExt = SIZE{1, 1}; break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC:
        // Coming from a fixed mode, the extents start at 1:1; between the two free modes they are
        // kept.
        if (o != MM_ISOTROPIC && o != MM_ANISOTROPIC) { s.wExt = SIZE{1, 1}; s.vExt = SIZE{1, 1}; }
        break;
    default: break;
    }
    return o;
}
int CDC::GetMapMode() const { return m_p->st.nMapMode; }

CPoint CDC::SetWindowOrg(int x, int y) { CPoint o(m_p->st.wOrg); m_p->st.wOrg = POINT{x, y}; return o; }
CPoint CDC::GetWindowOrg() const { return CPoint(m_p->st.wOrg); }
CPoint CDC::OffsetWindowOrg(int w, int h) { CPoint o(m_p->st.wOrg); m_p->st.wOrg.x += w; m_p->st.wOrg.y += h; return o; }
CPoint CDC::SetViewportOrg(int x, int y) { CPoint o(m_p->st.vOrg); m_p->st.vOrg = POINT{x, y}; return o; }
CPoint CDC::GetViewportOrg() const { return CPoint(m_p->st.vOrg); }
CPoint CDC::OffsetViewportOrg(int w, int h) { CPoint o(m_p->st.vOrg); m_p->st.vOrg.x += w; m_p->st.vOrg.y += h; return o; }

// The isotropic mode keeps one unit the same length both ways by narrowing the viewport.
static void FixIsotropic(DcState& s)
{
    if (s.nMapMode != MM_ISOTROPIC || s.wExt.cx == 0 || s.wExt.cy == 0) return;
    // Only the axis with the larger scale shrinks, and its sign is kept: window 100 x 100 with
    // viewport 400 x 200 gives scales 4 and 2, so the viewport width becomes 200.
    double sx = std::fabs((double)s.vExt.cx / s.wExt.cx), sy = std::fabs((double)s.vExt.cy / s.wExt.cy);
    if (sx > sy) {
        int v = (int)std::lround(std::fabs((double)s.wExt.cx) * sy);
        s.vExt.cx = s.vExt.cx < 0 ? -v : v;
    } else if (sy > sx) {
        int v = (int)std::lround(std::fabs((double)s.wExt.cy) * sx);
        s.vExt.cy = s.vExt.cy < 0 ? -v : v;
    }
}

// Takes effect only in the isotropic and anisotropic modes; elsewhere it returns the extent
// unchanged. Zero is refused with an empty size because extents serve as divisors. In the
// isotropic mode set the window before the viewport, since each call narrows the viewport against
// the extents then in force.
CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize o(m_p->st.wExt);
    if (m_p->st.nMapMode != MM_ISOTROPIC && m_p->st.nMapMode != MM_ANISOTROPIC) return o;
    if (cx == 0 || cy == 0) return CSize();
    m_p->st.wExt = SIZE{cx, cy};
    FixIsotropic(m_p->st);
    return o;
}
CSize CDC::GetWindowExt() const { return CSize(m_p->st.wExt); }

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize o(m_p->st.vExt);
    if (m_p->st.nMapMode != MM_ISOTROPIC && m_p->st.nMapMode != MM_ANISOTROPIC) return o;
    if (cx == 0 || cy == 0) return CSize();
    m_p->st.vExt = SIZE{cx, cy};
    FixIsotropic(m_p->st);
    return o;
}
CSize CDC::GetViewportExt() const { return CSize(m_p->st.vExt); }

// The mapping's own device units: under a preview's output scale, still the printer's.
static int MapAttr(const DcImpl& d, int v, bool bX, bool bToDev)
{
    const DcState& s = d.st;
    const int wo = bX ? s.wOrg.x : s.wOrg.y, vo = bX ? s.vOrg.x : s.vOrg.y;
    if (s.nMapMode == MM_TEXT) return ClampDev(bToDev ? (long long)v - wo + vo : (long long)v - vo + wo);
    const int we = bX ? s.wExt.cx : s.wExt.cy, ve = bX ? s.vExt.cx : s.vExt.cy;
    // Going back to logical units is the same formula with window and viewport exchanged.
    return ClampDev(bToDev ? MapAxis(v, wo, we, vo, ve) : MapAxis(v, vo, ve, wo, we));
}

void CDC::LPtoDP(LPPOINT p, int n) const
{
    for (int i = 0; p && i < n; i++) { p[i].x = MapAttr(*m_p, p[i].x, true, true); p[i].y = MapAttr(*m_p, p[i].y, false, true); }
}
// Edges are converted one by one and not reordered, so where y points up the top may come out
// greater than the bottom.
void CDC::LPtoDP(LPRECT r) const
{
    if (!r) return;
    r->left = MapAttr(*m_p, r->left, true, true); r->right = MapAttr(*m_p, r->right, true, true);
    r->top = MapAttr(*m_p, r->top, false, true); r->bottom = MapAttr(*m_p, r->bottom, false, true);
}
// A size ignores origins and axis direction; MM_TEXT leaves it as it is.
void CDC::LPtoDP(SIZE* s) const
{
    if (!s || m_p->st.nMapMode == MM_TEXT) return;
    s->cx = MulDiv(s->cx, std::abs(m_p->st.vExt.cx), std::abs(m_p->st.wExt.cx));
    s->cy = MulDiv(s->cy, std::abs(m_p->st.vExt.cy), std::abs(m_p->st.wExt.cy));
}
void CDC::DPtoLP(LPPOINT p, int n) const
{
    for (int i = 0; p && i < n; i++) { p[i].x = MapAttr(*m_p, p[i].x, true, false); p[i].y = MapAttr(*m_p, p[i].y, false, false); }
}
void CDC::DPtoLP(LPRECT r) const
{
    if (!r) return;
    r->left = MapAttr(*m_p, r->left, true, false); r->right = MapAttr(*m_p, r->right, true, false);
    r->top = MapAttr(*m_p, r->top, false, false); r->bottom = MapAttr(*m_p, r->bottom, false, false);
}
void CDC::DPtoLP(SIZE* s) const
{
    if (!s || m_p->st.nMapMode == MM_TEXT) return;
    s->cx = MulDiv(s->cx, std::abs(m_p->st.wExt.cx), std::abs(m_p->st.vExt.cx));
    s->cy = MulDiv(s->cy, std::abs(m_p->st.wExt.cy), std::abs(m_p->st.vExt.cy));
}

// ---- clipping ----

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SelectClipRgn(pRgn, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    GdiRegion* g = pRgn ? AsRegion(pRgn->m_hObject) : nullptr;
    DcState& s = m_p->st;
    // Copying null removes the clip region; the other modes need a region and report ERROR without
    // one.
    if (nMode == RGN_COPY) {
        s.bClip = g != nullptr;
        s.clip = g ? g->rgn : QRegion();
    } else {
        if (!g) return ERROR;
        // With no clip set, the whole surface stands in for it: RGN_DIFF with the left 10 columns
        // of a 100-wide surface leaves columns 10 to 99.
        QRegion cur = s.bClip ? s.clip : QRegion(m_p->Bounds());
        switch (nMode) {
        case RGN_AND: s.clip = s.bClip ? cur & g->rgn : g->rgn; break;
        case RGN_OR: s.clip = s.bClip ? cur | g->rgn : g->rgn; break;
        case RGN_XOR: s.clip = cur ^ g->rgn; break;
        case RGN_DIFF: s.clip = cur - g->rgn; break;
        // Leaves before anything is changed, so an unknown mode keeps the old clip.
        default: return ERROR;
        }
        s.bClip = true;
    }
    m_p->ClipChanged();
    // The type describes what can really be drawn on, after the bounds and system clip, not the
    // clip region alone.
    return GdiRegionType(m_p->Visible());
}

// Takes logical coordinates, unlike the region calls. Without a clip it cuts the rectangle out of
// the whole surface.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DcState& s = m_p->st;
    QRect r = m_p->RectToDev(x1, y1, x2, y2);
    s.clip = (s.bClip ? s.clip : QRegion(m_p->Bounds())) - QRegion(r);
    s.bClip = true;
    m_p->ClipChanged();
    return GdiRegionType(m_p->Visible());
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DcState& s = m_p->st;
    QRect r = m_p->RectToDev(x1, y1, x2, y2);
    // With no clip set the rectangle becomes the clip by itself; Visible still trims it to the
    // surface.
    s.clip = s.bClip ? s.clip & QRegion(r) : QRegion(r);
    s.bClip = true;
    m_p->ClipChanged();
    return GdiRegionType(m_p->Visible());
}

int CDC::OffsetClipRgn(int x, int y)
{
    DcState& s = m_p->st;
    if (s.bClip) {
        // Logical offsets, as lengths in device units.
        s.clip.translate(m_p->WidthToDev(x), m_p->HeightToDev(y));
        m_p->ClipChanged();
    }
    return GdiRegionType(m_p->Visible());
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    const QRegion& v = m_p->Visible();
    if (!lpRect) return GdiRegionType(v);
    if (v.isEmpty()) {
        *lpRect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const RECT dev = FromQRect(v.boundingRect());
    CRect r(m_p->XToLog(dev.left), m_p->YToLog(dev.top), m_p->XToLog(dev.right), m_p->YToLog(dev.bottom));
    // Needed where an axis is mirrored, as the converted edges then come out in reverse order.
    r.NormalizeRect();
    *lpRect = r;
    return GdiRegionType(v);
}

// Hands out only the region set through the clip calls, in device pixels, without the surface
// bounds or the system clip.
int CDC::GetClipRgn(CRgn* pRgn) const
{
    if (!pRgn || !m_p->st.bClip) return 0;
    GdiRegion* g = AsRegion(pRgn->m_hObject);
    if (!g) {
        // A CRgn that holds no region yet gets an empty one to receive the copy.
        pRgn->CreateRectRgn(0, 0, 0, 0);
        g = AsRegion(pRgn->m_hObject);
    }
    g->rgn = m_p->st.clip;
    return 1;
}

// Takes logical coordinates and tests the pixel against everything that limits drawing, the system
// clip included.
BOOL CDC::PtVisible(int x, int y) const
{
    return m_p->Visible().contains(QPoint(m_p->XToDev(x), m_p->YToDev(y)));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    if (!lpRect) return FALSE;
    return m_p->Visible().intersects(m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom));
}

// ---- printing: the printer layer's contexts override these ----

int CDC::StartDoc(LPCTSTR) { return m_p->kind == DcImpl::kPainter ? 1 : -1; }
// Only a context drawing through a painter reports success here; the others answer -1.
int CDC::EndDoc() { return m_p->kind == DcImpl::kPainter ? 1 : -1; }
int CDC::AbortDoc() { return m_p->kind == DcImpl::kPainter ? 1 : -1; }
int CDC::StartPage() { return m_p->kind == DcImpl::kPainter ? 1 : -1; }
int CDC::EndPage() { return m_p->kind == DcImpl::kPainter ? 1 : -1; }

// ---- handle calls ----

HDC CreateCompatibleDC(HDC hdc)
{
    // The new object belongs to the handle, so it leaks unless DeleteDC is called. A null hdc asks
    // for one compatible with the screen.
    CDC* p = new CDC;
    p->CreateCompatibleDC(CDC::FromHandle(hdc));
    return p->GetSafeHdc();
}

BOOL DeleteDC(HDC hdc)
{
    // Deletes the object behind the handle, so a CDC on the stack or inside another object must
    // not be passed. Null does nothing and returns FALSE.
    delete CDC::FromHandle(hdc);
    return hdc != nullptr;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    CDC* p = CDC::FromHandle(hdc);
    return p ? p->SelectObject(h) : nullptr;
}

BOOL BitBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    CDC* p = CDC::FromHandle(hdcDest);
    return p ? p->BitBlt(x, y, cx, cy, CDC::FromHandle(hdcSrc), x1, y1, rop) : FALSE;
}

int GetDeviceCaps(HDC hdc, int nIndex)
{
    CDC* p = CDC::FromHandle(hdc);
    return p ? p->GetDeviceCaps(nIndex) : 0;
}
