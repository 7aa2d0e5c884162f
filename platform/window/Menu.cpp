/*
 * Keeps menus as QMenu objects whose pointers serve as HMENU handles; items are QActions that
 * carry their command and check state as properties. A menu is built from a registered table by
 * LoadMenu or starts empty in CreatePopupMenu, and Attach then enters its object in the map that
 * FromHandle reads. Methods that change an item find it through FindItem, by position or by
 * command. TrackPopupMenu shows the menu, tells the owner as pop-ups open, and returns or posts
 * the chosen command. AfxUpdateMenuPopup runs a target's update handlers over a pop-up's items.
 * Actions marked as decoration are left out of positions and counts.
 */
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"
#include "platform/window/private/MenuItems.h"
#include "platform/base/private/QtString.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CMenu, CObject)

const char* const kMenuDecorationProperty = "vintrelloMenuDecoration";
const char* const kMenuCommandProperty = "vintrelloCommand";

namespace {
// The items are borrowed, not copied, so a registered array must stay alive as long as menus may
// be loaded from it.
struct MenuTable
{
    const MENUTEMPLATEITEM* pItems = nullptr;
    int nCount = 0;
};
// Guards the registered tables but not Objects(); the menus themselves are Qt widgets and belong
// to the GUI thread.
std::mutex g_mutex;
std::map<UINT, MenuTable>& Tables()
{
    // Created on first use and never deleted, so tables can be registered from static constructors
    // in any order.
    static auto* tables = new std::map<UINT, MenuTable>;
    return *tables;
}
// The objects of live menus by handle, for FromHandle.
std::map<HMENU, CMenu*>& Objects()
{
    // Also never deleted: a CMenu with static lifetime still looks itself up here when its
    // destructor runs at exit.
    static auto* objects = new std::map<HMENU, CMenu*>;
    return *objects;
}

// The check mark is the menu's own state: Qt would turn a checkable action over when it is
// chosen, so only checked items are checkable, and the mark is put back after each choice.
const char* const kCheckedProperty = "vintrelloChecked";
void SetItemChecked(QAction* a, bool bChecked)
{
    // The property is the state that StateOf and KeepCheckMark read; Qt's own flags merely follow
    // it.
    a->setProperty(kCheckedProperty, bChecked);
    a->setCheckable(bChecked);
    a->setChecked(bChecked);
}

QMenu* ToQMenu(HMENU h) { return reinterpret_cast<QMenu*>(h); }
HMENU ToHandle(QMenu* m) { return reinterpret_cast<HMENU>(m); }


// Builds one level of a table into the menu from item nPos on; answers the position after
// the level's MF_END item, or -1 when the table ends before it (a broken table).
int BuildLevel(QMenu* pMenu, const MENUTEMPLATEITEM* pItems, int nCount, int nPos)
{
    while (nPos < nCount) {
        // nPos moves on before the item is handled, so a pop-up passes its first child's position
        // down. For pop-up A, B with MF_END, C with MF_END, the inner call starts at 1 and returns
        // 2; the outer one then reads C and returns 3.
        const MENUTEMPLATEITEM& it = pItems[nPos++];
        const CString strText = it.pszText ? it.pszText : "";
        if (it.nFlags & MF_POPUP) {
            QMenu* pSub = pMenu->addMenu(ToQString(strText));
            nPos = BuildLevel(pSub, pItems, nCount, nPos);
            if (nPos < 0) return -1;
        } else if (it.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
        } else {
            // Qt shows the text after a tab as the item's key, and takes '&' as the mnemonic.
            QAction* a = pMenu->addAction(ToQString(strText));
            a->setProperty(kMenuCommandProperty, it.nID);
            a->setEnabled(!(it.nFlags & (MF_GRAYED | MF_DISABLED)));
            SetItemChecked(a, it.nFlags & MF_CHECKED);
        }
        // Tested after the children are built, so a pop-up that carries MF_END closes its own
        // level and not that of its children.
        if (it.nFlags & MF_END) return nPos;
    }
    return -1;
}

// By position, only this menu's own items are looked at. By command, the search goes depth first
// through the pop-ups and the first match wins; a pop-up or separator is not itself a match.
QAction* FindItem(const QMenu* pMenu, UINT nID, UINT nFlags)
{
    if (!pMenu) return nullptr;
    const QList<QAction*> items = MenuItemActions(pMenu);
    if (nFlags & MF_BYPOSITION) return nID < (UINT)items.size() ? items[(int)nID] : nullptr;
    for (QAction* a : items) {
        if (a->menu()) {
            if (QAction* b = FindItem(a->menu(), nID, nFlags)) return b;
        } else if (!a->isSeparator() && a->property(kMenuCommandProperty).toUInt() == nID) {
            return a;
        }
    }
    return nullptr;
}

// The menu, at any depth, whose item the action is.
QMenu* HolderOf(QMenu* pMenu, const QAction* pItem)
{
    const QList<QAction*> items = MenuItemActions(pMenu);
    if (items.contains(const_cast<QAction*>(pItem))) return pMenu;
    for (QAction* a : items) {
        if (!a->menu()) continue;
        if (QMenu* m = HolderOf(a->menu(), pItem)) return m;
    }
    return nullptr;
}

UINT StateOf(const QAction* a)
{
    UINT n = 0;
    if (a->isSeparator()) n |= MF_SEPARATOR;
    if (a->menu()) n |= MF_POPUP;
    // A disabled item reports MF_GRAYED even if it was disabled with MF_DISABLED, because the
    // action keeps a single enabled flag.
    if (!a->isEnabled()) n |= MF_GRAYED;
    if (a->property(kCheckedProperty).toBool()) n |= MF_CHECKED;
    return n;
}

// Puts a menu before its pop-ups, and goes down through all levels.
void CollectMenus(QMenu* pMenu, std::vector<QMenu*>& out)
{
    out.push_back(pMenu);
    for (QAction* a : MenuItemActions(pMenu))
        if (a->menu()) CollectMenus(a->menu(), out);
}

// An item's state as an update handler sets it.
class CMenuItemCmdUI : public CCmdUI
{
public:
    explicit CMenuItemCmdUI(QAction* pAction) : m_pAction(pAction) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pAction->setEnabled(bOn);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        // Any nonzero value, such as 2, shows as a plain check mark.
        SetItemChecked(m_pAction, nCheck != 0);
    }
    void SetText(LPCTSTR lpszText) override
    {
        // The base call has to come first, because the label is then taken from m_strText.
        CCmdUI::SetText(lpszText);
        m_pAction->setText(ToQString(m_strText));
    }
private:
    QAction* m_pAction;
};
}

