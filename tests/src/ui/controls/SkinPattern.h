#pragma once
// Skin pictures for the controls' pixel tests: pattern 1 is a 64 x 64 picture whose pixel at
// (x, y) is RGB(x, y, 1), so a pixel of the skin tells where in the pattern it came from.
#include "src/core/NembraApp.h"
#include "tests/support/MemDC.h"
#include <memory>
#include <string>

inline COLORREF SkinPixel(int x, int y, int nOriginX = 0, int nOriginY = 0)
{
    const int px = ((x - nOriginX) % 64 + 64) % 64, py = ((y - nOriginY) % 64 + 64) % 64;
    return RGB(px, py, 1);
}

// Pattern 1 as the application's skin while the object lives; no skin again afterwards.
class ScopedSkin
{
public:
    ScopedSkin() : m_pattern(64, 64, 0), m_pOld1(theApp.m_pSkinDC1), m_pOld2(theApp.m_pSkinDC2)
    {
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) m_pattern.dc.SetPixel(x, y, RGB(x, y, 1));
        theApp.m_pSkinDC1 = &m_pattern.dc;
        theApp.m_pSkinDC2 = nullptr;
    }
    ~ScopedSkin()
    {
        theApp.m_pSkinDC1 = m_pOld1;
        theApp.m_pSkinDC2 = m_pOld2;
    }
    ScopedSkin(const ScopedSkin&) = delete;
    ScopedSkin& operator=(const ScopedSkin&) = delete;

private:
    MemDC m_pattern;
    CDC* m_pOld1;
    CDC* m_pOld2;
};
