/*
 * Checks how CSettings stores itself in settings.ini, takes over values from a registry-style
 * profile file, replaces folders it cannot use and judges a stored window placement. The file
 * tests fill an object through FillStored and FillRunOnly, write it into a temporary folder and
 * compare bytes, so a lost or misplaced field shows without being named. Import, folders and
 * placement are tables of cases run through parameterised tests. The last error shown is shared
 * between tests, so it is taken, and thereby emptied, before a check that relies on it.
 */
#include "src/core/Settings.h"
#include "src/core/ShowError.h"
#include "platform/base/File.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed write the test goes on with whatever the file holds.
std::vector<uint8_t> WrittenBytes(CSettings& s, const TempDir& dir)
{
    EXPECT_TRUE(s.WriteToFolder(dir.Path().c_str()));
    return ReadFileBytes(dir.File("settings.ini"));
}

// Every stored field away from its default.
void FillStored(CSettings& s)
{
    s.m_strCDDrive = "E:";
    s.m_strUnits = "Millimeters";
    s.m_strDefTemplate = "Default2_dvd.vnt";
    s.m_strCDPlayerIni = "C:\\Windows\\cdplayer.ini";
    s.m_strFreedbOptions = "freedb.org`80`/~cddb/cddb.cgi`";
    s.m_strBrowseDefaultPath = std::string(300, 'p');     // past the one-byte length form
    s.m_bBrowseSubfolder = 0;
    s.m_nBrowseFilter = 5;
    s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = s.m_bPrintDisc2 = 1;
    s.m_bHelpScreen = 0;
    s.m_bGuides = s.m_bSnapToGrid = s.m_bShowGrid = 1;
    s.m_bUseFreedb = s.m_bUseCDText = s.m_bUseCDPlayerIni = s.m_bUseMP3Files = s.m_bUseID3Tags = 0;
    s.m_bHelpImage = s.m_bHelpDoubleDisc = s.m_bHelpTrack = s.m_bHelpCDPrinter = 0;
    s.m_bFrontBorder = s.m_bBackBorder = s.m_bFrontFold = s.m_bBackFold = 0;
    s.m_bDiscOutline = 1;
    s.m_ptColorDialog = CPoint(10, 20);
    s.m_ptPrintDialog = CPoint(30, 40);
    s.m_ptExportDialog = CPoint(50, 60);
    // Each of the eight colours is different, and from the second on so are its three channels, so
    // swapped entries or channels change the bytes. Entry 7 becomes (7, 14, 21), which the round
    // trip checks by value.
    for (int i = 0; i < 8; ++i) s.m_crCustomColors[i] = RGB(i, 2 * i, 3 * i);
    s.m_strLastSaveFolder = "save";
    s.m_strLastOpenFolder = "open";
    // The byte E9 lies outside ASCII and must pass through the file unchanged.
    s.m_strInsertImageFolder = "images \xE9";
    s.m_nLastJewelPaper = 4;
    s.m_nLastDvdPaper = 7;
    s.m_strReserved = "kept";
    s.m_nExportPart = 0;
    s.m_nExportType = 3;
    s.m_nExportResolution = 2;
    s.m_nExportBorder = 1;
    s.m_nExportOverlap = 1;
    s.m_strExportFolder = "export";
    s.m_strLabelsFolder = "labels";
    s.m_wpMainFrame.flags = 2;
    s.m_wpMainFrame.showCmd = 1;
    // Negative coordinates make sure the positions are stored and read as signed numbers.
    s.m_wpMainFrame.ptMinPosition = POINT{-32000, -32000};
    s.m_wpMainFrame.ptMaxPosition = POINT{-1, -1};
    s.m_wpMainFrame.rcNormalPosition = RECT{100, 100, 900, 700};
}

// The fields settings.ini does not hold, changed for the run.
void FillRunOnly(CSettings& s)
{
    s.m_nDiscPosition = 3;
    s.m_nBackOverlap = 5;
    s.m_nFrontOverlap = 6;
    s.m_nDiscOverlap = 7;
    s.m_nGridX = s.m_nGridY = 250;
    s.m_nCalibrationX = s.m_nCalibrationY = 12;
    // The length is set wrong on purpose: reading has to supply 44, the size of a WINDOWPLACEMENT,
    // and not rely on the file for it.
    s.m_wpMainFrame.length = 0;
}

