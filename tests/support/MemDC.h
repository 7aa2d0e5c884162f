#pragma once
// A memory context holding a bitmap of its own, filled with one colour, for drawing tests.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

struct MemDC
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    MemDC(int w, int h, COLORREF fill)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~MemDC() { dc.SelectObject(pOld); }
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;
};
