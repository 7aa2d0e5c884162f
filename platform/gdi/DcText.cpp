// Text: output at the alignment's reference point, extents, metrics and formatted text.
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/DcImpl.h"
#include <QTransform>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Realizes the selected font at the size the current mapping gives it. Measuring and drawing in
// this file both start here, so the text takes up the width that was reported for it. The lookup
// is repeated on each call, which is how a newly selected font or changed scale takes effect.
const GdiFontFace* DcImpl::Face()
{
    GdiFont* f = AsFont(st.hFont);
    LOGFONT lf{};
    if (f) lf = f->lf;
    else {
        // With no font selected, the text falls back to 16-pixel Arial.
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Arial");
    }
    if (Scaled()) {
        lf.lfHeight = HeightToDev(lf.lfHeight);
        lf.lfWidth = WidthToDev(lf.lfWidth);
        // A height of 0 makes GdiRealizeFont use its default size, so a small font scaled down to
        // nothing would suddenly grow. A height of -3 that scales to 0 becomes -1 instead; the
        // sign is kept because it chooses between em height and cell height.
        if (f && f->lf.lfHeight != 0 && lf.lfHeight == 0) lf.lfHeight = f->lf.lfHeight < 0 ? -1 : 1;
    }
    return GdiRealizeFont(lf);
}

// Gives one QChar per byte, so string positions stay in step with the byte-indexed advance table
// and with lpDx.
static QString TextOf(LPCTSTR s, int n)
{
    QString q;
    q.reserve(n);
    for (int i = 0; i < n; i++) q.append(GdiCharOf((unsigned char)s[i]));
    return q;
}

// Sums the whole-pixel advances stored in the face. Every width reported or used for alignment
// rests on this table.
static int AdvanceOf(const GdiFontFace* f, LPCTSTR s, int n)
{
    int w = 0;
    for (int i = 0; i < n; i++) w += f->anAdvance[(unsigned char)s[i]];
    return w;
}

// A null string counts as empty whatever length is passed, and a negative length means the string
// is zero-terminated.
static int Count(LPCTSTR s, int n)
{
    if (!s) return 0;
    return n < 0 ? (int)std::strlen(s) : n;
}

