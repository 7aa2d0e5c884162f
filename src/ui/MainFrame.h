#pragma once
// The program's single top-level window. The document template creates it hidden; the design
// view's start-up stage shows it with its saved placement once the splash window has gone.
// It owns the menu bar and decides which commands of the menus and bars are enabled.
#include "platform/kits/NewMenu.h"
#include "platform/window/ImageList.h"
#include "src/album/CDDrives.h"
#include "src/album/TextEditorBar.h"
#include "src/ui/ColorToolBar.h"
#include "src/ui/ImagesBar.h"
#include "src/ui/MainToolBar.h"
#include "src/ui/PropertiesToolBar.h"

class CNembraView;

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // Before the framework's layout, each panel whose dock bar asks another width paints its
    // frame at the new width at once; after it, at the real one.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The four dock bars, with the skin, in place of the framework's own.
    void EnableDocking(DWORD dwDockStyle);

    // The start-up stage shows every bar whose "Toolbars" item carries a check mark.
    void ShowCheckedBars();
    // TRUE when the bar state saved under the section names only bars this frame has: every
    // id in a dock bar's rows (0 ends a row; a placeholder carries the id in its low 16 bits),
    // and the bar of each entry that does not float. An empty or missing state is valid.
    BOOL VerifyBarState(LPCTSTR lpszProfileName);
    // Lays the Main tool bar out for the active view's disc layout and case kind.
    void UpdateMainToolBar();
    // The check marks of "Snap to Grid" and "Show Grid" in the "Layout" pop-up.
    void CheckSnapToGrid(BOOL bCheck);
    void CheckShowGrid(BOOL bCheck);

    CNewMenu m_menuBar;
    CColorToolBar m_wndColorBar;
    CMainToolBar m_wndMainBar;
    CPropertiesToolBar m_wndPropertiesBar;
    CImagesBar m_wndImagesBar;
    CTextEditorBar m_wndTextEditorBar;
    CImageList m_ilLarge;               // 32 x 32: the Read CD dialog's sources
    CImageList m_ilCases;               // 37 x 32: the New Document dialog's case kinds
    CImageList m_ilSmall;               // 16 x 16: the menu items' disabled pictures
    CImageList m_ilPropertiesBar;       // 19 x 19: the Properties tool bar's pictures, normal and hot
    CImageList m_ilPropertiesBarHot;
    CImageList m_ilMainBar;             // the Main tool bar's pictures: normal, hot, disabled
    CImageList m_ilMainBarHot;
    CImageList m_ilMainBarDisabled;
    BYTE m_bCanCenterV = 0;
    BYTE m_bCanCenterH = 0;
    BYTE m_bCanCutObject = 0;
    BYTE m_bCanCopyObject = 0;
    BYTE m_bCanCopyText = 0;
    BYTE m_bCanNewOpen = 1;
    int m_nDiscChoice = 1;
    int m_nCDDriveCount = 0;             // the CD-ROM drives found at creation
    CCDDrives m_cdDrive;
    BOOL m_bBarsMade = FALSE;           // every bar was made: creation got past the bars

protected:
    // A list of nCount pictures cx x cy from a bitmap, magenta left out; on failure it stays
    // empty and "Error nError" tells so.
    void LoadImageList(CImageList& il, UINT nBitmap, int cx, int cy, int nCount, int nError);
    // What the window keeps for the next start: its placement now, then the bars' layout.
    // A failure here is reported, and the window closes all the same.
    virtual void SaveFrameState();
    // The bars' layout at creation: the first run's (saved at once), or the one saved last.
    void RestoreBarLayout();
    // The panels docked on their sides at their default sizes.
    void DockImagesBarByDefault();
    void DockTextEditorBarByDefault();
    // The docking kit's panel sizes and the framework's bar state, under "Toolbars".
    void SaveBarLayout();
    // TRUE when some object of the command route has a handler for the command.
    virtual BOOL IsCommandHandled(UINT nID);
    // The command's rule, and a handler somewhere in the route to act on it.
    void EnableIfHandled(CCmdUI* pCmdUI, BOOL bRule);
    CNembraView* GetNembraView() const;
    // The kind of the active view's current object; empty without one.
    CString SelectedKind() const;

    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnUpdateEditTextCutCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCutObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopyObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPasteObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditDeleteObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCenterHorz(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCenterVert(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFileNewOpen(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShared(CCmdUI* pCmdUI);
    afx_msg void OnHelpWebsite();
    // The Edit menu's Insert commands, forwarded to the design view.
    afx_msg void OnInsertArtist();
    afx_msg void OnInsertTitle();
    afx_msg void OnInsertTrack();
    afx_msg void OnInsertYear();
    afx_msg void OnInsertTotalTime();
    afx_msg void OnInsertGenre();
    afx_msg void OnInsertText();
    afx_msg void OnInsertImage();
    void InsertIntoView(const char* pszKind, int nError);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnViewColorToolbar();
    afx_msg void OnViewMainToolbar();
    afx_msg void OnViewPropertiesToolbar();
    afx_msg void OnViewImageToolbar();
    afx_msg void OnViewTextEditor();
    // Shows the bar when its item has no check mark, hides it otherwise; the part is shown
    // centred again in what the view keeps. A failure shows "Error nError".
    void ToggleBar(CControlBar& bar, UINT nID, int nError);
};

// Re-lays the Main tool bar of the main frame that holds the view; nothing for a view in
// another window.
void UpdateMainToolBarOf(CWnd* pView);
// The skin behind a bar of the main frame, continuing the frame's own.
void PaintBarSkin(CWnd* pBar, CDC* pDC);
// The bar's item in the "Toolbars" pop-up follows the bar: checked when shown, not when hidden.
void CheckToolbarsItem(CWnd* pBar, UINT nID, const WINDOWPOS* pPos);
// A drag of a panel's sizing edge has ended: when the mouse moved sideways, the design view
// skips its next paint and shows its part again in the new room shortly after.
void ReshowPartAfterPanelResize(CControlBar* pPanel, BOOL bMovedX);
