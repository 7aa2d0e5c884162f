#pragma once
// The in-place editor of a text object: it holds the object being edited (none while no
// object is open for editing) and takes the characters typed into it.
#include "platform/base/String.h"

class CRichChild;
class CNembraView;

class CObjectEditor
{
public:
    // Inserts typed characters at the caret of the edited object; without one, nothing is
    // edited and the characters have nowhere to go.
    void InsertText(const CString& strText);
    // Lays the edited object (and, with bLinked, the texts linked to it) out again and redraws it.
    void RefreshObject(BOOL bRelayout, BOOL bLinked);

    // Moves or resizes an object (none: the current one); a value of 0 leaves that one as it
    // is for a text or picture. A part carries its objects and boundaries with it.
    void SetObjectRect(CRichChild* pObject, int nLeft, int nTop, int nWidth, int nHeight);

    CNembraView* m_pView = nullptr;         // the view whose objects the editor works on
    CRichChild* m_pObject = nullptr;
    int m_nCaret = 0;
};
