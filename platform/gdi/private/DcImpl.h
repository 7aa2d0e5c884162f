#pragma once
// The inside of a device context; only the drawing layer's own files include this.
#include "platform/gdi/Dc.h"
#include "platform/gdi/private/GdiInternal.h"
#include <QPainter>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

// Pixel rows as the context sees them, top row first, whatever the memory order.
struct DcSurface
{
    uint8_t* base = nullptr;
    int stride = 0;
    int w = 0;
    int h = 0;
    int bpp = 4;                        // bytes per pixel: 3 or 4
    bool flip = false;                  // memory holds the bottom row first
    uint8_t* Row(int y) const { return base + (size_t)(flip ? h - 1 - y : y) * (size_t)stride; }
    bool Valid() const { return base != nullptr; }
};

struct DcState
{
    HGDIOBJ hPen = nullptr;
    HGDIOBJ hBrush = nullptr;
    HGDIOBJ hFont = nullptr;
    HGDIOBJ hBitmap = nullptr;
    COLORREF crText = 0;
    COLORREF crBk = 0xFFFFFF;
    int nBkMode = OPAQUE;
    int nRop2 = R2_COPYPEN;
    int nStretch = BLACKONWHITE;
    UINT nAlign = TA_LEFT | TA_TOP;
    int nMapMode = MM_TEXT;
    POINT wOrg{0, 0};
    POINT vOrg{0, 0};
    SIZE wExt{1, 1};
    SIZE vExt{1, 1};
    bool bClip = false;
    QRegion clip;                       // device pixels
    POINT pt{0, 0};
    POINT brushOrg{0, 0};
};

struct DcImpl
{
    enum Kind { kNone, kMemory, kImage, kPainter };
    Kind kind = kNone;
    DcState st;
    std::vector<DcState> saved;

    QImage* pImage = nullptr;           // kImage
    std::function<void(const CRect&)> fnChanged;
    QRect dirty;
    QPainter* pExtPainter = nullptr;    // kPainter
    GdiDeviceCaps caps;
    bool bDeviceCaps = false;           // caps answers GetDeviceCaps (printers, and memory
                                        // contexts made compatible with one)
    std::unique_ptr<QPainter> painter;  // a painter over the surface image, opened on demand
    bool bSysClip = false;
    QRegion sysClip;
    int nDashPos = 0;                   // where the pen's dash pattern stands along the path

    bool bVisValid = false;
    QRegion vis;

    // A print preview draws the printer's page on a smaller screen image: device units of the
    // mapping (LPtoDP, GetViewport*) stay the printer's, the pixels drawn are those units times
    // nOutNum / nOutDen. 0: the device units are the pixels.
    int nOutNum = 0;
    int nOutDen = 0;
    POINT ptOutShift{0, 0};             // printer device units left of and above device (0, 0)
    bool OutScaled() const { return nOutNum > 0 && nOutDen > 0; }
    SIZE OutWExt() const;
    SIZE OutVExt() const;
    POINT OutVOrg() const;

    // Surface
    GdiBitmap* Bitmap() const { return kind == kMemory ? AsBitmap(st.hBitmap) : nullptr; }
    DcSurface Surface() const;
    QImage* TargetImage() const;
    bool HasPixels() const { return kind == kMemory || kind == kImage; }
    QRect Bounds() const;
    QPainter* Painter();                // null when the context cannot draw
    // Runs a painter over the device pixels of bbox (device coordinates, clip applied). A
    // bottom-up DIB is painted through a top-down copy of the box, so glyphs are rasterised
    // exactly as on any other surface.
    void PaintWith(const QRect& bbox, const std::function<void(QPainter&)>& fn);
    void EndPainter();
    const QRegion& Visible();
    bool ClipIsBounds() const { return !st.bClip && !bSysClip; }
    void ClipChanged() { bVisValid = false; if (painter || kind == kPainter) ApplyPainterClip(); }
    void ApplyPainterClip();
    void Touch(const QRect& r);

    // Mapping
    bool Scaled() const { return st.nMapMode != MM_TEXT || OutScaled(); }
    int XToDev(int x) const;
    int YToDev(int y) const;
    int XToLog(int x) const;
    int YToLog(int y) const;
    QRect RectToDev(int l, int t, int r, int b) const;   // normalised
    int PenWidthDev(const GdiPen* p) const;
    double ScaleY() const { return Scaled() ? (double)OutVExt().cy / OutWExt().cy : 1.0; }
    double ScaleX() const { return Scaled() ? (double)OutVExt().cx / OutWExt().cx : 1.0; }
    // Logical sizes to pixels drawn and back.
    int WidthToDev(int n) const;
    int HeightToDev(int n) const;
    int WidthToLog(int n) const;
    int HeightToLog(int n) const;

    // Pixel work (device coordinates)
    void PatOp(const QRect& dev, uint32_t P, uint8_t code);
    void PatRegion(const QRegion& dev, uint32_t P, uint8_t code);
    // Fills with a brush: solid, or hatched (the hatch in the brush colour, the gaps in the
    // background colour when the mode is opaque). A hollow brush paints nothing.
    void BrushOp(const QRect& dev, const GdiBrush* pBrush, uint8_t code);
    void BrushRegion(const QRegion& dev, const GdiBrush* pBrush, uint8_t code);
    void PixelOp(int x, int y, uint32_t P, uint8_t code);
    void LinePixels(int x0, int y0, int x1, int y1, const GdiPen* pen);
    void MaskOp(const QRect& bbox, const std::function<void(QPainter&)>& draw, uint32_t P, uint8_t code);
    const GdiFontFace* Face();

    // Objects
    HGDIOBJ Select(HGDIOBJ h, HGDIOBJ& slot);
    void HoldState(const DcState& s);
    void DropState(const DcState& s);
};

uint8_t Rop2ToRop3(int nRop2);
uint32_t Rop3Eval(uint8_t code, uint32_t P, uint32_t S, uint32_t D);
