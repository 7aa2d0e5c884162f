// Design files: the blank design byte for byte, pictures of every kind through a save and a
// read, the version table, damaged files, failed saves and picture names that try to leave
// the Backgrounds folder.
#include "tests/src/model/DesignTestSupport.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Copies the file into a DesignBytes, the type that WriteToBytes gives, so a stored file and a
// fresh design can go straight into one EXPECT_EQ. The tests that compare raw files use
// ReadFileBytes alone and convert the other side instead.
DesignBytes Fixture(const std::string& name)
{
    auto v = ReadFileBytes(FixturePath(name));
    return DesignBytes(v.begin(), v.end());
}

// The two header arrays of every design written today, laid out by hand.
DesignBytes ExpectedHeaders()
{
    // An array count of 1, the 0xFFFF tag that announces a new class, the class version and the
    // length of the class name, each a 16-bit word with the low byte first. 0xA4, 0x01 is 0x01A4 =
    // 420, the version the read-back test expects, and 9 is the length of "CProperty".
    DesignBytes b = {0x01, 0x00, 0xFF, 0xFF, 0xA4, 0x01, 0x09, 0x00};
    for (char ch : std::string("CProperty")) b.push_back((BYTE)ch);
    // An empty text takes one byte, its zero length, and an int takes four: 4 texts (4) + int (4)
    // + text (1) + int (4) = 13 zeros. The CText record below adds up the same way: 4 + 3 = 7.
    DesignBytes fields = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 4 texts, int, text, int
    b.insert(b.end(), fields.begin(), fields.end());
    DesignBytes texts = {0x01, 0x00, 0xFF, 0xFF, 0xA4, 0x01, 0x05, 0x00};
    b.insert(b.end(), texts.begin(), texts.end());
    for (char ch : std::string("CText")) b.push_back((BYTE)ch);
    DesignBytes textFields = {0, 0, 0, 0, 0, 0, 0};                 // int, 3 texts
    b.insert(b.end(), textFields.begin(), textFields.end());
    return b;
}

TEST(DesignFileBlank, MatchesTheGoldenFileByteForByte)
{
    DesignFixture f;
    f.Blank();
    // The design is written once and the same bytes serve both comparisons. The hand-made headers
    // are checked before the golden file, so a change in the header layout fails on its own short
    // comparison as well as on the whole file.
    DesignBytes bytes = f.WriteToBytes();
    ASSERT_FALSE(bytes.empty());
    DesignBytes headers = ExpectedHeaders();
    ASSERT_GE(bytes.size(), headers.size());
    // The length is asserted just above because this slice would run past the end of a shorter
    // result. The headers are 8 + 9 + 13 + 8 + 5 + 7 = 50 bytes.
    EXPECT_EQ(headers, DesignBytes(bytes.begin(), bytes.begin() + (long)headers.size()));
    EXPECT_EQ(Fixture("designs/blank.vnt"), bytes);
    EXPECT_FALSE(f.m_doc->IsModified());
}

TEST(DesignFileBlank, ReadsBackAsTheSameDesign)
{
    DesignFixture f;
    f.Blank();
    // The golden file is read, not a design written a moment ago, so a reader and a writer that
    // changed in the same way would still fail here.
    ASSERT_TRUE(f.ReadFromBytes(Fixture("designs/blank.vnt")));
    EXPECT_EQ(420, f.m_doc->m_nFileVersion);
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());
    EXPECT_EQ("Disc 1", f.m_view->m_strCurPart);
    EXPECT_EQ("Single", f.m_view->m_strDiscLayout);
    EXPECT_EQ("Jewel", f.m_view->m_strCaseKind);
    CRichChild* inside = f.m_view->FindObject("Front Cover (Inside)");
    ASSERT_NE(nullptr, inside);
    EXPECT_EQ(800, inside->Left());
    EXPECT_EQ(4760, inside->Width());                   // folded jewel paper: half of 9520
    EXPECT_EQ(50, f.m_view->FindObject("Disc 2")->TextMargin());
    // The discs sit where the built-in disc paper puts them, the covers on the jewel paper.
    CRichChild* disc1 = f.m_view->FindObject("Disc 1");
    EXPECT_EQ(1938, disc1->Left());
    EXPECT_EQ(688, disc1->Top());
    EXPECT_EQ(4625, disc1->Width());
    EXPECT_EQ(1600, disc1->Height());
    EXPECT_EQ(5688, f.m_view->FindObject("Disc 2")->Top());
    EXPECT_EQ(250, f.m_view->FindObject("Back Cover")->m_nSpineWidth);
    EXPECT_EQ(8500, f.m_view->FindObject("Page 1")->Width());
    // Writing the design just read must give the file again, so a field that the reader dropped or
    // altered shows up even if no expectation above names it.
    EXPECT_EQ(f.WriteToBytes(), Fixture("designs/blank.vnt"));
}

// A picture file, the format it must have after the read, and the largest difference allowed in a
// colour channel. With 0 the compared channels must match exactly.
struct PictureCase { const char* file; int code; int tol; };
// GoogleTest finds this overload by the argument's type and uses it to describe the parameter when
// a case fails; otherwise it would dump the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.file << " as format " << c.code << ", within " << c.tol;
}
class DesignPictures : public ::testing::TestWithParam<PictureCase> {};

// The picture goes into design f and is read back into a second design g. Both stay alive, so the
// picture as first loaded can be compared with the one that came out of the bytes.
TEST_P(DesignPictures, SurviveASaveAndARead)
{
    const PictureCase& c = GetParam();
    DesignFixture f;
    f.Blank();
    CRichChild* p = f.AddPicture("Image 1", FixturePath(c.file));
    ASSERT_TRUE(p->m_pImage && p->m_pImage->IsValid());
    DesignBytes bytes = f.WriteToBytes();
    ASSERT_FALSE(bytes.empty());

    DesignFixture g;
    ASSERT_TRUE(g.ReadFromBytes(bytes));
    CRichChild* q = g.m_view->FindObject("Image 1");
    ASSERT_NE(nullptr, q);
    ASSERT_TRUE(q->m_pImage && q->m_pImage->IsValid());
    EXPECT_EQ(c.code, q->m_pImage->GetType());
    // The sizes must agree before the pixel loop, which takes its limits from the read picture and
    // uses the same coordinates on the original.
    ASSERT_EQ(p->m_pImage->GetWidth(), q->m_pImage->GetWidth());
    ASSERT_EQ(p->m_pImage->GetHeight(), q->m_pImage->GetHeight());
    // Every third pixel in both directions is enough to notice a shifted or wrongly decoded
    // picture. The ASSERTs in the loop leave the test at the first difference, so a bad picture
    // gives one message and not thousands.
    for (int y = 0; y < q->m_pImage->GetHeight(); y += 3)
        for (int x = 0; x < q->m_pImage->GetWidth(); x += 3) {
            COLORREF a = p->m_pImage->GetPixelColor(x, y), b = q->m_pImage->GetPixelColor(x, y);
            ASSERT_NEAR(GetRValue(a), GetRValue(b), c.tol) << x << "," << y;
            ASSERT_NEAR(GetBValue(a), GetBValue(b), c.tol) << x << "," << y;
        }
}

