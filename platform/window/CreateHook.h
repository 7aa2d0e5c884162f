#pragma once
// Test support: a function the layer asks before it makes any window, given the window's
// creation parameters (a child's id in hMenu). It may refuse (FALSE: the creation fails) or
// throw (the exception leaves the creating call). The program itself never sets one.
#include "platform/window/Wnd.h"

typedef BOOL (*AFX_CREATEWINDOWHOOK)(const CREATESTRUCT& cs);
// Sets the hook (null: none) and returns the one set before, to put back.
AFX_CREATEWINDOWHOOK AfxSetCreateWindowHook(AFX_CREATEWINDOWHOOK pfnHook);
