// Mouse editing in the design view: grid snapping, the limits of a drag rectangle (part
// bounds, minimum size, locked picture proportions), whole drags sent as window messages
// (one undo step at the release, the rectangle inverted an even number of times, a lost
// capture changing nothing), and parts carrying or scaling their items when they move.
#include "tests/src/view/ViewWindow.h"
#include "platform/image/XImage.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"
#include <ostream>
#include <string>

namespace {

// ---------------------------------------------------------------------------------------------
// Snapping

struct SnapCase { int nValue; int nStep; int nSnapped; };
// Shown by GoogleTest when a case fails; it must stay in the same namespace as SnapCase to be
// found.
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.nValue << " to a step of " << c.nStep; }

class GridSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(GridSnap, LandsOnTheNearestMultiple)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(c.nSnapped, CNembraView::SnapToGrid(c.nValue, c.nStep));
}

// The remainder decides: 376 leaves 126 over 250, more than half the step, and goes up to 500,
// while 375 leaves exactly 125 and stays. For -180 the remainder is -80, which is not above half,
// so the result is -100 and not -200.
INSTANTIATE_TEST_SUITE_P(Values, GridSnap, ::testing::Values(
    SnapCase{149, 100, 100},
    SnapCase{150, 100, 100},          // an exact half snaps down
    SnapCase{151, 100, 200},
    SnapCase{376, 250, 500},
    SnapCase{375, 250, 250},
    SnapCase{-149, 100, -100},        // cut toward zero
    SnapCase{-180, 100, -100},
    SnapCase{0, 250, 0},
    SnapCase{123, 0, 123},            // a step a damaged settings file holds: left as it is
    SnapCase{123, -5, 123}),
    [](const auto& info) { const SnapCase& c = info.param;
        // 149 and -149 are both tried with a step of 100, and GoogleTest refuses duplicate names,
        // so the sign must still make a difference in the finished name.
        return CaseName(std::to_string(c.nValue) + "by" + std::to_string(c.nStep)); });

// ---------------------------------------------------------------------------------------------
// A design at zoom 10, 96 dpi, unscrolled, the sheet 17 pixels in. Disc 1's square is client
// 203, 83, 647, 527, so a drag stays inside 204, 84, 646, 526; the minimum size is 9 pixels.
// "Small" lies at client 400, 141, 448, 180.

class MouseEditing : public ViewWindowTest
{
protected:
    // These settings belong to the global application object. Guides and snapping are switched off
    // so that the pixel arithmetic of the tests holds; the grid test switches snapping on for
    // itself.
    MouseEditing()
    {
        theApp.m_settings.m_bGuides = 0;
        theApp.m_settings.m_bSnapToGrid = 0;
    }
    CNembraView& MakeDesign()
    {
        CNembraView& v = MakeView(800, 600);
        m_pSmall = AddItem("Small", "Text", "Disc 1", 4000, 1300, 500, 400);
        m_pPhoto = AddItem("Photo", "Image", "Disc 1", 3000, 3500, 1000, 750);
        // The picture measures 40 x 30, so the 1000 x 750 object already has its proportions.
        m_pPhoto->m_pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
        AddItem("Note", "Text", "Back Cover", 2000, 1000, 1000, 500);
        AddItem("Inside Text", "Text", "Front Cover", 1000, 1000, 1000, 500);
        Show("Disc 1");
        // The zoom is set before ShowPart, so that the layout checked next is the one for this
        // zoom.
        v.m_nZoom = 10;
        v.ShowPart("");
        // The client coordinates in these tests rest on this origin: client = label pixel + 17. It
        // is an EXPECT because an ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_EQ(CPoint(-17, -17), v.m_ptViewportOrg);
        // The frame and handles that the drags take hold of belong to the selected object.
        v.SelectObjectByName("Small");
        return v;
    }
    // The mode the cursor arms over the point, as WM_SETCURSOR does before the press.
    void Hover(int x, int y)
    {
        LPCTSTR pszCursor = nullptr;
        // A press acts on the mode already stored in the view. Without this call it would use the
        // one left from the previous position.
        m_pView->m_strMouseMode = m_pView->MouseModeAt(CPoint(x, y), &pszCursor);
    }
    void Send(UINT nMessage, UINT nFlags, int x, int y) { m_pView->SendMessage(nMessage, nFlags, MAKELPARAM(x, y)); }
    // Press, moves by the steps, release.
    void Drag(int x, int y, int dx, int dy, int nSteps, UINT nFlags = MK_LBUTTON)
    {
        Hover(x, y);
        // The press carries only the button flag; nFlags, and with it Shift or Control, goes into
        // the moves alone.
        Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        // Multiplying before dividing makes the last move land exactly on the release point: 40
        // pixels in 3 steps go 13, 26, 40. With 0 steps the loop does not run, so nothing is
        // divided by zero.
        for (int i = 1; i <= nSteps; ++i) Send(WM_MOUSEMOVE, nFlags, x + dx * i / nSteps, y + dy * i / nSteps);
        Send(WM_LBUTTONUP, 0, x + dx, y + dy);
    }
    // Null until MakeDesign has run, like m_pPhoto.
    CRichChild* m_pSmall = nullptr;
    CRichChild* m_pPhoto = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Drag limits

struct LimitCase { const char* pszWhat; const char* pszObject; int bAspect; const char* pszMode; CRect rcIn; CRect rcOut; };
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": " << c.pszMode << " of " << c.pszObject << " from " << c.rcIn.left << ", "
        << c.rcIn.top << ", " << c.rcIn.right << ", " << c.rcIn.bottom;
}

