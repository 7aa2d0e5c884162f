// The upgrade of designs of versions 1 to 6: the property rows become label objects, the text
// rows album fields, the picture table the objects' pictures.
#include "platform/base/CRuntime.h"
#include "platform/image/XImage.h"
#include "src/view/NembraView.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ViewMessageLog.h"
#include <gtest/gtest.h>
#include <climits>
#include <initializer_list>
#include <string>

namespace {

// One object's rows: R0 carries the kind as its value, the later rows the given values.
void AddObject(CNembraView& view, const char* pszOwner, const char* pszKind,
               std::initializer_list<const char*> values, const char* pszChoices = "")
{
    CPropertyRow r0;
    r0.m_strOwner = pszOwner;
    r0.m_strName = "Item Type";
    r0.m_strValue = pszKind;
    r0.m_strChoices = pszChoices;
    // The kind row carries the number of rows that follow it in the same object: 12 for a text
    // box, which makes 13 rows in all.
    r0.m_nRowsAfter = (int)values.size();
    view.m_vecPropertyRows.push_back(r0);
    int k = 1;
    for (const char* v : values) {
        CPropertyRow r;
        r.m_strOwner = pszOwner;
        // The names are just Row 1, Row 2 and so on, so the upgrade has to tell rows apart by
        // their position. The order of the values in the helpers below is therefore the format
        // under test.
        r.m_strName = CString("Row ") + IntToText(k++);
        r.m_strValue = v;
        view.m_vecPropertyRows.push_back(r);
    }
}

// A text box's rows: sheet, colour, part, font, l t w h, alignment, height, wrap, angle.
void AddText(CNembraView& view, const char* pszName, const char* pszAlign, const char* pszAngle,
             const char* pszFont = "Arial,12,700,1", const char* pszHeight = "-16`12")
{
    // The font text gives the face, the weight and the italic flag, while the height comes from
    // the separate height row: the upgrade takes -16, the number before the back-quote.
    AddObject(view, pszName, "Text", {"2", "255,0,0", "Front Cover", pszFont, "1", "1", "2", "0.5",
                                      pszAlign, pszHeight, "Yes", pszAngle});
}

// Fourteen values, so 15 rows with the kind row. There is no angle row; after the height come
// numbers, times, layout and wrap. The sheet is a parameter because the meaning of the layout row
// depends on it.
void AddTrack(CNembraView& view, const char* pszName, const char* pszSheet, const char* pszLayout,
              const char* pszWrap, const char* pszNumbers = "Yes", const char* pszTimes = "Yes")
{
    AddObject(view, pszName, "Track", {pszSheet, "0,0,255", "Back Cover", "Arial,10,400,0", "1", "1",
                                       "3", "2", "Top Left", "10", pszNumbers, pszTimes, pszLayout, pszWrap});
}

// The number goes into the choices of the kind row, while the picture index is a value and counts
// from 0 into the picture table: index 1 is the table's second picture. The part is the second
// value, so it lies two rows after the kind row.
void AddPicture(CNembraView& view, const char* pszName, const char* pszNumber, const char* pszPictureIndex,
                const char* pszPart = "Front Cover", const char* pszAspect = "Yes")
{
    AddObject(view, pszName, "Image", {"2", pszPart, pszPictureIndex, "0.5", "0.5", "1", "1", pszAspect,
                                       "No", "No"}, pszNumber);
}

void AddFrontCover(CNembraView& view, const char* pszFolded)
{
    AddObject(view, "Front Cover", "Cover", {"2", "0.8", "0.8", "11", "4.76", pszFolded, "x", "255,255,255"});
}

std::shared_ptr<const CxImage> Picture(const char* pszFixture, int nType)
{
    return std::make_shared<CxImage>(FixturePath(pszFixture).c_str(), nType);
}

TEST(OldDesignWalk, APageEndsWhereItsLastRowSays)
{
    CNembraView view;
    // A page of eight rows: its seventh row says one more row of the page follows, and that
    // row's value happens to be a kind's name.
    AddObject(view, "Page 2", "Page", {"2", "x", "0", "0", "8.5", "11", "Boundary"});
    // The page has rows 0 to 7 and this is row 6, so row 7, whose value is Boundary, still belongs
    // to the page. Taken for a kind row, it would start an object of its own.
    view.m_vecPropertyRows[6].m_nRowsAfter = 1;
    AddObject(view, "Left Tab", "Boundary", {"3", "Back Cover", "255,255,255", "1", "1", "0.25", "4.65"});
    view.UpgradeOldDesign();
    ASSERT_EQ(2, view.m_arrObjects.GetSize());
    EXPECT_EQ(CString("Page 2"), view.m_arrObjects[0]->m_strName);
    EXPECT_EQ(CString("Left Tab"), view.m_arrObjects[1]->m_strName);
    EXPECT_EQ(250, view.m_arrObjects[1]->Width());
}

// Lengths are multiplied by 1000 and cut toward zero, and the number type used on the way shows in
// the result. 1.15 as a float is about 1.14999998; times 1000 in double that is 1149.99998, cut to
// 1149, while a float product would round to 1150 first. Text that is no number gives 0, and a
// value beyond int stops at INT_MAX.
TEST(OldDesignLengths, ScannedAsFloatMultipliedInDouble)
{
    struct { const char* text; int units; } cases[] = {
        {"4.625", 4625}, {"0.05", 50}, {"1.15", 1149}, {"8.5", 8500}, {"0", 0}, {"junk", 0}, {"1e30", INT_MAX}};
    for (auto c : cases) {
        CNembraView view;
        AddObject(view, "Page 2", "Page", {"2", "x", c.text, "0", "0", "0"});
        view.UpgradeOldDesign();
        CRichChild* p = view.FindObject("Page 2");
        ASSERT_NE(nullptr, p) << c.text;
        EXPECT_EQ(c.units, p->Left()) << c.text;
    }
}

TEST(OldDesignParts, CoversDiscsAndBoundariesFromTheirRows)
{
    CNembraView view;
    AddObject(view, "Page 1", "Page", {"1", "x", "0", "0", "8.5", "11"});
    AddObject(view, "Disc 1", "Cover", {"1", "1.938", "0.688", "1.6", "4.625", "x", "10,20,30", "x", "0.2"});
    AddObject(view, "Disc 2", "Cover", {"1", "1.938", "5.688", "1.6", "4.625", "x", "0,0,0", "x", "0.1"});
    AddObject(view, "Back Cover", "Cover", {"3", "1.3", "0.6", "5.91", "4.65", "0.25", "x", "300,1,2"});
    AddObject(view, "Left Tab", "Boundary", {"3", "Back Cover", "1,2,3", "1.3", "0.6", "0.25", "4.65"});
    AddFrontCover(view, "No");
    view.UpgradeOldDesign();

    CRichChild* disc1 = view.FindObject("Disc 1");
    ASSERT_NE(nullptr, disc1);
    EXPECT_EQ("Cover", disc1->m_strType);
    EXPECT_EQ("1", disc1->m_strPage);
    EXPECT_EQ(4625, disc1->Width());     // outer diameter
    EXPECT_EQ(1600, disc1->Height());    // hole
    EXPECT_EQ(50, disc1->TextMargin());  // 200 is no margin step: 50
    EXPECT_EQ(100, view.FindObject("Disc 2")->TextMargin());
    ASSERT_EQ(1, disc1->m_arrColors.GetSize());
    EXPECT_EQ(RGB(10, 20, 30), *disc1->m_arrColors[0]);

    CRichChild* back = view.FindObject("Back Cover");
    EXPECT_EQ(250, back->m_nSpineWidth);
    EXPECT_EQ(RGB(44, 1, 2), *back->m_arrColors[0]);   // 300 keeps its low 8 bits
    EXPECT_EQ("Back Cover", view.FindObject("Left Tab")->m_strPart);

    // No inside row group: built from the unfolded front cover, to its left.
    CRichChild* inside = view.FindObject("Front Cover (Inside)");
    ASSERT_NE(nullptr, inside);
    EXPECT_EQ(800 - 11000, inside->Left());
    EXPECT_EQ(11000, inside->Width());
    EXPECT_EQ("Boundary", inside->m_strType);
    EXPECT_EQ(RGB(255, 255, 255), *inside->m_arrColors[0]);
}

// A folded cover's inside lies at the cover's own left edge and takes half its width, 11000 / 2 =
// 5500. The unfolded one has the full width and ends where the cover begins, which makes its left
// edge negative.
TEST(OldDesignParts, AFoldedFrontCoverGetsItsInsideHalf)
{
    CNembraView view;
    AddFrontCover(view, "Yes");
    view.UpgradeOldDesign();
    CRichChild* inside = view.FindObject("Front Cover (Inside)");
    ASSERT_NE(nullptr, inside);
    EXPECT_EQ(800, inside->Left());
    EXPECT_EQ(5500, inside->Width());
    EXPECT_EQ(1, view.FindObject("Front Cover")->m_bFolded);
}

struct AlignCase { const char* align; const char* angle; const char* expected; };
void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << c.align << " at " << c.angle << " becomes " << c.expected;
}
class OldAlignment : public ::testing::TestWithParam<AlignCase> {};

