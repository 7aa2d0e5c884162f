/*
 * Exercises CxImage end to end: pictures are decoded from fixture files, encoded again, damaged on
 * purpose and drawn through a device context. Bytes loads a fixture, a CxImage decodes it under an
 * explicit format code, and ExpectQuadrants or single pixel checks compare colours at known
 * places. Settings such as the JPEG scale and the frame are made before Decode because they steer
 * it. Files written along the way go into a TempDir of the test's own. The resource folder is
 * shared by the whole process, so the test that changes it puts it back.
 */
#include "platform/image/XImage.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

struct Rgb { int r, g, b; };

// The quadrant pictures: red top left, green top right, blue bottom left, white bottom right.
void ExpectQuadrants(const CxImage& img, int tol, const std::string& what)
{
    // The probes sit at the middle of each quadrant, away from the borders where JPEG loss or icon
    // scaling mixes colours. A 40 x 30 picture is read at (10,7), (30,7), (10,22) and (30,22).
    const int w = img.GetWidth(), h = img.GetHeight();
    struct Probe { int x, y; Rgb c; } probes[] = {
        {w / 4, h / 4, {255, 0, 0}}, {3 * w / 4, h / 4, {0, 255, 0}},
        {w / 4, 3 * h / 4, {0, 0, 255}}, {3 * w / 4, 3 * h / 4, {255, 255, 255}}};
    // EXPECT rather than ASSERT, so all four corners are reported: which ones are wrong tells a
    // flipped picture from one with swapped channels.
    for (const Probe& p : probes) {
        COLORREF c = img.GetPixelColor(p.x, p.y);
        EXPECT_NEAR(GetRValue(c), p.c.r, tol) << what << " at " << p.x << "," << p.y;
        EXPECT_NEAR(GetGValue(c), p.c.g, tol) << what << " at " << p.x << "," << p.y;
        EXPECT_NEAR(GetBValue(c), p.c.b, tol) << what << " at " << p.x << "," << p.y;
    }
}

std::vector<BYTE> Bytes(const std::string& fixture)
{
    std::vector<uint8_t> v = ReadFileBytes(FixturePath(fixture));
    return std::vector<BYTE>(v.begin(), v.end());
}

// One fixture and what it must decode to. tol is the difference allowed in each colour channel, 0
// where the format keeps colours exactly.
struct DecodeCase { const char* file; int type; int width; int height; int tol; };
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; without it a failing case is printed as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.file << " as format " << c.type << ", " << c.width << " x " << c.height << " within " << c.tol;
}

class DecodeFixture : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFixture, GivesThePictureImageMagickWrote)
{
    const DecodeCase& c = GetParam();
    std::vector<BYTE> data = Bytes(c.file);
    CxImage img;
    // ASSERT, because the size and pixels of a picture that failed to decode say nothing. The
    // decoder's own message goes into the failure text.
    ASSERT_TRUE(img.Decode(data.data(), data.size(), c.type)) << c.file << ": " << img.GetLastError();
    EXPECT_EQ(c.width, img.GetWidth());
    EXPECT_EQ(c.height, img.GetHeight());
    EXPECT_EQ(c.type, img.GetType());
    ExpectQuadrants(img, c.tol, c.file);
}

// Variants of one format (interlaced, palette, 4-bit, run-length) expect the same quadrants, so
// each decoding path has to end in the same picture. The icon is 32 x 32 and gets the widest
// tolerance. Case names go through CaseName because GoogleTest does not accept the dot of a file
// name.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeFixture, ::testing::Values(
    DecodeCase{"quad.png", IMAGE_PNG, 40, 30, 0},
    DecodeCase{"quad_interlaced.png", IMAGE_PNG, 40, 30, 0},
    DecodeCase{"quad_palette.png", IMAGE_PNG, 40, 30, 0},
    DecodeCase{"quad.jpg", IMAGE_JPG, 40, 30, 12},
    DecodeCase{"quad.gif", IMAGE_GIF, 40, 30, 0},
    DecodeCase{"quad.tif", IMAGE_TIF, 40, 30, 0},
    DecodeCase{"quad24.bmp", IMAGE_BMP, 40, 30, 0},
    DecodeCase{"quad4.bmp", IMAGE_BMP, 40, 30, 0},
    DecodeCase{"quad_rle8.bmp", IMAGE_BMP, 40, 30, 0},
    DecodeCase{"quad24.pcx", IMAGE_PCX, 40, 30, 0},
    DecodeCase{"quad8.pcx", IMAGE_PCX, 40, 30, 0},
    DecodeCase{"quad.ico", IMAGE_ICO, 32, 32, 40}),
    [](const auto& info) { return CaseName(info.param.file); });