// CaseName makes the test names from the file names, since a GoogleTest name may not hold the dot
// of "quad.jpg".
INSTANTIATE_TEST_SUITE_P(Kinds, DesignPictures, ::testing::Values(
    PictureCase{"quad.jpg", IMAGE_JPG, 0},    // the file's own bytes: the same decode
    PictureCase{"quad.png", IMAGE_PNG, 0},
    PictureCase{"quad.gif", IMAGE_GIF, 0},
    PictureCase{"quad.tif", IMAGE_TIF, 0},
    PictureCase{"quad24.bmp", IMAGE_BMP, 0},
    PictureCase{"alpha.png", IMAGE_PNG, 0}),   // flattened onto white when it was loaded
    [](const auto& info) { return CaseName(info.param.file); });

// Four image objects go into one design in a fixed order: JPEG, PNG, one without a picture, GIF.
// The test first searches the raw bytes for the picture blocks, then reads the design to see that
// each object got its own block back.
TEST(DesignPictureBlocks, JpegBytesAreStoredUnchangedAndPngWithItsCode)
{
    DesignFixture f;
    f.Blank();
    f.AddPicture("Photo", FixturePath("quad.jpg"));
    f.AddPicture("Logo", FixturePath("quad.png"));
    auto* empty = new CRichChild;                    // an image object whose picture is missing
    empty->m_strName = "Missing";
    empty->m_strType = "Image";
    f.m_view->m_arrObjects.Add(empty);
    f.AddPicture("After", FixturePath("quad.gif"));
    DesignBytes bytes = f.WriteToBytes();
    DesignBytes jpeg = Fixture("quad.jpg");

    std::string text(bytes.begin(), bytes.end());
    // A block starts with the format code and the byte count as decimal text, each ended by a line
    // feed, and the picture's bytes follow at once. A JPEG of 5000 bytes would start "1\n5000\n".
    // Searching for code and size together makes a chance match unlikely.
    std::string block = "1\n" + std::to_string(jpeg.size()) + "\n";
    size_t at = text.find(block);
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(jpeg, DesignBytes(bytes.begin() + (long)(at + block.size()),
                                bytes.begin() + (long)(at + block.size() + jpeg.size())));
    // The search starts behind the JPEG's last byte, because its compressed data could hold the
    // same two characters by chance.
    size_t png = text.find("2\n", at + block.size() + jpeg.size());
    ASSERT_NE(std::string::npos, png);
    // png + 2 is the first digit of the size, so the next line feed ends the size line and the
    // picture starts one character later. In "2\n731\n" that line feed is at png + 5 and the data
    // at png + 6. The four bytes there are the start of the PNG signature.
    EXPECT_EQ("\x89PNG", text.substr(text.find('\n', png + 2) + 1, 4));
    EXPECT_NE(std::string::npos, text.find("0\n0\n"));   // the missing picture keeps its block

    DesignFixture g;
    ASSERT_TRUE(g.ReadFromBytes(bytes));
    CRichChild* photo = g.m_view->FindObject("Photo");
    ASSERT_TRUE(photo->m_pImageData);
    // The read must keep the JPEG's own bytes beside the decoded picture; they are what lets a
    // later save store the file unchanged instead of compressing it again.
    EXPECT_EQ(jpeg, *photo->m_pImageData);
    EXPECT_EQ((int)jpeg.size(), photo->m_nImageDataSize);
    EXPECT_EQ(nullptr, g.m_view->FindObject("Missing")->m_pImage);
    ASSERT_TRUE(g.m_view->FindObject("After")->m_pImage);   // still in step after the empty block
    EXPECT_EQ(IMAGE_GIF, g.m_view->FindObject("After")->m_pImage->GetType());
}

// A placeable WMF of one red rectangle, laid out by hand (no installed tool writes metafiles).
DesignBytes RedRectangleWmf()
{
    DesignBytes b;
    // w appends a 16-bit value with its low byte first, and d appends a 32-bit value as two such
    // words, low word first, which is the byte order of a metafile.
    auto w = [&](int v) { b.push_back((BYTE)v); b.push_back((BYTE)(v >> 8)); };
    auto d = [&](DWORD v) { w((int)(v & 0xFFFF)); w((int)(v >> 16)); };
    // The placeable header without its checksum: key, handle, the box from 0,0 to 200,100, 1000
    // units per inch and a reserved field, which makes 4 + 2 + 8 + 2 + 4 = 20 bytes.
    d(0x9AC6CDD7); w(0); w(0); w(0); w(200); w(100); w(1000); d(0);
    WORD sum = 0;
    // The checksum is the XOR of the ten words written so far, which is why the loop stops at 20
    // and why it must run before anything else is appended. For these values it comes to 0x5455;
    // changing the box changes it too.
    for (size_t i = 0; i < 20; i += 2) sum ^= (WORD)(b[i] | (b[i + 1] << 8));
    w(sum);
    // The metafile header counts in 16-bit words: 9 for itself, then records of 7, 4, 7 and 3,
    // together 30. The second 7 is the longest record and the 1 before it the number of objects,
    // the brush. A record added below must be added to this sum.
    w(1); w(9); w(0x0300); d(9 + 7 + 4 + 7 + 3); w(1); d(7); w(0);
    // Each record starts with its own length in words, counting the two words of that length and
    // the function number: 2 + 1 + 4 = 7 here. The colour's low byte is red, so 0x00FF followed by
    // 0 is pure red.
    d(7); w(0x02FC); w(0); w(0x00FF); w(0); w(0);       // red brush
    d(4); w(0x012D); w(0);                              // select it
    // The corners are stored in reverse order, bottom, right, top, left, so 100 comes before 200.
    d(7); w(0x041B); w(100); w(200); w(0); w(0);        // rectangle over the whole picture
    d(3); w(0);                                         // end
    return b;
}

TEST(DesignPictureBlocks, AMetafileIsStoredAsPng)
{
    // The picture is still IMAGE_WMF in the design that loaded it and is IMAGE_PNG in the design
    // that read it, so the change of format happens on the way through the file and not while
    // loading.
    DesignFixture f;
    f.Blank();
    std::string path = f.m_dir.File("clip.wmf");
    DesignBytes wmf = RedRectangleWmf();
    WriteFileBytes(path, std::vector<uint8_t>(wmf.begin(), wmf.end()));
    CRichChild* p = f.AddPicture("Clip", path);
    ASSERT_TRUE(p->m_pImage && p->m_pImage->IsValid());
    EXPECT_EQ(IMAGE_WMF, p->m_pImage->GetType());
    DesignBytes bytes = f.WriteToBytes();
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::string::npos, text.find("\n5\n"));
    DesignFixture g;
    ASSERT_TRUE(g.ReadFromBytes(bytes));
    CRichChild* q = g.m_view->FindObject("Clip");
    ASSERT_TRUE(q->m_pImage && q->m_pImage->IsValid());
    EXPECT_EQ(IMAGE_PNG, q->m_pImage->GetType());
    // The rectangle covers the whole box, so a pixel near the corner must be red; a metafile that
    // was stored without being drawn would not give that colour.
    EXPECT_EQ(RGB(255, 0, 0), q->m_pImage->GetPixelColor(5, 5));
}

