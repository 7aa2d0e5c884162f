// The album information: the field names, the view's get and set by name, the sample fields of
// a new design and the record of each design version.
#include "ModelTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// CRecordingView keeps lists of what the view's calls report (m_panel, m_undo, m_errors), so the
// field tests can check side effects as well as the text that was set. The record tests build
// streams by hand with CByteBuilder and compare them with what CAlbumInfo::Serialize writes, or
// feed them to it under a chosen version. FillInfo and CurrentRecord depend on each other: one
// sets the fields to the very texts the other puts into the stream. ReadsItsOwnLayoutExactly
// creates a view although it never passes it to Serialize, because the messages of failed loads
// end up in that view's m_errors.
struct NameCase
{
    const char* pszName;
    // A pointer to member, so the table needs no CAlbumInfo of its own; the test applies it to its
    // view's object with info.*pField.
    CString CAlbumInfo::*pField;        // null: no album field
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << "\"" << c.pszName << "\"" << (c.pField ? ", an album field" : ", no field");
}

class AlbumFieldName : public ::testing::TestWithParam<NameCase> {};

// Each name is used twice on one view: a get, compared with the letters given out first, then a
// set, after which the sixteen fields are compared one by one. A name without a field must read as
// an empty text and change nothing.
TEST_P(AlbumFieldName, SelectsItsFieldOrNone)
{
    const NameCase& c = GetParam();
    CRecordingView view;
    CAlbumInfo& info = view.m_albumInfo;
    // Every field holds its own text, so a wrong field shows.
    CString CAlbumInfo::*apAll[] = {&CAlbumInfo::m_strArtist, &CAlbumInfo::m_strTitle,
        &CAlbumInfo::m_strTrackList, &CAlbumInfo::m_strYear, &CAlbumInfo::m_strTime,
        &CAlbumInfo::m_strGenre, &CAlbumInfo::m_strArtist2, &CAlbumInfo::m_strTitle2,
        &CAlbumInfo::m_strTrackList2, &CAlbumInfo::m_strYear2, &CAlbumInfo::m_strTime2,
        &CAlbumInfo::m_strGenre2, &CAlbumInfo::m_strPart, &CAlbumInfo::m_strPage,
        &CAlbumInfo::m_strDiscLayout, &CAlbumInfo::m_strCaseKind};
    // Index 0, m_strArtist, gets "a"; index 6, m_strArtist2, gets "g"; index 15, m_strCaseKind,
    // gets "p". So "Artist - Disc 2(3)" has to read as "g".
    for (size_t i = 0; i < std::size(apAll); ++i) info.*apAll[i] = CString('a' + (char)i);

    EXPECT_EQ(c.pField ? (info.*c.pField).Std() : std::string(), view.GetAlbumField(c.pszName).Std());

    // With FALSE the panel is left alone, which the check of m_panel below depends on; the next
    // test passes TRUE.
    view.SetAlbumField(c.pszName, Marks("New|").c_str(), FALSE);
    for (size_t i = 0; i < std::size(apAll); ++i) {
        // Comparing the member pointers picks out the one field that may have changed. A null
        // pField equals none of them, so after an unknown name all sixteen letters must still be
        // there.
        std::string strWanted = apAll[i] == c.pField ? Marks("New|") : std::string(1, 'a' + (char)i);
        EXPECT_EQ(strWanted, (info.*apAll[i]).Std()) << c.pszName << ", field " << i;
    }
    EXPECT_TRUE(view.m_panel.empty());
    EXPECT_TRUE(view.m_errors.empty());
}

