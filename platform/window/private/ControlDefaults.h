#pragma once
// The default processing of the list-like standard controls, one function per kind, called by
// the bridge for the messages that no Qt event carries (platform code only).
#include "platform/window/private/WndBridge.h"

// The drop-down list's widget: it tells the parent CBN_DROPDOWN before its list opens.
QWidget* MakeComboWidget(QWidget* pParent);
bool ComboDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// The edit's selection, line and position queries and the mouse messages the program sends it.
bool EditQueryDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// The list control's widget, and its paint when the list's class handles WM_PAINT.
QWidget* MakeListWidget(const CREATESTRUCT& cs, QWidget* pParent);
bool ListPaintTakenOver(CWndBridge* b, QEvent* pEvent);
