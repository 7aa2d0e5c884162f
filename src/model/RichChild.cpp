/*
 * Keeps one object of a label design and turns it into a file record and back. Text is held one
 * character per array entry, with font, colour and underline entries running beside it. Fonts and
 * colours leave and enter as strings of fields closed by TEXT_END_MARK, and the record stores
 * these strings, not the arrays. Reading sets the text first, since the font and colour setters
 * size a text's arrays by it. Serialize rethrows after its message, while the other handlers here
 * show their number and return.
 */
#include "src/model/RichChild.h"
#include "src/model/LabelModelView.h"
#include "src/core/ShowError.h"
#include "platform/base/CRuntime.h"
#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_SERIAL(CRichChild, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

namespace {

// A font record as the font string makes them: default character set, all else zero.
LOGFONT NewFontRecord()
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// Units to pixels: value x dpi x 0.001 x zoom in double precision, truncated toward zero.
// Values a damaged file could push past the integer range stop at its ends.
LONGLONG ScaleUnits(LONGLONG nValue, int nDpi, float fZoom)
{
    // A unit is a thousandth of an inch: 4724 units at 96 dpi and zoom 1 give 453.504, so 453
    // pixels, and -4724 gives -453.
    double d = (double)nValue * nDpi * 0.001 * (double)fZoom;
    // NaN compares false with both limits below, so without this line it would reach the integer
    // cast, whose result is then undefined.
    if (d != d) return 0;
    if (d >= (double)INT_MAX) return INT_MAX;
    if (d <= (double)INT_MIN) return INT_MIN;
    return (LONGLONG)d;
}

LONG ClampToLong(LONGLONG n)
{
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return (LONG)n;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Attribute accessors

int CRichChild::IntAttribute(int& nField, int nValue, const char* pszKey, int nError)
{
    try {
        // ATTR_GET asks for the value and cannot itself be stored this way. When 100 becomes 250,
        // the view gets both numbers before the field changes; the other order would record the
        // new value as the old one. Without an active view the field changes with no undo record.
        if (nValue == ATTR_GET) return nField;
        if (CLabelModelView* pView = GetActiveLabelView())
            pView->RecordUndoValue(pszKey, this, IntToText(nField), IntToText(nValue));
        nField = nValue;
        return nField;
    } catch (...) {
        ShowModelError(ErrorText(nError));
        return 0;
    }
}

CString CRichChild::TextAttribute(CString& strField, const CString& strValue, const char* pszKey,
                                  int nError)
{
    try {
        // Empty means read, so an attribute cannot be cleared this way. Copy and Serialize assign
        // the fields directly, which also keeps them from recording undo values.
        if (strValue.IsEmpty()) return strField;
        if (CLabelModelView* pView = GetActiveLabelView())
            pView->RecordUndoValue(pszKey, this, strField, strValue);
        strField = strValue;
        return strField;
    } catch (...) {
        ShowModelError(ErrorText(nError));
        return CString();
    }
}

int CRichChild::Left(int nLeft) { return IntAttribute(m_nLeft, nLeft, "left", 875); }
int CRichChild::Top(int nTop) { return IntAttribute(m_nTop, nTop, "top", 876); }
int CRichChild::Width(int nWidth) { return IntAttribute(m_nWidth, nWidth, "width", 877); }
int CRichChild::Height(int nHeight) { return IntAttribute(m_nHeight, nHeight, "height", 878); }
CString CRichChild::Angle(const CString& strAngle)
{
    return TextAttribute(m_strAngle, strAngle, "angle", 879);
}
int CRichChild::AspectRatio(int bAspectRatio)
{
    return IntAttribute(m_bAspectRatio, bAspectRatio, "bAspectRatio", 880);
}
int CRichChild::LinkText(int bLinkText) { return IntAttribute(m_bLinkText, bLinkText, "bLinkText", 881); }
CString CRichChild::WrapStyle(const CString& strWrapStyle)
{
    return TextAttribute(m_strWrapStyle, strWrapStyle, "wrapStyle", 882);
}
CString CRichChild::Alignment(const CString& strAlignment)
{
    return TextAttribute(m_strAlignment, strAlignment, "alignment", 883);
}
CString CRichChild::TrackNumbers(const CString& strTrackNumbers)
{
    return TextAttribute(m_strTrackNumbers, strTrackNumbers, "trackNumbers", 884);
}
CString CRichChild::TextLayout(const CString& strTextLayout)
{
    return TextAttribute(m_strTextLayout, strTextLayout, "textLayout", 885);
}
int CRichChild::TextMargin(int nTextMargin)
{
    return IntAttribute(m_nTextMargin, nTextMargin, "textMargin", 886);
}
int CRichChild::AutoFit(int bAutoFit) { return IntAttribute(m_bAutoFit, bAutoFit, "bAutoFit", 887); }
int CRichChild::Background(int bBackground)
{
    return IntAttribute(m_bBackground, bBackground, "bBackground", 888);
}

// ---------------------------------------------------------------------------------------------
// Text and its text forms

CString CRichChild::GetText() const
{
    try {
        std::string s;
        for (INT_PTR i = 0; i < m_arrText.GetSize(); ++i) s += m_arrText[i].Std();
        return CString(s);
    } catch (...) {
        ShowModelError(ErrorText(761));
        return CString();
    }
}

void CRichChild::SetText(const CString& strText)
{
    try {
        m_arrText.RemoveAll();
        m_arrText.SetSize(strText.GetLength());
        const char* p = strText.GetString();
        for (int i = 0; i < strText.GetLength(); ++i) m_arrText[i] = CString(p[i]);
    } catch (...) {
        ShowModelError(ErrorText(762));
    }
}

CString CRichChild::GetFontString() const
{
    CString str;
    for (INT_PTR i = 0; i < m_arrFonts.GetSize(); ++i) {
        const LOGFONT* pFont = m_arrFonts[i];
        // A null entry means the font goes on as before, so it is left out and each record carries
        // its own index. An upright Arial of height -16 and weight 400 at character 0 gives the
        // fields 0, Arial, -16, 400, 0, each closed by the mark.
        if (!pFont) continue;
        const void* pZero = std::memchr(pFont->lfFaceName, 0, LF_FACESIZE);
        int nFace = pZero ? (int)((const char*)pZero - pFont->lfFaceName) : LF_FACESIZE;
        str.AppendFormat("%d%c", (int)i, TEXT_END_MARK);
        str += CString(pFont->lfFaceName, nFace);
        str.AppendFormat("%c%d%c%d%c%d%c", TEXT_END_MARK, (int)pFont->lfHeight, TEXT_END_MARK,
                         (int)pFont->lfWeight, TEXT_END_MARK, (int)pFont->lfItalic, TEXT_END_MARK);
    }
    return str;
}

void CRichChild::SetFontString(const CString& strFonts)
{
    int nStep = 0;
    try {
        // With no text nothing is touched, not even old entries, which is why Serialize empties
        // the array beforehand. An empty strFonts with text present does clear them.
        if (m_arrText.IsEmpty()) return;
        // One entry per character, all "as before" until the records say otherwise.
        m_arrFonts.RemoveAll();
        m_arrFonts.SetSize(m_arrText.GetSize());

        LOGFONT lf = NewFontRecord();
        std::string strField;
        int nField = 0;                 // 0 index, 1 face, 2 height, 3 weight, 4 italic
        int nIndex = 0;
        const char* p = strFonts.GetString();
        const int nLength = strFonts.GetLength();
        for (int i = 0; i < nLength; ++i) {
            nStep = 2;
            if (p[i] != TEXT_END_MARK) {
                strField += p[i];
                continue;
            }
            switch (nField) {
            case 0:
                nIndex = TextToInt(strField.c_str());
                break;
            case 1: {
                // A face name longer than the record's field is cut to fit with its zero.
                size_t n = std::min(strField.size(), (size_t)LF_FACESIZE - 1);
                std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
                std::memcpy(lf.lfFaceName, strField.data(), n);
                break;
            }
            case 2:
                lf.lfHeight = TextToInt(strField.c_str());
                break;
            case 3:
                lf.lfWeight = TextToInt(strField.c_str());
                break;
            default:
                lf.lfItalic = (BYTE)TextToInt(strField.c_str());
                nStep = 3;
                // An index outside the text (a damaged file) names no character.
                if (nIndex >= 0 && nIndex < m_arrFonts.GetSize()) m_arrFonts.SetAt(nIndex, &lf);
                nStep = 4;
                lf = NewFontRecord();
                break;
            }
            // After italic, field 4, the count wraps to 0 and the next field is an index again.
            // Characters after the last mark never complete a field, so a record cut short sets no
            // font.
            nField = (nField + 1) % 5;
            strField.clear();
        }
        nStep = 9;
    } catch (...) {
        ShowModelError(StepErrorText(764, nStep));
    }
}

CString CRichChild::GetColorString() const
{
    CString str;
    for (INT_PTR i = 0; i < m_arrColors.GetSize(); ++i) {
        const COLORREF* pColor = m_arrColors[i];
        if (!pColor) continue;
        // Each colour part is padded to three digits, so pure red at entry 5 gives 5, mark,
        // 255000000, mark. The fixed width lets SetColorString cut the parts out by position.
        str.AppendFormat("%d%c%.3d%.3d%.3d%c", (int)i, TEXT_END_MARK, (int)GetRValue(*pColor),
                         (int)GetGValue(*pColor), (int)GetBValue(*pColor), TEXT_END_MARK);
    }
    return str;
}

void CRichChild::SetColorString(const CString& strColors)
{
    try {
        if (strColors.IsEmpty()) return;
        if (IsTextKind()) {
            if (m_arrText.IsEmpty()) return;
            m_arrColors.RemoveAll();
            m_arrColors.SetSize(m_arrText.GetSize());
        } else {
            // A part keeps one entry: its fill colour.
            m_arrColors.RemoveAll();
            m_arrColors.SetSize(1);
        }

        const char* p = strColors.GetString();
        const int nLength = strColors.GetLength();
        std::string strIndex;
        int i = 0;
        while (i < nLength) {
            if (p[i] != TEXT_END_MARK) {
                strIndex += p[i++];
                continue;
            }
            // Nine digits follow the mark; a text that stops short ends the walk.
            if (i + 9 >= nLength) break;
            int nRed = TextToInt(std::string(p + i + 1, 3).c_str());
            int nGreen = TextToInt(std::string(p + i + 4, 3).c_str());
            int nBlue = TextToInt(std::string(p + i + 7, 3).c_str());
            int nIndex = TextToInt(strIndex.c_str());
            if (nIndex >= 0 && nIndex < m_arrColors.GetSize()) {
                COLORREF color = RGB((BYTE)nRed, (BYTE)nGreen, (BYTE)nBlue);
                m_arrColors.SetAt(nIndex, &color);
            }
            strIndex.clear();
            // Skips the mark, nine digits and the closing mark. With index 5 at position 0 the
            // mark is at 1, the digits at 2 to 10, the closing mark at 11, and the next index
            // starts at 12.
            i += 11;
        }
    } catch (...) {
        ShowModelError(ErrorText(766));
    }
}

// The font, colour and underline entries of a text run parallel to it. A file may disagree;
// then the entries follow the text, never the other way round.
void CRichChild::MatchArraysToText()
{
    // Shorter arrays grow and longer ones lose their tail. Reading needs this because the
    // underline array comes with its own count and an empty colour string leaves the colour array
    // empty.
    INT_PTR n = m_arrText.GetSize();
    if (m_arrFonts.GetSize() != n) m_arrFonts.SetSize(n);
    if (m_arrColors.GetSize() != n) m_arrColors.SetSize(n);
    if (m_arrUnderline.GetSize() != n) m_arrUnderline.SetSize(n);
}

// ---------------------------------------------------------------------------------------------
// Geometry

CRect CRichChild::GetRect(BOOL bHole, int nInflate, int nDpiX, int nDpiY, float fZoom,
                          int nOffsetX, int nOffsetY) const
{
    LONGLONG nLeft = m_nLeft, nTop = m_nTop;
    LONGLONG nRight = (LONGLONG)m_nLeft + m_nWidth;
    LONGLONG nBottom = (LONGLONG)m_nTop + m_nHeight;
    LONGLONG nInfl = nInflate, nOffX = nOffsetX, nOffY = nOffsetY;

    if (m_strName == "Disc 1" || m_strName == "Disc 2") {
        // The square of the outer diameter, or of the hole centred in it.
        nBottom = nTop + m_nWidth;
        if (bHole) {
            // For a disc m_nWidth is the outer diameter and m_nHeight that of the hole. With 4724
            // and 591 the halves are 2362 and 295, so the hole starts 2067 units in from left and
            // top and ends at 2658. Halving the difference instead would give 2066.
            LONGLONG d = (LONGLONG)(m_nWidth / 2) - (LONGLONG)(m_nHeight / 2);
            nLeft += d;
            nTop += d;
            nRight = nLeft + m_nHeight;
            nBottom = nTop + m_nHeight;
        }
    }

    // With both resolutions 0 the rectangle stays in units and fZoom has no effect. Edges are
    // scaled rather than widths, so two objects that share an edge in units also share it in
    // pixels under the same offset.
    if (nDpiX != 0 || nDpiY != 0) {
        nLeft = ScaleUnits(nLeft, nDpiX, fZoom);
        nRight = ScaleUnits(nRight, nDpiX, fZoom);
        nTop = ScaleUnits(nTop, nDpiY, fZoom);
        nBottom = ScaleUnits(nBottom, nDpiY, fZoom);
        nOffX = ScaleUnits(nOffX, nDpiX, fZoom);
        nOffY = ScaleUnits(nOffY, nDpiY, fZoom);
        if (nInfl != 0) nInfl = ScaleUnits(nInfl, nDpiX, fZoom);
    }

    nLeft += nOffX;
    nRight += nOffX;
    nTop += nOffY;
    nBottom += nOffY;

    // The hole shrinks when the ring grows.
    if (bHole) nInfl = -nInfl;
    nLeft -= nInfl;
    nTop -= nInfl;
    nRight += nInfl;
    nBottom += nInfl;
    return CRect(ClampToLong(nLeft), ClampToLong(nTop), ClampToLong(nRight), ClampToLong(nBottom));
}

// ---------------------------------------------------------------------------------------------
// Copy and the picture

void CRichChild::SetImageData(std::shared_ptr<const std::vector<BYTE>> pData)
{
    m_pImageData = std::move(pData);
    m_nImageDataSize = m_pImageData ? (int)m_pImageData->size() : 0;
}

// Gives up this object's hold on the picture together with the display bitmap and the adjusted and
// scaled images, so no stale one stays behind. m_strImagePath and m_strBackgroundFile are left for
// the caller to clear.
void CRichChild::ReleasePicture()
{
    m_pImage.reset();
    m_pImageData.reset();
    m_nImageDataSize = 0;
    m_pDisplayBitmap.reset();
    m_pAdjustedImage.reset();
    m_pScaledImage.reset();
    m_rcDisplay.SetRectEmpty();
}

// Makes this object a copy of pSource; with bTakePicture the picture may be moved over, not
// shared. Copying an object onto itself must stop early, or it would release its own picture. A
// failure is shown with the step reached and not passed on, so the object can be left half copied.
void CRichChild::Copy(CRichChild* pSource, BOOL bTakePicture)
{
    int nStep = 0;
    try {
        if (!pSource || pSource == this) return;
        nStep = 1;
        m_strName = pSource->m_strName;
        m_strType = pSource->m_strType;
        m_strPage = pSource->m_strPage;
        m_strPart = pSource->m_strPart;

        nStep = 2;
        m_nLeft = pSource->Left(ATTR_GET);
        m_nTop = pSource->Top(ATTR_GET);
        m_nWidth = pSource->Width(ATTR_GET);
        m_nHeight = pSource->Height(ATTR_GET);
        m_nTextMargin = pSource->TextMargin(ATTR_GET);
        m_bAspectRatio = pSource->AspectRatio(ATTR_GET);
        m_bLinkText = pSource->LinkText(ATTR_GET);
        m_bAutoFit = pSource->AutoFit(ATTR_GET);
        m_bBackground = pSource->Background(ATTR_GET);
        m_strAngle = pSource->m_strAngle;
        m_strWrapStyle = pSource->m_strWrapStyle;
        m_strAlignment = pSource->m_strAlignment;
        m_strTrackNumbers = pSource->m_strTrackNumbers;
        m_strTextLayout = pSource->m_strTextLayout;

        nStep = 3;
        m_nHue = pSource->m_nHue;
        m_nSaturation = pSource->m_nSaturation;
        m_nLightness = pSource->m_nLightness;
        m_nSpineWidth = pSource->m_nSpineWidth;
        m_bFolded = pSource->m_bFolded;
        // A picture named from the Backgrounds folder stays named that way, so a restored object
        // is saved as the original was.
        m_strBackgroundFile = pSource->m_strBackgroundFile;

        nStep = 4;
        m_arrText.Copy(pSource->m_arrText);

        nStep = 5;
        m_arrFonts = pSource->m_arrFonts;
        m_arrColors = pSource->m_arrColors;
        m_arrUnderline.Copy(pSource->m_arrUnderline);

        nStep = 6;
        m_arrCharRects.RemoveAll();
        m_arrCharRects2.RemoveAll();
        m_arrTrackColumns.RemoveAll();

        nStep = 7;
        // Must come before the take-over below, or it would drop the picture just received. It
        // runs in every case, so with a path, or without bTakePicture, this object ends with no
        // picture while the source keeps its own.
        ReleasePicture();

        nStep = 8;
        // With an image path the picture is loaded again from the file later; this object's
        // own path, if any, no longer fits what it now holds.
        m_strImagePath = pSource->m_strImagePath;
        if (m_strImagePath.IsEmpty() && bTakePicture) {
            m_pImage = std::move(pSource->m_pImage);
            pSource->m_pImage.reset();
            // The move empties the source's pointer but not its m_nImageDataSize; the call with
            // nullptr sets that to 0.
            SetImageData(std::move(pSource->m_pImageData));
            pSource->SetImageData(nullptr);
        }
    } catch (...) {
        ShowModelError(StepErrorText(872, nStep));
    }
}

// ---------------------------------------------------------------------------------------------
// Serialization

void CRichChild::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_strName << m_strType << m_strPage << m_strPart;
            ar << m_nLeft << m_nTop << m_nWidth << m_nHeight;
            ar << m_strAlignment << m_strAngle << m_strTrackNumbers << m_strTextLayout << m_strWrapStyle;
            ar << m_nSpineWidth << m_nTextMargin << m_bLinkText << m_bAspectRatio << m_bBackground
               << m_bAutoFit << m_bFolded;
            // Three strings are written for every kind, empty where they do not apply, so the
            // reader can take three before it asks for the kind.
            if (IsTextKind()) {
                // Linked text comes from the album fields again when the design is read.
                ar << (m_bLinkText ? CString() : GetText()) << GetFontString() << GetColorString();
            } else if (IsPartKind()) {
                ar << CString() << CString() << GetColorString();
            } else {
                ar << CString() << CString() << CString();
            }
            ar << m_nHue << m_nSaturation << m_strBackgroundFile;
            if (IsTextKind()) SerializeWordArray(ar, m_arrUnderline);
            return;
        }

