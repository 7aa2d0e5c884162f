/*
 * The main frame creates the tool bars and docking panels, restores and saves their layout, and
 * decides which menu commands are enabled. OnCreate builds the bars in order, docks them and then
 * calls RestoreBarLayout; DestroyWindow saves the state while the bars still exist, and OnDestroy
 * then removes them. The check marks in the Toolbars menu are the record of which bars are shown:
 * bars set them through CheckToolbarsItem, and ToggleBar and ShowCheckedBars read them. Creation
 * can stop half-way, so code that touches a bar tests its m_hWnd first. Update handlers combine
 * their own rule with a test that the command has a handler.
 */
#include "src/ui/MainFrame.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/RichChild.h"
#include "src/res/Resource.h"
#include "src/view/NembraView.h"
#include "src/ui/controls/SkinDockBar.h"
#include "platform/app/DockBar.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/app/DockState.h"
#include "platform/base/Exceptions.h"
#include "platform/shell/ShellOpen.h"
#include "platform/window/Clipboard.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include <vector>

IMPLEMENT_DYNCREATE(CMainFrame, CNewFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CNewFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CMainFrame::OnUpdateEditTextCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMainFrame::OnUpdateEditTextCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CMainFrame::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUTOBJECT, &CMainFrame::OnUpdateEditCutObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPYOBJECT, &CMainFrame::OnUpdateEditCopyObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTEOBJECT, &CMainFrame::OnUpdateEditPasteObject)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETEOBJECT, &CMainFrame::OnUpdateEditDeleteObject)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_CENTERHORZ, &CMainFrame::OnUpdateCenterHorz)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_CENTERVERT, &CMainFrame::OnUpdateCenterVert)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CMainFrame::OnUpdateFileNewOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CMainFrame::OnUpdateFileNewOpen)
    // The commands enabled whenever someone handles them.
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPYIMAGE, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_VIEW_MAINTOOLBAR, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_GUIDES, ID_VIEW_ZOOMIN, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_READCD, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVEASDEFAULT, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INSERT_ARTIST, ID_INSERT_IMAGE, &CMainFrame::OnUpdateShared)
    ON_COMMAND(ID_INSERT_ARTIST, &CMainFrame::OnInsertArtist)
    ON_COMMAND(ID_INSERT_TITLE, &CMainFrame::OnInsertTitle)
    ON_COMMAND(ID_INSERT_TRACK, &CMainFrame::OnInsertTrack)
    ON_COMMAND(ID_INSERT_YEAR, &CMainFrame::OnInsertYear)
    ON_COMMAND(ID_INSERT_TOTALTIME, &CMainFrame::OnInsertTotalTime)
    ON_COMMAND(ID_INSERT_GENRE, &CMainFrame::OnInsertGenre)
    ON_COMMAND(ID_INSERT_TEXT, &CMainFrame::OnInsertText)
    ON_COMMAND(ID_INSERT_IMAGE, &CMainFrame::OnInsertImage)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINTCALIBRATION, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LAYOUT_SNAPTOGRID, ID_LAYOUT_GRIDSIZE, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_CHANGEPAPER, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_VIEW_IMAGETOOLBAR, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_VIEW_COLORTOOLBAR, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI_RANGE(ID_BAR_INSERT, ID_BAR_REDO, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TEXTEDITOR, &CMainFrame::OnUpdateShared)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTIMAGE, &CMainFrame::OnUpdateShared)
    ON_COMMAND(ID_HELP_WEBSITE, &CMainFrame::OnHelpWebsite)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_VIEW_COLORTOOLBAR, &CMainFrame::OnViewColorToolbar)
    ON_COMMAND(ID_VIEW_MAINTOOLBAR, &CMainFrame::OnViewMainToolbar)
    ON_COMMAND(ID_VIEW_PROPERTIESTOOLBAR, &CMainFrame::OnViewPropertiesToolbar)
    ON_COMMAND(ID_VIEW_IMAGETOOLBAR, &CMainFrame::OnViewImageToolbar)
    ON_COMMAND(ID_VIEW_TEXTEDITOR, &CMainFrame::OnViewTextEditor)
END_MESSAGE_MAP()

