// The folder scanner on real folder trees: patterns without regard to case, the folder order,
// links that are not followed, browser mode and stopping.
#include "src/core/FolderScanner.h"
#include "src/core/NembraApp.h"
#include "tests/src/core/ScannerState.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Touch(const std::string& path, size_t nBytes = 3)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << std::string(nBytes, 'x');
}

struct ScanFixture : ::testing::Test
{
    TempDir tmp;
    std::string root;
    void SetUp() override
    {
        root = tmp.Path() + "/pics";
        Touch(root + "/a.JPG", 10);
        Touch(root + "/b.png");
        Touch(root + "/notes.txt");
        Touch(root + "/sub/IMG_0001.JPG");
        Touch(root + "/sub/deep/x.jpeg");
        Touch(root + "/sub/deep/song.mp3");
        Touch(root + "/other/Z.MP3");
        fs::create_directories(root + "/empty");
        // A link back up the tree, and one to a file.
        fs::create_directory_symlink(root, root + "/sub/loop");
        fs::create_symlink(root + "/a.JPG", root + "/other/link.jpg");
        ResetScannerState();
    }
    void TearDown() override { ResetScannerState(); }
    std::set<std::string> Files(const CFolderScanner& s) const
    {
        std::set<std::string> out;
        for (const CFoundFile& f : s.m_vecFiles) out.insert(f.m_strPath.Mid((int)root.size()).GetString());
        return out;
    }
    std::vector<std::string> Folders(const CFolderScanner& s) const
    {
        std::vector<std::string> out;
        for (const CString& f : s.m_vecFolders) out.push_back(f.Mid((int)root.size()).GetString());
        return out;
    }
    static size_t IndexOf(const std::vector<std::string>& v, const std::string& s)
    {
        return (size_t)(std::find(v.begin(), v.end(), s) - v.begin());
    }
};

} // namespace

TEST_F(ScanFixture, PatternsMatchWithoutRegardToCase)
{
    CFolderScanner s;
    s.m_bSubfolders = 1;
    EXPECT_TRUE(s.Scan((root + "/").c_str(), "*.jpg;*.jpeg"));
    EXPECT_EQ(CString(root.c_str()), s.m_strRoot);
    EXPECT_EQ((std::set<std::string>{"/a.JPG", "/sub/IMG_0001.JPG", "/sub/deep/x.jpeg", "/other/link.jpg"}), Files(s));
    // Each folder after the ones below it, the root last; the link is not walked.
    std::vector<std::string> f = Folders(s);
    EXPECT_EQ(5u, f.size());
    EXPECT_EQ("", f.back());
    EXPECT_LT(IndexOf(f, "/sub/deep"), IndexOf(f, "/sub"));
    EXPECT_EQ(f.size(), IndexOf(f, "/sub/loop"));
    // A folder's files come before those of its sub-folders; sizes and times are there.
    const CFoundFile& first = s.m_vecFiles.front();
    EXPECT_EQ(CString((root + "/a.JPG").c_str()), first.m_strPath);
    EXPECT_EQ(10u, first.m_nSize);
    EXPECT_NE(0u, first.m_ftWrite.dwHighDateTime);
    EXPECT_EQ(2, (int)s.m_arrPatterns.GetSize());
}

TEST_F(ScanFixture, EmptyPatternsCollectFoldersOnly)
{
    CFolderScanner s;
    s.m_bSubfolders = 1;
    s.ClearFolders();
    EXPECT_TRUE(s.Scan(root.c_str(), ""));
    EXPECT_TRUE(s.m_vecFiles.empty());
    EXPECT_EQ(5u, s.m_vecFolders.size());
    s.ClearFiles();
    EXPECT_TRUE(s.ScanCollectedFolders("*.mp3"));
    ASSERT_EQ(2u, s.m_vecFiles.size());
    std::set<std::string> got = Files(s);
    EXPECT_EQ((std::set<std::string>{"/sub/deep/song.mp3", "/other/Z.MP3"}), got);
    EXPECT_EQ(0, (int)s.m_arrPatterns.GetSize());

    // "*.jpg;" is two patterns, the second empty and matching nothing.
    CFolderScanner t;
    EXPECT_TRUE(t.Scan(root.c_str(), "*.jpg;"));
    EXPECT_EQ(2, (int)t.m_arrPatterns.GetSize());
    EXPECT_EQ((std::set<std::string>{"/a.JPG"}), Files(t));
    // Without sub-folders the root is the one folder.
    ASSERT_EQ(1u, t.m_vecFolders.size());
    // The patterns stay for a scan with an empty list.
    EXPECT_TRUE(t.Scan((root + "/sub").c_str(), ""));
    EXPECT_EQ((std::set<std::string>{"/a.JPG", "/sub/IMG_0001.JPG"}), Files(t));
}

TEST_F(ScanFixture, TheFileSystemRootListsItsOwnFilesInBothPasses)
{
    // Sub-folders off, so only "/" itself is read. The root strips to nothing, as a drive
    // root strips to its letter, yet its folder entry names it and the second pass lists it.
    CFolderScanner first;
    EXPECT_TRUE(first.Scan("/", "*"));
    EXPECT_EQ("", std::string(first.m_strRoot.GetString()));
    ASSERT_EQ(1u, first.m_vecFolders.size());
    EXPECT_EQ("/", std::string(first.m_vecFolders[0].GetString()));

    CFolderScanner second;
    EXPECT_TRUE(second.Scan("/", ""));
    EXPECT_TRUE(second.m_vecFiles.empty());
    EXPECT_TRUE(second.ScanCollectedFolders("*"));
    std::set<std::string> listed, again;
    for (const CFoundFile& f : first.m_vecFiles) listed.insert(f.m_strPath.GetString());
    for (const CFoundFile& f : second.m_vecFiles) again.insert(f.m_strPath.GetString());
    EXPECT_EQ(listed, again);
    size_t nRegular = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/", ec)) nRegular += e.is_regular_file(ec) ? 1 : 0;
    EXPECT_EQ(nRegular > 0, !again.empty());
}

