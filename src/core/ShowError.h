#pragma once
// The program's failure report: "Error N", or "Error N - Step: s" for functions that count
// their stages, in the framework's standard message box.
#include "platform/base/String.h"

void ShowError(int nNumber);
void ShowError(int nNumber, int nStep);
// The text of the last report since the last call, for the test suites ("" when none).
CString TakeLastErrorShown();
// A message for the user in the program's message box with an OK button; nIcon 1 stop,
// 2 exclamation, 3 information, 4 the program's icon.
void ShowMessage(const CString& strText, int nIcon);
