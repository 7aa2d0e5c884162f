// The design view as a window: its start-up stage, the start-up timer that waits for the
// splash window, the undo step bracket and the repaint of parts.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "src/model/NembraDoc.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

IMPLEMENT_DYNCREATE(CNembraView, CScrollView)

BEGIN_MESSAGE_MAP(CNembraView, CScrollView)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_ZOOMIN, &CNembraView::OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOMOUT, &CNembraView::OnZoomOut)
    ON_COMMAND(ID_VIEW_FRONTCOVER, &CNembraView::OnShowFrontCover)
    ON_COMMAND(ID_VIEW_BACKCOVER, &CNembraView::OnShowBackCover)
    ON_COMMAND(ID_VIEW_DISCLABEL, &CNembraView::OnShowDisc1)
    ON_COMMAND(ID_VIEW_DISC2, &CNembraView::OnShowDisc2)
    ON_COMMAND(ID_VIEW_GUIDES, &CNembraView::OnShowGuides)
    ON_COMMAND(ID_LAYOUT_SNAPTOGRID, &CNembraView::OnSnapToGrid)
    ON_COMMAND(ID_LAYOUT_SHOWGRID, &CNembraView::OnShowGrid)
    ON_COMMAND(ID_HELP_CONTENTS, &CNembraView::OnHelp)
    ON_COMMAND(ID_FILE_PRINT, &CNembraView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINTCALIBRATION, &CNembraView::OnFilePrintCalibration)
    ON_COMMAND(ID_FILE_EXPORTIMAGE, &CNembraView::OnFileExportImage)
    // Undo and redo; mouse editing.
    ON_COMMAND(ID_EDIT_UNDO, &CNembraView::OnEditUndo)
    ON_COMMAND(ID_BAR_UNDO, &CNembraView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CNembraView::OnEditRedo)
    ON_COMMAND(ID_BAR_REDO, &CNembraView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CNembraView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CNembraView::OnUpdateEditRedo)
    ON_COMMAND(ID_LAYOUT_CENTERHORZ, &CNembraView::OnCenterHorizontally)
    ON_COMMAND(ID_LAYOUT_CENTERVERT, &CNembraView::OnCenterVertically)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_CAPTURECHANGED()
    // Creation and the clipboard.
    ON_COMMAND(ID_EDIT_COPY, &CNembraView::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CNembraView::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CNembraView::OnEditPaste)
    ON_COMMAND(ID_EDIT_CUTOBJECT, &CNembraView::OnCutObject)
    ON_COMMAND(ID_EDIT_COPYOBJECT, &CNembraView::OnCopyObject)
    ON_COMMAND(ID_EDIT_PASTEOBJECT, &CNembraView::OnPasteObject)
    ON_COMMAND(ID_EDIT_DELETEOBJECT, &CNembraView::OnDeleteObject)
    ON_COMMAND(ID_EDIT_COPYIMAGE, &CNembraView::OnCopyImage)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CNembraView::OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CNembraView::OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CNembraView::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUTOBJECT, &CNembraView::OnUpdateCutObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPYOBJECT, &CNembraView::OnUpdateCopyObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTEOBJECT, &CNembraView::OnUpdatePasteObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETEOBJECT, &CNembraView::OnUpdateDeleteObject)
END_MESSAGE_MAP()

int CNembraView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    CreateObjectEditor();
    // A view window paints nothing of the design until the start-up stage has shown the frame.
    m_bPaintEnabled = FALSE;
    return 0;
}

void CNembraView::OnInitialUpdate()
{
    try {
        m_bPaintEnabled = FALSE;
        CScrollView::OnInitialUpdate();
        // The framework runs this again after each design it opens; by then the design's part
        // has been shown, and its scroll area stays.
        if (m_bRenderEnabled) UpdateScrollSizes();
        else SetScrollSizes(MM_TEXT, CSize(0, 0));
        InitMetrics();
        if (!m_pPartDC[0]) CreatePartBitmaps();
    } catch (...) {
        ShowError(75);
    }
}

void CNembraView::OnSize(UINT nType, int cx, int cy)
{
    try {
        CScrollView::OnSize(nType, cx, cy);
        if (m_bRenderEnabled) LayoutScrollArea();
    } catch (...) {
        ShowError(86);
    }
}

