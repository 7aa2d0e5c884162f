// Designs of versions 1 to 6: their picture table, their text records as album fields, and the
// walk that builds label objects from their property rows. Every row and picture index a file
// gives is checked before it is used.
#include "src/view/NembraView.h"
#include "platform/base/CRuntime.h"
#include "platform/image/XImage.h"
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// A length row: inches scanned as a 32-bit float, times 1000 in double precision, truncated
// ("1.15" gives 1149).
int Length(const CString& strValue)
{
    float f = 0.0f;
    ScanFloat(strValue, &f);
    double d = (double)f * 1000.0;
    if (!(d == d)) return 0;
    if (d >= (double)INT_MAX) return INT_MAX;
    if (d <= (double)INT_MIN) return INT_MIN;
    return (int)d;
}

// "r,g,b" in decimal, each reduced to its low 8 bits.
COLORREF Colour(const CString& strValue)
{
    int c1 = strValue.Find(',');
    int c2 = c1 >= 0 ? strValue.Find(',', c1 + 1) : -1;
    int r = TextToInt(c1 >= 0 ? strValue.Left(c1) : strValue);
    int g = c1 >= 0 ? TextToInt(c2 >= 0 ? strValue.Mid(c1 + 1, c2 - c1 - 1) : strValue.Mid(c1 + 1)) : 0;
    int b = c2 >= 0 ? TextToInt(strValue.Mid(c2 + 1)) : 0;
    return RGB((BYTE)(r & 0xFF), (BYTE)(g & 0xFF), (BYTE)(b & 0xFF));
}

void AddColour(CRichChild* p, const CString& strValue)
{
    COLORREF c = Colour(strValue);
    p->m_arrColors.Add(&c);
}

// The old corner-or-edge alignment as an alignment of the text's lines, by the angle.
CString UpgradeAlignment(const CString& strOld, const CString& strAngle)
{
    struct Row { const char* pszOld; const char* apsz[4]; };
    static const Row kRows[] = {
        {"Top Left", {"Left", "Right", "Right", "Left"}},
        {"Top", {"Center", "Right", "Center", "Left"}},
        {"Top Right", {"Right", "Right", "Left", "Left"}},
        {"Left", {nullptr, "Center", "Right", "Center"}},
        {"Right", {nullptr, "Center", "Left", "Center"}},
        {"Bottom Left", {"Left", "Left", "Right", "Right"}},
        {"Bottom", {"Center", "Left", "Center", "Right"}},
        {"Bottom Right", {"Right", "Left", "Left", "Right"}},
    };
    static const char* const kAngles[] = {"0 degrees", "90 degrees", "180 degrees", "270 degrees"};
    int nAngle = -1;
    for (int i = 0; i < 4; ++i)
        if (strAngle == kAngles[i]) nAngle = i;
    if (nAngle < 0) return strOld;
    for (const Row& row : kRows)
        if (strOld == row.pszOld)
            return row.apsz[nAngle] ? CString(row.apsz[nAngle]) : strOld;
    return strOld;
}

// "Face,unused,weight,italic" and a height text "height`..." (400 without a back-quote).
LOGFONT UpgradeFont(const CString& strFont, const CString& strHeight)
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    int c1 = strFont.Find(',');
    CString strFace = c1 >= 0 ? strFont.Left(c1) : strFont;
    std::strncpy(lf.lfFaceName, strFace.GetString(), LF_FACESIZE - 1);
    int nQuote = strHeight.Find('`');
    lf.lfHeight = nQuote >= 0 ? TextToInt(strHeight.Left(nQuote)) : 400;
    int c2 = c1 >= 0 ? strFont.Find(',', c1 + 1) : -1;
    int c3 = c2 >= 0 ? strFont.Find(',', c2 + 1) : -1;
    lf.lfWeight = c2 >= 0 ? TextToInt(strFont.Mid(c2 + 1)) : 0;
    lf.lfItalic = (BYTE)(c3 >= 0 ? TextToInt(strFont.Mid(c3 + 1)) : 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// An old text with "\r\n" line ends as the text array's form: "\r" and the end mark.
CString UpgradeText(const CString& strOld)
{
    CString str = strOld;
    str.Replace("\r\n", "\r");
    return str + TEXT_END_MARK;
}

} // namespace

// A block without bytes still takes its place in the table, so the pictures after it keep the
// numbers the objects name.
void CNembraView::AddOldImage(std::shared_ptr<const CxImage> pImage, std::shared_ptr<const std::vector<BYTE>> pData,
                              int nSize)
{
    m_arrOldImages.push_back(pImage ? std::move(pImage) : std::make_shared<const CxImage>());
    m_arrOldImageData.push_back(std::move(pData));
    m_arrOldImageSizes.push_back(nSize);
}

