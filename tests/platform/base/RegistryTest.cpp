/*
 * Exercises the registry calls against text files in the format of Registry Editor exports, one
 * for the current user and one for the machine. Each test runs on a fixture that points the XDG
 * configuration variables at a temporary folder and names the application, so the layer finds its
 * files there. A test then either writes a file and reads it through key handles, or changes keys
 * through handles and compares the file's bytes. The user's file is read and written; the
 * machine's is only read. Tests that need a fresh load close their handles and call Reopen first.
 */
#include "platform/base/Registry.h"
#include "platform/base/File.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Names the application whose hive files the registry uses, and puts the old name back after.
class ScopedAppName
{
public:
    // RegSetApplicationName hands back the name it replaces, so one call both sets the new name
    // and saves the old. Scopes may nest, since each restores what it found; a null name is passed
    // on as it is.
    explicit ScopedAppName(const char* pszName) : m_strOld(RegSetApplicationName(pszName)) {}
    ~ScopedAppName() { RegSetApplicationName(m_strOld); }
    ScopedAppName(const ScopedAppName&) = delete;
    ScopedAppName& operator=(const ScopedAppName&) = delete;

private:
    CString m_strOld;
};

// Makes every write of the atomic file fail after some bytes, as on a full disk, for its life.
class ScopedWriteFailure
{
public:
    // Takes the number of bytes that may still be written before failure; the destructor passes -1
    // to lift the limit. It does not bring back an earlier limit, so an inner scope would also end
    // the failure of an outer one.
    explicit ScopedWriteFailure(long long nBytes) { CAtomicFile::FailWritesAfterForTesting(nBytes); }
    ~ScopedWriteFailure() { CAtomicFile::FailWritesAfterForTesting(-1); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

// Each test gets its own user and system configuration folders, and an application named
// "LabelMaker", whose files live in folders named "labelmaker".
class RegistryTest : public ::testing::Test
{
protected:
    // XDG_CONFIG_DIRS is a colon-separated list. The tests put a file only under sys2, so finding
    // the machine's profile means going past sys1, which has none.
    RegistryTest()
        : m_envUser("XDG_CONFIG_HOME", m_dir.File("user")),
          m_envSystem("XDG_CONFIG_DIRS", m_dir.File("sys1") + ":" + m_dir.File("sys2")),
          m_appName("LabelMaker")
    {
    }

    std::string UserFile() const { return m_dir.File("user/labelmaker/registry.reg"); }
    std::string SystemFile() const { return m_dir.File("sys2/labelmaker/registry.reg"); }

    // Installs a system profile file in the second system folder.
    void WriteSystemFile(const std::string& text)
    {
        // Nothing else makes these folders. The call does nothing when they exist, so a test can
        // replace the file as often as it likes.
        std::filesystem::create_directories(m_dir.File("sys2/labelmaker"));
        WriteFileBytes(SystemFile(), std::vector<uint8_t>(text.begin(), text.end()));
    }

    void WriteUserFile(const std::string& text)
    {
        std::filesystem::create_directories(m_dir.File("user/labelmaker"));
        WriteFileBytes(UserFile(), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // A missing file reads as an empty string, because the error code overload of file_size does
    // not throw. Binary mode keeps carriage returns and high bytes as they are, which the
    // byte-for-byte comparisons rely on.
    std::string ReadUserFile() const
    {
        std::error_code ec;
        const auto nSize = std::filesystem::file_size(UserFile(), ec);
        if (ec) return std::string();
        std::ifstream in(UserFile(), std::ios::binary);
        std::string text((size_t)nSize, '\0');
        in.read(&text[0], (std::streamsize)text.size());
        return text;
    }

    // Makes the layer read the user file again, as a new run of the program would.
    void Reopen()
    {
        // Opening a key while the variable names another folder makes the layer turn to that
        // folder's file; when the scope ends the path changes back, and the next call has to load
        // the user file afresh. There is no file in the other folder, so the open normally fails
        // and h stays null.
        ScopedEnv elsewhere("XDG_CONFIG_HOME", m_dir.File("elsewhere"));
        HKEY h = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &h);
        if (h) RegCloseKey(h);
    }

    // The names of the files in the user's profile folder.
    std::vector<std::string> UserFolderFiles() const
    {
        // The iterator throws if the folder is missing and gives names in no fixed order, so
        // callers should expect a single name or sort the result.
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(m_dir.File("user/labelmaker")))
            names.push_back(e.path().filename().string());
        return names;
    }

    // The order of these members matters: the environment paths are built from m_dir, so it must
    // come first. Destruction runs backwards, putting the old name and variables back while m_dir
    // still exists.
    TempDir m_dir;
    ScopedEnv m_envUser, m_envSystem;
    ScopedAppName m_appName;
};

std::string QueryText(HKEY h, const char* name, LONG* pResult = nullptr)
{
    char buf[261] = {};
    DWORD nSize = sizeof buf, nType = 0;
    LONG r = RegQueryValueEx(h, name, nullptr, &nType, (LPBYTE)buf, &nSize);
    if (pResult) *pResult = r;
    return r == ERROR_SUCCESS && nType == REG_SZ ? std::string(buf) : std::string("<none>");
}

DWORD QueryNumber(HKEY h, const char* name, LONG* pResult = nullptr)
{
    // The starting value is one that no test expects, so a failed query cannot pass for a good
    // number. The type is not checked; any value of up to four bytes would be taken.
    DWORD v = 0xDEADBEEF, nSize = 4, nType = 0;
    LONG r = RegQueryValueEx(h, name, nullptr, &nType, (LPBYTE)&v, &nSize);
    if (pResult) *pResult = r;
    return v;
}

} // namespace

TEST_F(RegistryTest, UserValuesSurviveANewRunAndAreWrittenAsRegistryEditorText)
{
    // Four values cover the forms the writer has: quoted text with escapes, a number, raw bytes,
    // and text that does not fit on one line. The test checks the file first, then loads it again
    // and checks the values.
    HKEY h = nullptr;
    DWORD disp = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorvik\\Vintrello\\Settings",
                                            0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                                            nullptr, &h, &disp));
    EXPECT_EQ((DWORD)REG_CREATED_NEW_KEY, disp);
    const char text[] = "C:\\Labels \"mine\" \xE9";
    DWORD number = 0x105;
    const BYTE bytes[] = {0x2C, 0x00, 0xFF};
    // The size includes the terminating NUL, as REG_SZ data does; the quoted form in the file
    // leaves it out.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "Folder", 0, REG_SZ, (const BYTE*)text, sizeof text));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "Count", 0, REG_DWORD, (const BYTE*)&number, 4));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "Placement", 0, REG_BINARY, bytes, sizeof bytes));
    // A quoted value must stay on one line, so text with a line break is written as hex(1), the
    // number of REG_SZ, and its five bytes: 61,0d,0a,62 and the NUL 00.
    const char twoLines[] = "a\r\nb";
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "Lines", 0, REG_SZ, (const BYTE*)twoLines, sizeof twoLines));
    RegCloseKey(h);

    // Every key on the path gets its own section, parents first, even those without values.
    // Backslashes and quotes are escaped, the byte E9 stays a single byte, and 0x105 is padded to
    // eight digits.
    EXPECT_EQ("REGEDIT4\n"
              "\n[HKEY_CURRENT_USER\\Software]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Quorvik]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Quorvik\\Vintrello]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Quorvik\\Vintrello\\Settings]\n"
              "\"Folder\"=\"C:\\\\Labels \\\"mine\\\" \xE9\"\n"
              "\"Count\"=dword:00000105\n"
              "\"Placement\"=hex:2c,00,ff\n"
              "\"Lines\"=hex(1):61,0d,0a,62,00\n",
              ReadUserFile());

    Reopen();
    // Key and value names match without regard to case; the spelling here differs from the one
    // stored on purpose.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "software\\QUORVIK\\vintrello\\settings",
                                          0, KEY_READ, &h));
    EXPECT_EQ(text, QueryText(h, "folder"));
    EXPECT_EQ(0x105u, QueryNumber(h, "COUNT"));
    BYTE got[8] = {};
    // The size goes in as the room in the buffer, 8, and comes out as the length of the data, 3.
    DWORD nSize = sizeof got, nType = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Placement", nullptr, &nType, got, &nSize));
    EXPECT_EQ((DWORD)REG_BINARY, nType);
    EXPECT_EQ(3u, nSize);
    EXPECT_EQ(0, memcmp(bytes, got, 3));
    EXPECT_EQ("a\r\nb", QueryText(h, "Lines"));
    RegCloseKey(h);

    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorvik\\Vintrello\\Settings",
                                            0, nullptr, 0, KEY_READ, nullptr, &h, &disp));
    EXPECT_EQ((DWORD)REG_OPENED_EXISTING_KEY, disp);
    // Opened for reading only: no writes through this handle.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueEx(h, "Count", 0, REG_DWORD, (const BYTE*)&number, 4));
    RegCloseKey(h);
}