// A version number put into an otherwise good file and the exact message the user must see for it.
// Versions below 300 get the older wording, those above 420 the newer one.
struct VersionCase { int version; const char* message; };
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "version " << c.version << ": \"" << c.message << "\"";
}
class DesignVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DesignVersions, NewerFilesAreRefusedAndTheDefaultOpens)
{
    DesignFixture f;
    f.PutMarkedDefault();
    f.Blank();
    DesignBytes bytes = f.WriteToBytes();
    // Only the version is changed in bytes that were just written by the current writer, so
    // nothing else in the file can be the reason for the refusal.
    SetVersion(bytes, GetParam().version);
    f.ReadFromBytes(bytes);
    // An ASSERT, because the next lines index the first box. Exactly one message is expected:
    // opening the default design afterwards must not add a second.
    ASSERT_EQ(1u, f.m_doc->m_boxes.size());
    EXPECT_EQ(GetParam().message, f.m_doc->m_boxes[0]);
    EXPECT_FALSE(f.m_doc->m_waitAtBox[0]);               // the wait ended before the message
    EXPECT_FALSE(AfxIsWaitCursor());
    // The refused bytes come from a blank design, which has no "Marker"; the object can only have
    // come from the default design's file.
    EXPECT_NE(nullptr, f.m_view->FindObject("Marker"));   // the default design replaced it
}

// 299 and 421 are the values right beside the accepted range: 300 and 420 themselves are opened by
// other tests here.
INSTANTIATE_TEST_SUITE_P(Table, DesignVersions, ::testing::Values(
    VersionCase{7, kNewerVersionMessageOld}, VersionCase{10, kNewerVersionMessageOld},
    VersionCase{299, kNewerVersionMessageOld}, VersionCase{421, kNewerVersionMessage},
    VersionCase{500, kNewerVersionMessage}),
    [](const auto& info) { return "Version" + std::to_string(info.param.version); });

TEST(DesignVersionMessages, AreWordForWord)
{
    EXPECT_STREQ("This file cannot be opened because it was created with a newer version of Vintrello. "
                 "\r\nPlease open this file with the latest version.", kNewerVersionMessage);
    // The two wordings differ by a single space after the line break, which this one has before
    // "Please". Merging them into one constant would fail one of the two checks.
    EXPECT_STREQ("This file cannot be opened because it was created with a newer version of Vintrello. "
                 "\r\n Please open this file with the latest version.", kNewerVersionMessageOld);
}

TEST(DesignVersions, WithoutTheFallbackARefusedFileLeavesABlankDesign)
{
    for (int nVersion : {10, 500}) {
        DesignFixture f;
        f.PutMarkedDefault();
        f.Blank();
        DesignBytes bytes = f.WriteToBytes();
        SetVersion(bytes, nVersion);
        // Cleared just before the read, and with a marked default design in place, so that the
        // absence of "Marker" below proves the flag was obeyed and not that there was nothing to
        // open.
        f.m_doc->m_bFallbackToDefault = FALSE;
        f.ReadFromBytes(bytes, "newer.vnt");
        EXPECT_EQ(nullptr, f.m_view->FindObject("Marker")) << nVersion;
        EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize()) << nVersion;
        // The blank design is not the refused file: Save asks for a name and leaves it alone.
        EXPECT_EQ(CString(), f.m_doc->GetPathName()) << nVersion;
        EXPECT_EQ(CString("Untitled.vnt"), f.m_doc->GetTitle()) << nVersion;
        // With no path on the document, Save turns into a file dialog; the queued cancel answers
        // it, and OnFileSave then returns FALSE. The bytes of newer.vnt are compared afterwards to
        // show that the refused file was not touched on the way.
        CFileDialog::QueueAnswerForTesting(IDCANCEL);
        EXPECT_FALSE(f.m_doc->OnFileSave()) << nVersion;
        auto kept = ReadFileBytes(f.m_dir.File("newer.vnt"));
        EXPECT_EQ(bytes, DesignBytes(kept.begin(), kept.end())) << nVersion;
    }
}

// The current writer cannot produce this form, so the stream is joined from two archives: headers,
// album texts and object count in one, the object in the other with its newer fields cut off. The
// version is patched last, once the bytes are in one piece.
TEST(DesignVersions, Version300IsAJewelDesignWithoutTheNewerItems)
{
    // Headers of version 300, the fifteen album texts, one object in the form of 300.
    DesignFixture f;
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        f.m_doc->WriteHeaders(ar);
        // These three texts and the twelve of the loop make the fifteen of version 300. None of
        // them names a case kind, so the "Jewel" expected below has to come from somewhere other
        // than the file.
        ar << CString("1") << CString("Disc 1") << CString("Double");
        for (int i = 0; i < 12; ++i) ar << CString(i == 0 ? "Old Artist" : "");
        ar.WriteCount(1);
        // A null object is stored as a two-byte tag. It is removed again by the resize by 2
        // further down, leaving the count of 1 directly in front of the object that is inserted
        // there.
        ar.WriteObject(nullptr);      // placeholder replaced below
        ar.Close();
    }
    // Build the object by hand: the current writer adds hue, saturation and background file.
    CRichChild disc;
    disc.m_strName = "Disc 1";
    disc.m_strType = "Cover";
    disc.m_strPage = "1";
    disc.m_strPart = "Disc 1";
    CMemFile objMem;
    {
        CArchive ar(&objMem, CArchive::store);
        ar << &disc;
        // The archive buffers what it is given, so it must be closed before the memory file's
        // bytes are taken with Detach.
        ar.Close();
    }
    DesignBytes obj = objMem.Detach();
    // Takes off the end of the object 4 bytes of hue, 4 of saturation and 1 for the empty
    // background file name, whose zero length is its whole record. If the object gets a new field
    // at its end, or a background file name, this sum no longer fits.
    obj.resize(obj.size() - 4 - 4 - 1);          // without hue, saturation, background file
    DesignBytes bytes = mem.Detach();
    bytes.resize(bytes.size() - 2);             // drop the null placeholder
    // The object's class index follows the two header classes and objects: renumbering is not
    // needed because its class record is new in this stream.
    bytes.insert(bytes.end(), obj.begin(), obj.end());
    SetVersion(bytes, 300);
    ASSERT_TRUE(f.ReadFromBytes(bytes)) << f.LastMessage();
    EXPECT_EQ(300, f.m_doc->m_nFileVersion);
    EXPECT_EQ("Jewel", f.m_view->m_strCaseKind);
    EXPECT_EQ("Double", f.m_view->m_strDiscLayout);
    // The artist is the first text of the loop, so the fourth of the fifteen; finding it in the
    // right member shows that the reader did not slip by one text.
    EXPECT_EQ(CString("Old Artist"), f.m_view->m_albumInfo.m_strArtist);
    ASSERT_NE(nullptr, f.m_view->FindObject("Disc 1"));
}

