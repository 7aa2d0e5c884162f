// Times the drawing layer's hot paths: filling and inverting a front-cover part bitmap
// (1800 x 1078), a HALFTONE stretch of a 4000 x 3000 picture onto it, and 5000 characters
// drawn one at a time as the text renderer does.
#include "bench/BenchClock.h"
#include "platform/gdi/Dc.h"
#include "src/core/NembraApp.h"
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Each section reads the clock around a whole loop and divides by its round count, so the figures
// are per operation. The character test is a single pass and prints the total for all 5000.
int main(int argc, char** argv)
{
    // Has to run before the application object exists, because Qt picks its platform plugin from
    // the environment in that constructor.
    UseOffscreenUnlessChosen();
    QGuiApplication app(argc, argv);

    CDC part;
    part.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&part, 1800, 1078);
    // The bitmap selected before is kept so that it can go back in at the end. bmp is declared
    // after part and so is destroyed first, and by then it must no longer be selected.
    CBitmap* pOld = part.SelectObject(&bmp);
    CRect all(0, 0, 1800, 1078);
    CBrush white(RGB(255, 255, 255));

    const int nRounds = 50;
    auto t0 = Clock::now();
    for (int i = 0; i < nRounds; i++) part.FillRect(&all, &white);
    auto t1 = Clock::now();
    // An even number of inversions, 50, leaves the bitmap white again.
    for (int i = 0; i < nRounds; i++) part.InvertRect(&all);
    auto t2 = Clock::now();
    std::printf("fill 1800 x 1078:          %8.2f ms\n", Ms(t0, t1) / nRounds);
    std::printf("invert 1800 x 1078:        %8.2f ms\n", Ms(t1, t2) / nRounds);

    // A 24-bit picture as the image kit hands it over.
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 4000;
    // A negative height makes the rows run top-down, so row 0 starts at pBits.
    bmi.bmiHeader.biHeight = -3000;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    CBitmap pic;
    pic.Attach(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    auto* p = static_cast<unsigned char*>(pBits);
    for (int y = 0; y < 3000; y++)
        for (int x = 0; x < 4000; x++) {
            // A row is 4000 * 3 = 12000 bytes, already a multiple of four, so the DIB needs no
            // padding between rows. The bytes of a pixel lie in the order blue, green, red.
            unsigned char* q = p + (size_t)y * 12000 + (size_t)x * 3;
            q[0] = (unsigned char)(x * 7);
            q[1] = (unsigned char)(y * 3);
            q[2] = (unsigned char)((x ^ y) & 0xFF);
        }
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap* pOldSrc = src.SelectObject(&pic);
    part.SetStretchBltMode(HALFTONE);
    const int nStretch = 5;
    auto t3 = Clock::now();
    for (int i = 0; i < nStretch; i++) part.StretchBlt(0, 0, 1800, 1078, &src, 0, 0, 4000, 3000, SRCCOPY);
    auto t4 = Clock::now();
    part.SetStretchBltMode(COLORONCOLOR);
    for (int i = 0; i < nStretch; i++) part.StretchBlt(0, 0, 1800, 1078, &src, 0, 0, 4000, 3000, SRCCOPY);
    auto t5 = Clock::now();
    std::printf("HALFTONE 4000x3000 -> 1800x1078: %8.2f ms\n", Ms(t3, t4) / nStretch);
    std::printf("nearest  4000x3000 -> 1800x1078: %8.2f ms\n", Ms(t4, t5) / nStretch);
    src.SelectObject(pOldSrc);

    // Characters one at a time in label units mapped to pixels, as the part renderer draws.
    part.FillRect(&all, &white);
    // The extents below take effect only in this mode. 18750 units over 1800 pixels is about 10.4
    // units to a pixel, so the font height of 166 comes to about 16 pixels. The white fill stands
    // before the mapping because its rectangle is in pixels.
    part.SetMapMode(MM_ANISOTROPIC);
    part.SetWindowExt(18750, 11229);
    part.SetViewportExt(1800, 1078);
    part.SetBkMode(TRANSPARENT);
    part.SetTextAlign(TA_BOTTOM);
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -166;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = part.SelectObject(&font);
    const char* text = "The quick brown fox jumps over the lazy dog 0123456789 ";
    int n = (int)std::strlen(text);
    auto t6 = Clock::now();
    int x = 0, y = 200;
    for (int i = 0; i < 5000; i++) {
        char ch = text[i % n];
        // The red value differs from one character to the next, so no two neighbours share a text
        // colour.
        part.SetTextColor(RGB(i % 200, 0, 0));
        part.TextOut(x, y, &ch, 1);
        x += part.GetTextExtent(&ch, 1).cx;
        // Wrapping past 18000 leaves 750 units, or 72 pixels, for the last character of a row.
        if (x > 18000) { x = 0; y += 200; }
    }
    // Flushed before the clock is read, so that drawing still pending counts in the time.
    part.Flush();
    auto t7 = Clock::now();
    std::printf("5000 single characters:    %8.2f ms\n", Ms(t6, t7));
    part.SelectObject(pOldFont);
    part.SelectObject(pOld);

    // The skin over a full-HD window from a 64 x 64 pattern, as every background erase does.
    CDC skin;
    skin.CreateCompatibleDC(nullptr);
    CBitmap pattern;
    pattern.CreateCompatibleBitmap(&skin, 64, 64);
    CBitmap* pOldPattern = skin.SelectObject(&pattern);
    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap screen;
    screen.CreateCompatibleBitmap(&window, 1920, 1080);
    CBitmap* pOldScreen = window.SelectObject(&screen);
    theApp.m_pSkinDC1 = &skin;
    auto t8 = Clock::now();
    for (int i = 0; i < nRounds; i++) theApp.PaintSkin(&window, 0, 0, 1920, 1080, -7, -3, 1);
    auto t9 = Clock::now();
    std::printf("skin over 1920 x 1080:     %8.2f ms\n", Ms(t8, t9) / nRounds);
    // theApp outlives the local skin DC, so the borrowed pointer is cleared before main returns.
    theApp.m_pSkinDC1 = nullptr;
    window.SelectObject(pOldScreen);
    skin.SelectObject(pOldPattern);
    return 0;
}
