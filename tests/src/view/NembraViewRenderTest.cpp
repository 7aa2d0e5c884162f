// The renderer's part bitmaps and the view's painting, pixel for pixel: colour fills with
// their tabs and fold, disc outlines and margin rings, the grid, guides, pictures through
// their display bitmaps, and one part rendered into a new bitmap for export.
#include "tests/src/view/ViewWindow.h"
#include "src/core/DrawUtil.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void SetColour(CRichChild* p, COLORREF cr)
{
    p->m_arrColors.RemoveAll();
    p->m_arrColors.Add(&cr);
}

// A picture object on a part, decoded from a fixture.
CRichChild* AddImage(CNembraView& v, const char* pszName, const char* pszPart, const CRect& rc, const char* pszFixture,
                     int nType)
{
    auto* p = new CRichChild;
    p->m_strName = pszName;
    p->m_strType = "Image";
    p->m_strPart = pszPart;
    p->m_strPage = v.FindObject(pszPart)->m_strPage;
    p->Left(rc.left);
    p->Top(rc.top);
    p->Width(rc.Width());
    p->Height(rc.Height());
    p->m_pImage = std::make_shared<CxImage>(FixturePath(pszFixture).c_str(), nType);
    EXPECT_TRUE(p->m_pImage->IsValid()) << pszFixture;
    v.m_arrObjects.Add(p);
    return p;
}

// A bitmap's pixels as a picture.
CxImage Picture(CDC* pDC, int w, int h)
{
    CxImage img;
    img.Create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixelColor(x, y, pDC->GetPixel(x, y));
    return img;
}

// Compares with tests/fixtures/render/<name>.png, every channel within nTolerance. With
// VINTRELLO_WRITE_GOLDENS set the picture is written there instead, to make a golden anew.
void ExpectGolden(const CxImage& img, const std::string& strName, int nTolerance)
{
    const std::string path = FixturePath("render/" + strName + ".png");
    if (std::getenv("VINTRELLO_WRITE_GOLDENS")) {
        ASSERT_TRUE(img.Save(path.c_str(), IMAGE_PNG));
        return;
    }
    CxImage golden(path.c_str(), IMAGE_PNG);
    ASSERT_TRUE(golden.IsValid()) << path;
    ASSERT_EQ(golden.GetWidth(), img.GetWidth());
    ASSERT_EQ(golden.GetHeight(), img.GetHeight());
    int nDiffer = 0;
    std::string strFirst;
    for (int y = 0; y < img.GetHeight(); ++y) {
        for (int x = 0; x < img.GetWidth(); ++x) {
            const COLORREF a = golden.GetPixelColor(x, y), b = img.GetPixelColor(x, y);
            const int d = std::max({std::abs((int)GetRValue(a) - (int)GetRValue(b)),
                                    std::abs((int)GetGValue(a) - (int)GetGValue(b)),
                                    std::abs((int)GetBValue(a) - (int)GetBValue(b))});
            if (d > nTolerance && nDiffer++ == 0) {
                char sz[96];
                std::snprintf(sz, sizeof sz, "first at %d,%d: golden %06lx, drawn %06lx", x, y, (unsigned long)a,
                              (unsigned long)b);
                strFirst = sz;
            }
        }
    }
    EXPECT_EQ(0, nDiffer) << strName << ": " << strFirst;
}

// A design view with its part bitmaps and the colour tables, without a wait cursor. The
// screen resolution the bitmaps record is put back after.
class RenderTest : public ViewWindowTest
{
protected:
    RenderTest() : m_nOldDpiX(theApp.m_nScreenDpiX), m_nOldDpiY(theApp.m_nScreenDpiY) {}
    ~RenderTest() override
    {
        theApp.m_nScreenDpiX = m_nOldDpiX;
        theApp.m_nScreenDpiY = m_nOldDpiY;
    }
    CNembraView& MakeRenderView()
    {
        CNembraView& v = MakeView(900, 700);
        if (!v.m_pPartDC[0]) v.CreatePartBitmaps();
        v.m_bWaitCursor = FALSE;
        v.m_nZoom = 6;
        theApp.m_settings.m_bHelpScreen = 0;
        theApp.BuildLookupTables();
        return v;
    }
    // The part's bitmap over the part's own pixels (a disc: its full square).
    CxImage PartPicture(int nPart)
    {
        CNembraView& v = *m_pView;
        const CRect rc = v.PartPixelRect(v.FindObject(CNembraView::s_apszPartNames[nPart]));
        return Picture(v.m_pPartDC[nPart], rc.Width(), nPart >= CNembraView::PART_DISC1 ? rc.Width() : rc.Height());
    }
    int m_nOldDpiX, m_nOldDpiY;
};

