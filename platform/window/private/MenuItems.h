#pragma once
// The Qt side of menus (platform code only): a menu's items are its Qt actions, less the
// entries the menu kit shows that are not items (a pop-up title).
#include <QList>
#include <QMetaObject>
#include "platform/window/WinDef.h"

class QAction;
class QMenu;
class QObject;
class CMenu;

// Set (true) on an action that is shown but is no item of the menu.
extern const char* const kMenuDecorationProperty;
// The command id of an item's action.
extern const char* const kMenuCommandProperty;
QList<QAction*> MenuItemActions(const QMenu* pMenu);
// Each pop-up of the menu, at any depth, sends WM_INITMENUPOPUP to hOwner as it opens (with
// its position in its parent menu), so the owner fills in the items' states. The links hold
// while pContext lives, or until they are cut.
QList<QMetaObject::Connection> LinkPopupUpdates(const CMenu* pMenu, HWND hOwner, QObject* pContext);
// After a choice: the chosen item keeps the check mark the menu holds (Qt turns it over).
void KeepCheckMark(QAction* pChosen);
// The command of a chosen action; 0 for what is no command (a title, a pop-up, a disabled item).
UINT ChosenCommand(const QAction* pChosen);
