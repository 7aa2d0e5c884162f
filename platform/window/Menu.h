#pragma once
// CMenu: a menu of commands, loaded from a menu table the program registers by resource id,
// and tracked as a pop-up whose chosen command goes to the owner window as WM_COMMAND.
#include "platform/window/CmdTarget.h"
#include <map>
#include <memory>

// Item flags, as the menu tables and the item calls take them.
#define MF_STRING       0x0000
#define MF_ENABLED      0x0000
#define MF_UNCHECKED    0x0000
#define MF_BYCOMMAND    0x0000
#define MF_GRAYED       0x0001
#define MF_DISABLED     0x0002
#define MF_CHECKED      0x0008
#define MF_POPUP        0x0010
#define MF_END          0x0080      // a table's last item of its level
#define MF_OWNERDRAW    0x0100
#define MF_BYPOSITION   0x0400
#define MF_SEPARATOR    0x0800

// Pop-up tracking flags
#define TPM_LEFTALIGN   0x0000
#define TPM_LEFTBUTTON  0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_NONOTIFY    0x0080
#define TPM_RETURNCMD   0x0100

// One item of a menu table. A pop-up (MF_POPUP) is followed by its items; MF_END marks the
// last item of the top level and of each pop-up.
struct MENUTEMPLATEITEM
{
    UINT nFlags;
    UINT nID;
    const char* pszText;
};

// The program registers its tables by resource id; the table must stay for the run.
void AfxRegisterMenuTemplate(UINT nID, const MENUTEMPLATEITEM* pItems, int nCount);

class CWnd;
class QMenu;

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL CreatePopupMenu();
    // Builds the menu of a registered table; FALSE for an unknown id or a table that breaks off.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // The pop-up at a position (null for an item that has none); the menu keeps the object.
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const;
    // The command of the item at a position: 0 for a separator, -1 for a pop-up or no item.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // Both answer the item's previous state, or -1 for no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem);
    // A new item (MF_STRING or MF_SEPARATOR) before the one named; by position, the count
    // itself appends.
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Takes the item away (a pop-up with its items).
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // Shows the pop-up at a screen point and runs it until it closes. The chosen command is
    // posted to pWnd as WM_COMMAND, or returned with TPM_RETURNCMD. While a pop-up opens,
    // pWnd gets WM_INITMENUPOPUP for it (the frame fills in the items' states then).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // The Qt menu, and the object of one of its pop-ups at any depth (platform code only).
    QMenu* GetQMenu() const;
    CMenu* PopupObject(QMenu* pMenu) const { return WrapSubMenu(pMenu); }
    static CMenu* FromHandle(HMENU hMenu);

protected:
    // The object for a pop-up of this menu: the menu kit's sub-menus are of its own class.
    virtual CMenu* NewSubMenuObject() const { return new CMenu; }
    // The object of a pop-up anywhere in this menu, made on first use and kept by this menu.
    CMenu* WrapSubMenu(QMenu* pMenu) const;
    BOOL m_bOwnsMenu = FALSE;

private:
    void Attach(HMENU hMenu, BOOL bOwns);
    void Detach();
    mutable std::map<HMENU, std::unique_ptr<CMenu>> m_subMenus;
};

// The update-command-UI pass over a pop-up's items: each item's command is asked of pTarget's
// route; with bDisableIfNoHndler a command that no one handles is shown disabled.
void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopup, BOOL bDisableIfNoHndler);
