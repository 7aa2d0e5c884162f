#pragma once
// The Qt side of menus (platform code only): a menu's items are its Qt actions, less the
// entries the menu kit shows that are not items (a pop-up title).
#include <QList>

class QAction;
class QMenu;

// Set (true) on an action that is shown but is no item of the menu.
extern const char* const kMenuDecorationProperty;
// The command id of an item's action.
extern const char* const kMenuCommandProperty;
QList<QAction*> MenuItemActions(const QMenu* pMenu);