// The old alignment names a place in the box, the new one a place along the line of text, so the
// angle decides. At 90 degrees the text runs upward: the top of the box is the end of the line, so
// Top Left becomes Right, and Right, centred from top to bottom, becomes Center. At 180 degrees
// Bottom Right is the start of the line and becomes Left. Unknown values pass unchanged, as Middle
// at 90 and Top Left at 45 degrees show.
TEST_P(OldAlignment, FollowsTheAngle)
{
    CNembraView view;
    AddText(view, "Text 1", GetParam().align, GetParam().angle);
    view.UpgradeOldDesign();
    EXPECT_EQ(GetParam().expected, view.FindObject("Text 1")->m_strAlignment);
}

// GoogleTest needs each case name to be unique and made of letters, digits and underscores. Top
// Left stands in the table twice, so the angle has to be part of the name.
INSTANTIATE_TEST_SUITE_P(Table, OldAlignment, ::testing::Values(
    AlignCase{"Top Left", "90 degrees", "Right"}, AlignCase{"Left", "0 degrees", "Left"},
    AlignCase{"Top", "270 degrees", "Left"}, AlignCase{"Bottom Right", "180 degrees", "Left"},
    AlignCase{"Right", "90 degrees", "Center"}, AlignCase{"Bottom", "0 degrees", "Center"},
    AlignCase{"Middle", "90 degrees", "Middle"}, AlignCase{"Top Left", "45 degrees", "Top Left"}),
    [](const auto& info) { return CaseName(std::string(info.param.align) + " at " + info.param.angle); });

