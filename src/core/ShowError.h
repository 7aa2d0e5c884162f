#pragma once
// The program's failure report: "Error N", or "Error N - Step: s" for functions that count
// their stages (a few of them "Error N - Step s"), in the framework's standard message box; and the program's own message box
// for what the user is told.
#include "platform/base/String.h"

// The two texts of a failure report; every report of the program is made by these.
CString ErrorText(int nNumber);
CString StepErrorText(int nNumber, int nStep);

void ShowError(int nNumber);
void ShowError(int nNumber, int nStep);
// The text of the last report since the last call, for the test suites ("" when none).
CString TakeLastErrorShown();

// The program's message box (CMessageDlg): the text, the icon kind (1 stop, 2 exclamation,
// 3 information, 4 the program's icon), the captions each followed by a back-quote. The answer
// is the button, 1 to 3; closing the box answers 2.
int ShowMessageBox(const CString& strText, int nIcon, const CString& strButtons);
// The same with the one button "OK".
void ShowMessage(const CString& strText, int nIcon);
