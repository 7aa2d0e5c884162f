/*
 * Turns font descriptions into realized faces with measured metrics. A CFont or HFONT holds only
 * the LOGFONT; the work happens in GdiRealizeFont, which resolves the family through fontconfig,
 * sizes a QFont in pixels and stores its metrics and a 256-entry advance table. Resolved names,
 * size ratios and finished faces are kept in maps shared by all threads under two mutexes. Entries
 * are not removed here, so a returned face pointer stays usable by later drawing and measuring
 * calls.
 */
#include "platform/gdi/Font.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/GdiInternal.h"
#include "platform/base/private/QtString.h"
#include <QFontMetrics>
#include <QFontMetricsF>
#include <fontconfig/fontconfig.h>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

QChar GdiCharOf(unsigned char ch)
{
    static QChar s_table[256];
    static std::once_flag s_once;
    // The table is filled once, on first use, even if several threads arrive together.
    std::call_once(s_once, [] {
        for (int i = 0; i < 256; i++) {
            char c = (char)i;
            // The length is passed because the single character has no terminator. A byte that
            // converts to nothing gets the replacement character, so each entry is set.
            QString s = ToQString(CString(&c, 1));
            s_table[i] = s.isEmpty() ? QChar(0xFFFD) : s.at(0);
        }
    });
    return s_table[ch];
}

// ---- face names through fontconfig ----

static std::mutex s_faceMutex;
// Keyed by requested face, bold and italic; the value is the family fontconfig chose.
static std::map<std::tuple<std::string, bool, bool>, std::string> s_faces;

