#pragma once
// One undoable step: partial copies of the objects it touched, before and after, and the
// z-order of all objects before and after when objects were added, deleted or reordered.
#include "src/model/RichChild.h"
#include "platform/base/Collections.h"
#include <climits>
#include <set>
#include <string>

// A value a snapshot has not recorded. It lies outside every coordinate, flag and colour
// adjustment an object can hold, so 0 and -1 stay real values that are restored.
constexpr int UNDO_NOT_RECORDED = INT_MIN;

class CUndoRecord : public CObject
{
public:
    CUndoRecord() = default;
    ~CUndoRecord() override;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // The snapshot of that name in one direction (bNext: after the step), or null.
    CRichChild* FindSnapshot(BOOL bNext, const CString& strName);
    // The snapshot for pObject, made when missing: it carries the object's name, part, sheet,
    // kind and image path and records nothing else yet.
    CRichChild* GetSnapshot(BOOL bNext, const CRichChild& object);
    // The per-character arrays of a snapshot ("Text", "Underline", "Color", "Font") apply only
    // where they were recorded: an empty text is a value too.
    void MarkArray(BOOL bNext, const CString& strName, const char* pszArray);
    BOOL HasArray(BOOL bNext, const CString& strName, const char* pszArray) const;
    // Marks every array of a whole-object copy.
    void MarkAllArrays(BOOL bNext, const CString& strName);
    // Frees every snapshot with its pictures and empties the step.
    void FreeSnapshots();

    CTypedPtrArray<CObArray, CRichChild*> m_arrPrev;   // values before the step
    CTypedPtrArray<CObArray, CRichChild*> m_arrNext;   // values after the step
    CStringArray m_arrPrevOrder;                        // z-order before; empty: unchanged
    CStringArray m_arrNextOrder;
    CString m_strObjectName;                            // current when the step was opened
    BOOL m_bChanged = FALSE;                            // a value beyond the caret was recorded

private:
    std::set<std::string> m_setArrays;                  // direction, name and array recorded
};