namespace {
// The menu items' pictures, by command, from the application's 16 x 16 list.
const struct { UINT nID; int nImage; } kMenuIcons[] = {
    {ID_FILE_NEW, 0}, {ID_FILE_OPEN, 1}, {ID_FILE_SAVE, 2}, {ID_FILE_PRINT, 3}, {ID_EDIT_CUT, 4},
    {ID_EDIT_COPY, 5}, {ID_EDIT_PASTE, 6}, {ID_EDIT_DELETEOBJECT, 7}, {ID_EDIT_UNDO, 8}, {ID_EDIT_REDO, 9},
    {ID_HELP_CONTENTS, 10}, {ID_FILE_PRINT_PREVIEW, 11}, {ID_LAYOUT_CENTERHORZ, 13}, {ID_LAYOUT_CENTERVERT, 14},
    {ID_LAYOUT_CHANGEPAPER, 24},
};
// OnCreate visits the top-level popups by position, 0 to 4, so a popup added to the menu bar needs
// a higher count here.
const int kPopupCount = 5;          // File, Edit, Toolbars, Layout, Help
// This is a position too. ToggleBar and ShowCheckedBars look for the check marks in this popup, so
// moving Toolbars within the menu bar must change this number.
const int kToolbarsPopup = 2;
const UINT kPopupTitleFlags = 6;
// Saving, checking and loading the layout share this name; a different name in one of them would
// separate the check from the state that gets loaded.
const char kBarStateSection[] = "Toolbars";
// The caption picture of the docking panels, from the application's 16 x 16 list.
const int kPanelCaptionIcon = 18;

// A docking panel: the kit's bar with its sizing edges drawn, on the one side it may dock.
void CreatePanel(CSizingControlBar& bar, CFrameWnd* pFrame, LPCTSTR lpszTitle, UINT nID, DWORD dwDockSide)
{
    // A panel that cannot be made stops the frame's creation, as a tool bar does.
    if (!bar.Create(lpszTitle, pFrame, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP)) throw CResourceException();
    // The new flag is added to the present style, which keeps what Create has already set.
    bar.SetSCBStyle(bar.GetSCBStyle() | SCBS_SHOWEDGES);
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // The caller passes one side, left for the text editor and right for the images.
    // RestoreBarLayout relies on the same sides when it sends a stray panel home.
    bar.EnableDocking(dwDockSide);
}
}

CMainFrame::CMainFrame() = default;

// Two kinds of failure are treated differently. If the base class fails, -1 ends the creation of
// the window. An exception further down is reported as 174 and 0 is returned, so the frame lives
// on with the bars made so far and m_bBarsMade does not get set.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CNewFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    try {
        // The window manager keeps the system menu on Linux: there is none to attach here.
        if (m_menuBar.LoadMenu(IDR_MAINFRAME)) {
            for (const auto& icon : kMenuIcons)
                m_menuBar.ModifyODMenu(nullptr, icon.nID, &theApp.m_imageList16, icon.nImage);
            // A submenu that is missing or not a CNewMenu gives a null cast and is passed over.
            for (int i = 0; i < kPopupCount; i++) {
                if (CNewMenu* pPopup = DYNAMIC_DOWNCAST(CNewMenu, m_menuBar.GetSubMenu(i)))
                    pPopup->SetMenuTitle(" ", kPopupTitleFlags);
            }
            SetMenu(&m_menuBar);
        }
        // The CD-ROM drives: their count decides whether Read CD can run.
        m_cdDrive.Init();
        // The count is read after Init, which prepares the drive object.
        m_nCDDriveCount = m_cdDrive.GetDriveCount();
        LoadImageList(m_ilLarge, IDB_READCD_ICONS, 32, 32, 5, 178);
        LoadImageList(m_ilCases, IDB_DOCTYPE_ICONS, 37, 32, 4, 178);
        LoadImageList(m_ilSmall, IDB_ICONS16_DISABLED, 16, 16, 24, 178);
        const DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP;
        // A bar that cannot be made stops the creation here, as a failure of the whole.
        if (!m_wndColorBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, dwBarStyle, CRect(0, 0, 0, 0), IDW_COLORTOOLBAR))
            throw CResourceException();
        if (!m_wndMainBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                                   dwBarStyle | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC, CRect(0, 0, 0, 0),
                                   IDW_MAINTOOLBAR))
            throw CResourceException();
        // The three image lists of this bar share one picture size, 55 by 40, because the same
        // image number picks the normal, hot or disabled picture of a button. UpdateMainToolBar
        // assigns those numbers and sets the same size.
        LoadImageList(m_ilMainBar, IDB_MAINBAR, 55, 40, 16, 178);
        LoadImageList(m_ilMainBarHot, IDB_MAINBAR_HOT, 55, 40, 15, 178);
        LoadImageList(m_ilMainBarDisabled, IDB_MAINBAR_DISABLED, 55, 40, 15, 178);
        // A tool bar control refers to its image lists without owning them, so they are members of
        // the frame and last as long as the bar.
        m_wndMainBar.GetToolBarCtrl().SetImageList(&m_ilMainBar);
        m_wndMainBar.GetToolBarCtrl().SetHotImageList(&m_ilMainBarHot);
        m_wndMainBar.GetToolBarCtrl().SetDisabledImageList(&m_ilMainBarDisabled);
        if (!m_wndPropertiesBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, dwBarStyle | CBRS_TOOLTIPS | CBRS_FLYBY,
                                         CRect(0, 0, 0, 0), IDW_PROPERTIESTOOLBAR))
            throw CResourceException();
        LoadImageList(m_ilPropertiesBar, IDB_PROPBAR, 19, 19, 8, 179);
        LoadImageList(m_ilPropertiesBarHot, IDB_PROPBAR_HOT, 19, 19, 8, 179);
        m_wndPropertiesBar.GetToolBarCtrl().SetImageList(&m_ilPropertiesBar);
        m_wndPropertiesBar.GetToolBarCtrl().SetHotImageList(&m_ilPropertiesBarHot);
        // The edge dock bars must exist before DockControlBar can place anything on them.
        EnableDocking(CBRS_ALIGN_ANY);
        // The tool bars start in the default layout's places, one row on top in this order, each
        // docked just right of the one before; a saved layout then moves them.
        CControlBar* pLeft = nullptr;
        for (CControlBar* pBar : {(CControlBar*)&m_wndColorBar, (CControlBar*)&m_wndMainBar, (CControlBar*)&m_wndPropertiesBar}) {
            if (!pBar->m_hWnd) continue;
            pBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
            CRect rc;
            if (pLeft) {
                // The previous bar has just been docked, so its window rectangle is stale until
                // the layout is recalculated. Shifting it by its own width gives the next place: a
                // bar from x 0 to 120 yields a target from 120 to 240.
                RecalcLayout();
                pLeft->GetWindowRect(&rc);
                rc.OffsetRect(rc.Width(), 0);
            }
            // The first bar has no neighbour and passes no rectangle, which leaves its place in
            // the top dock bar to the framework.
            DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, pLeft ? &rc : nullptr);
            pLeft = pBar;
        }
        // The panels' captions: the interface font, the panel picture; the side edges' cursor.
        CSizingControlBar::SetCaptionFont(theApp.m_strUIFontName, theApp.m_nUIFontSize);
        CSizingControlBar::SetCaptionIcon(&theApp.m_imageList16, kPanelCaptionIcon);
        CSizingControlBar::SetSideEdgeCursor(IDC_CURSOR_HSPLIT);
        CreatePanel(m_wndTextEditorBar, this, "Text Editor", IDW_TEXTEDITOR, CBRS_ALIGN_LEFT);
        CreatePanel(m_wndImagesBar, this, "Images", IDW_IMAGES, CBRS_ALIGN_RIGHT);
        // Every bar is made: from now on the frame's layout is its own to keep.
        m_bBarsMade = TRUE;
        // Restoring needs all five bars, because VerifyBarState looks up the saved ids among the
        // bars of this frame.
        RestoreBarLayout();
        // Floating panels wait for the main window: the start-up stage shows every checked bar.
        for (CSizingControlBar* pPanel : {(CSizingControlBar*)&m_wndImagesBar, (CSizingControlBar*)&m_wndTextEditorBar})
            if (pPanel->m_hWnd && pPanel->IsVisible() && pPanel->IsFloating())
                if (CWnd* pMini = pPanel->m_pDockBar ? pPanel->m_pDockBar->GetParent() : nullptr) pMini->ShowWindow(SW_HIDE);
        RecalcLayout();
        return 0;
    } catch (...) {
        ShowError(174);
        // Returning 0 keeps the window. SaveFrameState later sees whether m_bBarsMade was set and
        // leaves the saved layout alone if it was not.
        return 0;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    try {
        RECT rcWork;
        // The work area leaves out the space kept by task bars. The window starts at 0, 0 and
        // reaches the area's right and bottom edges: an area of 0, 0, 1920, 1040 gives a size of
        // 1920 by 1040.
        SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
        cs.x = 0;
        cs.y = 0;
        cs.cx = rcWork.right;
        cs.cy = rcWork.bottom;
        return CNewFrameWnd::PreCreateWindow(cs);
    } catch (...) {
        ShowError(187);
        // FALSE refuses the creation of the window.
        return FALSE;
    }
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    try {
        // Hidden whatever was asked: the start-up stage shows the window with its placement.
        CNewFrameWnd::ActivateFrame(SW_HIDE);
    } catch (...) {
        ShowError(166);
    }
}