class DragLimits : public MouseEditing, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DragLimits, KeepTheRectangleInsideItsRules)
{
    const LimitCase& c = GetParam();
    CNembraView& v = MakeDesign();
    CRichChild* p = v.FindObject(c.pszObject);
    p->m_bAspectRatio = c.bAspect;
    // The mode is set directly, so the case tests the limits alone, without cursor or mouse
    // messages.
    v.m_strMouseMode = c.pszMode;
    CRect rc = c.rcIn;
    v.ConstrainDragRect(p, rc);
    EXPECT_EQ(c.rcOut, rc);
}

// A move keeps the size and shifts: 150 .. 200 goes right by 54 to 204 .. 254. A resize moves only
// the dragged edges: for TopLeft the corner 305, 204 stays and the others go to 305 - 9 and 204 -
// 9. A locked picture 100 wide needs a height of 75, centred on 280 to within a pixel; 60 high
// needs 80, centred on 350: 310 .. 390.
INSTANTIATE_TEST_SUITE_P(Disc1, DragLimits, ::testing::Values(
    LimitCase{"moveLeftOfThePart", "Small", 0, "Move", {150, 200, 200, 240}, {204, 200, 254, 240}},
    LimitCase{"moveOffTheBottomRight", "Small", 0, "Move", {620, 500, 680, 560}, {586, 466, 646, 526}},
    LimitCase{"moveLargerThanThePart", "Small", 0, "Move", {100, 50, 700, 600}, {204, 84, 646, 526}},
    LimitCase{"rightBelowTheMinimum", "Small", 0, "Right", {300, 200, 303, 240}, {300, 200, 309, 240}},
    LimitCase{"topLeftBelowTheMinimum", "Small", 0, "TopLeft", {300, 200, 305, 204}, {296, 195, 305, 204}},
    LimitCase{"bottomPastThePart", "Small", 0, "Bottom", {300, 200, 340, 600}, {300, 200, 340, 526}},
    LimitCase{"pictureBottomPastThePart", "Photo", 0, "Bottom", {300, 200, 340, 600}, {300, 200, 340, 600}},
    // 40 x 30 picture: a side handle sets one length, the other follows, centred.
    LimitCase{"lockedPictureRight", "Photo", 1, "Right", {300, 200, 400, 360}, {300, 242, 400, 318}},
    LimitCase{"lockedPictureBottom", "Photo", 1, "Bottom", {300, 200, 400, 260}, {310, 200, 390, 260}},
    LimitCase{"lockedPictureCorner", "Photo", 1, "BottomRight", {300, 200, 400, 400}, {300, 200, 400, 275}}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

struct AspectCase { const char* pszWhat; BOOL bPicture; int nZoom; int nWidth; int nHeight; BOOL bOk; int nOutW; int nOutH; };
void PrintTo(const AspectCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": " << c.nWidth << " x " << c.nHeight << " at zoom " << c.nZoom;
}

class PictureProportions : public MouseEditing, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(PictureProportions, FitTheBoxOrRefuseWithoutDividingByZero)
{
    const AspectCase& c = GetParam();
    CNembraView& v = MakeDesign();
    // The object stays an image but has nothing to take proportions from, which must be refused.
    if (!c.bPicture) m_pPhoto->m_pImage.reset();
    v.m_nZoom = c.nZoom;
    int w = c.nWidth, h = c.nHeight;
    // Both lengths go by reference. On a refusal they have to come back untouched, as the expected
    // values of the FALSE cases show.
    EXPECT_EQ(c.bOk, v.ConstrainAspectRatio(m_pPhoto, w, h, TRUE));
    EXPECT_EQ(c.nOutW, w);
    EXPECT_EQ(c.nOutH, h);
}

// At 4:3, a box 100 wide allows a height of 75 and a box 60 high a width of 80; the smaller fit
// wins. The last box is 501 to 1, just past the limit of 500.
INSTANTIATE_TEST_SUITE_P(Quad, PictureProportions, ::testing::Values(
    AspectCase{"wideBox", TRUE, 10, 100, 12000, TRUE, 100, 75},
    AspectCase{"tallBox", TRUE, 10, 12000, 60, TRUE, 80, 60},
    AspectCase{"noPicture", FALSE, 10, 100, 50, FALSE, 100, 50},
    AspectCase{"zeroHeight", TRUE, 10, 100, 0, FALSE, 100, 0},
    AspectCase{"zeroWidth", TRUE, 10, 0, 100, FALSE, 0, 100},
    AspectCase{"zeroZoom", TRUE, 0, 100, 50, FALSE, 100, 50},
    AspectCase{"thinnerThan500To1", TRUE, 10, 50100, 100, FALSE, 50100, 100}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

// ---------------------------------------------------------------------------------------------
// Whole drags

TEST_F(MouseEditing, AMoveDragIsOneStepAtTheReleaseWithEveryRectangleErased)
{
    CNembraView& v = MakeDesign();
    Drag(455, 145, 48, 24, 4);
    // Pressed, four moves erasing and drawing, erased at the release.
    EXPECT_EQ(10, v.m_nDragRectDraws);
    EXPECT_FALSE(v.m_bDragRectShown);
    EXPECT_FALSE(v.m_bTracking);
    EXPECT_EQ(1, v.m_arrUndo.GetSize());
    // Client 448, 165 is label pixel 431, 148: trunc(pixels x upp) + 1.
    EXPECT_EQ(4490, m_pSmall->Left());
    EXPECT_EQ(1542, m_pSmall->Top());
    EXPECT_EQ(500, m_pSmall->Width());       // the same pixels: unchanged
    EXPECT_EQ(400, m_pSmall->Height());
    EXPECT_TRUE(v.IsSelectionBlinkOn());
    v.OnEditUndo();
    EXPECT_EQ(4000, m_pSmall->Left());
    EXPECT_EQ(1300, m_pSmall->Top());
}

TEST_F(MouseEditing, DragsThatChangeNothingRecordNothing)
{
    CNembraView& v = MakeDesign();
    // A press and release without a move between them must not count as a drag.
    Drag(455, 145, 0, 0, 0);                               // released where pressed
    Drag(455, 145, 40, 40, 3, MK_LBUTTON | MK_SHIFT);      // Shift held: no move counts
    Drag(455, 145, 40, 40, 3, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
    EXPECT_EQ(4000, m_pSmall->Left());
    // Drawing inverts the pixels, so a second draw at the same place erases the first. An odd
    // count would leave a rectangle on the screen.
    EXPECT_EQ(0, v.m_nDragRectDraws % 2);
    EXPECT_FALSE(v.m_bDragRectShown);
}

TEST_F(MouseEditing, LosingTheCaptureMidDragEndsItAndRecordsNothing)
{
    CNembraView& v = MakeDesign();
    Hover(455, 145);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 455, 145);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 480, 160);
    // Makes sure that a drag is really under way, or the checks after the loss would pass without
    // testing anything.
    ASSERT_TRUE(v.m_bTracking);
    ASSERT_TRUE(v.m_bDragRectShown);
    ReleaseCapture();                                      // another window takes the mouse
    EXPECT_FALSE(v.m_bTracking);
    EXPECT_FALSE(v.m_bDragRectShown);
    EXPECT_EQ(0, v.m_nDragRectDraws % 2);
    // An empty rectangle leaves the late release below with nothing to apply.
    EXPECT_TRUE(v.m_rcDrag.IsRectEmpty());
    Send(WM_LBUTTONUP, 0, 480, 160);                       // the late release changes nothing
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
    EXPECT_EQ(4000, m_pSmall->Left());
    EXPECT_EQ(1300, m_pSmall->Top());
}

TEST_F(MouseEditing, ATextStopsAtItsPartAndAPictureDoesNot)
{
    CNembraView& v = MakeDesign();
    Drag(455, 145, -400, 0, 2);
    // The part's left edge inside: client 204 is label pixel 187.
    EXPECT_EQ(1948, m_pSmall->Left());
    v.SelectObjectByName("Photo");
    const CRect rc = v.GetObjectRect(m_pPhoto, TRUE, TRUE);
    // The same kind of spot as 455, 145 on Small: just outside the right edge and near the top,
    // clear of the handle in the middle of that side, so the drag moves the object and does not
    // resize it.
    Drag(rc.right + 5, rc.top + 5, -400, 0, 2);
    EXPECT_LT(m_pPhoto->Left(), 1938);                     // beyond the disc's square
    EXPECT_EQ(2, v.m_arrUndo.GetSize());
}

TEST_F(MouseEditing, ResizingWithTheGridLandsEdgesOnItsLines)
{
    CNembraView& v = MakeDesign();
    // Switched on only after the design is built, so its objects keep their exact places. The two
    // steps differ so that a mix-up of the axes would show.
    theApp.m_settings.m_bSnapToGrid = 1;
    theApp.m_settings.m_nGridX = 100;
    theApp.m_settings.m_nGridY = 250;
    const CRect rcBefore = v.GetObjectRect(m_pSmall, TRUE, TRUE);
    // Finds the client pixel of a grid line with the view's own conversion. All four sides of the
    // rectangle are the same value, so left and top give the line across and down.
    auto pixelsOf = [&](int nUnits, BOOL bVertical) {
        const CRect rc = v.LabelRectToClient(CRect(nUnits, nUnits, nUnits, nUnits), TRUE, TRUE);
        return bVertical ? rc.top : rc.left;
    };
    // Bottom handle, 30 pixels down: the bottom edge snaps to 2000 units.
    Hover(424, 186);
    ASSERT_EQ("Bottom", v.m_strMouseMode);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 424, 186);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 424, 216);
    // Checked between move and release, since the drag rectangle is only of use while tracking.
    EXPECT_EQ(pixelsOf(2000, TRUE), v.m_rcDrag.bottom);
    EXPECT_EQ(rcBefore.top, v.m_rcDrag.top);
    Send(WM_LBUTTONUP, 0, 424, 216);
    // Right handle (now centred at client 174), 33 pixels right: the right edge snaps to 4800.
    Hover(454, 174);
    ASSERT_EQ("Right", v.m_strMouseMode);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 454, 174);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 487, 174);
    EXPECT_EQ(pixelsOf(4800, FALSE), v.m_rcDrag.right);
    Send(WM_LBUTTONUP, 0, 487, 174);
    EXPECT_EQ(2, v.m_arrUndo.GetSize());
    // Neither handle may shift the opposite side, so the left edge is still where it began.
    EXPECT_EQ(4000, m_pSmall->Left());
}