TEST_F(RegistryTest, QueriesReportSizesShortBuffersAndMissingValues)
{
    WriteUserFile("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n\"Name\"=\"abcdef\"\r\n");
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &h));
    DWORD nSize = 0, nType = 0;
    // With no buffer the call succeeds and reports only the size: six letters and the NUL make 7.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Name", nullptr, &nType, nullptr, &nSize));
    EXPECT_EQ(7u, nSize);
    char small[4] = {'x', 'x', 'x', 'x'};
    nSize = sizeof small;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(h, "Name", nullptr, &nType, (LPBYTE)small, &nSize));
    EXPECT_EQ(7u, nSize);
    EXPECT_EQ('x', small[0]);   // nothing is written into a buffer that is too small
    LONG r = 0;
    QueryText(h, "Missing", &r);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, r);
    RegCloseKey(h);

    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &h));
    // h still held the closed handle before this open; a failed open must set it to null, so that
    // a caller cannot go on using the stale one.
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey((HKEY)(ULONG_PTR)0x1234));
    EXPECT_EQ(ERROR_INVALID_HANDLE,
              RegQueryValueEx((HKEY)(ULONG_PTR)0x1234, "Name", nullptr, nullptr, nullptr, &nSize));
}

TEST_F(RegistryTest, MachineKeyComesFromTheSystemProfileFileAndIsReadOnly)
{
    HKEY h = nullptr;
    // No system folder has a file yet. The opens after WriteSystemFile must succeed, so the layer
    // may not remember that the file was missing.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &h));
    EXPECT_TRUE(RegMachineHivePath().IsEmpty());

    // Mixes good lines with ones to be passed over. A bad number loses only its own value, an
    // unknown line is skipped, the backslash joins the two Blob lines into four bytes, and @ is
    // the default value, which is queried by an empty name.
    WriteSystemFile("REGEDIT4\n"
                    "; an export from an earlier installation\n"
                    "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
                    "\"NotMine\"=\"x\"\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvik\\Vintrello]\n"
                    "\"Units\"=\"Millimeters\"\n"
                    "\"BrowseFilter\"=dword:00000105\n"
                    "\"Broken\"=dword:xyz\n"
                    "garbage line\n"
                    "\"Blob\"=hex:01,02,\\\n"
                    "  03,04\n"
                    "@=\"default\"\n");
    EXPECT_EQ(SystemFile(), std::string(RegMachineHivePath()));
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &h));
    EXPECT_EQ("Millimeters", QueryText(h, "Units"));
    EXPECT_EQ(261u, QueryNumber(h, "BrowseFilter"));
    LONG r = 0;
    QueryNumber(h, "Broken", &r);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, r);
    BYTE blob[8];
    DWORD nSize = sizeof blob;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Blob", nullptr, nullptr, blob, &nSize));
    EXPECT_EQ(4u, nSize);
    EXPECT_EQ(4, blob[3]);
    EXPECT_EQ("default", QueryText(h, ""));
    DWORD v = 1;
    // This handle was opened with KEY_READ. The checks further down ask for write access to the
    // machine root itself and are refused as well, for an existing key and for a new one.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueEx(h, "Units", 0, REG_DWORD, (const BYTE*)&v, 4));
    RegCloseKey(h);

    // The user's section of that file is no part of the machine's keys.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Elsewhere", 0, KEY_READ, &h));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Elsewhere", 0, KEY_READ, &h));
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_WRITE, &h));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0,
                                                  KEY_ALL_ACCESS, nullptr, &h, nullptr));
}

