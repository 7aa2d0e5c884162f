#pragma once
// The program's string table: texts by id, registered once by the program. A command's string
// is "prompt\ntip": the tip is what a tool bar shows over the command's button.
#include "platform/base/String.h"

struct STRINGTABLEENTRY
{
    UINT nID;
    const char* pszText;
};

// Adds the entries (the table keeps the pointers; they are the program's constant data).
void AfxRegisterStringTable(const STRINGTABLEENTRY* pEntries, int nCount);
// The string of an id; FALSE and an empty string when the table has none.
BOOL AfxLoadString(UINT nID, CString& rString);
// The text after the first newline of a command's string; empty when it has none.
CString AfxLoadCommandTip(UINT nID);
