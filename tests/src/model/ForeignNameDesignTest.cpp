// A design and its picture named in a script Windows-1252 lacks, or with bytes that are not
// UTF-8: the picture loads, the design is saved, opened again and titled under its own name,
// and no other file appears beside it. A path cut short by a NUL is never written.
#include "platform/base/Cp1252.h"
#include "tests/src/model/DesignTestSupport.h"
#include "tests/support/NativeNames.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class ForeignNameDesign : public ::testing::TestWithParam<NativeName> {};

TEST_P(ForeignNameDesign, IsSavedOpenedAndTitledUnderItsOwnName)
{
    const std::string stem = GetParam().stem;
    DesignFixture f;
    f.Blank();
    const std::string folder = f.m_dir.File(stem);
    fs::create_directories(folder);
    const std::string picture = folder + "/" + stem + ".jpg";
    WriteFileBytes(picture, ReadFileBytes(FixturePath("quad.jpg")));
    CRichChild* photo = f.AddPicture("Photo", NameFromNative(picture).Std());
    ASSERT_TRUE(photo->m_pImage && photo->m_pImage->IsValid());
    EXPECT_EQ(RGB(0xF0, 0, 0), photo->m_pImage->GetPixelColor(5, 5) & 0xF0F0F0);   // red, as JPEG keeps it

    const std::string design = folder + "/" + stem + ".vnt";
    CFileDialog::QueueAnswerForTesting(IDOK, NameFromNative(design));
    ASSERT_TRUE(f.m_doc->OnFileSaveAs());
    EXPECT_EQ((std::set<std::string>{stem + ".jpg", stem + ".vnt"}), Entries(folder));
    EXPECT_EQ(NameFromNative(design), f.m_doc->GetPathName());
    EXPECT_EQ(NameFromNative(stem + ".vnt"), f.m_doc->GetTitle());
    EXPECT_EQ(NameFromNative(folder + "/"), theApp.m_settings.m_strLastSaveFolder);

    // Saved again under the same name, it replaces that file and makes no other.
    const std::vector<uint8_t> first = ReadFileBytes(design);
    f.m_view->FindObject("Photo")->m_strName = "Renamed";
    f.m_doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(f.m_doc->OnFileSave());
    EXPECT_NE(first, ReadFileBytes(design));
    EXPECT_EQ((std::set<std::string>{stem + ".jpg", stem + ".vnt"}), Entries(folder));

    DesignFixture g;
    g.Blank();
    CFileDialog::QueueAnswerForTesting(IDOK, NameFromNative(design));
    g.m_doc->OnFileOpen();
    EXPECT_TRUE(g.m_doc->m_boxes.empty()) << g.m_doc->m_boxes.front();
    EXPECT_EQ(NameFromNative(design), g.m_doc->GetPathName());
    EXPECT_EQ(NameFromNative(stem + ".vnt"), g.m_doc->GetTitle());
    EXPECT_EQ(NameFromNative(folder + "/"), theApp.m_settings.m_strLastOpenFolder);
    CRichChild* back = g.m_view->FindObject("Renamed");
    ASSERT_NE(nullptr, back);
    ASSERT_TRUE(back->m_pImage && back->m_pImage->IsValid());
    EXPECT_EQ(40, back->m_pImage->GetWidth());
}

INSTANTIATE_TEST_SUITE_P(Foreign, ForeignNameDesign, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

// A labels folder read from a damaged settings file with a NUL inside: cut at the NUL it
// would name another file, which the default design must not replace.
TEST(DesignPathWithNul, SaveAsDefaultWritesNothing)
{
    DesignFixture f;
    f.Blank();
    const std::string victim = f.m_dir.File("victim.vnt");
    WriteFileBytes(victim, {'o', 'l', 'd'});
    const std::string folder = victim + std::string(1, '\0') + "/elsewhere";
    theApp.m_settings.m_strLabelsFolder = CString(folder.data(), (int)folder.size());
    EXPECT_FALSE(f.m_doc->OnFileSaveAsDefault());
    EXPECT_EQ(ReadFileBytes(victim), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ((std::set<std::string>{"labels", "program", "victim.vnt"}), Entries(f.m_dir.Path()));
    ASSERT_FALSE(f.m_doc->m_boxes.empty());
    EXPECT_EQ("Error saving the default file.", f.m_doc->m_boxes.back());
}

} // namespace
