// The editor's formatting commands: fonts, colours and underline per character (records kept
// only where the format changes), the options of texts and track lists, album-linked texts,
// the picture and part-fill commands, disc margins and positions, and what the Properties
// tool bar shows of the selection.
#include "src/view/ObjectEditor.h"
#include "src/view/FormatRecords.h"
#include "src/view/NembraView.h"
#include "src/model/RichChild.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/base/CRuntime.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

using namespace format_records;

namespace {

// Each pair holds the first and last index of a run, both inclusive, so a run of a single element
// has equal numbers. SelectedRuns builds these pairs and ChangeRecords relies on that meaning.
typedef std::vector<std::pair<INT_PTR, INT_PTR>> Runs;

// Writes a change into the records of the runs, or of the whole array. The element after a
// run keeps its look and the run's first element gets a record of its own before the change.
template <class T, class Change>
void ChangeRecords(CRecordArray<T>& arr, const Runs& runs, BOOL bWhole, Change change)
{
    const INT_PTR n = arr.GetSize();
    // A change to the whole text touches just the records that exist. Elements without one take
    // their look from an earlier record, so they follow the change without getting a record
    // themselves.
    if (bWhole) {
        for (INT_PTR i = 0; i < n; ++i)
            if (T* p = arr[i]) change(*p);
        MergeRuns(arr);
        return;
    }
    for (const auto& run : runs) {
        // A run that reaches past the array is cut to the last element. With an empty array nLast
        // becomes -1, so the test on the next line skips the run.
        const INT_PTR nFirst = run.first, nLast = run.second < n ? run.second : n - 1;
        if (nFirst < 0 || nFirst > nLast) continue;
        // Both copies must be made before the change below. With one record at 0, ten elements and
        // the run 3 to 5, element 6 first gets a copy of record 0, then element 3 does. The change
        // then alters element 3 alone, so 0 to 2 and 6 to 9 look as before. A copy made later
        // would carry the new look past the run.
        if (nLast + 1 < n && !arr[nLast + 1])
            if (const T* p = RecordAt(arr, nLast)) arr.SetAt(nLast + 1, p);
        if (!arr[nFirst])
            if (const T* p = RecordAt(arr, nFirst)) arr.SetAt(nFirst, p);
        for (INT_PTR i = nFirst; i <= nLast; ++i)
            if (T* p = arr[i]) change(*p);
    }
    MergeRuns(arr);
}

// A face name as stored, which a record read from a file may fill to its last byte.
CString FaceOf(const LOGFONT& lf)
{
    // When no zero byte is found, std::find returns the end of the array and all LF_FACESIZE
    // characters count as the name. Passing the length keeps CString from reading on beyond the
    // field.
    const char* pEnd = std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, '\0');
    return CString(lf.lfFaceName, (int)(pEnd - lf.lfFaceName));
}

BOOL IsDiscName(const CString& strName)
{
    return strName == "Disc 1" || strName == "Disc 2";
}

// The index is checked against both ends, so a caller may ask about the position just past the
// text, as SelectedRuns does when a selection reaches the end.
BOOL IsEndMark(const CRichChild* p, INT_PTR i)
{
    return i >= 0 && i < p->m_arrText.GetSize() && p->m_arrText[i] == CString(TEXT_END_MARK);
}

INT_PTR IndexOf(CNembraView& v, const CRichChild* p)
{
    for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i)
        if (v.m_arrObjects[i] == p) return i;
    return -1;
}

// The first picture of a part with that background kind (any kind but 0 when nKind is -1).
CRichChild* FindBackground(CNembraView& v, const CString& strPart, int nKind)
{
    // The list runs from the bottom object to the top one, so the picture found is the lowest that
    // matches.
    for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i) {
        CRichChild* p = v.m_arrObjects[i];
        if (!p || p->m_strType != "Image" || p->m_strPart != strPart) continue;
        if (nKind < 0 ? p->m_bBackground != 0 : p->m_bBackground == nKind) return p;
    }
    return nullptr;
}

// The first "Cover" or "Boundary" object of a part, or with bLast the last one.
INT_PTR FillIndex(CNembraView& v, const CString& strPart, BOOL bLast)
{
    // The result is -1 when the part has no such object. SetAsBackground adds 1 to it and so
    // inserts at 0, the very bottom, in that case.
    INT_PTR nFound = -1;
    for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i) {
        CRichChild* p = v.m_arrObjects[i];
        if (!p || !p->IsPartKind() || p->m_strPart != strPart) continue;
        nFound = i;
        if (!bLast) break;
    }
    return nFound;
}

// RefreshLinkedText calls this twice around a change, with "prev" and then "next", so the undo
// record gets the four arrays under matching names such as "prevFont" and "nextFont".
void RecordArrays(CNembraView& v, CRichChild* p, const char* pszPrefix)
{
    for (const char* pszWhat : {"Text", "Font", "Color", "Underline"})
        v.RecordUndoValue(CString(pszPrefix) + pszWhat, p, "", "");
}

// The track cell of an element in a laid-out track list: row and column 1 to 3, or FALSE.
BOOL CellOf(const CRichChild* p, int nIndex, int& nRow, int& nCol)
{
    // Rows count from 0 while columns count from 1: 1 is the number, 2 the title and 3 the time.
    // Both ends of a cell's range belong to it. When no cell matches, nRow and nCol keep what the
    // caller put there.
    for (INT_PTR r = 0; r < p->m_arrTrackColumns.GetSize(); ++r) {
        const CTrackColumns* c = p->m_arrTrackColumns[r];
        if (!c) continue;
        const int anFirst[3] = {c->nNumberFirst, c->nNameFirst, c->nTimeFirst};
        const int anEnd[3] = {c->nNumberEnd, c->nNameEnd, c->nTimeEnd};
        for (int k = 0; k < 3; ++k) {
            if (nIndex >= anFirst[k] && nIndex <= anEnd[k]) {
                nRow = (int)r;
                nCol = k + 1;
                return TRUE;
            }
        }
    }
    return FALSE;
}

} // namespace

// ---- the selection's runs ----

BOOL CObjectEditor::IsFormatSelected(const CRichChild* pObject, INT_PTR i) const
{
    // A selection made backwards has its start behind its end, so the two are put in order first.
    // The end is exclusive: start 7 and end 3 cover elements 3 to 6, and equal values select
    // nothing.
    const int s = m_nSelStart < m_nSelEnd ? m_nSelStart : m_nSelEnd;
    const int e = m_nSelStart < m_nSelEnd ? m_nSelEnd : m_nSelStart;
    return pObject && i >= s && i < e;
}

