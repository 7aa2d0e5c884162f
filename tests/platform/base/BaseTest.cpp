// The base types where the program relies on the platform's exact behaviour.
#include "platform/base/CRuntime.h"
#include "platform/base/Collections.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/Geometry.h"
#include "platform/base/private/QtString.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <climits>
#include <filesystem>

TEST(CStringPieces, ClampLikeTheFramework)
{
    CString s("Front Cover");
    EXPECT_EQ(s.Mid(6), "Cover");
    EXPECT_EQ(s.Mid(6, 100), "Cover");
    EXPECT_EQ(s.Mid(50), "");
    // A negative start counts as 0 and the length stays 5, giving "Front"; taking the 3 off the
    // length as well would give only "Fr".
    EXPECT_EQ(s.Mid(-3, 5), "Front");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Right(5), "Cover");
    EXPECT_EQ(s.Find('o'), 2);
    EXPECT_EQ(s.Find('o', 3), 7);
    EXPECT_EQ(s.Find("Cover"), 6);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.ReverseFind('o'), 7);
    // The result is the number of replacements, not the new length, which is 8 here.
    EXPECT_EQ(CString("a``b`").Replace("`", "--"), 3);
    EXPECT_EQ(CString("Disc 1").CompareNoCase("DISC 1"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    // The string has 11 characters, so 10 is the last valid index and the length itself is
    // refused.
    EXPECT_THROW(s.GetAt(11), CInvalidArgException);
    CString t("  pad \t");
    EXPECT_EQ(t.Trim(), "pad");
}

TEST(Cp1252, EveryByteSurvivesUnicodeAndBack)
{
    // Zero is left out because it ends a C string. The range includes values such as 0x81 that
    // Windows-1252 assigns no character, and these must survive the round trip too.
    std::string all;
    for (int i = 1; i < 256; ++i) all += (char)i;
    CString bytes(all);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(FromQString(ToQString(bytes)), bytes);
    EXPECT_EQ(ToQString(CString("\x80")), QString(QChar(0x20AC)));
    EXPECT_EQ(FromQString(QString::fromUtf8("\xE2\x80\x9C" "x" "\xE2\x80\x9D")), CString("\x93x\x94"));
    EXPECT_EQ(FromQString(QString(QChar(0x4E2D))), CString("?"));   // no such character
}

TEST(CRuntime, TextToIntTakesLeadingDigits)
{
    // Scanning stops at the first character that is not a digit, and text without a leading number
    // gives 0, just as "0" would. Values beyond the int range stop at INT_MAX or INT_MIN instead
    // of wrapping.
    struct { const char* text; int value; } cases[] = {
        {"12abc", 12}, {"  -7", -7}, {"+5", 5}, {"abc", 0}, {"", 0}, {"1,5", 1},
        {"2147483647", INT_MAX}, {"99999999999", INT_MAX}, {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(CRuntime, ScanFloatIsAFloatScan)
{
    float f = -1;
    ASSERT_TRUE(ScanFloat("1.15", &f));
    // The product is a double, about 1149.99998, and the cast cuts it to 1149. Multiplying by
    // 1000.0f would round to 1150 first.
    EXPECT_EQ((int)(f * 1000.0), 1149);   // the float 1.15 is a little below 1.15
    ASSERT_TRUE(ScanFloat(" 4.625 in", &f));
    EXPECT_EQ((int)(f * 1000.0), 4625);
    // A failed scan must leave the target alone, and the 4 further on in the text is not searched
    // for.
    f = 3;
    EXPECT_FALSE(ScanFloat("in 4", &f));
    EXPECT_EQ(f, 3.0f);
}

TEST(CRuntime, IntToTextRadixes)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-32000), "-32000");
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToText(255, 16), "ff");
    // Radix 16 shows the 32-bit pattern without a sign, whereas radix 10 keeps the minus.
    EXPECT_EQ(IntToText(-1, 16), "ffffffff");
}

TEST(Collections, IndexesAreChecked)
{
    CStringArray a;
    a.Add("x");
    EXPECT_THROW(a[1], CInvalidArgException);
    EXPECT_THROW(a.RemoveAt(0, 2), CInvalidArgException);
    // Storing at index 3 of a one-element array grows it to four, with elements 1 and 2 filling
    // the gap.
    a.SetAtGrow(3, "y");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3], "y");
    CWordArray w;
    EXPECT_THROW(w.GetAt(-1), CInvalidArgException);
}

TEST(Geometry, RectanglesFollowThePlatform)
{
    CRect r(10, 10, 20, 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(20, 15)));
    CRect i;
    // The two share only the edge x = 20, which lies outside r, so the result is cleared and the
    // call answers FALSE.
    EXPECT_FALSE(i.IntersectRect(&r, CRect(20, 0, 30, 30)));
    EXPECT_TRUE(i.IsRectNull());
    EXPECT_TRUE(i.IntersectRect(&r, CRect(15, 0, 30, 12)));
    EXPECT_EQ(i, CRect(15, 10, 20, 12));
    CRect u;
    // An empty rectangle adds nothing; counting its corner would stretch the union to (0, 0, 20,
    // 20).
    u.UnionRect(&r, CRect(0, 0, 0, 0));
    EXPECT_EQ(u, r);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFile)
{
    TempDir dir;
    std::string path = dir.File("settings.ini");
    WriteFileBytes(path, {'o', 'l', 'd'});
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        // "new" stays within the limit of 4 bytes, but "data" would bring the total to 7 and must
        // throw. The setting is static, so it has to be lifted with -1 before other files are
        // written.
        CAtomicFile::FailWritesAfterForTesting(4);
        f.Write("new", 3);
        EXPECT_THROW(f.Write("data", 4), CFileException);
        CAtomicFile::FailWritesAfterForTesting(-1);
        f.Abort();
    }
    // This reads after f is destroyed, so the destructor must not replace the old file either.
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        f.Write("fresh", 5);
        f.Commit();
    }
    EXPECT_EQ(ReadFileBytes(path).size(), 5u);
    // No temporary files are left beside it.
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) { (void)e; ++n; }
    EXPECT_EQ(n, 1);
    CFileException e;
    CFile missing;
    // The directory is what is missing here, yet the expected cause is still fileNotFound.
    EXPECT_FALSE(missing.Open(dir.File("none/x").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

// A caller that swallows a failed write (as an archive's destructor does when it flushes) and
// then finishes the file must not rename the cut file over the old one.
TEST(AtomicFile, FinishingAfterAFailedWriteKeepsTheOldFileAndSaysSo)
{
    for (bool bByClose : {false, true}) {
        SCOPED_TRACE(bByClose ? "Close" : "Commit");
        TempDir dir;
        std::string path = dir.File("labels.ini");
        WriteFileBytes(path, {'o', 'l', 'd'});
        CAtomicFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        f.Write("new", 3);
        CAtomicFile::FailWritesAfterForTesting(4);
        try { f.Write("data", 4); } catch (const CFileException&) {}
        // With the limit lifted before the file is finished, only a failure remembered by f can
        // make Close or Commit throw.
        CAtomicFile::FailWritesAfterForTesting(-1);
        try {
            if (bByClose) f.Close();
            else f.Commit();
            ADD_FAILURE() << "the cut file was taken";
        } catch (const CFileException& e) {
            EXPECT_EQ(CFileException::diskFull, e.m_cause);
        }
        EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
        // f is still alive during this count, so the failed finish itself must have removed the
        // temporary file.
        int n = 0;
        for (auto& entry : std::filesystem::directory_iterator(dir.Path())) { (void)entry; ++n; }
        EXPECT_EQ(1, n);
    }
}
