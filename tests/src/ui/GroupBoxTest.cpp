// The group box's frame on the skin: where the caption's gap lies on the top line for each
// alignment, measured from the caption's own width, the flat and etched lines, the edge styles
// that move the frame in, and the black edge that ends at the frame's top line.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/GroupBox.h"
#include "platform/window/SysColor.h"
#include "tests/support/TestSupport.h"

namespace {

enum class Align { Left, Right, Centre };

struct GapCase
{
    const char* pszText;
    DWORD dwStyle;
    DWORD dwExStyle;
    Align align;
    CRect rcInsets;                     // how far the frame sits inside the window on each side
};

void PrintTo(const GapCase& c, std::ostream* os)
{
    static const char* const kAlign[] = {"left", "right", "centre"};
    *os << '"' << c.pszText << "\" " << kAlign[(int)c.align] << ((c.dwStyle & BS_FLAT) ? " flat" : " etched")
        << ((c.dwExStyle & WS_EX_STATICEDGE) ? " static edge" : "");
}

const CRect kNoEdge(0, 0, 0, 0);
// A static edge narrows by twice the border on every side, and the left edge comes one back.
const CRect kStaticEdge(1, 2, 2, 2);
const CRect kBox(20, 30, 150, 110);     // in the skin window

class GroupBoxGap : public SkinWindowTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GroupBoxGap, LeavesTheCaptionsWidthOpenOnTheTopLine)
{
    const GapCase& c = GetParam();
    CGroupBox box;
    ASSERT_TRUE(SubclassNew(box, m_parent, "BUTTON", c.pszText, BS_GROUPBOX | c.dwStyle, c.dwExStyle, kBox, 100));
    box.SetFont(&theApp.m_fontUIScaled);
    EXPECT_FALSE(box.IsWindowEnabled());            // never takes the focus or a click

    CSize sz;
    {
        CClientDC dc(&box);
        CFont* pOld = dc.SelectObject(box.GetFont());
        sz = dc.GetTextExtent(CString(" ") + c.pszText + " ");
        dc.SelectObject(pOld);
    }
    const int w = *c.pszText ? sz.cx : 0;
    const CRect r(c.rcInsets.left, c.rcInsets.top, kBox.Width() - c.rcInsets.right, kBox.Height() - c.rcInsets.bottom);
    const int y = r.top + sz.cy / 2;
    int x0 = r.left + 10;
    if (c.align == Align::Right) x0 = r.right - 10 - w;
    if (c.align == Align::Centre) x0 = r.left + (r.right - r.left - w) / 2;
    const int x1 = x0 + w;
    const bool bFlat = (c.dwStyle & BS_FLAT) != 0;
    const COLORREF crLine = bFlat ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);

    const QImage shot = Shot();
    auto at = [&](int x, int yy) { return At(shot, kBox.left + x, kBox.top + yy); };
    auto skin = [&](int x, int yy) { return SkinAt(kBox.left + x, kBox.top + yy); };
    // The top line runs from the left edge to the gap's start and from past its end to the
    // right edge (each line leaves out its end point, so the gap is x0 + 1 to x1).
    const int nRight = bFlat ? std::min<int>(r.right, kBox.Width() - 1) : r.right - 1;
    for (int x = r.left; x <= nRight; x++) {
        const bool bGap = w > 0 && x > x0 && x <= x1;
        if (!bGap) EXPECT_EQ(crLine, at(x, y)) << "top line at x " << x;
    }
    if (w > 0) {
        EXPECT_EQ(skin(x0 + 1, y), at(x0 + 1, y)) << "the caption's leading blank";
        EXPECT_EQ(skin(x1, y), at(x1, y)) << "the caption's trailing blank";
        EXPECT_EQ(skin(x1 - 1, y), at(x1 - 1, y)) << "the caption's trailing blank";
        EXPECT_EQ(crLight, at(x0, y + 1)) << "the light line under the top line";
        EXPECT_NE(crLight, at(x0 + 1, y + 1)) << "the gap in the light line";
    }
    // The left edge goes down from the top line; the inside of the frame shows the skin.
    EXPECT_EQ(crLine, at(r.left, y + 5));
    EXPECT_EQ(crLight, at(r.left + 1, y + 5));
    EXPECT_EQ(skin(r.left + 5, y + 10), at(r.left + 5, y + 10));
    EXPECT_EQ(skin(r.left, y - 2), at(r.left, y - 2)) << "nothing above the frame";
}

INSTANTIATE_TEST_SUITE_P(Captions, GroupBoxGap, ::testing::Values(
    GapCase{"", 0, 0, Align::Left, kNoEdge},
    GapCase{"Units", 0, 0, Align::Left, kNoEdge},
    GapCase{"Units", BS_LEFT, WS_EX_STATICEDGE, Align::Left, kStaticEdge},
    GapCase{"Units", BS_RIGHT, 0, Align::Right, kNoEdge},
    GapCase{"Units", BS_CENTER, 0, Align::Centre, kNoEdge},
    GapCase{"Units", BS_CENTER, WS_EX_STATICEDGE, Align::Centre, kStaticEdge},
    GapCase{"Units", BS_FLAT, 0, Align::Left, kNoEdge},
    GapCase{"Paper size", BS_FLAT | BS_RIGHT, WS_EX_STATICEDGE, Align::Right, kStaticEdge}),
    [](const auto& info) {
        std::ostringstream os;
        PrintTo(info.param, &os);
        return CaseName(os.str());
    });

using GroupBoxEdge = SkinWindowTest;

TEST_F(GroupBoxEdge, TheBlackEdgeEndsAtTheFramesTopLine)
{
    CGroupBox box;
    box.m_bBlackEdge = 1;
    ASSERT_TRUE(SubclassNew(box, m_parent, "BUTTON", "Printer", BS_GROUPBOX, WS_EX_STATICEDGE, kBox, 100));
    box.SetFont(&theApp.m_fontUIScaled);
    CSize sz;
    {
        CClientDC dc(&box);
        CFont* pOld = dc.SelectObject(box.GetFont());
        sz = dc.GetTextExtent(" Printer ");
        dc.SelectObject(pOld);
    }
    const CRect r(kStaticEdge.left, kStaticEdge.top, kBox.Width() - kStaticEdge.right, kBox.Height() - kStaticEdge.bottom);
    const int y = r.top + sz.cy / 2;
    const QImage shot = Shot();
    auto at = [&](int x, int yy) { return At(shot, kBox.left + x, kBox.top + yy); };
    for (int yy = y; yy <= r.bottom; yy++) EXPECT_EQ(RGB(0, 0, 0), at(r.right, yy)) << "right edge at y " << yy;
    for (int x = r.left; x <= r.right; x++) EXPECT_EQ(RGB(0, 0, 0), at(x, r.bottom)) << "bottom edge at x " << x;
    // Above the top line the skin shows, though the edge styles moved the frame down.
    for (int yy = 0; yy < y; yy++)
        EXPECT_EQ(SkinAt(kBox.left + r.right, kBox.top + yy), at(r.right, yy)) << "above the frame at y " << yy;
}

} // namespace
