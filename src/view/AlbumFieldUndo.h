#pragma once
// One change of an album field as one undo step. The part now shown carries the step: while
// it is recorded the part holds the field's name (in its picture path) and the field's text
// (as its characters), which undo writes back into the field. On every way out, a throw
// included, the part gets its own path and characters back and the step is closed, so no
// field text stays on a part to be saved with the design and no step is left open.
#include "platform/base/String.h"
#include "platform/base/Collections.h"

class CNembraView;
class CRichChild;

class CAlbumFieldUndo
{
public:
    // Opens the step with the field's text as it is now. Without a part of the current name
    // the change is made all the same, with no step.
    CAlbumFieldUndo(CNembraView& view, const CString& strField);
    // Records the field's text after the change; without it the step closes with only the
    // text before.
    void Commit();
    ~CAlbumFieldUndo();
    CAlbumFieldUndo(const CAlbumFieldUndo&) = delete;
    CAlbumFieldUndo& operator=(const CAlbumFieldUndo&) = delete;

private:
    void CarryFieldText();
    void GiveBack();

    CNembraView& m_view;
    CString m_strField;
    CRichChild* m_pPart = nullptr;
    BOOL m_bOpen = FALSE;
    CString m_strOwnPath;
    CStringArray m_arrOwnText;
};