// ---------------------------------------------------------------------------------------------
// Clicks that select

TEST_F(MouseEditing, ARightClickSelectsWithoutCaptureOrDrag)
{
    CNembraView& v = MakeDesign();
    const CPoint pt = At(3500, 3800);                       // inside Photo
    Hover(pt.x, pt.y);
    ASSERT_EQ("", v.m_strMouseMode);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, pt.x, pt.y);
    EXPECT_EQ(m_pPhoto, v.GetSelectedObject());
    EXPECT_FALSE(v.m_bTracking);
    EXPECT_EQ(0, v.m_nDragRectDraws);
    // A capture held after the press would mean that the right button had started a drag.
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(MouseEditing, TheSecondClickOfADoubleClickSelectsTheNextStackedObject)
{
    CNembraView& v = MakeDesign();
    // Selecting another object first makes the single click do real work: it has to pick Small,
    // the upper object at this point.
    v.SelectObjectByName("Photo");
    const CPoint pt = At(4250, 1500);                       // Small over Disc 1's ring
    Hover(pt.x, pt.y);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt.x, pt.y);
    Send(WM_LBUTTONUP, 0, pt.x, pt.y);
    ASSERT_EQ(m_pSmall, v.GetSelectedObject());
    // The first click changed the selection and so the mode at this very point; the second press
    // needs the new one.
    Hover(pt.x, pt.y);
    ASSERT_EQ("Select", v.m_strMouseMode);
    // Windows sends the second press of a double click as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN, followed by an ordinary release.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, pt.x, pt.y);
    Send(WM_LBUTTONUP, 0, pt.x, pt.y);
    EXPECT_EQ("Disc 1", v.GetSelectedObject()->m_strName);
    // Changing the selection is not an edit and leaves no undo step.
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
}