// Loads a strip of pictures, each cx by cy, into an image list. If the bitmap cannot be loaded or
// the list cannot be created, the list stays empty and no message appears; nError is shown just
// for an exception.
void CMainFrame::LoadImageList(CImageList& il, UINT nBitmap, int cx, int cy, int nCount, int nError)
{
    try {
        CBitmap bmp;
        // Magenta pixels become the mask, so they are drawn as transparent. Add copies the
        // pictures, and the local bitmap may go when the block ends.
        if (bmp.LoadBitmap(nBitmap) && il.Create(cx, cy, ILC_COLOR24 | ILC_MASK, nCount, 0))
            il.Add(&bmp, RGB(255, 0, 255));
    } catch (...) {
        ShowError(nError);
    }
}

// Rebuilds the Main tool bar from the view's disc layout and case kind. It has to run again when
// either changes, because the set of buttons, their order and their pictures depend on both.
void CMainFrame::UpdateMainToolBar()
{
    try {
        CNembraView* pView = GetNembraView();
        if (!pView || !m_wndMainBar.m_hWnd) return;
        // With a double layout the disc button takes picture 10 instead of 2 and a second disc
        // button follows it.
        const bool bDouble = pView->m_strDiscLayout == "Double";
        struct Button { UINT nID; int nImage; };
        // Front, back and the disc (or both discs) first; a DVD case shows its case and booklet.
        std::vector<Button> buttons = {{ID_VIEW_FRONTCOVER, 0}, {ID_VIEW_BACKCOVER, 1}, {ID_VIEW_DISCLABEL, bDouble ? 10 : 2}};
        if (pView->m_strCaseKind == "DVD") {
            // For a DVD the back cover comes first with picture 13 and the front cover second with
            // 14. The disc button at index 2 is untouched.
            buttons[0] = Button{ID_VIEW_BACKCOVER, 13};
            buttons[1] = Button{ID_VIEW_FRONTCOVER, 14};
        }
        // This comes before the common tail is appended, so the second disc lands beside the
        // first. The bar then has 18 entries, separators included, instead of 17.
        if (bDouble) buttons.push_back(Button{ID_VIEW_DISC2, 11});
        const Button rest[] = {{ID_SEPARATOR, 0}, {ID_VIEW_ZOOMOUT, 3}, {ID_VIEW_ZOOMIN, 4}, {ID_SEPARATOR, 0},
                               {ID_READCD, 5}, {ID_SEPARATOR, 0}, {ID_BAR_INSERT, 7}, {ID_SEPARATOR, 0},
                               {ID_VIEW_GUIDES, 6}, {ID_SEPARATOR, 0}, {ID_EDIT_UNDO, 8}, {ID_EDIT_REDO, 9},
                               {ID_SEPARATOR, 0}, {ID_FILE_PRINT, 12}};
        buttons.insert(buttons.end(), std::begin(rest), std::end(rest));
        std::vector<UINT> ids;
        for (const Button& b : buttons) ids.push_back(b.nID);
        // The ids create the buttons first; the loop below then gives each its picture by index.
        // Both walk the same vector, which keeps index and command in step. Separators are left as
        // SetButtons made them.
        m_wndMainBar.SetButtons(ids.data(), (int)ids.size());
        for (int i = 0; i < (int)buttons.size(); i++)
            if (buttons[(size_t)i].nID != ID_SEPARATOR)
                m_wndMainBar.SetButtonInfo(i, buttons[(size_t)i].nID, TBBS_BUTTON, buttons[(size_t)i].nImage);
        // The button size must leave room around the picture: the framework asks for at least 7
        // more in width and 6 more in height, and 62 by 46 is exactly that for 55 by 40.
        m_wndMainBar.SetSizes(CSize(62, 46), CSize(55, 40));
        // A second disc button changes the bar's length, so the frame lays its bars out again.
        RecalcLayout();
    } catch (...) {
        ShowError(192);
    }
}

