/*
 * Paints a group box as a line frame whose top line is broken by the caption. OnPaint measures the
 * caption first, since its height places the top line in GetFrameRect and its width sets the gap
 * in GetCaptionGap. The frame is then drawn from one end of the gap round to the other, and the
 * text goes into the gap last.
 */
#include "src/ui/controls/GroupBox.h"
#include "src/core/ShowError.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"

BEGIN_MESSAGE_MAP(CGroupBox, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CGroupBox::PreSubclassWindow()
{
    // The whole type field set: no button type of the standard control paints it any more.
    ModifyStyle(0, 0xF);
    CButton::PreSubclassWindow();
    EnableWindow(FALSE);
}

CRect CGroupBox::GetFrameRect(int nCaptionHeight, int* pTopLine) const
{
    CRect r;
    GetWindowRect(&r);
    // The window rectangle reaches beyond the client area when there are edges, so left and top
    // can be negative here.
    ScreenToClient(&r);
    const DWORD dwExStyle = GetExStyle();
    const int cxEdge = GetSystemMetrics(SM_CXEDGE), cyEdge = GetSystemMetrics(SM_CYEDGE);
    if (dwExStyle & WS_EX_DLGMODALFRAME) {
        r.DeflateRect(2 * cxEdge, 2 * cyEdge);
        r.left--;
    }
    // The edge styles add up. With edges of 2 pixels, this style alone takes 3 from the right and,
    // after the step back, 2 from the left.
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        r.DeflateRect(cxEdge + 1, cyEdge + 1);
        r.left--;
        if (dwExStyle & WS_EX_DLGMODALFRAME) r.right++;
    }
    if (dwExStyle & WS_EX_STATICEDGE) {
        r.DeflateRect(2 * GetSystemMetrics(SM_CXBORDER), 2 * GetSystemMetrics(SM_CYBORDER));
        r.left--;
    }
    // The top line runs through the middle of the caption: a caption 16 high puts it 8 below
    // r.top.
    if (pTopLine) *pTopLine = r.top + nCaptionHeight / 2;
    return r;
}

void CGroupBox::GetCaptionGap(const CRect& r, int nWidth, int* pX0, int* pX1) const
{
    // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so it serves as the mask for the
    // alignment. In a frame from 0 to 200, a caption 60 wide gets the gap 130 to 190 on the right,
    // 70 to 130 centred and 10 to 70 otherwise.
    switch (GetStyle() & BS_CENTER) {
    case BS_RIGHT:
        *pX1 = r.right - 10;
        *pX0 = *pX1 - nWidth;
        break;
    case BS_CENTER:
        // Centred in the frame, which starts at r.left once an edge style narrows it.
        *pX0 = r.left + (r.right - r.left - nWidth) / 2;
        *pX1 = *pX0 + nWidth;
        break;
    default:
        *pX0 = r.left + 10;
        *pX1 = *pX0 + nWidth;
        break;
    }
}

// A line through the points in turn; each segment leaves out its end point.
static void Polyline(CDC& dc, std::initializer_list<CPoint> pts)
{
    auto it = pts.begin();
    dc.MoveTo(*it);
    for (++it; it != pts.end(); ++it) dc.LineTo(*it);
}

void CGroupBox::OnPaint()
{
    try {
        CPaintDC dc(this);
        CFont* pFont = GetFont();
        CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
        const int nSaved = dc.SaveDC();
        CString strText;
        GetWindowText(strText);
        CString strCaption;
        strCaption.Format(" %s ", strText.GetString());
        const CSize sz = dc.GetTextExtent(strCaption);
        // Without text the gap closes, x0 equal to x1, and the top line is unbroken. The height
        // still comes from the two spaces, so the line stays where a caption would put it.
        const int w = strText.IsEmpty() ? 0 : sz.cx, h = sz.cy;
        int y = 0;
        const CRect r = GetFrameRect(h, &y);
        int x0 = 0, x1 = 0;
        GetCaptionGap(r, w, &x0, &x1);

        CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
        CPen penShadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CPen penLight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen* pOldPen = nullptr;
        if (GetStyle() & BS_FLAT) {
            pOldPen = dc.SelectObject(&penBlack);
            Polyline(dc, {{x0, y}, {r.left, y}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, y}, {x1, y}});
            dc.SelectObject(&penLight);
            Polyline(dc, {{x0, y + 1}, {r.left + 1, y + 1}, {r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1},
                          {r.right - 1, y + 1}, {x1, y + 1}});
        } else {
            pOldPen = dc.SelectObject(&penShadow);
            Polyline(dc, {{x0, y}, {r.left, y}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, y},
                          {x1, y}});
            // The light lines run one pixel inside the dark ones at the left and top and one pixel
            // outside at the right and bottom, which makes the frame look etched.
            dc.SelectObject(&penLight);
            Polyline(dc, {{x0, y + 1}, {r.left + 1, y + 1}, {r.left + 1, r.bottom - 1}});
            Polyline(dc, {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, y - 1}});
            Polyline(dc, {{r.right - 2, y + 1}, {x1, y + 1}});
        }
        if (m_bBlackEdge) {
            dc.SelectStockObject(BLACK_PEN);
            // Up to the frame's top line, wherever the edge styles put it.
            Polyline(dc, {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, y - 1}});
        }
        // With bit 0x40 or 0x80 of the extended style set, the text is left out but its gap
        // remains.
        if (!strText.IsEmpty() && (GetExStyle() & 0xFF) < 0x40) {
            dc.SetBkMode(TRANSPARENT);
            // The rectangle has no height: DT_VCENTER centres the text on the line y, and
            // DT_NOCLIP lets it show above and below.
            CRect rcText(x0, y, x1, y);
            dc.DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        }
        // The pens are destroyed before dc is, so none of them may still be selected then.
        if (pOldPen) dc.SelectObject(pOldPen);
        dc.RestoreDC(nSaved);
        if (pOldFont) dc.SelectObject(pOldFont);
    } catch (...) {
        ShowError(382);
    }
}
