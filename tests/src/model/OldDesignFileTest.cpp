// Designs of versions 1 to 6 written with the archive writer, read by the design reader and
// upgraded to label objects.
#include "tests/src/model/DesignTestSupport.h"
#include "src/model/Property.h"
#include "src/model/Text.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// The strings are copied when a row is added, so the pointers need to last just for that call.
struct Row { const char* name; const char* value; int flag; const char* choices; };

// Builds the bytes of an old design file. Rows, texts and pictures are collected first, and Build
// then writes them in the order the old formats lay down. Build deletes the rows and texts it has
// written, so it is called once, after everything has been added.
class OldDesign
{
public:
    explicit OldDesign(int nVersion) : m_nVersion(nVersion) {}

    // One object: R0 the kind, then its rows (name, value, flag, choices).
    OldDesign& Object(const char* pszOwner, const char* pszKind, std::initializer_list<Row> rows,
                      const char* pszChoices = "", const char* pszFirstName = "Item Type")
    {
        auto* r0 = new CProperty;
        r0->m_strOwner = pszOwner;
        r0->m_strName = pszFirstName;
        r0->m_strValue = pszKind;
        r0->m_strChoices = pszChoices;
        // The head row holds the number of rows that follow it, which marks where the next object
        // begins: 8 for the front cover below, nine rows with the head.
        r0->m_nRowsAfter = (int)rows.size();
        m_props.Add(r0);
        for (const Row& r : rows) {
            auto* p = new CProperty;
            p->m_strOwner = pszOwner;
            p->m_strName = r.name;
            p->m_strValue = r.value;
            p->m_nFlag = r.flag;
            p->m_strChoices = r.choices;
            m_props.Add(p);
        }
        return *this;
    }
    // A text belongs to the object of the same name, so pszName has to match the name given to
    // Object or TextBox.
    OldDesign& Text(const char* pszName, const char* pszType, const char* pszText)
    {
        auto* t = new CText;
        t->m_strName = pszName;
        t->m_strType = pszType;
        t->m_strText = pszText;
        m_texts.Add(t);
        return *this;
    }
    // Pictures are numbered from 0 in the order they are added, and the "Picture" row of an object
    // names one by that number. The code is written from version 2 on.
    OldDesign& Picture(const DesignBytes& bytes, int nCode)
    {
        m_pictures.push_back({bytes, nCode});
        return *this;
    }

    DesignBytes Build(const char* pszLayout = "Single", const char* pszPart = "Front Cover", const char* pszPage = "2")
    {
        // The version is stored as the schema of CText, and the archive writes a class tag only
        // when it stores an object of that class. Without at least one text there would be no
        // place to put the version.
        if (m_texts.IsEmpty()) Text("Text 1", "Text", "");
        CMemFile mem;
        {
            CArchive ar(&mem, CArchive::store);
            SerializeObArray(ar, m_props);
            SerializeObArray(ar, m_texts);
            ar << CString(pszPage) << 6 << CString(pszPart);
            for (int i = 0; i < 8; ++i) ar << (BYTE)0;
            // The number of pictures comes well before their records, so a damaged file can
            // announce more of them than it holds.
            ar << (int)m_pictures.size() << CString(pszLayout);
            // Versions 5 and 6 have one more number here. Writing it for an older version would
            // shift everything after it by four bytes.
            if (m_nVersion >= 5) ar << 0;
            for (const auto& pic : m_pictures) {
                if (m_nVersion == 1) {
                    // Version 1 has a binary header, a word and a four-byte size, with nothing in
                    // it that tells one picture format from another.
                    ar << (WORD)3 << (DWORD)pic.first.size();
                } else {
                    // Later versions write the code and the size as lines of text. A picture of
                    // 1200 bytes has "1200" and a newline as its second line, and its raw bytes
                    // follow directly.
                    ar.WriteString((IntToText(pic.second) + "\n").GetString());
                    ar.WriteString((IntToText((int)pic.first.size()) + "\n").GetString());
                }
                ar.Write(pic.first.data(), (UINT)pic.first.size());
            }
            // Closing writes out what the archive still buffers. It has to happen before the bytes
            // are taken from the memory file.
            ar.Close();
        }
        // CObArray holds bare pointers and does not delete what they point to, so the objects are
        // deleted here and the arrays then emptied.
        for (INT_PTR i = 0; i < m_props.GetSize(); ++i) delete m_props[i];
        for (INT_PTR i = 0; i < m_texts.GetSize(); ++i) delete m_texts[i];
        m_props.RemoveAll();
        m_texts.RemoveAll();
        DesignBytes bytes = mem.Detach();
        // The archive has written the schema CText has now, so the old version is put into the
        // finished bytes afterwards.
        SetVersion(bytes, m_nVersion);       // the schema of "CText" is the version
        return bytes;
    }

private:
    int m_nVersion;
    CObArray m_props;
    CObArray m_texts;
    std::vector<std::pair<DesignBytes, int>> m_pictures;
};