TEST(OldDesignText, FontColourTextAndLink)
{
    CNembraView view;
    CTextRow row;
    row.m_strName = "Text 3";
    row.m_strType = "Text";
    // Five characters go in and five come out, but not the same ones: \r\n becomes a single \r,
    // and an end mark \x08 follows the c. The font, colour and underline arrays are sized by the
    // result.
    row.m_strText = "ab\r\nc";
    view.m_vecTextRows.push_back(row);
    AddText(view, "Text 3", "Top Left", "0 degrees");
    AddText(view, "Artist", "Top Left", "0 degrees", "Times New Roman,9,400,0", "12");
    view.UpgradeOldDesign();

    CRichChild* p = view.FindObject("Text 3");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(CString("ab\rc\x08"), p->GetText());
    EXPECT_EQ(0, p->LinkText());
    EXPECT_EQ(1, p->AutoFit());
    EXPECT_EQ("Multi-Line", p->m_strWrapStyle);
    ASSERT_EQ(5, p->m_arrFonts.GetSize());
    const LOGFONT* lf = p->m_arrFonts[0];
    ASSERT_NE(nullptr, lf);
    EXPECT_STREQ("Arial", lf->lfFaceName);
    EXPECT_EQ(-16, lf->lfHeight);
    EXPECT_EQ(700, lf->lfWeight);
    EXPECT_EQ(1, lf->lfItalic);
    EXPECT_EQ(DEFAULT_CHARSET, lf->lfCharSet);
    // Only the first character holds a font and a colour. A null entry means that the one before
    // it goes on.
    EXPECT_EQ(nullptr, p->m_arrFonts[1]);
    EXPECT_EQ(RGB(255, 0, 0), *p->m_arrColors[0]);
    EXPECT_EQ(nullptr, p->m_arrColors[4]);
    EXPECT_EQ(5, p->m_arrUnderline.GetSize());

    CRichChild* artist = view.FindObject("Artist");
    EXPECT_EQ(1, artist->LinkText());
    EXPECT_EQ(400, artist->m_arrFonts[0]->lfHeight);    // no back-quote in the height text
    // A text box that no text row names takes the text found before it.
    EXPECT_EQ(CString("ab\rc\x08"), artist->GetText());

    // The first text box without a text row is empty, and still gets one entry of each.
    CNembraView lone;
    AddText(lone, "Text 9", "Left", "0 degrees");
    lone.UpgradeOldDesign();
    CRichChild* empty = lone.FindObject("Text 9");
    EXPECT_EQ(0, empty->m_arrText.GetSize());
    EXPECT_EQ(1, empty->m_arrFonts.GetSize());
    EXPECT_EQ(1, empty->m_arrColors.GetSize());
    EXPECT_EQ(1, empty->m_arrUnderline.GetSize());
}

