/*
 * Checks how the label papers are read from and written to labels.ini, how an index outside the
 * list is put right, how the insert paper follows the case kind, and how a part is picked for a
 * rectangle. The fixture keeps the settings and program folders apart, so a test can tell which
 * one was read and which one written. The paper tests put raw bytes in the file or fill the list
 * by hand, then compare the list and its two indexes. A second store gets a list of its own, so
 * what it holds came through its own load. The last two tests need no files and look parts up in a
 * local map.
 */
#include "src/model/LabelPaperStore.h"
#include "src/model/Archive.h"
#include "src/core/Settings.h"
#include "src/core/ShowError.h"
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>

namespace {

// A settings folder and a program folder for each test.
class LabelPapers : public ::testing::Test
{
protected:
    CString Settings() const { return m_settings.Path().c_str(); }
    CString Install() const { return m_install.Path().c_str(); }
    std::vector<uint8_t> Golden() const { return ReadFileBytes(FixturePath("labels/builtin-labels.ini")); }

    TempDir m_settings, m_install;
    // Declared before the store, which is built on it: members are constructed in the order of
    // their declaration.
    CLabelPaperList m_list;
    CLabelPaperStore m_store{m_list};
};

// Copies the names in list order, so one comparison checks the number of papers and their order
// together.
std::vector<CString> Names(const CLabelPaperStore& s)
{
    std::vector<CString> out;
    for (INT_PTR i = 0; i < s.m_arrLabelPapers.GetSize(); ++i) out.push_back(s.m_arrLabelPapers[i]->m_strName);
    return out;
}

} // namespace

TEST_F(LabelPapers, AFreshStartWritesTheFourBuiltInPapersAndReadsThemBack)
{
    m_store.LoadLabelPapers(Settings(), Install());
    // Compared byte for byte, so a change in a built-in value or in the archive form shows here.
    EXPECT_EQ(Golden(), ReadFileBytes(m_settings.File("labels.ini")));
    EXPECT_FALSE(std::filesystem::exists(m_install.File("labels.ini")));
    EXPECT_EQ((std::vector<CString>{"(CD/DVD Disc Label - Generic)", "(CD Jewel Case - Plain Paper)",
                                    "(DVD Case - Plain Paper)", "(DVD Slim Case - Plain Paper)"}),
              Names(m_store));
    EXPECT_EQ(0, m_store.m_nDiscPaper);
    EXPECT_EQ(1, m_store.m_nInsertPaper);
    // The slim case is the last paper read. A field skipped or read twice in an earlier paper
    // would shift these values too.
    const CLabelDim* slim = m_store.m_arrLabelPapers[3];
    EXPECT_EQ(283, slim->m_nLeft2);
    EXPECT_EQ(10433, slim->m_nWidth2);
    EXPECT_EQ(5079, slim->m_nTabWidth);
    EXPECT_EQ(CSize(11000, 8500), slim->m_sizePage2);
}

TEST_F(LabelPapers, AProgramFolderCopyIsReadButNeverWrittenThere)
{
    std::vector<uint8_t> golden = Golden();
    // The index string ends the file, so its last character is the insert index. Changing it turns
    // "0,1" into "0,2" and leaves the length byte right.
    golden[golden.size() - 1] = '2';            // "0,2": the DVD paper
    WriteFileBytes(m_install.File("labels.ini"), golden);
    m_store.LoadLabelPapers(Settings(), Install());
    EXPECT_EQ(2, m_store.m_nInsertPaper);
    // Loading from the program folder makes no copy in the settings folder; it takes the save
    // below to write one.
    EXPECT_FALSE(std::filesystem::exists(m_settings.File("labels.ini")));
    ASSERT_TRUE(m_store.SaveLabelPapers(Settings()));
    EXPECT_EQ(golden, ReadFileBytes(m_settings.File("labels.ini")));
    EXPECT_EQ(golden, ReadFileBytes(m_install.File("labels.ini")));
}