// Connects the menu and its pop-ups at any depth as they are now; pop-ups added later are not
// linked. The handlers hold pMenu as a plain pointer, so it must outlive the links, which end by
// disconnecting them or with pContext.
QList<QMetaObject::Connection> LinkPopupUpdates(const CMenu* pMenu, HWND hOwner, QObject* pContext)
{
    QList<QMetaObject::Connection> links;
    if (!pMenu || !pMenu->GetQMenu()) return links;
    std::vector<QMenu*> menus;
    CollectMenus(pMenu->GetQMenu(), menus);
    for (QMenu* m : menus) {
        // The pop-up may be deleted while the link exists; the guard then reads null and the
        // handler returns.
        QPointer<QMenu> guard(m);
        links.append(QObject::connect(m, &QMenu::aboutToShow, pContext, [pMenu, guard, hOwner] {
            if (!guard || !CWnd::IsWindowHandle(hOwner)) return;
            CMenu* pPopup = pMenu->PopupObject(guard.data());
            int nIndex = 0;
            if (QMenu* pParent = qobject_cast<QMenu*>(guard->parentWidget()))
                nIndex = (int)MenuItemActions(pParent).indexOf(guard->menuAction());
            ::SendMessage(hOwner, WM_INITMENUPOPUP, (WPARAM)pPopup->m_hMenu, MAKELPARAM(nIndex < 0 ? 0 : nIndex, 0));
        }));
    }
    return links;
}

void KeepCheckMark(QAction* pChosen)
{
    // Qt has already turned a checkable action over by the time it is chosen, so the mark is
    // restored from the property.
    if (pChosen && pChosen->isCheckable()) pChosen->setChecked(pChosen->property(kCheckedProperty).toBool());
}

// Zero means there is no command to send: the menu was dismissed, or the action is a pop-up,
// separator, disabled item or decoration.
UINT ChosenCommand(const QAction* pChosen)
{
    if (!pChosen || pChosen->menu() || pChosen->isSeparator() || !pChosen->isEnabled()
        || pChosen->property(kMenuDecorationProperty).toBool())
        return 0;
    return pChosen->property(kMenuCommandProperty).toUInt();
}

