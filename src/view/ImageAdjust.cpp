#include "src/view/ImageAdjust.h"
#include <algorithm>
#include <thread>
#include <vector>
#include "src/core/NembraApp.h"
#include "platform/image/XImage.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

void RgbToHsl(int c1, int c2, int c3, const CNembraApp& tables, int& nHue, int& nSaturation, int& nLightness)
{
    int nMax = c1 > c2 ? c1 : c2;
    if (c3 > nMax) nMax = c3;
    int nMin = c1 < c2 ? c1 : c2;
    if (c3 < nMin) nMin = c3;
    nLightness = tables.m_anPercentTable[nMin + nMax];
    if (nMax == nMin) {
        nHue = 0;
        nSaturation = 0;
        return;
    }
    const int n = nLightness >= 50 ? 510 - (nMin + nMax) : nMin + nMax;
    nSaturation = (nMax - nMin) * 100 / n;
    const double x = tables.m_afSixtyOver[nMax - nMin];
    if (nMax == c1) {
        nHue = (int)(x * (c2 - c3));
        if (c2 < c3) nHue = (int)(x * (c2 - c3) + 360);
    } else if (nMax == c2) {
        nHue = (int)(x * (c3 - c1) + 120);
    } else {
        nHue = (int)(x * (c1 - c2) + 240);
    }
}

void HslToRgb(int nHue, int nSaturation, int nLightness, int& c1, int& c2, int& c3)
{
    // The float variables are rounded when stored; the arithmetic between them runs wider,
    // which is why a lightness of 100 gives 254, not 255.
    if (nSaturation == 0) {
        const float kStep = 2.55f;
        c1 = c2 = c3 = (int)(nLightness * (double)kStep);
        return;
    }
    const float l = (float)(nLightness * 0.01);
    const float s = (float)(nSaturation * 0.01);
    const float p = l >= 0.5 ? (float)((double)l - (double)s * (1.0 - l)) : (float)((double)l * (1.0 - s));
    const float q = (float)(2.0 * l - p);
    const float kSixth = (float)(1.0 / 60);
    const float h = (float)(nHue * (double)kSixth);
    const float d = (float)((double)q - p);
    double v1, v2, v3;
    switch (nHue / 60) {
    case 0: v1 = q; v2 = p + h * (double)d; v3 = p; break;
    case 1: v1 = p - (h - 2.0) * d; v2 = q; v3 = p; break;
    case 2: v1 = p; v2 = q; v3 = p + (h - 2.0) * d; break;
    case 3: v1 = p; v2 = p - (h - 4.0) * d; v3 = q; break;
    case 4: v1 = p + (h - 4.0) * d; v2 = p; v3 = q; break;
    default: v1 = q; v2 = p; v3 = p - (h - 6.0) * d; break;
    }
    c1 = (int)(v1 * 255);
    c2 = (int)(v2 * 255);
    c3 = (int)(v3 * 255);
}

namespace {

inline BYTE Clamp255(int v) { return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v); }

// One pixel or palette entry; bConvert runs the hue and saturation step, which a palette
// entry always passes, with its rounding.
void AdjustColour(BYTE& c1, BYTE& c2, BYTE& c3, const HslAdjustParams& p, bool bConvert)
{
    if (bConvert) {
        int h, s, l;
        RgbToHsl(c1, c2, c3, *p.pTables, h, s, l);
        h += p.nHue;
        if (h > 359) h -= 360;
        else if (h < 0) h += 360;
        int nSatIndex = p.nSaturation + 100;
        nSatIndex = nSatIndex < 0 ? 0 : nSatIndex > 200 ? 200 : nSatIndex;
        s = p.pTables->m_anSaturationTable[s][nSatIndex];
        s = s < 0 ? 0 : s > 100 ? 100 : s;
        int r1, r2, r3;
        HslToRgb(h, s, l, r1, r2, r3);
        c1 = Clamp255(r1);
        c2 = Clamp255(r2);
        c3 = Clamp255(r3);
    }
    if (p.nLightness != 0) {
        int nIndex = p.nLightness + 100;
        nIndex = nIndex < 0 ? 0 : nIndex > 200 ? 200 : nIndex;
        const int nAdd = p.pTables->m_anLightnessTable[nIndex];
        c1 = Clamp255(c1 + nAdd);
        c2 = Clamp255(c2 + nAdd);
        c3 = Clamp255(c3 + nAdd);
    }
}