// The old layout row is a yes or no whose meaning changes with the sheet: Yes on sheet 2 gives the
// table format, Yes on sheet 1 gives Top && Bottom, and No on sheet 3 gives one column. The
// numbers and times rows fold into one option: both, times alone, or Text Only when both say No.
TEST(OldDesignTrack, LayoutWrapAndNumbersBySheet)
{
    CNembraView view;
    view.m_albumInfo.m_strTrackList = "1. \x08One\x08 1:00\x08";
    AddTrack(view, "Track List", "2", "Yes", "Yes");
    AddTrack(view, "Track List(1)", "1", "Yes", "No", "No", "Yes");
    AddTrack(view, "Track List(2)", "3", "No", "No", "No", "No");
    view.UpgradeOldDesign();

    CRichChild* a = view.FindObject("Track List");
    EXPECT_EQ("Table Format", a->m_strTextLayout);
    EXPECT_EQ("Multi-Line", a->m_strWrapStyle);       // whatever the wrap row held
    EXPECT_EQ("Track Numbers && Times", a->m_strTrackNumbers);
    EXPECT_EQ("0 degrees", a->m_strAngle);
    EXPECT_EQ(CString("1. \x08One\x08 1:00\x08"), a->GetText());
    CRichChild* b = view.FindObject("Track List(1)");
    EXPECT_EQ("Top && Bottom", b->m_strTextLayout);
    EXPECT_EQ("Multi-Line", b->m_strWrapStyle);
    EXPECT_EQ("Track Times", b->m_strTrackNumbers);
    CRichChild* c = view.FindObject("Track List(2)");
    EXPECT_EQ("1 Column", c->m_strTextLayout);
    EXPECT_EQ("Text Only", c->m_strTrackNumbers);
}

