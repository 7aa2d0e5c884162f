/*
 * Creates, hands out, describes and frees the objects behind the drawing handles, and ties them to
 * their C++ wrappers. A handle comes from a create function or the stock table and is normally
 * passed to Attach, which makes the wrapper its owner. Contexts count their selections through
 * GdiAddRef and GdiRelease, and DeleteObject reads that count to free at once or leave the freeing
 * to the last release. FromHandle goes the other way, from a handle to its owner or to a temporary
 * wrapper stored on the handle. Stock objects stay outside counting, owning and freeing.
 */
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Rgn.h"
#include "platform/gdi/private/GdiInternal.h"
#include <cstring>
#include <mutex>

HGDIOBJ__::~HGDIOBJ__()
{
    // A temporary wrapper has m_bTemporary set, so its destructor does not try to delete this
    // handle a second time.
    delete m_pTempWrapper;
}

// Works on magnitudes and puts the sign back at the end, so halves move away from zero on both
// sides: 7 x 1 / 2 gives (7 + 1) / 2 = 4, and -7 x 1 / 2 gives -4. A quotient that does not fit an
// int also returns -1, which cannot be told from a true result of -1.
int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // The product of two ints fits 64 bits, so only the quotient needs a range check.
    long long n = (long long)a * b;
    bool neg = (n < 0) != (c < 0);
    unsigned long long un = (unsigned long long)(n < 0 ? -n : n);
    // Widened before the sign change, because the negative of INT_MIN does not fit an int.
    unsigned long long uc = (unsigned long long)(c < 0 ? -(long long)c : c);
    unsigned long long q = (un + uc / 2) / uc;
    long long r = neg ? -(long long)q : (long long)q;
    if (r > INT32_MAX || r < INT32_MIN) return -1;
    return (int)r;
}

static void FreeHandle(HGDIOBJ h)
{
    delete h;
}

void GdiAddRef(HGDIOBJ h)
{
    // Stock objects are not counted; GdiRelease skips them as well, so the two stay in balance.
    if (h && !h->m_bStock) h->m_nSelected.fetch_add(1);
}

// Must be paired with an earlier GdiAddRef. The handle may be gone on return, so the caller must
// not use it afterwards unless it knows of another holder.
void GdiRelease(HGDIOBJ h)
{
    if (!h || h->m_bStock) return;
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder.
    if (h->m_nSelected.fetch_sub(1) == 1 && h->m_bDeletePending.load()) FreeHandle(h);
}

// TRUE means the request was accepted, not that the memory is gone: a stock object is left as it
// is, and a selected one lives on until it is released.
BOOL DeleteObject(HGDIOBJ h)
{
    if (!h) return FALSE;
    if (h->m_bStock) return TRUE;
    if (h->m_nSelected.load() > 0) {
        // Still selected somewhere: freed when the last context lets it go.
        h->m_bDeletePending.store(true);
        // Looks at the count again, since the last context may have let go between the first test
        // and the store, when GdiRelease saw no pending flag and freed nothing.
        if (h->m_nSelected.load() == 0 && h->m_bDeletePending.exchange(false)) FreeHandle(h);
        return TRUE;
    }
    FreeHandle(h);
    return TRUE;
}

// ---- stock objects ----

static HGDIOBJ MakeStock(int nIndex)
{
    // Stays null only for an index without an object, such as 9 or DEFAULT_PALETTE, which take the
    // default branch.
    HGDIOBJ h = nullptr;
    auto pen = [](UINT style, COLORREF c) { auto* p = new GdiPen; p->m_nObjType = OBJ_PEN; p->nStyle = style; p->crColor = c; return p; };
    auto brush = [](UINT style, COLORREF c) { auto* b = new GdiBrush; b->m_nObjType = OBJ_BRUSH; b->nStyle = style; b->crColor = c; return b; };
    auto font = [](const char* face, int height, int pitch) {
        auto* f = new GdiFont;
        f->m_nObjType = OBJ_FONT;
        f->lf.lfHeight = height;
        f->lf.lfWeight = FW_NORMAL;
        f->lf.lfPitchAndFamily = (BYTE)pitch;
        // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the
        // name keeps its terminator.
        std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
        return f;
    };
    switch (nIndex) {
    case WHITE_BRUSH: h = brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: h = brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: h = brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: h = brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: h = brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: h = brush(BS_NULL, 0); break;
    case WHITE_PEN: h = pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: h = pen(PS_SOLID, 0); break;
    case NULL_PEN: h = pen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    // A negative lfHeight asks for the character height without internal leading, a positive one
    // for the cell height.
    case SYSTEM_FIXED_FONT: h = font("Courier New", -13, FIXED_PITCH); break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: h = font("MS Sans Serif", -11, VARIABLE_PITCH); break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: h = font("System", -16, VARIABLE_PITCH); break;
    default: return nullptr;
    }
    // Set before the handle is handed out, because this flag is what keeps DeleteObject from
    // freeing an object everyone shares.
    h->m_bStock = true;
    return h;
}