// Shared by the round trip and the truncation test: whether the file is whole or cut short, these
// fields must hold their starting values.
void ExpectRunOnlyDefaults(const CSettings& s)
{
    EXPECT_EQ(1, s.m_nDiscPosition);
    EXPECT_EQ(0, s.m_nBackOverlap);
    EXPECT_EQ(0, s.m_nFrontOverlap);
    EXPECT_EQ(100, s.m_nDiscOverlap);
    EXPECT_EQ(100, s.m_nGridX);
    EXPECT_EQ(100, s.m_nGridY);
    EXPECT_EQ(0, s.m_nCalibrationX);
    EXPECT_EQ(0, s.m_nCalibrationY);
    EXPECT_EQ(44u, s.m_wpMainFrame.length);
}

} // namespace

TEST(SettingsFile, DefaultsAreWrittenByteForByte)
{
    TempDir dir;
    CSettings s;
    FillRunOnly(s);     // none of these reach the file
    // The fixture holds plain defaults, so a run-only field that slipped into the file, such as
    // the grid of 250, would break the comparison.
    EXPECT_EQ(ReadFileBytes(FixturePath("settings/default-settings.ini")), WrittenBytes(s, dir));
}

TEST(SettingsFile, StoredFieldsComeBackAndRunOnlyFieldsStartAtTheirDefaults)
{
    TempDir dir;
    CSettings written;
    FillStored(written);
    FillRunOnly(written);
    std::vector<uint8_t> bytes = WrittenBytes(written, dir);

    // A fresh object starts at the defaults, and FillStored moved the fields away from them. A
    // field that is written but not read back would therefore be written out with its default and
    // change the second file.
    CSettings read;
    ASSERT_TRUE(read.ReadFromFolder(dir.Path().c_str()));
    ExpectRunOnlyDefaults(read);
    // Everything else matches: the same bytes come out again.
    TempDir again;
    EXPECT_EQ(bytes, WrittenBytes(read, again));
    // A text of 300 characters needs the long form of the length prefix, so this also checks that
    // form on the way in.
    EXPECT_EQ(CString(std::string(300, 'p')), read.m_strBrowseDefaultPath);
    EXPECT_EQ(RGB(7, 14, 21), read.m_crCustomColors[7]);
    EXPECT_EQ(900, read.m_wpMainFrame.rcNormalPosition.right);
}

TEST(SettingsFile, NoFileIsAFirstRunAndChangesNothing)
{
    TempDir dir;
    CSettings s;
    // Set to something other than the default, so that a read which reset the object before
    // noticing the missing file would be caught.
    s.m_strUnits = "Millimeters";
    EXPECT_FALSE(s.ReadFromFolder(dir.Path().c_str()));
    EXPECT_EQ("Millimeters", s.m_strUnits);
}