TEST(DesignRead, DoubleDiscLayoutTurnsTheDuplicateDiscPositionToFirst)
{
    DesignFixture f;
    // Layout and case kind are set on the view before NewBlankDesign, so the blank design that is
    // written carries "Double" and "DVD" and not the usual pair.
    f.m_view->m_strDiscLayout = "Double";
    f.m_view->m_strCaseKind = "DVD";
    f.m_doc->NewBlankDesign();
    DesignBytes bytes = f.WriteToBytes();
    // Set after the design was written, so the change from 3 to 1 can only come from the read. The
    // setting belongs to theApp and not to the document.
    theApp.m_settings.m_nDiscPosition = 3;
    ASSERT_TRUE(f.ReadFromBytes(bytes));
    EXPECT_EQ(1, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ("DVD", f.m_view->m_strCaseKind);
}

TEST(DesignRead, AnUnknownDiscLayoutFallsBackToTheDefaultSilently)
{
    DesignFixture f;
    f.PutMarkedDefault();
    f.Blank();
    // Changed after the blank design was made, so the file is well formed in its structure and
    // only this one text is unknown to the reader.
    f.m_view->m_strDiscLayout = "Triple";
    DesignBytes bytes = f.WriteToBytes();
    f.ReadFromBytes(bytes);
    EXPECT_TRUE(f.m_doc->m_boxes.empty());
    EXPECT_NE(nullptr, f.m_view->FindObject("Marker"));
    EXPECT_TRUE(f.m_doc->m_bFallbackToDefault);       // set again by the successful read
}

// Cut and scrambled designs end in the reader's error or the default design, never a crash.
TEST(DesignRead, TruncatedAndRandomFilesNeverCrash)
{
    DesignFixture f;
    f.PutMarkedDefault();
    f.Blank();
    f.AddPicture("Photo", FixturePath("quad.jpg"));
    f.AddPicture("Logo", FixturePath("quad.png"));
    const DesignBytes good = f.WriteToBytes();
    // A fixed seed gives the same damage on each run, so a round number in a failure message is
    // enough to repeat it.
    std::mt19937 rng(77);
    for (int round = 0; round < 120; ++round) {
        DesignBytes bad = good;
        if (round < 60) {
            // The remainder is 0 up to the full size less one, so these sixty rounds include the
            // possibility of an empty file but never the whole one.
            bad.resize(rng() % good.size());
        } else {
            // The limit is drawn again before each pass. The first pass always runs, since 0 is
            // less than 1 + 0, and a seventh never does, since 6 is not less than 6: one to six
            // bytes are overwritten, with small numbers the more likely.
            for (int k = 0; k < 1 + (int)(rng() % 6); ++k) bad[rng() % bad.size()] = (BYTE)rng();
        }
        // Even rounds may fall back to the default design, odd ones may not. The flag is set in
        // each round because a read can change it.
        f.m_doc->m_bFallbackToDefault = (round % 2) == 0;
        f.m_log->Clear();
        // A read that succeeds is accepted without further checks, since an overwritten byte may
        // fall where it does no harm, such as inside a picture's data. Only a failed read must
        // have left a trace.
        if (!f.ReadFromBytes(bad)) {
            // With the fallback on, either the marked default design is in the view or the user
            // was told something. Neither of the two would mean a failure that nobody can see.
            if (round % 2 == 0 && !f.m_view->FindObject("Marker") && f.m_doc->m_boxes.empty()) {
                ADD_FAILURE() << "round " << round << ": neither the default design nor a message";
            }
            if (round % 2 == 1) {
                EXPECT_TRUE(f.m_log->AnyStartsWith("Error 153 - Step: ") || !f.m_doc->m_boxes.empty())
                    << "round " << round;
            }
        }
        // Messages pile up in this list, so it is emptied for the next round; an old message would
        // otherwise make a silent failure pass. The log is cleared before each read for the same
        // reason.
        f.m_doc->m_boxes.clear();
    }
    // The default design is still the one that was there.
    DesignFixture g;
    // The second document starts from the blank design, which has no "Marker", so finding it
    // afterwards shows that Default1.vnt in the first fixture's folder still holds the marked
    // design after the 120 rounds.
    ASSERT_TRUE(g.ReadFromBytes(Fixture("designs/blank.vnt")));
    CFile file;
    ASSERT_TRUE(file.Open((f.m_labels + "/Default1.vnt").c_str(), CFile::modeRead));
    g.m_doc->ReadDesign(file);
    EXPECT_NE(nullptr, g.m_view->FindObject("Marker"));
}

TEST(DesignRead, RandomBytesGiveTheDefaultDesign)
{
    DesignFixture f;
    f.PutMarkedDefault();
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        // A length from 1 to 300; the empty file is left out here.
        DesignBytes junk(1 + rng() % 300);
        for (BYTE& b : junk) b = (BYTE)rng();
        // The fallback must be allowed again before each read. What is looked at is the design in
        // the view and not the return value, as the object "Marker" is the proof that the default
        // was opened.
        f.m_doc->m_bFallbackToDefault = TRUE;
        f.ReadFromBytes(junk);
        EXPECT_NE(nullptr, f.m_view->FindObject("Marker")) << round;
    }
}

TEST(DesignFallback, AMissingDefaultIsMadeOnceAndNeverOverwritesAnother)
{
    DesignFixture f;
    f.Blank();
    // No default design anywhere: the read of a damaged file ends with a blank default that is
    // written once and read back; no loop.
    f.ReadFromBytes(DesignBytes{1, 2, 3});
    EXPECT_TRUE(CFile::Exists((f.m_labels + "/Default1.vnt").c_str()));
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());

    // With a default design there, a damaged file never replaces it.
    DesignFixture g;
    g.PutMarkedDefault();
    DesignBytes before = Fixture("designs/blank.vnt");
    // Taken before the damaged read, so the comparison below is made with the file's contents and
    // not merely with its presence.
    auto marked = ReadFileBytes(g.m_labels + "/Default1.vnt");
    g.ReadFromBytes(DesignBytes{1, 2, 3});
    EXPECT_EQ(marked, ReadFileBytes(g.m_labels + "/Default1.vnt"));
    EXPECT_NE(nullptr, g.m_view->FindObject("Marker"));
}

TEST(DesignFallback, AMissingDefaultOfAnotherLayoutIsWrittenAndReadBackUnderItsOwnName)
{
    // The fallback is already used up (a replacement ran before): the blank design of the
    // view's layout becomes that layout's default design and is opened from there.
    DesignFixture f;
    f.m_doc->m_bFallbackToDefault = FALSE;
    f.m_view->m_strDiscLayout = "Double";
    f.m_view->m_strCaseKind = "DVD";
    f.m_doc->SetTitle("Default2_dvd.vnt");
    f.m_doc->OpenDefaultDesign();
    EXPECT_TRUE(CFile::Exists((f.m_labels + "/Default2_dvd.vnt").c_str()));
    // The path is that of the file just written while the title stays "Untitled.vnt": the two are
    // set apart for a default design, so the user does not see the default's file name as the name
    // of the work.
    EXPECT_EQ(CString((f.m_labels + "/Default2_dvd.vnt").c_str()), f.m_doc->GetPathName());
    EXPECT_EQ(CString("Untitled.vnt"), f.m_doc->GetTitle());
    EXPECT_EQ("DVD", f.m_view->m_strCaseKind);
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());
    EXPECT_FALSE(CFile::Exists((f.m_labels + "/Default1.vnt").c_str()));
}

TEST(DesignFallback, AFolderThatCannotBeWrittenEndsWithABlankDesign)
{
    DesignFixture f;
    // Neither "missing" nor the folder in it exists, so no default design can be found there and
    // writing one fails as well. This is the case in which a read that makes the default and then
    // opens it could go round for ever.
    theApp.m_settings.m_strLabelsFolder = (f.m_labels + "/missing/folder").c_str();
    f.ReadFromBytes(DesignBytes{1, 2, 3});                // must return, not loop
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());
    EXPECT_EQ("Untitled.vnt", f.m_doc->GetTitle());
    EXPECT_EQ(CString(), f.m_doc->GetPathName());         // not the damaged file's: Save asks
}