BOOL CNembraView::ReadOldImageTable(CArchive& ar)
{
    try {
        if (!ar.IsLoading())
            return FALSE;
        CString strCode, strCount;
        if (!ar.ReadString(strCode) || !ar.ReadString(strCount))
            throw CArchiveException(CArchiveException::endOfFile);
        const int nCode = TextToInt(strCode);
        const int nCount = TextToInt(strCount);
        if (nCount <= 0) {
            AddOldImage(nullptr, nullptr, 0);
            return TRUE;
        }
        // The count comes from the file: it must fit in what the stream still holds.
        ar.CheckAvailable((ULONGLONG)nCount);
        auto pBytes = std::make_shared<std::vector<BYTE>>((size_t)nCount);
        if (ar.Read(pBytes->data(), (UINT)nCount) != (UINT)nCount)
            throw CArchiveException(CArchiveException::endOfFile);
        auto pImage = std::make_shared<CxImage>();
        pImage->Decode(pBytes->data(), pBytes->size(), nCode);
        AddOldImage(pImage, nCode == IMAGE_JPG ? pBytes : nullptr, nCount);
        return TRUE;
    } catch (...) {
        ShowErrorMessage("Error 195");
        return FALSE;
    }
}

BOOL CNembraView::ReadOldImageTableV1(CArchive& ar)
{
    try {
        WORD wType = 0;
        DWORD dwCount = 0;
        ar >> wType >> dwCount;
        const int nCount = (int)dwCount;
        if (nCount <= 0) {
            AddOldImage(nullptr, nullptr, 0);
            return TRUE;
        }
        // 3 is a 32-bit integer, as are 19, 22 and 23; any other type has no count here.
        if (wType != 3 && wType != 19 && wType != 22 && wType != 23)
            throw CArchiveException(CArchiveException::badSchema);
        ar.CheckAvailable((ULONGLONG)nCount);
        auto pBytes = std::make_shared<std::vector<BYTE>>((size_t)nCount);
        if (ar.Read(pBytes->data(), (UINT)nCount) != (UINT)nCount)
            throw CArchiveException(CArchiveException::endOfFile);
        auto pImage = std::make_shared<CxImage>();
        int nFound = -1;
        for (int nCode : {IMAGE_ICO, IMAGE_BMP, IMAGE_JPG})
            if (pImage->Decode(pBytes->data(), pBytes->size(), nCode)) { nFound = nCode; break; }
        if (nFound == IMAGE_JPG)
            AddOldImage(pImage, pBytes, nCount);
        else
            AddOldImage(pImage, nullptr, 0);
        return TRUE;
    } catch (...) {
        ShowErrorMessage("Error 283");
        return FALSE;
    }
}

void CNembraView::AddPropertyRow(const CPropertyRow& row)
{
    try {
        m_vecPropertyRows.push_back(row);
    } catch (...) {
        ShowErrorMessage("Error 3");
    }
}

void CNembraView::ConvertOldTexts()
{
    try {
        for (const CTextRow& row : m_vecTextRows) {
            CString strResult;
            if (row.m_strType == "Text") {
                strResult = UpgradeText(row.m_strText);
            } else {
                // "n`name`time`name`time`..."; a text with fewer tracks than its count stops there.
                const CString& s = row.m_strText;
                int nPos = s.Find('`');
                const int nTracks = TextToInt(nPos >= 0 ? s.Left(nPos) : s);
                for (int i = 1; i <= nTracks && nPos >= 0; ++i) {
                    int nNameEnd = s.Find('`', nPos + 1);
                    if (nNameEnd < 0) break;
                    int nTimeEnd = s.Find('`', nNameEnd + 1);
                    if (nTimeEnd < 0) break;
                    CString strName = s.Mid(nPos + 1, nNameEnd - nPos - 1);
                    CString strTime = s.Mid(nNameEnd + 1, nTimeEnd - nNameEnd - 1);
                    strResult += IntToText(i) + ". " + TEXT_END_MARK + strName + TEXT_END_MARK + " " +
                                 strTime + TEXT_END_MARK;
                    nPos = nTimeEnd;
                }
            }
            SetAlbumField(row.m_strName, strResult, TRUE);
        }
    } catch (...) {
        ShowErrorMessage("Error 674");
    }
}

