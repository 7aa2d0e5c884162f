// The clipboard over the desktop's: text in the code page with its line ends made the
// platform's, pictures as images for other programs and exact bytes for this one, registered
// formats as their own MIME types, and the open, empty and close protocol.
#include "platform/window/Clipboard.h"
#include "platform/image/XImage.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each test starts and ends with an empty desktop clipboard and the program's clipboard shut.
class ClipboardTest : public ::testing::Test
{
protected:
    ClipboardTest() { QGuiApplication::clipboard()->clear(); }
    ~ClipboardTest() override
    {
        CloseClipboard();
        QGuiApplication::clipboard()->clear();
    }

    static HGLOBAL Block(const std::vector<BYTE>& bytes)
    {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }
    static std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }
    // Puts one format as one command does.
    static void Put(UINT uFormat, const std::vector<BYTE>& bytes)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        EXPECT_NE(nullptr, SetClipboardData(uFormat, Block(bytes)));
        ASSERT_TRUE(CloseClipboard());
    }
    // What one command reads of a format; "none" when it is not offered.
    static std::vector<BYTE> Get(UINT uFormat, bool* pOffered = nullptr)
    {
        std::vector<BYTE> out;
        EXPECT_TRUE(OpenClipboard(nullptr));
        HGLOBAL h = GetClipboardData(uFormat);
        if (pOffered) *pOffered = h != nullptr;
        if (h) {
            const BYTE* p = (const BYTE*)GlobalLock(h);
            out.assign(p, p + GlobalSize(h));
            GlobalUnlock(h);
        }
        EXPECT_TRUE(CloseClipboard());
        return out;
    }
};

struct DesktopTextCase { const char* pszName; QString strDesktop; std::string strText; };
void PrintTo(const DesktopTextCase& c, std::ostream* os) { *os << c.pszName << ": " << c.strDesktop.toStdString(); }

class DesktopTextToProgram : public ClipboardTest, public ::testing::WithParamInterface<DesktopTextCase> {};

TEST_P(DesktopTextToProgram, EveryLineEndIsTheProgramsAndTheTextEndsWithZero)
{
    const DesktopTextCase& c = GetParam();
    QGuiApplication::clipboard()->setText(c.strDesktop);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    std::vector<BYTE> expected = Bytes(c.strText);
    expected.push_back(0);
    EXPECT_EQ(HexBytes(expected), HexBytes(Get(CF_TEXT)));
}