// Draws device-space text whose reference point is (px, py); lpDx, when given, places each
// character at the sum of the widths before it (device units).
static void DrawTextAt(DcImpl& d, int px, int py, LPCTSTR s, int n, const std::vector<int>* pDx, bool bOpaque)
{
    const GdiFontFace* f = d.Face();
    int w = 0;
    // With explicit widths, alignment and background use their sum, not the natural width of the
    // glyphs.
    if (pDx) for (int v : *pDx) w += v;
    else w = AdvanceOf(f, s, n);
    UINT a = d.st.nAlign;
    int ox = 0;
    // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared and centring is tested
    // first; a plain bit test would take right-aligned text for centred. TA_BASELINE contains
    // TA_BOTTOM in the same way.
    if ((a & TA_CENTER) == TA_CENTER) ox = -w / 2;
    else if (a & TA_RIGHT) ox = -w;
    // The offset oy leads from the reference point to the baseline, where Qt draws. Top alignment
    // moves down by the ascent, and bottom alignment moves up by the descent.
    int oy;
    if ((a & TA_BASELINE) == TA_BASELINE) oy = 0;
    else if (a & TA_BOTTOM) oy = -f->nDescent;
    else oy = f->nAscent;
    GdiFont* sel = AsFont(d.st.hFont);
    // Escapement is in tenths of a degree counterclockwise, while Qt turns clockwise for positive
    // angles on a y-down surface, hence the minus sign below. A value of 900 makes the text run
    // upwards.
    double angle = sel ? sel->lf.lfEscapement / 10.0 : 0.0;
    // The cell turned about the reference point, with room for overhangs of italic glyphs.
    int m = f->Height() / 2 + 2;
    QTransform tr;
    tr.translate(px, py);
    if (angle != 0) tr.rotate(-angle);
    // This mapping must match the painter's translate and rotate below, because the rectangle
    // bounds what is painted and what is passed to Touch.
    QRect bbox = tr.mapRect(QRect(ox - m, oy - f->nAscent - m, w + 2 * m, f->Height() + 2 * m)) & d.Bounds();
    COLORREF bk = d.st.crBk, fg = d.st.crText;
    d.PaintWith(bbox, [&](QPainter& p) {
        p.translate(px, py);
        if (angle != 0) p.rotate(-angle);
        if (bOpaque) p.fillRect(QRect(ox, oy - f->nAscent, w, f->Height()), ToQColor(bk));
        p.setFont(f->font);
        p.setPen(ToQColor(fg));
        if (!pDx) {
            p.drawText(QPoint(ox, oy), TextOf(s, n));
        } else {
            // Each character is drawn separately at the running sum: widths 5, 7, 6 put the
            // characters at ox, ox + 5 and ox + 12.
            int x = ox;
            for (int i = 0; i < n; i++) {
                p.drawText(QPoint(x, oy), QString(GdiCharOf((unsigned char)s[i])));
                x += (*pDx)[(size_t)i];
            }
        }
    });
    d.Touch(bbox);
    d.EndPainter();
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    int n = Count(lpszString, nCount);
    bool cp = (m_p->st.nAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored and the current position is used. It is
    // held in logical units, so it is advanced by the logical extent after drawing.
    if (cp) { x = m_p->st.pt.x; y = m_p->st.pt.y; }
    if (n > 0) DrawTextAt(*m_p, m_p->XToDev(x), m_p->YToDev(y), lpszString, n, nullptr, m_p->st.nBkMode == OPAQUE);
    if (cp) m_p->st.pt.x += GetTextExtent(lpszString, n).cx;
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, const int* lpDx)
{
    int n = lpszString ? (int)nCount : 0;
    // The rectangle is filled before the clip is narrowed and before the empty-text return, so a
    // call without text still paints it.
    if (lpRect && (nOptions & ETO_OPAQUE))
        m_p->PatOp(m_p->RectToDev(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), ColorToPixel(m_p->st.crBk), 0xF0);
    if (n <= 0) return TRUE;
    // Stays 0 unless a clip is added, so RestoreDC undoes only a state pushed by this call.
    int saved = 0;
    if (lpRect && (nOptions & ETO_CLIPPED)) {
        saved = SaveDC();
        IntersectClipRect(lpRect);
    }
    std::vector<int> dx;
    if (lpDx) {
        for (int i = 0; i < n; i++) dx.push_back(m_p->WidthToDev(lpDx[i]));
    }
    // When the rectangle has already been filled with the background colour, the text's own
    // background is left out.
    DrawTextAt(*m_p, m_p->XToDev(x), m_p->YToDev(y), lpszString, n, lpDx ? &dx : nullptr,
               m_p->st.nBkMode == OPAQUE && !(lpRect && (nOptions & ETO_OPAQUE)));
    if (saved) RestoreDC(saved);
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    int n = Count(lpszString, nCount);
    const GdiFontFace* f = m_p->Face();
    // Measured in device pixels and then converted to logical units. The height is the font's cell
    // height even for an empty string, and escapement does not affect the result.
    CSize sz(m_p->WidthToLog(AdvanceOf(f, lpszString, n)), m_p->HeightToLog(f->Height()));
    return sz;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    if (!tm) return FALSE;
    const GdiFontFace* f = m_p->Face();
    auto ly = [&](int v) { return m_p->HeightToLog(v); };
    auto lx = [&](int v) { return m_p->WidthToLog(v); };
    std::memset(tm, 0, sizeof *tm);
    tm->tmAscent = ly(f->nAscent);
    tm->tmDescent = ly(f->nDescent);
    // Adds the converted parts instead of converting the sum, so ascent plus descent equals the
    // height exactly after rounding.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = ly(f->nInternalLeading);
    tm->tmExternalLeading = ly(f->nExternalLeading);
    tm->tmAveCharWidth = lx(f->nAveCharWidth);
    tm->tmMaxCharWidth = lx(f->nMaxCharWidth);
    tm->tmWeight = f->nWeight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f->lf.lfItalic;
    tm->tmUnderlined = f->lf.lfUnderline;
    tm->tmStruckOut = f->lf.lfStrikeOut;
    tm->tmPitchAndFamily = 0x06;        // variable pitch, outline font
    tm->tmCharSet = f->lf.lfCharSet;
    return TRUE;
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    GdiFont* f = AsFont(m_p->st.hFont);
    const char* face = f ? f->lf.lfFaceName : "";
    int n = (int)strnlen(face, LF_FACESIZE);
    // Without a usable buffer the result is the size needed, terminator included; otherwise it is
    // the number of characters copied, terminator excluded. For "Arial" that is 6 without a
    // buffer, and 3 with room for 4, which stores "Ari".
    if (!lpszFacename || nCount <= 0) return n + 1;
    int c = std::min(n, nCount - 1);
    std::memcpy(lpszFacename, face, (size_t)c);
    lpszFacename[c] = 0;
    return c;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    // The limit of 255 keeps the index inside the advance table. The buffer must hold nLastChar -
    // nFirstChar + 1 entries.
    if (!lpBuffer || nFirstChar > nLastChar || nLastChar > 255) return FALSE;
    const GdiFontFace* f = m_p->Face();
    for (UINT c = nFirstChar; c <= nLastChar; c++) {
        lpBuffer[c - nFirstChar] = m_p->WidthToLog(f->anAdvance[c]);
    }
    return TRUE;
}

// ---- DrawText ----

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // The text passes through fixed stages: prefixes, tabs, splitting into lines, wrapping,
    // ellipsis, then measuring or drawing. Each stage works on the result of the one before, and
    // the shortcut mark travels inside the strings until drawing.
    if (!lpRect) return 0;
    int n = Count(lpszString, nCount);
    // The character after a single "&" is the shortcut: it is marked with kMark, measured
    // without it and underlined when drawn.
    const char kMark = '\x01';
    std::string text;
    text.reserve((size_t)n);
    bool bMarked = false;
    for (int i = 0; i < n; i++) {
        char c = lpszString[i];
        // Mark bytes in the input are dropped, so a mark found later can only come from a prefix.
        if (c == kMark) continue;
        if (c == '&' && !(nFormat & DT_NOPREFIX)) {
            // A doubled "&" gives a literal one, and only the first single "&" sets the mark.
            // "&Save && E&xit" becomes the mark followed by "Save & Exit", with no underline for
            // the x.
            if (i + 1 < n && lpszString[i + 1] == '&') { text += '&'; i++; }
            else if (i + 1 < n && !bMarked) { text += kMark; bMarked = true; }
            continue;
        }
        text += c;
    }
    if (nFormat & DT_EXPANDTABS) {
        std::string t;
        for (char c : text) {
            // Tabs become spaces up to the next multiple of eight: a tab after an initial "ab"
            // adds six.
            if (c == '\t') { size_t k = 8 - (t.size() % 8); t.append(k, ' '); }
            else t += c;
        }
        text.swap(t);
    }
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    int lh = tm.tmHeight + ((nFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int width = lpRect->right - lpRect->left;
    auto plain = [&](const std::string& s) {
        std::string t;
        for (char c : s) if (c != kMark) t += c;
        return t;
    };
    // Measures a string as it will be drawn, so wrapping, ellipsis and alignment do not count the
    // mark.
    auto ext = [&](const std::string& s) {
        std::string t = plain(s);
        return GetTextExtent(t.c_str(), (int)t.size()).cx;
    };

    std::vector<std::string> lines;
    if (nFormat & DT_SINGLELINE) {
        std::string one;
        // Line breaks are removed without a space in their place, so "a\nb" becomes "ab".
        for (char c : text) if (c != '\r' && c != '\n') one += c;
        lines.push_back(one);
    } else {
        std::string cur;
        // Running one step past the end makes the end of the text act as a break. The last line is
        // therefore always stored, and empty text still yields one empty line.
        for (size_t i = 0; i <= text.size(); i++) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                lines.push_back(cur);
                cur.clear();
                // A carriage return followed by a line feed counts as one break.
                if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
            } else {
                cur += text[i];
            }
        }
        if (nFormat & DT_WORDBREAK) {
            std::vector<std::string> wrapped;
            for (const std::string& line : lines) {
                std::string cur2;
                size_t i = 0;
                while (i <= line.size()) {
                    size_t j = line.find(' ', i);
                    if (j == std::string::npos) j = line.size();
                    std::string word = line.substr(i, j - i);
                    std::string trial = cur2.empty() ? word : cur2 + " " + word;
                    // A word starts a new line only when the current one has content, so a word
                    // wider than the rectangle stays whole on its own line. The space at the break
                    // is dropped.
                    if (!cur2.empty() && ext(trial) > width) {
                        wrapped.push_back(cur2);
                        cur2 = word;
                    } else {
                        cur2 = trial;
                    }
                    i = j + 1;
                }
                wrapped.push_back(cur2);
            }
            lines.swap(wrapped);
        }
    }
    if (nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (std::string& line : lines) {
            // Lines that fit are left alone. Others lose characters from the end until they fit
            // with the dots; if even the dots are too wide, the line becomes just "...".
            if (ext(line) <= width) continue;
            while (!line.empty() && ext(line + "...") > width) line.pop_back();
            line += "...";
        }
    }
    int total = lh * (int)lines.size();
    // Measuring moves only the right and bottom edges and draws nothing. The width is that of the
    // widest line after wrapping and ellipsis.
    if (nFormat & DT_CALCRECT) {
        int w = 0;
        for (const std::string& line : lines) w = std::max(w, ext(line));
        lpRect->right = lpRect->left + w;
        lpRect->bottom = lpRect->top + total;
        return total;
    }
    int y = lpRect->top;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER) y = lpRect->top + (lpRect->bottom - lpRect->top - lh) / 2;
        else if (nFormat & DT_BOTTOM) y = lpRect->bottom - lh;
    }
    int saved = SaveDC();
    if (!(nFormat & DT_NOCLIP)) IntersectClipRect(lpRect);
    // The positions below are top-left corners, so the caller's alignment must not apply. This
    // also clears TA_UPDATECP, which would make TextOut ignore x and y; RestoreDC brings the old
    // setting back.
    SetTextAlign(TA_LEFT | TA_TOP);
    for (const std::string& line : lines) {
        int w = ext(line);
        int x = lpRect->left;
        if (nFormat & DT_CENTER) x = lpRect->left + (width - w) / 2;
        else if (nFormat & DT_RIGHT) x = lpRect->right - w;
        std::string t = plain(line);
        if (!t.empty()) TextOut(x, y, t.c_str(), (int)t.size());
        size_t k = line.find(kMark);
        // A "&" directly before a line break leaves the mark last on its line, with no character
        // to underline.
        if (k != std::string::npos && k + 1 < line.size()) {
            int ux = x + ext(line.substr(0, k));
            int uw = ext(line.substr(k + 1, 1));
            CRect u(ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2);
            FillSolidRect(&u, GetTextColor());
        }
        y += lh;
    }
    RestoreDC(saved);
    // For centred or bottom-aligned single lines the result is the distance from the rectangle's
    // top to the line's bottom. In the example of 16 within 40 it is 28, since y has already moved
    // past the line.
    if (nFormat & DT_SINGLELINE && nFormat & (DT_VCENTER | DT_BOTTOM)) return y - lpRect->top;
    return total;
}