DesignBytes Fixture(const char* name)
{
    auto v = ReadFileBytes(FixturePath(name));
    return DesignBytes(v.begin(), v.end());
}

// The cover is marked as folded, so the upgrade also makes an inside half from it, which several
// tests look for.
void FrontCover(OldDesign& d)
{
    d.Object("Front Cover", "Cover", {{"Page", "2", 0, ""}, {"Left", "0.8", 0, ""}, {"Top", "0.8", 0, ""},
                                      {"Width", "9.52", 0, ""}, {"Height", "4.76", 0, ""},
                                      {"Folded Cover", "Yes", 0, ""}, {"x", "", 0, ""}, {"Color", "255,255,255", 0, ""}});
}

// A text box of 13 rows; its angle row lies nine places after its part row.
void TextBox(OldDesign& d, const char* pszName, const char* pszPart, const char* pszAngle)
{
    // Counting the head row as 0, the part is row 3 and the angle row 12.
    d.Object(pszName, "Text", {{"Page", "2", 0, ""}, {"Color", "0,0,0", 0, ""}, {"Part", pszPart, 0, ""},
                               {"Font", "Arial,12,400,0", 0, ""}, {"Left", "1", 0, ""}, {"Top", "1", 0, ""},
                               {"Width", "2", 0, ""}, {"Height", "0.5", 0, ""}, {"Alignment", "Top Left", 0, ""},
                               {"Font Height", "-16`12", 0, ""}, {"Wrap", "Yes", 0, ""}, {"Angle", pszAngle, 0, ""}});
}

// A picture of nine rows as versions 4 and older wrote them.
void OldPicture(OldDesign& d, const char* pszName, const char* pszChoices, const char* pszIndex, const char* pszAspect)
{
    // pszChoices goes to the head row, where "Background" marks the picture as a backdrop.
    d.Object(pszName, "Image", {{"Page", "2", 0, ""}, {"Part", "Front Cover", 0, ""}, {"Picture", pszIndex, 0, ""},
                                {"Left", "1", 0, ""}, {"Top", "1", 0, ""}, {"Width", "2", 0, ""},
                                {"Height", "2", 0, ""}, {"Aspect Ratio", pszAspect, 0, ""}}, pszChoices);
}