// Collects neighbouring selected elements into inclusive pairs; pObject must not be null. For a
// cell of two characters at 0 and 1 with its end mark at 2, a selection from 0 to 2 stops the
// inner loop at 2 and gives the run 0 to 2, mark included.
std::vector<std::pair<INT_PTR, INT_PTR>> CObjectEditor::SelectedRuns(const CRichChild* pObject) const
{
    Runs runs;
    const INT_PTR n = pObject->m_arrText.GetSize();
    for (INT_PTR i = 0; i < n;) {
        if (!IsFormatSelected(pObject, i)) {
            ++i;
            continue;
        }
        const INT_PTR nFirst = i;
        while (i < n && IsFormatSelected(pObject, i)) ++i;
        // A selection up to the end of a cell or of the text formats its end mark too.
        runs.emplace_back(nFirst, IsEndMark(pObject, i) ? i : i - 1);
    }
    return runs;
}

namespace {

// Null stands for no view, no selection and an object of the wrong kind alike. The commands take
// it as nothing to do and return without an error message.
CRichChild* CurrentOfKind(CNembraView* pView, BOOL bText)
{
    CRichChild* p = pView ? pView->GetSelectedObject() : nullptr;
    if (!p) return nullptr;
    if (bText) return p->IsTextKind() ? p : nullptr;
    return p->m_strType == "Image" ? p : nullptr;
}

void FocusView(CNembraView* pView)
{
    if (pView && pView->m_hWnd) pView->SetFocus();
}

// The picture given (none: the current object) when it is one; then its part, or null.
CRichChild* PictureAndPart(CNembraView* pView, CRichChild*& pImage)
{
    // pImage is a reference, so a null passed by the caller becomes the current picture there too.
    // A result other than null therefore means that pImage can be used as well.
    if (!pView) return nullptr;
    if (!pImage) pImage = CurrentOfKind(pView, FALSE);
    if (!pImage || pImage->m_strType != "Image") return nullptr;
    return pView->FindObject(pImage->m_strPart);
}

// A half or a tab of a part grown by the overlap at its outer side, its top and its bottom.
CRect GrownOutward(CRect rc, BOOL bRightSide, int o)
{
    (bRightSide ? rc.right : rc.left) += bRightSide ? o : -o;
    // The inner side stays where it is, so the picture does not run into the neighbouring half.
    // With an overlap of 5, a left half of 0, 0, 100, 100 becomes -5, -5, 100, 105.
    rc.top -= o;
    rc.bottom += o;
    return rc;
}

// The object order is about to change: the step keeps the order before, and nothing stays
// selected whose index would move.
void StartReorder(CObjectEditor& editor, CNembraView& v, CRichChild* pObject)
{
    // This must run before the caller moves anything, because the order is recorded as it stands
    // now. The caller records "nextOrder" once the list is final and selects an object again by
    // name if it wants one selected.
    v.RecordUndoValue("prevOrder", pObject, "", "");
    // The object is left while it is still the selected one; after the clear below the selection
    // no longer holds it.
    editor.LeaveObject(v.GetSelectedObject());
    v.m_arrSelection.clear();
}

} // namespace

// Equal selection ends mean a bare caret, and then the change goes to the whole text. Otherwise
// ChangeRecords limits it to the selected runs. Without a current text object nothing happens.
void CObjectEditor::ChangeFonts(const std::function<void(LOGFONT&)>& change)
{
    CRichChild* p = CurrentOfKind(m_pView, TRUE);
    if (!p) return;
    ChangeRecords(p->m_arrFonts, SelectedRuns(p), m_nSelStart == m_nSelEnd, change);
}

void CObjectEditor::SetFontFace(const CString& strFace)
{
    try {
        ChangeFonts([&](LOGFONT& lf) {
            // strncpy writes no ending zero when the name fills the count, so a name of 31
            // characters or more is cut and the next line closes it.
            std::strncpy(lf.lfFaceName, strFace.GetString(), LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        });
    } catch (...) {
        ShowError(770);
    }
}

void CObjectEditor::SetFontSize(const CString& strSize)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        // The word takes the place of a number: it switches fitting on and leaves the stored
        // heights alone here. A real size switches fitting off before it is written.
        if (strSize == "AutoFit") {
            p->AutoFit(1);
            return;
        }
        p->AutoFit(0);
        // Tenths of a point, raised to a half point and kept between 2.5 and 500 points.
        const double d = std::strtod(strSize.GetString(), nullptr) * 10;
        // This smallest size stands for anything below it, including text that strtod cannot read
        // and turns into 0. A size of "10.3" gives 103, whose remainder of 3 is raised by 2 to
        // 105, which is 10.5 points.
        int t = 25;
        if (d > 5000) t = 5000;
        else if (d >= 25) t = (int)d;
        if (t % 5 != 0) t += 5 - t % 5;
        if (t > 5000) t = 5000;
        // lfHeight holds tenths of a point in these records, not the device height GDI expects.
        // GetSelectionFormat multiplies by 0.1 to show it.
        ChangeFonts([t](LOGFONT& lf) { lf.lfHeight = t; });
    } catch (...) {
        ShowError(771);
    }
}

