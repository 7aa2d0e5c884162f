// Icon files: the entry with the most pixels (and then the most colours) is decoded, whether
// it holds a DIB with its AND mask or a PNG. Written as one 24-bit entry with its mask, or
// 32-bit when the picture has an alpha plane.
#include "platform/image/private/Codecs.h"

namespace ximage {

bool DecodeIco(CxImage& img, const BYTE* p, size_t n)
{
    if (n < 6 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2))
        return img.Fail("not an icon file");
    const int count = Le16(p + 4);
    if (count == 0 || 6 + (size_t)count * 16 > n)
        return img.Fail("bad icon directory");
    int best = -1;
    long long bestScore = -1;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = p + 6 + i * 16;
        DWORD size = Le32(e + 8), off = Le32(e + 12);
        if (off >= n || size > n - off || size < 12)
            continue;
        long long w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        int bits = Le16(e + 6);
        long long score = w * h * 64 + bits;
        if (score > bestScore) { bestScore = score; best = i; }
    }
    if (best < 0)
        return img.Fail("no readable icon entry");
    const BYTE* e = p + 6 + best * 16;
    const BYTE* data = p + Le32(e + 12);
    size_t size = Le32(e + 8);
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        return DecodePng(img, data, size);
    return DecodeDib(img, data, size, true);
}

bool EncodeIco(const CxImage& src, std::vector<BYTE>& out)
{
    if (src.GetWidth() > 256 || src.GetHeight() > 256)
        return false;                            // an icon entry is at most 256 x 256
    CxImage img = src.ToTrueColor();
    std::vector<BYTE> dib;
    if (img.AlphaIsValid()) {
        // 32-bit entry: the alpha plane in the fourth byte, and an AND mask as well.
        const int w = img.GetWidth(), h = img.GetHeight();
        const DWORD maskStride = (DWORD)(((w + 31) / 32) * 4);
        Put32(dib, 40); Put32(dib, (DWORD)w); Put32(dib, (DWORD)(2 * h));
        Put16(dib, 1); Put16(dib, 32); Put32(dib, 0);
        Put32(dib, (DWORD)(w * 4 * h + maskStride * h));
        Put32(dib, 0); Put32(dib, 0); Put32(dib, 0); Put32(dib, 0);
        for (int r = 0; r < h; ++r) {
            const BYTE* row = img.GetBits(r);
            for (int x = 0; x < w; ++x) {
                dib.push_back(row[3 * x]); dib.push_back(row[3 * x + 1]); dib.push_back(row[3 * x + 2]);
                dib.push_back(img.AlphaGet(x, h - 1 - r));
            }
        }
        for (int r = 0; r < h; ++r) {
            std::vector<BYTE> m(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if (img.AlphaGet(x, h - 1 - r) < 128)
                    m[x / 8] |= (BYTE)(0x80 >> (x & 7));
            dib.insert(dib.end(), m.begin(), m.end());
        }
    } else {
        EncodeIcoDib(img, dib);
    }
    Put16(out, 0); Put16(out, 1); Put16(out, 1);
    out.push_back((BYTE)(img.GetWidth() == 256 ? 0 : img.GetWidth()));
    out.push_back((BYTE)(img.GetHeight() == 256 ? 0 : img.GetHeight()));
    out.push_back(0); out.push_back(0);
    Put16(out, 1);
    Put16(out, img.AlphaIsValid() ? 32 : 24);
    Put32(out, (DWORD)dib.size());
    Put32(out, 22);
    out.insert(out.end(), dib.begin(), dib.end());
    return true;
}

} // namespace ximage