TEST_F(RegistryTest, ReadsTheUnicodeExportOfACurrentRegistryEditor)
{
    // The text starts with a byte-order mark and is held as UTF-16. Its bytes are written below as
    // they lie in memory, two for each unit and without the terminator, which gives the
    // little-endian form on a little-endian host.
    std::u16string text = u"\xFEFFWindows Registry Editor Version 5.00\r\n\r\n"
                          u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvik\\Vintrello]\r\n"
                          u"\"lastDrive\"=\"D: Caf\u00e9 \u20ac\"\r\n";
    std::filesystem::create_directories(m_dir.File("sys2/labelmaker"));
    const uint8_t* p = (const uint8_t*)text.data();
    WriteFileBytes(SystemFile(),
                   std::vector<uint8_t>(p, p + text.size() * 2));
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &h));
    EXPECT_EQ("D: Caf\xE9 \x80", QueryText(h, "lastDrive"));   // as Windows-1252 bytes
    RegCloseKey(h);
}

TEST_F(RegistryTest, KeysAreListedAndDeletedLeafFirst)
{
    HKEY h = nullptr, hChild = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\App", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &h, nullptr));
    // Toolbars must come before Toolbars\Bar0 only for the order of the list; the nested key is
    // there to show that enumeration gives direct children alone.
    for (const char* name : {"Recent File List", "Toolbars", "Toolbars\\Bar0"}) {
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(h, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                &hChild, nullptr));
        RegCloseKey(hChild);
    }
    std::vector<std::string> names;
    char buf[64];
    for (DWORD i = 0;; ++i) {
        // The length is both input and output: the buffer's size going in, the name's length
        // without its NUL coming out. It has to be set again on every turn, or a short name would
        // shrink the room for the next.
        DWORD n = sizeof buf;
        if (RegEnumKeyEx(h, i, buf, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        EXPECT_EQ(strlen(buf), n);
        names.push_back(buf);
    }
    EXPECT_EQ((std::vector<std::string>{"Recent File List", "Toolbars"}), names);

    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(h, "Toolbars"));   // it still has Bar0
    // The path is taken relative to h and may have several parts. Once Bar0 is gone Toolbars has
    // no children left, and the same deletion that was refused above succeeds.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(h, "Toolbars\\Bar0"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(h, "toolbars"));
    DWORD v = 7;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "File1", 0, REG_DWORD, (const BYTE*)&v, 4));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(h, "file1"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(h, "file1"));
    RegCloseKey(h);
    // Loading the file again shows that the deletions reached the disk and not just the keys in
    // memory.
    Reopen();
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\App\\Toolbars", 0, KEY_READ, &h));
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\App\\Recent File List", 0, KEY_READ, &h));
    RegCloseKey(h);
}