TEST(OldDesignFile, Version4PicturesAreNumberedAndGrowToElevenRows)
{
    DesignFixture f;
    OldDesign d(4);
    FrontCover(d);
    OldPicture(d, "Image A", "", "0", "Locked");
    OldPicture(d, "Backdrop", "Background", "1", "Free");
    OldPicture(d, "Image B", "", "0", "Free");
    // This order makes the PNG picture 0 and the GIF picture 1, the numbers used in the rows
    // above.
    d.Picture(Fixture("quad.png"), IMAGE_PNG).Picture(Fixture("quad.gif"), IMAGE_GIF);
    ASSERT_TRUE(f.ReadFromBytes(d.Build())) << f.LastMessage();
    EXPECT_EQ(4, f.m_doc->m_nFileVersion);
    CRichChild* a = f.m_view->FindObject("Image A");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1, a->AspectRatio());
    // The old rows hold no auto-fit setting, so it follows from the aspect ratio: "Locked" gives 1
    // and "Free" gives 2.
    EXPECT_EQ(1, a->AutoFit());
    EXPECT_EQ(2, f.m_view->FindObject("Image B")->AutoFit());
    EXPECT_EQ(0, f.m_view->FindObject("Image B")->AspectRatio());
    CRichChild* back = f.m_view->FindObject("Backdrop");
    EXPECT_EQ(1, back->Background());
    ASSERT_TRUE(back->m_pImage);
    EXPECT_EQ(IMAGE_GIF, back->m_pImage->GetType());
    EXPECT_EQ(a->m_pImage, f.m_view->FindObject("Image B")->m_pImage);   // both name picture 0
    // Build writes no case kind, so this value is settled while the design is read.
    EXPECT_EQ("Jewel", f.m_view->m_strCaseKind);
    EXPECT_EQ("Front Cover", f.m_view->m_strCurPart);
    // The upgrade changes many objects but must not mark the document as changed, or closing an
    // untouched file would ask to save it.
    EXPECT_FALSE(f.m_doc->IsModified());
    // The folded cover's inside half was made.
    ASSERT_NE(nullptr, f.m_view->FindObject("Front Cover (Inside)"));
    // Half of the folded width: 9.52 / 2 is 4.76, held in thousandths as 4760.
    EXPECT_EQ(4760, f.m_view->FindObject("Front Cover (Inside)")->Width());
}

TEST(OldDesignFile, Version2AnglesOfTurnedCoverText)
{
    DesignFixture f;
    OldDesign d(2);
    FrontCover(d);
    TextBox(d, "Text 1", "Front Cover", "180 degrees");
    TextBox(d, "Text 2", "Disc 1", "180 degrees");
    d.Text("Text 1", "Text", "one").Text("Text 2", "Text", "two");
    ASSERT_TRUE(f.ReadFromBytes(d.Build()));
    // Both texts have the same angle row and differ in their part. On the cover 180 becomes 270,
    // while on the disc it stays.
    EXPECT_EQ("270 degrees", f.m_view->FindObject("Text 1")->m_strAngle);
    EXPECT_EQ("180 degrees", f.m_view->FindObject("Text 2")->m_strAngle);
    EXPECT_EQ(CString("one\x08"), f.m_view->FindObject("Text 1")->GetText());

    DesignFixture g;                          // version 3 leaves the angle as it is
    OldDesign e(3);
    FrontCover(e);
    TextBox(e, "Text 1", "Front Cover", "180 degrees");
    // No text was added here, so Build supplies an empty "Text 1", which happens to be this
    // object's name.
    ASSERT_TRUE(g.ReadFromBytes(e.Build()));
    EXPECT_EQ("180 degrees", g.m_view->FindObject("Text 1")->m_strAngle);
}