// Sums up the selection for display and for ToggleStyle. A face or size that differs within the
// selection comes back blank, and a style counts as on just when the whole selection has it.
// Without a text object, or with an empty text, the default state is returned.
CObjectEditor::CFormatState CObjectEditor::GetSelectionFormat()
{
    CFormatState state;
    CRichChild* p = CurrentOfKind(m_pView, TRUE);
    if (!p || p->m_arrText.IsEmpty()) return state;
    const CString strAutoFit = p->m_bAutoFit ? " (AutoFit)" : "";
    auto sizeText = [&](const LOGFONT& lf) {
        CString str;
        str.Format("%.1f", lf.lfHeight * 0.1);
        return str + strAutoFit;
    };
    // Underlines are stored as one value per element, not as records at changes, so they are read
    // directly. An index past the array counts as not underlined.
    auto underlined = [&](INT_PTR i) { return i < p->m_arrUnderline.GetSize() && p->m_arrUnderline[i] != 0; };
    // A bare caret shows the look at its own position, although a command given now would change
    // the whole text.
    if (m_nSelStart == m_nSelEnd) {
        const INT_PTR nAt = m_nSelStart < 0 ? 0 : m_nSelStart;
        if (const LOGFONT* pFont = RecordAt(p->m_arrFonts, nAt)) {
            state.strFace = FaceOf(*pFont);
            state.strSize = sizeText(*pFont);
            state.bBold = pFont->lfWeight >= 500;
            state.bItalic = pFont->lfItalic != 0;
        }
        // A caret behind the last character has no element of its own, so the underline of the
        // last one is shown.
        state.bUnderline = underlined(nAt < p->m_arrText.GetSize() ? nAt : p->m_arrText.GetSize() - 1);
        return state;
    }
    BOOL bAny = FALSE, bFaces = TRUE, bSizes = TRUE, bBold = TRUE, bItalic = TRUE, bUnderline = TRUE;
    for (const auto& run : SelectedRuns(p)) {
        for (INT_PTR i = run.first; i <= run.second && i < p->m_arrText.GetSize(); ++i) {
            // The run's first element may inherit its look, so the governing record is looked up.
            // Later elements count just where they hold a record, since an empty one repeats a
            // look already compared. With records at 0 and 5 and the selection 3 to 7, element 3
            // reads record 0 and element 5 its own.
            const LOGFONT* pFont = i == run.first ? RecordAt(p->m_arrFonts, i)
                                                  : (i < p->m_arrFonts.GetSize() ? p->m_arrFonts[i] : nullptr);
            if (pFont) {
                const CString strSize = sizeText(*pFont);
                // The first record found sets the face and size that later records are compared
                // with. Sizes are compared as displayed text, so heights that print alike count as
                // equal.
                if (!bAny) {
                    state.strFace = FaceOf(*pFont);
                    state.strSize = strSize;
                } else {
                    if (state.strFace != FaceOf(*pFont)) bFaces = FALSE;
                    if (state.strSize != strSize) bSizes = FALSE;
                }
                bAny = TRUE;
                if (pFont->lfWeight < 500) bBold = FALSE;
                if (!pFont->lfItalic) bItalic = FALSE;
            }
            if (!underlined(i)) bUnderline = FALSE;
        }
    }
    if (!bFaces) state.strFace.Empty();
    if (!bSizes) state.strSize.Empty();
    // bAny keeps a selection without any font record from being reported as bold, italic and
    // underlined merely because nothing spoke against it.
    state.bBold = bAny && bBold;
    state.bItalic = bAny && bItalic;
    state.bUnderline = bAny && bUnderline;
    return state;
}

// nStyle is 0 for bold, 1 for italic and anything else for underline. A mixed selection reads as
// off, so the first use sets the style throughout and the second removes it. nError is the message
// number of the calling command.
void CObjectEditor::ToggleStyle(int nStyle, int nError)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        // What the selection itself has decides, whatever a tool bar showed last.
        const CFormatState state = GetSelectionFormat();
        if (nStyle == 0) {
            const LONG nWeight = state.bBold ? 400 : 700;
            ChangeFonts([nWeight](LOGFONT& lf) { lf.lfWeight = nWeight; });
        } else if (nStyle == 1) {
            const BYTE bItalic = state.bItalic ? 0 : 1;
            ChangeFonts([bItalic](LOGFONT& lf) { lf.lfItalic = bItalic; });
        } else {
            // The underline array has a value for each element, so it is written in place and
            // needs neither the boundary records nor the merging of ChangeRecords.
            const WORD wFlag = state.bUnderline ? 0 : 1;
            const INT_PTR n = p->m_arrUnderline.GetSize();
            if (m_nSelStart == m_nSelEnd) {
                for (INT_PTR i = 0; i < n; ++i) p->m_arrUnderline[i] = wFlag;
            } else {
                for (const auto& run : SelectedRuns(p))
                    for (INT_PTR i = run.first; i <= run.second && i < n; ++i) p->m_arrUnderline[i] = wFlag;
            }
        }
    } catch (...) {
        ShowError(nError);
    }
}

void CObjectEditor::SetBold() { ToggleStyle(0, 773); }
void CObjectEditor::SetItalic() { ToggleStyle(1, 774); }
void CObjectEditor::SetUnderline() { ToggleStyle(2, 775); }

void CObjectEditor::UpdateFormatToolbar()
{
    try {
        // When the current object is no text the state kept earlier stays as it was; it is not
        // cleared.
        if (!CurrentOfKind(m_pView, TRUE)) return;
        // The tool bars that show it come with the frame; until one exists the state is kept.
        m_formatShown = GetSelectionFormat();
    } catch (...) {
        ShowError(784);
    }
}

void CObjectEditor::RefreshPropertyBar()
{
    try {
        if (!m_pView || m_pView->m_bPanelsBusy) return;
        // The Properties tool bar follows the current object once the frame has one.
    } catch (...) {
        ShowError(791);
    }
}

// ---- colours ----

int CObjectEditor::PartBackgroundKind(const CRichChild* pPart) const
{
    // These numbers must agree with the kinds SetAsBackground gives to pictures: 2 for the inner
    // half of a folded front cover, 3 and 4 for the DVD tabs and 1 for the rest. SetColor looks up
    // the covering picture by them.
    if (pPart->m_strName == "Front Cover (Inside)") return 2;
    if (m_pView->m_strCaseKind == "DVD") {
        if (pPart->m_strName == "Left Tab") return 3;
        if (pPart->m_strName == "Right Tab") return 4;
    }
    return 1;
}

// The undo value is recorded while the object is still in the list, and the object is freed last.
// Callers must not use the pointer afterwards. An object that is not in the list is neither
// recorded nor freed.
void CObjectEditor::RemoveObject(CRichChild* pObject)
{
    const INT_PTR nIndex = IndexOf(*m_pView, pObject);
    if (nIndex < 0) return;
    m_pView->RecordUndoValue("prevRich", pObject, "", "");
    m_pView->m_arrObjects.RemoveAt(nIndex);
    FreeObjectData(pObject);    // deletes the object too
}