TEST_F(MouseEditing, WithOneDiscAClickOnTheSecondPlaceMovesDisc1There)
{
    CNembraView& v = MakeDesign();
    ASSERT_EQ("Single", v.m_strDiscLayout);
    const CPoint pt = At(4250, 6500);                       // Disc 2's ring
    Hover(pt.x, pt.y);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt.x, pt.y);
    Send(WM_LBUTTONUP, 0, pt.x, pt.y);
    CRichChild* pDisc1 = v.FindObject("Disc 1");
    CRichChild* pDisc2 = v.FindObject("Disc 2");
    EXPECT_EQ(pDisc1, v.GetSelectedObject());
    // The two discs trade places, and Small goes down with Disc 1 by 5688 - 688 = 5000, from 1300
    // to 6300.
    EXPECT_EQ(CPoint(1938, 5688), CPoint(pDisc1->Left(), pDisc1->Top()));
    EXPECT_EQ(CPoint(1938, 688), CPoint(pDisc2->Left(), pDisc2->Top()));
    EXPECT_EQ(CPoint(4000, 6300), CPoint(m_pSmall->Left(), m_pSmall->Top()));   // with its disc
    // The position is an application setting and not part of an object, so undo has to restore it
    // separately; the last check covers that.
    EXPECT_EQ(2, theApp.m_settings.m_nDiscPosition);
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ(CPoint(1938, 688), CPoint(pDisc1->Left(), pDisc1->Top()));
    EXPECT_EQ(CPoint(4000, 1300), CPoint(m_pSmall->Left(), m_pSmall->Top()));
    EXPECT_EQ(1, theApp.m_settings.m_nDiscPosition);
}