QList<QAction*> MenuItemActions(const QMenu* pMenu)
{
    QList<QAction*> items;
    if (!pMenu) return items;
    for (QAction* a : pMenu->actions())
        if (!a->property(kMenuDecorationProperty).toBool()) items.append(a);
    return items;
}

void AfxRegisterMenuTemplate(UINT nID, const MENUTEMPLATEITEM* pItems, int nCount)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // A second registration under the same nID replaces the first. A count below zero becomes 0,
    // and LoadMenu then fails because no MF_END item is reached.
    Tables()[nID] = MenuTable{pItems, nCount > 0 ? nCount : 0};
}

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    DestroyMenu();
}

// Does not release a menu already held, so callers attach only to an object without one.
void CMenu::Attach(HMENU hMenu, BOOL bOwns)
{
    m_hMenu = hMenu;
    m_bOwnsMenu = bOwns;
    if (hMenu) Objects()[hMenu] = this;
}

void CMenu::Detach()
{
    // Destroying the sub-menu objects takes their handles out of the map. They do not own their
    // menus, so this deletes no QMenu, and DestroyMenu can do it while the Qt menus still exist.
    m_subMenus.clear();
    if (m_hMenu) {
        auto it = Objects().find(m_hMenu);
        // The entry is removed only if it is still this object's, since a later Attach of the same
        // handle may have put another object there.
        if (it != Objects().end() && it->second == this) Objects().erase(it);
    }
    m_hMenu = nullptr;
    m_bOwnsMenu = FALSE;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    auto it = Objects().find(hMenu);
    return it == Objects().end() ? nullptr : it->second;
}

QMenu* CMenu::GetQMenu() const
{
    return ToQMenu(m_hMenu);
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu) return FALSE;
    Attach(ToHandle(new QMenu), TRUE);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    if (m_hMenu) return FALSE;
    MenuTable table;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = Tables().find(nIDResource);
        if (it == Tables().end()) return FALSE;
        // Copied out so that the lock is not held while the Qt menu is built.
        table = it->second;
    }
    auto* pMenu = new QMenu;
    if (BuildLevel(pMenu, table.pItems, table.nCount, 0) < 0) {
        delete pMenu;
        return FALSE;
    }
    Attach(ToHandle(pMenu), TRUE);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    QMenu* pMenu = GetQMenu();
    // Read before Detach, which clears both the handle and the ownership flag.
    const BOOL bOwns = m_bOwnsMenu;
    Detach();
    // Pop-ups are the Qt children of their menu and go with it.
    if (bOwns) delete pMenu;
    return TRUE;
}

CMenu* CMenu::WrapSubMenu(QMenu* pMenu) const
{
    if (!pMenu) return nullptr;
    if (pMenu == GetQMenu()) return const_cast<CMenu*>(this);
    // One object is kept per pop-up, so repeated calls return the same pointer. It belongs to this
    // menu and is gone after Detach.
    auto& slot = m_subMenus[ToHandle(pMenu)];
    if (!slot) {
        slot.reset(NewSubMenuObject());
        slot->Attach(ToHandle(pMenu), FALSE);
    }
    return slot.get();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    const QList<QAction*> items = MenuItemActions(GetQMenu());
    if (nPos < 0 || nPos >= items.size()) return nullptr;
    return WrapSubMenu(items[nPos]->menu());
}

int CMenu::GetMenuItemCount() const
{
    if (!m_hMenu) return -1;
    return (int)MenuItemActions(GetQMenu()).size();
}