void CMainFrame::OnDestroy()
{
    try {
        // Only the bars that were made: creation may have stopped half-way.
        for (CControlBar* pBar : {(CControlBar*)&m_wndImagesBar, (CControlBar*)&m_wndTextEditorBar, (CControlBar*)&m_wndMainBar,
                                  (CControlBar*)&m_wndColorBar, (CControlBar*)&m_wndPropertiesBar})
            if (pBar->m_hWnd) pBar->DestroyWindow();
    } catch (...) {
        ShowError(505);
    }
    // The base call stands outside the try block, so its own cleanup runs even when destroying a
    // bar has thrown.
    CNewFrameWnd::OnDestroy();
}

BOOL CMainFrame::OnEraseBkgnd(CDC* pDC)
{
    // What the bars leave of their rows shows the skin, as the bars do.
    CRect rc;
    GetClientRect(&rc);
    // The tiles start at the client area's origin. PaintBarSkin computes its offset from the same
    // point, which is why the pattern runs on from frame to bar.
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    // TRUE stops the default erase from painting over the skin.
    return TRUE;
}

// Shows the bars that are checked in the Toolbars menu and leaves the others as they are; nothing
// is hidden here. It also brings back floating panels that OnCreate hid until the main window
// appears.
void CMainFrame::ShowCheckedBars()
{
    CMenu* pToolbars = m_menuBar.GetSubMenu(kToolbarsPopup);
    if (!pToolbars) return;
    const struct { CControlBar* pBar; UINT nID; } bars[] = {
        {&m_wndColorBar, ID_VIEW_COLORTOOLBAR}, {&m_wndMainBar, ID_VIEW_MAINTOOLBAR},
        {&m_wndPropertiesBar, ID_VIEW_PROPERTIESTOOLBAR}, {&m_wndImagesBar, ID_VIEW_IMAGETOOLBAR},
        {&m_wndTextEditorBar, ID_VIEW_TEXTEDITOR}};
    for (const auto& b : bars)
        if (b.pBar->m_hWnd && (pToolbars->GetMenuState(b.nID, MF_BYCOMMAND) & MF_CHECKED)) ShowControlBar(b.pBar, TRUE, FALSE);
}

// Flips a bar between shown and hidden, taking its present state from the check mark. The mark is
// not changed here: the bar's window position change reports the result through CheckToolbarsItem.
void CMainFrame::ToggleBar(CControlBar& bar, UINT nID, int nError)
{
    try {
        CMenu* pToolbars = m_menuBar.GetSubMenu(kToolbarsPopup);
        if (!pToolbars || !bar.m_hWnd) return;
        // A checked item gives FALSE and hides the bar, an unchecked one gives TRUE and shows it.
        ShowControlBar(&bar, !(pToolbars->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED), FALSE);
        // The bar's change alters the space left for the view, so the label part is centred and
        // shown again.
        if (CNembraView* pView = GetNembraView()) {
            pView->ShowPartCentered(TRUE, FALSE);
            pView->ShowPart("");
        }
    } catch (...) {
        ShowError(nError);
    }
}

void CMainFrame::OnViewColorToolbar() { ToggleBar(m_wndColorBar, ID_VIEW_COLORTOOLBAR, 596); }