TEST(OldDesignTexts, TrackListsAndLineEndsBecomeAlbumFields)
{
    CNembraView view;
    CTextRow tracks;
    tracks.m_strName = "Track List";
    tracks.m_strType = "Track";
    tracks.m_strText = "2`Intro`1:05`Song`3:40`";
    CTextRow title;
    title.m_strName = "Title";
    title.m_strType = "Text";
    title.m_strText = "One\r\nTwo";
    CTextRow shortList;                       // claims more tracks than it holds
    shortList.m_strName = "Track List - Disc 2";
    shortList.m_strType = "Track";
    // One complete pair follows the huge count, and the next title has no time, so one track comes
    // out. The count must not be relied on for how much there is to read.
    shortList.m_strText = "900000000`Only`1:00`Cut";
    CTextRow other;
    other.m_strName = "Not A Field";
    other.m_strType = "Text";
    other.m_strText = "x";
    view.m_vecTextRows = {tracks, title, shortList, other};
    view.ConvertOldTexts();
    // Each track becomes three marked pieces: its number with a dot and a space, the title, and
    // the time with a space in front. The literal is split before the 2 because a hex escape takes
    // all hex digits that follow it: \x082 would be read as one character.
    EXPECT_EQ(CString("1. \x08Intro\x08 1:05\x08" "2. \x08Song\x08 3:40\x08"), view.m_albumInfo.m_strTrackList);
    EXPECT_EQ(CString("One\rTwo\x08"), view.m_albumInfo.m_strTitle);
    EXPECT_EQ(CString("1. \x08Only\x08 1:00\x08"), view.m_albumInfo.m_strTrackList2);
    // UpgradeOldDesign still looks for the texts of the text boxes in these rows.
    EXPECT_EQ(4u, view.m_vecTextRows.size());  // the rows stay
}

TEST(OldDesignPictures, NumberedPlacedSharedAndCheckedAgainstTheTable)
{
    CNembraView view;
    // The three arrays run in parallel under one index. Just the JPEG at index 1 has its file
    // bytes kept; the PNG has null and 0.
    view.m_arrOldImages = {Picture("quad.png", IMAGE_PNG), Picture("quad.jpg", IMAGE_JPG)};
    auto jpegBytes = std::make_shared<std::vector<BYTE>>(std::vector<BYTE>{0xFF, 0xD8, 1, 2});
    view.m_arrOldImageData = {nullptr, jpegBytes};
    view.m_arrOldImageSizes = {0, 4};
    AddPicture(view, "Image 2", "2", "1");
    AddPicture(view, "Image 1", "1", "1");
    AddPicture(view, "Image 9", "3", "2");             // no picture 2: dropped
    AddPicture(view, "Backdrop", "Background", "0", "Front Cover", "No");
    AddText(view, "Text 1", "Left", "0 degrees");      // read normally after the dropped one
    view.UpgradeOldDesign();

    ASSERT_EQ(nullptr, view.FindObject("Image 9"));
    ASSERT_NE(nullptr, view.FindObject("Text 1"));
    // Background first, then the pictures by their numbers.
    std::vector<std::string> order;
    for (INT_PTR i = 0; i < view.m_arrObjects.GetSize(); ++i)
        if (view.m_arrObjects[i]->m_strType == "Image") order.push_back(view.m_arrObjects[i]->m_strName.Std());
    EXPECT_EQ((std::vector<std::string>{"Backdrop", "Image 1", "Image 2"}), order);

    CRichChild* one = view.FindObject("Image 1");
    CRichChild* two = view.FindObject("Image 2");
    // An image keeps its number from the kind row in AutoFit, so here the value is a position in
    // the order and not a yes or no.
    EXPECT_EQ(1, one->AutoFit());
    EXPECT_EQ(2, two->AutoFit());
    EXPECT_EQ(1, one->AspectRatio());
    EXPECT_EQ(0, view.FindObject("Backdrop")->AspectRatio());
    EXPECT_EQ(1, view.FindObject("Backdrop")->Background());
    // Both name picture 1 and hold it with its JPEG bytes; letting one go leaves the other's.
    ASSERT_TRUE(one->m_pImage && one->m_pImage->IsValid());
    EXPECT_EQ(4, one->m_nImageDataSize);
    two->ReleasePicture();
    EXPECT_TRUE(one->m_pImage && one->m_pImage->IsValid());
    ASSERT_TRUE(one->m_pImageData);
    EXPECT_EQ(4u, one->m_pImageData->size());
    // The old-format state is gone.
    EXPECT_TRUE(view.m_arrOldImages.empty());
    EXPECT_TRUE(view.m_vecPropertyRows.empty());
}