TEST(SettingsFile, ATruncatedFileKeepsWhatWasReadAndDefaultsForTheRest)
{
    TempDir dir;
    CSettings full;
    FillStored(full);
    std::vector<uint8_t> bytes = WrittenBytes(full, dir);
    const CSettings defaults;

    // Every cut: no crash, "Error 1105", and the result never invents a value.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
        WriteFileBytes(dir.File("settings.ini"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + nCut));
        CSettings s;
        ASSERT_TRUE(s.ReadFromFolder(dir.Path().c_str())) << nCut;
        EXPECT_EQ("Error 1105", TakeLastErrorShown()) << nCut;
        // A text is taken whole or not at all; half of "Millimeters" would match neither side.
        EXPECT_TRUE(s.m_strUnits == defaults.m_strUnits || s.m_strUnits == full.m_strUnits) << nCut;
        EXPECT_TRUE(s.m_wpMainFrame.rcNormalPosition.right == 0) << nCut;   // the last field
        ExpectRunOnlyDefaults(s);
    }

    TakeLastErrorShown();
    // The complete file is the counter-check: it must load without an error, or the messages above
    // would say nothing about the cuts.
    WriteFileBytes(dir.File("settings.ini"), bytes);
    CSettings whole;
    whole.ReadFromFolder(dir.Path().c_str());
    EXPECT_EQ("", TakeLastErrorShown());

    struct Cut { size_t nBytes; std::function<void(const CSettings&)> check; };
    // A text below 255 characters has a one-byte length, a longer one a marker byte and a two-byte
    // length. The six texts take 3, 12, 17, 24, 31 and 303 bytes, so nStrings is 390 and is also
    // the offset of the first flag.
    size_t nStrings = 0;    // the six texts with their length prefixes
    for (const CString* p : {&full.m_strCDDrive, &full.m_strUnits, &full.m_strDefTemplate,
                             &full.m_strCDPlayerIni, &full.m_strFreedbOptions, &full.m_strBrowseDefaultPath})
        nStrings += p->GetLength() + (p->GetLength() < 255 ? 1 : 3);
    // After the texts come 24 fields of one byte and then the colour dialog's point with two
    // 4-byte coordinates. A cut at 390 + 24 + 4 = 418 therefore keeps x and loses y. The first
    // cut, at 5, leaves the 3 bytes of the drive, the length of the units and one letter.
    const Cut cuts[] = {
        // inside the units text: the drive was read, the units keep "Inches"
        {5, [](const CSettings& s) { EXPECT_EQ("E:", s.m_strCDDrive); EXPECT_EQ("Inches", s.m_strUnits); }},
        // inside the flags: the first ten were read, the eleventh keeps its default 1
        {nStrings + 10, [](const CSettings& s) {
             // The stored value of the tenth field is 1 and its default 0, so this shows it was
             // read; for the eleventh it is the other way round.
             EXPECT_EQ(1, s.m_bShowGrid);
             EXPECT_EQ(1, s.m_bUseFreedb);
             EXPECT_EQ(CPoint(-1, -1), s.m_ptColorDialog);
         }},
        // half of the colour dialog's point: both coordinates stay
        {nStrings + 24 + 4, [](const CSettings& s) { EXPECT_EQ(CPoint(-1, -1), s.m_ptColorDialog); }},
        // one byte short: all but the normal rectangle
        {bytes.size() - 1, [](const CSettings& s) {
             EXPECT_EQ("labels", s.m_strLabelsFolder);
             EXPECT_EQ(1u, s.m_wpMainFrame.showCmd);
             EXPECT_EQ(-1, s.m_wpMainFrame.ptMaxPosition.x);
             // All of left is still in the file, but the rectangle is taken as a whole, so a cut
             // in its last side leaves the other sides at 0 too.
             EXPECT_EQ(0, s.m_wpMainFrame.rcNormalPosition.left);
         }},
    };
    // Tests the computed offset before the cuts rely on it. A field added between the texts would
    // shift the later cuts into other fields.
    ASSERT_EQ(bytes[nStrings], 0);   // m_bBrowseSubfolder, the first flag
    for (const Cut& c : cuts) {
        WriteFileBytes(dir.File("settings.ini"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.nBytes));
        CSettings s;
        s.ReadFromFolder(dir.Path().c_str());
        SCOPED_TRACE(c.nBytes);
        c.check(s);
    }
}

TEST(SettingsFile, WritingMakesTheMissingFolderAndAFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    // Two levels are missing here, so making just the last folder would not be enough.
    std::string folder = dir.File("Quorvik Software/Vintrello");
    CSettings s;
    ASSERT_TRUE(s.WriteToFolder(folder.c_str()));
    std::vector<uint8_t> before = ReadFileBytes(folder + "/settings.ini");

    FillStored(s);
    // Set after the first save, so a good file exists that the failing write could damage.
    // EXPECT_THROW lets the test go on, so the limit is lifted in either case.
    CAtomicFile::FailWritesAfterForTesting(10);
    // A failed write is reported by an exception and not by a false return, so callers of
    // WriteToFolder have to catch it.
    EXPECT_THROW(s.WriteToFolder(folder.c_str()), CFileException);   // told, for "Error 922"
    CAtomicFile::FailWritesAfterForTesting(-1);
    EXPECT_EQ(before, ReadFileBytes(folder + "/settings.ini"));
    size_t nFiles = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) { (void)e; ++nFiles; }
    EXPECT_EQ(1u, nFiles);   // no temporary file left behind
}

// --- the import of an earlier installation ------------------------------------------------

namespace {

// One run of the import: the value lines put under the key, and a check of the resulting settings.
// Fields that the lines do not mention keep their defaults.
struct ImportCase
{
    const char* pszName;
    std::string strValues;      // lines of the system profile file's key
    std::function<void(const CSettings&)> check;
};
// On one line, so the list of tests keeps one case a line.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.pszName << ":";
    for (char ch : c.strValues) *os << (ch == '\n' ? std::string(" ;") : std::string(1, ch));
}

