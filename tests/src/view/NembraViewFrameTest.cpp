// The design view's frame: label units to pixels and back, the zoom commands and the fitting
// of a part, the scroll area around the sheet, and where showing a part scrolls to.
#include "tests/src/view/ViewWindow.h"
#include "src/res/Resource.h"
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// ---------------------------------------------------------------------------------------------
// Mappings

struct MapCase { int nUnits; int nZoom; int nDpi; int nPixels; };
void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.nUnits << " units at zoom " << c.nZoom << ", " << c.nDpi << " dpi";
}

// ViewWindowTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnitsToPixels : public ViewWindowTest, public ::testing::WithParamInterface<MapCase> {};

// upp is a 32-bit float just above 1000 / 96, so whole inches land one pixel short.
TEST_P(UnitsToPixels, TruncateEachCoordinateByItself)
{
    const MapCase& c = GetParam();
    // The view gets no window here. The last argument FALSE below leaves scrolling and the sheet's
    // offset out of the result, so units, zoom and dpi alone decide it.
    m_pView = new CNembraView;
    SetDpi(c.nDpi);
    m_pView->m_nZoom = c.nZoom;
    const CRect rc = m_pView->LabelRectToClient(CRect(c.nUnits, c.nUnits, 2 * c.nUnits, 2 * c.nUnits), TRUE, FALSE);
    EXPECT_EQ(c.nPixels, rc.left);
    EXPECT_EQ(c.nPixels, rc.top);
    // The right edge must not depend on the left one. At zoom 10 and 96 dpi, 1000 units give 95
    // and 2000 give 191, not 95 + 95 = 190, so a rectangle's pixel width can differ by one from
    // its own width converted alone.
    EXPECT_EQ(m_pView->LabelRectToClient(CRect(0, 0, 2 * c.nUnits, 0), TRUE, FALSE).right, rc.right);
}

// Pixels are units x zoom / 10 x dpi / 1000, cut off: 5000 at zoom 6 and 96 dpi is just under 288,
// so 287, and 4724 at zoom 50 and 120 dpi is 2834.4, so 2834.
INSTANTIATE_TEST_SUITE_P(AtZoom, UnitsToPixels, ::testing::Values(
    MapCase{1000, 10, 96, 95},
    MapCase{8500, 10, 96, 815},
    MapCase{5000, 6, 96, 287},
    MapCase{1000, 10, 120, 120},           // and just below 1000 / 120
    MapCase{4724, 50, 120, 2834}),
    [](const auto& info) { const MapCase& c = info.param;
        return std::to_string(c.nUnits) + "at" + std::to_string(c.nZoom) + "x" + std::to_string(c.nDpi); });

// Every zoom from 6 to 50 at 96 and 120 dpi, worked out apart from the program (see the
// fixture's README line).
TEST_F(ViewWindowTest, MappingsMatchTheGoldenValuesAtEveryZoom)
{
    std::ifstream in(FixturePath("view/label_mappings.txt"));
    ASSERT_TRUE(in.good());
    m_pView = new CNembraView;
    CNembraView& v = *m_pView;
    std::string line;
    int nChecked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        char kind;
        int nDpi, nZoom, nValue;
        // Each line starts with its kind, dpi, zoom and input value. Kind U goes from units to
        // pixels and has four results; the other kind goes from pixels to units and has one.
        s >> kind >> nDpi >> nZoom >> nValue;
        SetDpi(nDpi);
        v.m_nZoom = nZoom;
        SCOPED_TRACE(line);
        if (kind == 'U') {
            int nPixels, nUnzoomed, nScreen, nPart;
            s >> nPixels >> nUnzoomed >> nScreen >> nPart;
            EXPECT_EQ(nPixels, v.LabelSizeToClient(CPoint(nValue, nValue), TRUE, FALSE).x);
            EXPECT_EQ(nPixels, v.LabelSizeToClient(CPoint(nValue, nValue), TRUE, FALSE).y);
            // With the second argument FALSE the zoom is left out, so this column must not change
            // with the line's zoom.
            EXPECT_EQ(nUnzoomed, v.LabelRectToClient(CRect(nValue, 0, 0, 0), FALSE, FALSE).left);
            EXPECT_EQ(nScreen, v.LabelToScreen(CPoint(nValue, nValue)).y);
            EXPECT_EQ(nPart, v.LabelRectToPartPixels(CRect(0, nValue, 0, 0)).top);
        } else {
            int nUnits;
            s >> nUnits;
            EXPECT_EQ(nUnits, v.ClientToLabel(CPoint(nValue, nValue), FALSE).x);
            EXPECT_EQ(nUnits, v.ClientRectToLabel(CRect(0, 0, 0, nValue), FALSE).bottom);
        }
        ++nChecked;
    }
    // Guards against a fixture that opens but holds only blank and comment lines, which would
    // otherwise pass without checking anything.
    EXPECT_GT(nChecked, 0);
}