TEST_F(RegistryTest, AFailedWriteIsReportedNotHidden)
{
    // The configuration folder lies under a plain file, so nothing can be written there.
    WriteFileBytes(m_dir.File("plain"), {'x'});
    // A folder cannot be made below a plain file, whoever runs the test, so this failure does not
    // depend on permissions as the next test does.
    ScopedEnv blocked("XDG_CONFIG_HOME", m_dir.File("plain/config"));
    HKEY h = nullptr;
    EXPECT_EQ(ERROR_WRITE_FAULT, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, nullptr, 0,
                                                KEY_ALL_ACCESS, nullptr, &h, nullptr));
    EXPECT_EQ(nullptr, h);
}

TEST_F(RegistryTest, AFailedWriteLeavesTheFileAsItWas)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root: folder permissions do not stop writes";
    WriteUserFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Keep]\n\"A\"=\"1\"\n");
    HKEY h = nullptr;
    // The key is opened while the folder is still writable, so that the value change below is the
    // only step that can fail.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, KEY_ALL_ACCESS, &h));
    // Read and execute still allow the profile to be reached and read, but no new file can be
    // created beside it, which the atomic write needs.
    std::filesystem::permissions(m_dir.File("user/labelmaker"), std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::owner_exec);
    const char v[] = "2";
    LONG r = RegSetValueEx(h, "A", 0, REG_SZ, (const BYTE*)v, sizeof v);
    // Permissions come back before anything is checked, so the temporary folder can be emptied
    // even when a check fails; the result waits in r until then.
    std::filesystem::permissions(m_dir.File("user/labelmaker"), std::filesystem::perms::owner_all);
    RegCloseKey(h);
    EXPECT_EQ(ERROR_WRITE_FAULT, r);
    EXPECT_EQ("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Keep]\n\"A\"=\"1\"\n", ReadUserFile());
}

