#pragma once
// The program's single top-level window. The document template creates it hidden; the design
// view's start-up stage shows it with its saved placement once the splash window has gone.
#include "platform/kits/NewMenu.h"

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;

    // The check marks of "Snap to Grid" and "Show Grid" (the menu keeps them).
    void CheckSnapToGrid(BOOL bCheck) { m_bSnapToGridChecked = bCheck; }
    void CheckShowGrid(BOOL bCheck) { m_bShowGridChecked = bCheck; }

    BYTE m_bCanCenterV = 0;
    BYTE m_bCanCenterH = 0;
    BYTE m_bCanCutObject = 0;
    BYTE m_bCanCopyObject = 0;
    BYTE m_bCanCopyText = 0;
    BYTE m_bCanNewOpen = 1;
    int m_nDiscChoice = 1;
    int m_nCDDriveCount = 0;
    BOOL m_bSnapToGridChecked = FALSE;
    BOOL m_bShowGridChecked = FALSE;
};