// ---------------------------------------------------------------------------------------------
// Centring

struct CentreCase { const char* pszWhat; const char* pszObject; int nLeft; BOOL bHorizontal; int nExpected; };
void PrintTo(const CentreCase& c, std::ostream* os)
{
    *os << c.pszWhat << ": " << c.pszObject << " from left " << c.nLeft << (c.bHorizontal ? " across" : " down");
}

class Centring : public MouseEditing, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(Centring, PlacesTheObjectInTheMiddleOfItsBandAsOneStep)
{
    const CentreCase& c = GetParam();
    CNembraView& v = MakeDesign();
    CRichChild* p = v.FindObject(c.pszObject);
    // Written straight into the object and so not recorded; the undo below must return to this
    // value and not to the one from MakeDesign.
    p->m_nLeft = c.nLeft;
    const int nTop = p->m_nTop;
    v.SelectObjectByName(c.pszObject);
    if (c.bHorizontal) v.OnCenterHorizontally();
    else v.OnCenterVertically();
    // Band centre less half the object. Across the disc: 1938 + 2312 - 250 = 4000. On the left
    // half of the cover: 3180 - 500 = 2680, on the right half: 7940 - 500 = 7440. Down the cover:
    // 3180 - 250 = 2930.
    EXPECT_EQ(c.nExpected, c.bHorizontal ? p->Left() : p->Top());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    // Both coordinates are compared whichever way the object was centred, so a change on the wrong
    // axis would show too.
    EXPECT_EQ(c.nLeft, p->Left());
    EXPECT_EQ(nTop, p->Top());
}

