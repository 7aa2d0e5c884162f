// File names that Windows-1252 cannot spell travel through CString and back to the same native
// bytes and reach their files; a path holding a NUL is refused.
#include "platform/base/Cp1252.h"
#include "platform/base/Directory.h"
#include "platform/base/File.h"
#include "tests/support/NativeNames.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const CString& s) { return s.Std(); }

// One native name and the CString that carries it.
struct CarriedCase
{
    const char* pszWhat;
    std::string native;
    std::string carried;
};
void PrintTo(const CarriedCase& c, std::ostream* os) { *os << c.pszWhat; }

class NameCarry : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(NameCarry, ConvertsToItsEscapeAndBackToTheSameBytes)
{
    const CarriedCase& c = GetParam();
    EXPECT_EQ(c.carried, Bytes(NameFromNative(c.native)));
    EXPECT_EQ(c.native, NameToNative(CString(c.carried)));
}

INSTANTIATE_TEST_SUITE_P(Names, NameCarry, ::testing::Values(
    CarriedCase{"Ascii", "Default1.vnt", "Default1.vnt"},
    CarriedCase{"Latin1Letter", "Caf\xC3\xA9", "Caf\xE9"},
    CarriedCase{"EuroSign", "\xE2\x82\xAC", "\x80"},                     // the code page's 0x80
    CarriedCase{"Cyrillic", "\xD0\xAF", "\x81" "042F"},                  // Я
    CarriedCase{"Japanese", "\xE3\x83\xA9", "\x81" "30E9"},              // ラ
    CarriedCase{"Emoji", "\xF0\x9F\x8E\xB5", "\x90" "01F3B5"},
    CarriedCase{"LoneByte", "a\xFF" "b", "a\x8D" "FFb"},
    CarriedCase{"CutSequence", "\xC3(", "\x8D" "C3("},
    CarriedCase{"Overlong", "\xC0\xAF", "\x8D" "C0\x8D" "AF"},          // an overlong "/"
    CarriedCase{"Surrogate", "\xED\xA0\x80", "\x8D" "ED\x8D" "A0\x8D" "80"},
    // The undefined bytes' own characters are escaped, so a name that spells an escape after
    // one of them still means what it says.
    CarriedCase{"SpellsAnEscape", "\xC2\x81" "042F", "\x81" "0081042F"},
    CarriedCase{"EachUndefinedByte", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                "\x81" "008D\x81" "008F\x81" "0090\x81" "009D"}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

TEST(NameCarry, ForeignNamesRoundTripWhole)
{
    for (const NativeName& n : ForeignNames()) {
        SCOPED_TRACE(n.pszWhat);
        CString carried = NameFromNative(n.stem);
        EXPECT_EQ(n.stem, NameToNative(carried));
        EXPECT_EQ(std::string::npos, carried.Std().find('?'));
        EXPECT_EQ(std::string::npos, carried.Std().find('\0'));
    }
}

TEST(NameCarry, AnythingElseIsTheCodePagesOwnText)
{
    // Lower-cased digits mean the same character; a cut or out-of-range escape is no escape,
    // and never yields a NUL.
    EXPECT_EQ("\xD0\xAF", NameToNative(CString("\x81" "042f")));
    EXPECT_EQ("\xC2\x81" "04", NameToNative(CString("\x81" "04")));
    EXPECT_EQ("\xC2\x81" "0000", NameToNative(CString("\x81" "0000")));
    EXPECT_EQ("\xC2\x8D" "00", NameToNative(CString("\x8D" "00")));
    EXPECT_EQ("\xC2\x90" "110000", NameToNative(CString("\x90" "110000")));
    EXPECT_EQ("\xC2\x81" "D800", NameToNative(CString("\x81" "D800")));
    // Every byte of ordinary text converts as the code page gives it.
    for (int b = 1; b < 256; ++b) {
        char ch = (char)b;
        EXPECT_EQ(Cp1252ToUtf8(CString(&ch, 1)), NameToNative(CString(&ch, 1))) << "byte " << b;
    }
}

class NamedFile : public ::testing::TestWithParam<NativeName> {};

TEST_P(NamedFile, IsWrittenReadRenamedAndRemovedUnderItsOwnName)
{
    TempDir dir;
    const std::string stem = GetParam().stem;
    const CString folder = NameFromNative(dir.File(stem));
    ASSERT_TRUE(CreateDirectory(folder, nullptr));
    EXPECT_TRUE(fs::is_directory(dir.File(stem)));

    const CString path = folder + "/" + NameFromNative(stem + ".vnt");
    const std::string native = dir.File(stem) + "/" + stem + ".vnt";
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(path));
        f.Write("design", 6);
        f.Commit();
    }
    EXPECT_EQ(ReadFileBytes(native), (std::vector<uint8_t>{'d', 'e', 's', 'i', 'g', 'n'}));
    EXPECT_TRUE(CFile::Exists(path));
    {
        CFile f(path, CFile::modeRead);
        char buf[8] = {};
        EXPECT_EQ(6u, f.Read(buf, sizeof buf));
        EXPECT_EQ(path, f.GetFilePath());
    }
    const CString renamed = folder + "/" + NameFromNative(stem + " 2.vnt");
    CFile::Rename(path, renamed);
    EXPECT_FALSE(fs::exists(native));
    EXPECT_TRUE(fs::exists(native.substr(0, native.size() - 4) + " 2.vnt"));
    CFile::Remove(renamed);
    EXPECT_TRUE(fs::is_empty(dir.File(stem)));
    EXPECT_TRUE(CreateDirectoryPath(folder + "/" + NameFromNative(stem) + "/" + NameFromNative(stem)));
    EXPECT_TRUE(fs::is_directory(dir.File(stem) + "/" + stem + "/" + stem));
}