struct GoldenCase
{
    const char* pszName;
    const char* pszShow;            // the part shown, which sets the sheet rendered
    int nPart;                      // the part bitmap compared
    void (*fnSetUp)(CNembraView&);
    int nTolerance;                 // pictures pass through scaling: a little leeway
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.pszName; }

class PartBitmaps : public RenderTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(PartBitmaps, MatchTheirGoldens)
{
    const GoldenCase& c = GetParam();
    CNembraView& v = MakeRenderView();
    c.fnSetUp(v);
    Show(c.pszShow);
    ExpectGolden(PartPicture(c.nPart), c.pszName, c.nTolerance);
}

void FoldedCover(CNembraView& v)
{
    CRichChild* pFront = v.FindObject("Front Cover");
    CRichChild* pInside = v.FindObject("Front Cover (Inside)");
    pFront->m_bFolded = 1;
    pInside->Left(pFront->Left());
    pInside->Width(pFront->Width() / 2);
    SetColour(pFront, 0xCC6633);
    SetColour(pInside, 0x99CC66);
}
void BackWithTabs(CNembraView& v)
{
    SetColour(v.FindObject("Back Cover"), 0x3399FF);
    SetColour(v.FindObject("Left Tab"), 0x0000CC);
    SetColour(v.FindObject("Right Tab"), 0x00CC00);
}
void WhiteDisc(CNembraView&) {}
void ColouredDiscWithRing(CNembraView& v)
{
    SetColour(v.FindObject("Disc 1"), 0x808000);
    v.FindObject("Disc 1")->TextMargin(200);
    theApp.m_settings.m_bGuides = 1;
}
void WhiteDiscWithRing(CNembraView& v)
{
    v.FindObject("Disc 1")->TextMargin(200);
    theApp.m_settings.m_bGuides = 1;
}
void CoverGrid(CNembraView& v)
{
    SetColour(v.FindObject("Back Cover"), 0x606060);
    theApp.m_settings.m_bShowGrid = 1;
    theApp.m_settings.m_nGridX = 250;
    theApp.m_settings.m_nGridY = 500;
}
// A picture reaching past the disc's edge, with its guide inverted inside the part.
void DiscPictureGuides(CNembraView& v)
{
    CRichChild* pDisc = v.FindObject("Disc 1");
    AddImage(v, "Photo", "Disc 1", CRect(pDisc->Left() - 300, pDisc->Top() + 1000, pDisc->Left() + 2000, pDisc->Top() + 2600),
             "logo.jpg", IMAGE_JPG);
    theApp.m_settings.m_bGuides = 1;
}
// The same picture as the disc's background, hue-shifted, scaled down through the display bitmap.
void DiscAdjustedBackground(CNembraView& v)
{
    CRichChild* pDisc = v.FindObject("Disc 1");
    CRichChild* p = AddImage(v, "Photo", "Disc 1", CRect(pDisc->Left(), pDisc->Top(), pDisc->Left() + pDisc->Width(),
                                                         pDisc->Top() + pDisc->Width()), "quad.png", IMAGE_PNG);
    p->m_bBackground = 1;
    p->m_nHue = 120;
    p->m_nLightness = 10;
}

// A large photo shrunk first and adjusted at its shown size.
void DiscShrunkAdjusted(CNembraView& v)
{
    CRichChild* pDisc = v.FindObject("Disc 1");
    CRichChild* p = AddImage(v, "Photo", "Disc 1", CRect(pDisc->Left() + 500, pDisc->Top() + 500, pDisc->Left() + 4100,
                                                         pDisc->Top() + 3200), "logo.jpg", IMAGE_JPG);
    p->m_nHue = -60;
    p->m_nSaturation = 40;
}