TEST(OldDesignFile, Version3WrapRowsWithoutTheirFlagBecomeNo)
{
    // The wrap row says "Yes" each time; just its flag differs between the two lists.
    auto track = [](OldDesign& d, const char* pszName, int nFlag) {
        d.Object(pszName, "Track", {{"Page", "2", 0, ""}, {"Color", "0,0,0", 0, ""}, {"Part", "Front Cover", 0, ""},
                                    {"Font", "Arial,10,400,0", 0, ""}, {"Left", "1", 0, ""}, {"Top", "1", 0, ""},
                                    {"Width", "3", 0, ""}, {"Height", "2", 0, ""}, {"Alignment", "Left", 0, ""},
                                    {"Font Height", "10", 0, ""}, {"Numbers", "Yes", 0, ""}, {"Times", "No", 0, ""},
                                    {"Layout", "No", 0, ""}, {"Wrap Tracks", "Yes", nFlag, ""}});
    };
    // 3 and 4 are the versions on either side of the change, so the same rows must give different
    // results.
    for (int v : {3, 4}) {
        DesignFixture f;
        OldDesign d(v);
        FrontCover(d);
        track(d, "Track List", 0);
        track(d, "Track List(1)", 1);
        d.Text("Track List", "Track", "1`Intro`1:05`");
        ASSERT_TRUE(f.ReadFromBytes(d.Build()));
        // In version 3 a "Yes" without the flag counts as "No" and gives "Multi-Line". From
        // version 4 the value is taken as it stands.
        EXPECT_EQ(v < 4 ? "Multi-Line" : "Track-Wrap", f.m_view->FindObject("Track List")->m_strWrapStyle) << v;
        EXPECT_EQ("Track-Wrap", f.m_view->FindObject("Track List(1)")->m_strWrapStyle) << v;
        EXPECT_EQ("1 Column", f.m_view->FindObject("Track List")->m_strTextLayout);
        // Made from two old rows: "Numbers" is "Yes" and "Times" is "No".
        EXPECT_EQ("Track Numbers", f.m_view->FindObject("Track List")->m_strTrackNumbers);
        // The old text is the number of tracks, then a name and a time for each, parted by
        // backquotes. The time stays in the new text even though "Times" is "No".
        EXPECT_EQ(CString("1. \x08Intro\x08 1:05\x08"), f.m_view->FindObject("Track List")->GetText());
    }
}

TEST(OldDesignFile, Version1PicturesKeepJpegBytesOnly)
{
    DesignFixture f;
    OldDesign d(1);
    FrontCover(d);
    OldPicture(d, "Photo", "", "0", "Locked");
    OldPicture(d, "Bitmap", "", "1", "Locked");
    OldPicture(d, "Missing", "", "2", "Locked");              // names a picture the file lacks
    DesignBytes jpeg = Fixture("quad.jpg");
    // The 0 is not written, as version 1 has no place for a code. The JPEG and the bitmap get the
    // same header, so the reader has to tell them apart by their bytes.
    d.Picture(jpeg, 0).Picture(Fixture("quad24.bmp"), 0);
    ASSERT_TRUE(f.ReadFromBytes(d.Build()));
    CRichChild* photo = f.m_view->FindObject("Photo");
    ASSERT_TRUE(photo && photo->m_pImageData);
    EXPECT_EQ(jpeg, *photo->m_pImageData);
    EXPECT_EQ(IMAGE_JPG, photo->m_pImage->GetType());
    CRichChild* bitmap = f.m_view->FindObject("Bitmap");
    ASSERT_TRUE(bitmap && bitmap->m_pImage && bitmap->m_pImage->IsValid());
    // The bitmap is decoded and can be shown, but its file bytes are not kept as those of a JPEG
    // are.
    EXPECT_EQ(nullptr, bitmap->m_pImageData);
    // The file has pictures 0 and 1, so number 2 finds nothing and the object is dropped.
    EXPECT_EQ(nullptr, f.m_view->FindObject("Missing"));
    // Saving writes the current format, the JPEG still byte for byte.
    DesignBytes saved = f.WriteToBytes();
    // A second fixture reads the saved bytes, so nothing left from the first read can pass for
    // saved data.
    DesignFixture g;
    ASSERT_TRUE(g.ReadFromBytes(saved));
    EXPECT_EQ(420, g.m_doc->m_nFileVersion);
    EXPECT_EQ(jpeg, *g.m_view->FindObject("Photo")->m_pImageData);
}