void CObjectEditor::SetColor(COLORREF crColor, BOOL bRefresh)
{
    // The step number goes into the error message, so a failure tells how far the command had
    // come.
    int nStep = 1;
    try {
        CRichChild* p = m_pView ? m_pView->GetSelectedObject() : nullptr;
        if (!p || p->m_strType == "Page" || p->m_strType == "Image") return;
        // A colour is changed only where the object already has one at its first element; an
        // object without it is left alone.
        if (p->m_arrColors.IsEmpty() || !p->m_arrColors[0]) return;
        if (p->IsTextKind()) {
            nStep = 2;
            if (m_nSelStart == m_nSelEnd) {
                // The count is read before the array is emptied. The array then gets its old
                // length back with empty elements, and the single record at 0 colours the whole
                // text.
                const INT_PTR n = p->m_arrColors.GetSize();
                p->m_arrColors.RemoveAll();
                p->m_arrColors.SetSize(n);
                p->m_arrColors.SetAt(0, &crColor);
            } else {
                ChangeRecords(p->m_arrColors, SelectedRuns(p), FALSE, [crColor](COLORREF& cr) { cr = crColor; });
            }
            if (bRefresh) m_pView->RepaintObject(p, TRUE);
            return;
        }
        if (!p->IsPartKind()) return;
        nStep = 3;
        p->m_arrColors.SetAt(0, &crColor);
        CRichChild* pPicture = FindBackground(*m_pView, p->m_strPart, PartBackgroundKind(p));
        nStep = 4;
        if (pPicture && IndexOf(*m_pView, pPicture) > IndexOf(*m_pView, p) && IsPartCoveredByImage(p)) {
            // The picture hides the new colour: the fill goes above it and the picture goes.
            nStep = 5;
            const CString strPart = p->m_strPart, strName = p->m_strName;
            StartReorder(*this, *m_pView, p);
            m_pView->m_arrObjects.RemoveAt(IndexOf(*m_pView, p));
            // The picture's index is looked up after the removal because it may have moved. With
            // the fill at 2 and the picture at 5, the picture drops to 4 and the fill goes in at
            // 5, directly above it.
            m_pView->m_arrObjects.InsertAt(IndexOf(*m_pView, pPicture) + 1, p);
            nStep = 6;
            // For a part off the disc sheet other than the front cover, a background lying below
            // the lowest fill means that all of the part's backgrounds go. The loop ends because
            // RemoveObject takes the found picture out of the list. Otherwise just the covering
            // picture is removed.
            CRichChild* pFirst = FindBackground(*m_pView, strPart, -1);
            if (p->m_strPage != "1" && strPart != "Front Cover" && pFirst &&
                IndexOf(*m_pView, pFirst) < FillIndex(*m_pView, strPart, FALSE)) {
                while (CRichChild* pBackground = FindBackground(*m_pView, strPart, -1)) RemoveObject(pBackground);
            } else {
                RemoveObject(pPicture);
            }
            // The new order is recorded after the pictures are gone, so it lists what is really
            // left.
            m_pView->RecordUndoValue("nextOrder", p, "", "");
            // StartReorder emptied the selection, so the coloured object is selected again by its
            // name.
            m_pView->SelectObjectByName(strName, FALSE);
        }
        nStep = 7;
        if (bRefresh) m_pView->RepaintObject(p, TRUE);
    } catch (...) {
        ShowError(772, nStep);
    }
}

// ---- options of texts and track lists ----

void CObjectEditor::SetAlignment(const char* pszAlignment, BOOL bRefresh, int nError)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        p->Alignment(pszAlignment);
        if (bRefresh) RefreshPropertyBar();
    } catch (...) {
        ShowError(nError);
    }
}

void CObjectEditor::AlignLeft(BOOL bRefresh) { SetAlignment("Left", bRefresh, 776); }
void CObjectEditor::AlignRight(BOOL bRefresh) { SetAlignment("Right", bRefresh, 777); }
void CObjectEditor::AlignCenter(BOOL bRefresh) { SetAlignment("Center", bRefresh, 778); }

// The parameter's type picks the overload that takes a value, since WrapStyle can also be called
// without one to read it. The string the accessor returns is ignored.
void CObjectEditor::SetTextAttribute(CString (CRichChild::*pAccessor)(const CString&), const CString& strValue,
                                     int nError)
{
    try {
        if (CRichChild* p = CurrentOfKind(m_pView, TRUE)) (p->*pAccessor)(strValue);
    } catch (...) {
        ShowError(nError);
    }
}

void CObjectEditor::SetWrapStyle(const CString& strWrap) { SetTextAttribute(&CRichChild::WrapStyle, strWrap, 793); }
void CObjectEditor::SetAngle(const CString& strAngle) { SetTextAttribute(&CRichChild::Angle, strAngle, 794); }

void CObjectEditor::SetTrackNumbers(const CString& strMode)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        p->TrackNumbers(strMode);
        // The mode names what remains beside the titles: "Track Times" hides the numbers, "Track
        // Numbers" hides the times and "Text Only" hides both. The titles are never treated as
        // hidden.
        const BOOL bNoNumbers = strMode == "Track Times" || strMode == "Text Only";
        const BOOL bNoTimes = strMode == "Track Numbers" || strMode == "Text Only";
        int nStartRow = 0, nStartCol = 0, nEndRow = 0, nEndCol = 0;
        // The end of a forward selection is exclusive, so its last element is one before it: 4 to
        // 9 ends in the cell of element 8. A caret is tested at its own place.
        const int nLast = m_nSelEnd > m_nSelStart ? m_nSelEnd - 1 : m_nSelEnd;
        // If either end lies in no laid-out cell, the new mode stays set but the selection is left
        // alone.
        if (!CellOf(p, m_nSelStart, nStartRow, nStartCol) || !CellOf(p, nLast, nEndRow, nEndCol)) return;
        auto hidden = [&](int nCol) { return (nCol == 1 && bNoNumbers) || (nCol == 3 && bNoTimes); };
        // A selection in a column that is no longer shown moves to the title of its row.
        if (hidden(nStartCol) || hidden(nEndCol)) {
            const int nTitle = p->m_arrTrackColumns[nStartRow]->nNameFirst;
            SetSelection(nTitle, nTitle);
        }
    } catch (...) {
        ShowError(795);
    }
}