        const int nVersion = ar.m_nDesignVersion > 0 ? ar.m_nDesignVersion : DESIGN_VERSION;
        CString strText, strFonts, strColors;
        ar >> m_strName >> m_strType >> m_strPage >> m_strPart;
        ar >> m_nLeft >> m_nTop >> m_nWidth >> m_nHeight;
        ar >> m_strAlignment >> m_strAngle >> m_strTrackNumbers >> m_strTextLayout >> m_strWrapStyle;
        ar >> m_nSpineWidth >> m_nTextMargin >> m_bLinkText >> m_bAspectRatio >> m_bBackground
           >> m_bAutoFit >> m_bFolded;
        ar >> strText >> strFonts >> strColors;
        // Older records do not have these three, and reading them anyway would take bytes of what
        // follows. The members then keep the values they had.
        if (nVersion >= DESIGN_VERSION_OBJECT_COLOURS) ar >> m_nHue >> m_nSaturation >> m_strBackgroundFile;

        if (IsTextKind()) {
            SerializeWordArray(ar, m_arrUnderline);
            // The names these options had in older designs.
            if (m_strTrackNumbers == "Track Numbers + Track Times") m_strTrackNumbers = "Track Numbers && Times";
            if (m_strTextLayout == "Top + Bottom") m_strTextLayout = "Top && Bottom";
            if (m_bLinkText) {
                // A linked object's text was stored empty and is fetched by its name from the
                // album fields, so the album record must be read before the objects, as
                // ReadDesignStages does. With no view the text is empty.
                CLabelModelView* pView = GetActiveLabelView();
                strText = pView ? pView->GetAlbumField(m_strName) : CString();
            }
            // Cleared first because SetFontString and SetColorString can return without touching
            // their arrays. The text must be set before them, and MatchArraysToText comes last to
            // even out what they leave. If the album field is now shorter than when the design was
            // saved, records past its end are dropped by the index checks.
            m_arrFonts.RemoveAll();
            m_arrColors.RemoveAll();
            SetText(strText);
            SetFontString(strFonts);
            SetColorString(strColors);
            MatchArraysToText();
        } else if (IsPartKind()) {
            m_arrColors.RemoveAll();
            SetColorString(strColors);
        }
    } catch (...) {
        // The stream is no longer where the next record starts: the whole read stops here.
        ShowModelError(ErrorText(760));
        throw;
    }
}
