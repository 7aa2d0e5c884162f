// The renderer's part bitmaps and the view's painting, pixel for pixel: colour fills with
// their tabs and fold, disc outlines and margin rings, the grid, guides, pictures through
// their display bitmaps, and one part rendered into a new bitmap for export.
#include "tests/support/TextObjects.h"
#include "tests/src/view/ViewWindow.h"
#include "src/core/DrawUtil.h"
#include "src/core/ShowError.h"
#include "src/view/ImageAdjust.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include "platform/window/PaintDC.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// A memory context holding a bitmap of its own for the life of the object.
struct MemoryDC
{
    MemoryDC(int cx, int cy)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
        pOld = dc.SelectObject(&bmp);
    }
    ~MemoryDC() { dc.SelectObject(pOld); }
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
};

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
    CNembraView& MakeRenderView(int cx = 900, int cy = 700)
    {
        CNembraView& v = MakeView(cx, cy);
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

// A text object in Arial (Liberation Sans here) on a part; the rectangle relative to the part.
CRichChild* AddFontText(CNembraView& v, const char* pszType, const char* pszPart, const CRect& rc, const char* pszText,
                        int nHeight, COLORREF cr, const char* pszAngle)
{
    TextObjectSpec s;
    s.pszName = pszType;
    s.pszType = pszType;
    s.pszOn = pszPart;
    s.rc = rc;
    s.strText = pszText;
    s.nHeight = nHeight;
    s.cr = cr;
    s.pszAlignment = "Center";
    s.pszAngle = pszAngle;
    s.pszLayout = "Table Format";
    s.pszNumbers = "Track Numbers && Times";
    return AddTextObject(v, s);
}
// A heading with an underlined word, a spine text turned by 90 degrees and a track table.
void CoverTexts(CNembraView& v)
{
    CRichChild* pTitle = AddFontText(v, "Text", "Front Cover", CRect(2900, 300, 5400, 1300), "Night Drive\x08", 280,
                                     0x802020, "0 degrees");
    for (int i = 6; i < 11; ++i) pTitle->m_arrUnderline[i] = 1;
    AddFontText(v, "Text", "Front Cover", CRect(2800, 1500, 3100, 4500), "Side A\x08", 160, 0x206020, "90 degrees");
    AddFontText(v, "Track", "Front Cover", CRect(3300, 1500, 5400, 3000),
                "1. \x08Intro\x08 1:02\x08" "2. \x08Long Road Home\x08 4:31\x08" "3. \x08" "Coda\x08 0:58\x08", 100, 0,
                "0 degrees");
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
    GoldenCase{"disc_shrunk_adjusted", "Disc 1", CNembraView::PART_DISC1, DiscShrunkAdjusted, 3},
    // Glyph edges are smoothed by the font engine: a little leeway, no more.
    GoldenCase{"front_texts", "Front Cover", CNembraView::PART_FRONT, CoverTexts, 8}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The window as OnDraw paints it, read from a bitmap of the client size; the desk shows as
// the grey the bitmap held, since no skin is loaded here.
CxImage PaintedView(CNembraView& v, int cx, int cy)
{
    MemoryDC bitmap(cx, cy);
    CDC& mem = bitmap.dc;
    mem.FillSolidRect(0, 0, cx, cy, 0x808080);
    v.m_bPaintEnabled = TRUE;
    v.OnPrepareDC(&mem);
    v.OnDraw(&mem);
    mem.SetWindowOrg(0, 0);
    mem.SetViewportOrg(0, 0);
    mem.SelectClipRgn(nullptr);
    return Picture(&mem, cx, cy);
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

struct ExportCase
{
    const char* pszName;
    int nPart;
    int nWidth, nHeight;            // the part's size in units (a disc: diameter and hole)
    int nResolution, nOverlap, nMargin;
    int cx, cy;
};
void PrintTo(const ExportCase& c, std::ostream* os)
{
    *os << c.pszName << ": " << c.nWidth << " x " << c.nHeight << ", code " << c.nResolution << ", overlap "
        << c.nOverlap << ", margin " << c.nMargin;
}

class ExportSize : public RenderTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportSize, IsThePartGrownAtTheResolution)
{
    const ExportCase& c = GetParam();
    CNembraView& v = MakeRenderView();
    CRichChild* pPart = v.FindObject(CNembraView::s_apszPartNames[c.nPart]);
    pPart->Width(c.nWidth);
    pPart->Height(c.nHeight);
    std::unique_ptr<CBitmap> pBitmap = v.RenderPartToDC(c.nPart, c.nResolution, 3, c.nOverlap, 0xFFFFFF, c.nMargin);
    ASSERT_TRUE(pBitmap);
    BITMAP bm;
    ASSERT_TRUE(pBitmap->GetBitmap(&bm));
    EXPECT_EQ(c.cx, bm.bmWidth);
    EXPECT_EQ(c.cy, bm.bmHeight);
    EXPECT_EQ(24, bm.bmBitsPixel);
}

INSTANTIATE_TEST_SUITE_P(Render, ExportSize, ::testing::Values(
    ExportCase{"Disc600Overlap150", CNembraView::PART_DISC1, 4625, 1500, 2, 3, 0, 2955, 2955},
    ExportCase{"DvdBack600", CNembraView::PART_BACK, 10727, 7191, 2, 0, 0, 6436, 4314},
    ExportCase{"Disc150", CNembraView::PART_DISC2, 4625, 1500, 0, 0, 0, 693, 693},
    ExportCase{"UnknownCodeIs150", CNembraView::PART_FRONT, 4724, 4724, 5, 9, 0, 708, 708},
    ExportCase{"Front300Overlap50", CNembraView::PART_FRONT, 4724, 4724, 1, 1, 0, 1447, 1447},
    ExportCase{"SheetPreviewMargin", CNembraView::PART_DISC1, 4625, 1500, 8, 3, 200, 502, 502}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The exported part: background overlap, the disc's clip, marks, and the preview margin.
TEST_F(RenderTest, ExportedPartsMatchTheirGoldens)
{
    CNembraView& v = MakeRenderView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    SetColour(pDisc, 0x4080C0);
    AddImage(v, "Photo", "Disc 1", CRect(pDisc->Left() - 200, pDisc->Top() + 1000, pDisc->Left() + 2500, pDisc->Top() + 3000),
             "quad.png", IMAGE_PNG);
    BackWithTabs(v);
    FoldedCover(v);
    CRichChild* pFront = v.FindObject("Front Cover");
    // 1001 units at 100 dpi: 100 pixels wide, drawn through a display bitmap 100 wide; at 150
    // dpi 150 pixels, rounded up to 152 for the display bitmap and cut back to the part's edge.
    AddImage(v, "Edge", "Front Cover", CRect(pFront->Left() + pFront->Width() - 1001, pFront->Top() + 500,
                                             pFront->Left() + pFront->Width(), pFront->Top() + 1500), "logo.jpg", IMAGE_JPG);
    struct { const char* pszName; int nPart, nResolution, nMarks, nOverlap; COLORREF crBack; int nMargin; } cases[] = {
        {"export_disc_150_overlap", CNembraView::PART_DISC1, 0, 1, 1, 0xFFFFFF, 0},
        {"preview_disc_100", CNembraView::PART_DISC1, 7, 1, 0, 0xFFFFFF, 0},
        {"export_back_150_marks", CNembraView::PART_BACK, 0, 3, 2, 0xFFFFFF, 0},
        {"sheet_preview_front", CNembraView::PART_FRONT, 8, 3, 0, 0x808080, 200},
        {"export_front_150_fold", CNembraView::PART_FRONT, 0, 2, 0, 0xFFFFFF, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CBitmap> pBitmap = v.RenderPartToDC(c.nPart, c.nResolution, c.nMarks, c.nOverlap, c.crBack, c.nMargin);
        ASSERT_TRUE(pBitmap) << c.pszName;
        CxImage img;
        ASSERT_TRUE(img.CreateFromHBITMAP((HBITMAP)*pBitmap));
        ExpectGolden(img, c.pszName, 3);
    }
    EXPECT_FALSE(v.RenderPartToDC(4, 0, 0, 0, 0xFFFFFF, 0));
    EXPECT_EQ(CString(), TakeLastErrorShown());
}

// A picture drawn through its display bitmap stays inside the target, whose width the bitmap
// rounds up to a multiple of 4.
TEST_F(RenderTest, ACachedPictureStaysInsideItsTarget)
{
    CNembraView& v = MakeRenderView();
    CRichChild* p = AddImage(v, "Photo", "Disc 1", CRect(0, 0, 100, 100), "logo.jpg", IMAGE_JPG);
    MemoryDC mem(40, 20);
    CDC& dc = mem.dc;
    for (int w : {10, 11, 12, 13}) {
        dc.FillSolidRect(0, 0, 40, 20, 0x00FF00);
        v.DrawImageObject(p, &dc, CRect(5, 4, 5 + w, 12), 0, TRUE);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool bInside = x >= 5 && x < 5 + w && y >= 4 && y < 12;
                EXPECT_EQ(!bInside, dc.GetPixel(x, y) == 0x00FF00) << "width " << w << " at " << x << "," << y;
            }
        }
    }
}

// The display bitmap is kept while the same picture is drawn at the same size and with the
// same adjustment, and made again when any of them changes.
TEST_F(RenderTest, TheDisplayBitmapIsReusedOnlyForTheSamePicture)
{
    CNembraView& v = MakeRenderView();
    CRichChild* p = AddImage(v, "Photo", "Disc 1", CRect(0, 0, 100, 100), "logo.jpg", IMAGE_JPG);
    MemoryDC mem(200, 200);
    CDC& dc = mem.dc;
    const CRect rc(0, 0, 64, 48);
    v.DrawImageObject(p, &dc, rc, 0, TRUE);
    const CBitmap* pFirst = p->m_pDisplayBitmap.get();
    ASSERT_TRUE(pFirst);
    const COLORREF crFirst = dc.GetPixel(32, 24);
    v.DrawImageObject(p, &dc, rc, 0, TRUE);
    EXPECT_EQ(pFirst, p->m_pDisplayBitmap.get());

    v.DrawImageObject(p, &dc, CRect(0, 0, 80, 60), 0, TRUE);
    EXPECT_NE(pFirst, p->m_pDisplayBitmap.get());
    const CBitmap* pSecond = p->m_pDisplayBitmap.get();

    // The same size again after an adjustment: made anew, and the colour changes.
    p->m_nLightness = -100;
    v.DrawImageObject(p, &dc, CRect(0, 0, 80, 60), 0, TRUE);
    EXPECT_NE(pSecond, p->m_pDisplayBitmap.get());
    EXPECT_EQ(0x000000, dc.GetPixel(40, 30));
    p->m_nLightness = 0;
    v.DrawImageObject(p, &dc, rc, 0, TRUE);
    EXPECT_EQ(crFirst, dc.GetPixel(32, 24));

    // Another picture drawn at the same size.
    p->m_pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
    v.DrawImageObject(p, &dc, rc, 0, TRUE);
    EXPECT_NE(crFirst, dc.GetPixel(32, 24));
}

// The adjusted copy follows a new picture of another size; drawn directly (as printing does).
TEST_F(RenderTest, TheAdjustedCopyFollowsANewPicture)
{
    CNembraView& v = MakeRenderView();
    CRichChild* p = AddImage(v, "Photo", "Disc 1", CRect(0, 0, 100, 100), "logo.jpg", IMAGE_JPG);
    p->m_nHue = 120;
    MemoryDC mem(80, 60);
    CDC& dc = mem.dc;
    v.DrawImageObject(p, &dc, CRect(0, 0, 80, 60), 0, FALSE);
    ASSERT_TRUE(p->m_pAdjustedImage);
    EXPECT_EQ(640, p->m_pAdjustedImage->GetWidth());
    p->m_pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
    v.DrawImageObject(p, &dc, CRect(0, 0, 80, 60), 0, FALSE);
    EXPECT_EQ(40, p->m_pAdjustedImage->GetWidth());
    EXPECT_EQ(30, p->m_pAdjustedImage->GetHeight());
    // quad.png's top-left quarter, turned by 120 degrees the 24-bit way.
    CxImage expected = *p->m_pImage;
    HslAdjustParams params;
    params.nHue = 120;
    params.pTables = &theApp;
    ASSERT_TRUE(AdjustImageHSL(expected, params));
    EXPECT_EQ(expected.GetPixelColor(5, 5), dc.GetPixel(10, 10));
}

// A region's outline as rows of '#' (in it) and '.'.
std::string RegionPicture(const CRgn& rgn, int x0, int y0, int cx, int cy)
{
    std::string s;
    for (int y = y0; y < y0 + cy; ++y) {
        for (int x = x0; x < x0 + cx; ++x) s += rgn.PtInRegion(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(RegionOutline, IsOnePixelInsideOrJustOutside)
{
    CRgn inner, outer;
    inner.CreateEllipticRgn(2, 2, 13, 11);
    outer.CreateEllipticRgn(2, 2, 13, 11);
    const std::string filled = RegionPicture(inner, 0, 0, 15, 13);
    EXPECT_EQ(
              "...............\n"
              "...............\n"
              ".....#####.....\n"
              "...#########...\n"
              "...#########...\n"
              "..###########..\n"
              "..###########..\n"
              "..###########..\n"
              "...#########...\n"
              "...#########...\n"
              ".....#####.....\n"
              "...............\n"
              "...............\n", filled);
    // Bands of two rows keep their end columns alone; the one-row bands at top and bottom stay
    // whole.
    CNembraView::OutlineRegion(&inner, TRUE);
    EXPECT_EQ(
              "...............\n"
              "...............\n"
              ".....#####.....\n"
              "...#.......#...\n"
              "...#.......#...\n"
              "..#.........#..\n"
              "..#.........#..\n"
              "..#.........#..\n"
              "...#.......#...\n"
              "...#.......#...\n"
              ".....#####.....\n"
              "...............\n"
              "...............\n", RegionPicture(inner, 0, 0, 15, 13));
    // Outside: the one-row bands widen out to where the next band starts, and the top and
    // bottom bands move out by one row, so the ring is closed.
    CNembraView::OutlineRegion(&outer, FALSE);
    EXPECT_EQ(
              "...............\n"
              ".....#####.....\n"
              "...##.....##...\n"
              "..#.........#..\n"
              "..#.........#..\n"
              ".#...........#.\n"
              ".#...........#.\n"
              ".#...........#.\n"
              "..#.........#..\n"
              "..#.........#..\n"
              "...##.....##...\n"
              ".....#####.....\n"
              "...............\n", RegionPicture(outer, 0, 0, 15, 13));
}

TEST_F(RenderTest, ABackgroundIsNonWhiteByItsFillOrAPicture)
{
    CNembraView& v = MakeRenderView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    EXPECT_FALSE(v.HasNonWhiteBackground(pDisc));
    SetColour(pDisc, 0xFFFFFE);
    EXPECT_TRUE(v.HasNonWhiteBackground(pDisc));
    pDisc->m_arrColors.RemoveAll();
    EXPECT_TRUE(v.HasNonWhiteBackground(pDisc));
    SetColour(pDisc, 0xFFFFFF);
    CRichChild* pOther = AddImage(v, "Elsewhere", "Disc 2", CRect(0, 0, 10, 10), "quad.png", IMAGE_PNG);
    pOther->m_bBackground = 1;
    EXPECT_FALSE(v.HasNonWhiteBackground(pDisc));
    AddImage(v, "Here", "Disc 1", CRect(0, 0, 10, 10), "quad.png", IMAGE_PNG)->m_bBackground = 1;
    EXPECT_TRUE(v.HasNonWhiteBackground(pDisc));
}

// A clicked part is shown by inverting a band along its edge straight on the window: 6
// pixels of a sheet inside its edge, 7 of a disc's ring; the same call again takes it away.
TEST_F(RenderTest, AHighlightInvertsABandAlongThePartsEdge)
{
    CNembraView& v = MakeRenderView(600, 500);
    v.m_ptViewportOrg = CPoint(-17, -17);
    AfxPumpMessages();                              // the window gets its pixels
    auto row = [&](int y, int x0, int x1) {
        CClientDC dc(&v);
        std::string s;
        for (int x = x0; x < x1; ++x) s += dc.GetPixel(x, y) == 0x000000 ? '#' : '.';
        return s;
    };
    {
        CClientDC dc(&v);
        dc.FillSolidRect(0, 0, 600, 500, 0xFFFFFF);
    }
    CRichChild* pPage = v.FindObject("Page 1");
    // The sheet starts 17 pixels in; a page shrinks by one first.
    const std::string before = row(100, 10, 34);
    v.HighlightPart(pPage);
    EXPECT_EQ("........######...........", row(100, 10, 35));
    v.HighlightPart(pPage);
    EXPECT_EQ(before, row(100, 10, 34));

    CRichChild* pDisc = v.FindObject("Disc 1");
    const CRect rc = v.LabelRectToClient(pDisc->GetRect(FALSE), TRUE, TRUE);
    const int y = (rc.top + rc.bottom) / 2;
    v.HighlightPart(pDisc);
    EXPECT_EQ(".#######.", row(y, rc.left - 1, rc.left + 8));
    v.HighlightPart(pDisc);
    EXPECT_EQ(".........", row(y, rc.left - 1, rc.left + 8));
    // A second disc that a single layout hides is never highlighted.
    v.m_strDiscLayout = "Single";
    const CRect rc2 = v.LabelRectToClient(v.FindObject("Disc 2")->GetRect(FALSE), TRUE, TRUE);
    const int y2 = (rc2.top + rc2.bottom) / 2;
    v.HighlightPart(v.FindObject("Disc 2"));
    EXPECT_EQ(".........", row(y2, rc2.left - 1, rc2.left + 8));
}

} // namespace

namespace {

// Two texts on Disc 1, the second a row of capitals over the top of the disc's square: on
// screen as in an export, neither shows outside the disc.
TEST_F(RenderTest, TextsOnADiscStayInsideItOnScreen)
{
    CNembraView& v = MakeRenderView();
    CRichChild* pDisc = v.FindObject("Disc 1");
    const int nSize = pDisc->m_nWidth;
    AddFontText(v, "Text", "Disc 1", CRect(nSize / 2 - 500, nSize / 2 + 800, nSize / 2 + 500, nSize / 2 + 1100),
                "x\x08", 144, 0, "0 degrees");
    CRichChild* pRow = AddFontText(v, "Text", "Disc 1", CRect(0, 0, nSize, nSize), "MMMMMMMM\x08", 720, 0, "0 degrees");
    pRow->m_strWrapStyle = "Multi-Line";
    Show("Disc 1");
    const CxImage img = PaintedView(v, 900, 700);
    const CRect rcDisc = v.LabelRectToClient(pDisc->GetRect(), TRUE, TRUE);
    const double cx = rcDisc.left + rcDisc.Width() / 2.0, cy = rcDisc.top + rcDisc.Width() / 2.0;
    const double r = rcDisc.Width() / 2.0;
    int nInside = 0, nOutside = 0;
    // The second text's rectangle is the disc's square: only the ring may show it.
    for (int y = rcDisc.top; y < rcDisc.top + rcDisc.Width(); ++y)
        for (int x = rcDisc.left; x < rcDisc.right; ++x) {
            const COLORREF c = img.GetPixelColor(x, y);
            if (GetRValue(c) > 0x50 || GetGValue(c) > 0x50 || GetBValue(c) > 0x50) continue;   // not text
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r + 2) ++nOutside;
            else ++nInside;
        }
    EXPECT_GT(nInside, 0);
    EXPECT_EQ(0, nOutside);
}

} // namespace
