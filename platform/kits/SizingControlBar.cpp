#include "platform/kits/SizingControlBar.h"
#include <cstdint>

namespace {
const int kStepBits = 20;
const int64_t kSteps = int64_t(1) << kStepBits;
}

COLORREF CaptionGradientColor(int nPixel, int nLength, COLORREF clrFirst, COLORREF clrSecond)
{
    if (nLength <= 0 || nPixel < 0 || nPixel >= nLength) return clrFirst;
    // Step i covers the pixels from (length x i) >> 20 up to (length x (i + 1)) >> 20; the one
    // that covers a pixel is the first whose end passes it. Past 2^20 pixels, the last step.
    int64_t i = (((int64_t)nPixel + 1) * kSteps + nLength - 1) / nLength - 1;
    if (i >= kSteps) i = kSteps - 1;
    auto blend = [i](int a, int b) { return (int)(((int64_t)a * (kSteps - i) + (int64_t)b * i) >> kStepBits); };
    return RGB(blend(GetRValue(clrFirst), GetRValue(clrSecond)), blend(GetGValue(clrFirst), GetGValue(clrSecond)),
               blend(GetBValue(clrFirst), GetBValue(clrSecond)));
}

void FillCaptionGradient(CDC* pDC, const RECT& rc, BOOL bVertical, COLORREF clrFirst, COLORREF clrSecond)
{
    if (!pDC) return;
    const int64_t nWidth = (int64_t)rc.right - rc.left, nHeight = (int64_t)rc.bottom - rc.top;
    if (nWidth <= 0 || nHeight <= 0) return;
    const int nLength = (int)(bVertical ? nHeight : nWidth);
    // Runs of one colour are filled at once.
    int nRun = 0;
    COLORREF clrRun = CaptionGradientColor(0, nLength, clrFirst, clrSecond);
    for (int p = 1; p <= nLength; p++) {
        const COLORREF clr = p < nLength ? CaptionGradientColor(p, nLength, clrFirst, clrSecond) : clrRun;
        if (p < nLength && clr == clrRun) continue;
        if (bVertical) pDC->FillSolidRect(rc.left, rc.bottom - p, (int)nWidth, p - nRun, clrRun);
        else pDC->FillSolidRect(rc.left + nRun, rc.top, p - nRun, (int)nHeight, clrRun);
        nRun = p;
        clrRun = clr;
    }
}