TEST_F(LabelPapers, TemplatesKeepEveryFieldThroughTheFileAndACopy)
{
    CLabelDim* p = new CLabelDim;
    CLabelPaperStore::MakeBuiltInPaper(p, "Disc");
    p->m_sizePage1 = CSize(5500, 5500);
    p->m_rcExtra[0] = CRect(1938, 688, 0, 0);
    // The coordinates are signed and the rectangle is not put in order: its right edge, -3, lies
    // left of its left edge, -1, and must stay there.
    p->m_rcExtra[5] = CRect(-1, 2, -3, 4);
    p->m_strName = "Mine \xE9";
    EXPECT_TRUE(p->IsPrintOnDisc());
    CLabelDim copy(*p);
    EXPECT_EQ(CRect(-1, 2, -3, 4), copy.m_rcExtra[5]);
    EXPECT_EQ("Mine \xE9", copy.m_strName);
    m_store.m_arrLabelPapers.Add(p);
    m_store.m_nDiscPaper = 0;
    m_store.m_nInsertPaper = 0;
    ASSERT_TRUE(m_store.SaveLabelPapers(Settings()));
    CLabelPaperList againList;
    CLabelPaperStore again(againList);
    again.LoadLabelPapers(Settings(), Install());
    ASSERT_GE(again.m_arrLabelPapers.GetSize(), 1);
    const CLabelDim* q = again.m_arrLabelPapers[0];
    EXPECT_EQ(CRect(1938, 688, 0, 0), q->m_rcExtra[0]);
    EXPECT_EQ(CRect(-1, 2, -3, 4), q->m_rcExtra[5]);
    // The test did not set this width. It comes from the built-in disc paper, and so shows that
    // the fields left alone also pass through the file.
    EXPECT_EQ(4625, q->m_nWidth2);
    EXPECT_TRUE(q->IsPrintOnDisc());

    // An unknown paper name must leave the paper as it was. The 7 is put in first so that a reset
    // to default values would show.
    CLabelDim unknown;
    unknown.m_nWidth1 = 7;
    CLabelPaperStore::MakeBuiltInPaper(&unknown, "Cassette");
    EXPECT_EQ(7, unknown.m_nWidth1);
}

TEST_F(LabelPapers, DamagedFilesNeverLeaveAnIndexOutsideTheList)
{
    const std::vector<uint8_t> golden = Golden();
    // Steps of 7 bytes let the file end at many different places, inside numbers as well as
    // strings, and the first round gives an empty file.
    for (size_t nCut = 0; nCut < golden.size(); nCut += 7) {
        WriteFileBytes(m_settings.File("labels.ini"), std::vector<uint8_t>(golden.begin(), golden.begin() + nCut));
        // A new list for each round, so that papers from the round before cannot hide a failed
        // load.
        CLabelPaperList list;
        CLabelPaperStore store(list);
        store.LoadLabelPapers(Settings(), Install());
        ASSERT_GT(store.m_arrLabelPapers.GetSize(), 0) << nCut;
        // Kind 0 is a disc paper and other kinds are inserts. Both getters are followed through at
        // once, so each must name a paper however little was read.
        EXPECT_EQ(0, store.GetDiscPaper()->m_nKind) << nCut;
        EXPECT_NE(0, store.GetInsertPaper()->m_nKind) << nCut;
        // the damaged file is left as it was, for the user to mend or replace
        EXPECT_EQ(nCut, ReadFileBytes(m_settings.File("labels.ini")).size());
    }
    TakeLastErrorShown();
}

TEST_F(LabelPapers, AFileCutInsideATemplateKeepsTheTemplatesReadBeforeIt)
{
    // Cut inside the last template, before the index string ("0,1" and its length byte).
    const std::vector<uint8_t> golden = Golden();
    // Taking off 4 bytes would remove just the index string. The other 50 end the file inside the
    // fourth paper, which then cannot be completed.
    WriteFileBytes(m_settings.File("labels.ini"), std::vector<uint8_t>(golden.begin(), golden.end() - 4 - 50));
    m_store.LoadLabelPapers(Settings(), Install());
    TakeLastErrorShown();
    // Neither the program folder nor the built-ins take over: the three read stay, alone.
    EXPECT_EQ((std::vector<CString>{"(CD/DVD Disc Label - Generic)", "(CD Jewel Case - Plain Paper)",
                                    "(DVD Case - Plain Paper)"}),
              Names(m_store));
    // The index string went with the cut, so these are not stored values: 0 is the first disc
    // paper left and 1 the first insert paper.
    EXPECT_EQ(0, m_store.m_nDiscPaper);
    EXPECT_EQ(1, m_store.m_nInsertPaper);
}