class SettingsImport : public ::testing::TestWithParam<ImportCase>
{
protected:
    // The import looks for the system profile below XDG_CONFIG_DIRS, so pointing that at the
    // temporary folder keeps the machine's own configuration out of the test.
    SettingsImport() : m_env("XDG_CONFIG_DIRS", m_dir.Path()) {}

    // Writes vintrello/registry.reg in the text form of a registry export: the header line, the
    // key and then the case's values. The values must already be quoted and escaped as that format
    // wants, with a doubled backslash in paths.
    void InstallKey(const std::string& values)
    {
        std::filesystem::create_directories(m_dir.File("vintrello"));
        std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvik\\Vintrello]\n" + values;
        WriteFileBytes(m_dir.File("vintrello/registry.reg"), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // The order of these two members matters. The folder must exist before m_env takes its path,
    // and as members are destroyed in reverse, the variable is put back before the folder goes.
    TempDir m_dir;
    ScopedEnv m_env;
};

// Checks the import rule by rule. The first case sets nearly all values at once, with some out of
// the ordinary, such as 5 for a flag; the others take one rule each, mostly for texts that are
// short, out of range or in conflict with another value.
const ImportCase kImportCases[] = {
    {"EveryValue",
     "\"PrintFront\"=dword:00000001\n\"PrintBack\"=dword:00000000\n\"PrintDisc1\"=dword:00000005\n"
     "\"lastDrive\"=\"E:\"\n\"Units\"=\"Millimeters\"\n\"HelpScreen\"=dword:00000001\n"
     "\"Guides\"=dword:00000001\n\"SnapToGrid\"=dword:00000000\n\"ShowGrid\"=dword:00000003\n"
     "\"GridSize\"=\"125,250\"\n\"PrintOffset\"=\"-10,20\"\n"
     "\"bFreedb\"=dword:00000002\n\"bCDText\"=dword:00000001\n\"bCDPlayer\"=dword:00000000\n"
     "\"CDPlayerPath\"=\"C:\\\\WINDOWS\\\\cdplayer.ini\"\n\"FreedbOptions\"=\"a`b`\"\n"
     "\"BrowseSubfolder\"=dword:00000002\n\"BrowseDefaultPath\"=\"C:\\\\Pictures\"\n"
     "\"BrowseFilter\"=dword:00000105\n\"bHelpImage\"=dword:00000001\n\"bHelpTrack\"=\"\"\n"
     "\"PrintOptions\"=\"101103050100150\"\n\"ColorDialog\"=\"  120  340\"\n\"PrintDialog\"=\"00007-0003\"\n",
     [](const CSettings& s) {
         EXPECT_EQ(1, s.m_bPrintFront);
         EXPECT_EQ(0, s.m_bPrintBack);
         // The profile holds 5: for the print flags any value but 0 counts as on and is stored as
         // 1.
         EXPECT_EQ(1, s.m_bPrintDisc1);
         EXPECT_EQ(0, s.m_bPrintDisc2);
         EXPECT_EQ("E:", s.m_strCDDrive);
         EXPECT_EQ("Millimeters", s.m_strUnits);
         // The value is turned round: 1 in the profile switches the help screen off here.
         EXPECT_EQ(0, s.m_bHelpScreen);
         EXPECT_EQ(1, s.m_bGuides);
         EXPECT_EQ(0, s.m_bSnapToGrid);
         EXPECT_EQ(1, s.m_bShowGrid);
         EXPECT_EQ(125, s.m_nGridX);
         EXPECT_EQ(250, s.m_nGridY);
         EXPECT_EQ(-10, s.m_nCalibrationX);
         EXPECT_EQ(20, s.m_nCalibrationY);
         EXPECT_EQ(0, s.m_bUseFreedb);          // only exactly 1 switches a source on
         EXPECT_EQ(1, s.m_bUseCDText);
         EXPECT_EQ(0, s.m_bUseCDPlayerIni);
         EXPECT_EQ(1, s.m_bUseMP3Files);        // absent: unchanged
         EXPECT_EQ("C:\\WINDOWS\\cdplayer.ini", s.m_strCDPlayerIni);
         EXPECT_EQ("a`b`", s.m_strFreedbOptions);
         // The profile holds 2, and as with the sources only 1 switches this on.
         EXPECT_EQ(0, s.m_bBrowseSubfolder);
         EXPECT_EQ("C:\\Pictures", s.m_strBrowseDefaultPath);
         EXPECT_EQ(5, s.m_nBrowseFilter);       // the low byte of 261
         // For the help hints it is the presence of the value that counts: bHelpImage is 1 in the
         // profile and still gives 0, while bHelpDoubleDisc is absent and stays 1.
         EXPECT_EQ(0, s.m_bHelpImage);
         EXPECT_EQ(1, s.m_bHelpDoubleDisc);
         EXPECT_EQ(0, s.m_bHelpTrack);          // present, whatever its value
         // PrintOptions is a text of fixed columns. In "101103050100150" the first five characters
         // are front border, back border, disc outline, front fold and back fold; the sixth is the
         // disc position, here 3.
         EXPECT_EQ(1, s.m_bFrontBorder);
         EXPECT_EQ(0, s.m_bBackBorder);
         EXPECT_EQ(1, s.m_bDiscOutline);
         EXPECT_EQ(1, s.m_bFrontFold);
         EXPECT_EQ(0, s.m_bBackFold);
         EXPECT_EQ(3, s.m_nDiscPosition);
         // The rest is three numbers of three characters each, "050", "100" and "150", for the
         // front, back and disc overlap in that order.
         EXPECT_EQ(50, s.m_nFrontOverlap);
         EXPECT_EQ(100, s.m_nBackOverlap);
         EXPECT_EQ(150, s.m_nDiscOverlap);
         // A dialog position is two columns of five characters, filled with blanks or zeros: "
         // 120  340" gives 120 and 340, "00007-0003" gives 7 and -3.
         EXPECT_EQ(CPoint(120, 340), s.m_ptColorDialog);
         EXPECT_EQ(CPoint(7, -3), s.m_ptPrintDialog);
         EXPECT_EQ("Default1.vnt", s.m_strDefTemplate);
     }},
    {"DiscPositionSevenGivesOne", "\"PrintOptions\"=\"111117000000000\"\n",
     [](const CSettings& s) { EXPECT_EQ(1, s.m_nDiscPosition); }},
    {"DiscPositionZeroGivesOne", "\"PrintOptions\"=\"111110000000000\"\n",
     [](const CSettings& s) { EXPECT_EQ(1, s.m_nDiscPosition); }},
    {"NegativeOverlaps", "\"PrintOptions\"=\"000002-50-20-30\"\n",
     [](const CSettings& s) {
         EXPECT_EQ(2, s.m_nDiscPosition);
         // The columns hold -50, -20 and -30. A negative overlap is not taken, so the defaults 0,
         // 0 and 100 remain, while the position digit 2 before them still counts.
         EXPECT_EQ(0, s.m_nFrontOverlap);
         EXPECT_EQ(0, s.m_nBackOverlap);
         EXPECT_EQ(100, s.m_nDiscOverlap);
         EXPECT_EQ(0, s.m_bFrontBorder);
     }},
    // A short text is read as far as it goes: nothing past its end is taken.
    {"ShortPrintOptions", "\"PrintOptions\"=\"01\"\n",
     [](const CSettings& s) {
         // The text "01" gives the first two flags, and the flags past its end become 0. The
         // position falls back to 1 and the overlap keeps its default, as there are no digits for
         // them.
         EXPECT_EQ(0, s.m_bFrontBorder);
         EXPECT_EQ(1, s.m_bBackBorder);
         EXPECT_EQ(0, s.m_bDiscOutline);
         EXPECT_EQ(0, s.m_bFrontFold);
         EXPECT_EQ(0, s.m_bBackFold);
         EXPECT_EQ(1, s.m_nDiscPosition);
         EXPECT_EQ(100, s.m_nDiscOverlap);
     }},
    {"ShortColorDialog", "\"ColorDialog\"=\"12\"\n\"PrintDialog\"=\"\"\n",
     [](const CSettings& s) {
         // The first column is filled as far as it goes, so x becomes 12, and y has no characters
         // and stays at -1. An empty text leaves both.
         EXPECT_EQ(CPoint(12, -1), s.m_ptColorDialog);
         EXPECT_EQ(CPoint(-1, -1), s.m_ptPrintDialog);
     }},
    {"TemplateOneLeavesTheDefaultAndSkipsDefTemplate",
     "\"Template\"=dword:00000001\n\"defTemplate\"=\"Mine.vnt\"\n",
     [](const CSettings& s) { EXPECT_EQ("Default1.vnt", s.m_strDefTemplate); }},
    {"TemplateTwo", "\"Template\"=dword:00000002\n\"defTemplate\"=\"Mine.vnt\"\n",
     [](const CSettings& s) { EXPECT_EQ("Default2.vnt", s.m_strDefTemplate); }},
    {"UnreadableTemplateStillSkipsDefTemplate",
     "\"Template\"=\"a text, not a number\"\n\"defTemplate\"=\"Mine.vnt\"\n",
     [](const CSettings& s) { EXPECT_EQ("Default1.vnt", s.m_strDefTemplate); }},
    {"DefTemplateAlone", "\"defTemplate\"=\"Mine.vnt\"\n",
     [](const CSettings& s) { EXPECT_EQ("Mine.vnt", s.m_strDefTemplate); }},
    {"PairWithoutComma", "\"GridSize\"=\"300\"\n\"PrintOffset\"=\"abc\"\n",
     [](const CSettings& s) {
         // Without a comma the first number becomes 0 and the whole text is read as the second:
         // "300" gives 0 and 300. "abc" has no digits and gives 0 for both, so the default grid of
         // 100 does not survive here.
         EXPECT_EQ(0, s.m_nGridX);
         EXPECT_EQ(300, s.m_nGridY);
         EXPECT_EQ(0, s.m_nCalibrationX);
         EXPECT_EQ(0, s.m_nCalibrationY);
     }},
    // A text longer than the 260 characters the import takes is not read at all.
    {"TooLongText", std::string("\"Units\"=\"") + std::string(300, 'x') + "\"\n\"lastDrive\"=\"D:\"\n",
     [](const CSettings& s) {
         // The refused text leaves the default in place and does not end the import: the drive
         // after it is still read.
         EXPECT_EQ("Inches", s.m_strUnits);
         EXPECT_EQ("D:", s.m_strCDDrive);
     }},
};

} // namespace

