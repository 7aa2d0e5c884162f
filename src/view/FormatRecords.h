#pragma once
// The format records of a text (fonts, colours) as the editor reads and tidies them: a record is
// kept only where the format changes, and an empty entry means "as the entry before".
#include "src/model/RichChild.h"
#include <cstring>

namespace format_records {

inline BOOL SameRecord(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}
inline BOOL SameRecord(COLORREF a, COLORREF b) { return a == b; }

// The record in effect at an element: the nearest one at or before it.
template <class T>
const T* RecordAt(const CRecordArray<T>& arr, INT_PTR i)
{
    if (i >= arr.GetSize()) i = arr.GetSize() - 1;
    for (; i >= 0; --i)
        if (const T* p = arr[i]) return p;
    return nullptr;
}

// Frees every record equal to the one in effect before it.
template <class T>
void MergeRuns(CRecordArray<T>& arr)
{
    const T* pKept = arr.GetSize() > 0 ? arr[0] : nullptr;
    for (INT_PTR i = 1; i < arr.GetSize(); ++i) {
        const T* p = arr[i];
        if (!p) continue;
        if (pKept && SameRecord(*p, *pKept)) arr.SetAt(i, (const T*)nullptr);
        else pKept = p;
    }
}

} // namespace format_records