void CMainFrame::OnViewMainToolbar() { ToggleBar(m_wndMainBar, ID_VIEW_MAINTOOLBAR, 186); }

void CMainFrame::OnViewPropertiesToolbar() { ToggleBar(m_wndPropertiesBar, ID_VIEW_PROPERTIESTOOLBAR, 600); }

void CMainFrame::OnViewImageToolbar() { ToggleBar(m_wndImagesBar, ID_VIEW_IMAGETOOLBAR, 182); }

void CMainFrame::OnViewTextEditor() { ToggleBar(m_wndTextEditorBar, ID_VIEW_TEXTEDITOR, 949); }

// Called with bMovedX set when a panel's width has changed. It delays the redraw of the view by a
// short timer instead of doing it at once.
void ReshowPartAfterPanelResize(CControlBar* pPanel, BOOL bMovedX)
{
    try {
        if (!bMovedX || !pPanel) return;
        // The panel may be docked or floating; the docking frame is the main frame in both cases,
        // whereas the direct parent is not.
        CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)pPanel->GetDockingFrame());
        CNembraView* pView = pFrame ? DYNAMIC_DOWNCAST(CNembraView, (CObject*)pFrame->GetActiveView()) : nullptr;
        if (!pView) return;
        pView->m_bSkipNextPaint = TRUE;
        // Setting a timer again under the same id restarts it. A run of resize steps less than 10
        // ms apart thus ends in one tick after the last step.
        pView->SetTimer(IDT_RESHOW_PART, 10, nullptr);
    } catch (...) {
        ShowError(1003);
    }
}

// Fills a bar with the skin so that its tiles continue the frame's pattern without a seam.
void PaintBarSkin(CWnd* pBar, CDC* pDC)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    CPoint ptOrigin(0, 0);
    // Docked or floating, a bar's tiles join the main frame's.
    CControlBar* pControlBar = DYNAMIC_DOWNCAST(CControlBar, (CObject*)pBar);
    // A plain window that is not a control bar falls back to its parent. With neither, the origin
    // stays at 0, 0 and the tiles start at the bar's own corner.
    if (CWnd* pFrame = pControlBar ? (CWnd*)pControlBar->GetDockingFrame() : pBar->GetParent()) {
        // The frame's origin goes to screen coordinates and from there into the bar's. A bar 200
        // right of and 50 below that origin gets -200, -50, so its tiles start where the frame's
        // do.
        pFrame->ClientToScreen(&ptOrigin);
        pBar->ScreenToClient(&ptOrigin);
    }
    theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, ptOrigin.x, ptOrigin.y, 1);
}

// Keeps a bar's check mark in step with its visibility, whoever showed or hid it.
void CheckToolbarsItem(CWnd* pBar, UINT nID, const WINDOWPOS* pPos)
{
    CControlBar* pControlBar = DYNAMIC_DOWNCAST(CControlBar, (CObject*)pBar);
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)(pControlBar ? (CWnd*)pControlBar->GetDockingFrame() : pBar->GetParent()));
    if (!pFrame || !pPos) return;
    // A plain move or resize carries neither flag and leaves the mark as it is.
    if (pPos->flags & SWP_HIDEWINDOW) pFrame->m_menuBar.CheckMenuItem(nID, MF_BYCOMMAND | MF_UNCHECKED);
    if (pPos->flags & SWP_SHOWWINDOW) pFrame->m_menuBar.CheckMenuItem(nID, MF_BYCOMMAND | MF_CHECKED);
}

// Lets a view refresh the tool bar without knowing its frame. A null view, or a parent that is not
// the main frame, is ignored.
void UpdateMainToolBarOf(CWnd* pView)
{
    CWnd* pParent = pView ? pView->GetParent() : nullptr;
    if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)pParent)) pFrame->UpdateMainToolBar();
}

void CMainFrame::SaveFrameState()
{
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs the structure's length filled in beforehand.
    wp.length = sizeof(wp);
    if (m_hWnd && GetWindowPlacement(&wp)) {
        // A minimized window comes back normal at the next start.
        if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWNORMAL;
        // A frame that is still hidden, as ActivateFrame leaves it, has no useful show state. The
        // one already in the settings is kept, while the position is still updated.
        if (wp.showCmd == SW_HIDE) wp.showCmd = theApp.m_settings.m_wpMainFrame.showCmd;
        theApp.m_settings.m_wpMainFrame = wp;
    }
    // A frame whose creation stopped half-way lacks bars: its layout would replace the one
    // kept from the last whole run.
    if (m_bBarsMade) SaveBarLayout();
}

// Two states go into the same section: the panels' own sizes from the kit, then the framework's
// docking state. RestoreBarLayout reads them back in that order.
void CMainFrame::SaveBarLayout()
{
    CSizingControlBar::GlobalSaveState(this, kBarStateSection);
    SaveBarState(kBarStateSection);
}