TEST_F(LabelPapers, TheStoredSchemaIsNotLookedAt)
{
    std::vector<uint8_t> bytes = Golden();
    // Guards the offset: if the layout moved, the test would stop here and not alter some other
    // byte.
    ASSERT_EQ(0xA4, bytes[4]);                  // the class tag's schema word, 420
    // 420 is 0x01A4 and 300 is 0x012C, stored low byte first, so changing this one byte is enough.
    bytes[4] = 0x2C;                            // 300
    WriteFileBytes(m_settings.File("labels.ini"), bytes);
    m_store.LoadLabelPapers(Settings(), Install());
    EXPECT_EQ(4, m_store.m_arrLabelPapers.GetSize());
    EXPECT_EQ(5079, m_store.m_arrLabelPapers[3]->m_nTabWidth);
}

TEST_F(LabelPapers, IndexesOutsideTheListNameTheFirstPaperOfTheirKind)
{
    struct Case { const char* pszIndexes; std::vector<const char*> papers; int nDisc, nInsert; size_t nCount; };
    // In the first row 7 and -3 are both outside three papers: the disc index becomes 1, the first
    // disc, and the insert index 0, the first paper that is no disc. In the row "5,5" the DVD
    // paper at 0 serves as insert and the added disc paper goes to 1, which makes the count 2. The
    // "x" gives 0 twice, and 0 is in range, so the disc paper stays as insert too.
    const Case cases[] = {
        {"7,-3", {"DVD", "Disc", "Jewel"}, 1, 0, 3},
        {"2,9", {"Jewel", "Disc", "DVD Slim"}, 2, 0, 3},        // in range stays, even of the wrong kind
        {"5,5", {"DVD"}, 1, 0, 2},                              // no disc paper: the built-in is added
        {"x", {"Disc"}, 0, 0, 1},                               // no comma: both from the whole text
        {"0,4", {"Disc", "DVD Slim"}, 0, 1, 2},
        {"0,3", {"Disc"}, 0, 1, 2},                             // no insert paper: the built-in jewel one
    };
    for (const Case& c : cases) {
        CLabelPaperList list;
        CLabelPaperStore store(list);
        for (const char* psz : c.papers) {
            CLabelDim* p = new CLabelDim;
            CLabelPaperStore::MakeBuiltInPaper(p, psz);
            store.m_arrLabelPapers.Add(p);
        }
        ASSERT_TRUE(store.SaveLabelPapers(Settings()));
        // Put the indexes in by hand: the last string of the file.
        std::vector<uint8_t> bytes = ReadFileBytes(m_settings.File("labels.ini"));
        // Taking off four bytes is right as long as both indexes have one digit.
        bytes.resize(bytes.size() - 4);                         // "1,1" was written: 3 bytes + length
        std::string text = c.pszIndexes;
        // One length byte is enough for these short texts: "7,-3" is written as 4 and then its
        // four characters.
        bytes.push_back((uint8_t)text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        WriteFileBytes(m_settings.File("labels.ini"), bytes);
        // The store still holds the papers it saved, so the count also shows that a load replaces
        // the list: adding to it would make six out of three.
        store.LoadLabelPapers(Settings(), Install());
        SCOPED_TRACE(c.pszIndexes);
        EXPECT_EQ(c.nCount, (size_t)store.m_arrLabelPapers.GetSize());
        EXPECT_EQ(c.nDisc, store.m_nDiscPaper);
        EXPECT_EQ(c.nInsert, store.m_nInsertPaper);
    }
}

TEST_F(LabelPapers, TheInsertPaperFollowsTheCaseKind)
{
    m_store.LoadLabelPapers(Settings(), Install());     // Disc, Jewel, DVD, DVD Slim; insert 1
    CSettings settings;
    // The insert is already a jewel paper, so there is nothing to change and the answer is false.
    EXPECT_FALSE(m_store.MatchInsertPaperToCase("Jewel", settings, Settings()));

    // No DVD paper remembered: the first of the list.
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("DVD", settings, Settings()));
    EXPECT_EQ(2, m_store.m_nInsertPaper);
    // A switch remembers both sides: the paper it leaves, 1, for jewel cases and the paper it
    // takes, 2, for DVD cases.
    EXPECT_EQ(1, settings.m_nLastJewelPaper);
    EXPECT_EQ(2, settings.m_nLastDvdPaper);

    // Back to the jewel paper remembered, then to the DVD paper remembered (the slim one).
    m_store.m_nInsertPaper = 3;
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("Jewel", settings, Settings()));
    EXPECT_EQ(1, m_store.m_nInsertPaper);
    // The insert was set to 3 directly, without a match. Leaving it must still store 3 over the 2
    // remembered before.
    EXPECT_EQ(3, settings.m_nLastDvdPaper);
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("DVD", settings, Settings()));
    EXPECT_EQ(3, m_store.m_nInsertPaper);

    // A remembered index that is no DVD paper (or outside the list) falls back to the first.
    settings.m_nLastDvdPaper = 0;
    // Index 0 is in the list but is the disc paper, so the kind must be checked as well as the
    // range. The insert goes back to 1 so that there is a change to make.
    m_store.m_nInsertPaper = 1;
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("DVD", settings, Settings()));
    EXPECT_EQ(2, m_store.m_nInsertPaper);
    settings.m_nLastDvdPaper = 99;
    m_store.m_nInsertPaper = 1;
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("DVD", settings, Settings()));
    EXPECT_EQ(2, m_store.m_nInsertPaper);

    // The change is in labels.ini.
    CLabelPaperList rereadList;
    CLabelPaperStore reread(rereadList);
    // The test itself never saves, so the 2 read here was written by the match.
    reread.LoadLabelPapers(Settings(), Install());
    EXPECT_EQ(2, reread.m_nInsertPaper);
}