TEST_F(RegistryTest, DamagedProfileFilesAreReadAsFarAsTheyMakeSense)
{
    const std::string good = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvik\\Vintrello]\n"
                             "\"Units\"=\"Millimeters\"\n\"Blob\"=hex(7):41,00,\\\n  42,00,00\n"
                             "\"BrowseFilter\"=dword:00000105\n\"Escaped\"=\"a\\\\b\\\"c\"\n";
    // Every cut of a good file, and some bytes no editor writes; nothing may read past a line.
    std::vector<std::string> files;
    // The end is included, so the cuts run from an empty file to the whole one and break every
    // header, escape, number and continuation at each of its bytes.
    for (size_t n = 0; n <= good.size(); ++n) files.push_back(good.substr(0, n));
    // An unclosed quote, empty list items, a type that is not hexadecimal, a number of nine
    // digits, and section headers that are unfinished or empty.
    files.push_back(good + "\"Open=\"no end\n\"X\"=hex:1,2,3,,\n\"Y\"=hex(zz):00\n\"Z\"=dword:123456789\n[\n[]\n");
    std::string noise;
    // 7919 is odd, so any 256 steps in a row give each byte value once, NUL and line ends among
    // them: 0, 239, 222 and so on. The noise is the same on every run.
    for (int i = 0; i < 2000; ++i) noise += (char)((i * 7919) % 256);
    files.push_back(noise);
    files.push_back(std::string("\xFF\xFE", 2) + "x");           // a byte-order mark and half a character
    for (const std::string& text : files) {
        WriteSystemFile(text);
        HKEY h = nullptr;
        // Many of these files hold no such key, and that is a fair answer. What counts is that
        // loading and querying end normally, and that each new file is noticed by the next open.
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &h) != ERROR_SUCCESS)
            continue;
        for (const char* name : {"Units", "Blob", "BrowseFilter", "Escaped", "X", "Y", "Z", "Open"}) {
            BYTE buf[300];
            DWORD n = sizeof buf;
            RegQueryValueEx(h, name, nullptr, nullptr, buf, &n);
            // n is either left alone or set to the size of the value, and no value in these files
            // comes near 300 bytes. A larger size would mean the reader ran past its line.
            EXPECT_LE(n, sizeof buf);
        }
        RegCloseKey(h);
    }
    WriteSystemFile(good);
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &h));
    EXPECT_EQ("a\\b\"c", QueryText(h, "Escaped"));
    BYTE blob[8];
    DWORD n = sizeof blob, type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Blob", nullptr, &type, blob, &n));
    EXPECT_EQ((DWORD)REG_MULTI_SZ, type);
    // The continued line adds to the first: 41,00 and 42,00,00 make five bytes, "A" and "B" each
    // with a NUL and one more to end the list. Type 7 is REG_MULTI_SZ.
    EXPECT_EQ(5u, n);
    RegCloseKey(h);
}