TEST(OldDesignPictures, InsideBackgroundOfAFoldedCover)
{
    CNembraView view;
    view.m_arrOldImages = {Picture("quad.png", IMAGE_PNG)};
    view.m_arrOldImageData = {nullptr};
    view.m_arrOldImageSizes = {0};
    AddObject(view, "Back", "Image", {"2", "Front Cover", "0", "0", "0", "1", "1", "No", "No", "No"}, "Background");
    // Row 2 is the part row: its value still says Front Cover, and just the choices text tells
    // that the inside is meant. That gives Background 2, where the Backdrop of the test above gets
    // 1.
    view.m_vecPropertyRows[2].m_strChoices = "Front Cover (Inside)";
    view.UpgradeOldDesign();
    EXPECT_EQ(2, view.FindObject("Back")->Background());
}

// The full list is 13 + 15 + 3 = 31 rows, so the later cuts leave it whole, with the oversized
// count on its last row. An object is made just when all its rows are there: Text 1 needs 13, and
// Track List, which starts after it, needs 28.
TEST(OldDesignRows, AListThatEndsInsideAnObjectIsNeverReadPast)
{
    for (size_t cut = 0; cut < 40; ++cut) {
        CNembraView view;
        AddText(view, "Text 1", "Left", "0 degrees");
        AddTrack(view, "Track List", "2", "Yes", "No");
        AddObject(view, "Odd", "Unknown", {"a", "b"});
        view.m_vecPropertyRows.back().m_nRowsAfter = 1000000;  // a count past the end
        view.m_vecPropertyRows.resize(std::min(cut, view.m_vecPropertyRows.size()));
        view.UpgradeOldDesign();                                  // the sanitizers watch
        EXPECT_EQ(cut >= 13, view.FindObject("Text 1") != nullptr) << cut;
        EXPECT_EQ(cut >= 28, view.FindObject("Track List") != nullptr) << cut;
    }
}

std::vector<BYTE> Fixture(const char* name)
{
    auto v = ReadFileBytes(FixturePath(name));
    return std::vector<BYTE>(v.begin(), v.end());
}

// Version 1 pictures: a variant type, a 32-bit count, the bytes of an icon, bitmap or JPEG.
TEST(OldDesignPictureTable, VersionOneKeepsJpegBytesOnly)
{
    std::vector<BYTE> jpeg = Fixture("quad.jpg"), bmp = Fixture("quad24.bmp");
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        for (const std::vector<BYTE>* p : {&jpeg, &bmp}) {
            ar << (WORD)3 << (DWORD)p->size();
            ar.Write(p->data(), (UINT)p->size());
        }
        ar << (WORD)3 << (DWORD)5000;          // claims more than is left
        ar.Close();
    }
    std::vector<BYTE> stream = mem.Detach();
    // The file reads straight from the vector's buffer, so stream has to outlive both it and the
    // archive.
    CMemFile in(stream.data(), (UINT)stream.size());
    CArchive ar(&in, CArchive::load);
    CNembraView view;
    ViewMessageLog log(view);
    for (int i = 0; i < 3; ++i)
        view.ReadOldImageTableV1(ar);
    ASSERT_EQ(2u, view.m_arrOldImages.size());
    EXPECT_EQ(IMAGE_JPG, view.m_arrOldImages[0]->GetType());
    ASSERT_TRUE(view.m_arrOldImageData[0]);
    EXPECT_EQ(jpeg, *view.m_arrOldImageData[0]);
    EXPECT_EQ((int)jpeg.size(), view.m_arrOldImageSizes[0]);
    EXPECT_EQ(IMAGE_BMP, view.m_arrOldImages[1]->GetType());
    EXPECT_EQ(nullptr, view.m_arrOldImageData[1]);
    EXPECT_EQ(0, view.m_arrOldImageSizes[1]);
    EXPECT_EQ("Error 283", log.LastMessage());
}