TEST_F(LabelPapers, AListWithoutADvdPaperGetsTheBuiltInOne)
{
    for (const char* psz : {"Disc", "Jewel"}) {
        CLabelDim* p = new CLabelDim;
        CLabelPaperStore::MakeBuiltInPaper(p, psz);
        m_store.m_arrLabelPapers.Add(p);
    }
    // Nothing is loaded in this test, so the indexes are set by hand to fit the order in which the
    // papers were added.
    m_store.m_nDiscPaper = 0;
    m_store.m_nInsertPaper = 1;
    CSettings settings;
    EXPECT_TRUE(m_store.MatchInsertPaperToCase("DVD", settings, Settings()));
    ASSERT_EQ(3, m_store.m_arrLabelPapers.GetSize());
    // The new paper goes to the end, so indexes 0 and 1 still name the same papers.
    EXPECT_EQ(2, m_store.m_nInsertPaper);
    EXPECT_EQ("(DVD Case - Plain Paper)", m_store.GetInsertPaper()->m_strName);
}

TEST_F(LabelPapers, SavingMakesTheMissingFolderOrSaysItCannot)
{
    m_store.ValidateIndexes();
    EXPECT_TRUE(m_store.SaveLabelPapers((m_settings.Path() + "/Quorvik Software/Vintrello").c_str()));
    // A plain file stands where a folder is needed, so "plain/sub" cannot be made whatever rights
    // the user has.
    WriteFileBytes(m_settings.File("plain"), {'x'});
    TakeLastErrorShown();
    // The program's own box says so, with the stop icon and OK alone.
    CString strText, strButton1;
    // Both start as the opposite of what is expected, so the test fails if the hook never runs.
    bool bButton2 = true, bIcon = false;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        pDlg->GetDlgItem(IDC_MSG_TEXT)->GetWindowText(strText);
        pDlg->GetDlgItem(IDC_MSG_BUTTON1)->GetWindowText(strButton1);
        bButton2 = pDlg->GetDlgItem(IDC_MSG_BUTTON2)->IsWindowVisible();
        bIcon = ((CStatic*)pDlg->GetDlgItem(IDC_MSG_ICON))->GetIcon() != nullptr;
        // The click comes last, because it ends the dialog whose controls are read above.
        pDlg->GetDlgItem(IDC_MSG_BUTTON1)->SendMessage(BM_CLICK);
    });
    EXPECT_FALSE(m_store.SaveLabelPapers((m_settings.Path() + "/plain/sub").c_str()));
    // The hook holds references to this test's local variables, so it must be gone before they
    // are.
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_EQ("Error saving template file.", strText);
    EXPECT_EQ("OK", strButton1);
    EXPECT_FALSE(bButton2);
    EXPECT_TRUE(bIcon);
    EXPECT_EQ(1, theApp.m_nMsgIcon);
    EXPECT_EQ("", TakeLastErrorShown());     // not the framework's standard box
}

// --- the nearer of two parts on one sheet ---------------------------------------------------

