#pragma once
// One object of a design: a label part (cover, disc, tab, sheet) or an item on a part (text box,
// album field, track list, picture). Geometry in thousandths of an inch, options as text values,
// the text as per-character arrays with per-character font, colour and underline.
#include "src/model/DesignVersion.h"
#include "platform/base/Collections.h"
#include "platform/base/Geometry.h"
#include "src/model/Archive.h"
#include <memory>
#include <vector>

class CxImage;      // the image kit's picture
class CBitmap;      // a device-dependent bitmap of the drawing layer

// The integer accessors' get request; never a stored coordinate or flag.
constexpr int ATTR_GET = -32000;

// The end mark of a text and of each track-list column.
constexpr char TEXT_END_MARK = '\x08';

// An array of records owned one by one, where an entry may be null ("as the entry before").
// Copies are deep; a bad index throws CInvalidArgException as the framework's arrays do.
template <class T>
class CRecordArray
{
public:
    CRecordArray() = default;
    CRecordArray(const CRecordArray& src) { *this = src; }
    CRecordArray(CRecordArray&&) noexcept = default;
    CRecordArray& operator=(CRecordArray&&) noexcept = default;
    CRecordArray& operator=(const CRecordArray& src)
    {
        if (this == &src) return *this;
        std::vector<std::unique_ptr<T>> copy;
        copy.reserve(src.m_data.size());
        for (const auto& p : src.m_data) copy.push_back(p ? std::make_unique<T>(*p) : nullptr);
        m_data.swap(copy);
        return *this;
    }

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    T* GetAt(INT_PTR nIndex) { Check(nIndex); return m_data[(size_t)nIndex].get(); }
    const T* GetAt(INT_PTR nIndex) const { Check(nIndex); return m_data[(size_t)nIndex].get(); }
    T* operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const T* operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    // Stores a copy of *pRecord, or null.
    void SetAt(INT_PTR nIndex, const T* pRecord)
    {
        Check(nIndex);
        m_data[(size_t)nIndex] = pRecord ? std::make_unique<T>(*pRecord) : nullptr;
    }
    void SetAt(INT_PTR nIndex, std::unique_ptr<T> pRecord)
    {
        Check(nIndex);
        m_data[(size_t)nIndex] = std::move(pRecord);
    }
    INT_PTR Add(const T* pRecord = nullptr)
    {
        m_data.push_back(pRecord ? std::make_unique<T>(*pRecord) : nullptr);
        return (INT_PTR)m_data.size() - 1;
    }
    void InsertAt(INT_PTR nIndex, const T* pRecord)
    {
        if (nIndex < 0 || (size_t)nIndex > m_data.size()) throw CInvalidArgException();
        m_data.insert(m_data.begin() + nIndex, pRecord ? std::make_unique<T>(*pRecord) : nullptr);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || (size_t)(nIndex + nCount) > m_data.size())
            throw CInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }
    // Grows with null entries or frees the entries past the new size.
    void SetSize(INT_PTR nNewSize)
    {
        if (nNewSize < 0) throw CInvalidArgException();
        m_data.resize((size_t)nNewSize);
    }
    void RemoveAll() { m_data.clear(); }

private:
    void Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || (size_t)nIndex >= m_data.size()) throw CInvalidArgException();
    }
    std::vector<std::unique_ptr<T>> m_data;
};

// The cells of one track of a track list: first character and end mark of the number, the
// name and the time column.
struct CTrackColumns
{
    int nNumberFirst = 0, nNumberEnd = 0;
    int nNameFirst = 0, nNameEnd = 0;
    int nTimeFirst = 0, nTimeEnd = 0;
};

class CRichChild : public CObject
{
    DECLARE_SERIAL(CRichChild)
public:
    CRichChild() = default;
    ~CRichChild() override = default;
    CRichChild(const CRichChild&) = delete;             // Copy() says what a copy takes
    CRichChild& operator=(const CRichChild&) = delete;

    // Attribute accessors. An integer accessor given ATTR_GET, or a text accessor given the
    // empty text, returns the value; anything else is recorded as one undo value of the active
    // view (the key is the accessor's), then stored and returned.
    int Left(int nLeft = ATTR_GET);
    int Top(int nTop = ATTR_GET);
    int Width(int nWidth = ATTR_GET);
    int Height(int nHeight = ATTR_GET);
    CString Angle(const CString& strAngle = CString());
    int AspectRatio(int bAspectRatio = ATTR_GET);
    int LinkText(int bLinkText = ATTR_GET);
    CString WrapStyle(const CString& strWrapStyle = CString());
    CString Alignment(const CString& strAlignment = CString());
    CString TrackNumbers(const CString& strTrackNumbers = CString());
    CString TextLayout(const CString& strTextLayout = CString());
    int TextMargin(int nTextMargin = ATTR_GET);
    int AutoFit(int bAutoFit = ATTR_GET);
    int Background(int bBackground = ATTR_GET);

    // The text as one string, and one element per character from a string.
    CString GetText() const;
    void SetText(const CString& strText);