void CNembraView::UpgradeOldDesign()
{
    try {
        const std::vector<CPropertyRow>& rows = m_vecPropertyRows;
        const size_t nRows = rows.size();
        bool bFolded = false;
        CString strLastText;             // a text box whose name no text row has takes this one
        size_t i = 0;
        while (i < nRows) {
            const CPropertyRow& r0 = rows[i];
            const CString& strKind = r0.m_strValue;
            // A row after the object's first; only asked for inside the object's row count.
            auto R = [&](size_t k) -> const CPropertyRow& { return rows[i + k]; };
            size_t nTake = 0;
            if (strKind == "Page") nTake = 7;
            else if (strKind == "Boundary") nTake = 8;
            else if (strKind == "Cover") {
                if (r0.m_strOwner == "Front Cover" || r0.m_strOwner == "Back Cover") nTake = 9;
                else if (i + 1 < nRows && rows[i + 1].m_strValue == "1") nTake = 10;
            }
            else if (strKind == "Image") nTake = 11;
            else if (strKind == "Text") nTake = 13;
            else if (strKind == "Track") nTake = 15;
            if (nTake == 0) {
                // Not a kind the upgrade builds: step over the object's rows.
                size_t nAfter = r0.m_nRowsAfter > 0 ? (size_t)r0.m_nRowsAfter : 0;
                i += nAfter >= nRows - i ? nRows - i : nAfter + 1;
                continue;
            }
            if (nTake > nRows - i)
                break;                   // the list ends inside the object: it is left out

            if (strKind == "Page") {
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strType = "Page";
                p->m_strPage = R(1).m_strValue;
                p->Left(Length(R(3).m_strValue));
                p->Top(Length(R(4).m_strValue));
                p->Width(Length(R(5).m_strValue));
                p->Height(Length(R(6).m_strValue));
                m_arrObjects.Add(p);
                size_t nAfter = R(6).m_nRowsAfter > 0 ? (size_t)R(6).m_nRowsAfter : 0;
                i += 6;
                i += nAfter >= nRows - i ? nRows - i : nAfter + 1;
                continue;
            }
            if (strKind == "Boundary") {
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strType = "Boundary";
                p->m_strPage = R(1).m_strValue;
                p->m_strPart = R(2).m_strValue;
                AddColour(p, R(3).m_strValue);
                p->Left(Length(R(4).m_strValue));
                p->Top(Length(R(5).m_strValue));
                p->Width(Length(R(6).m_strValue));
                p->Height(Length(R(7).m_strValue));
                m_arrObjects.Add(p);
            } else if (strKind == "Cover" && nTake == 9) {
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strPart = r0.m_strOwner;
                p->m_strType = "Cover";
                p->m_strPage = R(1).m_strValue;
                p->Left(Length(R(2).m_strValue));
                p->Top(Length(R(3).m_strValue));
                p->Width(Length(R(4).m_strValue));
                p->Height(Length(R(5).m_strValue));
                if (r0.m_strOwner == "Front Cover") {
                    p->m_bFolded = R(6).m_strValue == "Yes" ? 1 : 0;
                    if (p->m_bFolded) bFolded = true;
                } else {
                    p->m_nSpineWidth = Length(R(6).m_strValue);
                }
                AddColour(p, R(8).m_strValue);
                m_arrObjects.Add(p);
            } else if (strKind == "Cover") {
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strPart = r0.m_strOwner;
                p->m_strType = "Cover";
                p->m_strPage = "1";
                p->Left(Length(R(2).m_strValue));
                p->Top(Length(R(3).m_strValue));
                p->Height(Length(R(4).m_strValue));
                p->Width(Length(R(5).m_strValue));
                AddColour(p, R(7).m_strValue);
                int nMargin = Length(R(9).m_strValue);
                if (nMargin != 0 && nMargin != 50 && nMargin != 100 && nMargin != 150) nMargin = 50;
                p->TextMargin(nMargin);
                m_arrObjects.Add(p);
            } else if (strKind == "Image") {
                const int nPicture = TextToInt(R(3).m_strValue);
                if (nPicture < 0 || (size_t)nPicture >= m_arrOldImages.size()) {
                    i += nTake;          // names a picture the file does not hold: dropped
                    continue;
                }
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strType = "Image";
                p->m_strPage = R(1).m_strValue;
                p->m_strPart = R(2).m_strValue;
                if (r0.m_strChoices == "Background") {
                    p->Background(1);
                } else {
                    p->Background(0);
                    p->AutoFit(TextToInt(r0.m_strChoices));
                }
                if (R(2).m_strChoices == "Front Cover (Inside)" && p->Background(ATTR_GET) != 0)
                    p->Background(2);
                // Pictures are never changed once made, so objects that name the same picture
                // share it, and removing one leaves the others theirs.
                p->m_pImage = m_arrOldImages[(size_t)nPicture];
                if ((size_t)nPicture < m_arrOldImageData.size())
                    p->SetImageData(m_arrOldImageData[(size_t)nPicture]);
                p->Left(Length(R(4).m_strValue));
                p->Top(Length(R(5).m_strValue));
                p->Width(Length(R(6).m_strValue));
                p->Height(Length(R(7).m_strValue));
                p->AspectRatio(R(8).m_strValue == "Yes" ? 1 : 0);
                // Backgrounds go under every picture of their part, the others by their number.
                INT_PTR nAt = m_arrObjects.GetSize();
                for (INT_PTR k = 0; k < m_arrObjects.GetSize(); ++k) {
                    CRichChild* q = m_arrObjects[k];
                    if (q->m_strType == "Image" && q->m_strPart == p->m_strPart &&
                        (p->Background(ATTR_GET) != 0 || p->AutoFit(ATTR_GET) < q->AutoFit(ATTR_GET))) {
                        nAt = k;
                        break;
                    }
                }
                m_arrObjects.InsertAt(nAt, p);
            } else {
                auto* p = new CRichChild;
                p->m_strName = r0.m_strOwner;
                p->m_strType = strKind;
                p->m_strPage = R(1).m_strValue;
                const CString strColour = R(2).m_strValue;
                p->m_strPart = R(3).m_strValue;
                const CString strFont = R(4).m_strValue;
                p->Left(Length(R(5).m_strValue));
                p->Top(Length(R(6).m_strValue));
                p->Width(Length(R(7).m_strValue));
                p->Height(Length(R(8).m_strValue));
                p->Alignment(R(9).m_strValue);
                const CString strHeight = R(10).m_strValue;
                if (strKind == "Text") {
                    p->WrapStyle(R(11).m_strValue);
                    p->Angle(R(12).m_strValue);
                    p->WrapStyle(p->WrapStyle() == "No" ? "Single-Line" : "Multi-Line");
                    int nParen = p->m_strName.Find('(');
                    CString strKey = nParen >= 0 ? p->m_strName.Left(nParen) : p->m_strName;
                    for (const CTextRow& t : m_vecTextRows)
                        if (t.m_strName == strKey) { strLastText = UpgradeText(t.m_strText); break; }
                    p->SetText(strLastText);
                } else {
                    const bool bNumbers = R(11).m_strValue == "Yes";
                    const bool bTimes = R(12).m_strValue == "Yes";
                    p->TextLayout(R(13).m_strValue);
                    p->WrapStyle(R(14).m_strValue);
                    p->Angle("0 degrees");
                    p->TrackNumbers(bNumbers && bTimes ? "Track Numbers && Times"
                                    : bNumbers ? "Track Numbers" : bTimes ? "Track Times" : "Text Only");
                    if (p->m_strPage != "1") {
                        if (p->TextLayout() == "Yes") {
                            p->TextLayout("Table Format");
                            p->WrapStyle("Multi-Line");
                        }
                        if (p->TextLayout() == "No") p->TextLayout("1 Column");
                    } else {
                        if (p->TextLayout() == "Yes") p->TextLayout("Top && Bottom");
                        else if (p->TextLayout() == "No") p->TextLayout("Bottom");
                    }
                    if (p->WrapStyle() == "Yes") p->WrapStyle("Track-Wrap");
                    else if (p->WrapStyle() == "No") p->WrapStyle("Multi-Line");
                    p->SetText(GetAlbumField(p->m_strName));
                }
                p->m_strAlignment = UpgradeAlignment(p->m_strAlignment, p->m_strAngle);
                const LOGFONT lf = UpgradeFont(strFont, strHeight);
                const COLORREF c = Colour(strColour);
                const INT_PTR n = p->m_arrText.GetSize() > 0 ? p->m_arrText.GetSize() : 1;
                p->m_arrFonts.RemoveAll();
                p->m_arrColors.RemoveAll();
                p->m_arrUnderline.RemoveAll();
                for (INT_PTR k = 0; k < n; ++k) {
                    p->m_arrFonts.Add(k == 0 ? &lf : nullptr);
                    p->m_arrColors.Add(k == 0 ? &c : nullptr);
                    p->m_arrUnderline.Add(0);
                }
                p->AutoFit(1);
                p->LinkText(p->m_strName.Left(4) == "Text" ? 0 : 1);
                m_arrObjects.Add(p);
            }
            i += nTake;
        }

        if (!FindObject("Front Cover (Inside)")) {
            if (CRichChild* f = FindObject("Front Cover")) {
                auto* p = new CRichChild;
                p->m_strName = "Front Cover (Inside)";
                p->m_strType = "Boundary";
                p->m_strPage = "2";
                p->m_strPart = "Front Cover";
                if (bFolded) {
                    p->Left(f->Left());
                    p->Width(f->Width() / 2);
                } else {
                    p->Left(f->Left() - f->Width());
                    p->Width(f->Width());
                }
                p->Top(f->Top());
                p->Height(f->Height());
                const COLORREF white = 0xFFFFFF;
                p->m_arrColors.Add(&white);
                m_arrObjects.Add(p);
            }
        }
        m_arrOldImages.clear();
        m_arrOldImageData.clear();
        m_arrOldImageSizes.clear();
        m_vecPropertyRows.clear();
        m_vecTextRows.clear();
    } catch (...) {
        ShowErrorMessage("Error 675");
    }
}