// Reads the saved docking state without applying it and checks that the frame has the bars it
// names. FALSE makes RestoreBarLayout use the default layout.
BOOL CMainFrame::VerifyBarState(LPCTSTR lpszProfileName)
{
    try {
        CDockState state;
        state.LoadState(lpszProfileName);
        for (const CControlBarInfo& info : state.m_arrBarInfo) {
            for (UINT nID : info.m_arrBarID) {
                // A zero in the list marks the end of a row of docked bars and names none.
                if (nID == 0) continue;
                // Placeholders remember where a bar used to be docked and carry its id in the low
                // 16 bits. 0xFFFF041E, for example, becomes 0x041E, which is 1054 or
                // IDW_MAINTOOLBAR.
                if (nID >= DOCKSTATE_PLACEHOLDER) nID &= 0xFFFF;
                if (!GetControlBar(nID)) return FALSE;
            }
            // The id of a floating entry is not looked up, because its mini frame is made when the
            // state is loaded. The bars inside it were checked above.
            if (!info.m_bFloating && !GetControlBar(info.m_nBarID)) return FALSE;
        }
        // An empty state passes too, since the loop finds nothing to object to.
        return TRUE;
    } catch (...) {
        ShowError(175);
        return FALSE;
    }
}

// Chooses between the default layout and the saved one. After loading a saved one it corrects
// panels that are visible on a side where they do not belong; hidden panels are left alone.
void CMainFrame::RestoreBarLayout()
{
    // A state naming a bar this frame lacks never reaches the loader: the first run's layout
    // replaces it.
    if (theApp.m_bFirstRun || !VerifyBarState(kBarStateSection)) {
        // SW_SHOWNOACTIVATE shows the bars without taking the focus.
        for (CControlBar* pBar : {(CControlBar*)&m_wndColorBar, (CControlBar*)&m_wndMainBar, (CControlBar*)&m_wndPropertiesBar})
            if (pBar->m_hWnd) pBar->ShowWindow(SW_SHOWNOACTIVATE);
        DockImagesBarByDefault();
        DockTextEditorBarByDefault();
        for (CControlBar* pBar : {(CControlBar*)&m_wndImagesBar, (CControlBar*)&m_wndTextEditorBar})
            if (pBar->m_hWnd) pBar->ShowWindow(SW_SHOWNOACTIVATE);
        // Saving at once replaces a rejected state, so the next start finds one that names the
        // present bars.
        SaveBarLayout();
        return;
    }
    // The panel sizes are loaded before the docking state.
    CSizingControlBar::GlobalLoadState(this, kBarStateSection);
    LoadBarState(kBarStateSection);
    // A panel shown away from its side goes back there at its default size.
    if (m_wndTextEditorBar.m_hWnd && m_wndTextEditorBar.IsVisible() && m_wndTextEditorBar.GetDockSideName() != "Left") {
        DockTextEditorBarByDefault();
        // The correction is stored immediately and does not have to be repeated at the next start.
        SaveBarLayout();
    }
    if (m_wndImagesBar.m_hWnd && m_wndImagesBar.IsVisible() && m_wndImagesBar.GetDockSideName() != "Right") {
        DockImagesBarByDefault();
        ShowControlBar(&m_wndImagesBar, TRUE, FALSE);
        SaveBarLayout();
    }
}

void CMainFrame::DockImagesBarByDefault()
{
    if (!m_wndImagesBar.m_hWnd) return;
    DockControlBar(&m_wndImagesBar, AFX_IDW_DOCKBAR_RIGHT);
    // The docked width follows the thumbnail size: thumbnails of 96 give a panel 138 wide. "Vert"
    // names the state these sizes belong to, the panel docked at a side.
    m_wndImagesBar.SetStateWidth(theApp.m_nThumbSize + 42, "Vert");
    m_wndImagesBar.SetStateHeight(theApp.m_nThumbCellHeight + 40, "Vert");
}

void CMainFrame::DockTextEditorBarByDefault()
{
    if (!m_wndTextEditorBar.m_hWnd) return;
    DockControlBar(&m_wndTextEditorBar, AFX_IDW_DOCKBAR_LEFT);
    const CTrackListGrid& grid = m_wndTextEditorBar.m_wndTrackGrid;
    // The panel starts just wide enough for the three track columns at their minimum widths, plus
    // 27. Columns of 30, 120 and 50 give 227.
    m_wndTextEditorBar.SetStateWidth(grid.m_nMinNumberWidth + grid.m_nMinNameWidth + grid.m_nMinTimeWidth + 27, "Vert");
    m_wndTextEditorBar.SetStateHeight(theApp.m_nThumbCellHeight + 40, "Vert");
}

// Puts skinned dock bars on the requested edges before the base class runs. The base method makes
// plain dock bars for edges without one, so the order of the two steps decides which kind the
// frame gets.
void CMainFrame::EnableDocking(DWORD dwDockStyle)
{
    try {
        // Each edge's dock bar: a child of the frame along that edge, its border facing the view.
        const struct { UINT nID; DWORD dwAlign; } edges[] = {
            {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM}, {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
            {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT}, {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT}};
        for (const auto& e : edges) {
            // Edges that were not asked for are passed over, and so are those that already have a
            // dock bar, which makes a second call harmless.
            if (!(dwDockStyle & e.dwAlign & CBRS_ALIGN_ANY) || GetControlBar(e.nID)) continue;
            CSkinDockBar* pDock = new CSkinDockBar;
            // Once created, the dock bar deletes itself together with its window, so the frame
            // keeps no pointer to it.
            pDock->m_bAutoDelete = TRUE;
            if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | e.dwAlign, e.nID)) delete pDock;
        }
        CNewFrameWnd::EnableDocking(dwDockStyle);
    } catch (...) {
        ShowError(169);
    }
}