TEST_F(RegistryTest, HiveFilesLiveInAFolderNamedForTheApplication)
{
    EXPECT_EQ(UserFile(), std::string(RegUserHivePath()));
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Mine", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &h, nullptr));
    RegCloseKey(h);
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile()));
    WriteSystemFile("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mine]\n");
    EXPECT_EQ(SystemFile(), std::string(RegMachineHivePath()));
    {
        // Another program's profile is another folder: this one's keys are not there.
        ScopedAppName other("Other Program");
        // The folder name is the application's name in lower case, with its space kept.
        EXPECT_EQ(m_dir.File("user/other program/registry.reg"), std::string(RegUserHivePath()));
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Mine", 0, KEY_READ, &h));
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Mine", 0, KEY_READ, &h));
    }
    // With no name, or one that would leave the configuration folder, there is no file at all.
    for (const char* pszName : {(const char*)nullptr, "", ".", "..", "../elsewhere", "a/b"}) {
        SCOPED_TRACE(pszName ? pszName : "(none)");
        ScopedAppName none(pszName);
        EXPECT_TRUE(RegUserHivePath().IsEmpty());
        EXPECT_TRUE(RegMachineHivePath().IsEmpty());
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Mine", 0, KEY_READ, &h));
        // Opening only finds nothing, but creating needs a file to write to, so it reports a write
        // fault and gives no handle.
        EXPECT_EQ(ERROR_WRITE_FAULT, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Stray", 0, nullptr, 0,
                                                    KEY_ALL_ACCESS, nullptr, &h, nullptr));
        EXPECT_EQ(nullptr, h);
    }
    // Walks the whole temporary tree, so a file made by any of the refused names would show up
    // wherever it landed. Sorting is needed because the iterator has no fixed order.
    std::vector<std::string> made;
    for (auto& e : std::filesystem::recursive_directory_iterator(m_dir.Path()))
        if (e.is_regular_file()) made.push_back(e.path().lexically_relative(m_dir.Path()).string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ((std::vector<std::string>{"sys2/labelmaker/registry.reg", "user/labelmaker/registry.reg"}), made);
    // The scopes have put "LabelMaker" back, and its key is found again, untouched by the names
    // tried in between.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Mine", 0, KEY_READ, &h));
    RegCloseKey(h);
}

namespace {

// The Software key has no section of its own here, while the layer writes one for every parent.
// Saving even unchanged data would therefore alter the text, and the byte comparison would catch
// it.
const char kKeepFile[] = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Keep]\n\"A\"=\"1\"\n"
                         "\n[HKEY_CURRENT_USER\\Software\\Keep\\Old]\n";

// One change to the Keep key of kKeepFile, and what the key must look like when the change
// was refused.
struct FailedChange
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* pszName;
    // Runs twice on the same handle, first refused and then allowed, so it must work again after a
    // failure. It returns the registry call's own result.
    std::function<LONG(HKEY)> change;
    // Looks through the handle that made the change, and so checks the keys in memory; the file is
    // compared separately.
    std::function<void(HKEY)> expectUnchanged;
};

void PrintTo(const FailedChange& c, std::ostream* os) { *os << c.pszName; }

LONG SetText(HKEY h, const char* name, const char* text)
{
    // The added one counts the terminating NUL.
    return RegSetValueEx(h, name, 0, REG_SZ, (const BYTE*)text, (DWORD)strlen(text) + 1);
}

// Every failure to open counts as absent, whatever its cause. The handle is closed again, so the
// check leaves nothing open.
bool HasSubKey(HKEY h, const char* name)
{
    HKEY hSub = nullptr;
    if (RegOpenKeyEx(h, name, 0, KEY_READ, &hSub) != ERROR_SUCCESS) return false;
    RegCloseKey(hSub);
    return true;
}

// RegistryTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegistryWriteFailure : public RegistryTest, public ::testing::WithParamInterface<FailedChange> {};

} // namespace

// On a full disk the temporary file cannot be written: the profile keeps every byte, no
// temporary file is left beside it, the call says so, and the change is not kept either.
TEST_P(RegistryWriteFailure, LeavesTheFileByteForByteAndKeepsNoChange)
{
    const FailedChange& c = GetParam();
    WriteUserFile(kKeepFile);
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, KEY_ALL_ACCESS, &h));
    {
        // The header line alone takes 9 bytes and the first section passes 16, so the write starts
        // and then breaks off partway. The scope must end before the change is tried again below.
        ScopedWriteFailure full(16);
        EXPECT_EQ(ERROR_WRITE_FAULT, c.change(h));
    }
    EXPECT_EQ(kKeepFile, ReadUserFile());
    EXPECT_EQ((std::vector<std::string>{"registry.reg"}), UserFolderFiles());
    c.expectUnchanged(h);
    // Once there is room again the same change is written.
    EXPECT_EQ(ERROR_SUCCESS, c.change(h));
    EXPECT_NE(kKeepFile, ReadUserFile());
    RegCloseKey(h);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, RegistryWriteFailure, ::testing::Values(
    FailedChange{"SetValue", [](HKEY h) { return SetText(h, "A", "2"); },
                 [](HKEY h) { EXPECT_EQ("1", QueryText(h, "A")); }},
    FailedChange{"NewValue", [](HKEY h) { return SetText(h, "B", "2"); },
                 [](HKEY h) { EXPECT_EQ("<none>", QueryText(h, "B")); }},
    FailedChange{"DeleteValue", [](HKEY h) { return RegDeleteValue(h, "A"); },
                 [](HKEY h) { EXPECT_EQ("1", QueryText(h, "A")); }},
    FailedChange{"NewKey",
                 [](HKEY h) {
                     HKEY hNew = nullptr;
                     LONG r = RegCreateKeyEx(h, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hNew, nullptr);
                     // A refused create leaves hNew null, so there is a handle to close only after
                     // success.
                     if (hNew) RegCloseKey(hNew);
                     return r;
                 },
                 [](HKEY h) { EXPECT_FALSE(HasSubKey(h, "New")); }},
    FailedChange{"DeleteKey", [](HKEY h) { return RegDeleteKey(h, "Old"); },
                 [](HKEY h) { EXPECT_TRUE(HasSubKey(h, "Old")); }}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(RegistryTest, LaterLinesReplaceAndDeleteEarlierValuesInTheirPlace)
{
    // In file order: "a" replaces "A" in first place and brings its own spelling, "B"=- removes
    // "b", "C" follows, and the later "b" is new and goes after it. The last section names the
    // same key in another case, so "D" joins the end of the first one.
    WriteUserFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Keep]\n"
                  "\"A\"=\"1\"\n\"b\"=\"2\"\n\"a\"=\"3\"\n\"B\"=-\n\"C\"=\"4\"\n\"b\"=\"5\"\n"
                  "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"x\"\n"
                  "\n[HKEY_CURRENT_USER\\software\\keep]\n\"D\"=\"6\"\n");
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, KEY_ALL_ACCESS, &h));
    EXPECT_EQ("3", QueryText(h, "A"));
    EXPECT_EQ("5", QueryText(h, "B"));
    // Unlike a later line in the file, a value set through a handle keeps the stored name: "c"
    // changes the data of "C".
    ASSERT_EQ(ERROR_SUCCESS, SetText(h, "c", "7"));      // keeps its place and its spelling
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValue(h, "d"));
    ASSERT_EQ(ERROR_SUCCESS, SetText(h, "D", "8"));      // back at the end
    RegCloseKey(h);
    EXPECT_EQ("REGEDIT4\n"
              "\n[HKEY_CURRENT_USER\\Software]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Keep]\n"
              "\"a\"=\"3\"\n\"C\"=\"7\"\n\"b\"=\"5\"\n\"D\"=\"8\"\n"
              "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"x\"\n",
              ReadUserFile());
}