// A pixel is several label units wide, so a label point comes back as the first unit of its
// pixel (truncation, then the added 1); the pixel itself comes back whole.
TEST_F(ViewWindowTest, AClientPixelComesBackThroughLabelUnits)
{
    CNembraView& v = MakeView(400, 300);
    Show("Disc 1");
    // With the sheet 17 pixels in, its corner now lies at client pixel -23, -13. Every p from 0 up
    // is therefore on the positive side of the corner, where cutting off always goes the same way.
    v.ScrollToPosition(CPoint(40, 30));
    for (int nDpi : {96, 120}) {
        SetDpi(nDpi);
        for (int nZoom = 6; nZoom <= 50; nZoom += 4) {
            v.m_nZoom = nZoom;
            for (int p = 0; p < 1500; p += 7) {        // on the sheet: right of and below its corner
                const CPoint ptLabel = v.ClientToLabel(CPoint(p, p), TRUE);
                // A rectangle whose corners coincide is used to map a single point.
                const CRect rc = v.LabelRectToClient(CRect(ptLabel, ptLabel), TRUE, TRUE);
                ASSERT_EQ(p, rc.left) << "pixel " << p << " at zoom " << nZoom << ", " << nDpi << " dpi";
                ASSERT_EQ(p, rc.top) << "pixel " << p << " at zoom " << nZoom << ", " << nDpi << " dpi";
                // The unit before is the pixel before, or the same one.
                const CRect rcBefore = v.LabelRectToClient(CRect(ptLabel.x - 1, 0, 0, 0), TRUE, TRUE);
                ASSERT_LE(rcBefore.left, p);
            }
        }
    }
}

TEST_F(ViewWindowTest, ScrollingAndTheSheetOffsetMoveClientPixels)
{
    CNembraView& v = MakeView(300, 200);
    Show("Disc 1");
    v.ScrollToPosition(CPoint(25, 40));
    ASSERT_EQ(CPoint(25, 40), v.GetScrollPosition());
    ASSERT_EQ(CPoint(-17, -17), v.m_ptViewportOrg);
    // Taken without scrolling and offset, this gives the plain pixel size of the square; the next
    // check expects the same size moved by 17 - 25 = -8 across and 17 - 40 = -23 down.
    const CRect rcSheet = v.LabelRectToClient(CRect(0, 0, 1000, 1000), TRUE, FALSE);
    EXPECT_EQ(CRect(17 - 25, 17 - 40, rcSheet.right + 17 - 25, rcSheet.bottom + 17 - 40),
              v.LabelRectToClient(CRect(0, 0, 1000, 1000), TRUE, TRUE));
    // The screen side goes through the window's place on the screen.
    CPoint ptClient(17 - 25, 17 - 40);
    v.ClientToScreen(&ptClient);
    EXPECT_EQ(ptClient, v.LabelToScreen(CPoint(0, 0)));
    // Not 0, 0: the way back to label units adds 1 after cutting off, so the sheet's corner pixel
    // reads as unit 1, 1.
    EXPECT_EQ(CPoint(1, 1), v.ScreenToLabel(ptClient));
}

// ---------------------------------------------------------------------------------------------
// Zoom commands

struct ZoomCase { const char* pszPart; UINT nCommand; int nFrom; int nTo; CSize szDiscBitmap; const char* pszName; };
void PrintTo(const ZoomCase& c, std::ostream* os)
{
    *os << (c.nCommand == ID_VIEW_ZOOMIN ? "Zoom In on " : "Zoom Out on ") << c.pszPart << " from zoom " << c.nFrom;
}