// The property rows name pictures by their index, so a record without bytes must still take up a
// place. If it were skipped, the JPEG here would move from index 1 to 0 and objects naming it
// would find another picture or none.
TEST(OldDesignPictureTable, AnEmptyVersionOneRecordKeepsItsNumber)
{
    std::vector<BYTE> jpeg = Fixture("quad.jpg");
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        ar << (WORD)3 << (DWORD)0;             // no picture bytes
        ar << (WORD)3 << (DWORD)jpeg.size();
        ar.Write(jpeg.data(), (UINT)jpeg.size());
        ar.Close();
    }
    std::vector<BYTE> stream = mem.Detach();
    CMemFile in(stream.data(), (UINT)stream.size());
    CArchive ar(&in, CArchive::load);
    CNembraView view;
    EXPECT_TRUE(view.ReadOldImageTableV1(ar));
    EXPECT_TRUE(view.ReadOldImageTableV1(ar));
    EXPECT_FALSE(view.ReadOldImageTableV1(ar));   // the end of the stream
    ASSERT_EQ(2u, view.m_arrOldImages.size());
    EXPECT_FALSE(view.m_arrOldImages[0]->IsValid());
    EXPECT_EQ(nullptr, view.m_arrOldImageData[0]);
    EXPECT_EQ(IMAGE_JPG, view.m_arrOldImages[1]->GetType());
    ASSERT_TRUE(view.m_arrOldImageData[1]);
    EXPECT_EQ(jpeg, *view.m_arrOldImageData[1]);
}

// Each record is a line with the type, a line with the byte count and then exactly that many
// bytes. No line end follows the bytes, so the next record starts directly after them and a
// misread count puts the later records out of step.
TEST(OldDesignPictureTable, VersionsTwoToSixUseThePictureBlock)
{
    std::vector<BYTE> png = Fixture("quad.png");
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        ar.WriteString("2\n");
        ar.WriteString((IntToText((int)png.size()) + "\n").GetString());
        ar.Write(png.data(), (UINT)png.size());
        ar.WriteString("1\n0\n");              // no picture: an empty one keeps the number
        ar.WriteString("7\n3\nabc");           // not a picture: added empty
        ar.WriteString("2\n99999\nxy");        // cut short
        ar.Close();
    }
    std::vector<BYTE> stream = mem.Detach();
    CMemFile in(stream.data(), (UINT)stream.size());
    CArchive ar(&in, CArchive::load);
    CNembraView view;
    ViewMessageLog log(view);
    // A record whose bytes were all there counts as read, even when they give no picture; a short
    // one returns false and adds nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(view.ReadOldImageTable(ar)) << i;
    EXPECT_FALSE(view.ReadOldImageTable(ar));
    ASSERT_EQ(3u, view.m_arrOldImages.size());
    EXPECT_TRUE(view.m_arrOldImages[0]->IsValid());
    EXPECT_FALSE(view.m_arrOldImages[1]->IsValid());
    EXPECT_EQ(nullptr, view.m_arrOldImageData[1]);
    EXPECT_EQ(0, view.m_arrOldImageSizes[1]);
    EXPECT_FALSE(view.m_arrOldImages[2]->IsValid());
    EXPECT_EQ(3, view.m_arrOldImageSizes[2]);
    EXPECT_EQ("Error 195", log.LastMessage());
}

} // namespace