TEST(DesignSave, AFailedWriteKeepsTheOldFileAndTheChanges)
{
    DesignFixture f;
    f.Blank();
    f.AddPicture("Photo", FixturePath("quad.jpg"));
    const std::string path = f.m_dir.File("mine.vnt");
    f.m_doc->SetPathName(path.c_str(), FALSE);
    // A real save first, so there is an old file to lose and its bytes can be compared after each
    // failed attempt.
    ASSERT_TRUE(f.m_doc->OnFileSave());
    const auto saved = ReadFileBytes(path);

    // A visible change to the design, so the save that finally works must give bytes other than
    // the first ones; the flag is set by hand on the next line.
    f.m_view->FindObject("Photo")->Left(123);
    f.m_doc->SetModifiedFlag(TRUE);
    // The failure stays on for both attempts, the direct save and the one behind the save
    // question, until -1 switches it off. The switch is static, not part of this document, so
    // leaving it on could spoil the saves of later tests.
    CAtomicFile::FailWritesAfterForTesting(200);
    EXPECT_FALSE(f.m_doc->OnFileSave());
    EXPECT_EQ(saved, ReadFileBytes(path));
    EXPECT_TRUE(f.m_doc->IsModified());
    // "Save changes?" answered Yes: the save fails, so the request stops and nothing is lost.
    f.m_doc->m_answers = {1};
    EXPECT_FALSE(f.m_doc->SaveModified());
    EXPECT_TRUE(f.m_doc->IsModified());
    EXPECT_EQ(saved, ReadFileBytes(path));
    // No temporary files are left beside it.
    int files = 0;
    // Counts the plain files directly in the folder and does not go into subfolders. Only mine.vnt
    // may be there, so a leftover from an atomic write would raise the count to 2.
    for (auto& e : std::filesystem::directory_iterator(f.m_dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(1, files);
    CAtomicFile::FailWritesAfterForTesting(-1);
    EXPECT_TRUE(f.m_doc->SaveModified());
    EXPECT_FALSE(f.m_doc->IsModified());
    EXPECT_NE(saved, ReadFileBytes(path));
}

TEST(DesignSave, TheSaveQuestion)
{
    DesignFixture f;
    f.Blank();
    f.m_doc->SetTitle("Mine.vnt");
    f.m_doc->SetModifiedFlag(TRUE);
    f.m_doc->m_answers = {3};
    EXPECT_FALSE(f.m_doc->SaveModified());                  // Cancel
    ASSERT_EQ(1u, f.m_doc->m_boxes.size());
    EXPECT_EQ("Save changes to Mine.vnt?", f.m_doc->m_boxes[0]);
    EXPECT_TRUE(f.m_doc->IsModified());
    // Answer 2 lets the caller go on, TRUE, and drops the changes by clearing the flag, without a
    // save. Answer 3 above stops the caller and leaves the flag as it was.
    f.m_doc->m_answers = {2};                               // No, or the box closed
    EXPECT_TRUE(f.m_doc->SaveModified());
    EXPECT_FALSE(f.m_doc->IsModified());
}

TEST(DesignSave, ADefaultDesignIsSavedAsAndTheExtensionIsMended)
{
    // What the user types and the file that must result. A missing ending is added, ".VNT" becomes
    // lower case, and in "a.vnt.bak" only the last ending counts, so ".vnt" is added once more.
    struct { const char* chosen; const char* saved; } cases[] = {
        {"name", "name.vnt"}, {"Mixed.VNT", "Mixed.vnt"}, {"a.vnt.bak", "a.vnt.bak.vnt"}, {"ok.vnt", "ok.vnt"}};
    for (auto c : cases) {
        DesignFixture f;
        f.Blank();
        // The document has the path of a default design, so a plain Save must not write there but
        // ask for a name. That is why the queued dialog answer is used by OnFileSave.
        f.m_doc->SetPathName((f.m_labels + "/Default1.vnt").c_str(), FALSE);
        std::string chosen = f.m_dir.File(c.chosen);
        CFileDialog::QueueAnswerForTesting(IDOK, chosen.c_str());
        EXPECT_TRUE(f.m_doc->OnFileSave()) << c.chosen;
        EXPECT_TRUE(CFile::Exists(f.m_dir.File(c.saved).c_str())) << c.chosen;
        EXPECT_EQ(CString(f.m_dir.File(c.saved).c_str()), f.m_doc->GetPathName());
        EXPECT_EQ(CString((f.m_dir.Path() + "/").c_str()), theApp.m_settings.m_strLastSaveFolder);
    }
    DesignFixture g;
    g.Blank();
    CFileDialog::QueueAnswerForTesting(IDCANCEL);
    EXPECT_FALSE(g.m_doc->OnFileSaveAs());
}

TEST(DesignCommands, OpenRemembersTheFolderAndReportsAFileThatCannotBeOpened)
{
    DesignFixture f;
    f.Blank();
    const std::string path = f.m_dir.File("sub/one.vnt");
    std::filesystem::create_directories(f.m_dir.File("sub"));
    WriteFileBytes(path, ReadFileBytes(FixturePath("designs/blank.vnt")));
    CFileDialog::QueueAnswerForTesting(IDOK, path.c_str());
    f.m_doc->OnFileOpen();
    EXPECT_EQ(CString(f.m_labels.c_str()), CFileDialog::LastInitialDirForTesting());
    // The folder is remembered with a slash at its end, so the expected text adds one.
    EXPECT_EQ(CString((f.m_dir.File("sub") + "/").c_str()), theApp.m_settings.m_strLastOpenFolder);
    EXPECT_EQ(CString("one.vnt"), f.m_doc->GetTitle());

    // The dialog accepts a name for which there is no file; the failure comes from opening it, and
    // the document's own message is the last one in the list.
    CFileDialog::QueueAnswerForTesting(IDOK, f.m_dir.File("none.vnt").c_str());
    f.m_doc->OnFileOpen();
    ASSERT_FALSE(f.m_doc->m_boxes.empty());
    EXPECT_EQ("Error opening file.", f.m_doc->m_boxes.back());
}

TEST(DesignCommands, SaveAsDefaultDesignNamesTheFileByLayoutAndCase)
{
    // The layout gives the number, Single 1 and Double 2, and the DVD case adds "_dvd". The same
    // name must end up in the settings, which is how the next start finds the design.
    struct { const char* layout; const char* kind; const char* name; } cases[] = {
        {"Single", "Jewel", "Default1.vnt"}, {"Double", "Jewel", "Default2.vnt"},
        {"Single", "DVD", "Default1_dvd.vnt"}, {"Double", "DVD", "Default2_dvd.vnt"}};
    for (auto c : cases) {
        DesignFixture f;
        f.m_view->m_strDiscLayout = c.layout;
        f.m_view->m_strCaseKind = c.kind;
        f.m_doc->NewBlankDesign();
        // The document has a file of its own here, so saving the default must be a side copy: the
        // path returns to mine.vnt and the changed flag stays set.
        f.m_doc->SetPathName(f.m_dir.File("mine.vnt").c_str(), FALSE);
        f.m_doc->SetModifiedFlag(TRUE);
        EXPECT_TRUE(f.m_doc->OnFileSaveAsDefault());
        EXPECT_TRUE(CFile::Exists((f.m_labels + "/" + c.name).c_str())) << c.name;
        EXPECT_EQ(CString(c.name), theApp.m_settings.m_strDefTemplate);
        EXPECT_EQ(CString(f.m_dir.File("mine.vnt").c_str()), f.m_doc->GetPathName());  // set back
        EXPECT_TRUE(f.m_view->m_bSavedAsDefault);
        // mine.vnt itself was not written: closing must still ask about its changes.
        EXPECT_TRUE(f.m_doc->IsModified()) << c.name;
    }
    // A document without a file becomes the default design it was written to.
    DesignFixture g;
    g.Blank();
    g.m_doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(g.m_doc->OnFileSaveAsDefault());
    EXPECT_EQ(CString((g.m_labels + "/Default1.vnt").c_str()), g.m_doc->GetPathName());
    EXPECT_FALSE(g.m_doc->IsModified());
}

TEST(DesignCommands, TheStartUpDesignIsTheDefaultDesignOfTheSettings)
{
    struct { const char* setting; const char* opened; } cases[] = {
        {"Default2_dvd.vnt", "Default2_dvd.vnt"},
        {"../outside.vnt", "Default1.vnt"},               // a path out of the labels folder
        {"", "Default1.vnt"}};
    for (auto c : cases) {
        DesignFixture f;
        f.PutMarkedDefault(c.opened);
        // A design that can be opened is placed outside the labels folder on purpose. If the
        // setting "../outside.vnt" were followed it would open without an error and even show a
        // "Marker", so the path comparison below is the check that tells the two apart.
        f.PutMarkedDefault("../outside.vnt");
        theApp.m_strCmdLineFile.Empty();
        theApp.m_settings.m_strDefTemplate = c.setting;
        f.m_doc->OpenStartupDesign();
        EXPECT_EQ(CString((f.m_labels + "/" + c.opened).c_str()), f.m_doc->GetPathName()) << c.setting;
        EXPECT_NE(nullptr, f.m_view->FindObject("Marker")) << c.setting;
    }
    // The setting is shared through theApp, so it is put back to the usual name for whatever runs
    // next.
    theApp.m_settings.m_strDefTemplate = "Default1.vnt";
}

TEST(DesignCommands, NewOpensTheDefaultDesignOrABlankOne)
{
    DesignFixture f;
    // The name belongs to the double disc and the DVD case, the same choice as the first dialog
    // answer below; another default name would not be the one looked for.
    f.PutMarkedDefault("Default2_dvd.vnt");
    f.m_doc->m_nNewDialogAnswer = 41;                     // double disc, DVD, default template
    f.m_doc->OnFileNew();
    EXPECT_NE(nullptr, f.m_view->FindObject("Marker"));
    EXPECT_EQ("Untitled.vnt", f.m_doc->GetTitle());       // a default design is retitled
    f.m_doc->m_nNewDialogAnswer = 30;                     // single disc, DVD, blank
    f.m_doc->OnFileNew();
    EXPECT_EQ(nullptr, f.m_view->FindObject("Marker"));
    EXPECT_EQ("DVD", f.m_view->m_strCaseKind);
    EXPECT_EQ(CString(), f.m_doc->GetPathName());
    f.m_doc->m_nNewDialogAnswer = -1;                     // cancel: nothing happens
    // Renames an object that a fresh or reopened design would bring back under its old name, so
    // finding "Kept" shows that the cancelled command left the objects alone.
    f.m_view->FindObject("Disc 1")->m_strName = "Kept";
    f.m_doc->OnFileNew();
    EXPECT_NE(nullptr, f.m_view->FindObject("Kept"));
}

// Pictures named by file come from the Backgrounds folder only.
TEST(DesignBackgrounds, ANamedPictureIsEmbeddedAndPathsAreRefused)
{
    DesignFixture f;
    std::filesystem::copy_file(FixturePath("quad.png"), f.m_program + "/Backgrounds/bg.png");
    std::filesystem::copy_file(FixturePath("quad.png"), f.m_dir.File("secret.png"));
    f.Blank();
    // Adds an image object that has the name of a background file but no picture of its own, the
    // way a design can refer to a file instead of carrying it.
    auto named = [&](const char* pszName, const char* pszFile) {
        auto* p = new CRichChild;
        p->m_strName = pszName;
        p->m_strType = "Image";
        p->m_strBackgroundFile = pszFile;
        f.m_view->m_arrObjects.Add(p);
    };
    named("Background", "bg.png");
    named("Escape", "../secret.png");
    named("Passwd", "../../etc/passwd");
    named("Absolute", "/etc/passwd");
    named("Windows", "..\\..\\secret.png");
    f.AddPicture("Embedded", FixturePath("quad.gif"));
    DesignBytes bytes = f.WriteToBytes();
    std::string text(bytes.begin(), bytes.end());
    // Exactly one picture block: the embedded picture's.
    EXPECT_EQ(std::string::npos, text.find("\n0\n"));
    // With the fallback off, a read that failed could not hide behind a default design, and the
    // checks below look at the objects of these bytes.
    f.m_doc->m_bFallbackToDefault = FALSE;
    ASSERT_TRUE(f.ReadFromBytes(bytes)) << f.LastMessage();
    CRichChild* bg = f.m_view->FindObject("Background");
    ASSERT_TRUE(bg->m_pImage && bg->m_pImage->IsValid());
    // The name is cleared once the picture is in memory: from then on the object carries its
    // picture and no longer depends on the Backgrounds folder. For the refused names it is cleared
    // too, with no picture, so a second read will not try the path again.
    EXPECT_TRUE(bg->m_strBackgroundFile.IsEmpty());
    for (const char* name : {"Escape", "Passwd", "Absolute", "Windows"}) {
        CRichChild* p = f.m_view->FindObject(name);
        ASSERT_NE(nullptr, p) << name;
        EXPECT_EQ(nullptr, p->m_pImage) << name;
        EXPECT_TRUE(p->m_strBackgroundFile.IsEmpty()) << name;
    }
    // This object comes after five that wrote no picture block. Had the reader taken a block for
    // one of them, the GIF would have gone to the wrong object.
    EXPECT_EQ(IMAGE_GIF, f.m_view->FindObject("Embedded")->m_pImage->GetType());
    // A converted design is saved as the default design at once, its pictures embedded.
    ASSERT_TRUE(CFile::Exists((f.m_labels + "/Default1.vnt").c_str()));
    DesignFixture g;
    CFile file;
    ASSERT_TRUE(file.Open((f.m_labels + "/Default1.vnt").c_str(), CFile::modeRead));
    ASSERT_TRUE(g.m_doc->ReadDesign(file));
    ASSERT_TRUE(g.m_view->FindObject("Background")->m_pImage);
    EXPECT_EQ(IMAGE_PNG, g.m_view->FindObject("Background")->m_pImage->GetType());
}

TEST(DesignBackgrounds, PlainFileNames)
{
    for (const char* ok : {"bg.png", "Blue Sky.jpg", "a.b.c.tif"})
        EXPECT_TRUE(CNembraDoc::IsPlainFileName(ok)) << ok;
    // Both kinds of slash and the drive colon are refused whatever the platform, as are the empty
    // name and the bare dots. "x..png" has no separator but is refused as well, while single dots,
    // as in "a.b.c.tif", are fine.
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png", "C:x.png", "x..png", "/etc/passwd"})
        EXPECT_FALSE(CNembraDoc::IsPlainFileName(bad)) << bad;
}

TEST(LoadObjectImage, ReportsWhatIsWrongWithAPicture)
{
    DesignFixture f;
    std::vector<std::string> standardBoxes;
    // Replaces the standard message box with a recorder. An error reported through it and not
    // through the program's own box would land in standardBoxes, which must stay empty to the end.
    AfxSetMessageBoxHandlerForTesting([&](const CString& strText, UINT) {
        standardBoxes.push_back(strText.Std());
        return IDOK;
    });
    CRichChild p;
    p.m_pImage = std::make_shared<CxImage>();
    EXPECT_FALSE(f.m_view->LoadObjectImage(&p, FixturePath("README").c_str()));
    EXPECT_EQ("Invalid image format.", f.LastMessage());
    EXPECT_FALSE(f.m_view->LoadObjectImage(&p, f.m_dir.File("gone.png").c_str()));
    EXPECT_EQ("The image file has been moved or deleted", f.LastMessage());
    // A name that is there but does not open as a file (a folder) tells the same.
    std::filesystem::create_directories(f.m_dir.File("folder.png"));
    p.m_pImage = std::make_shared<CxImage>();
    EXPECT_FALSE(f.m_view->LoadObjectImage(&p, f.m_dir.File("folder.png").c_str()));
    EXPECT_EQ("The image file has been moved or deleted", f.LastMessage());
    // A JPEG whose file went away between decoding and keeping its bytes.
    std::string moved = f.m_dir.File("moved.jpg");
    std::filesystem::copy_file(FixturePath("quad.jpg"), moved);
    // The picture is decoded while the file is there and the file is removed afterwards, so the
    // only step left to fail is reading the JPEG's bytes. The object must then give up its decoded
    // picture too.
    p.m_pImage = std::make_shared<CxImage>(moved.c_str(), IMAGE_JPG);
    std::filesystem::remove(moved);
    EXPECT_FALSE(f.m_view->LoadObjectImage(&p, moved.c_str()));
    EXPECT_EQ("Error: The image file has been moved.", f.LastMessage());
    EXPECT_EQ(nullptr, p.m_pImage);
    // The recorder holds a reference to a local vector and must not outlive this test, so a
    // handler without captures takes its place.
    AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    // Each was told in the program's own message box, none in the standard one.
    const std::vector<std::string> told = {"Invalid image format.", "The image file has been moved or deleted",
                                           "The image file has been moved or deleted",
                                           "Error: The image file has been moved."};
    EXPECT_EQ(told, f.m_programBoxes);
    // GoogleTest evaluates the streamed part only when the check fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(standardBoxes.empty()) << standardBoxes.front();
}

} // namespace

namespace {

TEST(DesignCommands, TheFileCommandsReachTheDocument)
{
    DesignFixture f;
    f.Blank();
    // Goes through the command routing and not straight to the handler, so a missing entry in the
    // message map makes OnCmdMsg return FALSE.
    EXPECT_TRUE(f.m_doc->OnCmdMsg(ID_FILE_SAVEASDEFAULT, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(CFile::Exists((f.m_labels + "/Default1.vnt").c_str()));
    CFileDialog::QueueAnswerForTesting(IDCANCEL);
    EXPECT_TRUE(f.m_doc->OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(CString(f.m_labels.c_str()), CFileDialog::LastInitialDirForTesting());
}

} // namespace

namespace {

TEST(DesignRead, ADesignReadOnlyInPartIsNotSavedOverItsFile)
{
    DesignFixture f;
    f.Blank();
    f.AddPicture("Photo", FixturePath("quad.jpg"));
    DesignBytes good = f.WriteToBytes();
    // The pictures come at the end of the file, so cutting 40 bytes leaves headers and objects
    // whole. The read gets far before it fails, which is when a partly filled design could be
    // mistaken for the file.
    DesignBytes cut(good.begin(), good.end() - 40);     // the picture block ends early
    f.m_doc->m_bFallbackToDefault = FALSE;
    EXPECT_FALSE(f.ReadFromBytes(cut, "mine.vnt"));
    EXPECT_TRUE(f.m_doc->GetPathName().IsEmpty());
    EXPECT_EQ(CString("Untitled.vnt"), f.m_doc->GetTitle());
    CFileDialog::QueueAnswerForTesting(IDCANCEL);        // Save asks for a name; the user cancels
    f.m_doc->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(cut.begin(), cut.end()), ReadFileBytes(f.m_dir.File("mine.vnt")));
}

TEST(DesignFallback, ADamagedDefaultDesignLeavesABlankDesignAndStaysAsItWas)
{
    DesignFixture f;
    f.Blank();
    // The default design exists but cannot be read, so two reads fail in a row: the given bytes
    // and then this file. The blank design must stay in memory only, since a file that is there is
    // not replaced, even a broken one.
    WriteFileBytes(f.m_labels + "/Default1.vnt", {9, 9, 9, 9});
    f.ReadFromBytes(DesignBytes{1, 2, 3});
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());
    EXPECT_EQ((std::vector<uint8_t>{9, 9, 9, 9}), ReadFileBytes(f.m_labels + "/Default1.vnt"));
    EXPECT_TRUE(f.m_log->AnyStartsWith("Error 153 - Step: "));   // the default's own failure is told
}

} // namespace

namespace {

TEST(LoadObjectImage, FlattensAlphaOntoWhiteAndKeepsJpegBytes)
{
    DesignFixture f;
    CRichChild* p = f.AddPicture("Alpha", FixturePath("alpha.png"));
    ASSERT_TRUE(p->m_pImage && p->m_pImage->IsValid());
    EXPECT_FALSE(p->m_pImage->AlphaIsValid());
    // White at this pixel together with no alpha layer shows that the transparency was resolved
    // while loading, before any save.
    EXPECT_EQ(RGB(255, 255, 255), p->m_pImage->GetPixelColor(15, 5));
    // Only the JPEG keeps the bytes of its file; a PNG has just its decoded picture and is encoded
    // again when the design is written.
    EXPECT_EQ(nullptr, p->m_pImageData);
    CRichChild* j = f.AddPicture("Photo", FixturePath("quad.jpg"));
    ASSERT_TRUE(j->m_pImageData);
    EXPECT_EQ(ReadFileBytes(FixturePath("quad.jpg")), std::vector<uint8_t>(j->m_pImageData->begin(), j->m_pImageData->end()));
}

} // namespace

#include "src/res/Resource.h"
#include "platform/window/Dialog.h"
#include "platform/window/Controls.h"

namespace {

// The save question in the program's own message box: "No" drops the changes.
TEST(DesignSave, TheQuestionIsAskedInTheProgramsMessageBox)
{
    DesignFixture f;
    // A plain CNembraDoc, not the fixture's document, which takes its answers from m_answers and
    // lists its boxes; here the real message dialog has to come up.
    CNembraDoc doc;
    doc.SetNembraView(f.m_view.get());
    doc.SetTitle("Mine.vnt");
    doc.SetModifiedFlag(TRUE);
    CString strShown;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        pDlg->GetDlgItem(IDC_MSG_TEXT)->GetWindowText(strShown);
        // The buttons have consecutive ids, so one after the first is the second, "No". The click
        // closes the dialog that SaveModified is waiting in.
        pDlg->GetDlgItem(IDC_MSG_BUTTON1 + 1)->SendMessage(BM_CLICK);
    });
    EXPECT_TRUE(doc.SaveModified());
    // The hook refers to the local strShown and would also catch dialogs of later tests, so it is
    // taken out as soon as the question is answered.
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(CString("Save changes to Mine.vnt?"), strShown);
    EXPECT_EQ(2, theApp.m_nMsgIcon);
    EXPECT_EQ(CString("Yes`No`Cancel`"), theApp.m_strMsgButtons);
}

} // namespace