// Disc 1: 1938 .. 6563 across, 688 .. 5313 down (its width); the folded Front Cover 800 ..
// 10320, halves at 5560, 800 .. 5560 down.
INSTANTIATE_TEST_SUITE_P(Parts, Centring, ::testing::Values(
    CentreCase{"discAcross", "Small", 2000, TRUE, 4000},
    CentreCase{"discDown", "Small", 4000, FALSE, 2800},
    CentreCase{"leftHalfAcross", "Inside Text", 1000, TRUE, 2680},
    CentreCase{"rightHalfAcross", "Inside Text", 7000, TRUE, 7440},
    CentreCase{"frontDown", "Inside Text", 1000, FALSE, 2930}),
    [](const auto& info) { return std::string(info.param.pszWhat); });

// ---------------------------------------------------------------------------------------------
// Parts carrying their items

TEST_F(MouseEditing, AMovedAndWiderDiscScalesItsItemsByTheWidthRatio)
{
    CNembraView& v = MakeDesign();
    CRichChild* pDisc = v.FindObject("Disc 1");
    // SetObjectRect is called directly here, without a command around it, so the test opens and
    // closes the undo step itself.
    v.BeginUndoRecord();
    v.m_wndObjectEditor.SetObjectRect(pDisc, 2000, 700, 5550, 1920);   // 1.2 times as wide
    v.EndUndoRecord();
    EXPECT_EQ(CRect(2000, 700, 7550, 2620), CRect(pDisc->Left(), pDisc->Top(), pDisc->Left() + pDisc->Width(),
                                                  pDisc->Top() + pDisc->Height()));
    // The item first moves with the disc's corner, 4000 + 62 = 4062, and is then scaled about the
    // new corner.
    EXPECT_EQ(4474, m_pSmall->Left());       // (4062 - 2000) x 1.2 + 2000
    EXPECT_EQ(1434, m_pSmall->Top());        // (1312 - 700) x 1.2 + 700
    EXPECT_EQ(600, m_pSmall->Width());
    // Scaled by the width ratio as well, 400 x 1.2, although the disc was given a height of only
    // 1920.
    EXPECT_EQ(480, m_pSmall->Height());
    // One undo has to take back the disc and the items it scaled together.
    v.OnEditUndo();
    EXPECT_EQ(1938, pDisc->Left());
    EXPECT_EQ(4625, pDisc->Width());
    EXPECT_EQ(4000, m_pSmall->Left());
    EXPECT_EQ(400, m_pSmall->Height());
}

TEST_F(MouseEditing, CoversCarryTheirItemsAndFitTheirTabs)
{
    CNembraView& v = MakeDesign();
    v.m_wndObjectEditor.SetObjectRect(v.FindObject("Back Cover"), 1400, 700, 6000, 4700);
    const CRichChild* pLeft = v.FindObject("Left Tab");
    const CRichChild* pRight = v.FindObject("Right Tab");
    const CRichChild* pNote = v.FindObject("Note");
    // CRect only carries four numbers here: left, top, width and height, not right and bottom.
    EXPECT_EQ(CRect(1400, 700, 250, 4700), CRect(pLeft->m_nLeft, pLeft->m_nTop, pLeft->m_nWidth, pLeft->m_nHeight));
    // The right tab ends at the cover's new right edge: 1400 + 6000 - 250 = 7150. Both tabs take
    // over the new height.
    EXPECT_EQ(CRect(7150, 700, 250, 4700), CRect(pRight->m_nLeft, pRight->m_nTop, pRight->m_nWidth, pRight->m_nHeight));
    // The note follows the cover's shift of 100 in both directions and keeps its size.
    EXPECT_EQ(CRect(2100, 1100, 1000, 500), CRect(pNote->m_nLeft, pNote->m_nTop, pNote->m_nWidth, pNote->m_nHeight));

    v.m_wndObjectEditor.SetObjectRect(v.FindObject("Front Cover"), 900, 800, 10000, 4760);
    const CRichChild* pInside = v.FindObject("Front Cover (Inside)");
    EXPECT_EQ(900, pInside->m_nLeft);
    // The inside takes half of the folded cover's new width of 10000.
    EXPECT_EQ(5000, pInside->m_nWidth);
    EXPECT_EQ(1100, v.FindObject("Inside Text")->m_nLeft);
    // Unlike a disc, a wider cover does not scale its items: the text moves by 100 and stays 1000
    // wide.
    EXPECT_EQ(1000, v.FindObject("Inside Text")->m_nWidth);
}

} // namespace