// Asks fontconfig for the closest family. It normally finds some font even when the requested one
// is absent, so the result may carry another name; if no match is found, the requested name comes
// back unchanged.
static std::string MatchFace(const std::string& face, int nWeight, bool bItalic)
{
    std::string result = face;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return result;
    if (!face.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(nWeight <= 0 ? FW_NORMAL : nWeight));
    FcPatternAddInteger(pat, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch: they apply the configured aliases and fill
    // in the properties left open, such as the family when the face is empty.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* fam = nullptr;
        // The returned string belongs to the match, so it is copied before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            result = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return result;
}

static std::string ResolveFace(const char* pszFace, int nWeight, bool bItalic)
{
    std::string face = pszFace ? std::string(pszFace, strnlen(pszFace, LF_FACESIZE)) : std::string();
    // Old bitmap faces of the platform have no file here; their outline successors stand in.
    if (face == "MS Sans Serif" || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" || face == "System")
        face = "Arial";
    // Weight is reduced to two classes, so 400 and 500 share one cache entry while 600 and 700
    // share the other.
    bool bBold = nWeight >= 600;
    auto key = std::make_tuple(face, bBold, bItalic);
    // Held during the fontconfig query as well, so threads asking for the same face do not repeat
    // the search.
    std::lock_guard<std::mutex> lock(s_faceMutex);
    auto it = s_faces.find(key);
    if (it != s_faces.end()) return it->second;
    std::string found = MatchFace(face, bBold ? FW_BOLD : FW_NORMAL, bItalic);
    s_faces[key] = found;
    return found;
}

CString GdiResolveFaceName(const char* pszFace, int nWeight, BOOL bItalic)
{
    return CString(ResolveFace(pszFace, nWeight, bItalic != 0));
}

BOOL GdiFaceInstalled(const char* pszFace)
{
    if (!pszFace || !*pszFace) return FALSE;
    std::string face(pszFace, strnlen(pszFace, LF_FACESIZE));
    std::string found = MatchFace(face, FW_NORMAL, false);
    auto lower = [](std::string s) {
        for (char& c : s) c = (char)std::tolower((unsigned char)c);
        return s;
    };
    if (lower(found) == lower(face)) return TRUE;
    // These families share the metrics of the faces they replace, so they count as installed.
    static const char* const kCompatible[][2] = {
        {"arial", "liberation sans"}, {"times new roman", "liberation serif"}, {"courier new", "liberation mono"}};
    for (auto& c : kCompatible)
        if (lower(face) == c[0] && lower(found) == c[1]) return TRUE;
    return FALSE;
}

// ---- realized fonts ----

struct FontKey
{
    LOGFONT lf;
    // Compares the raw bytes of the whole structure, so a difference in any field, even
    // escapement, makes a separate entry. The order has no meaning beyond the map.
    bool operator<(const FontKey& o) const { return std::memcmp(&lf, &o.lf, sizeof lf) < 0; }
};

static std::mutex s_fontMutex;
// Faces are held by pointer, so the addresses given to callers do not move as the map grows.
static std::map<FontKey, std::unique_ptr<GdiFontFace>> s_fonts;
static std::map<std::string, double> s_cellRatio;   // em / (ascent + descent), per family and style

static QFont BaseFont(const std::string& family, const LOGFONT& lf)
{
    QFont f(QString::fromStdString(family));
    // Zero or negative weight means normal, and the cap is the highest weight Qt accepts.
    f.setWeight(QFont::Weight(lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);                  // text is placed by whole-pixel advances
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

const GdiFontFace* GdiRealizeFont(const LOGFONT& lfIn)
{
    LOGFONT lf = lfIn;
    // Bytes after the face's end do not make another font.
    size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(lf.lfFaceName + n, 0, LF_FACESIZE - n);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    FontKey key{lf};
    {
        // The lock is released before the slow measuring, so two threads may build the same face;
        // the insertion at the end settles which one is kept.
        std::lock_guard<std::mutex> lock(s_fontMutex);
        auto it = s_fonts.find(key);
        if (it != s_fonts.end()) return it->second.get();
    }
    std::string family = ResolveFace(lf.lfFaceName, lf.lfWeight, lf.lfItalic != 0);
    QFont f = BaseFont(family, lf);
    int em;
    // A negative height gives the em size directly: -16 means 16 pixels.
    if (lf.lfHeight < 0) {
        em = -lf.lfHeight;
    } else {
        // A positive height is the cell height: ascent plus descent.
        std::string rk = family + (lf.lfWeight >= 600 ? "|b" : "|n") + (lf.lfItalic ? "i" : "r");
        double ratio = 0;
        {
            std::lock_guard<std::mutex> lock(s_fontMutex);
            auto it = s_cellRatio.find(rk);
            if (it != s_cellRatio.end()) ratio = it->second;
        }
        if (ratio == 0) {
            QFont probe = f;
            // Measured large and without hinting so that rounding hardly affects the ratio. If
            // ascent and descent add up to 1117, the ratio is about 0.895, and a cell height of 16
            // gives an em of 14.
            probe.setPixelSize(1000);
            probe.setHintingPreference(QFont::PreferNoHinting);
            QFontMetricsF fm(probe);
            double cell = fm.ascent() + fm.descent();
            ratio = cell > 0 ? 1000.0 / cell : 0.87;
            std::lock_guard<std::mutex> lock(s_fontMutex);
            s_cellRatio[rk] = ratio;
        }
        // A height of 0 asks for the default, a cell of 16 pixels.
        int cell = lf.lfHeight == 0 ? 16 : lf.lfHeight;
        em = (int)(cell * ratio + 0.5);
    }
    // Qt needs a pixel size above zero, and tiny cells can round down to 0.
    if (em < 1) em = 1;
    if (em > 16000) em = 16000;
    f.setPixelSize(em);

    auto face = std::make_unique<GdiFontFace>();
    QFontMetrics fm(f);
    if (lf.lfWidth > 0) {
        int avg = fm.averageCharWidth();
        if (avg > 0) {
            // Stretch is a percentage of the natural width: a requested width of 10 against an
            // average of 8 gives 125. The metrics must then be taken again, because the old ones
            // describe the unstretched font.
            f.setStretch(std::max(1, std::min(4000, (int)(lf.lfWidth * 100LL / avg))));
            fm = QFontMetrics(f);
        }
    }
    face->font = f;
    face->lf = lfIn;
    face->nEmPixels = em;
    face->nAscent = fm.ascent();
    face->nDescent = fm.descent();
    // The part of the cell beyond the em: a cell of 18 with an em of 16 leaves 2.
    face->nInternalLeading = std::max(0, face->Height() - em);
    face->nExternalLeading = std::max(0, fm.leading());
    face->nAveCharWidth = fm.averageCharWidth();
    face->nMaxCharWidth = fm.maxWidth();
    face->nWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    // Advances are measured one character at a time, after stretching. The zero byte takes no
    // width.
    for (int i = 0; i < 256; i++) face->anAdvance[i] = i == 0 ? 0 : fm.horizontalAdvance(GdiCharOf((unsigned char)i));

    std::lock_guard<std::mutex> lock(s_fontMutex);
    auto& slot = s_fonts[key];
    // If another thread stored this face first, its copy is kept and the new one is discarded, so
    // pointers already handed out stay valid.
    if (!slot) slot = std::move(face);
    return slot.get();
}

// ---- CFont ----

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf) return nullptr;
    auto* f = new GdiFont;
    f->m_nObjType = OBJ_FONT;
    f->lf = *lplf;
    // Forces a terminator, so a face name filling the whole array can still be read as a string.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return f;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // The leading colons select the global function; without them the method would call itself.
    HFONT h = ::CreateFontIndirect(lpLogFont);
    return h ? Attach(h) : FALSE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // The structure starts zeroed and one byte is left uncopied, so an overlong name is cut but
    // still terminated.
    if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The height is still in tenths of a point here; CreatePointFontIndirect converts it.
    lf.lfHeight = nPointSize;
    if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont) return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to device pixels, truncated, then into the context's logical units.
    POINT pt;
    pt.x = 0;
    int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : GdiScreenDpi();
    // There are 72 points to an inch, so 720 tenths: 120 at 96 dpi gives 16 pixels. The wide type
    // keeps the product from overflowing.
    pt.y = (LONG)((long long)dpi * lf.lfHeight / 720);
    POINT ptOrg = {0, 0};
    if (pDC) {
        // The origin is converted too and subtracted, so that a shifted origin does not count as
        // height.
        pDC->DPtoLP(&pt);
        pDC->DPtoLP(&ptOrg);
    }
    LONG d = pt.y - ptOrg.y;
    // The difference may be negative when the logical y axis points up. Its size is taken and then
    // negated, because a negative height requests an em size.
    lf.lfHeight = -(d < 0 ? -d : d);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject((int)sizeof(LOGFONT), pLogFont);
}