// The first call builds the whole table and concurrent first callers wait for it; later calls only
// look up. The same index therefore gives the same handle each time, or null where there is no
// object.
HGDIOBJ GetStockObject(int nIndex)
{
    static HGDIOBJ s_stock[DEFAULT_GUI_FONT + 1];
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        for (int i = 0; i <= DEFAULT_GUI_FONT; i++) s_stock[i] = MakeStock(i);
    });
    if (nIndex < 0 || nIndex > DEFAULT_GUI_FONT) return nullptr;
    return s_stock[nIndex];
}

DWORD GetObjectType(HGDIOBJ h)
{
    return h ? (DWORD)h->m_nObjType : 0;
}

// A null lpObject asks for the size needed. A buffer that is too small gets nothing and the result
// is 0, as it is for a null handle or a type without a case here, such as a region.
int GetObject(HGDIOBJ h, int nCount, LPVOID lpObject)
{
    if (!h) return 0;
    switch (h->m_nObjType) {
    case OBJ_PEN: {
        auto* p = static_cast<GdiPen*>(h);
        if (!lpObject) return (int)sizeof(LOGPEN);
        if (nCount < (int)sizeof(LOGPEN)) return 0;
        // The pen has a single width, so it goes into x and y stays 0.
        LOGPEN lp{p->nStyle, {p->nWidth, 0}, p->crColor};
        std::memcpy(lpObject, &lp, sizeof lp);
        return (int)sizeof lp;
    }
    case OBJ_BRUSH: {
        auto* b = static_cast<GdiBrush*>(h);
        if (!lpObject) return (int)sizeof(LOGBRUSH);
        if (nCount < (int)sizeof(LOGBRUSH)) return 0;
        LOGBRUSH lb{b->nStyle, b->crColor, (ULONG_PTR)b->nHatch};
        std::memcpy(lpObject, &lb, sizeof lb);
        return (int)sizeof lb;
    }
    case OBJ_FONT: {
        auto* f = static_cast<GdiFont*>(h);
        if (!lpObject) return (int)sizeof(LOGFONT);
        if (nCount < (int)sizeof(LOGFONT)) return 0;
        std::memcpy(lpObject, &f->lf, sizeof(LOGFONT));
        return (int)sizeof(LOGFONT);
    }
    case OBJ_BITMAP: {
        auto* b = static_cast<GdiBitmap*>(h);
        BITMAP bm{};
        bm.bmWidth = b->nWidth;
        bm.bmHeight = b->nHeight;
        bm.bmPlanes = 1;
        // The default bitmap of a memory context is reported as monochrome, 1 bit per pixel with
        // 2-byte rows, whatever depth it is stored in.
        bm.bmBitsPixel = (WORD)(b->bDefault ? 1 : b->nBitsPixel);
        bm.bmWidthBytes = b->bDefault ? 2 : b->nStride;
        // Only a DIB section exposes its pixels; the pointer refers to the bitmap's own memory and
        // is valid only while the bitmap lives.
        bm.bmBits = b->bDibSection ? b->pBits : nullptr;
        if (!lpObject) return b->bDibSection ? (int)sizeof(DIBSECTION) : (int)sizeof(BITMAP);
        // A DIB section asked for with room for only a BITMAP falls through and gets just that
        // part.
        if (b->bDibSection && nCount >= (int)sizeof(DIBSECTION)) {
            DIBSECTION ds{};
            ds.dsBm = bm;
            ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            ds.dsBmih.biWidth = b->nWidth;
            // The sign carries the row order: 2 rows give 2 when bottom-up and -2 when top-down.
            ds.dsBmih.biHeight = b->bBottomUp ? b->nHeight : -b->nHeight;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = (WORD)b->nBitsPixel;
            ds.dsBmih.biCompression = BI_RGB;
            // Uses the padded stride: 3 pixels of 24 bits take 9 bytes, padded to 12, so 2 rows
            // give 24.
            ds.dsBmih.biSizeImage = (DWORD)(b->nStride * b->nHeight);
            std::memcpy(lpObject, &ds, sizeof ds);
            return (int)sizeof ds;
        }
        if (nCount < (int)sizeof(BITMAP)) return 0;
        std::memcpy(lpObject, &bm, sizeof bm);
        return (int)sizeof bm;
    }
    default: return 0;
    }
}

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor)
{
    // Only the low four bits choose the style, so PS_GEOMETRIC | PS_DASH passes as 1, while 7 to
    // 15 are refused.
    if ((nStyle & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
    auto* p = new GdiPen;
    p->m_nObjType = OBJ_PEN;
    p->nStyle = (UINT)nStyle;
    p->nWidth = nWidth < 0 ? 0 : nWidth;
    p->crColor = crColor & 0xFFFFFF;
    return p;
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    auto* b = new GdiBrush;
    b->m_nObjType = OBJ_BRUSH;
    b->nStyle = BS_SOLID;
    b->crColor = crColor & 0xFFFFFF;
    return b;
}

// ---- CGdiObject ----

CGdiObject::~CGdiObject()
{
    // A temporary wrapper is destroyed by its handle or by TempWrapper, and neither wants the
    // handle freed from here.
    if (!m_bTemporary) DeleteObject();
}

// A wrapper for a handle no object owns; it lives as long as the handle. Stock objects are
// shared by every thread, so their wrappers are made under a lock.
static std::mutex s_wrapperMutex;

// Prefers the owner, then the stored wrapper, and makes a new one only when neither is a T. The
// result belongs to the handle, so callers must not delete it or keep it beyond the handle's life.
template <class T>
static T* TempWrapper(HGDIOBJ h)
{
    if (!h) return nullptr;
    std::lock_guard<std::mutex> lock(s_wrapperMutex);
    if (auto* p = dynamic_cast<T*>(h->m_pOwner)) return p;
    if (auto* p = dynamic_cast<T*>(h->m_pTempWrapper)) return p;
    // A wrapper of another type is replaced, so pointers to it that were handed out earlier become
    // invalid.
    delete h->m_pTempWrapper;
    T* p = new T;
    p->m_hObject = h;
    p->m_bTemporary = true;
    h->m_pTempWrapper = p;
    return p;
}

// Chooses the wrapper class from the type stored in the object, so the result can be cast to CPen,
// CFont and so on.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h) return nullptr;
    switch (h->m_nObjType) {
    case OBJ_PEN: return TempWrapper<CPen>(h);
    case OBJ_BRUSH: return TempWrapper<CBrush>(h);
    case OBJ_FONT: return TempWrapper<CFont>(h);
    case OBJ_BITMAP: return TempWrapper<CBitmap>(h);
    case OBJ_REGION: return TempWrapper<CRgn>(h);
    default: return TempWrapper<CGdiObject>(h);
    }
}
CPen* CPen::FromHandle(HPEN h) { return TempWrapper<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return TempWrapper<CBrush>(h); }
CFont* CFont::FromHandle(HFONT h) { return TempWrapper<CFont>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return TempWrapper<CBitmap>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return TempWrapper<CRgn>(h); }

// Takes ownership of the handle. Null is refused before anything changes, so when a create
// function fails the wrapper keeps its old object.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject) return FALSE;
    // Must run before m_bTemporary is cleared: a temporary wrapper only drops its old handle here,
    // whereas an owner deletes it.
    DeleteObject();
    m_hObject = hObject;
    m_bTemporary = false;
    // A stock object may sit in many wrappers at once, so none is recorded as its owner.
    if (!hObject->m_bStock) hObject->m_pOwner = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    if (h && h->m_pOwner == this) h->m_pOwner = nullptr;
    return h;
}