void CObjectEditor::ApplyTrackLayout(const CString& strLayout, BOOL bRefresh)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        p->TextLayout(strLayout);
        // The table layout does not keep "Track-Wrap"; a list that still has it is changed to
        // "Word-Wrap".
        if (strLayout == "Table Format" && p->WrapStyle() == "Track-Wrap") p->WrapStyle("Word-Wrap");
        RefreshPropertyBar();
        // The placing below is worked out from a disc, so a list on another sheet gets the layout
        // alone and keeps its position and size.
        if (p->m_strPage != "1") {
            RefreshObject(FALSE, bRefresh);
            if (bRefresh) FocusView(m_pView);
            return;
        }
        CRichChild* pDisc = m_pView->FindObject(p->m_strPart);
        if (pDisc) {
            // A disc's Width is its outer size and its Height serves as the size of the hole, so W
            // is used for vertical distances too. With a width of 12000, a height of 4000 and a
            // margin of 200, the ring below is 6000 - 2000 - 200 = 3800 deep.
            const int L = pDisc->Left(), T = pDisc->Top(), W = pDisc->Width();
            // Top and Bottom reach from the outer edge to the hole less the margin.
            const int nRing = W / 2 - pDisc->Height() / 2 - pDisc->TextMargin();
            // nTop goes unused when bBottom is set, which is why that row holds 0. The layout
            // names are compared letter by letter, including the doubled ampersand.
            struct Preset { const char* pszLayout; int nLeft, nTop, nWidth, nHeight; const char* pszWrap; BOOL bBottom; };
            const Preset presets[] = {
                {"Left Side", L, T + 900, W / 2, W - 1600, "Word-Wrap", FALSE},
                {"Right Side", L + W / 2, T + 900, W / 2, W - 1600, "Word-Wrap", FALSE},
                {"Top", L, T, W, nRing, "Track-Wrap", FALSE},
                {"Bottom", L, 0, W, nRing, "Track-Wrap", TRUE},
                {"Top && Bottom", L, T, W, W, "Track-Wrap", FALSE},
                {"2 Columns", L, T + W / 2 - 800, W, 1650, "Word-Wrap", FALSE},
            };
            // A layout without a row here, such as "Table Format", falls through the loop and
            // leaves the list's box, wrapping and alignment as they are.
            for (const Preset& s : presets) {
                if (strLayout != s.pszLayout) continue;
                p->Left(s.nLeft);
                p->Width(s.nWidth);
                // The height first: the bottom preset's top is found from it.
                p->Height(s.nHeight);
                // The height is read back from the object, so the lower edge meets the disc's edge
                // with whatever height it really has. With T at 0, W at 12000 and a height of
                // 3800, the top becomes 8200.
                p->Top(s.bBottom ? T + W - p->Height() : s.nTop);
                p->WrapStyle(s.pszWrap);
                p->TrackNumbers("Track Numbers");
                // AlignCenter works on the current object, which is p here. FALSE holds back the
                // tool bar refresh until the end.
                AlignCenter(FALSE);
                p->Angle("0 degrees");
                break;
            }
        }
        DiscardLayout(p, TRUE);
        RefreshObject(FALSE, FALSE);
        if (bRefresh) {
            RefreshPropertyBar();
            m_pView->RepaintObject(nullptr, TRUE);
            FocusView(m_pView);
        }
    } catch (...) {
        ShowError(792);
    }
}

// ---- album-linked texts ----

void CObjectEditor::SetLinkText(BOOL bOn, BOOL bRefresh)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, TRUE);
        if (!p) return;
        // Only a real change of the link does anything; asking for the present state merely gives
        // the view its focus back. The flag is set first because RefreshLinkedText passes over
        // texts that are not linked.
        if (bOn && !p->LinkText()) {
            p->LinkText(1);
            m_pView->SelectObjectByName(p->m_strName, FALSE);
            RefreshLinkedText(p, FALSE);
            if (bRefresh) m_pView->RepaintObject(nullptr, TRUE);
        } else if (!bOn && p->LinkText()) {
            p->LinkText(0);
            // Once the link is off, just the first entry of the selection is kept, so later
            // commands do not reach the others through it.
            if (m_pView->m_arrSelection.size() > 1) m_pView->m_arrSelection.resize(1);
        }
        if (bRefresh) FocusView(m_pView);
    } catch (...) {
        ShowError(807);
    }
}

// Brings linked texts up to date with the album; a null pObject means all of them. The object's
// name tells which album field it shows. A plain text keeps its look from left to right, while a
// track list is given its look again column by column.
void CObjectEditor::RefreshLinkedText(CRichChild* pObject, BOOL bTimeOnly)
{
    int nStep = 1;
    try {
        if (!m_pView) return;
        CRichChild* pCurrent = m_pView->GetSelectedObject();
        for (INT_PTR k = 0; k < m_pView->m_arrObjects.GetSize(); ++k) {
            CRichChild* p = m_pView->m_arrObjects[k];
            if (!p || (pObject && p != pObject) || !p->IsTextKind() || !p->m_bLinkText) continue;
            nStep = 1;
            // With bTimeOnly, plain texts count only when their name begins with "Time". Track
            // lists are still refreshed, since they have a column of times.
            if (bTimeOnly && p->m_strType == "Text" && p->m_strName.Left(4) != "Time") continue;
            nStep = 2;
            const CString strValue = m_pView->GetAlbumField(p->m_strName);
            const INT_PTR n = strValue.GetLength();
            // An empty album field leaves the existing text and its formatting in place.
            if (n == 0) continue;
            // A text that already matches is skipped and so adds nothing to the undo record. The
            // array lengths are compared as well, so equal text with arrays of another length is
            // still rebuilt.
            if (strValue == p->GetText() && p->m_arrFonts.GetSize() == n && p->m_arrColors.GetSize() == n &&
                p->m_arrUnderline.GetSize() == n)
                continue;
            nStep = 3;
            RecordArrays(*m_pView, p, "prev");
            // The selection holds positions in the old text, which may not exist in the new one.
            if (p == pCurrent) SetSelection(0, 0);
            DiscardLayout(p, TRUE);
            if (p->m_strType == "Text") {
                nStep = 4;
                // The old length and last underline are taken before the arrays are resized. Going
                // from 5 to 8 elements, 5 to 7 then take the underline of element 4. Fonts and
                // colours need no such filling, because empty elements take over the look before
                // them.
                const INT_PTR nOld = p->m_arrUnderline.GetSize();
                const WORD wLast = nOld > 0 ? p->m_arrUnderline[nOld - 1] : 0;
                p->SetText(strValue);
                p->m_arrFonts.SetSize(n);
                p->m_arrColors.SetSize(n);
                p->m_arrUnderline.SetSize(n);
                for (INT_PTR i = nOld; i < n; ++i) p->m_arrUnderline[i] = wLast;
            } else {
                nStep = 5;
                // Each column keeps the look its first track had, found in this copy's own text.
                LOGFONT afFonts[3] = {};
                COLORREF acrColors[3] = {};
                BOOL abFont[3] = {}, abColor[3] = {};
                WORD awUnderline[3] = {};
                // The first column starts at 0, the others after the first and second end marks.
                // For "1", a mark, "Intro", a mark and "3:05", the starts are 0, 2 and 8. A start
                // of -1 means that the column was not found.
                INT_PTR anStart[3] = {0, -1, -1};
                for (INT_PTR i = 0, nMarks = 0; i < p->m_arrText.GetSize() && nMarks < 2; ++i)
                    if (IsEndMark(p, i)) anStart[++nMarks] = i + 1;
                for (int c = 0; c < 3; ++c) {
                    // A column that was not found, or that starts past the text, borrows the look
                    // of element 0.
                    const INT_PTR i = anStart[c] >= 0 && anStart[c] < p->m_arrText.GetSize() ? anStart[c] : 0;
                    if (const LOGFONT* pf = RecordAt(p->m_arrFonts, i)) afFonts[c] = *pf, abFont[c] = TRUE;
                    if (const COLORREF* pc = RecordAt(p->m_arrColors, i)) acrColors[c] = *pc, abColor[c] = TRUE;
                    awUnderline[c] = i < p->m_arrUnderline.GetSize() ? p->m_arrUnderline[i] : 0;
                }
                // From here on the old looks exist just in the local copies, so the loop above has
                // to come first. Emptying the record arrays before sizing them leaves no old
                // record at a position that now belongs to another column.
                p->SetText(strValue);
                p->m_arrFonts.RemoveAll();
                p->m_arrFonts.SetSize(n);
                p->m_arrColors.RemoveAll();
                p->m_arrColors.SetSize(n);
                p->m_arrUnderline.SetSize(n);
                // Fonts and colours need a record only where a cell begins, while underlines are
                // written to each element. The column goes 0, 1, 2 and back to 0 for the next
                // track.
                int nCol = 0;
                BOOL bCellStart = TRUE;
                for (INT_PTR i = 0; i < n; ++i) {
                    if (bCellStart) {
                        if (abFont[nCol]) p->m_arrFonts.SetAt(i, &afFonts[nCol]);
                        if (abColor[nCol]) p->m_arrColors.SetAt(i, &acrColors[nCol]);
                    }
                    p->m_arrUnderline[i] = awUnderline[nCol];
                    // An end mark still belongs to the cell it closes, so the column moves on
                    // after the mark has received its underline.
                    bCellStart = IsEndMark(p, i);
                    if (bCellStart) nCol = (nCol + 1) % 3;
                }
            }
            nStep = 6;
            MergeRuns(p->m_arrFonts);
            MergeRuns(p->m_arrColors);
            RecordArrays(*m_pView, p, "next");
        }
    } catch (...) {
        ShowError(808, nStep);
    }
}

