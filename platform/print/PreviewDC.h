#pragma once
// The context a print preview draws a page through: it answers the printer's metrics and
// keeps its mapping in the printer's device units, as printing does, while the pixels land on
// a screen image of the whole sheet at a screen resolution. The printer's own settings change
// with ResetDC, and the image with them.
#include "platform/gdi/Dc.h"
#include <memory>

class CPrinterDC;
class QImage;

class CPreviewDC : public CDC
{
public:
    // nScreenDpi: the image's pixels per inch. The printer context must outlive this one.
    CPreviewDC(CPrinterDC* pPrinterDC, int nScreenDpi);
    ~CPreviewDC() override;

    BOOL ResetDC(const DEVMODE* pDevMode) override;

    // A point in the printer's device units to the image's pixels, leaving out the viewport
    // origin (GetScreenViewportOrg gives where that origin lands on the image).
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;
    CPoint GetScreenViewportOrg() const;
    // The sheet as drawn so far; its size is the paper's at the screen resolution.
    const QImage& GetImage() const { return *m_pImage; }
    CSize GetImageSize() const;
    int GetScreenDpi() const { return m_nScreenDpi; }

private:
    void Rebuild();                     // a white image of the printer's current sheet

    CPrinterDC* m_pPrinterDC;
    int m_nScreenDpi;
    std::unique_ptr<QImage> m_pImage;
};
