// The CD-ROM drive list: the names on the info file's "drive name:" line, checked word by word,
// and only devices that answer as CD-ROMs; whatever the file holds, nothing else is opened and
// nothing breaks.
#include "platform/cdrom/CDRom.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Fixture(const char* pszName)
{
    return std::string(VINTRELLO_FIXTURES) + "/cdrom/" + pszName;
}

std::string Joined(const CStringArray& arr)
{
    std::string s;
    for (INT_PTR i = 0; i < arr.GetSize(); i++) s += (i ? " " : "") + std::string(arr[i].GetString());
    return s;
}

struct NamesCase { const char* pszName; std::string text; std::string names; };
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.pszName; }

class CDDriveNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CDDriveNames, AreThePlainWordsOfTheDriveNameLine)
{
    const NamesCase& c = GetParam();
    CStringArray names;
    names.Add("left over");
    AfxParseCDDriveNames(c.text.data(), c.text.size(), names);
    EXPECT_EQ(c.names, Joined(names));
}

INSTANTIATE_TEST_SUITE_P(InfoText, CDDriveNames, ::testing::Values(
    NamesCase{"OneDrive", "drive name:\t\tsr0\ndrive speed:\t\t48\n", "sr0"},
    NamesCase{"InNumberingOrder", "drive name:\tsr10\tsr2\tsr1\n", "sr1 sr2 sr10"},
    NamesCase{"EachOnce", "drive name:\tsr0 sr0\ndrive name:\tsr0\n", "sr0"},
    NamesCase{"WithoutTheLastNewline", "drive name:\thdc", "hdc"},
    NamesCase{"CarriageReturns", "drive name:\tsr0\r\n", "sr0"},
    NamesCase{"NoDriveLine", "CD-ROM information\ndrive speed:\t48\n", ""},
    NamesCase{"OtherCase", "Drive name:\tsr0\n", ""},
    NamesCase{"NotAtTheLineStart", " drive name:\tsr0\n", ""},
    NamesCase{"PathsAreNoNames", "drive name:\t../../etc/passwd\t/dev/sda\tsr0\n", "sr0"},
    NamesCase{"NameOfThirtyTwo", "drive name:\t" + std::string(32, 'a') + "\n", std::string(32, 'a')},
    NamesCase{"NameTooLong", "drive name:\t" + std::string(33, 'a') + "\n", ""},
    NamesCase{"ZeroByteInAName", std::string("drive name:\tsr\0x sr1\n", 20), "sr1"},
    NamesCase{"LineLongerThanTheTable", "drive name:\tsr0" + std::string(5000, ' ') + "\n", ""},
    NamesCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(CDDriveNames, OfTheKernelsTableOfTwoDrives)
{
    CStringArray names;
    const std::vector<uint8_t> text = ReadFileBytes(Fixture("info-two-drives"));
    ASSERT_FALSE(text.empty());
    AfxParseCDDriveNames((const char*)text.data(), text.size(), names);
    EXPECT_EQ("sr0 sr1", Joined(names));
}

// Writes a temporary info file; removed again at the end of the test.
class InfoFile
{
public:
    explicit InfoFile(const std::string& bytes)
    {
        char path[] = "/tmp/vintrello-cdinfo-XXXXXX";
        const int fd = mkstemp(path);
        if (fd >= 0) {
            m_path = path;
            size_t n = 0;
            while (n < bytes.size()) {
                const ssize_t w = write(fd, bytes.data() + n, bytes.size() - n);
                if (w <= 0) break;
                n += (size_t)w;
            }
            close(fd);
        }
    }
    ~InfoFile() { if (!m_path.empty()) std::remove(m_path.c_str()); }
    const char* Path() const { return m_path.c_str(); }
private:
    std::string m_path;
};

TEST(CDDrives, OnlyDevicesThatAnswerAsCDRomsAreListed)
{
    CStringArray devices;
    devices.Add("left over");
    // /dev/null and /dev/zero open but are no CD-ROMs; the path is never opened at all.
    EXPECT_EQ(0, AfxListCDDrives(Fixture("info-not-cdroms").c_str(), devices));
    EXPECT_EQ(0, devices.GetSize());
    EXPECT_EQ(0, AfxListCDDrives((std::string(VINTRELLO_FIXTURES) + "/cdrom/missing").c_str(), devices));
    EXPECT_EQ(0, AfxListCDDrives(VINTRELLO_FIXTURES, devices));         // a folder
    EXPECT_EQ(0, AfxListCDDrives(nullptr, devices));
    // The machine's own list: device paths only.
    AfxListCDDrives(CDROM_INFO_FILE, devices);
    for (INT_PTR i = 0; i < devices.GetSize(); i++) EXPECT_EQ(0, devices[i].Find("/dev/")) << devices[i].GetString();
}

TEST(CDDrives, GarbageAndHugeLinesGiveNoDrivesAndNoHarm)
{
    std::mt19937 gen(120);
    std::string garbage(200000, '\0');
    for (char& ch : garbage) ch = (char)(gen() & 0xFF);
    CStringArray devices;
    EXPECT_EQ(0, AfxListCDDrives(InfoFile(garbage).Path(), devices));
    // One line far beyond the limit, of names the table would take.
    std::string huge = "drive name:";
    while (huge.size() < 3000000) huge += "\tnull";
    EXPECT_EQ(0, AfxListCDDrives(InfoFile(huge).Path(), devices));
    // A table whose drive line comes after more than the limit of other lines.
    std::string late;
    while (late.size() < 100000) late += "drive speed:\t48\n";
    late += "drive name:\tnull\n";
    EXPECT_EQ(0, AfxListCDDrives(InfoFile(late).Path(), devices));
    EXPECT_EQ(0, devices.GetSize());
}

} // namespace