// A format code by name, to name the cases of a format.
std::string FormatName(int type)
{
    // GoogleTest needs names that are unique within the suite and made of letters, digits or
    // underscores, so each code has its own word.
    switch (type) {
    case IMAGE_BMP: return "Bmp";
    case IMAGE_JPG: return "Jpeg";
    case IMAGE_PNG: return "Png";
    case IMAGE_ICO: return "Icon";
    case IMAGE_PCX: return "Pcx";
    case IMAGE_WMF: return "Metafile";
    case IMAGE_GIF: return "Gif";
    case IMAGE_TIF: return "Tiff";
    }
    // A code without a name still gives a valid and distinct one: 99 would become Format99.
    return "Format" + std::to_string(type);
}

// Every encoder's output decodes to the same picture (JPEG within its loss).
class RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(RoundTrip, EncodeThenDecodeKeepsThePicture)
{
    const int type = GetParam();
    std::vector<BYTE> png = Bytes("quad.png");
    CxImage src(png.data(), png.size(), IMAGE_PNG);
    ASSERT_TRUE(src.IsValid());
    // 300 differs from the 96 a picture has by default, so finding it after the round trip shows
    // that the file carried it.
    src.SetXDPI(300);
    src.SetYDPI(300);
    std::vector<BYTE> enc;
    ASSERT_TRUE(src.Encode(enc, type));
    // This constructor decodes at once and has no return value, so success is read from IsValid.
    CxImage back(enc.data(), enc.size(), type);
    ASSERT_TRUE(back.IsValid()) << back.GetLastError();
    ASSERT_EQ(40, back.GetWidth());
    ASSERT_EQ(30, back.GetHeight());
    if (type == IMAGE_JPG) {
        ExpectQuadrants(back, 12, "jpeg");
    } else {
        // ASSERT stops at the first differing pixel; otherwise one broken encoder could print 1200
        // failures.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(src.GetPixelColor(x, y), back.GetPixelColor(x, y)) << x << "," << y;
    }
    // GIF and icon output is not held to the resolution. PNG and BMP store whole pixels per metre:
    // 300 dpi becomes 11811, which converts back to 299.9994, so the result must be rounded, not
    // cut, to give 300.
    if (type != IMAGE_GIF && type != IMAGE_ICO) {
        EXPECT_EQ(300, back.GetXDPI());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values(
    IMAGE_BMP, IMAGE_JPG, IMAGE_PNG, IMAGE_ICO, IMAGE_PCX, IMAGE_GIF, IMAGE_TIF),
    [](const auto& info) { return FormatName(info.param); });

TEST(ImageKitEncode, PalettePicturesStayPalettePictures)
{
    std::vector<BYTE> gif = Bytes("quad.gif");
    CxImage img(gif.data(), gif.size(), IMAGE_GIF);
    ASSERT_EQ(8, img.GetBpp());
    // Only formats that can hold a palette are listed. With tolerance 0, both the indices and the
    // palette order have to survive: a swapped entry would change a whole quadrant.
    for (int type : {IMAGE_BMP, IMAGE_PNG, IMAGE_PCX, IMAGE_GIF, IMAGE_TIF}) {
        std::vector<BYTE> enc;
        ASSERT_TRUE(img.Encode(enc, type)) << type;
        CxImage back(enc.data(), enc.size(), type);
        ASSERT_TRUE(back.IsValid()) << type;
        ExpectQuadrants(back, 0, "palette " + std::to_string(type));
    }
}

TEST(ImageKitEncode, ManyColoursAreQuantisedForGif)
{
    CxImage img;
    ASSERT_TRUE(img.Create(64, 64, 24));
    // Red follows x and green follows y, so all 4096 pixels differ, far more than the 256 entries
    // a GIF palette holds.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.SetPixelColor(x, y, RGB(x * 4, y * 4, (x + y) * 2));
    std::vector<BYTE> enc;
    ASSERT_TRUE(img.Encode(enc, IMAGE_GIF));
    CxImage back(enc.data(), enc.size(), IMAGE_GIF);
    ASSERT_TRUE(back.IsValid());
    EXPECT_LE(back.GetNumColors(), 256);
    // Pixel (40,20) was set to red 160 and green 80; 24 either way leaves room for the nearest
    // palette entry.
    COLORREF c = back.GetPixelColor(40, 20);
    EXPECT_NEAR(160, GetRValue(c), 24);
    EXPECT_NEAR(80, GetGValue(c), 24);
}

TEST(ImageKitEncode, MetafilesAreReadOnly)
{
    CxImage img;
    ASSERT_TRUE(img.Create(4, 4, 24));
    std::vector<BYTE> enc;
    // The refusal must also leave the output empty, so a caller cannot take leftover bytes for a
    // file.
    EXPECT_FALSE(img.Encode(enc, IMAGE_WMF));
    EXPECT_TRUE(enc.empty());
}

// ImageMagick reads what the kit writes, with the right colours in the right places.
TEST(ImageKitEncode, ImageMagickReadsTheKitsFiles)
{
    // The shell returns non-zero when the program is not found, and the test is then skipped
    // rather than failed.
    if (std::system("convert -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    std::vector<BYTE> png = Bytes("quad.png");
    CxImage src(png.data(), png.size(), IMAGE_PNG);
    TempDir dir;
    struct { int type; const char* ext; } kinds[] = {
        {IMAGE_BMP, "bmp"}, {IMAGE_PNG, "png"}, {IMAGE_PCX, "pcx"}, {IMAGE_GIF, "gif"},
        {IMAGE_TIF, "tif"}, {IMAGE_ICO, "ico"}, {IMAGE_JPG, "jpg"}};
    for (auto k : kinds) {
        std::string file = dir.File(std::string("out.") + k.ext);
        ASSERT_TRUE(src.Save(file.c_str(), k.type));
        std::string txt = dir.File("pixel.txt");
        // Bottom left blue, top right green: colours and orientation both.
        std::string fmt;
        // Builds six expressions, red, green and blue for each of two points. Channels run from 0
        // to 1, so each is scaled to 255, and adding 0.5 before int() rounds to the nearest value.
        for (const char* at : {"p{10,22}", "p{30,5}"})
            for (const char* ch : {"r", "g", "b"})
                fmt += std::string("%[fx:int(255*") + at + "." + ch + "+0.5)] ";
        // The single quotes keep the shell from interpreting the braces and brackets of the
        // format. The redirection overwrites pixel.txt on each pass, so no earlier format's
        // numbers remain.
        std::string cmd = "convert '" + file + "' -format '" + fmt + "' info: > '" + txt + "' 2>/dev/null";
        ASSERT_EQ(0, std::system(cmd.c_str())) << k.ext;
        std::ifstream in(txt);
        // -1 cannot come from a valid channel, so empty output does not pass for black.
        int v[6] = {-1, -1, -1, -1, -1, -1};
        for (int& x : v) in >> x;
        const int want[6] = {0, 0, 255, 0, 255, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(want[i], v[i], k.type == IMAGE_JPG ? 12 : 0) << k.ext << " value " << i;
    }
}

TEST(ImageKitAlpha, FlattensOntoWhite)
{
    for (const char* file : {"alpha.png", "alpha_interlaced.png", "alpha32.bmp", "alpha.ico"}) {
        std::string name(file);
        // Anything that is neither .png nor .bmp counts as an icon here; a fixture of another
        // format needs its own branch.
        int type = name.find(".png") != std::string::npos ? IMAGE_PNG
                 : name.find(".bmp") != std::string::npos ? IMAGE_BMP : IMAGE_ICO;
        std::vector<BYTE> data = Bytes(file);
        CxImage img(data.data(), data.size(), type);
        ASSERT_TRUE(img.IsValid()) << file << ": " << img.GetLastError();
        ASSERT_TRUE(img.AlphaIsValid()) << file;
        EXPECT_TRUE(img.IsTransparent());
        // Flattening blends each pixel with white by its opacity and then drops the alpha channel,
        // so AlphaIsValid must turn false.
        img.AlphaFlatten();
        EXPECT_FALSE(img.AlphaIsValid());
        COLORREF half = img.GetPixelColor(5, 5), clear = img.GetPixelColor(15, 5);
        EXPECT_EQ(RGB(255, 255, 255), clear) << file;
        if (type != IMAGE_ICO) {    // an icon's 1-bit mask keeps no half tones
            // Half-opaque (0,128,0) over white, for example, gives 127.5, 191.5, 127.5; the
            // tolerance of 2 covers the rounding.
            EXPECT_NEAR(128, GetRValue(half), 2) << file;
            EXPECT_NEAR(192, GetGValue(half), 2) << file;
            EXPECT_NEAR(128, GetBValue(half), 2) << file;
        }
    }
}

TEST(ImageKitJpeg, DecodesScaledForThumbnails)
{
    std::vector<BYTE> data = Bytes("quad.jpg");
    for (int denom : {2, 4, 8}) {
        CxImage img;
        img.SetJpegScale(denom);
        ASSERT_TRUE(img.Decode(data.data(), data.size(), IMAGE_JPG));
        // A scaled size is rounded up, so a partly filled last block still gives a pixel: at scale
        // 4, 30 rows give (30 + 3) / 4 = 8, not 7.
        EXPECT_EQ((40 + denom - 1) / denom, img.GetWidth()) << denom;
        EXPECT_EQ((30 + denom - 1) / denom, img.GetHeight()) << denom;
    }
}

TEST(ImageKitJpeg, GreyFilesGiveAGreyPalette)
{
    std::vector<BYTE> data = Bytes("gray.jpg");
    CxImage img(data.data(), data.size(), IMAGE_JPG);
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(8, img.GetBpp());
    EXPECT_TRUE(img.IsGrayScale());
    EXPECT_GT(GetRValue(img.GetPixelColor(35, 25)), 240);   // white stays white
}

TEST(ImageKitTiff, SelectsThePage)
{
    std::vector<BYTE> data = Bytes("pages.tif");
    CxImage first(data.data(), data.size(), IMAGE_TIF);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(2, first.GetNumFrames());
    EXPECT_EQ(RGB(255, 0, 0), first.GetPixelColor(3, 3));
    CxImage second;
    // Frames count from 0, so 1 is the second page, and 2 is past the end of this two-page file
    // and must fail rather than fall back to another page.
    second.SetFrame(1);
    ASSERT_TRUE(second.Decode(data.data(), data.size(), IMAGE_TIF));
    EXPECT_EQ(RGB(0, 255, 0), second.GetPixelColor(3, 3));
    CxImage third;
    third.SetFrame(2);
    EXPECT_FALSE(third.Decode(data.data(), data.size(), IMAGE_TIF));
}

// 4.29e9 dots per inch does not fit an int: the picture keeps the default instead.
TEST(ImageKitTiff, AResolutionNoDeviceHasIsTakenAsNone)
{
    std::vector<BYTE> data = Bytes("damaged/huge_resolution.tif");
    CxImage img(data.data(), data.size(), IMAGE_TIF);
    ASSERT_TRUE(img.IsValid()) << img.GetLastError();
    EXPECT_EQ(RGB(255, 0, 0), img.GetPixelColor(1, 1));
    EXPECT_EQ(96, img.GetXDPI());
    EXPECT_EQ(96, img.GetYDPI());
}

TEST(ImageKitResample, BilinearWithRepeatedEdges)
{
    CxImage img;
    ASSERT_TRUE(img.Create(2, 1, 24));
    img.SetPixelColor(0, 0, RGB(0, 0, 0));
    img.SetPixelColor(1, 0, RGB(200, 100, 40));
    // Pixel centres are mapped: target x = 1 lies at (1 + 0.5) * 2 / 4 - 0.5 = 0.25 in the source,
    // and a quarter of 200, 100, 40 is 50, 25, 10. Target 0 maps to -0.25 and target 3 to 1.25,
    // both outside the source, so they take the edge pixel.
    CxImage big = img.Resample(4, 2);
    ASSERT_EQ(4, big.GetWidth());
    ASSERT_EQ(2, big.GetHeight());
    EXPECT_EQ(RGB(0, 0, 0), big.GetPixelColor(0, 0));          // beyond the edge: the edge pixel
    EXPECT_EQ(RGB(200, 100, 40), big.GetPixelColor(3, 1));
    EXPECT_EQ(RGB(50, 25, 10), big.GetPixelColor(1, 0));       // a quarter of the way across
}

// Damaged and cut files of every format fail cleanly or decode; they never read out of bounds.
TEST(ImageKitDamage, TruncatedAndScrambledFilesNeverCrash)
{
    struct { const char* file; int type; } inputs[] = {
        {"quad.png", IMAGE_PNG}, {"quad_interlaced.png", IMAGE_PNG}, {"quad.jpg", IMAGE_JPG},
        {"quad.gif", IMAGE_GIF}, {"quad.tif", IMAGE_TIF}, {"quad24.bmp", IMAGE_BMP},
        {"quad4.bmp", IMAGE_BMP}, {"quad_rle8.bmp", IMAGE_BMP}, {"quad24.pcx", IMAGE_PCX},
        {"quad8.pcx", IMAGE_PCX}, {"quad.ico", IMAGE_ICO}, {"pages.tif", IMAGE_TIF},
        {"alpha.ico", IMAGE_ICO}, {"alpha32.bmp", IMAGE_BMP}};
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    for (auto in : inputs) {
        std::vector<BYTE> data = Bytes(in.file);
        // The cuts fall inside the signature, the headers, the picture data and just before the
        // end. The result is ignored because some cut files may still decode.
        for (size_t cut : {size_t(1), size_t(8), size_t(20), data.size() / 3, data.size() / 2, data.size() - 1}) {
            std::vector<BYTE> part(data.begin(), data.begin() + (long)cut);
            CxImage img;
            img.Decode(part.data(), part.size(), in.type);
        }
        for (int round = 0; round < 60; ++round) {
            std::vector<BYTE> bad = data;
            int flips = 1 + (int)(rng() % 8);
            for (int f = 0; f < flips; ++f)
                bad[rng() % bad.size()] = (BYTE)rng();
            CxImage img;
            // A damaged file that is accepted must still be a usable picture, so it is encoded as
            // well, which reads its pixels and palette.
            if (img.Decode(bad.data(), bad.size(), in.type)) {
                EXPECT_GT(img.GetWidth(), 0);
                std::vector<BYTE> enc;
                img.Encode(enc, IMAGE_PNG);
            }
        }
        // The wrong decoder for the bytes says no.
        CxImage wrong;
        int other = in.type == IMAGE_PNG ? IMAGE_GIF : IMAGE_PNG;
        EXPECT_FALSE(wrong.Decode(data.data(), data.size(), other)) << in.file;
    }
}

TEST(ImageKitDamage, HugeDeclaredSizesAreRefused)
{
    // A BMP header that claims 100000 x 100000 pixels.
    std::vector<BYTE> bmp = Bytes("quad24.bmp");
    // Bytes 18 to 21 hold the width and 22 to 25 the height, lowest byte first: A0 86 01 00 is
    // 0x000186A0 = 100000. At 24 bits that would need about 30 GB.
    bmp[18] = 0xA0; bmp[19] = 0x86; bmp[20] = 0x01; bmp[21] = 0;
    bmp[22] = 0xA0; bmp[23] = 0x86; bmp[24] = 0x01; bmp[25] = 0;
    CxImage img;
    EXPECT_FALSE(img.Decode(bmp.data(), bmp.size(), IMAGE_BMP));
    EXPECT_FALSE(img.IsValid());
}

// Uncompressed rows are stored whole, so a bitmap cut inside them is refused, not padded out;
// only the padding after the last row's pixels may be missing.
TEST(ImageKitDamage, BitmapRowsCutShortAreRefused)
{
    std::vector<BYTE> bmp = Bytes("quad24.bmp");
    // 40 pixels of 3 bytes make rows of 120, already a multiple of 4, so there is no padding and
    // the lost byte belongs to a pixel.
    bmp.pop_back();
    CxImage img;
    EXPECT_FALSE(img.Decode(bmp.data(), bmp.size(), IMAGE_BMP));
    EXPECT_EQ("bitmap data cut short", img.GetLastError());

    CxImage src;
    ASSERT_TRUE(src.Create(3, 2, 24));                      // 9 bytes of pixels, 12 a row
    src.SetPixelColor(1, 0, RGB(10, 20, 30));               // the top row, stored last
    std::vector<BYTE> enc;
    ASSERT_TRUE(src.Encode(enc, IMAGE_BMP));
    // Takes off exactly the 3 padding bytes of the last stored row; one byte more would cut into
    // its pixels.
    enc.resize(enc.size() - 3);
    CxImage back;
    ASSERT_TRUE(back.Decode(enc.data(), enc.size(), IMAGE_BMP)) << back.GetLastError();
    EXPECT_EQ(RGB(10, 20, 30), back.GetPixelColor(1, 0));
}

TEST(ImageKitFiles, LoadAndSaveByPath)
{
    TempDir dir;
    CxImage img(FixturePath("quad.png").c_str(), IMAGE_PNG);
    ASSERT_TRUE(img.IsValid());
    std::string out = dir.File("copy.bmp");
    ASSERT_TRUE(img.Save(out.c_str(), IMAGE_BMP));
    CxImage back(out.c_str(), IMAGE_BMP);
    ExpectQuadrants(back, 0, "saved bmp");
    CxImage missing(dir.File("none.png").c_str(), IMAGE_PNG);
    EXPECT_FALSE(missing.IsValid());
}

} // namespace

#include "platform/gdi/Dc.h"
#include "platform/base/ResourceDir.h"

namespace {

TEST(ImageKitGdi, BitmapsAndPackedDibsRoundTrip)
{
    CxImage img(FixturePath("quad.png").c_str(), IMAGE_PNG);
    HBITMAP h = img.MakeBitmap();
    ASSERT_NE(nullptr, h);
    CxImage back;
    // The bitmap is deleted right after this call while back is read further on, so the picture
    // must hold its own copy of the pixels.
    ASSERT_TRUE(back.CreateFromHBITMAP(h));
    ::DeleteObject(h);
    ASSERT_EQ(40, back.GetWidth());
    // Steps of 7 give 30 sample points, spread over all four quadrants.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 7)
            EXPECT_EQ(img.GetPixelColor(x, y), back.GetPixelColor(x, y));
    std::vector<BYTE> dib;
    ASSERT_TRUE(img.EncodeDib(dib));
    CxImage fromDib;
    ASSERT_TRUE(fromDib.CreateFromDib(dib.data(), dib.size()));
    EXPECT_EQ(img.GetPixelColor(30, 5), fromDib.GetPixelColor(30, 5));
    // 10 bytes are fewer than the 40 of a BITMAPINFOHEADER, so the length must be checked before
    // the header is read.
    EXPECT_FALSE(fromDib.CreateFromDib(dib.data(), 10));
}

TEST(ImageKitGdi, DrawsStretchedAndLeavesTransparentPixels)
{
    // A 2 x 1 palette picture whose second entry is transparent, drawn 4 times as large on red.
    CxImage img;
    ASSERT_TRUE(img.Create(2, 1, 8));
    std::vector<CxImage::PaletteEntry> pal = {{255, 0, 0, 0}, {0, 255, 0, 0}};   // blue, green
    img.SetPalette(pal);
    // At 8 bits each byte of a row is one palette index, and this picture has only row 0.
    img.GetBits(0)[0] = 0;
    img.GetBits(0)[1] = 1;
    img.SetTransIndex(1);
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateBitmap(8, 4, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 8, 4, RGB(255, 0, 0));
    RECT rc{0, 0, 8, 4};
    ASSERT_TRUE(img.Draw(dc.GetSafeHdc(), rc));
    // Each source pixel covers a 4 x 4 block: (1,1) falls in the first, blue one, (6,2) in the
    // second, green one.
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(1, 1));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(6, 2));      // transparent: the red stays
    // -1 turns transparency off, so the same green entry is now painted over the red.
    img.SetTransIndex(-1);
    ASSERT_TRUE(img.Draw(dc.GetSafeHdc(), rc));
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(6, 2));
    // The old bitmap goes back before bmp and dc are destroyed, since GDI does not delete a bitmap
    // that is still selected.
    dc.SelectObject(pOld);
}

TEST(ImageKitGdi, LeavesOutTheTransparentColourOfATrueColourPicture)
{
    // A blue disc and a black bar on magenta, magenta transparent, drawn on red at its size.
    CxImage img(FixturePath("keyed.png").c_str(), IMAGE_PNG);
    ASSERT_TRUE(img.IsValid());
    ASSERT_EQ(24, img.GetBpp());
    // A 24-bit picture has no palette, so the index only switches transparency on (0) or off (-1);
    // the colour set next decides which pixels are left out.
    img.SetTransIndex(0);
    img.SetTransColor(RGB(255, 0, 255));
    EXPECT_EQ(RGB(255, 0, 255), img.GetTransColor());
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateBitmap(40, 30, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    const RECT rc{0, 0, 40, 30};
    // What a point shows with the key colour on and off. Bar and disc expect the same in both
    // cases, so only magenta may drop out.
    struct Spot { int x, y; COLORREF crKeyed, crPlain; };
    const Spot spots[] = {
        {0, 0, RGB(255, 0, 0), RGB(255, 0, 255)},       // the magenta ground
        {39, 29, RGB(255, 0, 0), RGB(255, 0, 255)},
        {5, 3, RGB(0, 0, 0), RGB(0, 0, 0)},             // the bar
        {20, 15, RGB(0x20, 0x40, 0xC0), RGB(0x20, 0x40, 0xC0)},   // the disc
    };
    for (int nIndex : {0, -1}) {
        img.SetTransIndex(nIndex);
        // Painted red again for each pass, or pixels left out by one pass would show what the
        // other had drawn.
        dc.FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));
        ASSERT_TRUE(img.Draw(dc.GetSafeHdc(), rc));
        for (const Spot& s : spots)
            EXPECT_EQ(nIndex >= 0 ? s.crKeyed : s.crPlain, dc.GetPixel(s.x, s.y))
                << "index " << nIndex << " at " << s.x << "," << s.y;
    }
    dc.SelectObject(pOld);
}

} // namespace

namespace {

TEST(ImageKitGdi, LoadsTheProgramsPicturesById)
{
    TempDir dir;
    // Kept as a copy of the text, because the setting is replaced on the next line and restored
    // from here at the end.
    std::string old = AfxGetResourceFolder().GetString();
    SetResourceFolder(dir.Path().c_str());
    CxImage png(FixturePath("quad.png").c_str(), IMAGE_PNG);
    ASSERT_TRUE(png.Save(dir.File("301.png").c_str(), IMAGE_PNG));
    CxImage img;
    // LoadResource gets only a number, so the folder must be set and 301.png saved there first. No
    // file exists for 302, and that load must fail.
    EXPECT_TRUE(img.LoadResource(301));
    EXPECT_EQ(40, img.GetWidth());
    EXPECT_FALSE(img.LoadResource(302));
    SetResourceFolder(old.c_str());
}

} // namespace