// Prepares the panels' frames at their coming size, lets the base class move the windows, then
// copies the finished pictures to the screen. Composing before the move shortens the time in which
// a resized panel shows an outdated frame.
void CMainFrame::RecalcLayout(BOOL bNotify)
{
    try {
        // Each panel's new width as its dock bar will give it, painted before the frame moves it:
        // the Images panel keeps its right edge, the Text Editor its left.
        auto NewWidth = [this](CControlBar& bar, UINT nDockBar, CRect& rc) {
            CDockBar* pDock = bar.m_hWnd ? GetDockBar(nDockBar) : nullptr;
            if (!pDock) return FALSE;
            // The dock bar's computed width plus 4 is the width to expect for the panel's window.
            const int cx = pDock->CalcFixedLayout(FALSE, FALSE).cx + 4;
            bar.GetWindowRect(&rc);
            // With no change of width there is nothing to prepare; the panel's flag and picture
            // stay as they are.
            if (cx == rc.Width()) return FALSE;
            // An Images panel from x 1000 to 1200 that grows to 250 gets its left edge at 950,
            // while its right edge stays at 1200.
            if (nDockBar == AFX_IDW_DOCKBAR_RIGHT) rc.left = rc.right - cx;
            else rc.right = rc.left + cx;
            return TRUE;
        };
        CRect rc;
        if (NewWidth(m_wndImagesBar, AFX_IDW_DOCKBAR_RIGHT, rc)) {
            // Clearing the flag first makes the next call compose the picture without showing it.
            m_wndImagesBar.m_bFramePainted = 0;
            m_wndImagesBar.PaintNonClient(rc);
        }
        if (NewWidth(m_wndTextEditorBar, AFX_IDW_DOCKBAR_LEFT, rc)) {
            m_wndTextEditorBar.m_bFramePainted = 0;
            m_wndTextEditorBar.DrawFrame(rc);
        }
        // The windows really move here, so the pictures must be ready before this call and reach
        // the screen after it.
        CNewFrameWnd::RecalcLayout(bNotify);
        if (m_wndImagesBar.m_hWnd && !m_wndImagesBar.m_bFramePainted) {
            // The flag is set before the call, which would otherwise stop short of the copy. If
            // the panel landed on the predicted rectangle, the prepared picture is reused; if not,
            // it is composed afresh.
            m_wndImagesBar.m_bFramePainted = 1;
            m_wndImagesBar.PaintNonClient();
        }
        if (m_wndTextEditorBar.m_hWnd && !m_wndTextEditorBar.m_bFramePainted) {
            m_wndTextEditorBar.m_bFramePainted = 1;
            m_wndTextEditorBar.DrawFrame();
        }
    } catch (...) {
        ShowError(980);
    }
}

// The state is saved before the base call, because that call leads to OnDestroy, where the bars go
// and their layout can no longer be read.
BOOL CMainFrame::DestroyWindow()
{
    try {
        SaveFrameState();
    } catch (...) {
        // What could not be kept is lost; the user still gets the window closed.
        ShowError(176);
    }
    return CNewFrameWnd::DestroyWindow();
}

// Sets the menu's check mark and nothing else; the caller keeps the setting itself.
void CMainFrame::CheckSnapToGrid(BOOL bCheck)
{
    try {
        m_menuBar.CheckMenuItem(ID_LAYOUT_SNAPTOGRID, MF_BYCOMMAND | (bCheck ? MF_CHECKED : MF_UNCHECKED));
    } catch (...) {
        ShowError(190);
    }
}

void CMainFrame::CheckShowGrid(BOOL bCheck)
{
    try {
        m_menuBar.CheckMenuItem(ID_LAYOUT_SHOWGRID, MF_BYCOMMAND | (bCheck ? MF_CHECKED : MF_UNCHECKED));
    } catch (...) {
        ShowError(191);
    }
}

// ---------------------------------------------------------------------------------------------
// Command states

BOOL CMainFrame::IsCommandHandled(UINT nID)
{
    // With a handler-info structure passed in, OnCmdMsg looks for a handler along the command
    // route and does not run it. Passing null instead would carry out the command during a menu
    // update.
    AFX_CMDHANDLERINFO info = {nullptr};
    return OnCmdMsg(nID, CN_COMMAND, nullptr, &info);
}

// A command is enabled if its rule holds and something on the route handles it. When the rule
// fails, the search for a handler is skipped.
void CMainFrame::EnableIfHandled(CCmdUI* pCmdUI, BOOL bRule)
{
    pCmdUI->Enable(bRule && IsCommandHandled(pCmdUI->m_nID));
}

CNembraView* CMainFrame::GetNembraView() const
{
    // Null when there is no active view or it is of another class; the callers test for that.
    return DYNAMIC_DOWNCAST(CNembraView, (CObject*)GetActiveView());
}

