#pragma once
// The Qt side of the drawing layer, for the layer's other services (windows, image kit,
// printing); the program's own code never includes this.
#include "platform/gdi/GdiTypes.h"
#include <QImage>

// The bitmap's pixels as an image over the same memory (memory row order: a bottom-up DIB
// shows upside down). Null for a handle that is not a bitmap.
QImage* GdiBitmapImage(HBITMAP hbm);
bool GdiBitmapIsBottomUp(HBITMAP hbm);
// A new top-down bitmap (24 or 32 bits) holding a copy of the picture.
HBITMAP GdiBitmapFromImage(const QImage& img, int nBitsPixel = 32);
// A top-down RGB32 copy of a bitmap.
QImage GdiBitmapToImage(HBITMAP hbm);