// ---- pictures ----

void CObjectEditor::SetAspectLock(BOOL bOn, BOOL bRefresh)
{
    try {
        CRichChild* p = CurrentOfKind(m_pView, FALSE);
        if (!p) return;
        int nLock = bOn ? 1 : 0;
        // The proportions are fitted only when the lock goes from off to on. w and h are passed in
        // and changed by the call; if it reports failure, the picture keeps its size and the lock
        // is stored as off.
        if (bOn && !p->AspectRatio()) {
            int w = p->Width(), h = p->Height();
            if (m_pView->ConstrainAspectRatio(p, w, h, FALSE)) {
                p->Width(w);
                p->Height(h);
            } else {
                nLock = 0;
            }
        }
        p->AspectRatio(nLock);
        if (bRefresh) {
            m_pView->RepaintObject(nullptr, TRUE);
            FocusView(m_pView);
            RefreshPropertyBar();
        }
    } catch (...) {
        ShowError(814);
    }
}

void CObjectEditor::BringToFront(CRichChild* pImage)
{
    try {
        CRichChild* pPart = PictureAndPart(m_pView, pImage);
        if (!pPart) return;
        StartReorder(*this, *m_pView, pImage);
        m_pView->m_arrObjects.RemoveAt(IndexOf(*m_pView, pImage));
        // The end of the list is the top of the drawing order.
        m_pView->m_arrObjects.Add(pImage);
        // The old kind is needed for the placing below, so it is read before Background(0) clears
        // it. A picture that was no background keeps its place and size.
        const int nKind = pImage->Background();
        if (nKind != 0) {
            // An ordinary picture again: a square near the middle of its part or half.
            const int pl = pPart->Left(), pt = pPart->Top(), pw = pPart->Width(), ph = pPart->Height();
            int nLeft, nTop;
            // A tab picture is centred on its own old rectangle, because its part is the whole
            // back cover. The new side is 1250, so 625 is taken from the centre.
            if (nKind == 3 || nKind == 4) {
                nLeft = pImage->Left() + pImage->Width() / 2 - 625;
                nTop = pImage->Top() + pImage->Height() / 2 - 625;
            } else if (IsDiscName(pPart->m_strName)) {
                // On a disc the left edge is used, and the vertical middle comes from the width
                // because the height stands for the hole. With a width of 12000 the top lies 6000
                // - 625 = 5375 below the disc's top.
                nLeft = pl;
                nTop = pt + pw / 2 - 625;
            } else {
                nLeft = pl + pw / 2 - 625;
                nTop = pt + ph / 2 - 625;
                // A folded cover has one background on each half. With a width of 24000 the
                // picture's centre goes to 6000 from the left for kind 2 and to 18000 for kind 1.
                if (pPart->m_strName == "Front Cover" && pPart->m_bFolded)
                    nLeft = nKind == 2 ? pl + pw / 4 - 625 : pl + pw / 2 + pw / 4 - 625;
            }
            pImage->Left(nLeft);
            pImage->Top(nTop);
            pImage->Width(1250);
            pImage->Height(1250);
            pImage->Background(0);
            const unsigned nTicks = (unsigned)std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch()).count();
            // The square is shifted by 0 to 999 units in each direction, so pictures released one
            // after another are unlikely to lie exactly on top of each other.
            std::srand(nTicks);
            const int v = std::rand() % 1000;
            std::srand(nTicks * 2);
            const int w = std::rand() % 1000;
            pImage->Left(pImage->Left() + v);
            pImage->Top(pImage->Top() + w);
        }
        m_pView->RecordUndoValue("nextOrder", pImage, "", "");
        m_pView->SelectObjectByName(pImage->m_strName, FALSE);
        // SetAspectLock works on the current object, so the picture has to be selected first. The
        // square is then fitted to the picture's proportions.
        SetAspectLock(TRUE, FALSE);
        RefreshPropertyBar();
    } catch (...) {
        ShowError(817);
    }
}