// Pop-ups and bad positions give (UINT)-1, while separators give 0.
UINT CMenu::GetMenuItemID(int nPos) const
{
    const QList<QAction*> items = MenuItemActions(GetQMenu());
    if (nPos < 0 || nPos >= items.size() || items[nPos]->menu()) return (UINT)-1;
    if (items[nPos]->isSeparator()) return 0;
    return items[nPos]->property(kMenuCommandProperty).toUInt();
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    QAction* a = FindItem(GetQMenu(), nIDItem, nFlags);
    rString = a ? FromQString(a->menu() ? a->menu()->title() : a->text()) : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    QAction* a = FindItem(GetQMenu(), nID, nFlags);
    return a ? StateOf(a) : (UINT)-1;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // nEnable serves twice: its MF_BYPOSITION bit steers the search and its gray bits set the
    // state. MF_BYPOSITION | MF_GRAYED with 2 grays the third item.
    QAction* a = FindItem(GetQMenu(), nIDEnableItem, nEnable);
    if (!a) return (UINT)-1;
    const UINT nOld = StateOf(a) & (MF_GRAYED | MF_DISABLED);
    a->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
    return nOld;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    QAction* a = FindItem(GetQMenu(), nIDCheckItem, nCheck);
    if (!a) return (UINT)-1;
    const UINT nOld = StateOf(a) & MF_CHECKED;
    SetItemChecked(a, nCheck & MF_CHECKED);
    return nOld;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    QAction* a = FindItem(GetQMenu(), nPosition, nFlags);
    if (!a || a->menu() || a->isSeparator()) return FALSE;
    a->setProperty(kMenuCommandProperty, (UINT)nIDNewItem);
    if (lpszNewItem) a->setText(ToQString(lpszNewItem));
    // Both states are replaced, not merged: flags without MF_CHECKED remove an existing mark. A
    // null text, however, keeps the old label.
    a->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    SetItemChecked(a, nFlags & MF_CHECKED);
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    QMenu* pMenu = GetQMenu();
    if (!pMenu || (nFlags & MF_POPUP)) return FALSE;
    QAction* pBefore = FindItem(pMenu, nPosition, nFlags);
    // One position past the end means append: with 3 items, position 3 by position finds nothing,
    // and insertAction with null adds at the end. A command that is not found fails.
    if (!pBefore && !((nFlags & MF_BYPOSITION) && nPosition == (UINT)MenuItemActions(pMenu).size())) return FALSE;
    // The item goes into the menu that holds the one it is put before.
    QMenu* pInto = pBefore ? HolderOf(pMenu, pBefore) : pMenu;
    if (!pInto) return FALSE;
    // The menu is the action's parent, so the item is deleted with it.
    QAction* a = new QAction(pInto);
    if (nFlags & MF_SEPARATOR) {
        a->setSeparator(true);
    } else {
        a->setText(ToQString(lpszNewItem ? lpszNewItem : ""));
        a->setProperty(kMenuCommandProperty, (UINT)nIDNewItem);
        a->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
        SetItemChecked(a, nFlags & MF_CHECKED);
    }
    pInto->insertAction(pBefore, a);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    QAction* a = FindItem(GetQMenu(), nPosition, nFlags);
    if (!a) return FALSE;
    if (QMenu* pSub = a->menu()) {
        m_subMenus.erase(ToHandle(pSub));
        delete pSub;
    }
    delete a;
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    QMenu* pMenu = GetQMenu();
    if (!pMenu || !pWnd || !pWnd->m_hWnd) return FALSE;
    // The handle is copied because the window may be destroyed while the menu is open; from here
    // on it is checked instead of using pWnd.
    const HWND hOwner = pWnd->m_hWnd;
    // The owner hears of each pop-up as it opens, so its items show the commands' states.
    QObject context;
    const QList<QMetaObject::Connection> links = LinkPopupUpdates(this, hOwner, &context);
    // Qt's pop-ups take either mouse button, which covers TPM_RIGHTBUTTON.
    QAction* pChosen = pMenu->exec(QPoint(x, y));
    for (const auto& c : links) QObject::disconnect(c);
    KeepCheckMark(pChosen);
    const UINT nID = ChosenCommand(pChosen);
    if (nFlags & TPM_RETURNCMD) return (BOOL)nID;
    // As on Windows, the command arrives after the menu has closed and the call has returned.
    if (nID && CWnd::IsWindowHandle(hOwner)) ::PostMessage(hOwner, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopup, BOOL bDisableIfNoHndler)
{
    if (!pTarget || !pPopup) return;
    // An update handler may take items away or add some (the recent files): the pass runs
    // over the items as they were, less those gone.
    QList<QPointer<QAction>> items;
    for (QAction* a : MenuItemActions(pPopup->GetQMenu())) items.append(a);
    for (int i = 0; i < items.size(); i++) {
        QAction* a = items[i];
        // The guarded pointer is null if an earlier handler deleted the item.
        if (!a || a->menu() || a->isSeparator()) continue;
        CMenuItemCmdUI ui(a);
        ui.m_nID = a->property(kMenuCommandProperty).toUInt();
        // Worked out afresh for each item, since earlier handlers may have shifted the positions.
        ui.m_nIndex = (UINT)MenuItemActions(pPopup->GetQMenu()).indexOf(a);
        ui.m_pMenu = pPopup;
        if (ui.m_nID == 0) continue;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
        // A command that has a handler but no update handler is enabled again.
        if (bDisableIfNoHndler && !ui.m_bEnableChanged) a->setEnabled(ui.m_bEnabled);
    }
}