TEST(OldDesignFile, Versions5And6TextsBecomeAlbumFields)
{
    for (int v : {5, 6}) {
        DesignFixture f;
        OldDesign d(v);
        FrontCover(d);
        TextBox(d, "Artist", "Front Cover", "0 degrees");
        d.Text("Artist", "Text", "The\r\nBand").Text("Track List", "Track", "2`Intro`1:05`Song`3:40`");
        ASSERT_TRUE(f.ReadFromBytes(d.Build("Double", "Disc 7", "3")));
        // The line break of two characters becomes a single "\r", and the end mark is added.
        EXPECT_EQ(CString("The\rBand\x08"), f.m_view->m_albumInfo.m_strArtist) << v;
        // The literal is split in two because a hex escape takes in every hex digit after it:
        // "\x082" would be a single character.
        EXPECT_EQ(CString("1. \x08Intro\x08 1:05\x08" "2. \x08Song\x08 3:40\x08"), f.m_view->m_albumInfo.m_strTrackList);
        EXPECT_EQ(1, f.m_view->FindObject("Artist")->LinkText());
        EXPECT_EQ("Double", f.m_view->m_strDiscLayout);
        // "Disc 7" is no part of the design, so page "3" decides.
        EXPECT_EQ("Back Cover", f.m_view->m_strCurPart);   // an unknown part: the sheet's
        EXPECT_EQ(CString("design.vnt"), f.m_doc->GetTitle());
    }
}

TEST(OldDesignFile, AnOldDefaultDesignIsRetitledWithSampleFields)
{
    DesignFixture f;
    OldDesign d(6);
    FrontCover(d);
    f.ReadFromBytes(d.Build(), "Default1.vnt");
    EXPECT_EQ(CString("Untitled.vnt"), f.m_doc->GetTitle());
    // The design has no artist text of its own, so this is the sample: the field's name with the
    // end mark.
    EXPECT_EQ(CString("Artist\x08"), f.m_view->m_albumInfo.m_strArtist);
}

TEST(OldDesignFile, CutOldFilesKeepWhatWasRead)
{
    DesignFixture f;
    OldDesign d(4);
    FrontCover(d);
    OldPicture(d, "Image A", "", "0", "Locked");
    d.Picture(Fixture("quad.png"), IMAGE_PNG).Picture(Fixture("quad.gif"), IMAGE_GIF);
    const DesignBytes good = d.Build();
    // Walks back from the end in steps of 37 bytes over the last 700. The sizes are unsigned, so
    // the file has to be longer than 700 bytes for the lower bound to hold.
    for (size_t cut = good.size() - 1; cut > good.size() - 700 && cut > 0; cut -= 37) {
        DesignBytes part(good.begin(), good.begin() + (long)cut);
        f.m_log->Clear();
        // No result is checked here: it is enough that reading ends. The same document is read
        // into each time, so what an earlier round left must not disturb the next.
        f.ReadFromBytes(part);
    }
    // A cut in the picture table: the objects are there, the picture it lost is not.
    DesignBytes part(good.begin(), good.end() - 10);
    f.m_log->Clear();
    f.ReadFromBytes(part);
    // The ten missing bytes belong to the GIF, the last record. Image A names the PNG before it,
    // which is still whole.
    ASSERT_NE(nullptr, f.m_view->FindObject("Image A"));
    EXPECT_EQ("Error 195", f.LastMessage());
}


// Damaged old designs made from files of the old layout (tests/fixtures/designs).
class DamagedOldDesign : public ::testing::Test
{
protected:
    // Copies the fixture into the test's folder under its own name and opens it from there.
    BOOL Open(const char* pszFixture)
    {
        m_path = f.m_dir.File(pszFixture);
        // m_bytes keeps the contents as they were, so a test can tell whether the copy on disk was
        // written to.
        m_bytes = ReadFileBytes(FixturePath((std::string("designs/") + pszFixture).c_str()));
        WriteFileBytes(m_path, m_bytes);
        return f.m_doc->OpenDesignFile(m_path.c_str());
    }
    // Counts whole matches, so a message that is shown twice fails a test just as a missing one
    // does.
    int CountMessages(const char* pszText) const
    {
        int n = 0;
        for (const std::string& s : f.m_log->m_messages)
            n += s == pszText ? 1 : 0;
        return n;
    }

    DesignFixture f;
    std::string m_path;
    std::vector<uint8_t> m_bytes;
};

