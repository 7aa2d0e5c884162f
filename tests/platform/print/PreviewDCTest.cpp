// The print preview's context: the printer's metrics and device units, drawn onto a screen
// image of the whole sheet.
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Printers.h"
#include "platform/gdi/GdiObject.h"
#include <gtest/gtest.h>
#include <QImage>
#include <ostream>
#include <string>

namespace {

// The tray queue's driver keeps margins, so its printable area starts inside the sheet.
const char* const kTrays = "VintrelloTrays";

struct ScreenCase { int nScreenDpi; };
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.nScreenDpi << " dpi on screen"; }
class PreviewDC : public ::testing::TestWithParam<ScreenCase>
{
protected:
    void SetUp() override
    {
        if (!IsPrintServiceRunning() || !m_printer.CreateDC(kTrays, nullptr, 0))
            GTEST_SKIP() << "no CUPS scheduler with the test queues; run eval \"$(tools/cups-test-server.sh)\" first";
    }
    CPrinterDC m_printer;
};

TEST_P(PreviewDC, KeepsThePrintersUnitsAndDrawsAtTheScreensScale)
{
    const int s = GetParam().nScreenDpi;
    CPreviewDC dc(&m_printer, s);
    const int dpi = m_printer.GetDeviceCaps(LOGPIXELSX);
    const int offX = m_printer.GetDeviceCaps(PHYSICALOFFSETX), offY = m_printer.GetDeviceCaps(PHYSICALOFFSETY);
    ASSERT_GT(offX, 0);
    EXPECT_EQ(dpi, dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(offX, dc.GetDeviceCaps(PHYSICALOFFSETX));
    EXPECT_EQ(m_printer.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(MulDiv(m_printer.GetDeviceCaps(PHYSICALWIDTH), s, dpi), dc.GetImageSize().cx);

    // Thousandths of an inch from the sheet's corner, as the label view maps a page.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(dpi, dc.GetDeviceCaps(LOGPIXELSY));
    CPoint org(offX, offY);
    dc.DPtoLP(&org);
    dc.SetWindowOrg(org);
    CPoint pt(2000, 1000);
    dc.LPtoDP(&pt);
    EXPECT_NEAR(2 * dpi - offX, pt.x, 1);           // the printer's device units
    EXPECT_NEAR(dpi - offY, pt.y, 1);

    CPoint scr(dpi, 2 * dpi);
    dc.PrinterDPtoScreenDP(&scr);
    EXPECT_EQ(CPoint(s, 2 * s), scr);
    EXPECT_NEAR(MulDiv(offX, s, dpi), dc.GetScreenViewportOrg().x, 1);

    // An inch square one inch from the corner lands one inch into the image.
    dc.FillSolidRect(1000, 1000, 1000, 1000, RGB(0, 0, 0));
    dc.Flush();
    const QImage& img = dc.GetImage();
    EXPECT_EQ(qRgb(0, 0, 0), img.pixel(s + s / 2, s + s / 2) & 0xFFFFFF | 0xFF000000);
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(s - 2, s + s / 2) | 0xFF000000);
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(2 * s + 2, s + s / 2) | 0xFF000000);
    EXPECT_EQ(qRgb(0, 0, 0), img.pixel(s + 1, s + 1) | 0xFF000000);
}

TEST_P(PreviewDC, ANewSheetKeepsThePagesMapping)
{
    const int s = GetParam().nScreenDpi;
    CPreviewDC dc(&m_printer, s);
    const CSize portrait = dc.GetImageSize();
    std::vector<BYTE> mode(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    ASSERT_EQ(IDOK, DocumentProperties(nullptr, nullptr, (LPSTR)kTrays, (DEVMODE*)mode.data(), nullptr, DM_OUT_BUFFER));
    DEVMODE* p = (DEVMODE*)mode.data();
    p->dmFields |= DM_ORIENTATION;
    p->dmOrientation = DMORIENT_LANDSCAPE;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    ASSERT_TRUE(dc.ResetDC(p));
    EXPECT_EQ(portrait.cx, dc.GetImageSize().cy);
    EXPECT_EQ(portrait.cy, dc.GetImageSize().cx);
    EXPECT_EQ(MM_ANISOTROPIC, dc.GetMapMode());
    EXPECT_EQ(CSize(1000, 1000), dc.GetWindowExt());
}

INSTANTIATE_TEST_SUITE_P(Screens, PreviewDC, ::testing::Values(ScreenCase{96}, ScreenCase{100}, ScreenCase{150}),
                         [](const auto& info) { return std::to_string(info.param.nScreenDpi) + "dpi"; });

} // namespace
