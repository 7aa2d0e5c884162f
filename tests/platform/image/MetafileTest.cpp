// WMF and EMF pictures played through the device context. No installed tool writes metafiles,
// so the files are laid out here byte by byte as the formats define them.
#include "platform/image/XImage.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

class Bytes
{
public:
    Bytes& W(int v) { b.push_back((BYTE)v); b.push_back((BYTE)(v >> 8)); return *this; }
    Bytes& D(DWORD v) { for (int i = 0; i < 4; ++i) b.push_back((BYTE)(v >> (8 * i))); return *this; }
    Bytes& Raw(const std::vector<BYTE>& v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
    size_t Size() const { return b.size(); }
    std::vector<BYTE> b;
};

// One WMF record: size in words, function, parameters.
void Wmf(Bytes& out, WORD fn, const std::vector<int>& words, const std::vector<BYTE>& tail = {})
{
    DWORD size = 3 + (DWORD)words.size() + (DWORD)(tail.size() + 1) / 2;
    out.D(size).W(fn);
    for (int w : words) out.W(w);
    out.Raw(tail);
    if (tail.size() & 1) out.b.push_back(0);
}

// A 2 x 1 24-bit DIB of one colour.
std::vector<BYTE> Dib(BYTE r, BYTE g, BYTE bl)
{
    Bytes d;
    d.D(40).D(2).D(1).W(1).W(24).D(0).D(8).D(0).D(0).D(0).D(0);
    d.Raw({bl, g, r, bl, g, r, 0, 0});
    return d.b;
}

// 1000 x 500 units at 1000 per inch: 96 x 48 pixels. A red rectangle over the left half, a blue
// triangle on the right, a green bitmap stretched into the bottom right corner.
std::vector<BYTE> MakeWmf()
{
    Bytes rec;
    Wmf(rec, 0x02FC, {0, 0x00FF, 0x0000, 0});                 // brush: solid red    -> slot 0
    Wmf(rec, 0x012D, {0});
    Wmf(rec, 0x02FA, {5, 0, 0, 0, 0});                        // pen: none           -> slot 1
    Wmf(rec, 0x012D, {1});
    Wmf(rec, 0x041B, {500, 500, 0, 0});                       // rectangle: bottom, right, top, left
    Wmf(rec, 0x02FC, {0, 0x0000, 0x00FF, 0});                 // brush: solid blue   -> slot 2
    Wmf(rec, 0x012D, {2});
    Wmf(rec, 0x01F0, {0});                                    // the red brush goes
    Wmf(rec, 0x0324, {3, 600, 50, 950, 50, 775, 300});        // triangle
    std::vector<BYTE> dib = Dib(0, 255, 0);
    Wmf(rec, 0x0B41, {0x0020, 0x00CC, 1, 2, 0, 0, 100, 150, 400, 850}, dib);   // DIBSTRETCHBLT
    Wmf(rec, 0x0000, {});
    Bytes f;
    f.D(0x9AC6CDD7).W(0).W(0).W(0).W(1000).W(500).W(1000).D(0);
    WORD sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= (WORD)(f.b[i] | (f.b[i + 1] << 8));
    f.W(sum);
    f.W(1).W(9).W(0x0300).D((DWORD)(9 + rec.Size() / 2)).W(3).D(20).W(0);
    f.Raw(rec.b);
    return f.b;
}

void Emr(Bytes& out, DWORD type, const Bytes& params)
{
    out.D(type).D((DWORD)(8 + params.Size())).Raw(params.b);
}

// 100 x 50 pixels: a green rectangle over the left half and a filled green triangle drawn as a
// path on the right, in device units of a 96-dpi reference device.
std::vector<BYTE> MakeEmf()
{
    Bytes body;
    Emr(body, 39, Bytes().D(1).D(0).D(0x0000FF00).D(0));       // brush 1: solid green
    Emr(body, 37, Bytes().D(1));
    Emr(body, 37, Bytes().D(0x80000008));                        // stock NULL_PEN
    Emr(body, 43, Bytes().D(0).D(0).D(50).D(50));                // rectangle
    Emr(body, 59, Bytes());                                      // BEGINPATH
    Emr(body, 86, Bytes().D(60).D(5).D(95).D(45).D(3).W(60).W(5).W(95).W(5).W(78).W(45));  // POLYGON16
    Emr(body, 60, Bytes());                                      // ENDPATH
    Emr(body, 62, Bytes().D(0).D(0).D(100).D(50));               // FILLPATH
    Emr(body, 14, Bytes().D(0).D(16).D(20));                     // EOF
    Bytes h;
    h.D(0).D(0).D(99).D(49);                                     // bounds
    h.D(0).D(0).D(2646).D(1323);                                 // frame, 0.01 mm
    h.D(0x464D4520).D(0x10000).D(0).D(0).W(2).W(0).D(0).D(0).D(0);
    h.D(960).D(960).D(254).D(254);                               // device pixels and millimetres
    Bytes file;
    Emr(file, 1, h);
    file.Raw(body.b);
    DWORD total = (DWORD)file.Size();
    for (int i = 0; i < 4; ++i) file.b[48 + i] = (BYTE)(total >> (8 * i));
    return file.b;
}

TEST(Metafile, PlaysAPlaceableWmf)
{
    std::vector<BYTE> wmf = MakeWmf();
    CxImage img;
    ASSERT_TRUE(img.Decode(wmf.data(), wmf.size(), IMAGE_WMF)) << img.GetLastError();
    EXPECT_EQ(96, img.GetWidth());
    EXPECT_EQ(48, img.GetHeight());
    EXPECT_EQ(IMAGE_WMF, img.GetType());
    EXPECT_EQ(RGB(255, 0, 0), img.GetPixelColor(20, 20));
    EXPECT_EQ(RGB(0, 0, 255), img.GetPixelColor(74, 12));
    EXPECT_EQ(RGB(0, 255, 0), img.GetPixelColor(88, 44));
    EXPECT_EQ(RGB(255, 255, 255), img.GetPixelColor(60, 40));
    // Stored in a design as PNG: the encoder refuses the metafile format itself.
    std::vector<BYTE> out;
    EXPECT_FALSE(img.Encode(out, IMAGE_WMF));
    EXPECT_TRUE(img.Encode(out, IMAGE_PNG));
}

TEST(Metafile, PlaysAnEmfWithAPath)
{
    std::vector<BYTE> emf = MakeEmf();
    CxImage img;
    ASSERT_TRUE(img.Decode(emf.data(), emf.size(), IMAGE_WMF)) << img.GetLastError();
    EXPECT_EQ(100, img.GetWidth());
    EXPECT_EQ(50, img.GetHeight());
    EXPECT_EQ(RGB(0, 255, 0), img.GetPixelColor(25, 25));
    EXPECT_EQ(RGB(0, 255, 0), img.GetPixelColor(78, 15));
    EXPECT_EQ(RGB(255, 255, 255), img.GetPixelColor(97, 47));
    EXPECT_EQ(RGB(255, 255, 255), img.GetPixelColor(62, 45));
}

TEST(Metafile, DamagedFilesNeverCrash)
{
    std::mt19937 rng(99);
    for (const std::vector<BYTE>& good : {MakeWmf(), MakeEmf()}) {
        for (size_t cut = 0; cut < good.size(); cut += 7) {
            std::vector<BYTE> part(good.begin(), good.begin() + (long)cut);
            CxImage img;
            img.Decode(part.data(), part.size(), IMAGE_WMF);
        }
        for (int round = 0; round < 200; ++round) {
            std::vector<BYTE> bad = good;
            for (int k = 0; k < 1 + (int)(rng() % 5); ++k) bad[rng() % bad.size()] = (BYTE)rng();
            CxImage img;
            if (img.Decode(bad.data(), bad.size(), IMAGE_WMF)) {
                EXPECT_LE(img.GetWidth(), 2048);
                EXPECT_LE(img.GetHeight(), 2048);
            }
        }
    }
    CxImage img;
    const BYTE junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(img.Decode(junk, sizeof junk, IMAGE_WMF));
}

} // namespace
