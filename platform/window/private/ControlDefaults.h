#pragma once
// The default processing of the list-like standard controls, one function per kind, called by
// the bridge for the messages that no Qt event carries (platform code only).
#include "platform/window/private/WndBridge.h"

bool ComboDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
