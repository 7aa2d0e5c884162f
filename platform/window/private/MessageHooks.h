#pragma once
// How the window layer reaches the application without knowing it: the application installs
// its PreTranslateMessage walk and its idle restart here.
#include "platform/window/WinDef.h"

void AfxSetWindowHooks(BOOL (*pfnPreTranslate)(MSG*), void (*pfnKickIdle)());
// Runs the pre-translation of an input message; TRUE when it was consumed.
BOOL AfxCallPreTranslate(MSG* pMsg);
// A message arrived: the idle work starts again from count 0 once the queue is empty.
void AfxKickIdle();
