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

namespace {

// The rows of one old object: R(0) its first row, R(k) the k-th row after it. A builder asks
// only for rows inside its kind's row count, which the walk has checked are there.
class COldRows
{
public:
    explicit COldRows(const CPropertyRow* pFirst) : m_pFirst(pFirst) {}
    const CPropertyRow& operator()(size_t k) const { return m_pFirst[k]; }

private:
    const CPropertyRow* m_pFirst;
};

// The walk over the old property list that builds the label objects, one builder per kind.
class COldDesignWalk
{
public:
    explicit COldDesignWalk(CNembraView& view) : m_view(view) {}
    void Run();

private:
    struct Kind
    {
        const char* pszKind;             // the value of the object's first row
        bool (*pMatches)(const COldRows& R, size_t nLeft);
        size_t nRows;
        void (COldDesignWalk::*pBuild)(const COldRows& R);
        bool bEndsByLastRow = false;     // the object ends where its last row's count says
    };
    static const Kind kKinds[];
    const Kind* FindKind(const COldRows& R, size_t nLeft) const;

    void BuildPage(const COldRows& R);
    void BuildBoundary(const COldRows& R);
    void BuildCaseCover(const COldRows& R);
    void BuildDiscCover(const COldRows& R);
    void BuildImage(const COldRows& R);
    void BuildTextOrTrack(const COldRows& R);
    void BuildTextRows(CRichChild* p, const COldRows& R);
    void BuildTrackRows(CRichChild* p, const COldRows& R);
    void AddInsideFrontCover();

