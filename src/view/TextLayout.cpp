// Character measuring for the text layout: the real fonts of a context, with their advances
// kept per font and size, and the fixed metrics of the layout tests.
#include "src/view/TextLayout.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Font.h"
#include <cstring>
#include <map>
#include <string>
#include <tuple>

BOOL CreateLayoutFont(CDC* pDC, const LOGFONT& lf, CFont& font)
{
    // Works on a copy, so the caller's record keeps its tenths of a point.
    LOGFONT lfPoint = lf;
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSY);
    // Widened before the multiplication so a large height cannot overflow; 120 at 96 dpi gives
    // 1250. A context that reports no resolution counts as 96 dpi.
    SIZE sz = {0, (LONG)((long long)lf.lfHeight * 1000 / (nDpi > 0 ? nDpi : 96))};
    pDC->LPtoDP(&sz);
    lfPoint.lfHeight = sz.cy;
    return font.CreatePointFontIndirect(&lfPoint, pDC);
}

struct CDCTextMeasure::CFontMetrics
{
    CCharMetrics chars[256];
    bool bKnown[256] = {};
    bool bDescentKnown = false;
    int nDescent = 0;
};

namespace {

// Face, height, weight, italic, escapement and the context's resolution name one entry.
using FontKey = std::tuple<std::string, int, int, int, int, int>;

// The entries live as long as the program; a design uses a handful of fonts.
std::map<FontKey, std::unique_ptr<CDCTextMeasure::CFontMetrics>>& MetricsCache()
{
    static std::map<FontKey, std::unique_ptr<CDCTextMeasure::CFontMetrics>> cache;
    return cache;
}
} // namespace

CDCTextMeasure::CDCTextMeasure(CDC* pDC) : m_pDC(pDC) {}

CDCTextMeasure::~CDCTextMeasure()
{
    // A font must not be deleted while it is selected. This runs before the members are destroyed,
    // so the context has to outlive this object.
    if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
}

void CDCTextMeasure::SelectFont(const LOGFONT& lf)
{
    m_lf = lf;
    // One byte longer than the field and zeroed, so a face name that fills the field still ends.
    char szFace[sizeof(lf.lfFaceName) + 1] = {};
    std::memcpy(szFace, lf.lfFaceName, sizeof(lf.lfFaceName));
    const FontKey key(szFace, lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfEscapement,
                      m_pDC->GetDeviceCaps(LOGPIXELSY));
    auto& cache = MetricsCache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_unique<CFontMetrics>()).first;
    // The pointer stays good when the map grows, because the entry itself is held through a
    // unique_ptr.
    m_pMetrics = it->second.get();
    // Takes the last font out of the context before deleting it. No new one is made here; Measure
    // does that at the first character not cached.
    if (m_pFont) {
        m_pDC->SelectObject(m_pOldFont);
        m_pOldFont = nullptr;
        m_pFont.reset();
    }
}

CCharMetrics CDCTextMeasure::Measure(char ch)
{
    if (!m_pMetrics) SelectFont(m_lf);
    // As a signed char, codes from 128 up would give a negative index.
    const unsigned char c = (unsigned char)ch;
    if (m_pMetrics->bKnown[c] && m_pMetrics->bDescentKnown) return m_pMetrics->chars[c];
    if (!m_pFont) {
        m_pFont = std::make_unique<CFont>();
        CreateLayoutFont(m_pDC, m_lf, *m_pFont);
        CFont* pOld = m_pDC->SelectObject(m_pFont.get());
        // Keeps the context's own font, to be put back later.
        if (!m_pOldFont) m_pOldFont = pOld;
    }
    if (!m_pMetrics->bDescentKnown) {
        TEXTMETRIC tm{};
        m_pDC->GetTextMetrics(&tm);
        m_pMetrics->nDescent = tm.tmDescent;
        m_pMetrics->bDescentKnown = true;
    }
    const CSize sz = m_pDC->GetTextExtent(&ch, 1);
    CCharMetrics m;
    m.cx = sz.cx;
    m.cy = sz.cy;
    m.nDescent = m_pMetrics->nDescent;
    m_pMetrics->chars[c] = m;
    m_pMetrics->bKnown[c] = true;
    return m;
}

void CFixedTextMeasure::SelectFont(const LOGFONT& lf)
{
    m_nHeight = (int)((long long)lf.lfHeight * 1000 / 720);
}

CCharMetrics CFixedTextMeasure::Measure(char)
{
    CCharMetrics m;
    m.cy = m_nHeight;
    m.cx = m_nHeight / 2;
    m.nDescent = m_nHeight / 5;
    return m;
}