void CObjectEditor::SetAsBackground(CRichChild* pImage, BOOL bRefresh)
{
    try {
        CRichChild* pPart = PictureAndPart(m_pView, pImage);
        if (!pPart) return;
        const CSettings& s = theApp.m_settings;
        StartReorder(*this, *m_pView, pImage);
        CRect R = pPart->GetRect();
        // The centre is taken before the picture is resized, because it decides which half or tab
        // the picture is meant for.
        const CPoint ptPicture = pImage->GetRect().CenterPoint();
        int nKind = 1;
        if (pPart->m_strName == "Front Cover") {
            const int o = s.m_nFrontOverlap;
            if (pPart->m_bFolded) {
                const int nMiddle = R.CenterPoint().x;
                // A centre exactly on the fold counts as left. With a cover from 0 to 240 and a
                // picture centred at 150, the right half from 120 is filled and the kind is 1.
                const BOOL bRight = nMiddle < ptPicture.x;
                (bRight ? R.left : R.right) = nMiddle;
                R = GrownOutward(R, bRight, o);
                nKind = bRight ? 1 : 2;
            } else {
                R.InflateRect(o, o);
            }
        } else if (pPart->m_strName == "Back Cover") {
            const int o = s.m_nBackOverlap;
            CRichChild* pLeft = m_pView->FindObject("Left Tab");
            CRichChild* pRight = m_pView->FindObject("Right Tab");
            if (m_pView->m_strCaseKind == "DVD" && pLeft && pRight) {
                const CRect rcLeft = pLeft->GetRect(), rcRight = pRight->GetRect();
                // A centre inside a tab settles the choice. Otherwise the nearer inner edge wins,
                // and a tie goes to the right. With inner edges at 100 and 300, a centre at 180
                // goes left (80 against 120) and one at 200 goes right.
                const BOOL bRight = !rcLeft.PtInRect(ptPicture) &&
                                    (rcRight.PtInRect(ptPicture) ||
                                     std::abs(ptPicture.x - rcRight.left) <= std::abs(ptPicture.x - rcLeft.right));
                R = GrownOutward(bRight ? rcRight : rcLeft, bRight, o);
                nKind = bRight ? 4 : 3;
            } else {
                R.InflateRect(o, o);
            }
        } else if (pPart->m_strPage == "1") {
            R.InflateRect(s.m_nDiscOverlap, s.m_nDiscOverlap);
        }
        pImage->Background(nKind);
        pImage->Left(R.left);
        pImage->Top(R.top);
        pImage->Width(R.Width());
        pImage->Height(R.Height());
        // The picture has been stretched to the part's shape, so its own proportions no longer
        // hold and the lock is switched off.
        pImage->AspectRatio(0);
        // A part has one background of each kind; this one lies just above the part's fills.
        m_pView->m_arrObjects.RemoveAt(IndexOf(*m_pView, pImage));
        // The new background already carries nKind, so it was taken out of the list first;
        // otherwise this loop would delete it with the old ones. Going backwards keeps the indexes
        // still to be visited valid while entries are removed.
        for (INT_PTR i = m_pView->m_arrObjects.GetSize() - 1; i >= 0; --i) {
            CRichChild* p = m_pView->m_arrObjects[i];
            if (p && p->m_strType == "Image" && p->m_strPart == pImage->m_strPart && p->m_bBackground == nKind)
                RemoveObject(p);
        }
        // The place is searched after the removals, as they shift the list. Ordinary objects that
        // lie above the fills stay above the new background.
        m_pView->m_arrObjects.InsertAt(FillIndex(*m_pView, pImage->m_strPart, TRUE) + 1, pImage);
        m_pView->RecordUndoValue("nextOrder", pImage, "", "");
        // Without bRefresh nothing is selected afterwards, since StartReorder cleared the
        // selection.
        if (bRefresh) {
            m_pView->SelectObjectByName(pImage->m_strName, FALSE);
            SetAspectLock(FALSE, FALSE);
            m_pView->RepaintObject(nullptr, TRUE);
            RefreshPropertyBar();
        }
    } catch (...) {
        ShowError(818);
    }
}

void CObjectEditor::ClearPartBackground(CRichChild* pPart, BOOL bRefresh)
{
    try {
        if (!m_pView) return;
        if (!pPart) pPart = m_pView->GetSelectedObject();
        if (!pPart || !pPart->IsPartKind()) return;
        int nKind = 1;
        CRichChild* pFront = m_pView->FindObject("Front Cover");
        // On a folded front cover the object's centre tells the halves apart: left of the cover's
        // centre is the inner half, kind 2. The cover itself has the same centre and keeps kind 1.
        if (pPart->m_strPart == "Front Cover" && pFront && pFront->m_bFolded &&
            pPart->GetRect().CenterPoint().x < pFront->GetRect().CenterPoint().x)
            nKind = 2;
        const CString strPart = pPart->m_strPart, strName = pPart->m_strName;
        // The order is recorded only if there is a picture to remove; clearing a plain colour
        // leaves the order and its undo values alone.
        if (CRichChild* pPicture = FindBackground(*m_pView, strPart, nKind)) {
            StartReorder(*this, *m_pView, pPart);
            RemoveObject(pPicture);
            m_pView->RecordUndoValue("nextOrder", pPart, "", "");
        }
        const COLORREF crWhite = 0xFFFFFF;
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_pView->m_arrObjects[i];
            if (!p || !p->IsPartKind() || p->m_strPart != strPart || p->m_arrColors.IsEmpty()) continue;
            if (nKind == 2 && p->m_strName != "Front Cover (Inside)") continue;
            // Each changed fill gets its own pair of undo values, taken directly before and after
            // its colour array is replaced by one white record.
            m_pView->RecordUndoValue("prevColor", p, "", "");
            p->m_arrColors.RemoveAll();
            p->m_arrColors.Add(&crWhite);
            m_pView->RecordUndoValue("nextColor", p, "", "");
        }
        m_pView->SelectObjectByName(strName, FALSE);
        if (bRefresh) {
            RefreshPropertyBar();
            m_pView->RepaintObject(nullptr, TRUE);
        }
    } catch (...) {
        ShowError(822);
    }
}

