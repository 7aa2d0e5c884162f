// The design view shows one label part at a time with its sheet: the part commands, the
// showing and centring of a part, and the grid, guide and help commands.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/ui/MainFrame.h"

// The rectangle starts at (0, 0) in label units. Sheet "1" comes from the disc paper; "2" takes
// the first page of the insert paper, and whatever else is passed takes its second page.
CRect CNembraView::SheetRect(const CString& strPage)
{
    // The lookups stay inside the paper list whatever the indexes say.
    if (strPage == "1") {
        const CSize sz = GetDiscPaper()->m_sizePage1;
        return CRect(0, 0, sz.cx, sz.cy);
    }
    const CLabelDim* pInsert = GetInsertPaper();
    const CSize sz = strPage == "2" ? pInsert->m_sizePage1 : pInsert->m_sizePage2;
    return CRect(0, 0, sz.cx, sz.cy);
}

void CNembraView::ShowPart(const CString& strPart)
{
    try {
        // The sheet is that of the part current before the call: callers select the named
        // part first.
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) {
            RepaintObject(nullptr, FALSE);
            return;
        }
        // The old value is kept instead of assuming TRUE, so a caller that has painting switched
        // off gets it back switched off.
        const BOOL bPaint = m_bPaintEnabled;
        m_bPaintEnabled = FALSE;
        // The clear stage runs while m_strCurPart, m_strCurPage and m_rcPage still describe the
        // old view; the draw stage follows once the new sheet and scroll area are set.
        RenderParts(RENDER_STAGE_CLEAR);
        if (!strPart.IsEmpty()) m_strCurPart = strPart;
        m_strCurPage = pPart->m_strPage;
        m_rcPage = SheetRect(m_strCurPage);
        UpdateScrollSizes();
        LayoutScrollArea();
        m_bRenderEnabled = TRUE;
        RenderParts(RENDER_STAGE_DRAW);
        // The flag must be back before the repaint, because OnDraw returns at once while it is
        // FALSE.
        m_bPaintEnabled = bPaint;
        RepaintObject(nullptr, FALSE);
    } catch (...) {
        ShowError(15);
    }
}

void CNembraView::ShowPartCentered(BOOL bFit, BOOL bPickNearest)
{
    try {
        if (bPickNearest) {
            CRect rc;
            GetClientScreenRectNoBars(rc);
            const CRect rcLabel = ScreenRectToLabel(rc);
            PickPartNearest(rcLabel.left, rcLabel.top, rcLabel.right, rcLabel.bottom);
        }
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) return;
        // The sheet is set before FitZoom, and the part's centre is turned into pixels only after
        // the zoom may have changed.
        m_rcPage = SheetRect(m_strCurPage);
        if (bFit) FitZoom();
        // A disc's height holds its hole: its centre is half its width down.
        const int x = pPart->Left() + pPart->Width() / 2;
        // A disc 4600 wide has its centre 2300 below its top, whatever its height field says.
        const int y = pPart->Top() + (pPart->m_strPage == "1" ? pPart->Width() : pPart->Height()) / 2;
        CPoint pt = LabelToScreen(CPoint(x, y));
        if (m_hWnd) ScreenToClient(&pt);
        CRect rc;
        GetClientRectNoBars(rc);
        // An axis is scrolled only while its origin equals the negative margin. The new position
        // puts the part's centre in the middle of the window: centre at 500, scroll at 120 and a
        // window from 0 to 600 give 320.
        if (m_ptViewportOrg.x == -m_nMarginX)
            SetScrollPos(SB_HORZ, pt.x + GetScrollPos(SB_HORZ) - (rc.left + rc.right) / 2, TRUE);
        if (m_ptViewportOrg.y == -m_nMarginY)
            SetScrollPos(SB_VERT, pt.y + GetScrollPos(SB_VERT) - (rc.top + rc.bottom) / 2, TRUE);
    } catch (...) {
        ShowError(13);
    }
}

// Selecting comes first because ShowPart takes the sheet from the part that is current when it is
// called. Painting is switched on again before ShowPart, which saves the flag and restores what it
// found. The error number tells the commands apart.
void CNembraView::ShowPartCommand(const CString& strPart, int nError)
{
    try {
        SelectObjectByName(strPart);
        m_bPaintEnabled = FALSE;
        m_strMouseMode = "";
        ShowPartCentered(TRUE, FALSE);
        m_bPaintEnabled = TRUE;
        ShowPart(strPart);
        if (m_hWnd) SetFocus();
    } catch (...) {
        ShowError(nError);
    }
}

void CNembraView::OnShowFrontCover() { ShowPartCommand("Front Cover", 52); }
void CNembraView::OnShowBackCover() { ShowPartCommand("Back Cover", 50); }
void CNembraView::OnShowDisc1() { ShowPartCommand("Disc 1", 51); }
void CNembraView::OnShowDisc2() { ShowPartCommand("Disc 2", 136); }

void CNembraView::OnShowGuides()
{
    try {
        theApp.m_settings.m_bGuides = !theApp.m_settings.m_bGuides;
        RepaintObject(nullptr, TRUE);
    } catch (...) {
        ShowError(54);
    }
}

void CNembraView::OnSnapToGrid()
{
    try {
        theApp.m_settings.m_bSnapToGrid = !theApp.m_settings.m_bSnapToGrid;
        // The cast gives null for a frame of another class; the setting is then still switched,
        // only the frame is not told.
        if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame()))
            pFrame->CheckSnapToGrid(theApp.m_settings.m_bSnapToGrid);
    } catch (...) {
        ShowError(122);
    }
}

void CNembraView::OnShowGrid()
{
    try {
        theApp.m_settings.m_bShowGrid = !theApp.m_settings.m_bShowGrid;
        if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame()))
            pFrame->CheckShowGrid(theApp.m_settings.m_bShowGrid);
        // OnSnapToGrid needs no such repaint.
        RepaintObject(nullptr, TRUE);
    } catch (...) {
        ShowError(123);
    }
}

void CNembraView::OnHelp()
{
    try {
        theApp.ShowHelp(this, 1);
    } catch (...) {
        ShowError(666);
    }
}