    CNembraView& m_view;
    bool m_bFolded = false;              // a folded front cover was read
    CString m_strLastText;               // a text box whose name no text row has takes this one
};

bool Always(const COldRows&, size_t) { return true; }
bool IsCaseCover(const COldRows& R, size_t)
{
    return R(0).m_strOwner == "Front Cover" || R(0).m_strOwner == "Back Cover";
}
bool IsDiscCover(const COldRows& R, size_t nLeft)
{
    return nLeft > 1 && R(1).m_strValue == "1";
}

const COldDesignWalk::Kind COldDesignWalk::kKinds[] = {
    {"Page", Always, 7, &COldDesignWalk::BuildPage, true},
    {"Boundary", Always, 8, &COldDesignWalk::BuildBoundary},
    {"Cover", IsCaseCover, 9, &COldDesignWalk::BuildCaseCover},
    {"Cover", IsDiscCover, 10, &COldDesignWalk::BuildDiscCover},
    {"Image", Always, 11, &COldDesignWalk::BuildImage},
    {"Text", Always, 13, &COldDesignWalk::BuildTextOrTrack},
    {"Track", Always, 15, &COldDesignWalk::BuildTextOrTrack},
};

const COldDesignWalk::Kind* COldDesignWalk::FindKind(const COldRows& R, size_t nLeft) const
{
    for (const Kind& kind : kKinds)
        if (R(0).m_strValue == kind.pszKind && kind.pMatches(R, nLeft))
            return &kind;
    return nullptr;
}

// The object's left, top, width and height from four rows in that order, from R(k) on.
void SetBox(CRichChild* p, const COldRows& R, size_t k)
{
    p->Left(Length(R(k).m_strValue));
    p->Top(Length(R(k + 1).m_strValue));
    p->Width(Length(R(k + 2).m_strValue));
    p->Height(Length(R(k + 3).m_strValue));
}

// Steps over rows by a row's count of rows after it, never past the end of the list.
size_t StepPast(const CPropertyRow& row, size_t nLeft)
{
    const size_t nAfter = row.m_nRowsAfter > 0 ? (size_t)row.m_nRowsAfter : 0;
    return nAfter >= nLeft ? nLeft : nAfter + 1;
}

void COldDesignWalk::Run()
{
    const std::vector<CPropertyRow>& rows = m_view.m_vecPropertyRows;
    const size_t nRows = rows.size();
    size_t i = 0;
    while (i < nRows) {
        const COldRows R(&rows[i]);
        const Kind* pKind = FindKind(R, nRows - i);
        if (!pKind) {
            // Not a kind the upgrade builds: step over the object's rows.
            i += StepPast(R(0), nRows - i);
            continue;
        }
        if (pKind->nRows > nRows - i)
            break;                       // the list ends inside the object: it is left out
        (this->*pKind->pBuild)(R);
        if (pKind->bEndsByLastRow) {
            i += pKind->nRows - 1;
            i += StepPast(R(pKind->nRows - 1), nRows - i);
        } else {
            i += pKind->nRows;
        }
    }
    AddInsideFrontCover();
}

void COldDesignWalk::BuildPage(const COldRows& R)
{
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strType = "Page";
    p->m_strPage = R(1).m_strValue;
    SetBox(p, R, 3);
    m_view.m_arrObjects.Add(p);
}

void COldDesignWalk::BuildBoundary(const COldRows& R)
{
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strType = "Boundary";
    p->m_strPage = R(1).m_strValue;
    p->m_strPart = R(2).m_strValue;
    AddColour(p, R(3).m_strValue);
    SetBox(p, R, 4);
    m_view.m_arrObjects.Add(p);
}

void COldDesignWalk::BuildCaseCover(const COldRows& R)
{
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strPart = R(0).m_strOwner;
    p->m_strType = "Cover";
    p->m_strPage = R(1).m_strValue;
    SetBox(p, R, 2);
    if (R(0).m_strOwner == "Front Cover") {
        p->m_bFolded = R(6).m_strValue == "Yes" ? 1 : 0;
        if (p->m_bFolded) m_bFolded = true;
    } else {
        p->m_nSpineWidth = Length(R(6).m_strValue);
    }
    AddColour(p, R(8).m_strValue);
    m_view.m_arrObjects.Add(p);
}

void COldDesignWalk::BuildDiscCover(const COldRows& R)
{
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strPart = R(0).m_strOwner;
    p->m_strType = "Cover";
    p->m_strPage = "1";
    // A disc's rows hold its height before its width.
    p->Left(Length(R(2).m_strValue));
    p->Top(Length(R(3).m_strValue));
    p->Height(Length(R(4).m_strValue));
    p->Width(Length(R(5).m_strValue));
    AddColour(p, R(7).m_strValue);
    int nMargin = Length(R(9).m_strValue);
    if (nMargin != 0 && nMargin != 50 && nMargin != 100 && nMargin != 150) nMargin = 50;
    p->TextMargin(nMargin);
    m_view.m_arrObjects.Add(p);
}

void COldDesignWalk::BuildImage(const COldRows& R)
{
    const int nPicture = TextToInt(R(3).m_strValue);
    if (nPicture < 0 || (size_t)nPicture >= m_view.m_arrOldImages.size())
        return;                          // names a picture the file does not hold: dropped
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strType = "Image";
    p->m_strPage = R(1).m_strValue;
    p->m_strPart = R(2).m_strValue;
    if (R(0).m_strChoices == "Background") {
        p->Background(1);
    } else {
        p->Background(0);
        p->AutoFit(TextToInt(R(0).m_strChoices));
    }
    if (R(2).m_strChoices == "Front Cover (Inside)" && p->Background(ATTR_GET) != 0)
        p->Background(2);
    // Pictures are never changed once made, so objects that name the same picture share it,
    // and removing one leaves the others theirs.
    p->m_pImage = m_view.m_arrOldImages[(size_t)nPicture];
    if ((size_t)nPicture < m_view.m_arrOldImageData.size())
        p->SetImageData(m_view.m_arrOldImageData[(size_t)nPicture]);
    SetBox(p, R, 4);
    p->AspectRatio(R(8).m_strValue == "Yes" ? 1 : 0);
    // Backgrounds go under every picture of their part, the others by their number.
    INT_PTR nAt = m_view.m_arrObjects.GetSize();
    for (INT_PTR k = 0; k < m_view.m_arrObjects.GetSize(); ++k) {
        CRichChild* q = m_view.m_arrObjects[k];
        if (q->m_strType == "Image" && q->m_strPart == p->m_strPart &&
            (p->Background(ATTR_GET) != 0 || p->AutoFit(ATTR_GET) < q->AutoFit(ATTR_GET))) {
            nAt = k;
            break;
        }
    }
    m_view.m_arrObjects.InsertAt(nAt, p);
}

// Text boxes and track lists share their first eleven rows; the rest is the kind's own.
void COldDesignWalk::BuildTextOrTrack(const COldRows& R)
{
    auto* p = new CRichChild;
    p->m_strName = R(0).m_strOwner;
    p->m_strType = R(0).m_strValue;
    p->m_strPage = R(1).m_strValue;
    const CString strColour = R(2).m_strValue;
    p->m_strPart = R(3).m_strValue;
    const CString strFont = R(4).m_strValue;
    SetBox(p, R, 5);
    p->Alignment(R(9).m_strValue);
    const CString strHeight = R(10).m_strValue;
    if (p->m_strType == "Text")
        BuildTextRows(p, R);
    else
        BuildTrackRows(p, R);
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
    m_view.m_arrObjects.Add(p);
}

void COldDesignWalk::BuildTextRows(CRichChild* p, const COldRows& R)
{
    p->WrapStyle(R(11).m_strValue);
    p->Angle(R(12).m_strValue);
    p->WrapStyle(p->WrapStyle() == "No" ? "Single-Line" : "Multi-Line");
    int nParen = p->m_strName.Find('(');
    CString strKey = nParen >= 0 ? p->m_strName.Left(nParen) : p->m_strName;
    for (const CTextRow& t : m_view.m_vecTextRows)
        if (t.m_strName == strKey) { m_strLastText = UpgradeText(t.m_strText); break; }
    p->SetText(m_strLastText);
}

void COldDesignWalk::BuildTrackRows(CRichChild* p, const COldRows& R)
{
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
    p->SetText(m_view.GetAlbumField(p->m_strName));
}

// Designs without the inside half of the front cover get one from the cover itself.
void COldDesignWalk::AddInsideFrontCover()
{
    if (m_view.FindObject("Front Cover (Inside)"))
        return;
    CRichChild* f = m_view.FindObject("Front Cover");
    if (!f)
        return;
    auto* p = new CRichChild;
    p->m_strName = "Front Cover (Inside)";
    p->m_strType = "Boundary";
    p->m_strPage = "2";
    p->m_strPart = "Front Cover";
    if (m_bFolded) {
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
    m_view.m_arrObjects.Add(p);
}

} // namespace

void CNembraView::UpgradeOldDesign()
{
    try {
        COldDesignWalk(*this).Run();
        m_arrOldImages.clear();
        m_arrOldImageData.clear();
        m_arrOldImageSizes.clear();
        m_vecPropertyRows.clear();
        m_vecTextRows.clear();
    } catch (...) {
        ShowErrorMessage("Error 675");
    }
}
