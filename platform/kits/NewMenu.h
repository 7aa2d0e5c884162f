#pragma once
// The menu kit: owner-drawn menus (CNewMenu) with pop-up titles and item icons by command id,
// and the window classes whose menus (the menu bar and the system menu) the kit draws.
// Windows derive from these instead of CDialog and CFrameWnd.
#include "platform/window/Dialog.h"
#include "platform/window/Menu.h"
#include "platform/app/FrameWnd.h"

class CImageList;

class CNewMenu : public CMenu
{
    DECLARE_DYNAMIC(CNewMenu)
public:
    // The pop-up's title: shown as its first entry, which cannot be chosen and is no item of
    // the menu (positions and counts leave it out).
    void SetMenuTitle(const CString& strTitle, UINT nTitleFlags);
    CString GetMenuTitle() const { return m_strTitle; }
    UINT GetMenuTitleFlags() const { return m_nTitleFlags; }
    // Every item of the command, in this menu and its pop-ups, shows picture nImage of the
    // list; with lpszText its text changes too. FALSE when no item has the command.
    BOOL ModifyODMenu(LPCTSTR lpszText, UINT nID, CImageList* pImageList, int nImage);

protected:
    CMenu* NewSubMenuObject() const override { return new CNewMenu; }

private:
    CString m_strTitle;
    UINT m_nTitleFlags = 0;
};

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