// The commands are sent as messages, so the view's command routing is tested together with the
// zoom rule.
class ZoomCommands : public ViewWindowTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomCommands, StepByTwoOrRefuse)
{
    const ZoomCase& c = GetParam();
    CNembraView& v = MakeView(1000, 800);
    v.m_szDiscBitmap = c.szDiscBitmap;
    Show(c.pszPart);
    // Set directly once the part is shown, so the command starts from exactly this zoom whatever
    // showing the part did.
    v.m_nZoom = c.nFrom;
    v.SendMessage(WM_COMMAND, c.nCommand);
    EXPECT_EQ(c.nTo, v.m_nZoom);
}

// Zooming out stops when the result would be below 6, so 8 goes to 6 but 7 stays. Zooming in is
// refused when the part at the new zoom would exceed its bitmap: the disc is 1065 pixels at 24 and
// fits 1080, but 1154 at 26 does not. The last case fits the 1200 width and fails on the 1000
// height, so both sides count.
INSTANTIATE_TEST_SUITE_P(Part, ZoomCommands, ::testing::Values(
    ZoomCase{"Disc 1", ID_VIEW_ZOOMOUT, 6, 6, CSize(1080, 1080), "OutAt6"},
    ZoomCase{"Disc 1", ID_VIEW_ZOOMOUT, 7, 7, CSize(1080, 1080), "OutAt7"},
    ZoomCase{"Disc 1", ID_VIEW_ZOOMOUT, 8, 6, CSize(1080, 1080), "OutAt8"},
    ZoomCase{"Front Cover", ID_VIEW_ZOOMOUT, 20, 18, CSize(1080, 1080), "OutAt20"},
    ZoomCase{"Front Cover", ID_VIEW_ZOOMIN, 16, 18, CSize(1080, 1080), "InFrontFits"},       // 1645 x 822 pixels
    ZoomCase{"Front Cover", ID_VIEW_ZOOMIN, 18, 18, CSize(1080, 1080), "InFrontTooWide"},    // 1827 > 1800
    ZoomCase{"Back Cover", ID_VIEW_ZOOMIN, 22, 24, CSize(1080, 1080), "InBackFits"},         // 1361 x 1071
    ZoomCase{"Back Cover", ID_VIEW_ZOOMIN, 24, 24, CSize(1080, 1080), "InBackTooHigh"},      // 1160 > 1095
    ZoomCase{"Disc 1", ID_VIEW_ZOOMIN, 22, 24, CSize(1080, 1080), "InDiscFits"},             // 1065
    ZoomCase{"Disc 1", ID_VIEW_ZOOMIN, 24, 24, CSize(1080, 1080), "InDiscTooLarge"},         // 1154
    ZoomCase{"Disc 1", ID_VIEW_ZOOMIN, 22, 22, CSize(1200, 1000), "InDiscTallerThanItsBitmap"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ViewWindowTest, ZoomingKeepsThePointAtTheWindowCentre)
{
    CNembraView& v = MakeView(1000, 800);
    v.SendMessage(WM_COMMAND, ID_VIEW_DISCLABEL);
    ASSERT_EQ(16, v.m_nZoom);
    CRect rc;
    v.GetClientRectNoBars(rc);
    const CPoint ptCentre((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // Taken once before the first zoom and compared after each one, so an error that builds up
    // from step to step shows as well.
    const CPoint ptLabel = v.ClientToLabel(ptCentre, TRUE);
    // The steps go 16, 18, 16, 14. One pixel of tolerance covers the cutting off in both
    // conversions.
    for (UINT nCommand : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMOUT}) {
        v.SendMessage(WM_COMMAND, nCommand);
        const CPoint pt = v.LabelRectToClient(CRect(ptLabel, ptLabel), TRUE, TRUE).TopLeft();
        EXPECT_NEAR(ptCentre.x, pt.x, 1) << "zoom " << v.m_nZoom;
        EXPECT_NEAR(ptCentre.y, pt.y, 1) << "zoom " << v.m_nZoom;
    }
    EXPECT_EQ(14, v.m_nZoom);
}

// ---------------------------------------------------------------------------------------------
// Fitting

struct FitCase { int cx, cy; const char* pszPart; int nDiscWidth; BOOL bBarsBefore; int nZoom; const char* pszName; };
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.pszPart << " in " << c.cx << " x " << c.cy << (c.bBarsBefore ? " with bars" : "");
}

class FitZoom : public ViewWindowTest, public ::testing::WithParamInterface<FitCase> {};

// A window too small for any zoom still gets 6, and a small part in a large window stops at 50. In
// between, the part's bitmap can be the limit: at 25 the disc would be 1110 pixels, over 1080, so
// 24 is taken. Fitting goes in steps of one, so odd zooms such as 19 come out, unlike with the
// zoom commands.
TEST_P(FitZoom, TakesTheLargestZoomThatFits)
{
    const FitCase& c = GetParam();
    CNembraView& v = MakeView(c.cx, c.cy);
    // Zero keeps the new design's own disc. A changed width has to be in place before the part is
    // shown and fitted.
    if (c.nDiscWidth) v.FindObject("Disc 1")->Width(c.nDiscWidth);
    Show(c.pszPart);
    // Puts the view into a known state, with scroll bars or without, because bars that are already
    // there take 17 pixels from the room that fitting starts with.
    if (c.bBarsBefore) v.SetScrollSizes(MM_TEXT, CSize(5000, 5000));
    else v.SetScrollSizes(MM_TEXT, CSize(3, 3));
    // In 1000 x 800 the height leaves 750 pixels. The disc takes 710 at zoom 16 and 755 at 17, so
    // 16 is taken, and it still fits the 733 left once a bar appears.
    v.FitZoom();
    EXPECT_EQ(c.nZoom, v.m_nZoom);
}

// At 96 dpi a disc of 4625 units is 44.4 pixels per zoom step; the window loses 27 pixels on
// each side (less the 2-pixel edge), and the bars 17.
INSTANTIATE_TEST_SUITE_P(Window, FitZoom, ::testing::Values(
    FitCase{100, 100, "Disc 1", 0, FALSE, 6, "Nowhere"},
    FitCase{1000, 1000, "Disc 1", 1000, TRUE, 50, "Everywhere"},
    FitCase{1000, 1000, "Disc 1", 1950, TRUE, 49, "AtFortyNineNotFifty"},     // 917 and 936 in 933
    FitCase{3000, 3000, "Disc 1", 0, FALSE, 24, "ByTheDiscBitmap"},
    FitCase{3000, 3000, "Front Cover", 0, FALSE, 19, "ByTheFrontBitmap"},
    FitCase{1000, 800, "Disc 1", 0, FALSE, 16, "BarsComeWithoutChange"},
    FitCase{1000, 770, "Disc 1", 0, FALSE, 15, "BarsComeAndTakeAStep"}),       // 710 fits 720, not 703
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ViewWindowTest, FittingNamesAnObjectsPartBySheet)
{
    CNembraView& v = MakeView(1000, 800);
    Show("Back Cover");
    // Left Tab is an object on the back cover's sheet, so fitting has to find the part from the
    // current sheet and store its name in place of the object's.
    v.m_strCurPart = "Left Tab";                  // an object's name: the sheet names the part
    v.FitZoom();
    EXPECT_EQ("Back Cover", v.m_strCurPart);
    v.m_strCurPart = "Nothing";
    // A zoom set by hand, to show that fitting leaves it alone when the name matches nothing.
    v.m_nZoom = 12;
    v.FitZoom();                                  // no such part: nothing happens
    EXPECT_EQ(12, v.m_nZoom);
}

// ---------------------------------------------------------------------------------------------
// Scroll layout

struct LayoutCase { int cx, cy; int nZoom; CPoint ptOrg; CSize total; const char* pszName; };
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "disc sheet at zoom " << c.nZoom << " in " << c.cx << " x " << c.cy;
}

class ScrollLayout : public ViewWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

// The disc sheet is 8500 x 11000: 489 x 633 pixels at zoom 6, 1305 x 1689 at 16.
TEST_P(ScrollLayout, CentresASmallSheetAndKeepsTheMarginOfALargeOne)
{
    const LayoutCase& c = GetParam();
    CNembraView& v = MakeView(c.cx, c.cy);
    // Set before the part is shown, because showing it lays out the scroll area with the current
    // zoom.
    v.m_nZoom = c.nZoom;
    Show("Disc 1");
    EXPECT_EQ(c.ptOrg, v.m_ptViewportOrg);
    // The scroll area is the sheet with 17 pixels on each side: 489 + 34 = 523 by 633 + 34 = 667
    // at zoom 6, and 1305 + 34 = 1339 by 1689 + 34 = 1723 at zoom 16.
    EXPECT_EQ(c.total, v.GetTotalSize());
}

// The origin is the negative of the sheet's place in the window. Each direction is decided by
// itself: in the second case the width of 523 exceeds 520 and keeps the margin of 17, while the
// height is still centred.
INSTANTIATE_TEST_SUITE_P(Window, ScrollLayout, ::testing::Values(
    LayoutCase{1000, 800, 6, CPoint(-257, -85), CSize(523, 667), "Centred"},
    LayoutCase{520, 700, 6, CPoint(-17, -27), CSize(523, 667), "WiderThanTheWindow"},  // a bar takes 17 rows
    LayoutCase{300, 200, 16, CPoint(-17, -17), CSize(1339, 1723), "LargerThanTheWindow"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ViewWindowTest, AnEmptyDesignScrollsThreePixels)
{
    CNembraView& v = MakeView(300, 200);
    v.ResetView();
    // Resetting the view doesn't stand for the new layout here; the scroll sizes are asked for
    // explicitly.
    v.UpdateScrollSizes();
    EXPECT_EQ(CSize(3, 3), v.GetTotalSize());
}

TEST_F(ViewWindowTest, ShowingAnotherPartKeepsTheSheetOfTheCurrentOne)
{
    CNembraView& v = MakeView(600, 400);
    Show("Front Cover");
    ASSERT_EQ("2", v.m_strCurPage);
    // ShowPart changes the current part but takes the sheet from the selection. Callers that want
    // the part's own sheet must select it first, or the part's name and the sheet's rectangle
    // belong to different sheets.
    v.ShowPart("Back Cover");                     // not selected first
    EXPECT_EQ("Back Cover", v.m_strCurPart);
    EXPECT_EQ("2", v.m_strCurPage);
    EXPECT_EQ(CRect(0, 0, 11000, 8500), v.m_rcPage);
    v.SendMessage(WM_COMMAND, ID_VIEW_BACKCOVER);  // the command selects it first
    EXPECT_EQ("3", v.m_strCurPage);
    EXPECT_EQ(CRect(0, 0, 8500, 11000), v.m_rcPage);
}

// ---------------------------------------------------------------------------------------------
// Where showing a part scrolls to

struct CentreCase { int cx, cy; UINT nCommand; int nZoom; CPoint ptScroll; const char* pszName; };
void PrintTo(const CentreCase& c, std::ostream* os)
{
    *os << "command " << c.nCommand << " in " << c.cx << " x " << c.cy;
}

// Each case starts from a fresh view, so the command has to do the selecting, fitting and
// scrolling by itself.
class ShowPartCentred : public ViewWindowTest, public ::testing::WithParamInterface<CentreCase> {};

// Disc 1 at zoom 16: its centre 4250, 3000 is pixel 652 + 17, 460 + 17, and the window centre
// 491, 391.
TEST_P(ShowPartCentred, BringsThePartsCentreToTheWindowCentre)
{
    const CentreCase& c = GetParam();
    CNembraView& v = MakeView(c.cx, c.cy);
    v.SendMessage(WM_COMMAND, c.nCommand);
    EXPECT_EQ(c.nZoom, v.m_nZoom);
    // The scroll position is the centre's pixel less the window's centre: for Disc 1, 652 + 17 -
    // 491 = 178 and 460 + 17 - 391 = 86.
    EXPECT_EQ(c.ptScroll, v.GetScrollPosition());
    // Drawing has to be on again once the command is done.
    EXPECT_TRUE(v.m_bRenderEnabled);
}

// Disc 2 gives 1228 + 17 - 391 = 854 down. The front cover's centre lies above the window's
// centre, at about 322 against 391, which would be a negative scroll, so its vertical position
// stays at 0.
INSTANTIATE_TEST_SUITE_P(Command, ShowPartCentred, ::testing::Values(
    CentreCase{1000, 800, ID_VIEW_DISCLABEL, 16, CPoint(178, 86), "Disc1"},
    CentreCase{1000, 800, ID_VIEW_DISC2, 16, CPoint(178, 854), "Disc2"},              // 8000 is 1228 + 17
    CentreCase{1000, 800, ID_VIEW_FRONTCOVER, 10, CPoint(59, 0), "FrontCover"}),      // 5560 is 533 + 17
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
