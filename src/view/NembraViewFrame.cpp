// The design view as a window: its start-up stage, the start-up timer that waits for the
// splash window, the undo step bracket and the repaint of parts.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "src/model/NembraDoc.h"
#include "platform/window/PaintDC.h"

IMPLEMENT_DYNCREATE(CNembraView, CScrollView)

BEGIN_MESSAGE_MAP(CNembraView, CScrollView)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CNembraView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    // A view window paints nothing of the design until the start-up stage has shown the frame.
    m_bPaintEnabled = FALSE;
    return 0;
}

void CNembraView::OnInitialUpdate()
{
    try {
        SetScrollSizes(MM_TEXT, CSize(0, 0));
        CScrollView::OnInitialUpdate();
    } catch (...) {
        ShowError(75);
    }
}

void CNembraView::OnStartup()
{
    try {
        LoadLabelPapers();
        if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame())) {
            pFrame->CheckSnapToGrid(theApp.m_settings.m_bSnapToGrid);
            pFrame->CheckShowGrid(theApp.m_settings.m_bShowGrid);
        }
        // The command-line file or the default design; on a first start it is not shown yet.
        if (CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, GetDocument())) {
            BOOL bShow = pDoc->m_bShowPartAfterLoad;
            if (theApp.m_settings.m_bHelpScreen) pDoc->m_bShowPartAfterLoad = FALSE;
            pDoc->OpenStartupDesign();
            pDoc->m_bShowPartAfterLoad = bShow;
        }
        SetTimer(IDT_VIEW_STARTUP, 10, nullptr);
    } catch (...) {
        ShowError(76);
        // The timer still runs, so the main window is shown whatever failed here.
        SetTimer(IDT_VIEW_STARTUP, 10, nullptr);
    }
}

void CNembraView::OnTimer(UINT_PTR nIDEvent)
{
    try {
        if (nIDEvent == IDT_VIEW_STARTUP) {
            // The splash window's own timer hides it; only then does the main window appear.
            if (theApp.m_splash.m_hWnd && theApp.m_splash.IsWindowVisible()) return;
            KillTimer(IDT_VIEW_STARTUP);
            if (theApp.m_splash.m_hWnd) theApp.m_splash.DestroyWindow();
            SyncFrameState();
            return;
        }
        CScrollView::OnTimer(nIDEvent);
    } catch (...) {
        ShowError(108);
    }
}

void CNembraView::SyncFrameState()
{
    try {
        m_bPaintEnabled = TRUE;
        WINDOWPLACEMENT& wp = theApp.m_settings.m_wpMainFrame;
        RECT rcWork;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
        // A damaged file, or a screen smaller than the last one: as if none had been stored.
        if (!CSettings::PlacementFits(wp, rcWork)) wp = CSettings::FirstRunPlacement();
        RECT& rn = wp.rcNormalPosition;
        if (rn.right <= rn.left || rn.bottom <= rn.top) {
            rn.left = rcWork.left + 100;
            rn.top = rcWork.top + 100;
            rn.right = rcWork.right - 100;
            rn.bottom = rcWork.bottom - 100;
        }
        if (CWnd* pMain = theApp.m_pMainWnd) {
            WINDOWPLACEMENT place = wp;
            place.length = sizeof(WINDOWPLACEMENT);
            // A placement that would not show the window shows it as it was saved otherwise.
            if (place.showCmd == SW_HIDE || place.showCmd == SW_SHOWMINIMIZED || place.showCmd == SW_MINIMIZE ||
                place.showCmd == SW_SHOWMINNOACTIVE || place.showCmd == SW_FORCEMINIMIZE)
                place.showCmd = SW_SHOWNORMAL;
            pMain->SetWindowPlacement(&place);
        }
        if (theApp.m_settings.m_bHelpScreen) theApp.m_settings.m_bHelpScreen = 0;
        m_bStartupDone = TRUE;
        Invalidate(TRUE);
    } catch (...) {
        ShowError(107);
    }
}

void CNembraView::BeginUndoRecord()
{
    m_nUndoDepth++;
}

void CNembraView::EndUndoRecord()
{
    if (m_nUndoDepth > 0) m_nUndoDepth--;
}

void CNembraView::RepaintObject(CRichChild* pObject, BOOL bRender)
{
    m_nRepaintCount++;
    if (m_hWnd) Invalidate(FALSE);
}

BOOL CNembraView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    return TRUE;
}

void CNembraView::OnDraw(CDC* pDC)
{
    // The parts are drawn by the rendering of the view; until the start-up stage has run the
    // view shows only the skin.
}
