#pragma once
// Hue, saturation and lightness changes of a picture, computed per pixel (or per palette entry)
// with integer conversions and the application's lookup tables, so a whole picture can be
// adjusted again on every render of a changed size.
#include "platform/base/Types.h"
#include "platform/base/Geometry.h"
#include <memory>

class CxImage;
class CNembraApp;

struct HslAdjustParams
{
    int nHue = 0;                           // degrees, -180..180
    int nSaturation = 0;                    // -100..100
    int nLightness = 0;                     // -100..100
    const CNembraApp* pTables = nullptr;    // the lightness, 60/d, saturation and brightness tables
    CxImage* pDest = nullptr;               // AdjustImageHSLInto: where the result goes
};

// c1 is taken as red, c2 as green, c3 as blue: hue 0..359, saturation and lightness 0..100.
void RgbToHsl(int c1, int c2, int c3, const CNembraApp& tables, int& nHue, int& nSaturation, int& nLightness);
// Back to three 8-bit components in the same order.
void HslToRgb(int nHue, int nSaturation, int nLightness, int& c1, int& c2, int& c3);

// Adjusts the picture in place; false when it has no pixel data or no tables were given.
bool AdjustImageHSL(CxImage& image, const HslAdjustParams& params);
// Writes the adjusted picture into params.pDest, leaving the source as it is; false when the
// source has no pixel data or the destination differs in width, height or layout.
bool AdjustImageHSLInto(const CxImage& source, const HslAdjustParams& params);

// ---- Display bitmaps: the adjusted picture at the size it is shown ----
class CBitmap;
class CDC;

// The size a display bitmap is made at for a target: the width raised to a multiple of 4 and
// the height scaled with it.
CSize DisplayBitmapSize(int nWidth, int nHeight);
// The adjusted copy in *pAdjusted (made again when missing or of another size or depth),
// refilled from the picture; what it returns is *pAdjusted.
const CxImage* RefillAdjusted(const CxImage& image, HslAdjustParams params, std::shared_ptr<CxImage>& pAdjusted);
// A new display bitmap of the picture at sz, drawn through a half-tone context: enlarging
// adjusts the picture first (through pAdjusted) and stretches it; shrinking stretches first and
// adjusts only the pixels shown (through pScaled). Null when the bitmap cannot be made. It
// touches nothing but its arguments, so a worker thread may make one with its own context.
std::shared_ptr<CBitmap> MakeDisplayBitmap(const CxImage& image, const HslAdjustParams& params, CSize sz,
                                           CDC& scaleDC, std::shared_ptr<CxImage>& pAdjusted,
                                           std::shared_ptr<CxImage>& pScaled);