// The insert commands share this path. The kind names go to the view as plain text, and without a
// view the command does nothing.
void CMainFrame::InsertIntoView(const char* pszKind, int nError)
{
    try {
        if (CNembraView* pView = GetNembraView()) pView->InsertObject(pszKind);
    } catch (...) {
        ShowError(nError);
    }
}

void CMainFrame::OnInsertArtist() { InsertIntoView("Artist", 927); }
void CMainFrame::OnInsertTitle() { InsertIntoView("Title", 928); }
// The kind passed here is "Track List", whereas IsTextKind tests a selected object's type against
// "Track". The two names are not interchangeable.
void CMainFrame::OnInsertTrack() { InsertIntoView("Track List", 929); }
void CMainFrame::OnInsertYear() { InsertIntoView("Year", 930); }
void CMainFrame::OnInsertTotalTime() { InsertIntoView("Time", 931); }
void CMainFrame::OnInsertGenre() { InsertIntoView("Genre", 932); }
void CMainFrame::OnInsertText() { InsertIntoView("Text", 933); }
void CMainFrame::OnInsertImage() { InsertIntoView("Image", 934); }

// Returns the type of the selected object, or an empty string without a view or a selection. The
// empty string matches none of the kinds that the handlers compare, so their commands turn grey.
CString CMainFrame::SelectedKind() const
{
    CNembraView* pView = GetNembraView();
    CRichChild* pObject = pView ? pView->GetSelectedObject() : nullptr;
    return pObject ? pObject->m_strType : CString();
}

static BOOL IsTextKind(const CString& strKind)
{
    return strKind == "Text" || strKind == "Track";
}

// Serves both Cut Text and Copy Text: the selected object must hold text and some of that text
// must be marked in the object editor.
void CMainFrame::OnUpdateEditTextCutCopy(CCmdUI* pCmdUI)
{
    try {
        BOOL bSelection = FALSE;
        if (CNembraView* pView = GetNembraView()) {
            int nStart = 0, nEnd = 0;
            pView->m_wndObjectEditor.GetSelection(nStart, nEnd);
            // Equal ends mean a bare caret with nothing to cut or copy.
            bSelection = nStart != nEnd;
        }
        EnableIfHandled(pCmdUI, IsTextKind(SelectedKind()) && bSelection);
    } catch (...) {
        // One handler covers two commands, so the command's id selects the error number.
        ShowError(pCmdUI->m_nID == ID_EDIT_CUT ? 704 : 705);
    }
}

void CMainFrame::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    try {
        // Plain text on the clipboard is not enough; a text object must be selected to receive it.
        EnableIfHandled(pCmdUI, IsTextKind(SelectedKind()) && IsClipboardFormatAvailable(CF_TEXT));
    } catch (...) {
        ShowError(706);
    }
}

void CMainFrame::OnUpdateEditCutObject(CCmdUI* pCmdUI)
{
    // The frame does not work this out here but trusts its member flag, so whoever changes the
    // selection has to keep that flag up to date.
    EnableIfHandled(pCmdUI, m_bCanCutObject);
}

void CMainFrame::OnUpdateEditCopyObject(CCmdUI* pCmdUI)
{
    EnableIfHandled(pCmdUI, m_bCanCopyObject);
}

void CMainFrame::OnUpdateEditPasteObject(CCmdUI* pCmdUI)
{
    try {
        // The program's own clipboard format is tested just when it has a nonzero id. A bitmap on
        // the clipboard is accepted as well, so pictures copied in other programs can be pasted as
        // objects.
        EnableIfHandled(pCmdUI, (theApp.m_cfObject && IsClipboardFormatAvailable(theApp.m_cfObject))
                                    || IsClipboardFormatAvailable(CF_DIB));
    } catch (...) {
        ShowError(707);
    }
}

void CMainFrame::OnUpdateEditDeleteObject(CCmdUI* pCmdUI)
{
    try {
        const CString strKind = SelectedKind();
        // Text, track and image objects can be deleted; with nothing selected the kind is empty
        // and the command is disabled.
        EnableIfHandled(pCmdUI, IsTextKind(strKind) || strKind == "Image");
    } catch (...) {
        ShowError(708);
    }
}

void CMainFrame::OnUpdateCenterHorz(CCmdUI* pCmdUI)
{
    EnableIfHandled(pCmdUI, m_bCanCenterH);
}

void CMainFrame::OnUpdateCenterVert(CCmdUI* pCmdUI)
{
    EnableIfHandled(pCmdUI, m_bCanCenterV);
}

void CMainFrame::OnUpdateFileNewOpen(CCmdUI* pCmdUI)
{
    // New and Open share one flag, so they are enabled and disabled together.
    EnableIfHandled(pCmdUI, m_bCanNewOpen);
}

void CMainFrame::OnUpdateShared(CCmdUI* pCmdUI)
{
    // The Insert drop-down button has no command of its own: it is always enabled.
    if (pCmdUI->m_nID == ID_BAR_INSERT) pCmdUI->Enable(TRUE);
    else EnableIfHandled(pCmdUI, TRUE);
}

void CMainFrame::OnHelpWebsite()
{
    try {
        // The shortcut file in the install folder holds the address, so it can be changed without
        // rebuilding the program.
        ShellOpenUrl(theApp.m_strInstallFolder + "/website.url");
    } catch (...) {
        ShowError(1099);
    }
}
