#pragma once
// A small memory context for pixel tests, and a picture of its pixels as text.
#include "platform/gdi/Dc.h"
#include <string>

struct TestCanvas
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    int w, h;
    TestCanvas(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255)) : w(nWidth), h(nHeight)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        pOld = dc.SelectObject(&bmp);
        CRect r(0, 0, w, h);
        CBrush br(crFill);
        dc.FillRect(&r, &br);
    }
    ~TestCanvas() { dc.SelectObject(pOld); }
    // One character per pixel: '#' for the colour asked about, '.' otherwise; rows end in '\n'.
    std::string Picture(COLORREF cr = 0) const
    {
        std::string s;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) s += const_cast<CDC&>(dc).GetPixel(x, y) == cr ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    int Count(COLORREF cr) const
    {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) n += const_cast<CDC&>(dc).GetPixel(x, y) == cr;
        return n;
    }
};

// The rectangles of a region in the order it reports them.
std::string RegionRects(const CRgn& rgn);