TEST_F(ScanFixture, UnreadableAndMissingFoldersAddNothing)
{
    CFolderScanner s;
    s.m_bSubfolders = 1;
    EXPECT_TRUE(s.Scan((root + "/no such folder").c_str(), "*.*"));
    EXPECT_TRUE(s.m_vecFiles.empty());
    if (geteuid() != 0) {
        Touch(root + "/locked/hidden.jpg");
        fs::permissions(root + "/locked", fs::perms::none);
        CFolderScanner t;
        t.m_bSubfolders = 1;
        EXPECT_TRUE(t.Scan(root.c_str(), "*.jpg"));
        EXPECT_EQ(0u, Files(t).count("/locked/hidden.jpg"));
        fs::permissions(root + "/locked", fs::perms::owner_all);
    }
}

TEST_F(ScanFixture, BrowserModeAppendsEachPictureAndSkipsTemporaryInternetFiles)
{
    Touch(root + "/Temporary Internet Files/p.jpg");
    Touch(root + "/Temporary Internet Files/cache/q.jpg");
    theApp.m_bScanForBrowser = 1;
    CFolderScanner s;
    s.m_bSubfolders = 1;
    EXPECT_TRUE(s.Scan(root.c_str(), "*.jpg"));
    std::set<std::string> names;
    for (INT_PTR i = 0; i < theApp.m_arrThumbs.GetSize(); i++) {
        CThumbItem* p = theApp.m_arrThumbs.GetAt(i);
        names.insert(p->m_strName.GetString());
        EXPECT_EQ(0, p->m_nState);
        EXPECT_EQ(nullptr, p->m_pBitmap);
    }
    EXPECT_EQ(1u, names.count("p.jpg"));
    EXPECT_EQ(0u, names.count("q.jpg"));
    EXPECT_EQ(s.m_vecFiles.size(), (size_t)theApp.m_arrThumbs.GetSize());
    // Starting inside it, everything is walked.
    theApp.m_arrThumbs.FreeAll();
    CFolderScanner t;
    t.m_bSubfolders = 1;
    EXPECT_TRUE(t.Scan((root + "/Temporary Internet Files").c_str(), "*.jpg"));
    EXPECT_EQ(2, (int)theApp.m_arrThumbs.GetSize());
}

TEST_F(ScanFixture, AStopIsReportedAsAStop)
{
    // Seen at the first file: that file has its browser entry but no found-file record.
    theApp.m_bScanForBrowser = 1;
    theApp.m_bCancelScan = 1;
    CFolderScanner s;
    s.m_bSubfolders = 1;
    EXPECT_FALSE(s.Scan(root.c_str(), "*.jpg"));
    EXPECT_EQ(1, (int)theApp.m_arrThumbs.GetSize());
    EXPECT_TRUE(s.m_vecFiles.empty());
    // Seen between folders of the walk, where the root has nothing to list.
    CFolderScanner t;
    t.m_bSubfolders = 1;
    EXPECT_FALSE(t.Scan(root.c_str(), "*.none"));
    EXPECT_TRUE(t.m_vecFolders.size() < 5u);
    // Stopped during the collected folders.
    theApp.m_bCancelScan = 0;
    CFolderScanner u;
    u.m_bSubfolders = 1;
    ASSERT_TRUE(u.Scan(root.c_str(), ""));
    theApp.m_bCancelScan = 1;
    EXPECT_FALSE(u.ScanCollectedFolders("*.mp3"));
}

TEST_F(ScanFixture, ReadersSeeWholeRecordsWhileTheScanAppends)
{
    for (int i = 0; i < 300; i++) Touch(root + "/many/f" + std::to_string(i) + ".jpg");
    theApp.m_bScanForBrowser = 1;
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!done.load()) {
            INT_PTR n = theApp.m_arrThumbs.GetSize();
            for (INT_PTR i = 0; i < n; i++) {
                CThumbItem* p = theApp.m_arrThumbs.GetAt(i);
                if (!p || p->m_strPath.IsEmpty() || p->m_strName.IsEmpty()) bad++;
            }
        }
    });
    CFolderScanner s;
    s.m_bSubfolders = 1;
    EXPECT_TRUE(s.Scan(root.c_str(), "*.jpg"));
    done = true;
    reader.join();
    EXPECT_EQ(0, bad.load());
    EXPECT_EQ(303, (int)theApp.m_arrThumbs.GetSize());     // 300, a.JPG, IMG_0001.JPG, link.jpg
}

struct StripCase { const char* pszIn; const char* pszOut; };
void PrintTo(const StripCase& c, std::ostream* os)
{
    *os << "\"" << c.pszIn << "\" to \"" << c.pszOut << "\"";
}
class StripTrailingSlash : public ::testing::TestWithParam<StripCase> {};
TEST_P(StripTrailingSlash, CutsSeparatorsAtTheEnd)
{
    CString s = GetParam().pszIn;
    CFolderScanner::StripTrailingSlash(s);
    EXPECT_EQ(CString(GetParam().pszOut), s);
}
INSTANTIATE_TEST_SUITE_P(Paths, StripTrailingSlash, ::testing::Values(
    StripCase{"D:\\", "D:"},
    StripCase{"/home/pics//", "/home/pics"},
    StripCase{"/home/pics/  ", "/home/pics"},
    StripCase{"/home/pics", "/home/pics"},
    StripCase{"/", ""},
    StripCase{"", ""}),
    [](const auto& info) { return CaseName(info.param.pszIn); });