// A bracketed number directly at the end is cut, so "Artist(2)" means "Artist", but the space in
// "Artist (2)" stays and the name matches nothing. The plain name and its " - Disc 1" form select
// the same field. Letter case and a trailing space count.
INSTANTIATE_TEST_SUITE_P(Names, AlbumFieldName, ::testing::Values(
    NameCase{"Artist", &CAlbumInfo::m_strArtist},
    NameCase{"Artist - Disc 1", &CAlbumInfo::m_strArtist},
    NameCase{"Artist(2)", &CAlbumInfo::m_strArtist},
    NameCase{"Artist - Disc 2(3)", &CAlbumInfo::m_strArtist2},
    NameCase{"Title", &CAlbumInfo::m_strTitle},
    NameCase{"Title - Disc 2", &CAlbumInfo::m_strTitle2},
    NameCase{"Track List", &CAlbumInfo::m_strTrackList},
    NameCase{"Track List - Disc 1", &CAlbumInfo::m_strTrackList},
    NameCase{"Track List - Disc 2", &CAlbumInfo::m_strTrackList2},
    NameCase{"Year - Disc 1", &CAlbumInfo::m_strYear},
    NameCase{"Year - Disc 2", &CAlbumInfo::m_strYear2},
    NameCase{"Time", &CAlbumInfo::m_strTime},
    NameCase{"Time - Disc 2", &CAlbumInfo::m_strTime2},
    NameCase{"Genre", &CAlbumInfo::m_strGenre},
    NameCase{"Genre - Disc 2", &CAlbumInfo::m_strGenre2},
    // Not field names.
    NameCase{"Artist (2)", nullptr},
    NameCase{"artist", nullptr},
    NameCase{"Genre - Disc 3", nullptr},
    NameCase{"Artist - Disc 1 ", nullptr},
    NameCase{"Disc 1", nullptr},
    NameCase{"Text 1", nullptr},
    NameCase{"(Artist)", nullptr},
    NameCase{"", nullptr}),
    [](const auto& info) { return CaseName(info.param.pszName); });

TEST(AlbumFields, ThePanelShowsTheFieldByItsCutName)
{
    CRecordingView view;
    view.SetAlbumField("Title - Disc 2(4)", Marks("Making Movies|").c_str(), TRUE);
    // "Label" is no album field, so even with TRUE it adds nothing to m_panel, which must hold
    // just the one entry.
    view.SetAlbumField("Label", "x", TRUE);
    EXPECT_EQ(Marks("Making Movies|"), view.m_albumInfo.m_strTitle2.Std());
    EXPECT_EQ(std::vector<std::string>{"Title - Disc 2"}, view.m_panel);
    // Setting a field by name records no undo step of its own.
    EXPECT_TRUE(view.m_undo.empty());
}

TEST(AlbumFields, SampleTextsOfASingleDesign)
{
    CRecordingView view;
    view.m_strDiscLayout = "Single";
    // A text in a second-disc field shows that the samples of a single design leave those fields
    // as they are, neither filled nor emptied.
    view.m_albumInfo.m_strArtist2 = "kept";
    view.SetSampleAlbumFields();
    const CAlbumInfo& info = view.m_albumInfo;
    EXPECT_EQ(Marks("Artist|"), info.m_strArtist.Std());
    EXPECT_EQ(Marks("Title|"), info.m_strTitle.Std());
    // Number, track name and time are separate pieces, and the time repeats the track number:
    // track 7 lasts 0:07.
    EXPECT_EQ(Marks("1. |Track 1| 0:01|2. |Track 2| 0:02|3. |Track 3| 0:03|4. |Track 4| 0:04|"
                    "5. |Track 5| 0:05|6. |Track 6| 0:06|7. |Track 7| 0:07|"),
              info.m_strTrackList.Std());
    EXPECT_EQ(Marks("Year|"), info.m_strYear.Std());
    EXPECT_EQ(Marks("Time|"), info.m_strTime.Std());
    EXPECT_EQ(Marks("Genre|"), info.m_strGenre.Std());
    EXPECT_EQ("kept", info.m_strArtist2);
    EXPECT_EQ("", info.m_strTrackList2);
    EXPECT_EQ((std::vector<std::string>{"Artist", "Title", "Track List", "Year", "Time", "Genre"}),
              view.m_panel);
}

TEST(AlbumFields, SampleTextsOfADoubleDesign)
{
    CRecordingView view;
    view.m_strDiscLayout = "Double";
    view.SetSampleAlbumFields();
    const CAlbumInfo& info = view.m_albumInfo;
    // A double design puts its first disc into the same fields a single design uses; just the
    // texts change, to the names ending in " - Disc 1".
    EXPECT_EQ(Marks("Artist - Disc 1|"), info.m_strArtist.Std());
    EXPECT_EQ(Marks("Genre - Disc 1|"), info.m_strGenre.Std());
    EXPECT_EQ(Marks("Artist - Disc 2|"), info.m_strArtist2.Std());
    EXPECT_EQ(Marks("Title - Disc 2|"), info.m_strTitle2.Std());
    EXPECT_EQ(Marks("Year - Disc 2|"), info.m_strYear2.Std());
    EXPECT_EQ(Marks("Time - Disc 2|"), info.m_strTime2.Std());
    EXPECT_EQ(Marks("Genre - Disc 2|"), info.m_strGenre2.Std());
    EXPECT_EQ(Marks("1. |Track 1 - Disc 1| 0:01|2. |Track 2 - Disc 1| 0:02|3. |Track 3 - Disc 1| 0:03|"
                    "4. |Track 4 - Disc 1| 0:04|5. |Track 5 - Disc 1| 0:05|6. |Track 6 - Disc 1| 0:06|"
                    "7. |Track 7 - Disc 1| 0:07|"),
              info.m_strTrackList.Std());
    EXPECT_EQ(Marks("1. |Track 1 - Disc 2| 0:01|2. |Track 2 - Disc 2| 0:02|3. |Track 3 - Disc 2| 0:03|"
                    "4. |Track 4 - Disc 2| 0:04|5. |Track 5 - Disc 2| 0:05|6. |Track 6 - Disc 2| 0:06|"
                    "7. |Track 7 - Disc 2| 0:07|"),
              info.m_strTrackList2.Std());
    // Six fields for each of two discs make twelve panel updates.
    EXPECT_EQ(12u, view.m_panel.size());
    EXPECT_EQ("Genre - Disc 2", view.m_panel.back());
}