void CNembraView::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    try {
        // A change of system metrics or colours: the part is drawn again with them.
        if (uFlags == 0 && lpszSection && CString(lpszSection) == "Windows") ShowPart("");
        CScrollView::OnSettingChange(uFlags, lpszSection);
    } catch (...) {
        ShowError(556);
    }
}

void CNembraView::OnDestroy()
{
    int nStep = 2;
    try {
        // The editor ends editing first; then what the window made for drawing, the undo
        // state, the old-format store and the papers go with it.
        m_wndObjectEditor.StopCaret();
        if (m_wndObjectEditor.m_hWnd) m_wndObjectEditor.DestroyWindow();
        nStep = 4;
        m_bBlinkOn = FALSE;
        DeleteLineBitmaps();
        DeletePartBitmaps();
        nStep = 18;
        delete m_pOpenUndo;
        m_pOpenUndo = nullptr;
        m_nUndoNesting = 0;
        TruncateUndoList(0, TRUE);
        m_nUndoPos = -1;
        nStep = 20;
        m_arrOldImages.clear();
        m_arrOldImageData.clear();
        m_arrOldImageSizes.clear();
        nStep = 22;
        DeleteLabelPapers();
        nStep = 24;
        CScrollView::OnDestroy();
    } catch (...) {
        ShowError(17, nStep);
    }
}

void CNembraView::MeasureScrollBars()
{
    if (!m_hWnd) return;
    CScrollBar horz, vert;
    if (horz.Create(SBS_HORZ | SBS_BOTTOMALIGN | WS_CHILD, CRect(0, 0, 0, 0), this, 0)) {
        horz.GetClientRect(&m_rcHScrollBar);
        horz.DestroyWindow();
    }
    if (vert.Create(SBS_VERT | SBS_RIGHTALIGN | WS_CHILD, CRect(0, 0, 0, 0), this, 0)) {
        vert.GetClientRect(&m_rcVScrollBar);
        vert.DestroyWindow();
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
        } else if (nIDEvent == IDT_VIEW_REPAINT) {
            // The inverted highlight of a part ends.
            KillTimer(IDT_VIEW_REPAINT);
            RepaintObject(nullptr, FALSE);
        } else if (nIDEvent == IDT_CONTEXT_POINT) {
            KillTimer(IDT_CONTEXT_POINT);
            m_ptContextMenu = CPoint(-1, -1);
        } else if (nIDEvent == IDT_RESHOW_PART) {
            // A docking panel was resized: the part is fitted to the new window.
            KillTimer(IDT_RESHOW_PART);
            m_bPaintEnabled = FALSE;
            ShowPartCentered(TRUE, FALSE);
            m_bPaintEnabled = TRUE;
            ShowPart("");
        } else if (nIDEvent == IDT_FULL_REDRAW) {
            // The disc margin shown after an undo goes again.
            KillTimer(IDT_FULL_REDRAW);
            RepaintObject(nullptr, TRUE);
        } else if (nIDEvent == IDT_SELECTION_BLINK) {
            StepSelectionBlink();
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
        ShowPartCentered(TRUE, FALSE);
        ShowPart("");
        if (CWnd* pMain = theApp.m_pMainWnd) {
            WINDOWPLACEMENT place = wp;
            place.length = sizeof(WINDOWPLACEMENT);
            // A placement that would not show the window shows it as it was saved otherwise.
            if (place.showCmd == SW_HIDE || place.showCmd == SW_SHOWMINIMIZED || place.showCmd == SW_MINIMIZE ||
                place.showCmd == SW_SHOWMINNOACTIVE || place.showCmd == SW_FORCEMINIMIZE)
                place.showCmd = SW_SHOWNORMAL;
            pMain->SetWindowPlacement(&place);
        }
        if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame())) pFrame->ShowCheckedBars();
        CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, GetDocument());
        if (theApp.m_settings.m_bHelpScreen && pDoc) {
            pDoc->OnFileNew();
            ShowPartCentered(TRUE, FALSE);
            ShowPart("");
        }
        // A first start opens the help, and only then forgets the flag; whether a browser took
        // the page or not, the design is shown from now on.
        if (theApp.m_settings.m_bHelpScreen) {
            theApp.ShowHelp(this, 1);
            theApp.m_settings.m_bHelpScreen = 0;
        }
        MeasureScrollBars();
        m_bStartupDone = TRUE;
        Invalidate(TRUE);
    } catch (...) {
        ShowError(107);
    }
}

BOOL CNembraView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    return TRUE;
}