TEST_P(SettingsImport, CopiesTheEarlierInstallationsValues)
{
    const ImportCase& c = GetParam();
    // The profile file has to exist before the import is called, as the fixture's constructor sets
    // just the path to it.
    InstallKey(c.strValues);
    CSettings s;
    ASSERT_TRUE(s.ImportEarlierInstallation());
    c.check(s);
}

INSTANTIATE_TEST_SUITE_P(FromTheSystemProfile, SettingsImport, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& i) { return std::string(i.param.pszName); });

TEST(SettingsImportKey, NoSystemProfileMeansNoEarlierInstallation)
{
    TempDir dir;
    // The folder is empty, so there is no profile file below it and the import returns false.
    ScopedEnv env("XDG_CONFIG_DIRS", dir.Path());
    CSettings s;
    EXPECT_FALSE(s.ImportEarlierInstallation());
    EXPECT_EQ("Inches", s.m_strUnits);
}

// --- folders read from a file ---------------------------------------------------------------

namespace {

// Holds a std::string because some cases have a zero byte inside, which a plain C string could not
// carry.
struct FolderCase { std::string strFolder; bool bUsable; };
void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << '"';
    // The loop variable is unsigned so that bytes from 80 up do not turn negative and count as
    // control characters. A control byte is printed as two hex digits: 1B becomes \x1b.
    for (unsigned char ch : c.strFolder) {
        if (ch < 0x20 || ch == 0x7F) *os << "\\x" << "0123456789abcdef"[ch >> 4] << "0123456789abcdef"[ch & 15];
        else *os << ch;
    }
    *os << '"' << (c.bUsable ? " is usable" : " is refused");
}
class UsableFolder : public ::testing::TestWithParam<FolderCase> {};
TEST_P(UsableFolder, OnlyAnAbsoluteCleanPathWithoutParentSteps)
{
    const FolderCase& c = GetParam();
    // Passing the length keeps zero bytes and what follows them in the CString. The comparison
    // with 0 turns the BOOL into a bool, so any non-zero result matches true.
    EXPECT_EQ(c.bUsable, CSettings::IsUsableFolder(CString(c.strFolder.data(), (int)c.strFolder.size())) != 0);
}
// A usable path starts with a slash, has no component that is exactly two dots and holds no
// control character. "/srv/..designs" passes because the dots belong to a name. "/srv\..\etc" is
// refused although the steps are separated by backslashes. The lengths 19 and 12 count the zero
// bytes within the literals.
INSTANTIATE_TEST_SUITE_P(Folders, UsableFolder, ::testing::Values(
    FolderCase{"/home/ann/Documents/My Labels", true},
    FolderCase{"/", true},
    FolderCase{"/srv/designs/", true},
    FolderCase{"/srv/./designs", true},
    FolderCase{"/srv/..designs/labels..", true},            // dots inside a name are no step up
    FolderCase{"/home/ann/\xC9tiquettes \x81\x8D", true},    // Windows-1252 and escaped name bytes
    FolderCase{"", false},
    FolderCase{"My Labels", false},
    FolderCase{"./labels", false},
    FolderCase{"C:\\Labels", false},
    FolderCase{"/srv/../etc", false},
    FolderCase{"/srv/designs/..", false},
    FolderCase{"/..", false},
    FolderCase{"/srv\\..\\etc", false},
    FolderCase{std::string("/srv/victim\0/labels", 19), false},
    FolderCase{std::string("/srv/labels\0", 12), false},
    FolderCase{"/srv/a\nb", false},
    FolderCase{"/srv/\t", false},
    FolderCase{"/srv/\x1b[2J", false},
    FolderCase{"/srv/\x7f", false}),
    [](const auto& info) { return (info.param.bUsable ? "Usable" : "Refused") + std::to_string(info.index); });

