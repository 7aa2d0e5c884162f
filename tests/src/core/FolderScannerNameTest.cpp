// The folder scanner in a tree whose folders and files are named in scripts Windows-1252 lacks,
// or with bytes that are not UTF-8: every picture and design is listed under a path that
// opens it, in the picture browser too.
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/image/XImage.h"
#include "src/core/FolderScanner.h"
#include "src/core/NembraApp.h"
#include "tests/src/core/ScannerState.h"
#include "tests/support/NativeNames.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

class ScanForeignNames : public ::testing::TestWithParam<NativeName>
{
protected:
    // For a stem S this builds S/S.png, S/S.vnt and S/S/S.JPG, so the foreign name occurs as root,
    // sub-folder and file. The capital extension also has to match the pattern *.jpg.
    void SetUp() override
    {
        const std::string stem = GetParam().stem;
        m_root = m_dir.File(stem);
        fs::create_directories(m_root + "/" + stem);
        m_picture = m_root + "/" + stem + ".png";
        m_deeper = m_root + "/" + stem + "/" + stem + ".JPG";
        m_design = m_root + "/" + stem + ".vnt";
        // Real pictures are copied because the test decodes what the scan lists.
        WriteFileBytes(m_picture, ReadFileBytes(FixturePath("quad.png")));
        WriteFileBytes(m_deeper, ReadFileBytes(FixturePath("quad.jpg")));
        WriteFileBytes(m_design, ReadFileBytes(FixturePath("designs/blank.vnt")));
        // The browser test changes theApp, which outlives the fixture, so the state is reset both
        // before and after each test.
        ResetScannerState();
    }
    void TearDown() override { ResetScannerState(); }
    static std::set<CString> Paths(const CFolderScanner& s)
    {
        // A set makes the comparison independent of the order in which the directory is read.
        std::set<CString> out;
        for (const CFoundFile& f : s.m_vecFiles) out.insert(f.m_strPath);
        return out;
    }

    TempDir m_dir;
    std::string m_root, m_picture, m_deeper, m_design;
};

TEST_P(ScanForeignNames, ListsEachFileUnderAPathThatOpensIt)
{
    CFolderScanner scanner;
    scanner.m_bSubfolders = 1;
    ASSERT_TRUE(scanner.Scan(NameFromNative(m_root), "*.jpg;*.png"));
    // The paths were built from native bytes, while the scanner reports them as CString, so the
    // expected ones are converted first. The design is absent because neither pattern matches it.
    EXPECT_EQ((std::set<CString>{NameFromNative(m_picture), NameFromNative(m_deeper)}), Paths(scanner));
    for (const CFoundFile& f : scanner.m_vecFiles) {
        CxImage image(f.m_strPath, CNembraApp::GetImageFormat(f.m_strPath));
        EXPECT_TRUE(image.IsValid()) << f.m_strPath.GetString();
        // Both source pictures are 40 pixels wide, so one check serves either format.
        EXPECT_EQ(40, image.GetWidth());
    }
    // A folder is listed after the ones below it, which puts the nested folder first and the root
    // last.
    EXPECT_EQ(NameFromNative(m_root + "/" + GetParam().stem), scanner.m_vecFolders.front());

    // New patterns over the folders already collected find the design.
    scanner.ClearFiles();
    ASSERT_TRUE(scanner.ScanCollectedFolders("*.vnt"));
    ASSERT_EQ(1u, scanner.m_vecFiles.size());
    EXPECT_EQ(NameFromNative(m_design), scanner.m_vecFiles[0].m_strPath);
    EXPECT_TRUE(CFile::Exists(scanner.m_vecFiles[0].m_strPath));
}

TEST_P(ScanForeignNames, TheBrowserGetsEachNameWhole)
{
    theApp.m_bScanForBrowser = 1;
    CFolderScanner scanner;
    ASSERT_TRUE(scanner.Scan(NameFromNative(m_root), "*.png"));
    // Sub-folders are not switched on, so the one entry is the picture directly in the root.
    ASSERT_EQ(1, theApp.m_arrThumbs.GetSize());
    const CThumbItem* pItem = theApp.m_arrThumbs.GetAt(0);
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(NameFromNative(GetParam().stem + ".png"), pItem->m_strName);
    EXPECT_EQ(NameFromNative(m_picture), pItem->m_strPath);
}

// The label comes from pszWhat because GoogleTest accepts only ASCII letters, digits and
// underscores in test names, which rules out the stems themselves.
INSTANTIATE_TEST_SUITE_P(Foreign, ScanForeignNames, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
