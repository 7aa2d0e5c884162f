// The user's standard folders as the desktop names them: a documents folder named in a script
// Windows-1252 lacks comes back as a path that reaches it.
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/shell/ShellFolders.h"
#include "tests/support/NativeNames.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

class ForeignDocumentsFolder : public ::testing::TestWithParam<NativeName> {};

TEST_P(ForeignDocumentsFolder, IsMadeAndNamedWhole)
{
    TempDir home;
    const std::string docs = home.File(GetParam().stem);
    std::filesystem::create_directories(home.File("config"));
    std::ofstream(home.File("config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"" << docs << "\"\n";
    ScopedEnv config("XDG_CONFIG_HOME", home.File("config"));

    char path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(NameFromNative(docs), CString(path));
    EXPECT_TRUE(std::filesystem::is_directory(docs));
    CAtomicFile f;
    ASSERT_TRUE(f.Open(CString(path) + "/Default1.vnt"));
    f.Write("vnt", 3);
    f.Commit();
    EXPECT_TRUE(std::filesystem::exists(docs + "/Default1.vnt"));
}

// Qt reads the desktop's folder names as UTF-8, so only those it can name are asked of it.
std::vector<NativeName> Utf8Names()
{
    std::vector<NativeName> names;
    for (const NativeName& n : ForeignNames())
        if (n.bUtf8) names.push_back(n);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Foreign, ForeignDocumentsFolder, ::testing::ValuesIn(Utf8Names()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