// The damaged files of tests/fixtures/settings, read as the start-up reads them.
struct DamagedFolders { const char* pszFixture; bool bKeepsTheOthers; };
void PrintTo(const DamagedFolders& c, std::ostream* os) { *os << c.pszFixture; }
class DamagedFolderFile : public ::testing::TestWithParam<DamagedFolders> {};
TEST_P(DamagedFolderFile, GivesTheDefaultFolders)
{
    TempDir dir;
    WriteFileBytes(dir.File("settings.ini"), ReadFileBytes(FixturePath(std::string("settings/") + GetParam().pszFixture)));
    CSettings s;
    // Empties the error of an earlier test, so the check for "" below speaks of this read alone.
    TakeLastErrorShown();
    ASSERT_TRUE(s.ReadFromFolder(dir.Path().c_str()));
    EXPECT_EQ("", TakeLastErrorShown());                // whole files, damaged only in their folders
    EXPECT_FALSE(CSettings::IsUsableFolder(s.m_strLabelsFolder));
    // The first argument replaces the labels folder and the second the browse folder. The result
    // says whether anything was replaced, and the labels folder is damaged in all five fixtures.
    EXPECT_TRUE(s.ReplaceUnusableFolders("/home/ann/Documents/My Labels", "/opt/vintrello/Backgrounds"));
    EXPECT_EQ("/home/ann/Documents/My Labels", s.m_strLabelsFolder);
    // In one fixture just the labels folder is unusable, and the good folders must come through
    // untouched, including the slash at the end of "/srv/designs/".
    if (GetParam().bKeepsTheOthers) {
        EXPECT_EQ("/srv/pictures", s.m_strBrowseDefaultPath);
        EXPECT_EQ("/srv/designs/", s.m_strLastSaveFolder);
        EXPECT_EQ("/srv/designs/", s.m_strLastOpenFolder);
        EXPECT_EQ("/srv/pictures/new", s.m_strInsertImageFolder);
        EXPECT_EQ("/srv/export", s.m_strExportFolder);
    } else {
        EXPECT_EQ("/opt/vintrello/Backgrounds", s.m_strBrowseDefaultPath);
        // These four have no replacement of their own and are emptied, so an empty text has to be
        // accepted for them afterwards.
        for (const CString* p : {&s.m_strLastSaveFolder, &s.m_strLastOpenFolder, &s.m_strInsertImageFolder,
                                 &s.m_strExportFolder})
            EXPECT_TRUE(p->IsEmpty()) << p->GetString();
    }
    // What is usable now stays as it is.
    const CSettings before = s;
    // The replacements differ from those of the first call, so a folder replaced a second time
    // would show. Returning false also means that the emptied folders do not count as unusable
    // again.
    EXPECT_FALSE(s.ReplaceUnusableFolders("/elsewhere", "/elsewhere"));
    EXPECT_EQ(before.m_strLabelsFolder, s.m_strLabelsFolder);
    EXPECT_EQ(before.m_strBrowseDefaultPath, s.m_strBrowseDefaultPath);
    EXPECT_EQ(before.m_strExportFolder, s.m_strExportFolder);
}
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFolderFile, ::testing::Values(
    DamagedFolders{"folders-relative.ini", false},
    DamagedFolders{"folders-empty.ini", true},
    DamagedFolders{"folders-dotdot.ini", false},
    DamagedFolders{"folders-nul.ini", false},
    DamagedFolders{"folders-control.ini", false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the extension and the
        // hyphens go: "folders-nul.ini" becomes "foldersnul".
        std::string name = info.param.pszFixture;
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

} // namespace

// --- the main window's placement --------------------------------------------------------------

namespace {

// A show command and a normal rectangle as they might be stored, the work area they are judged
// against, and whether they may be used.
struct PlacementCase { const char* pszWhat; UINT nShow; RECT rcNormal; RECT rcWork; bool bFits; };
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    const RECT& r = c.rcNormal;
    *os << c.pszWhat << ": show " << c.nShow << ", " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}
class StoredPlacement : public ::testing::TestWithParam<PlacementCase> {};
TEST_P(StoredPlacement, IsUsedOnlyInsideTheWorkArea)
{
    const PlacementCase& c = GetParam();
    // Starts from the first-run placement so that the fields a case does not set hold proper
    // values, and the result depends on the command and the rectangle.
    WINDOWPLACEMENT wp = CSettings::FirstRunPlacement();
    wp.showCmd = c.nShow;
    wp.rcNormalPosition = c.rcNormal;
    EXPECT_EQ(c.bFits, CSettings::PlacementFits(wp, c.rcWork) != 0);
}
constexpr RECT kScreen{0, 0, 1280, 800};
// A work area that does not start at 0: a window at the top of the screen would lie under the
// panel, so the upper edge has to be compared as well.
constexpr RECT kBelowAPanel{0, 30, 1280, 800};
// The edges may touch the work area, so 1280 fits and 1281 does not. An empty or inverted
// rectangle counts as none and is accepted, but the show command must be known even then;
// SW_FORCEMINIMIZE, 11, is the last known one and 12 is refused. The widest rectangle runs from
// INT_MIN to INT_MAX, and its width does not fit an int, so a check based on right minus left
// would overflow.
INSTANTIATE_TEST_SUITE_P(Placements, StoredPlacement, ::testing::Values(
    PlacementCase{"FirstRun", SW_SHOWMAXIMIZED, {0, 0, 0, 0}, kScreen, true},
    PlacementCase{"Inside", SW_SHOWNORMAL, {100, 100, 900, 700}, kScreen, true},
    PlacementCase{"TheWholeArea", SW_SHOWNORMAL, {0, 0, 1280, 800}, kScreen, true},
    PlacementCase{"InvertedIsNone", SW_SHOWNORMAL, {30000, 0, 29000, 10}, kScreen, true},
    PlacementCase{"ForceMinimize", SW_FORCEMINIMIZE, {100, 100, 900, 700}, kScreen, true},
    PlacementCase{"OnePixelRight", SW_SHOWNORMAL, {100, 100, 1281, 700}, kScreen, false},
    PlacementCase{"OnePixelBelow", SW_SHOWNORMAL, {100, 100, 900, 801}, kScreen, false},
    PlacementCase{"NegativePosition", SW_SHOWNORMAL, {-8, -8, 900, 700}, kScreen, false},
    PlacementCase{"Huge", SW_SHOWNORMAL, {-100, -100, 32667, 32667}, kScreen, false},
    PlacementCase{"OneWideOffScreen", SW_SHOWNORMAL, {30000, 0, 30001, 32767}, kScreen, false},
    PlacementCase{"Widest", SW_SHOWNORMAL, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kScreen, false},
    PlacementCase{"UnderThePanel", SW_SHOWNORMAL, {0, 0, 800, 600}, kBelowAPanel, false},
    PlacementCase{"BelowThePanel", SW_SHOWNORMAL, {0, 30, 800, 600}, kBelowAPanel, true},
    PlacementCase{"UnknownShowCommand", 12, {100, 100, 900, 700}, kScreen, false},
    PlacementCase{"UnknownShowCommandNoRectangle", 0x7FFFFFFF, {0, 0, 0, 0}, kScreen, false}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