// Detaches first, so a handle that outlives this call because it is still selected does not point
// back to a wrapper that may be gone.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    HGDIOBJ h = Detach();
    if (m_bTemporary) return FALSE;
    // Attach can turn a temporary wrapper into an owner while the handle still lists it; clearing
    // the link keeps the handle's destructor from deleting this object.
    if (h->m_pTempWrapper == this) h->m_pTempWrapper = nullptr;
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ h = GetStockObject(nIndex);
    return h ? Attach(h) : FALSE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return (UINT)::GetObjectType(m_hObject);
}

// ---- CPen, CBrush ----

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// Takes only the colour from the brush, or makes a PS_NULL pen when the brush is BS_NULL.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int, const DWORD*)
{
    if (!pLogBrush) return FALSE;
    if (pLogBrush->lbStyle == BS_NULL) return Attach(::CreatePen(PS_NULL, 0, 0));
    return Attach(::CreatePen(nPenStyle, nWidth, pLogBrush->lbColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? Attach(::CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor)) : FALSE;
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject((int)sizeof(LOGPEN), pLogPen);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    // Checked before allocating, so a bad index leaves the current brush in place.
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS) return FALSE;
    auto* b = new GdiBrush;
    b->m_nObjType = OBJ_BRUSH;
    b->nStyle = BS_HATCHED;
    b->crColor = crColor & 0xFFFFFF;
    b->nHatch = nIndex;
    return Attach(b);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return FALSE;
    if (lb->lbStyle == BS_NULL) {
        // Built by hand because CreateSolidBrush would set BS_SOLID.
        auto* b = new GdiBrush;
        b->m_nObjType = OBJ_BRUSH;
        b->nStyle = BS_NULL;
        return Attach(b);
    }
    if (lb->lbStyle == BS_HATCHED) return CreateHatchBrush((int)lb->lbHatch, lb->lbColor);
    return CreateSolidBrush(lb->lbColor);
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject((int)sizeof(LOGBRUSH), pLogBrush);
}
