#pragma once
// The program's single top-level window. The document template creates it hidden; the design
// view's start-up stage shows it with its saved placement once the splash window has gone.
// It owns the menu bar and decides which commands of the menus and bars are enabled.
#include "platform/kits/NewMenu.h"

class CNembraView;

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;

    // The check marks of "Snap to Grid" and "Show Grid" in the "Layout" pop-up.
    void CheckSnapToGrid(BOOL bCheck);
    void CheckShowGrid(BOOL bCheck);

    CNewMenu m_menuBar;
    BYTE m_bCanCenterV = 0;
    BYTE m_bCanCenterH = 0;
    BYTE m_bCanCutObject = 0;
    BYTE m_bCanCopyObject = 0;
    BYTE m_bCanCopyText = 0;
    BYTE m_bCanNewOpen = 1;
    int m_nDiscChoice = 1;
    int m_nCDDriveCount = 0;

protected:
    // What the window keeps for the next start: its placement now, then the bars' layout.
    // A failure here is reported, and the window closes all the same.
    virtual void SaveFrameState();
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
};
