// What the design view draws straight onto its window: the rubber-band rectangle (inverted,
// so the same call again takes it away, even after the window was shown again in between),
// the moving dashes of the selection frame, and the first start's help.
#include "tests/src/view/ViewWindow.h"
#include "platform/gdi/Dc.h"
#include "platform/shell/ShellOpen.h"
#include "platform/window/PaintDC.h"
#include <string>

namespace {

class ViewDrawing : public ViewWindowTest
{
protected:
    // A view whose top-left corner is white, with nothing waiting to be painted.
    CNembraView& MakeWhiteView()
    {
        CNembraView& v = MakeView(200, 150);
        AfxPumpMessages();
        {
            CClientDC dc(&v);
            dc.FillSolidRect(0, 0, 40, 20, 0xFFFFFF);
        }
        AfxPumpMessages();
        return v;
    }
    // The corner as rows of '.' (white) and '#' (anything else).
    std::string Picture(int cx, int cy)
    {
        CClientDC dc(m_pView);
        std::string s;
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) s += dc.GetPixel(x, y) == 0xFFFFFF ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    ~ViewDrawing() override { SetShellOpenHandler(nullptr); }
};

TEST_F(ViewDrawing, TheDragRectangleInvertsItsEdgeAndGoesAgain)
{
    CNembraView& v = MakeWhiteView();
    const std::string blank = Picture(11, 9);
    v.DrawDragRect(nullptr, CRect(3, 3, 8, 7));
    // The top edge starts one pixel in, the sides stop above the bottom edge: the top-right
    // corner is inverted twice.
    EXPECT_EQ("...........\n"
              "...........\n"
              "..######...\n"
              "..#.....#..\n"
              "..#.....#..\n"
              "..#.....#..\n"
              "..#.....#..\n"
              "..#######..\n"
              "...........\n", Picture(11, 9));
    AfxPumpMessages();                            // the window shows it: the pixels stay
    v.DrawDragRect(nullptr, CRect(3, 3, 8, 7));
    EXPECT_EQ(blank, Picture(11, 9));
    v.DrawDragRect(nullptr, CRect(5, 5, 5, 5));   // empty: nothing
    EXPECT_EQ(blank, Picture(11, 9));
}

TEST_F(ViewDrawing, TheSelectionDashesMoveOnePixelAStep)
{
    CNembraView& v = MakeWhiteView();
    auto* pText = new CRichChild;
    pText->m_strName = "Title";
    pText->m_strType = "Text";
    pText->m_strPart = "Disc 1";
    pText->m_strPage = "1";
    v.m_arrObjects.Add(pText);
    v.m_arrSelection = {(int)v.m_arrObjects.GetSize() - 1};
    v.m_bBlinkOn = TRUE;
    v.m_nZoom = 10;
    // Place it so that its frame's top-left corner is pixel 1, 1: the sheet sits 17 pixels
    // in, and -166 units are -15.9 pixels, cut to -15, so the object starts at 2, 2.
    v.m_ptViewportOrg = CPoint(-17, -17);
    pText->Left(-166);
    pText->Top(-166);
    pText->Width(400);
    pText->Height(200);
    std::string rows[6];
    for (int nPhase = 0; nPhase < 6; ++nPhase) {
        EXPECT_EQ(nPhase, v.m_nBlinkPhase);
        v.StepSelectionBlink();
        CClientDC dc(&v);
        for (int x = 2; x < 14; ++x) rows[nPhase] += dc.GetPixel(x, 1) == 0xFFFFFF ? '.' : '#';
    }
    EXPECT_EQ(0, v.m_nBlinkPhase);                // after 5 it starts again
    // The top edge after the left one (column 1), at phases 0, 1, 2 and 5.
    EXPECT_EQ("##...###...#", rows[0]);
    EXPECT_EQ("###...###...", rows[1]);           // the dashes run along the top
    EXPECT_EQ(".###...###..", rows[2]);
    EXPECT_EQ("#...###...##", rows[5]);
    // A part is never framed: the blink stops.
    v.m_arrSelection = {0};
    v.StepSelectionBlink();
    EXPECT_FALSE(v.m_bBlinkOn);
}

TEST_F(ViewDrawing, TheFirstStartOpensTheHelpBeforeItForgetsIt)
{
    CNembraView& v = MakeView(300, 200);
    std::string strOpened;
    SetShellOpenHandler([&](LPCSTR psz) {
        // The flag is still set while the help is being opened.
        EXPECT_EQ(1, theApp.m_settings.m_bHelpScreen);
        strOpened = psz;
        return TRUE;
    });
    theApp.m_settings.m_bHelpScreen = 1;
    v.SyncFrameState();
    EXPECT_NE(std::string::npos, strOpened.find("/help/"));
    EXPECT_EQ(0, theApp.m_settings.m_bHelpScreen);
    // A later start has no help to show.
    strOpened.clear();
    v.SyncFrameState();
    EXPECT_EQ("", strOpened);
    EXPECT_TRUE(v.m_bPaintEnabled);
    EXPECT_EQ(17, v.m_rcHScrollBar.Height());       // measured from a real scroll bar
    EXPECT_EQ(17, v.m_rcVScrollBar.Width());
}

} // namespace