namespace {

TEST(DesignRead, TheEditorLetsGoOfTheObjectsOfTheOldDesign)
{
    DesignFixture f;
    f.Blank();
    CObjectEditor& editor = f.m_view->m_wndObjectEditor;
    // A selection from 3 to 5 is set up as if objects of the old design were being edited. The
    // read deletes those objects, so both the selection and what the editor last showed have to be
    // reset, or they would still point into the old design.
    editor.m_nSelStart = 3;
    editor.m_nSelEnd = 5;
    editor.m_nShownStart = 3;
    editor.m_nShownEnd = 5;
    ASSERT_TRUE(f.ReadFromBytes(Fixture("designs/blank.vnt")));
    EXPECT_EQ(0, editor.m_nSelStart);
    EXPECT_EQ(0, editor.m_nSelEnd);
    EXPECT_EQ(-2, editor.m_nShownStart);
    EXPECT_EQ(-2, editor.m_nShownEnd);
}

} // namespace

namespace {

TEST(DesignCommands, TheFrameworksOpenByPathReadsTheDesign)
{
    DesignFixture f;
    f.Blank();
    const std::string path = f.m_dir.File("recent.vnt");
    WriteFileBytes(path, ReadFileBytes(FixturePath("designs/blank.vnt")));
    // Removing an object leaves nine, so the count of ten below proves that the file was read. The
    // array holds bare pointers, so the object is deleted before its entry is dropped.
    delete f.m_view->m_arrObjects[0];
    f.m_view->m_arrObjects.RemoveAt(0);
    EXPECT_TRUE(f.m_doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(10, f.m_view->m_arrObjects.GetSize());
    EXPECT_EQ(CString("recent.vnt"), f.m_doc->GetTitle());
    EXPECT_FALSE(f.m_doc->OnOpenDocument(f.m_dir.File("gone.vnt").c_str()));
    EXPECT_EQ("Error opening file.", f.m_doc->m_boxes.back());
}

} // namespace

namespace {

// Labels folders that a damaged settings file could give: each would let the default design
// land on a file outside a sane labels folder (target), and none may be written.
struct DamagedFolderCase
{
    const char* pszName;
    // Prepares the case inside strDir, stores in pTarget the file that would be written if the
    // folder were accepted, and returns the text for the labels folder setting. A plain function
    // pointer is enough because the lambdas capture nothing.
    std::string (*make)(const std::string& strDir, std::string* pTarget);
};
void PrintTo(const DamagedFolderCase& c, std::ostream* os) { *os << c.pszName; }

class SaveAsDefaultInADamagedLabelsFolder : public ::testing::TestWithParam<DamagedFolderCase> {};
TEST_P(SaveAsDefaultInADamagedLabelsFolder, WritesNothing)
{
    DesignFixture f;
    f.Blank();
    // Relative folders are taken from the working folder: let that be the test's own.
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(f.m_dir.Path());
    std::string target;
    theApp.m_settings.m_strLabelsFolder = GetParam().make(f.m_dir.Path(), &target);
    // Looked up only after make has run, since one case creates its target itself. The file must
    // afterwards be just as absent, or just as present with the same bytes, as at this point.
    const bool bExisted = std::filesystem::exists(target);
    const auto before = bExisted ? ReadFileBytes(target) : std::vector<uint8_t>();
    const BOOL bSaved = f.m_doc->OnFileSaveAsDefault();
    // The working folder belongs to the whole process, so it is put back before the first check;
    // the ASSERT below may leave the test early.
    std::filesystem::current_path(oldCwd);
    EXPECT_FALSE(bSaved);
    ASSERT_FALSE(f.m_doc->m_boxes.empty());
    EXPECT_EQ("Error saving the default file.", f.m_doc->m_boxes.back());
    EXPECT_EQ(bExisted, std::filesystem::exists(target)) << target;
    if (bExisted) {
        EXPECT_EQ(before, ReadFileBytes(target));
    }
}
INSTANTIATE_TEST_SUITE_P(Folders, SaveAsDefaultInADamagedLabelsFolder, ::testing::Values(
    DamagedFolderCase{"Empty", [](const std::string& d, std::string* t) {
        *t = d + "/Default1.vnt";
        return std::string();
    }},
    DamagedFolderCase{"Relative", [](const std::string& d, std::string* t) {
        // The folder really exists under the working folder, so a write would succeed. Only a rule
        // against relative folders can make the save fail.
        std::filesystem::create_directories(d + "/rel");
        *t = d + "/rel/Default1.vnt";
        return std::string("rel");
    }},
    DamagedFolderCase{"NulCutsThePathToAFile", [](const std::string& d, std::string* t) {
        *t = d + "/victim.txt";
        // Gives the target known contents, so overwriting it would be noticed and not only
        // creating it.
        WriteFileBytes(*t, {'k', 'e', 'e', 'p'});
        // A C string ends at the first zero byte, so with "/Default1.vnt" added behind it the
        // system would still see the path of victim.txt itself.
        return *t + std::string(1, '\0');
    }},
    DamagedFolderCase{"ControlCharacter", [](const std::string& d, std::string* t) {
        // The literal is split because a hex escape takes as many hex digits as follow: in
        // "\x01els" the "e" would become part of the number.
        std::filesystem::create_directories(d + "/lab\x01" "els");
        *t = d + "/lab\x01" "els/Default1.vnt";
        return d + "/lab\x01" "els";
    }}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace

namespace {

TEST(DesignRead, ADamagedDesignIsReportedWithTheStageItFailedIn)
{
    DesignFixture f;
    f.Blank();
    DesignBytes bytes = f.WriteToBytes();
    // The album record's disc layout, a text of six letters, becomes one the reader refuses.
    const std::string text(bytes.begin(), bytes.end());
    // A short text is stored as a length byte and its letters, so this finds the stored layout and
    // not just any "Single".
    const size_t at = text.find("\x06Single");
    ASSERT_NE(std::string::npos, at);
    // "Triple" also has six letters, so the length byte, skipped by + 1, stays right and nothing
    // after it moves. The damage is one refused value in an intact file.
    std::copy_n("Triple", 6, bytes.begin() + (long)at + 1);
    // With the fallback on, the same unknown layout opens the default design without a message, as
    // another test shows. It must be off for the stage to be reported.
    f.m_doc->m_bFallbackToDefault = FALSE;
    EXPECT_FALSE(f.ReadFromBytes(bytes));
    EXPECT_EQ("Error 153 - Step: 16", f.LastMessage());
}

} // namespace
