#pragma once
// The docking kit's resizable bars: their caption is a two-colour gradient along its length,
// drawn here pixel by pixel so every length shows the same blend.
#include "platform/gdi/Dc.h"

// The caption's colour at pixel nPixel (0 at the start) of a caption nLength pixels long: the
// length is cut into 2^20 equal steps and each pixel takes the colour of the step that covers
// it, each of red, green and blue (first x (2^20 - i) + second x i) >> 20 at step i.
COLORREF CaptionGradientColor(int nPixel, int nLength, COLORREF clrFirst, COLORREF clrSecond);
// Fills the rectangle with the gradient: left to right, or for a vertical caption bottom to top.
void FillCaptionGradient(CDC* pDC, const RECT& rc, BOOL bVertical, COLORREF clrFirst, COLORREF clrSecond);
