// Decoding speed of the image kit: a 3000 x 2000 photograph-like JPEG at full size and at the
// thumbnail scales, and the PNG and TIFF codecs on the same picture.
#include "platform/image/XImage.h"
#include <chrono>
#include <cstdio>

int main()
{
    CxImage src;
    if (!src.Create(3000, 2000, 24)) return 1;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 3000; ++x)
            src.SetPixelColor(x, y, RGB((x * 7 + y) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255));
    for (int type : {IMAGE_JPG, IMAGE_PNG, IMAGE_TIF, IMAGE_BMP}) {
        std::vector<BYTE> data;
        if (!src.Encode(data, type)) return 1;
        for (int scale : {1, 2, 4, 8}) {
            if (type != IMAGE_JPG && scale > 1) break;
            const int rounds = 5;
            auto t0 = std::chrono::steady_clock::now();
            int w = 0;
            for (int i = 0; i < rounds; ++i) {
                CxImage img;
                img.SetJpegScale(scale);
                img.Decode(data.data(), data.size(), type);
                w = img.GetWidth();
            }
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / rounds;
            std::printf("format %d  bytes %8zu  scale 1/%d  width %4d  %8.1f ms per decode\n", type, data.size(), scale, w, ms);
        }
    }
    return 0;
}