BOOL CObjectEditor::IsPartCoveredByImage(CRichChild* pPart)
{
    try {
        if (!m_pView) return FALSE;
        if (!pPart) pPart = m_pView->GetSelectedObject();
        if (!pPart) return FALSE;
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_pView->m_arrObjects[i];
            if (!p || p->m_strType != "Image" || p->m_bBackground == 0 || p->m_strPart != pPart->m_strPart) continue;
            // Kinds 2, 3 and 4 cover just the one part they belong to, so a picture on the left
            // tab does not count as hiding the back cover's fill.
            const int k = p->m_bBackground;
            if ((k == 2 && pPart->m_strName != "Front Cover (Inside)") || (k == 3 && pPart->m_strName != "Left Tab") ||
                (k == 4 && pPart->m_strName != "Right Tab"))
                continue;
            CRect rc = pPart->GetRect();
            // The area that must be hidden leaves out the spines at both sides of the back cover,
            // and on a folded front cover it is the right half alone.
            if (pPart->m_strName == "Back Cover") {
                rc.left += pPart->m_nSpineWidth;
                rc.right -= pPart->m_nSpineWidth;
            } else if (pPart->m_strName == "Front Cover" && pPart->m_bFolded) {
                rc.left += rc.Width() / 2;
            }
            const CRect rcPicture = p->GetRect();
            // Edges may fall short by 2 units, so rounding does not make a fitted picture look too
            // small: for a part from 0 to 1000, a picture from 2 to 998 still covers it. The first
            // picture that passes the filters decides, and later ones are not tried.
            return rcPicture.left <= rc.left + 2 && rcPicture.top <= rc.top + 2 && rcPicture.right >= rc.right - 2 &&
                   rcPicture.bottom >= rc.bottom - 2;
        }
        return FALSE;
    } catch (...) {
        ShowError(935);
        return FALSE;
    }
}

// ---- discs ----

void CObjectEditor::SetTextMargin(CRichChild* pObject, int nMargin, BOOL bRefresh)
{
    try {
        if (!m_pView) return;
        if (!pObject) pObject = m_pView->GetSelectedObject();
        // With the page itself selected, the command goes to the part the view is currently on.
        if (pObject && pObject->m_strType == "Page") pObject = m_pView->FindObject(m_pView->m_strCurPart);
        if (!pObject) return;
        if (!IsDiscName(pObject->m_strName)) {
            // Only discs have a margin to show; undo still puts back what another object held.
            pObject->TextMargin(nMargin);
            DiscardLayout(pObject, TRUE);
            return;
        }
        // The view keeps one ring region for each disc. The reference lets the slot itself be
        // cleared, so no pointer to the deleted region, shaped for the old margin, stays behind.
        CRgn*& pRing = m_pView->m_pRingRgn[pObject->m_strName == "Disc 2" ? 1 : 0];
        delete pRing;
        pRing = nullptr;
        pObject->TextMargin(nMargin);
        // The margin changes the room of every text on the disc sheet.
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_pView->m_arrObjects[i];
            if (p && p->m_strPage == "1") DiscardLayout(p, TRUE);
        }
        if (!bRefresh) return;
        m_pView->RepaintObject(nullptr, TRUE);
        FocusView(m_pView);
        // The brief outline is left out when guides are switched on, and also for a margin below
        // 1.
        if (theApp.m_settings.m_bGuides || nMargin < 1) return;
        // Shown for a moment as an outline, which the full repaint of the timer removes.
        const int nPart = CNembraView::PartIndex(pObject->m_strName);
        // The outline goes into the part's own drawing buffer, and the repaint that follows brings
        // it to the window. Without a window no timer is started.
        if (nPart >= 0 && m_pView->m_pPartDC[nPart]) m_pView->DrawDiscOutline(pObject, m_pView->m_pPartDC[nPart], TRUE, FALSE);
        m_pView->RepaintObject(nullptr, FALSE);
        if (m_pView->m_hWnd) m_pView->SetTimer(IDT_FULL_REDRAW, 700, nullptr);
    } catch (...) {
        ShowError(820);
    }
}

void CObjectEditor::SetDiscPosition(int nRequest, BOOL bRefresh, BOOL bShow)
{
    try {
        if (!m_pView) return;
        CRichChild* pDisc1 = m_pView->FindObject("Disc 1");
        CRichChild* pDisc2 = m_pView->FindObject("Disc 2");
        if (!pDisc1 || !pDisc2) return;
        m_pView->BeginUndoRecord();
        // This is a reference, so the assignment further down changes the application's setting
        // itself.
        BYTE& nSetting = theApp.m_settings.m_nDiscPosition;
        BOOL bDuplicate = FALSE;
        // Request 4 turns the present arrangement round: if Disc 1 is above or level with Disc 2
        // it becomes 2, otherwise 1. The setting stays 3 if it was 3 and the layout is "Single".
        if (nRequest == 4) {
            bDuplicate = nSetting == 3 && m_pView->m_strDiscLayout == "Single";
            nRequest = pDisc2->Top() >= pDisc1->Top() ? 2 : 1;
        }
        // Request 1 wants Disc 1 above and request 2 wants Disc 2 above. Discs already in that
        // order stay put, while equal tops count as not yet in order. Request 3 moves nothing and
        // is just stored.
        const BOOL bSwap = (nRequest == 1 && !(pDisc1->Top() < pDisc2->Top())) ||
                           (nRequest == 2 && !(pDisc2->Top() < pDisc1->Top()));
        if (bSwap) {
            // The distance is fixed before the loop, because moving objects would change it
            // midway. With tops of 100 and 700, dy is -600: the objects of Disc 1 move down by 600
            // and those of Disc 2 up by 600, each keeping its place relative to its disc.
            const int dx = pDisc1->Left() - pDisc2->Left(), dy = pDisc1->Top() - pDisc2->Top();
            for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_pView->m_arrObjects[i];
                if (!p) continue;
                const int nSign = p->m_strPart == "Disc 1" ? -1 : p->m_strPart == "Disc 2" ? 1 : 0;
                if (!nSign) continue;
                p->Left(p->Left() + nSign * dx);
                p->Top(p->Top() + nSign * dy);
            }
        }
        const int nNew = bDuplicate ? 3 : nRequest;
        // The old value has to be recorded before the next line overwrites it through the
        // reference.
        m_pView->RecordUndoValue("discPosition", pDisc1, IntToText(nSetting), IntToText(nNew));
        nSetting = (BYTE)nNew;
        m_pView->EndUndoRecord();
        if (bShow) m_pView->ShowPartCentered(TRUE, FALSE);
        if (bRefresh) {
            FocusView(m_pView);
            RefreshPropertyBar();
            m_pView->RepaintObject(nullptr, TRUE);
        }
    } catch (...) {
        ShowError(821);
    }
}