INSTANTIATE_TEST_SUITE_P(Render, PartBitmaps, ::testing::Values(
    GoldenCase{"front_folded", "Front Cover", CNembraView::PART_FRONT, FoldedCover, 0},
    GoldenCase{"back_tabs", "Back Cover", CNembraView::PART_BACK, BackWithTabs, 0},
    GoldenCase{"disc_white", "Disc 1", CNembraView::PART_DISC1, WhiteDisc, 0},
    GoldenCase{"disc_white_ring", "Disc 1", CNembraView::PART_DISC1, WhiteDiscWithRing, 0},
    GoldenCase{"disc_coloured_ring", "Disc 1", CNembraView::PART_DISC1, ColouredDiscWithRing, 0},
    GoldenCase{"back_grid", "Back Cover", CNembraView::PART_BACK, CoverGrid, 0},
    GoldenCase{"disc_picture_guides", "Disc 1", CNembraView::PART_DISC1, DiscPictureGuides, 3},
    GoldenCase{"disc_adjusted_background", "Disc 1", CNembraView::PART_DISC1, DiscAdjustedBackground, 3},
    GoldenCase{"disc_shrunk_adjusted", "Disc 1", CNembraView::PART_DISC1, DiscShrunkAdjusted, 3}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The window as OnDraw paints it, read from a bitmap of the client size; the desk shows as
// the grey the bitmap held, since no skin is loaded here.
CxImage PaintedView(CNembraView& v, int cx, int cy)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, cx, cy, 0x808080);
    v.m_bPaintEnabled = TRUE;
    v.OnPrepareDC(&mem);
    v.OnDraw(&mem);
    mem.SetWindowOrg(0, 0);
    mem.SetViewportOrg(0, 0);
    mem.SelectClipRgn(nullptr);
    CxImage img = Picture(&mem, cx, cy);
    mem.SelectObject(pOld);
    return img;
}

struct ViewCase
{
    const char* pszName;
    const char* pszLayout;
    int nDiscPosition;
    BOOL bPrintOnDisc;              // a disc paper of one 5500 x 5500 sheet
    const char* pszShow;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.pszName; }

class PaintedSheet : public RenderTest, public ::testing::WithParamInterface<ViewCase> {};

// Both discs carry their own picture, so the golden tells which disc's bitmap shows where.
TEST_P(PaintedSheet, MatchesItsGolden)
{
    const ViewCase& c = GetParam();
    CNembraView& v = MakeRenderView();
    theApp.m_settings.m_nDiscPosition = c.nDiscPosition;
    v.m_strDiscLayout = c.pszLayout;
    if (c.bPrintOnDisc) {
        CLabelDim* pPaper = v.GetDiscPaper();
        pPaper->m_sizePage1 = CSize(5500, 5500);
        for (const char* pszDisc : {"Disc 1", "Disc 2"}) {
            v.FindObject(pszDisc)->Left(500);
            v.FindObject(pszDisc)->Top(500);
        }
    }
    for (const char* pszDisc : {"Disc 1", "Disc 2"}) {
        CRichChild* pDisc = v.FindObject(pszDisc);
        AddImage(v, pszDisc[5] == '1' ? "Photo 1" : "Photo 2", pszDisc,
                 CRect(pDisc->Left(), pDisc->Top() + 1500, pDisc->Left() + 3000, pDisc->Top() + 3000),
                 pszDisc[5] == '1' ? "quad.png" : "logo.jpg", pszDisc[5] == '1' ? IMAGE_PNG : IMAGE_JPG);
        SetColour(pDisc, pszDisc[5] == '1' ? 0xC0E0FF : 0xFFE0C0);
    }
    v.SelectObjectByName(c.pszShow);
    v.ShowPartCentered(FALSE, FALSE);
    Show(c.pszShow);
    ExpectGolden(PaintedView(v, 900, 700), std::string("view_") + c.pszName, 3);
}

INSTANTIATE_TEST_SUITE_P(Render, PaintedSheet, ::testing::Values(
    ViewCase{"two_discs", "Double", 1, FALSE, "Disc 1"},
    ViewCase{"duplicate_disc", "Single", 3, FALSE, "Disc 1"},
    ViewCase{"print_on_disc_double", "Double", 1, TRUE, "Disc 2"},
    ViewCase{"print_on_disc_single", "Single", 1, TRUE, "Disc 1"}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