INSTANTIATE_TEST_SUITE_P(Foreign, NamedFile, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

// A path that a NUL would cut short to another file's name.
struct NulCase
{
    const char* pszWhat;
    bool bThrowsOrFills;                // reports a CFileException (the others answer FALSE)
    // True when the call succeeded; cut is the path up to the NUL, an existing file.
    std::function<bool(const CString& path, const CString& cut, CFileException& e)> call;
};
void PrintTo(const NulCase& c, std::ostream* os) { *os << c.pszWhat; }

class NulInPath : public ::testing::TestWithParam<NulCase> {};

TEST_P(NulInPath, IsRefusedAndNeverCut)
{
    TempDir dir;
    const std::string cut = dir.File("victim.vnt");
    WriteFileBytes(cut, {'o', 'l', 'd'});
    const std::string whole = cut + std::string(1, '\0') + "/../Default1.vnt";
    CString path(whole.data(), (int)whole.size());
    ASSERT_EQ((int)whole.size(), path.GetLength());

    CFileException e;
    EXPECT_FALSE(GetParam().call(path, CString(cut.c_str()), e));
    if (GetParam().bThrowsOrFills) {
        EXPECT_EQ(CFileException::badPath, e.m_cause);
    }
    EXPECT_EQ(ReadFileBytes(cut), (std::vector<uint8_t>{'o', 'l', 'd'}));
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
    EXPECT_EQ(std::vector<std::string>{"victim.vnt"}, names);
}

bool Caught(const std::function<void()>& f, CFileException& e)
{
    try { f(); } catch (const CFileException& x) { e = x; return false; }
    return true;
}

// The same path with the part before the NUL naming a folder that does not exist yet.
CString MissingBeforeNul(const CString& path, const CString& cut)
{
    return cut + "d" + path.Mid(cut.GetLength());
}

INSTANTIATE_TEST_SUITE_P(FileCalls, NulInPath, ::testing::Values(
    NulCase{"OpenForReading", true, [](const CString& p, const CString&, CFileException& e) {
        CFile f; return f.Open(p, CFile::modeRead, &e) == TRUE; }},
    NulCase{"OpenToCreate", true, [](const CString& p, const CString&, CFileException& e) {
        CFile f; return f.Open(p, CFile::modeCreate | CFile::modeWrite, &e) == TRUE; }},
    NulCase{"Construct", true, [](const CString& p, const CString&, CFileException& e) {
        return Caught([&] { CFile f(p, CFile::modeCreate | CFile::modeWrite); }, e); }},
    NulCase{"AtomicFile", true, [](const CString& p, const CString&, CFileException& e) {
        CAtomicFile f;
        if (!f.Open(p, CFile::modeCreate | CFile::modeWrite, &e)) return false;
        f.Write("new", 3);
        f.Commit();
        return true; }},
    NulCase{"Remove", true, [](const CString& p, const CString&, CFileException& e) {
        return Caught([&] { CFile::Remove(p); }, e); }},
    NulCase{"RenameFrom", true, [](const CString& p, const CString& cut, CFileException& e) {
        return Caught([&] { CFile::Rename(p, cut + ".bak"); }, e); }},
    NulCase{"RenameOnto", true, [](const CString& p, const CString& cut, CFileException& e) {
        return Caught([&] { CFile::Rename(cut, p); }, e); }},
    NulCase{"Exists", false, [](const CString& p, const CString&, CFileException&) {
        return CFile::Exists(p) == TRUE; }},
    NulCase{"CreateDirectory", false, [](const CString& p, const CString& cut, CFileException&) {
        return CreateDirectory(MissingBeforeNul(p, cut), nullptr) == TRUE; }},
    NulCase{"CreateDirectoryPath", false, [](const CString& p, const CString& cut, CFileException&) {
        return CreateDirectoryPath(MissingBeforeNul(p, cut)) == TRUE; }}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

} // namespace