TEST_F(RegistryTest, AProfileFileOverTheLimitIsNeitherReadNorWritten)
{
    // A good file with one long value that brings it to the limit, and then one byte more.
    std::string text = std::string(kKeepFile) + "\"Pad\"=\"\"\n";
    // Inserts before the closing quote and line feed, the last two characters, exactly as many
    // letters as are missing. The file is then at the limit to the byte, which still counts as
    // readable.
    text.insert(text.size() - 2, REG_MAX_HIVE_FILE - text.size(), 'x');
    ASSERT_EQ(REG_MAX_HIVE_FILE, text.size());
    WriteUserFile(text);
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, KEY_ALL_ACCESS, &h));
    EXPECT_EQ("1", QueryText(h, "A"));
    EXPECT_FALSE(RegHiveTooLarge(HKEY_CURRENT_USER));
    // A change that would make the file too large to be read again is refused.
    const std::string big(300, 'y');
    EXPECT_EQ(ERROR_WRITE_FAULT, SetText(h, "Big", big.c_str()));
    EXPECT_EQ("<none>", QueryText(h, "Big"));
    RegCloseKey(h);
    // Compared as a plain condition, so a failure does not print two texts of the size limit.
    EXPECT_TRUE(text == ReadUserFile());

    // One empty line changes no key but puts the file a byte over, so only its size can be the
    // reason for what follows.
    text += "\n";
    WriteUserFile(text);
    EXPECT_TRUE(RegHiveTooLarge(HKEY_CURRENT_USER));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, KEY_READ, &h));
    // The refusal differs from a failed write: the keys on disk were not loaded, and saving over
    // them would lose them all.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Keep", 0, nullptr, 0,
                                                  KEY_ALL_ACCESS, nullptr, &h, nullptr));
    EXPECT_EQ(nullptr, h);
    EXPECT_TRUE(text == ReadUserFile());
    EXPECT_EQ((std::vector<std::string>{"registry.reg"}), UserFolderFiles());

    // The system's file is held to the same limit.
    EXPECT_FALSE(RegHiveTooLarge(HKEY_LOCAL_MACHINE));
    std::string system = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mine]\n";
    WriteSystemFile(system + std::string(REG_MAX_HIVE_FILE, '\n'));
    EXPECT_TRUE(RegHiveTooLarge(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Mine", 0, KEY_READ, &h));
}

// A file of many values in one key and many keys of one value each: an index by name reads it
// in a moment, where a search per line would take minutes even for this size.
TEST_F(RegistryTest, AProfileOfManyEntriesIsReadInLinearTime)
{
    const int nValues = 60000, nKeys = 20000;
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Many]\n";
    // The data is the index modulo 10, so v59999 holds 9. The last value and the last key are the
    // ones queried, which shows that the whole file was taken in.
    for (int i = 0; i < nValues; ++i) text += "\"v" + std::to_string(i) + "\"=dword:" + std::to_string(i % 10) + "\n";
    for (int i = 0; i < nKeys; ++i)
        text += "\n[HKEY_CURRENT_USER\\Software\\Keys\\k" + std::to_string(i) + "]\n\"x\"=\"" + std::to_string(i) + "\"\n";
    WriteUserFile(text);
    // The clock covers the first open alone, which has to load the file; building and writing the
    // text is already done.
    const auto t0 = std::chrono::steady_clock::now();
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Many", 0, KEY_READ, &h));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(9u, QueryNumber(h, "V59999"));
    RegCloseKey(h);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Keys\\K19999", 0, KEY_READ, &h));
    EXPECT_EQ("19999", QueryText(h, "x"));
    RegCloseKey(h);
    EXPECT_LT(seconds, 15.0);   // generous for the sanitizers; a quadratic read takes far longer
}