namespace {

// Returns a pointer into the map, good until that entry is erased, or null for a part that is not
// there.
const RECT* FindIn(const char* pszName, void* pContext)
{
    auto* parts = static_cast<std::map<std::string, RECT>*>(pContext);
    auto it = parts->find(pszName);
    return it == parts->end() ? nullptr : &it->second;
}

} // namespace

TEST(PickPartNearest, TakesTheNearerCoverAndTheSecondOnATie)
{
    std::map<std::string, RECT> parts = {{"Front Cover", RECT{0, 0, 1000, 1000}},
                                         {"Back Cover", RECT{2000, 0, 3000, 1000}}};
    CLabelDim shared;
    shared.m_nPage1 = shared.m_nPage2 = 2;
    auto pick = [&](RECT rc, const CLabelDim* paper) {
        return PickPartNearest(rc, "2", paper, "Single", 1, "Front Cover", 11000, FindIn, &parts).strPart;
    };
    EXPECT_EQ("Front Cover", pick(RECT{100, 100, 300, 300}, &shared));
    EXPECT_EQ("Back Cover", pick(RECT{2400, 0, 2600, 1000}, &shared));
    // The distance runs between centres: (1500, 500) here, against (500, 500) and (2500, 500).
    EXPECT_EQ("Back Cover", pick(RECT{1400, 0, 1600, 1000}, &shared));      // both 1000 away
    CLabelDim separate;
    separate.m_nPage1 = 2;
    separate.m_nPage2 = 3;
    // With the two parts on pages 2 and 3 there is no shared sheet to choose on, so no part is
    // named.
    EXPECT_EQ("", pick(RECT{2400, 0, 2600, 1000}, &separate));
    parts.erase("Back Cover");
    EXPECT_EQ("", pick(RECT{100, 100, 300, 300}, &shared));

    EXPECT_EQ(0, PickNearestOfTwo(RECT{0, 0, 0, 0}, &parts["Front Cover"], nullptr));
    RECT farAway{5000000, 0, 5000000, 0};
    // Rectangles without size make the distances easy to read: the centre is the corner itself.
    RECT a{0, 0, 0, 0}, b{10, 0, 10, 0};
    EXPECT_EQ(0, PickNearestOfTwo(farAway, &a, &b));
    // The first is too far to be taken; the second, within reach, is.
    RECT given{1500000, 0, 1500000, 0}, within{600000, 0, 600000, 0};
    // The first is 1500000 away and the second 900000, so the limit lies between them. The result
    // is 0 for none, 1 for the first and 2 for the second.
    EXPECT_EQ(2, PickNearestOfTwo(given, &a, &within));
    EXPECT_EQ(1, PickNearestOfTwo(RECT{0, 0, 0, 0}, &a, &farAway));
}

TEST(PickPartNearest, ASingleDiscLayoutNeverEndsOnTheSecondDisc)
{
    std::map<std::string, RECT> parts = {{"Disc 1", RECT{1938, 688, 6563, 2288}},
                                         {"Disc 2", RECT{1938, 5688, 6563, 7288}}};
    // The centre is (3500, 6500), about 750 from the middle of the second disc and about 5000 from
    // that of the first.
    RECT nearDisc2{3000, 6000, 4000, 7000};
    CPartPick p = PickPartNearest(nearDisc2, "1", nullptr, "Double", 1, "Disc 1", 11000, FindIn, &parts);
    EXPECT_EQ("Disc 2", p.strPart);
    EXPECT_FALSE(p.bDiscPositionRequest);
    // Duplicated single disc: the second place is picked, then the first disc takes its place.
    p = PickPartNearest(nearDisc2, "1", nullptr, "Single", 3, "Disc 1", 11000, FindIn, &parts);
    EXPECT_EQ("Disc 1", p.strPart);
    EXPECT_TRUE(p.bDiscPositionRequest);
    p = PickPartNearest(nearDisc2, "1", nullptr, "Single", 1, "Disc 2", 5500, FindIn, &parts);
    EXPECT_EQ("Disc 1", p.strPart);
    EXPECT_FALSE(p.bDiscPositionRequest);                  // a disc-printer sheet
    p = PickPartNearest(nearDisc2, "1", nullptr, "Single", 1, "Disc 1", 11000, FindIn, &parts);
    EXPECT_EQ("", p.strPart);
}
