// Where the layer finds the program and its resource files: names from the executable's own
// path, and one search for the resource folder, in which the environment's folder wins over the
// one the program fixed, which wins over "res" beside the executable or one folder up.
#include "platform/base/ResourceDir.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace {

TEST(ProgramFolder, NamesComeFromTheExecutable)
{
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(exe.parent_path().string(), AfxGetProgramFolder().Std());
    EXPECT_EQ("test_platform_base", AfxGetProgramName().Std());
    EXPECT_EQ("TEST_PLATFORM_BASE_RES_DIR", AfxGetResourceFolderVariable().Std());
}

enum class Source { Environment, Fixed, Search };

struct FolderCase
{
    const char* pszName;
    const char* pszEnv;         // null: the variable is not set
    bool bFixed;                // SetResourceFolder was called
    Source expect;
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ResourceFolder : public ::testing::TestWithParam<FolderCase>
{
protected:
    void TearDown() override { SetResourceFolder(nullptr); }
    TempDir m_env, m_fixed;
};

TEST_P(ResourceFolder, TakesTheFirstOfEnvironmentFixedAndSearch)
{
    const FolderCase& c = GetParam();
    std::optional<ScopedEnv> env;
    if (c.pszEnv) env.emplace(AfxGetResourceFolderVariable().GetString(), *c.pszEnv ? m_env.Path() : std::string());
    if (c.bFixed) SetResourceFolder(m_fixed.Path().c_str());
    // The build copies the resource files to res/ one folder above the test programs.
    std::filesystem::path built = std::filesystem::path(AfxGetProgramFolder().Std()) / ".." / "res";
    ASSERT_TRUE(std::filesystem::is_directory(built));
    std::string strExpected = c.expect == Source::Environment ? m_env.Path()
                            : c.expect == Source::Fixed       ? m_fixed.Path()
                                                               : std::filesystem::canonical(built).string();
    EXPECT_EQ(strExpected, AfxGetResourceFolder().Std());
}

INSTANTIATE_TEST_SUITE_P(Sources, ResourceFolder, ::testing::Values(
    FolderCase{"NothingSet", nullptr, false, Source::Search},
    FolderCase{"EmptyVariable", "", false, Source::Search},
    FolderCase{"FixedOnly", nullptr, true, Source::Fixed},
    FolderCase{"EmptyVariableAndFixed", "", true, Source::Fixed},
    FolderCase{"VariableOnly", "set", false, Source::Environment},
    FolderCase{"VariableOverFixed", "set", true, Source::Environment}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