    // The text forms of the per-character fonts and colours that design files carry.
    CString GetFontString() const;
    void SetFontString(const CString& strFonts);
    CString GetColorString() const;
    void SetColorString(const CString& strColors);

    // The object's rectangle (left, top, right, bottom): in units when nDpiX and nDpiY are both
    // 0, else in pixels at those resolutions and the zoom factor. For a disc the square of its
    // outer diameter, or with bHole that of its hole; nInflate and the offsets are in units.
    CRect GetRect(BOOL bHole = FALSE, int nInflate = 0, int nDpiX = 0, int nDpiY = 0,
                  float fZoom = 1.0f, int nOffsetX = 0, int nOffsetY = 0) const;

    // Makes this object equal to pSource. With bTakePicture the decoded picture and its kept
    // JPEG bytes move from the source to this object, unless the source has an image path (then
    // the picture is loaded again from the path later).
    void Copy(CRichChild* pSource, BOOL bTakePicture);

    // Writes the current form; reads the form of the archive's design version.
    void Serialize(CArchive& ar) override;

    BOOL IsTextKind() const { return m_strType == "Text" || m_strType == "Track"; }
    BOOL IsPartKind() const { return m_strType == "Cover" || m_strType == "Boundary"; }
    // Keeps the kept JPEG bytes and their count together.
    void SetImageData(std::shared_ptr<const std::vector<BYTE>> pData);
    // Frees the picture, the kept bytes and the display caches.
    void ReleasePicture();

    CString m_strName;
    CString m_strType;                      // "Cover", "Boundary", "Page", "Text", "Track", "Image"
    CString m_strPage;                      // sheet "1" (discs), "2" or "3" (case inserts)
    CString m_strPart;                      // the part it lies on; empty for a "Page"
    int m_bFolded = 0;                      // "Front Cover": a folded booklet
    int m_nSpineWidth = 0;                  // "Back Cover": tab width in units
    int m_nHue = 0;                         // -180..180
    int m_nSaturation = 0;                  // -100..100
    int m_nLightness = 0;                   // -100..100, run time only
    CString m_strBackgroundFile;            // a picture of the program's "Backgrounds" folder
    CString m_strImagePath;                 // where the picture was inserted from; run time only

    // The decoded picture: shared and never changed once made, so copies, undo snapshots and
    // workers may hold it while the object lets it go.
    std::shared_ptr<const CxImage> m_pImage;
    // The bytes of the JPEG file the picture came from, embedded unchanged when saved.
    std::shared_ptr<const std::vector<BYTE>> m_pImageData;
    int m_nImageDataSize = 0;
    // Display caches, rebuilt by the view whenever they are missing or out of date.
    std::shared_ptr<CBitmap> m_pDisplayBitmap;
    std::shared_ptr<CxImage> m_pAdjustedImage;
    std::shared_ptr<CxImage> m_pScaledImage;
    CRect m_rcDisplay;                      // a pending re-render of the adjusted picture
    // The picture and adjustment the display bitmap was made from; any other remakes it.
    std::weak_ptr<const CxImage> m_pDisplaySource;
    int m_nDisplayHue = 0, m_nDisplaySaturation = 0, m_nDisplayLightness = 0;

    CStringArray m_arrText;                 // one character per element
    CRecordArray<LOGFONT> m_arrFonts;       // per character; null = as the character before
    CRecordArray<COLORREF> m_arrColors;     // the same; parts keep one entry, their fill colour
    CWordArray m_arrUnderline;              // per character: 1 underlined
    CRecordArray<CRect> m_arrCharRects;     // laid-out character boxes; run time only
    CRecordArray<CRect> m_arrCharRects2;    // drawing rectangles of the characters
    CRecordArray<CTrackColumns> m_arrTrackColumns;

    int m_nUndoDiscPosition = 0;            // undo copies only: "discPosition", 0 = none
    int m_nUndoSelStart = 0;                // undo copies only: the editor's selection
    int m_nUndoSelEnd = 0;

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;                       // discs: the outer diameter
    int m_nHeight = 0;                      // discs: the hole diameter
    int m_nTextMargin = 0;
    int m_bAspectRatio = 0;
    int m_bLinkText = 0;                    // shows the album field of its name
    int m_bAutoFit = 0;
    int m_bBackground = 0;
    CString m_strAngle;                     // "0 degrees", "90 degrees", "180 degrees", "270 degrees"
    CString m_strWrapStyle;                 // "Word-Wrap", "Multi-Line", "Single-Line", "Track-Wrap"
    CString m_strAlignment;                 // "Left", "Center", "Right"
    CString m_strTrackNumbers;              // "Track Numbers && Times", "Track Numbers", ...
    CString m_strTextLayout;                // "Table Format", "Left Side", ... "1 Column"

private:
    int IntAttribute(int& nField, int nValue, const char* pszKey, int nError);
    CString TextAttribute(CString& strField, const CString& strValue, const char* pszKey, int nError);
    void MatchArraysToText();
};