// ---------------------------------------------------------------------------------------------
// The record

void FillInfo(CAlbumInfo& info)
{
    info.m_strPage = "2"; info.m_strPart = "Back Cover"; info.m_strDiscLayout = "Double";
    // The zoom is set although a current record has no place for it: the comparison of the whole
    // stream would show it as extra bytes.
    info.m_strCaseKind = "DVD"; info.m_nZoom = 8;
    info.m_strArtist = "A1"; info.m_strArtist2 = "A2"; info.m_strTitle = "T1"; info.m_strTitle2 = "T2";
    info.m_strTrackList = "L1"; info.m_strTrackList2 = "L2"; info.m_strYear = "Y1"; info.m_strYear2 = "Y2";
    info.m_strTime = "M1"; info.m_strTime2 = "M2"; info.m_strGenre = "G1"; info.m_strGenre2 = "G2";
}

// The sixteen texts of a current record; version 300 stops before the case kind.
Bytes CurrentRecord(bool bCaseKind)
{
    CByteBuilder b;
    // The order is that of the stream, not of FillInfo: page, part, layout, then the two discs'
    // values side by side. The case kind stands last, so leaving it out for version 300 moves
    // nothing else.
    b.Str("2").Str("Back Cover").Str("Double");
    for (const char* psz : {"A1", "A2", "T1", "T2", "L1", "L2", "Y1", "Y2", "M1", "M2", "G1", "G2"})
        b.Str(psz);
    if (bCaseKind) b.Str("DVD");
    return b.Get();
}

// Versions 1 to 6: page, zoom, part, 8 bytes, picture count, layout (and a counter from 5 on).
Bytes OldRecord(bool bCounter)
{
    CByteBuilder b;
    b.Str("1").Int(6).Str("Disc 1");
    // Running values make a shifted read visible: the test expects 1 in the first reserved byte
    // and 8 in the last.
    for (BYTE i = 1; i <= 8; ++i) b.Byte(i);
    b.Int(3).Str("Single");
    if (bCounter) b.Int(5);
    return b.Get();
}

TEST(AlbumInfoRecord, WritesSixteenTextsAndNoZoom)
{
    CAlbumInfo info;
    FillInfo(info);
    // Three texts, twelve field texts and the case kind make sixteen.
    EXPECT_EQ(CurrentRecord(true), StoreBytes([&](CArchive& ar) { info.Serialize(ar); }));
}

struct VersionCase
{
    int nVersion;
    Bytes bytes;
    bool bOld;
    // When false, the field must keep the text it had before the load.
    bool bCaseKindRead;
    // The counter expected after loading: 5 where the record holds one, 0 where it ends before it.
    int nCounter;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "version " << c.nVersion << ", " << (c.bOld ? "old" : "current") << " record of "
        << c.bytes.size() << " bytes" << (c.bCaseKindRead ? " with the case kind" : "");
}

class AlbumInfoVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AlbumInfoVersion, ReadsItsOwnLayoutExactly)
{
    const VersionCase& c = GetParam();
    CRecordingView view;
    CAlbumInfo info;
    // Texts set beforehand tell a field that was not read from one that was read as empty.
    info.m_strCaseKind = "before";
    info.m_strArtist = "before";
    EXPECT_EQ(0u, LoadBytes(c.bytes, c.nVersion, [&](CArchive& ar) { info.Serialize(ar); }));