TEST_F(DamagedOldDesign, CutAlbumRecordKeepsTheRowsAndNeverOverwritesTheFile)
{
    // FALSE does not mean an empty document: the objects read before the cut are in the view, as
    // checked below.
    EXPECT_FALSE(Open("old_v4_cut_album.vnt"));
    EXPECT_EQ(1, CountMessages("Error 652"));
    // The property rows were read whole before the cut: their objects are there.
    for (const char* pszName : {"Front Cover", "Front Cover (Inside)", "Artist"})
        EXPECT_NE(nullptr, f.m_view->FindObject(pszName)) << pszName;
    EXPECT_EQ(nullptr, f.m_view->FindObject("Image A"));       // its picture record is gone
    EXPECT_EQ("Single", f.m_view->m_strDiscLayout);
    // The design is not the file: Save asks for a name, and cancelling it leaves the file alone.
    EXPECT_EQ(CString(), f.m_doc->GetPathName());
    EXPECT_EQ(CString("Untitled.vnt"), f.m_doc->GetTitle());
    EXPECT_FALSE(f.m_doc->IsModified());
    // The answer has to be queued before the save, which would otherwise wait for a user at the
    // dialog.
    CFileDialog::QueueAnswerForTesting(IDCANCEL);
    EXPECT_FALSE(f.m_doc->OnFileSave());
    EXPECT_EQ(m_bytes, ReadFileBytes(m_path));
}

TEST_F(DamagedOldDesign, TheWholeFileKeepsItsPath)
{
    // The file the cut one was made from reads whole and stays the document's file.
    EXPECT_TRUE(Open("old_v4.vnt")) << f.LastMessage();
    EXPECT_TRUE(f.m_log->m_messages.empty()) << f.LastMessage();
    EXPECT_EQ(CString(m_path.c_str()), f.m_doc->GetPathName());
    ASSERT_NE(nullptr, f.m_view->FindObject("Image A"));
    EXPECT_TRUE(f.m_view->FindObject("Image A")->m_pImage->IsValid());
    EXPECT_EQ(CString("The Band\x08"), f.m_view->m_albumInfo.m_strArtist);
}

TEST_F(DamagedOldDesign, AnEmptyPictureRecordKeepsItsNumber)
{
    EXPECT_TRUE(Open("old_v4_three_pictures.vnt")) << f.LastMessage();
    CRichChild* a = f.m_view->FindObject("Image A");
    CRichChild* b = f.m_view->FindObject("Image B");
    CRichChild* c = f.m_view->FindObject("Image C");
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(a->m_pImage && a->m_pImage->IsValid());
    EXPECT_EQ(IMAGE_PNG, a->m_pImage->GetType());
    EXPECT_FALSE(b->m_pImage && b->m_pImage->IsValid());      // its record holds no picture
    ASSERT_TRUE(c->m_pImage && c->m_pImage->IsValid());
    // An empty record still takes up a number. If it were skipped, the pictures after it would
    // move down by one and Image C would not get its GIF.
    EXPECT_EQ(IMAGE_GIF, c->m_pImage->GetType());
}

TEST_F(DamagedOldDesign, AVersionOnePictureTableCutShortEndsAtTheEndOfTheFile)
{
    // The album record announces 2147483647 pictures; one byte of the first record follows.
    EXPECT_FALSE(Open("old_v1_cut_table.vnt"));
    // One message and no more: the loop has to stop at the first record it cannot read, not go on
    // for the number of pictures announced.
    EXPECT_EQ(1, CountMessages("Error 283"));
    EXPECT_EQ(CString(), f.m_doc->GetPathName());
    // The whole file: one picture, then the end of the stream.
    f.m_log->Clear();
    // The answer is FALSE for the whole file too, so for version 1 it does not by itself tell a
    // damaged file from a good one.
    EXPECT_FALSE(Open("old_v1.vnt"));
    EXPECT_EQ(1, CountMessages("Error 283"));
}

} // namespace