INSTANTIATE_TEST_SUITE_P(Texts, DesktopTextToProgram, ::testing::Values(
    DesktopTextCase{"LineFeeds", "one\ntwo\n", "one\r\ntwo\r\n"},
    DesktopTextCase{"CarriageReturnLineFeeds", "one\r\ntwo", "one\r\ntwo"},
    DesktopTextCase{"LoneCarriageReturns", "one\rtwo\r\rthree", "one\r\ntwo\r\n\r\nthree"},
    DesktopTextCase{"LineFeedThenCarriageReturn", "a\n\rb", "a\r\n\r\nb"},
    DesktopTextCase{"CodePage", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac 5 \xe2\x80\x93"), "caf\xe9 \x80 5 \x96"},
    DesktopTextCase{"Unmapped", QString::fromUtf8("\xd0\x96"), "?"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ClipboardTest, ProgramTextReachesTheDesktopInUnicodeWithItsLineFeeds)
{
    Put(CF_TEXT, Bytes(std::string("Caf\xe9\r\nline two\rend\0junk", 23)));
    EXPECT_EQ(QString::fromUtf8("Caf\xc3\xa9\nline two\nend"), QGuiApplication::clipboard()->text());
    // And back as it went, up to its zero.
    EXPECT_EQ(HexBytes(Bytes(std::string("Caf\xe9\r\nline two\r\nend\0", 20))), HexBytes(Get(CF_TEXT)));
}

// A 3 x 2 picture: red, green, blue over white, black, grey.
std::vector<BYTE> QuadDib()
{
    std::vector<BYTE> dib(40 + 2 * 12, 0);
    dib[0] = 40; dib[4] = 3; dib[8] = 2; dib[12] = 1; dib[14] = 24;
    const BYTE rows[2][9] = {{255, 255, 255, 0, 0, 0, 128, 128, 128},   // bottom row, BGR
                             {0, 0, 255, 0, 255, 0, 255, 0, 0}};
    for (int y = 0; y < 2; ++y) std::memcpy(&dib[40 + 12 * y], rows[y], 9);
    return dib;
}

TEST_F(ClipboardTest, APictureIsAnImageForOthersAndItsOwnBytesForTheProgram)
{
    Put(CF_DIB, QuadDib());
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(pData && pData->hasImage());
    const QImage image = qvariant_cast<QImage>(pData->imageData());
    ASSERT_EQ(QSize(3, 2), image.size());
    EXPECT_EQ(qRgb(255, 0, 0), image.pixel(0, 0) | 0xFF000000u);
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(2, 0) | 0xFF000000u);
    EXPECT_EQ(qRgb(128, 128, 128), image.pixel(2, 1) | 0xFF000000u);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(HexBytes(QuadDib()), HexBytes(Get(CF_DIB)));
}

TEST_F(ClipboardTest, AnImageFromAnotherProgramIsAPackedBitmapOverWhite)
{
    QImage image(2, 3, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));                   // transparent shows white
    image.setPixel(0, 0, qRgb(10, 20, 30));          // the top left
    image.setPixel(1, 2, qRgb(200, 100, 50));        // the bottom right
    QGuiApplication::clipboard()->setImage(image);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const std::vector<BYTE> dib = Get(CF_DIB);
    ASSERT_EQ(40u + 3 * 8, dib.size());              // rows of 6 bytes padded to 8
    CxImage picture;
    ASSERT_TRUE(picture.CreateFromDib(dib.data(), dib.size()));
    EXPECT_EQ(2, picture.GetWidth());
    EXPECT_EQ(3, picture.GetHeight());
    EXPECT_EQ(24, picture.GetBpp());
    EXPECT_EQ(RGB(10, 20, 30), picture.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(200, 100, 50), picture.GetPixelColor(1, 2));
    EXPECT_EQ(RGB(255, 255, 255), picture.GetPixelColor(1, 1));
}

TEST_F(ClipboardTest, ARegisteredFormatTravelsUnderItsOwnTypeWithTheOthersOfItsCommand)
{
    const UINT uFormat = RegisterClipboardFormat("ClipboardTestRecord");
    const std::vector<BYTE> record = {0x05, 'T', 'i', 't', 'l', 'e', 0x00, 0xFF};
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(nullptr, SetClipboardData(uFormat, Block(record)));
    ASSERT_NE(nullptr, SetClipboardData(CF_TEXT, Block(Bytes(std::string("Title", 6)))));
    ASSERT_TRUE(CloseClipboard());

    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, pData);
    const QByteArray bytes = pData->data("application/x-ClipboardTestRecord");
    EXPECT_EQ(HexBytes(record), HexBytes(std::vector<BYTE>(bytes.begin(), bytes.end())));
    EXPECT_EQ("Title", pData->text());
    EXPECT_TRUE(IsClipboardFormatAvailable(uFormat));
    EXPECT_EQ(HexBytes(record), HexBytes(Get(uFormat)));

    // The next command's payload replaces the whole of it.
    Put(CF_TEXT, Bytes(std::string("x", 2)));
    EXPECT_FALSE(IsClipboardFormatAvailable(uFormat));
    bool bOffered = true;
    Get(uFormat, &bOffered);
    EXPECT_FALSE(bOffered);
}

TEST_F(ClipboardTest, OneWindowAtATimeAndNothingWithoutOpening)
{
    // A block the clipboard refused stays the caller's.
    HGLOBAL hRefused = Block(Bytes("refused"));
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, hRefused));
    EXPECT_EQ(nullptr, GetClipboardData(CF_TEXT));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(nullptr, SetClipboardData(0x7777, hRefused));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(nullptr, GlobalFree(hRefused));

    // Emptied and closed with nothing set leaves the desktop's clipboard empty.
    QGuiApplication::clipboard()->setText("before");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // Opened and closed only, it keeps what it had.
    QGuiApplication::clipboard()->setText("kept");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ("kept", QGuiApplication::clipboard()->text());
}

} // namespace
