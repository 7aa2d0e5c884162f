#pragma once
// The in-place editor of a text object: it holds the object being edited (none while no
// object is open for editing) and takes the characters typed into it.
#include "platform/base/String.h"

class CRichChild;

class CObjectEditor
{
public:
    // Inserts typed characters at the caret of the edited object; without one, nothing is
    // edited and the characters have nowhere to go.
    void InsertText(const CString& strText);
    // Lays the edited object (and, with bLinked, the texts linked to it) out again and redraws it.
    void RefreshObject(BOOL bRelayout, BOOL bLinked);

    CRichChild* m_pObject = nullptr;
    int m_nCaret = 0;
};
