// The text model of the editor: the selection with its track cells, inserting and cutting
// with the format records handed on, track numbering and the format runs.
#include "src/view/ObjectEditor.h"
#include "src/view/FormatRecords.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include <cstring>
#include <memory>

using namespace format_records;

namespace {

// Removes element i of a record array: the first element's record is set aside for the new
// first element, the record of the first element deleted goes on to the element after it when
// that one has none, all others are dropped.
template <class T>
void RemoveRecord(CRecordArray<T>& arr, INT_PTR i, BOOL bFirstDeleted, std::unique_ptr<T>& pAside)
{
    // The record arrays may be shorter than the text; an index past their end has no record to
    // hand on.
    if (i >= arr.GetSize()) return;
    T* p = arr[i];
    if (p && i == 0) {
        // Element 0 has no element before it whose format could run on, so its record is kept as a
        // copy that outlives RemoveAt; CutRange gives it to the new first element.
        pAside = std::make_unique<T>(*p);
    } else if (p && bFirstDeleted && i + 1 < arr.GetSize() && !arr[i + 1]) {
        // A null record continues the record before it, so the element after the cut would lose
        // its format. Cutting 2..4 with a record at 4 and none at 5 hands the record of 4 to 5.
        arr.SetAt(i + 1, p);
    }
    arr.RemoveAt(i);
}

} // namespace

// Gives '\0' outside the text, so callers can look one element before or a few after an index
// without checking it first.
char CObjectEditor::CharAt(const CRichChild* pObject, INT_PTR nIndex)
{
    if (nIndex < 0 || nIndex >= pObject->m_arrText.GetSize()) return '\0';
    const CString& s = pObject->m_arrText[nIndex];
    return s.IsEmpty() ? '\0' : s[0];
}

BOOL CObjectEditor::NumbersShown(const CRichChild* pObject)
{
    // The doubled ampersand is part of the stored value; the comparison is exact.
    return pObject->m_strTrackNumbers == "Track Numbers && Times" || pObject->m_strTrackNumbers == "Track Numbers";
}

BOOL CObjectEditor::TimesShown(const CRichChild* pObject)
{
    return pObject->m_strTrackNumbers == "Track Numbers && Times" || pObject->m_strTrackNumbers == "Track Times";
}

void CObjectEditor::SelectedObjects(CTypedPtrArray<CObArray, CRichChild*>& arr)
{
    // Emptied first, so without a view the caller gets an empty list and its loop does nothing.
    arr.RemoveAll();
    if (!m_pView) return;
    for (int nIndex : m_pView->m_arrSelection)
        if (nIndex >= 0 && nIndex < m_pView->m_arrObjects.GetSize() && m_pView->m_arrObjects[nIndex])
            arr.Add(m_pView->m_arrObjects[nIndex]);
}

// Callers bracket an edit with it: FALSE before the first change, TRUE after the last. Text,
// fonts, colours and underlines are recorded together because an edit shifts all four arrays.
void CObjectEditor::RecordTextUndo(CRichChild* pObject, BOOL bNext)
{
    if (!m_pView) return;
    const char* const apszPrev[] = {"prevText", "prevFont", "prevColor", "prevUnderline"};
    const char* const apszNext[] = {"nextText", "nextFont", "nextColor", "nextUnderline"};
    for (const char* pszKey : bNext ? apszNext : apszPrev) m_pView->RecordUndoValue(pszKey, pObject, "", "");
}

void CObjectEditor::EnsureCells(CRichChild* pObject)
{
    // Splits only when there are no cells, so whoever changes the text must discard the cells or
    // split again; otherwise the old indices stay in use.
    if (pObject && pObject->m_strType == "Track" && pObject->m_arrTrackColumns.IsEmpty() && m_pView)
        m_pView->SplitTracks(pObject);
}

// nEnd is the index of the cell's end mark itself, not the one after it. nRow is not checked here;
// callers test it against the number of tracks.
void CObjectEditor::CellRange(const CRichChild* pObject, int nRow, int nCol, int& nFirst, int& nEnd)
{
    const CTrackColumns* t = pObject->m_arrTrackColumns[nRow];
    nFirst = nCol == 1 ? t->nNumberFirst : nCol == 2 ? t->nNameFirst : t->nTimeFirst;
    nEnd = nCol == 1 ? t->nNumberEnd : nCol == 2 ? t->nNameEnd : t->nTimeEnd;
}

