// Finding files: names the code page cannot spell are listed so that they open again, inside
// folders named the same way; a search path holding a NUL finds nothing.
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/shell/FileFind.h"
#include "tests/support/NativeNames.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

namespace {

std::set<std::string> FindAll(const CString& pattern)
{
    std::set<std::string> found;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return found;
    do found.insert(fd.cFileName); while (FindNextFile(h, &fd));
    FindClose(h);
    return found;
}

class FindForeignName : public ::testing::TestWithParam<NativeName> {};

TEST_P(FindForeignName, ListsANameThatOpensItsFile)
{
    TempDir dir;
    const std::string stem = GetParam().stem;
    std::filesystem::create_directories(dir.File(stem));
    WriteFileBytes(dir.File(stem) + "/" + stem + ".jpg", {'p', 'i', 'c'});
    WriteFileBytes(dir.File(stem) + "/plain.txt", {'t'});

    const CString folder = NameFromNative(dir.File(stem));
    const std::set<std::string> found = FindAll(folder + "/*.JPG");
    ASSERT_EQ(1u, found.size());
    const CString name(found.begin()->c_str());
    EXPECT_EQ(NameFromNative(stem + ".jpg"), name);
    CFile f(folder + "/" + name, CFile::modeRead);
    EXPECT_EQ(3u, f.GetLength());
}

INSTANTIATE_TEST_SUITE_P(Foreign, FindForeignName, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

TEST(FindFirstFile, APathWithANulFindsNothing)
{
    TempDir dir;
    WriteFileBytes(dir.File("a.vnt"), {'x'});
    // Cut at the NUL, the folder would be the one that holds a.vnt.
    const std::string whole = dir.Path() + "/" + std::string(1, '\0') + "elsewhere/*.vnt";
    EXPECT_EQ(std::set<std::string>{"a.vnt"}, FindAll(CString((dir.Path() + "/*.vnt").c_str())));
    EXPECT_TRUE(FindAll(CString(whole.data(), (int)whole.size())).empty());
}

} // namespace
