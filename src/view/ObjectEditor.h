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

    // ---- What undo and mouse editing ask of the editor ----
    // The text selection of the edited object (start and end character indexes).
    void GetSelection(int& nStart, int& nEnd) const { nStart = m_nSelStart; nEnd = m_nSelEnd; }
    void SetSelection(int nStart, int nEnd);
    // Drops the laid-out character boxes (and with bTracks the track cells) of an object,
    // so the next drawing lays it out again.
    void DiscardLayout(CRichChild* pObject, BOOL bTracks);
    // Frees what an object holds beyond its values: picture, caches and laid-out runs.
    void FreeObjectData(CRichChild* pObject);
    void SetTextMargin(CRichChild* pObject, int nMargin);
    // The editor lets go of an object that stops being current or is freed.
    void LeaveObject(CRichChild* pObject);
    void ResetCharState();
    void StopCaret() {}
    // Places the discs: 1 Disc 1 upper, 2 Disc 1 lower, 3 the second repeats the first, 4 Disc 1
    // to the other place; as one undo step, each disc's objects moving with it.
    void SetDiscPosition(int nRequest, BOOL bRefresh, BOOL bShow);
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    // ---- end ----

    CNembraView* m_pView = nullptr;         // the view whose objects the editor works on
    CRichChild* m_pObject = nullptr;
    int m_nCaret = 0;
};