BOOL CObjectEditor::FindCell(CRichChild* pObject, int nIndex, int& nRow, int& nCol)
{
    EnsureCells(pObject);
    for (int r = 0; r < pObject->m_arrTrackColumns.GetSize(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            int nFirst = 0, nEnd = 0;
            CellRange(pObject, r, c, nFirst, nEnd);
            // Both bounds count, so an end mark belongs to the cell it ends. When no cell holds
            // the index, nRow and nCol keep the caller's values.
            if (nIndex >= nFirst && nIndex <= nEnd) {
                nRow = r;
                nCol = c;
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CObjectEditor::GetSelection(int& nStart, int& nEnd)
{
    try {
        // Set before the checks, so without a text object the caller gets an empty selection at 0.
        nStart = nEnd = 0;
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind()) return;
        nStart = m_nSelStart;
        nEnd = m_nSelEnd;
    } catch (...) {
        ShowError(768);
    }
}

void CObjectEditor::SetSelection(int nStart, int nEnd)
{
    try {
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind()) return;
        // The search below takes the first cell that holds nStart and stops at the row that holds
        // nEnd, which needs the two in order.
        if (nStart > nEnd) std::swap(nStart, nEnd);
        if (pObject->m_strType == "Track") {
            EnsureCells(pObject);
            BOOL bStartFound = FALSE;
            for (int r = 0; r < pObject->m_arrTrackColumns.GetSize(); ++r) {
                BOOL bEndFound = FALSE;
                for (int c = 1; c <= 3; ++c) {
                    int nFirst = 0, nLast = 0;
                    CellRange(pObject, r, c, nFirst, nLast);
                    // With end marks at 3, 5 and 10 the cells are 0..3, 4..5 and 6..10, so a
                    // selection 1..4 starts in column 1 and ends in column 2, and is widened below
                    // to 0..5.
                    if (!bStartFound && nStart >= nFirst && nStart <= nLast) {
                        m_nStartRow = r;
                        m_nStartCol = c;
                        bStartFound = TRUE;
                    }
                    if (!bEndFound && nEnd >= nFirst && nEnd <= nLast) {
                        m_nEndRow = r;
                        m_nEndCol = c;
                        bEndFound = TRUE;
                    }
                }
                if (bEndFound) break;
            }
            if (m_nStartRow != m_nEndRow || m_nStartCol != m_nEndCol) {
                // Over several cells the selection holds whole cells, a block of columns.
                if (m_nStartCol > m_nEndCol) std::swap(m_nStartCol, m_nEndCol);
                // A position that lies in no cell leaves the row from an earlier selection, which
                // may be past the end of the present list.
                const INT_PTR nRows = pObject->m_arrTrackColumns.GetSize();
                if (m_nStartRow >= 0 && m_nStartRow < nRows && m_nEndRow >= 0 && m_nEndRow < nRows) {
                    int nFirst = 0, nLast = 0;
                    CellRange(pObject, m_nStartRow, m_nStartCol, nFirst, nLast);
                    nStart = nFirst;
                    CellRange(pObject, m_nEndRow, m_nEndCol, nFirst, nLast);
                    nEnd = nLast;
                }
            }
        }
        // For a block, m_nSelEnd is now the index of the last cell's end mark; CutText works out
        // its range from the rows and columns instead.
        m_nSelStart = nStart;
        m_nSelEnd = nEnd;
    } catch (...) {
        ShowError(769);
    }
}

// Replaces the selection with strText in each selected text object at the same index, one array
// element per character, and puts the caret behind it. Text, underline and record arrays must grow
// in step, since one index addresses them all.
void CObjectEditor::InsertText(const CString& strText)
{
    int nStep = 0;
    try {
        CRichChild* pCurrent = GetCurrentObject();
        // Typed characters belong to a text; a part or picture takes none.
        if (!pCurrent || !pCurrent->IsTextKind() || strText.IsEmpty()) return;
        nStep = 1;
        StopCaret();
        // Called without caret handling, because the album field and the refresh follow at the end
        // of this method. The start is read after it, as the cut may move it.
        if (m_nSelStart != m_nSelEnd) CutText(FALSE, FALSE);
        const int s = m_nSelStart;
        nStep = 2;
        CTypedPtrArray<CObArray, CRichChild*> arr;
        SelectedObjects(arr);
        for (INT_PTR k = 0; k < arr.GetSize(); ++k) {
            CRichChild* p = arr[k];
            // The caret index comes from the current object; another selected text may be too
            // short to have that position.
            if (!p->IsTextKind() || s < 0 || s > p->m_arrText.GetSize()) continue;
            RecordTextUndo(p, FALSE);
            nStep = 3;
            for (int n = 0; n < strText.GetLength(); ++n) {
                const int i = s + n;
                const CString c(strText[n]);
                const INT_PTR nCount = p->m_arrText.GetSize();
                if (s == nCount) {
                    p->m_arrText.Add(c);
                    p->m_arrFonts.Add(nullptr);
                    p->m_arrColors.Add(nullptr);
                    // Underline is held per element and not as runs, so the value is copied from
                    // the element before; the first element of an empty text gets 0.
                    p->m_arrUnderline.Add(i > 0 ? p->m_arrUnderline[i - 1] : 0);
                    continue;
                }
                p->m_arrText.InsertAt(i, c);
                const char chBefore = CharAt(p, i - 1);
                // The first position, the one after an end mark and the one after a return count
                // as the start of a line. Further typed characters follow a typed one and so
                // usually take this branch.
                if (i > 0 && chBefore != TEXT_END_MARK && chBefore != '\r') {
                    // In a line: the character takes the format before it.
                    p->m_arrFonts.InsertAt(i, nullptr);
                    p->m_arrColors.InsertAt(i, nullptr);
                    p->m_arrUnderline.InsertAt(i, p->m_arrUnderline[i - 1]);
                } else {
                    // At the start of a line or cell: it takes the format of what followed.
                    p->m_arrFonts.InsertAt(i + 1, nullptr);
                    // The null goes in behind the new character: a record at i stays at i and now
                    // belongs to it, while the element pushed to i + 1 continues that record.
                    p->m_arrColors.InsertAt(i + 1, nullptr);
                    p->m_arrUnderline.InsertAt(i, p->m_arrUnderline[i]);
                }
            }
            DiscardLayout(p, TRUE);
            RecordTextUndo(p, TRUE);
        }
        nStep = 4;
        // Behind the inserted text: three characters typed at 4 leave the caret at 7.
        m_nSelStart = m_nSelEnd = s + strText.GetLength();
        if (pCurrent->m_bLinkText && m_pView)
            m_pView->SetAlbumField(pCurrent->m_strName, pCurrent->GetText(), TRUE);
        nStep = 5;
        RefreshObject(TRUE, TRUE);
    } catch (...) {
        ShowError(787, nStep);
    }
}

// Removes the elements nFirst..nLast, both included, with their format. bRows takes end marks too,
// so whole tracks go; bRange lets a block selection limit the cut to its columns.
void CObjectEditor::CutRange(CRichChild* p, int nFirst, int nLast, BOOL bRows, BOOL bRange)
{
    std::unique_ptr<LOGFONT> pFontAside;
    std::unique_ptr<COLORREF> pColorAside;
    BOOL bFirstDeleted = TRUE;
    EnsureCells(p);
    // Rows and columns are those of the selection in the editor, applied to p's own cells.
    const BOOL bColumns = p->m_strType == "Track" && (m_nStartRow != m_nEndRow || m_nStartCol != m_nEndCol);
    // Downwards, so the indices still to be visited do not shift. The cells are not split again
    // during the loop, and for elements at or below i their old bounds still hold.
    for (int i = nLast; i >= nFirst; --i) {
        // The range was worked out for the current object; p may be shorter.
        if (i < 0 || i >= p->m_arrText.GetSize()) continue;
        if (!bRows) {
            // The marks separate number, name and time. Losing one would move all later text into
            // the wrong column.
            if (CharAt(p, i) == TEXT_END_MARK) continue;
            // A block of cells leaves the columns outside it.
            if (bRange && bColumns) {
                int nRow = 0, nCol = 0;
                if (!FindCell(p, i, nRow, nCol) || nCol < m_nStartCol || nCol > m_nEndCol) continue;
            }
        }
        RemoveRecord(p->m_arrFonts, i, bFirstDeleted, pFontAside);
        RemoveRecord(p->m_arrColors, i, bFirstDeleted, pColorAside);
        // Cleared only by a real removal; elements skipped above do not use up the handing on of
        // the record.
        bFirstDeleted = FALSE;
        p->m_arrText.RemoveAt(i);
        if (i < p->m_arrUnderline.GetSize()) p->m_arrUnderline.RemoveAt(i);
    }
    if (p->m_arrText.GetSize() == 0) {
        // A track list keeps one track.
        const CString strDefault = CString("1. ") + TEXT_END_MARK + "Track 1" + TEXT_END_MARK + " 0:01" + TEXT_END_MARK;
        // Each character becomes its own element, 18 with the three end marks, and the other
        // arrays grow along with it.
        for (int i = 0; i < strDefault.GetLength(); ++i) {
            p->m_arrText.Add(CString(strDefault[i]));
            p->m_arrFonts.Add(nullptr);
            p->m_arrColors.Add(nullptr);
            p->m_arrUnderline.Add(0);
        }
        // The setting is cleared as the tip is queued, so emptying a list again does not queue it
        // a second time.
        if (theApp.m_settings.m_bHelpTrack) {
            theApp.m_settings.m_bHelpTrack = 0;
            m_bTipPending = 1;
        }
    }
    // Done after the default text is in place, so that a list that was emptied also starts with
    // its old first font and colour. A record the new first element already has takes precedence.
    if (p->m_arrFonts.GetSize() > 0 && !p->m_arrFonts[0] && pFontAside) p->m_arrFonts.SetAt(0, std::move(pFontAside));
    if (p->m_arrColors.GetSize() > 0 && !p->m_arrColors[0] && pColorAside) p->m_arrColors.SetAt(0, std::move(pColorAside));
    // Boxes and cells of the old text would point at the wrong elements.
    DiscardLayout(p, TRUE);
}

// Cuts the selection, or the element before the caret, from all selected texts. bKey lets a block
// over all shown columns remove whole tracks; bCaret adds the album field and the relayout, which
// InsertText sees to itself.
void CObjectEditor::CutText(BOOL bCaret, BOOL bKey)
{
    try {
        CRichChild* pCurrent = GetCurrentObject();
        if (!pCurrent || !pCurrent->IsTextKind()) return;
        int s = m_nSelStart, e = m_nSelEnd;
        // The selection's end is exclusive, nLast inclusive; with a bare caret nLast therefore
        // lies before s.
        int nLast = e - 1;
        const BOOL bTrack = pCurrent->m_strType == "Track";
        BOOL bRows = FALSE;
        if (s > nLast) {
            // A caret: the element before it goes, never an end mark.
            if (nLast < 0 || nLast >= pCurrent->m_arrText.GetSize() || CharAt(pCurrent, nLast) == TEXT_END_MARK)
                return;
            s = nLast;
        } else if (bTrack && (m_nStartRow != m_nEndRow || m_nStartCol != m_nEndCol)) {
            EnsureCells(pCurrent);
            const int nRows = (int)pCurrent->m_arrTrackColumns.GetSize();
            if (m_nStartRow < 0 || m_nStartRow >= nRows || m_nEndRow < 0 || m_nEndRow >= nRows) return;
            // The outermost shown columns; names always show. With times alone the full width is
            // columns 2 to 3.
            const int nFirstCol = NumbersShown(pCurrent) ? 1 : 2;
            const int nLastCol = TimesShown(pCurrent) ? 3 : 2;
            int nFirst = 0, nEnd = 0;
            if (bKey && m_nStartCol == nFirstCol && m_nEndCol == nLastCol) {
                bRows = TRUE;
                // From the number of the first row to the time's end mark of the last, hidden
                // columns included, so complete tracks go and no stray marks remain. nEnd and
                // nFirst only take the bounds not needed.
                CellRange(pCurrent, m_nStartRow, 1, s, nEnd);
                CellRange(pCurrent, m_nEndRow, 3, nFirst, nLast);
            } else {
                // nLast is the end mark of the last cell; CutRange keeps the marks and passes over
                // columns outside the block.
                CellRange(pCurrent, m_nStartRow, m_nStartCol, s, nEnd);
                CellRange(pCurrent, m_nEndRow, m_nEndCol, nFirst, nLast);
            }
        }
        StopCaret();
        // False for a single element, so CutRange does not apply the column limits to a caret's
        // cut.
        const BOOL bRange = nLast > s;
        CTypedPtrArray<CObArray, CRichChild*> arr;
        SelectedObjects(arr);
        for (INT_PTR k = 0; k < arr.GetSize(); ++k) {
            CRichChild* p = arr[k];
            if (!p->IsTextKind()) continue;
            RecordTextUndo(p, FALSE);
            CutRange(p, s, nLast, bRows, bRange);
            RecordTextUndo(p, TRUE);
        }
        int nCaret = s;
        if (bRows) {
            const int nRow = m_nStartRow;
            // Before the caret is worked out, because renumbering can add or remove digits and so
            // move the later cells.
            RenumberTracks(pCurrent);
            EnsureCells(pCurrent);
            const int nRows = (int)pCurrent->m_arrTrackColumns.GetSize();
            nCaret = 0;
            if (nRows > 0) {
                // The caret goes to the track that moved up into the first cut row, or to the last
                // one: after cutting rows 2 and 3 of four, row 2 no longer exists and row 1 is
                // taken.
                const CTrackColumns* t = pCurrent->m_arrTrackColumns[nRow < nRows ? nRow : nRows - 1];
                nCaret = NumbersShown(pCurrent) ? t->nNumberFirst : t->nNameFirst;
            }
        }
        m_nSelStart = m_nSelEnd = nCaret;
        if (bCaret) {
            if (pCurrent->m_bLinkText && m_pView)
                m_pView->SetAlbumField(pCurrent->m_strName, pCurrent->GetText(), TRUE);
            theApp.m_bPendingRelayout = 1;
        }
    } catch (...) {
        ShowError(799);
    }
}

// Writes 1, 2, 3 and so on into the number cells of the selected track lists, adding or removing a
// digit where the length changes. Text behind the digits, such as the full stop, stays.
void CObjectEditor::RenumberTracks(CRichChild* pObject)
{
    try {
        if (!pObject || pObject->m_strType != "Track" || !m_pView) return;
        m_pView->SplitTracks(pObject);
        auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
        // Numbers the user wrote as other text are left as they are.
        for (INT_PTR r = 0; r < pObject->m_arrTrackColumns.GetSize(); ++r) {
            const int n = pObject->m_arrTrackColumns[r]->nNumberFirst;
            // One or two digits and a full stop pass. The test runs over all tracks of pObject
            // before anything is changed, so one odd number leaves the lists untouched.
            const BOOL bOne = digit(CharAt(pObject, n)) && CharAt(pObject, n + 1) == '.';
            const BOOL bTwo = digit(CharAt(pObject, n)) && digit(CharAt(pObject, n + 1)) && CharAt(pObject, n + 2) == '.';
            if (!bOne && !bTwo) return;
        }
        CTypedPtrArray<CObArray, CRichChild*> arr;
        SelectedObjects(arr);
        if (arr.GetSize() == 0) arr.Add(pObject);
        for (INT_PTR k = 0; k < arr.GetSize(); ++k) {
            CRichChild* p = arr[k];
            if (p->m_strType != "Track") continue;
            RecordTextUndo(p, FALSE);
            m_pView->SplitTracks(p);
            for (int r = 0; r < p->m_arrTrackColumns.GetSize(); ++r) {
                const int nNumber = r + 1;
                // The cells are handled with at most two digits; tracks from 100 on keep what they
                // have.
                if (nNumber >= 100) break;
                const int n = p->m_arrTrackColumns[r]->nNumberFirst;
                const BOOL bTwoDigits = digit(CharAt(p, n + 1));
                if (nNumber < 10) {
                    p->m_arrText[n] = CString((char)('0' + nNumber));
                    if (bTwoDigits) {
                        // "10." turning into 9 is "90." after the first digit is written, and "9."
                        // after this cut. Both flags are FALSE, so a block selection still set
                        // does not limit the cut, and CutRange hands on a record of the removed
                        // digit.
                        CutRange(p, n + 1, n + 1, FALSE, FALSE);
                        m_pView->SplitTracks(p);
                    }
                } else {
                    p->m_arrText[n] = CString((char)('0' + nNumber / 10));
                    const CString strUnit((char)('0' + nNumber % 10));
                    if (bTwoDigits) {
                        p->m_arrText[n + 1] = strUnit;
                    } else {
                        // "9." turning into 10 is "1." after the first digit, then "10.". The null
                        // records let the new digit continue the format before it.
                        p->m_arrText.InsertAt(n + 1, strUnit);
                        p->m_arrFonts.InsertAt(n + 1, nullptr);
                        p->m_arrColors.InsertAt(n + 1, nullptr);
                        p->m_arrUnderline.InsertAt(n + 1, p->m_arrUnderline[n]);
                        // The list is one element longer, so the first indices of all later tracks
                        // must be found again.
                        m_pView->SplitTracks(p);
                    }
                }
            }
            RecordTextUndo(p, TRUE);
        }
    } catch (...) {
        ShowError(824);
    }
}

const LOGFONT* CObjectEditor::GetFontAt(CRichChild* pObject, int nIndex)
{
    if (!pObject || !pObject->IsTextKind() || nIndex < 0) return nullptr;
    return RecordAt(pObject->m_arrFonts, nIndex);
}

const COLORREF* CObjectEditor::GetColorAt(CRichChild* pObject, int nIndex)
{
    // Wider than GetFontAt: objects that are not texts may have colours too, so just pages and
    // images are refused.
    if (!pObject || pObject->m_strType == "Page" || pObject->m_strType == "Image" || nIndex < 0) return nullptr;
    return RecordAt(pObject->m_arrColors, nIndex);
}

void CObjectEditor::MergeFontRuns(CRichChild* pObject)
{
    if (pObject) MergeRuns(pObject->m_arrFonts);
}

void CObjectEditor::MergeColorRuns(CRichChild* pObject)
{
    if (pObject) MergeRuns(pObject->m_arrColors);
}
