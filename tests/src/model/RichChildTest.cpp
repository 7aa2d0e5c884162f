// The label object: its accessors and their undo values, the font and colour texts, its
// rectangle, its copy and its archive record, byte for byte and on damaged input.
#include "ModelTestSupport.h"
#include "platform/image/XImage.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <sstream>

namespace {

// The record is zeroed as a whole, as one test compares two of them with memcmp. strncpy stops one
// short of LF_FACESIZE, so the last byte stays the closing zero even for a face name that is too
// long.
LOGFONT Font(const char* pszFace, int nHeight, int nWeight, BYTE bItalic)
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// ---------------------------------------------------------------------------------------------
// Accessors

struct IntAccessorCase
{
    const char* pszKey;
    // The accessor is both getter and setter: called with ATTR_GET it returns the field, with
    // another number it records an undo value and then stores.
    int (CRichChild::*pfnAccessor)(int);
    int CRichChild::*pField;
};
// GoogleTest finds PrintTo by argument lookup and prints a failing case with it, in place of the
// raw bytes of the struct.
void PrintTo(const IntAccessorCase& c, std::ostream* os) { *os << "key " << c.pszKey; }

class IntAccessor : public ::testing::TestWithParam<IntAccessorCase> {};

// A set leaves one undo entry with the key, the object and both values as text, 150 and -40.
// Negative numbers are ordinary values, so -40 is not mistaken for ATTR_GET. Setting the same
// value again is not filtered out; it adds an entry whose old and new texts are equal.
TEST_P(IntAccessor, GetRecordsNothingAndSetRecordsThenStores)
{
    const IntAccessorCase& c = GetParam();
    // Nothing passes the view to the object: the accessors find an existing view by themselves.
    // Without one they still store, as the test of a store without a view shows.
    CRecordingView view;
    CRichChild obj;
    obj.*c.pField = 150;

    EXPECT_EQ(150, (obj.*c.pfnAccessor)(ATTR_GET));
    EXPECT_TRUE(view.m_undo.empty());

    EXPECT_EQ(-40, (obj.*c.pfnAccessor)(-40));
    EXPECT_EQ(-40, obj.*c.pField);
    ASSERT_EQ(1u, view.m_undo.size());
    EXPECT_EQ(c.pszKey, view.m_undo[0].strKey);
    EXPECT_EQ(&obj, view.m_undo[0].pObject);
    EXPECT_EQ("150", view.m_undo[0].strOld);
    EXPECT_EQ("-40", view.m_undo[0].strNew);

    // The same value again is still one undo value.
    (obj.*c.pfnAccessor)(-40);
    ASSERT_EQ(2u, view.m_undo.size());
    EXPECT_EQ("-40", view.m_undo[1].strOld);
    EXPECT_EQ("-40", view.m_undo[1].strNew);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, IntAccessor, ::testing::Values(
    IntAccessorCase{"left", &CRichChild::Left, &CRichChild::m_nLeft},
    IntAccessorCase{"top", &CRichChild::Top, &CRichChild::m_nTop},
    IntAccessorCase{"width", &CRichChild::Width, &CRichChild::m_nWidth},
    IntAccessorCase{"height", &CRichChild::Height, &CRichChild::m_nHeight},
    IntAccessorCase{"bAspectRatio", &CRichChild::AspectRatio, &CRichChild::m_bAspectRatio},
    IntAccessorCase{"bLinkText", &CRichChild::LinkText, &CRichChild::m_bLinkText},
    IntAccessorCase{"textMargin", &CRichChild::TextMargin, &CRichChild::m_nTextMargin},
    IntAccessorCase{"bAutoFit", &CRichChild::AutoFit, &CRichChild::m_bAutoFit},
    IntAccessorCase{"bBackground", &CRichChild::Background, &CRichChild::m_bBackground}),
    [](const auto& info) { return CaseName(info.param.pszKey); });

struct TextAccessorCase
{
    const char* pszKey;
    CString (CRichChild::*pfnAccessor)(const CString&);
    CString CRichChild::*pField;
};
void PrintTo(const TextAccessorCase& c, std::ostream* os) { *os << "key " << c.pszKey; }

class TextAccessor : public ::testing::TestWithParam<TextAccessorCase> {};

// A text accessor has no separate marker for reading: the empty text means get. So an accessor
// cannot clear a field; code that needs an empty text must assign the field itself.
TEST_P(TextAccessor, EmptyTextGetsAndNeverStores)
{
    const TextAccessorCase& c = GetParam();
    CRecordingView view;
    CRichChild obj;
    obj.*c.pField = "Old";

    EXPECT_EQ("Old", (obj.*c.pfnAccessor)(CString()));
    EXPECT_EQ("Old", obj.*c.pField);
    EXPECT_TRUE(view.m_undo.empty());

    EXPECT_EQ("New", (obj.*c.pfnAccessor)("New"));
    EXPECT_EQ("New", obj.*c.pField);
    ASSERT_EQ(1u, view.m_undo.size());
    EXPECT_EQ(c.pszKey, view.m_undo[0].strKey);
    EXPECT_EQ("Old", view.m_undo[0].strOld);
    EXPECT_EQ("New", view.m_undo[0].strNew);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, TextAccessor, ::testing::Values(
    TextAccessorCase{"angle", &CRichChild::Angle, &CRichChild::m_strAngle},
    TextAccessorCase{"wrapStyle", &CRichChild::WrapStyle, &CRichChild::m_strWrapStyle},
    TextAccessorCase{"alignment", &CRichChild::Alignment, &CRichChild::m_strAlignment},
    TextAccessorCase{"trackNumbers", &CRichChild::TrackNumbers, &CRichChild::m_strTrackNumbers},
    TextAccessorCase{"textLayout", &CRichChild::TextLayout, &CRichChild::m_strTextLayout}),
    [](const auto& info) { return CaseName(info.param.pszKey); });

// The undo value is recorded before the store, so when the recorder throws, the field keeps its
// value: the width stays 0 and the angle empty. The accessor catches the exception, reports its
// own error number and returns 0 or an empty text.
TEST(RichChildAccessors, StoreWithoutAViewAndReportARecorderFailure)
{
    CRichChild obj;
    EXPECT_EQ(300, obj.Left(300));
    EXPECT_EQ("Center", obj.Alignment("Center"));

    class CFailingView : public CRecordingView
    {
        void RecordUndoValue(const CString&, CRichChild*, const CString&, const CString&) override
        {
            throw CMemoryException();
        }
    } view;
    EXPECT_EQ(0, obj.Width(500));
    EXPECT_EQ("", obj.Angle("90 degrees"));
    EXPECT_EQ(0, obj.m_nWidth);
    EXPECT_EQ("", obj.m_strAngle);
    EXPECT_EQ((std::vector<std::string>{"Error 877", "Error 879"}), view.m_errors);
}

// Each element of m_arrText is one character, so an index into it is also the index into the font,
// colour and underline arrays. The closing mark written as | counts as one: A, \r, B and the mark
// make four.
TEST(RichChildText, OneElementPerCharacter)
{
    CRichChild obj;
    obj.SetText(Marks("A\rB|").c_str());
    ASSERT_EQ(4, obj.m_arrText.GetSize());
    EXPECT_EQ("\r", obj.m_arrText[1]);
    EXPECT_EQ(Marks("A\rB|"), obj.GetText().Std());
    obj.SetText("");
    EXPECT_EQ(0, obj.m_arrText.GetSize());
}

// ---------------------------------------------------------------------------------------------
// Font and colour texts

TEST(FontString, RecordsOnlyWhereTheFontChanges)
{
    CRichChild obj;
    obj.SetText("abcd");
    // SetSize fills the new entries with null, which means no change of font at that character.
    // Setting 0 and 2 makes two runs, ab and cd, so the text form has two records.
    obj.m_arrFonts.SetSize(4);
    LOGFONT lf = Font("Arial", -27, 400, 0);
    obj.m_arrFonts.SetAt(0, &lf);
    LOGFONT lf2 = Font("Times New Roman", -40, 700, 1);
    obj.m_arrFonts.SetAt(2, &lf2);
    EXPECT_EQ(Marks("0|Arial|-27|400|0|2|Times New Roman|-40|700|1|"), obj.GetFontString().Std());
}

// The record lands at its own index and the rest stay null instead of being filled with copies.
// The memcmp also covers what the text form does not carry: the character set has to be
// DEFAULT_CHARSET and the other members zero.
TEST(FontString, OneRecordIntoThreeCharacters)
{
    CRichChild obj;
    obj.SetText("abc");
    obj.SetFontString(Marks("0|Arial|-27|700|1|").c_str());
    ASSERT_EQ(3, obj.m_arrFonts.GetSize());
    const LOGFONT* pFont = obj.m_arrFonts[0];
    ASSERT_NE(nullptr, pFont);
    LOGFONT expected = Font("Arial", -27, 700, 1);
    EXPECT_EQ(0, std::memcmp(&expected, pFont, sizeof(LOGFONT)));
    EXPECT_EQ(nullptr, obj.m_arrFonts[1]);
    EXPECT_EQ(nullptr, obj.m_arrFonts[2]);
}

struct BadFontCase
{
    const char* pszWhat;
    std::string strFonts;
    std::vector<int> anRecordAt;        // entries that get a record
    std::string strFace;                // its face name
    int nHeight;
};

void PrintTo(const BadFontCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": \"" << Unmarked(c.strFonts) << "\"";
}

class FontStringInput : public ::testing::TestWithParam<BadFontCase> {};

// In each case the array gets one entry per character, three here, whatever the records say. A
// record that is refused leaves its entry null, and no error is reported for it.
TEST_P(FontStringInput, IsCheckedBeforeUse)
{
    const BadFontCase& c = GetParam();
    CRecordingView view;
    CRichChild obj;
    obj.SetText("abc");
    obj.SetFontString(c.strFonts.c_str());
    ASSERT_EQ(3, obj.m_arrFonts.GetSize());
    for (int i = 0; i < 3; ++i) {
        bool bWanted = std::find(c.anRecordAt.begin(), c.anRecordAt.end(), i) != c.anRecordAt.end();
        const LOGFONT* pFont = obj.m_arrFonts[i];
        ASSERT_EQ(bWanted, pFont != nullptr) << c.pszWhat << " at " << i;
        if (!pFont) continue;
        EXPECT_EQ(c.strFace, std::string(pFont->lfFaceName)) << c.pszWhat;
        EXPECT_EQ(c.nHeight, pFont->lfHeight) << c.pszWhat;
        EXPECT_EQ(DEFAULT_CHARSET, pFont->lfCharSet);
    }
    EXPECT_TRUE(view.m_errors.empty());
}

// With abc the valid indexes are 0 to 2, so 3, -1 and a number too large for an int are dropped. A
// record lacking its fifth piece is dropped whole. Numbers that cannot be read count as 0, so x
// places its record at entry 0 with height 0. Records need not come in ascending order, as 2
// before 0 shows. The 36 characters of the long face are cut to 31, one less than LF_FACESIZE.
INSTANTIATE_TEST_SUITE_P(GoodAndBad, FontStringInput, ::testing::Values(
    BadFontCase{"two records", Marks("2|Tahoma|-12|400|0|0|Tahoma|-12|400|0|"), {0, 2}, "Tahoma", -12},
    BadFontCase{"index past the text", Marks("3|Arial|-10|400|0|"), {}, "", 0},
    BadFontCase{"huge index", Marks("99999999999|Arial|-10|400|0|"), {}, "", 0},
    BadFontCase{"negative index", Marks("-1|Arial|-10|400|0|"), {}, "", 0},
    BadFontCase{"unfinished record", Marks("1|Arial|-10|400|"), {}, "", 0},
    BadFontCase{"no end mark at all", "1", {}, "", 0},
    BadFontCase{"numbers that are not", Marks("x|Arial|big|heavy|0|"), {0}, "Arial", 0},
    BadFontCase{"face longer than the record",
                Marks("1|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|-8|400|0|"), {1},
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", -8}),
    [](const auto& info) { return CaseName(info.param.pszWhat); });

// SetFontString sizes the array by the text, so the text has to be set first; fonts given before
// it are lost.
TEST(FontString, NothingWithoutText)
{
    CRichChild obj;
    obj.SetFontString(Marks("0|Arial|-27|700|1|").c_str());
    EXPECT_EQ(0, obj.m_arrFonts.GetSize());
}

// The nine digits have no separators, so each component has to be padded: 1, 20 and 255 give
// 001020255. A part such as a cover has no text and holds its fill in the single entry 0, while a
// text has an entry for each character and writes only those that are set.
TEST(ColorString, ThreeDigitsPerComponent)
{
    CRichChild obj;
    obj.m_strType = "Cover";
    COLORREF white = RGB(255, 255, 255);
    obj.m_arrColors.Add(&white);
    EXPECT_EQ(Marks("0|255255255|"), obj.GetColorString().Std());

    CRichChild text;
    text.m_strType = "Text";
    text.SetText("ab");
    text.m_arrColors.SetSize(2);
    COLORREF c = RGB(1, 20, 255);
    text.m_arrColors.SetAt(1, &c);
    EXPECT_EQ(Marks("1|001020255|"), text.GetColorString().Std());
}

struct ColorCase
{
    const char* pszWhat;
    const char* pszType;
    std::string strText;
    std::string strColors;
    std::vector<std::pair<int, COLORREF>> colors;   // entry and colour; others null
    int nEntries;
};

void PrintTo(const ColorCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": " << c.pszType << " \"" << c.strText << "\" with colours \"" << Unmarked(c.strColors) << "\"";
}

class ColorStringInput : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorStringInput, ParsesAsFarAsItGoes)
{
    const ColorCase& c = GetParam();
    CRecordingView view;
    CRichChild obj;
    obj.m_strType = c.pszType;
    obj.SetText(c.strText.c_str());
    obj.SetColorString(c.strColors.c_str());
    ASSERT_EQ(c.nEntries, obj.m_arrColors.GetSize()) << c.pszWhat;
    for (int i = 0; i < c.nEntries; ++i) {
        const COLORREF* p = obj.m_arrColors[i];
        auto it = std::find_if(c.colors.begin(), c.colors.end(), [i](auto& e) { return e.first == i; });
        if (it == c.colors.end()) {
            EXPECT_EQ(nullptr, p) << c.pszWhat << " at " << i;
        } else {
            ASSERT_NE(nullptr, p) << c.pszWhat << " at " << i;
            EXPECT_EQ(it->second, *p) << c.pszWhat;
        }
    }
    EXPECT_TRUE(view.m_errors.empty());
}

// An index out of range skips its record and reading goes on, so the colour for 1 after the one
// for 7 still arrives. The nine digits must be complete: 2552 is dropped, while 004005006 counts
// even without its closing mark. An empty colour text gives no entries at all, though a bad one
// for the same two characters gives two null ones.
INSTANTIATE_TEST_SUITE_P(GoodAndBad, ColorStringInput, ::testing::Values(
    ColorCase{"fill of a part", "Cover", "", Marks("0|255255255|"), {{0, RGB(255, 255, 255)}}, 1},
    ColorCase{"two runs of a text", "Text", "abcd", Marks("0|000000000|2|255000128|"),
              {{0, RGB(0, 0, 0)}, {2, RGB(255, 0, 128)}}, 4},
    ColorCase{"text with no characters", "Text", "", Marks("0|255255255|"), {}, 0},
    ColorCase{"empty colour text", "Track", "ab", "", {}, 0},
    ColorCase{"index past a part's entry", "Boundary", "", Marks("1|255255255|"), {}, 1},
    ColorCase{"index past the text", "Text", "ab", Marks("7|255255255|1|010010010|"),
              {{1, RGB(10, 10, 10)}}, 2},
    ColorCase{"negative index", "Text", "ab", Marks("-1|255255255|"), {}, 2},
    ColorCase{"cut inside the digits", "Text", "ab", Marks("0|001002003|1|2552"),
              {{0, RGB(1, 2, 3)}}, 2},
    ColorCase{"cut before the closing mark", "Text", "ab", Marks("1|004005006"),
              {{1, RGB(4, 5, 6)}}, 2},
    ColorCase{"no mark", "Text", "ab", "12345", {}, 2}),
    [](const auto& info) { return CaseName(info.param.pszWhat); });

// ---------------------------------------------------------------------------------------------
// Rectangle

struct RectCase
{
    const char* pszName;
    int nLeft, nTop, nWidth, nHeight;
    BOOL bHole;
    // With both dpi values 0 the result is in label units. Otherwise a length becomes length * dpi
    // * zoom / 1000 pixels, so 4625 at 96 dpi and zoom 0.6 is 266.4, cut to 266.
    int nInflate, nDpiX, nDpiY;
    float fZoom;
    int nOffsetX, nOffsetY;
    CRect rcExpected;
};

// The object, then only what differs from a plain rectangle in label units.
std::string DescribeRect(const RectCase& c)
{
    // The text also names the case, and GoogleTest needs the names in a table to be unique. Two
    // rows that differ only in the expected rectangle, or only in zoom with both dpi values 0,
    // would collide.
    std::ostringstream os;
    os << c.pszName << " " << c.nWidth << "x" << c.nHeight;
    if (c.nLeft || c.nTop) os << " at " << c.nLeft << "," << c.nTop;
    if (c.bHole) os << " hole";
    if (c.nInflate) os << " grown " << c.nInflate;
    if (c.nDpiX || c.nDpiY) os << " " << c.nDpiX << "x" << c.nDpiY << " dpi zoom " << c.fZoom;
    if (c.nOffsetX || c.nOffsetY) os << " offset " << c.nOffsetX << "," << c.nOffsetY;
    return os.str();
}
void PrintTo(const RectCase& c, std::ostream* os) { *os << DescribeRect(c); }

class RichChildRect : public ::testing::TestWithParam<RectCase> {};

// For a disc the width is the outer diameter and the height the hole's. The outer square uses the
// width for both sides. The hole is centred in it: (4625 - 1600) / 2 = 1512.5, cut to 1512, and
// 1512 + 1600 = 3112. Inflating by 100 moves the hole's edges inward, to 1612 and 3012.
TEST_P(RichChildRect, MatchesTheLabel)
{
    const RectCase& c = GetParam();
    CRichChild obj;
    obj.m_strName = c.pszName;
    obj.m_nLeft = c.nLeft;
    obj.m_nTop = c.nTop;
    obj.m_nWidth = c.nWidth;
    obj.m_nHeight = c.nHeight;
    CRect rc = obj.GetRect(c.bHole, c.nInflate, c.nDpiX, c.nDpiY, c.fZoom, c.nOffsetX, c.nOffsetY);
    EXPECT_EQ(c.rcExpected.left, rc.left);
    EXPECT_EQ(c.rcExpected.top, rc.top);
    EXPECT_EQ(c.rcExpected.right, rc.right);
    EXPECT_EQ(c.rcExpected.bottom, rc.bottom);
}

// Edges are converted, not sizes: with left -1000 and width 500 the right edge is -500 * 0.0576 =
// -28.8, cut toward zero to -28, while -57 plus a converted width of 28 would give -29. Offsets
// and the inflation are converted on their own and then added. The inflation goes by dpiX on both
// axes: 10 at 300 dpi is 3, so the top is 150 + 30 - 3 = 177 and the left 300 + 30 - 3 = 327.
INSTANTIATE_TEST_SUITE_P(Examples, RichChildRect, ::testing::Values(
    // The square of a disc's outer diameter, and of its hole.
    RectCase{"Disc 1", 0, 0, 4625, 1600, FALSE, 0, 0, 0, 1.0f, 0, 0, CRect(0, 0, 4625, 4625)},
    RectCase{"Disc 1", 0, 0, 4625, 1600, TRUE, 0, 0, 0, 1.0f, 0, 0, CRect(1512, 1512, 3112, 3112)},
    RectCase{"Disc 1", 0, 0, 4625, 1600, FALSE, 0, 96, 96, 0.6f, 0, 0, CRect(0, 0, 266, 266)},
    // Inflating the ring shrinks the hole.
    RectCase{"Disc 2", 0, 0, 4625, 1600, TRUE, 100, 0, 0, 1.0f, 0, 0, CRect(1612, 1612, 3012, 3012)},
    RectCase{"Disc 2", 325, 500, 4625, 1600, FALSE, 0, 0, 0, 1.0f, 0, 0, CRect(325, 500, 4950, 5125)},
    // Not a disc: width and height as they are; an odd width halves toward zero for a hole.
    RectCase{"Front Cover", 100, 200, 4750, 4750, FALSE, 0, 0, 0, 1.0f, 0, 0, CRect(100, 200, 4850, 4950)},
    RectCase{"Disc 1", 0, 0, 4625, 1501, TRUE, 0, 0, 0, 1.0f, 0, 0, CRect(1562, 1562, 3063, 3063)},
    // Pixels: each value by itself, x with dpiX, y with dpiY, offsets and inflate too.
    RectCase{"Text 1", 1000, 1000, 500, 250, FALSE, 0, 300, 150, 1.0f, 0, 0, CRect(300, 150, 450, 187)},
    RectCase{"Text 1", 1000, 1000, 500, 250, FALSE, 10, 300, 150, 1.0f, 100, 200, CRect(327, 177, 483, 220)},
    RectCase{"Text 1", 999, 0, 1, 1, FALSE, 0, 96, 96, 0.6f, 0, 0, CRect(57, 0, 57, 0)},
    // The zoom is a 32-bit float: 0.7f and 0.9f lie a little below 0.7 and 0.9, so a product
    // that is whole with the double zoom comes out one pixel short (double: 700, and 54, 108).
    RectCase{"Text 1", 10000, 10000, 0, 0, FALSE, 0, 100, 100, 0.7f, 0, 0, CRect(699, 699, 699, 699)},
    RectCase{"Text 1", 625, 1250, 0, 0, FALSE, 0, 96, 96, 0.9f, 0, 0, CRect(53, 107, 53, 107)},
    RectCase{"Text 1", -1000, -1000, 500, 500, FALSE, 0, 96, 96, 0.6f, 0, 0, CRect(-57, -57, -28, -28)},
    // A damaged file's numbers stop at the ends of the range instead of wrapping.
    RectCase{"Text 1", 2147483000, 0, 2147483000, 10, FALSE, 0, 0, 0, 1.0f, 0, 0,
             CRect(2147483000, 0, 2147483647, 10)},
    RectCase{"Text 1", 2147483000, 0, 1000, 10, FALSE, 0, 600, 600, 50.0f, 0, 0,
             CRect(2147483647, 0, 2147483647, 300)}),
    [](const auto& info) { return CaseName(DescribeRect(info.param)); });

// ---------------------------------------------------------------------------------------------
// Copy

// A small decoded picture, and a way to see whether anything still holds it.
std::shared_ptr<const CxImage> MakePicture()
{
    auto p = std::make_shared<CxImage>();
    p->Create(4, 4, 24, IMAGE_JPG);
    return p;
}

// The values differ from the defaults, and the four rectangle numbers from one another, so a field
// that Copy forgets shows up. The picture and the image path are left out; the tests that need
// them set them themselves.
void FillSource(CRichChild& src)
{
    src.m_strName = "Photo";
    src.m_strType = "Image";
    src.m_strPage = "2";
    src.m_strPart = "Front Cover";
    src.m_nLeft = 10; src.m_nTop = 20; src.m_nWidth = 30; src.m_nHeight = 40;
    src.m_nTextMargin = 50; src.m_bAspectRatio = 1; src.m_bLinkText = 1; src.m_bAutoFit = 1;
    src.m_bBackground = 3;
    src.m_strAngle = "90 degrees"; src.m_strWrapStyle = "Single-Line"; src.m_strAlignment = "Right";
    src.m_strTrackNumbers = "Track Times"; src.m_strTextLayout = "2 Columns";
    src.m_nHue = -90; src.m_nSaturation = 40; src.m_nLightness = -5; src.m_nSpineWidth = 250;
    src.m_bFolded = 1;
    src.m_strBackgroundFile = "Sunset.jpg";
    src.SetText("xy");
    src.m_arrFonts.SetSize(2);
    // lf ends with this function while src lives on, so the array has to take a copy of the record
    // and not the pointer.
    LOGFONT lf = Font("Arial", -27, 400, 0);
    src.m_arrFonts.SetAt(0, &lf);
    src.m_arrColors.SetSize(2);
    COLORREF c = RGB(1, 2, 3);
    src.m_arrColors.SetAt(1, &c);
    src.m_arrUnderline.Add(1);
    src.m_arrUnderline.Add(0);
}

TEST(RichChildCopy, TakesEveryValueAndDeepCopiesTheRecords)
{
    CRecordingView view;
    CRichChild src, dst;
    FillSource(src);
    // This array and the track columns are not copied but emptied, even though the target had
    // entries of its own. Null entries are enough to see that.
    dst.m_arrCharRects.Add(nullptr);
    dst.m_arrTrackColumns.Add(nullptr);
    dst.m_strImagePath = "/old/place.png";
    dst.Copy(&src, FALSE);

    EXPECT_TRUE(view.m_undo.empty());
    EXPECT_EQ("Photo", dst.m_strName);
    EXPECT_EQ("Image", dst.m_strType);
    EXPECT_EQ("2", dst.m_strPage);
    EXPECT_EQ("Front Cover", dst.m_strPart);
    EXPECT_EQ(CRect(10, 20, 40, 60), dst.GetRect());
    EXPECT_EQ(50, dst.m_nTextMargin);
    EXPECT_EQ(3, dst.m_bBackground);
    EXPECT_EQ(1, dst.m_bAspectRatio);
    EXPECT_EQ(1, dst.m_bLinkText);
    EXPECT_EQ(1, dst.m_bAutoFit);
    EXPECT_EQ("Sunset.jpg", dst.m_strBackgroundFile);
    EXPECT_EQ("90 degrees", dst.m_strAngle);
    EXPECT_EQ("Single-Line", dst.m_strWrapStyle);
    EXPECT_EQ("Right", dst.m_strAlignment);
    EXPECT_EQ("Track Times", dst.m_strTrackNumbers);
    EXPECT_EQ("2 Columns", dst.m_strTextLayout);
    EXPECT_EQ(-90, dst.m_nHue);
    EXPECT_EQ(40, dst.m_nSaturation);
    EXPECT_EQ(-5, dst.m_nLightness);
    EXPECT_EQ(250, dst.m_nSpineWidth);
    EXPECT_EQ(1, dst.m_bFolded);
    EXPECT_EQ("xy", dst.GetText());
    EXPECT_EQ(src.GetFontString(), dst.GetFontString());
    EXPECT_EQ(src.GetColorString(), dst.GetColorString());
    EXPECT_EQ(1, dst.m_arrUnderline[0]);
    EXPECT_EQ(0, dst.m_arrCharRects.GetSize());
    EXPECT_EQ(0, dst.m_arrTrackColumns.GetSize());
    // This object's own old path no longer applies.
    EXPECT_EQ("", dst.m_strImagePath);

    // The records are the copy's own.
    src.m_arrFonts[0]->lfHeight = -99;
    *src.m_arrColors[1] = RGB(9, 9, 9);
    EXPECT_EQ(-27, dst.m_arrFonts[0]->lfHeight);
    EXPECT_EQ(RGB(1, 2, 3), *dst.m_arrColors[1]);
}

TEST(RichChildCopy, PictureMovesOnlyWhenTaken)
{
    CRichChild src, keep, take;
    FillSource(src);
    src.m_pImage = MakePicture();
    // A weak pointer watches the picture without holding it, so expired() tells when the last
    // holder has let go.
    std::weak_ptr<const CxImage> picture = src.m_pImage;
    src.SetImageData(std::make_shared<const std::vector<BYTE>>(Bytes{0xFF, 0xD8, 0xFF}));

    keep.Copy(&src, FALSE);
    EXPECT_EQ(nullptr, keep.m_pImage);
    EXPECT_EQ(0, keep.m_nImageDataSize);
    ASSERT_EQ(picture.lock(), src.m_pImage);

    take.m_pImage = MakePicture();              // this object's own picture is let go
    std::weak_ptr<const CxImage> own = take.m_pImage;
    take.m_pScaledImage = std::make_shared<CxImage>();
    // With TRUE the picture, its file bytes and their size move: the source is left with null and
    // 0. The picture the target held before is let go, and so is its scaled image, which no longer
    // fits.
    take.Copy(&src, TRUE);
    EXPECT_TRUE(own.expired());
    EXPECT_EQ(nullptr, take.m_pScaledImage);
    EXPECT_EQ(picture.lock(), take.m_pImage);
    EXPECT_EQ(3, take.m_nImageDataSize);
    EXPECT_EQ(nullptr, src.m_pImage);
    EXPECT_EQ(nullptr, src.m_pImageData);
    EXPECT_EQ(0, src.m_nImageDataSize);

    // An undo snapshot sharing the picture keeps it after the object lets it go; the last
    // holder frees it, once.
    std::shared_ptr<const CxImage> snapshot = take.m_pImage;
    take.ReleasePicture();
    EXPECT_FALSE(picture.expired());
    EXPECT_EQ(4, snapshot->GetWidth());
    snapshot.reset();
    EXPECT_TRUE(picture.expired());
}

// A source with an image path is a case of its own, where TRUE moves nothing: the copy gets the
// path and drops the picture it held, and the source keeps its picture.
TEST(RichChildCopy, ImagePathCopiesThePathAndNoPicture)
{
    CRichChild src, dst;
    FillSource(src);
    src.m_strImagePath = "/home/user/Pictures/cover.jpg";
    src.m_pImage = MakePicture();
    dst.m_pImage = MakePicture();
    dst.Copy(&src, TRUE);
    EXPECT_EQ("/home/user/Pictures/cover.jpg", dst.m_strImagePath);
    EXPECT_EQ(nullptr, dst.m_pImage);
    EXPECT_NE(nullptr, src.m_pImage);
}

// ---------------------------------------------------------------------------------------------
// The archive record

// Every item of one record in writing order, to build its bytes by hand.
struct RecordItems
{
    std::string strName, strType, strPage, strPart;
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    std::string strAlignment, strAngle, strTrackNumbers, strTextLayout, strWrapStyle;
    int nSpineWidth = 0, nTextMargin = 0, bLinkText = 0, bAspectRatio = 0, bBackground = 0,
        bAutoFit = 0, bFolded = 0;
    std::string strText, strFonts, strColors;
    int nHue = 0, nSaturation = 0;
    std::string strBackgroundFile;
    bool bUnderline = false;
    std::vector<WORD> underline;
};

// The bytes are put together without CRichChild, so a change of order made in both its writing and
// its reading still shows. Version 310 differs in one place: hue, saturation and background file
// are not there.
Bytes RecordBytes(const RecordItems& r, int nVersion = 420)
{
    CByteBuilder b;
    b.Str(r.strName).Str(r.strType).Str(r.strPage).Str(r.strPart);
    b.Int(r.nLeft).Int(r.nTop).Int(r.nWidth).Int(r.nHeight);
    b.Str(r.strAlignment).Str(r.strAngle).Str(r.strTrackNumbers).Str(r.strTextLayout).Str(r.strWrapStyle);
    b.Int(r.nSpineWidth).Int(r.nTextMargin).Int(r.bLinkText).Int(r.bAspectRatio).Int(r.bBackground)
        .Int(r.bAutoFit).Int(r.bFolded);
    b.Str(r.strText).Str(r.strFonts).Str(r.strColors);
    if (nVersion >= 420) b.Int(r.nHue).Int(r.nSaturation).Str(r.strBackgroundFile);
    // The list comes last and nothing in the record announces it, so a reader has to know from the
    // type read at the start whether to expect it: Text and Track have one, the other kinds do
    // not.
    if (r.bUnderline) b.Words(r.underline);
    return b.Get();
}

// One object of each kind, the bytes it must write and the text it reads back.
struct KindCase
{
    const char* pszKind;
    void (*pfnMake)(CRichChild&);
    RecordItems items;
    std::string strTextRead;            // what GetText gives after reading
};

void MakeImage(CRichChild& o)
{
    o.m_strName = "Photo(2)"; o.m_strType = "Image"; o.m_strPage = "2"; o.m_strPart = "Front Cover";
    o.m_nLeft = 100; o.m_nTop = 200; o.m_nWidth = 3000; o.m_nHeight = 2000;
    // The lightness 7 has no place in the record, so ImageItems does not list it and the object
    // read back has 0.
    o.m_bAspectRatio = 1; o.m_bBackground = 1; o.m_nHue = -30; o.m_nSaturation = 20; o.m_nLightness = 7;
    o.m_strBackgroundFile = "Sunset.jpg";
    // Colours and text an image should not carry are never written for it.
    COLORREF c = RGB(1, 2, 3);
    o.m_arrColors.Add(&c);
    o.SetText("x");
}
void MakePage(CRichChild& o)
{
    o.m_strName = "Page 2"; o.m_strType = "Page"; o.m_strPage = "2";
    o.m_nWidth = 8500; o.m_nHeight = 11000;
}
void MakeCover(CRichChild& o)
{
    o.m_strName = "Disc 1"; o.m_strType = "Cover"; o.m_strPage = "1"; o.m_strPart = "Disc 1";
    o.m_nLeft = 325; o.m_nTop = 500; o.m_nWidth = 4625; o.m_nHeight = 1600; o.m_nTextMargin = 50;
    COLORREF white = RGB(255, 255, 255);
    o.m_arrColors.Add(&white);
}
void MakeBoundary(CRichChild& o)
{
    o.m_strName = "Left Tab"; o.m_strType = "Boundary"; o.m_strPage = "3"; o.m_strPart = "Back Cover";
    o.m_nLeft = 500; o.m_nTop = 1000; o.m_nWidth = 250; o.m_nHeight = 4625; o.m_nSpineWidth = 250;
    o.m_bFolded = 1;
    COLORREF c = RGB(64, 128, 255);
    o.m_arrColors.Add(&c);
}
void MakeLinkedText(CRichChild& o)
{
    o.m_strName = "Artist(2)"; o.m_strType = "Text"; o.m_strPage = "1"; o.m_strPart = "Disc 1";
    o.m_nLeft = 1000; o.m_nTop = 900; o.m_nWidth = 2600; o.m_nHeight = 400;
    o.m_strAlignment = "Center"; o.m_strAngle = "0 degrees"; o.m_strTrackNumbers = "Text Only";
    o.m_strTextLayout = "Table Format"; o.m_strWrapStyle = "Word-Wrap"; o.m_bLinkText = 1; o.m_bAutoFit = 1;
    // A linked text is written as an empty text, so Old is lost and reading takes the text from
    // the Artist field. The test sets that field to Yes and a mark, four characters like these, so
    // the four entries of fonts, colours and underlines still fit and the second write gives the
    // same bytes.
    o.SetText(Marks("Old|").c_str());
    o.m_arrFonts.SetSize(4);
    LOGFONT lf = Font("Arial", -27, 400, 0);
    o.m_arrFonts.SetAt(0, &lf);
    o.m_arrColors.SetSize(4);
    COLORREF black = RGB(0, 0, 0);
    o.m_arrColors.SetAt(0, &black);
    o.m_arrUnderline.SetSize(4);
    o.m_arrUnderline[1] = 1;
}
void MakeTrack(CRichChild& o)
{
    o.m_strName = "Track List"; o.m_strType = "Track"; o.m_strPage = "2"; o.m_strPart = "Back Cover";
    o.m_nLeft = 800; o.m_nTop = 700; o.m_nWidth = 4000; o.m_nHeight = 3000;
    o.m_strAlignment = "Left"; o.m_strAngle = "0 degrees"; o.m_strTrackNumbers = "Track Numbers && Times";
    o.m_strTextLayout = "Top && Bottom"; o.m_strWrapStyle = "Track-Wrap"; o.m_nTextMargin = 100;
    o.SetText(Marks("1. |Go|1:05|").c_str());
    // The text has 12 characters: 4 is the G of Go and 7 the 1 that begins the time. So the fonts
    // run over 0 to 3 and 4 to 11, the colours over 0 to 6 and 7 to 11, and the underline covers
    // Go.
    const int n = (int)o.m_arrText.GetSize();
    o.m_arrFonts.SetSize(n);
    LOGFONT lf = Font("Times New Roman", -40, 700, 1);
    o.m_arrFonts.SetAt(0, &lf);
    LOGFONT lf2 = Font("Arial", -20, 400, 0);
    o.m_arrFonts.SetAt(4, &lf2);
    o.m_arrColors.SetSize(n);
    COLORREF c1 = RGB(10, 0, 0), c2 = RGB(0, 0, 200);
    o.m_arrColors.SetAt(0, &c1);
    o.m_arrColors.SetAt(7, &c2);
    o.m_arrUnderline.SetSize(n);
    o.m_arrUnderline[4] = 1;
    o.m_arrUnderline[5] = 1;
}

RecordItems ImageItems()
{
    RecordItems r;
    r.strName = "Photo(2)"; r.strType = "Image"; r.strPage = "2"; r.strPart = "Front Cover";
    r.nLeft = 100; r.nTop = 200; r.nWidth = 3000; r.nHeight = 2000;
    r.bAspectRatio = 1; r.bBackground = 1; r.nHue = -30; r.nSaturation = 20;
    r.strBackgroundFile = "Sunset.jpg";
    return r;
}
RecordItems PageItems()
{
    RecordItems r;
    r.strName = "Page 2"; r.strType = "Page"; r.strPage = "2"; r.nWidth = 8500; r.nHeight = 11000;
    return r;
}
RecordItems CoverItems()
{
    RecordItems r;
    r.strName = "Disc 1"; r.strType = "Cover"; r.strPage = "1"; r.strPart = "Disc 1";
    r.nLeft = 325; r.nTop = 500; r.nWidth = 4625; r.nHeight = 1600; r.nTextMargin = 50;
    r.strColors = Marks("0|255255255|");
    return r;
}
RecordItems BoundaryItems()
{
    RecordItems r;
    r.strName = "Left Tab"; r.strType = "Boundary"; r.strPage = "3"; r.strPart = "Back Cover";
    r.nLeft = 500; r.nTop = 1000; r.nWidth = 250; r.nHeight = 4625; r.nSpineWidth = 250; r.bFolded = 1;
    r.strColors = Marks("0|064128255|");
    return r;
}
RecordItems LinkedTextItems()
{
    RecordItems r;
    r.strName = "Artist(2)"; r.strType = "Text"; r.strPage = "1"; r.strPart = "Disc 1";
    r.nLeft = 1000; r.nTop = 900; r.nWidth = 2600; r.nHeight = 400;
    r.strAlignment = "Center"; r.strAngle = "0 degrees"; r.strTrackNumbers = "Text Only";
    r.strTextLayout = "Table Format"; r.strWrapStyle = "Word-Wrap"; r.bLinkText = 1; r.bAutoFit = 1;
    r.strText = "";                             // rebuilt from the album field when read
    r.strFonts = Marks("0|Arial|-27|400|0|");
    r.strColors = Marks("0|000000000|");
    r.bUnderline = true;
    r.underline = {0, 1, 0, 0};
    return r;
}
RecordItems TrackItems()
{
    RecordItems r;
    r.strName = "Track List"; r.strType = "Track"; r.strPage = "2"; r.strPart = "Back Cover";
    r.nLeft = 800; r.nTop = 700; r.nWidth = 4000; r.nHeight = 3000;
    r.strAlignment = "Left"; r.strAngle = "0 degrees"; r.strTrackNumbers = "Track Numbers && Times";
    r.strTextLayout = "Top && Bottom"; r.strWrapStyle = "Track-Wrap"; r.nTextMargin = 100;
    r.strText = Marks("1. |Go|1:05|");
    r.strFonts = Marks("0|Times New Roman|-40|700|1|4|Arial|-20|400|0|");
    r.strColors = Marks("0|010000000|7|000000200|");
    r.bUnderline = true;
    r.underline = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    return r;
}

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.pszKind << " \"" << c.items.strName << "\"";
}

class RecordOfKind : public ::testing::TestWithParam<KindCase> {};

// The bytes are checked against the hand-built record, then read back, then written again. The
// last step shows that reading loses nothing the record holds, and no bytes left over shows that
// reading and writing agree on the length.
TEST_P(RecordOfKind, WritesItsBytesAndReadsThemBack)
{
    const KindCase& c = GetParam();
    CRecordingView view;
    view.m_albumInfo.m_strArtist = Marks("Yes|").c_str();
    CRichChild obj;
    c.pfnMake(obj);

    Bytes bytes = StoreBytes([&](CArchive& ar) { obj.Serialize(ar); });
    EXPECT_EQ(RecordBytes(c.items), bytes);

    CRichChild back;
    // Serialize is called directly, so the stream has no class record and no version. The 0 stands
    // for that, and the record must then be read in the current form, with hue, saturation and
    // background file.
    ULONGLONG nLeft = LoadBytes(bytes, 0, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(0u, nLeft);
    EXPECT_EQ(c.items.strName, back.m_strName.Std());
    EXPECT_EQ(c.items.strType, back.m_strType.Std());
    EXPECT_EQ(c.items.strPart, back.m_strPart.Std());
    EXPECT_EQ(obj.GetRect(), back.GetRect());
    EXPECT_EQ(c.items.nHue, back.m_nHue);
    EXPECT_EQ(0, back.m_nLightness);            // run time only
    EXPECT_EQ(c.items.strBackgroundFile, back.m_strBackgroundFile.Std());
    EXPECT_EQ(c.strTextRead, back.GetText().Std());
    EXPECT_EQ(c.items.strColors, back.GetColorString().Std());
    if (back.IsTextKind()) {
        EXPECT_EQ(back.m_arrText.GetSize(), back.m_arrFonts.GetSize());
        EXPECT_EQ(back.m_arrText.GetSize(), back.m_arrColors.GetSize());
        EXPECT_EQ(back.m_arrText.GetSize(), back.m_arrUnderline.GetSize());
    }

    // Written again, the object gives the same bytes.
    EXPECT_EQ(bytes, StoreBytes([&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_TRUE(view.m_errors.empty());
}

// The names go to GoogleTest as they stand, so they may hold no spaces; LinkedText is just a name,
// the object's type is Text.
INSTANTIATE_TEST_SUITE_P(EveryKind, RecordOfKind, ::testing::Values(
    KindCase{"Image", MakeImage, ImageItems(), ""},
    KindCase{"Page", MakePage, PageItems(), ""},
    KindCase{"Cover", MakeCover, CoverItems(), ""},
    KindCase{"Boundary", MakeBoundary, BoundaryItems(), ""},
    // "Artist(2)" shows the "Artist" field.
    KindCase{"LinkedText", MakeLinkedText, LinkedTextItems(), Marks("Yes|")},
    KindCase{"Track", MakeTrack, TrackItems(), Marks("1. |Go|1:05|")}),
    [](const auto& info) { return std::string(info.param.pszKind); });

// A record written out in full, independent of CByteBuilder. A text is a length byte and its
// characters, an empty one a single 0. Numbers take four bytes, lowest first: 8500 is 0x2134 and
// gives 34 21 00 00, 11000 is 0x2AF8 and gives F8 2A 00 00. Items a page does not use are still
// written, as zeros.
TEST(RichChildRecord, PageBytesByHand)
{
    CRichChild obj;
    MakePage(obj);
    Bytes expected = {
        6, 'P', 'a', 'g', 'e', ' ', '2', 4, 'P', 'a', 'g', 'e', 1, '2', 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x21, 0, 0, 0xF8, 0x2A, 0, 0,
        0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, StoreBytes([&](CArchive& ar) { obj.Serialize(ar); }));
}

// Storing through the pointer puts a class record in front: 0xFFFF marks a class new to the
// stream, then come the schema 420, the length 10 of the name and its letters. The schema tells a
// reader which form of the record follows, so a change to the items needs a new number.
TEST(RichChildRecord, ClipboardFormIsTheCurrentOneWithAClassRecord)
{
    CRichChild obj;
    MakeTrack(obj);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << (const CObject*)&obj; });
    CByteBuilder expected;
    expected.Word(0xFFFF).Word(420).Word(10);
    for (char ch : std::string("CRichChild")) expected.Byte((BYTE)ch);
    expected.Append(RecordBytes(TrackItems()));
    EXPECT_EQ(expected.Get(), bytes);
}

// Three records follow each other with nothing between them, so a reader that expected the items
// added in 420 would eat into the next record and the later names would be wrong. For version 310
// the absent items come out as 0 and empty, and the option names with a plus sign are turned into
// those with &&.
TEST(RichChildRecord, Version310HasNoPictureAdjustmentItems)
{
    CRecordingView view;
    view.m_albumInfo.m_strTitle = Marks("Brothers in Arms|").c_str();

    RecordItems cover = CoverItems();
    // The name decides the field: as Title the box shows the album title, 17 characters with its
    // mark, in place of the four its underline list was made for.
    RecordItems text = LinkedTextItems();
    text.strName = "Title";
    // The option names older designs used.
    text.strTrackNumbers = "Track Numbers + Track Times";
    text.strTextLayout = "Top + Bottom";
    RecordItems image = ImageItems();
    image.strBackgroundFile = "";
    CByteBuilder b;
    b.Append(RecordBytes(cover, 310)).Append(RecordBytes(text, 310)).Append(RecordBytes(image, 310));

    CRichChild a, t, i;
    ULONGLONG nLeft = LoadBytes(b.Get(), 310, [&](CArchive& ar) {
        a.Serialize(ar);
        t.Serialize(ar);
        i.Serialize(ar);
    });
    EXPECT_EQ(0u, nLeft);
    EXPECT_EQ("Disc 1", a.m_strName);
    EXPECT_EQ(Marks("0|255255255|"), a.GetColorString().Std());
    EXPECT_EQ("Title", t.m_strName);
    EXPECT_EQ(Marks("Brothers in Arms|"), t.GetText().Std());
    EXPECT_EQ("Track Numbers && Times", t.m_strTrackNumbers);
    EXPECT_EQ("Top && Bottom", t.m_strTextLayout);
    EXPECT_EQ("Photo(2)", i.m_strName);
    EXPECT_EQ(0, i.m_nHue);
    EXPECT_EQ(0, i.m_nSaturation);
    EXPECT_EQ("", i.m_strBackgroundFile);
    EXPECT_EQ(CRect(100, 200, 3100, 2200), i.GetRect());

    // The same bytes read in the current form run out of stream: an error, not a silent misread.
    CRichChild x;
    EXPECT_THROW(LoadBytes(RecordBytes(image, 310), 420, [&](CArchive& ar) { x.Serialize(ar); }),
                 CArchiveException);
}

// The text has 12 characters, and that number decides the size of the arrays whatever the record
// holds: surplus underline entries are cut, lacking ones are 0, a font at index 40 is dropped.
// SetColorString alone gives no entries for an empty colour text, so reading the record has to
// bring that array to 12 itself.
TEST(RichChildRecord, ArraysFollowTheTextRead)
{
    CRecordingView view;
    RecordItems r = TrackItems();
    r.strTrackNumbers = "Track Numbers";
    r.underline = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};   // longer than the text
    r.strFonts = Marks("40|Arial|-20|400|0|");                                     // past its end
    r.strColors = "";

    CRichChild obj;
    LoadBytes(RecordBytes(r), 420, [&](CArchive& ar) { obj.Serialize(ar); });
    EXPECT_EQ(r.strText, obj.GetText().Std());
    ASSERT_EQ(12, obj.m_arrUnderline.GetSize());
    EXPECT_EQ(12, obj.m_arrFonts.GetSize());
    EXPECT_EQ(12, obj.m_arrColors.GetSize());
    EXPECT_EQ("", obj.GetFontString());
    EXPECT_EQ("Track Numbers", obj.m_strTrackNumbers);

    // Shorter than the text: the missing entries are "not underlined".
    r.underline = {1};
    CRichChild obj2;
    LoadBytes(RecordBytes(r), 420, [&](CArchive& ar) { obj2.Serialize(ar); });
    ASSERT_EQ(12, obj2.m_arrUnderline.GetSize());
    EXPECT_EQ(1, obj2.m_arrUnderline[0]);
    EXPECT_EQ(0, obj2.m_arrUnderline[11]);
}

// ---------------------------------------------------------------------------------------------
// Damaged records

Bytes ObjectStream()
{
    CObArray arr;
    // One object of each kind, so that cuts and changed bytes reach each form of the record. The
    // track comes last, which makes the stream end in its underline words.
    for (auto pfn : {MakeImage, MakePage, MakeCover, MakeBoundary, MakeLinkedText, MakeTrack}) {
        CRichChild* p = new CRichChild;
        pfn(*p);
        arr.Add(p);
    }
    Bytes bytes = StoreBytes([&](CArchive& ar) { SerializeObArray(ar, arr); });
    for (CObject* p : arr) delete p;
    return bytes;
}

// Reads an object array of the program's objects; returns the archive error's cause, -1 when
// the read went through, -2 for any other exception.
int ReadObjects(const Bytes& bytes, int nVersion, INT_PTR* pnCount = nullptr)
{
    CObArray arr;
    int nCause = -1;
    try {
        LoadBytes(bytes, nVersion, [&](CArchive& ar) { SerializeObArray(ar, arr, RUNTIME_CLASS(CRichChild)); });
    } catch (const CArchiveException& e) {
        nCause = e.m_cause;
    } catch (...) {
        nCause = -2;
    }
    if (pnCount) *pnCount = arr.GetSize();
    for (CObject* p : arr) delete p;
    return nCause;
}

TEST(DamagedRecords, EveryCutStopsTheReadWithEndOfFile)
{
    CRecordingView view;
    Bytes bytes = ObjectStream();
    INT_PTR nCount = 0;
    ASSERT_EQ(-1, ReadObjects(bytes, 420, &nCount));
    ASSERT_EQ(6, nCount);
    // Each cut length is tried, from nothing to one byte less than the whole. The first 18 bytes
    // are the count, tag, schema and name length with two bytes each and the ten letters of
    // CRichChild; from there on the cause has to be endOfFile.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Bytes cut(bytes.begin(), bytes.begin() + (long)n);
        int nCause = ReadObjects(cut, 420, &nCount);
        // Inside the class record (count, tag, schema, name length, name) a short stream is a bad class.
        if (n < 18 && nCause == CArchiveException::badClass) continue;
        ASSERT_EQ(CArchiveException::endOfFile, nCause) << "cut at " << n;
        EXPECT_EQ(0, nCount);
    }
    // A record that failed says so once, then the design reader reports the file.
    view.m_errors.clear();
    // The last three bytes are part of the track's underline words, so five objects are read whole
    // and the sixth fails. The single entry in m_errors shows that the error is not reported again
    // on its way out.
    ReadObjects(Bytes(bytes.begin(), bytes.end() - 3), 420);
    EXPECT_EQ(std::vector<std::string>{"Error 760"}, view.m_errors);
}

TEST(DamagedRecords, RandomAndMutatedBytesGiveTheArchivesError)
{
    CRecordingView view;
    const Bytes good = ObjectStream();
    std::mt19937 rng(20261221);
    for (int nRound = 0; nRound < 3000; ++nRound) {
        // Rounds go in threes: up to 299 random bytes, the good stream with 1 to 8 bytes
        // overwritten, and the same cut to a random shorter length.
        Bytes bytes;
        if (nRound % 3 == 0) {
            bytes.resize(rng() % 300);
            for (BYTE& b : bytes) b = (BYTE)rng();
        } else {
            bytes = good;
            int nFlips = 1 + (int)(rng() % 8);
            for (int i = 0; i < nFlips; ++i) bytes[rng() % bytes.size()] = (BYTE)rng();
            if (nRound % 3 == 2) bytes.resize(rng() % bytes.size());
        }
        // The version changes every four rounds, and as four and three share no factor, each of
        // the three inputs meets both versions: rounds 0 and 6 are both random bytes, one read as
        // 420 and one as 310.
        int nVersion = (nRound & 4) ? 310 : 420;
        int nCause = ReadObjects(bytes, nVersion);
        // A read that goes through is fine, as a changed byte may just be another value; what must
        // not come out is an exception other than CArchiveException.
        ASSERT_NE(-2, nCause) << "round " << nRound;
    }
}

} // namespace