// Reads every pixel or palette entry of the source and writes the result to the same place of
// the destination, which may be the source itself.
bool Adjust(const CxImage& src, CxImage& dst, const HslAdjustParams& p)
{
    if (!src.IsValid() || !p.pTables) return false;
    if (src.GetBpp() == 24) {
        const bool bConvert = p.nHue != 0 || p.nSaturation != 0;
        const int w = src.GetWidth(), h = src.GetHeight();
        auto band = [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const BYTE* s = src.GetBits(y);
                BYTE* d = dst.GetBits(y);
                for (int x = 0; x < w; ++x, s += 3, d += 3) {
                    // Stored order, blue first: it goes in as the first (red) component.
                    BYTE c1 = s[0], c2 = s[1], c3 = s[2];
                    AdjustColour(c1, c2, c3, p, bConvert);
                    d[0] = c1;
                    d[1] = c2;
                    d[2] = c3;
                }
            }
        };
        // Every pixel stands alone, so a large picture is shared out in bands of rows: an
        // export's photo is adjusted while the user waits.
        const long long nPixels = (long long)w * h;
        int nThreads = (int)std::min<unsigned>(std::thread::hardware_concurrency(), 8u);
        if (nPixels < (1LL << 20) || nThreads < 2) nThreads = 1;
        auto bandStart = [&](int k) { return (int)((long long)h * k / nThreads); };
        std::vector<std::thread> helpers;
        try {
            for (int k = 1; k < nThreads; ++k) helpers.emplace_back(band, bandStart(k), bandStart(k + 1));
        } catch (...) {
            // No thread to be had: the bands left are done here.
        }
        band(0, bandStart(1));
        for (int k = 1 + (int)helpers.size(); k < nThreads; ++k) band(bandStart(k), bandStart(k + 1));
        for (std::thread& t : helpers) t.join();
        return true;
    }
    const CxImage::PaletteEntry* pSrc = src.GetPalette();
    CxImage::PaletteEntry* pDst = dst.GetPalette();
    if (!pSrc || !pDst) return true;
    for (int i = 0; i < src.GetNumColors(); ++i) {
        BYTE r = pSrc[i].rgbRed, g = pSrc[i].rgbGreen, b = pSrc[i].rgbBlue;
        AdjustColour(r, g, b, p, true);
        pDst[i].rgbRed = r;
        pDst[i].rgbGreen = g;
        pDst[i].rgbBlue = b;
    }
    return true;
}

} // namespace

bool AdjustImageHSL(CxImage& image, const HslAdjustParams& params)
{
    return Adjust(image, image, params);
}

bool AdjustImageHSLInto(const CxImage& source, const HslAdjustParams& params)
{
    if (!source.IsValid() || !params.pDest) return false;
    CxImage& dst = *params.pDest;
    // A destination of another size or layout would be read or written past its rows.
    if (dst.GetWidth() != source.GetWidth() || dst.GetHeight() != source.GetHeight() ||
        dst.GetBpp() != source.GetBpp() || dst.GetEffWidth() != source.GetEffWidth() ||
        dst.GetNumColors() != source.GetNumColors())
        return false;
    return Adjust(source, dst, params);
}

CSize DisplayBitmapSize(int nWidth, int nHeight)
{
    if (nWidth <= 0 || nWidth % 4 == 0) return CSize(nWidth, nHeight);
    const int nNewWidth = (nWidth / 4 + 1) * 4;
    return CSize(nNewWidth, (int)((long long)nHeight * nNewWidth / nWidth));
}

const CxImage* RefillAdjusted(const CxImage& image, HslAdjustParams params, std::shared_ptr<CxImage>& pAdjusted)
{
    if (!pAdjusted || pAdjusted->GetWidth() != image.GetWidth() || pAdjusted->GetHeight() != image.GetHeight() ||
        pAdjusted->GetBpp() != image.GetBpp())
        pAdjusted = std::make_shared<CxImage>(image);
    params.pDest = pAdjusted.get();
    if (!AdjustImageHSLInto(image, params)) {
        // Same size, other layout (another palette): a fresh copy fits.
        *pAdjusted = image;
        AdjustImageHSLInto(image, params);
    }
    return pAdjusted.get();
}

std::shared_ptr<CBitmap> MakeDisplayBitmap(const CxImage& image, const HslAdjustParams& params, CSize sz,
                                           CDC& scaleDC, std::shared_ptr<CxImage>& pAdjusted,
                                           std::shared_ptr<CxImage>& pScaled)
{
    if (sz.cx <= 0 || sz.cy <= 0) return nullptr;
    auto pNew = std::make_shared<CBitmap>();
    if (!pNew->CreateCompatibleBitmap(&scaleDC, sz.cx, sz.cy)) return nullptr;
    CBitmap* pOld = scaleDC.SelectObject(pNew.get());
    try {
        const RECT rcAll{0, 0, sz.cx, sz.cy};
        const bool bAdjust = params.nHue != 0 || params.nSaturation != 0 || params.nLightness != 0;
        if (!bAdjust) {
            image.Draw(scaleDC.GetSafeHdc(), rcAll);
        } else if (image.GetWidth() < sz.cx) {
            // Enlarging: adjust the smaller picture, then stretch it.
            RefillAdjusted(image, params, pAdjusted)->Draw(scaleDC.GetSafeHdc(), rcAll);
        } else {
            // Shrinking: stretch first, then adjust only the pixels shown.
            image.Draw(scaleDC.GetSafeHdc(), rcAll);
            if (!pScaled) pScaled = std::make_shared<CxImage>();
            if (pScaled->CreateFromHBITMAP((HBITMAP)*pNew)) {
                AdjustImageHSL(*pScaled, params);
                pScaled->Draw(scaleDC.GetSafeHdc(), rcAll);
            }
        }
    } catch (...) {
        scaleDC.SelectObject(pOld);
        throw;
    }
    scaleDC.SelectObject(pOld);
    return pNew;
}