    if (c.bOld) {
        EXPECT_EQ("1", info.m_strPage);
        EXPECT_EQ(6, info.m_nZoom);
        EXPECT_EQ("Disc 1", info.m_strPart);
        EXPECT_EQ(1, info.m_abOldReserved[0]);
        EXPECT_EQ(8, info.m_abOldReserved[7]);
        EXPECT_EQ(3, info.m_nOldImageCount);
        EXPECT_EQ("Single", info.m_strDiscLayout);
        EXPECT_EQ(c.nCounter, info.m_nOldImageCounter);
        EXPECT_EQ("before", info.m_strArtist);      // old designs keep their fields elsewhere
    } else {
        EXPECT_EQ("2", info.m_strPage);
        EXPECT_EQ("Back Cover", info.m_strPart);
        EXPECT_EQ("Double", info.m_strDiscLayout);
        EXPECT_EQ("A1", info.m_strArtist);
        EXPECT_EQ("T2", info.m_strTitle2);
        EXPECT_EQ("L1", info.m_strTrackList);
        EXPECT_EQ("G2", info.m_strGenre2);
        EXPECT_EQ(0, info.m_nZoom);
    }
    EXPECT_EQ(c.bCaseKindRead ? "DVD" : "before", info.m_strCaseKind);
    EXPECT_TRUE(view.m_errors.empty());

    // Every cut of the record is the archive's end of file, with the record's own message.
    for (size_t n = 0; n < c.bytes.size(); ++n) {
        // A new object for each cut, so nothing an earlier attempt read can carry over.
        CAlbumInfo cut;
        Bytes part(c.bytes.begin(), c.bytes.begin() + (long)n);
        try {
            LoadBytes(part, c.nVersion, [&](CArchive& ar) { cut.Serialize(ar); });
            // ADD_FAILURE does not leave the loop, so the remaining lengths are still tried.
            ADD_FAILURE() << "no error at " << n;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(CArchiveException::endOfFile, e.m_cause);
        }
    }
    // One message for each cut, no more and no fewer. The version 6 record has 2 + 4 + 7 + 8 + 4 +
    // 7 + 4 = 36 bytes, so lengths 0 to 35 give 36 messages.
    EXPECT_EQ(c.bytes.size(), view.m_errors.size());
    // The check above lets the test go on when it fails, so the list may be empty here.
    if (!view.m_errors.empty()) {
        EXPECT_EQ("Error 402", view.m_errors[0]);
    }
}

// Version 0 is read in the current form, so the old form covers 1 to 6 here, not everything below
// 300. Versions 4 and 5 stand on either side of the added counter, 300 and 310 on either side of
// the case kind.
INSTANTIATE_TEST_SUITE_P(EveryForm, AlbumInfoVersion, ::testing::Values(
    VersionCase{0, CurrentRecord(true), false, true, 0},        // the clipboard and new files
    VersionCase{420, CurrentRecord(true), false, true, 0},
    VersionCase{310, CurrentRecord(true), false, true, 0},
    VersionCase{300, CurrentRecord(false), false, false, 0},
    VersionCase{4, OldRecord(false), true, false, 0},
    VersionCase{1, OldRecord(false), true, false, 0},
    VersionCase{5, OldRecord(true), true, false, 5},
    VersionCase{6, OldRecord(true), true, false, 5}),
    [](const auto& info) { return "Version" + std::to_string(info.param.nVersion); });

TEST(AlbumInfoRecord, RandomBytesGiveTheArchivesError)
{
    CRecordingView view;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(402);
    const Bytes good = CurrentRecord(true);
    for (int nRound = 0; nRound < 2000; ++nRound) {
        Bytes bytes = good;
        // Odd rounds replace the record by 0 to 79 random bytes; even rounds overwrite one byte of
        // a good record.
        if (nRound % 2) {
            bytes.resize(rng() % 80);
            for (BYTE& b : bytes) b = (BYTE)rng();
        } else {
            bytes[rng() % bytes.size()] = (BYTE)rng();
        }
        const int anVersions[] = {420, 300, 6, 4};
        CAlbumInfo info;
        try {
            // The remainder by 4 ties version to damage: 420 and 6 get the record with one byte
            // overwritten, 300 and 4 the random bytes. A damaged record may still be readable, so
            // both a normal end and the archive's exception pass; another exception type fails the
            // test.
            LoadBytes(bytes, anVersions[nRound % 4], [&](CArchive& ar) { info.Serialize(ar); });
        } catch (const CArchiveException&) {
        }
    }
}

} // namespace
