#pragma once
// The menu kit's window classes: dialogs and frames whose menus (the menu bar and the system
// menu) the kit draws owner-drawn. Windows derive from these instead of CDialog and CFrameWnd.
#include "platform/window/Dialog.h"
#include "platform/app/FrameWnd.h"

class CNewDialog : public CDialog
{
    DECLARE_DYNAMIC(CNewDialog)
public:
    CNewDialog() = default;
    explicit CNewDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    BOOL OnInitDialog() override;
    // Hands the window's system menu to the kit. The window manager draws the system menu on
    // Linux, so there is nothing of it for the kit to draw; the call is kept for the dialogs
    // that make it.
    void AttachSystemMenu() {}
};

class CNewFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CNewFrameWnd)
public:
    // The kit's drawing style of its menus (the program sets 2).
    static void SetMenuDrawMode(UINT nDrawMode) { s_nMenuDrawMode = nDrawMode; }
    static UINT GetMenuDrawMode() { return s_nMenuDrawMode; }
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
private:
    static UINT s_nMenuDrawMode;
};
