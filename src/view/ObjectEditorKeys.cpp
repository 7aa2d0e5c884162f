// Keys and the mouse in the editor: the editing keys as the view pre-translates them, typed
// characters handed to the idle pass, caret movement, Shift selection, Tab through track cells,
// and the caret placed and the selection dragged with the mouse.
#include "src/view/ObjectEditor.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Messages.h"
#include <algorithm>

namespace {

// The flags value of a press made by the right button.
const UINT kRightButtonPress = 999;

BOOL IsArrow(UINT nKey) { return nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN; }

// A character typed as text: not a control character (Esc, Ctrl with a letter, Ctrl+Enter's
// line feed, Ctrl+Backspace's delete), which the keys before it have already acted on.
BOOL IsTextCharacter(UINT nChar)
{
    // The upper bound matches the cast to a single char when the character is appended to the
    // pending input.
    return nChar >= 0x20 && nChar != 0x7F && nChar <= 0xFF;
}

} // namespace

// Returns FALSE on every path, so acting on a key here never reports the message as consumed.
// Commands and editing keys run on WM_KEYDOWN, while WM_CHAR only adds to the pending input.
BOOL CObjectEditor::PreTranslateKey(MSG* pMsg)
{
    try {
        if (!pMsg) return FALSE;
        const UINT nMsg = pMsg->message;
        const UINT nKey = (UINT)pMsg->wParam;
        if (nMsg != WM_KEYDOWN && nMsg != WM_KEYUP && nMsg != WM_CHAR) return FALSE;
        // One action per press: after one, only the key's release counts.
        if (!m_bKeyGate) {
            // Any key's release opens the gate again, and that release does nothing else. Holding
            // Ctrl+V therefore pastes once, because the repeated key-downs stop here. This test
            // stands before the filters below, which would otherwise swallow the release of Ctrl
            // and leave the gate shut.
            if (nMsg == WM_KEYUP) m_bKeyGate = 1;
            return FALSE;
        }
        if (nMsg == WM_KEYDOWN && nKey == VK_CONTROL) return FALSE;
        // For WM_CHAR the value is a character code: 8 and 9 are Backspace and Tab, already
        // handled on their key-down.
        if (nMsg == WM_CHAR && (nKey == 8 || nKey == 9)) return FALSE;
        if (nMsg == WM_KEYUP && (nKey == VK_CONTROL || nKey == VK_DELETE || nKey == VK_BACK || nKey == VK_TAB || IsArrow(nKey)))
            return FALSE;
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !m_pView) return FALSE;
        // A reference into the object, not a copy. A command sent below may remove the object, so
        // each branch returns after sending and doesn't read the type again.
        const CString& strType = pObject->m_strType;
        const BOOL bText = pObject->IsTextKind();

        // Virtual keys of letters are capitals; the small letters' codes are F9, F7 and the keypad.
        if (nMsg == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && (nKey == 'X' || nKey == 'C' || nKey == 'V')) {
            // Closed before the command goes out, since SendMessage returns only when the command
            // has run and messages may arrive meanwhile. It closes even if no command fits, for
            // example Ctrl+C with an empty selection.
            m_bKeyGate = 0;
            const BOOL bRange = m_nSelStart != m_nSelEnd;
            auto command = [this](UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); };
            if (nKey == 'V') {
                // A picture wins when the clipboard offers both a bitmap and text.
                if (IsClipboardFormatAvailable(CF_DIB)) command(ID_EDIT_PASTEOBJECT);
                else if (IsClipboardFormatAvailable(CF_TEXT)) command(ID_EDIT_PASTE);
            } else if (strType == "Image") {
                command(nKey == 'X' ? ID_EDIT_CUTOBJECT : ID_EDIT_COPYOBJECT);
            } else if (bText && bRange) {
                command(nKey == 'X' ? ID_EDIT_CUT : ID_EDIT_COPY);
            }
            return FALSE;
        }

        if (nMsg == WM_KEYDOWN && (nKey == VK_DELETE || nKey == VK_BACK)) {
            if (strType == "Image") {
                m_pView->SendMessage(WM_COMMAND, ID_EDIT_DELETEOBJECT, 0);
                return FALSE;
            }
            // For these two types the key clears the background and leaves the object in place.
            // The values before and after must be recorded on either side of the change, within
            // one undo record.
            if (strType == "Cover" || strType == "Boundary") {
                m_pView->BeginUndoRecord();
                m_pView->RecordUndoValue("prevOrder", pObject, "", "");
                ClearPartBackground(pObject, TRUE);
                m_pView->RecordUndoValue("nextOrder", pObject, "", "");
                m_pView->EndUndoRecord();
                return FALSE;
            }
        }
        // From here on the object holds text. The cases above had to come first because they also
        // serve objects without text.
        if (!bText) return FALSE;

        const BOOL bShift = GetKeyState(VK_SHIFT) < 0;
        if (nMsg == WM_KEYDOWN) {
            const int n = (int)pObject->m_arrText.GetSize();
            switch (nKey) {
            case VK_DELETE:
                // With a range, Delete cuts the range. With a bare caret it needs an element after
                // the caret: for n = 5, position 3 moves to 4 and cuts backwards, while position 4
                // is the last one and does nothing.
                if (m_nSelStart != m_nSelEnd) {
                    m_pView->BeginUndoRecord();
                    CutText(TRUE, TRUE);
                    m_pView->EndUndoRecord();
                } else if (m_nSelStart >= 0 && m_nSelStart < n - 1 && CharAt(pObject, m_nSelStart) != TEXT_END_MARK) {
                    // Delete is Backspace one element further on.
                    m_pView->BeginUndoRecord();
                    m_nSelStart = m_nSelEnd = m_nSelStart + 1;
                    CutText(TRUE, FALSE);
                    m_pView->EndUndoRecord();
                }
                break;
            case VK_BACK:
                m_pView->BeginUndoRecord();
                CutText(TRUE, TRUE);
                m_pView->EndUndoRecord();
                break;
            case VK_TAB:
                // In text that is not a track the call returns at once, so Tab has no effect
                // there.
                NextTrackCell(pObject);
                break;
            case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
                if (bShift) {
                    ExtendSelection(pObject, nKey);
                } else {
                    MoveCaret(nKey, TRUE);
                    // A plain arrow drags the anchor along, so a later Shift+arrow extends from
                    // the new caret. MoveCaret leaves the anchor alone, which makes this the
                    // caller's job.
                    m_nAnchor = m_nSelStart;
                }
                break;
            case VK_END:
                PlaceCaret(pObject, n > 0 ? n - 1 : 0);
                break;
            case VK_HOME:
                PlaceCaret(pObject, 0);
                break;
            default:
                break;
            }
            return FALSE;
        }
        if (nMsg == WM_CHAR) {
            // Enter is stored as a carriage return, which the text test would reject as a control
            // character.
            if (nKey == 13) theApp.m_strPendingInput += "\r";
            else if (IsTextCharacter(nKey)) theApp.m_strPendingInput += CString((char)nKey);
        }
        return FALSE;
    } catch (...) {
        ShowError(781);
        return FALSE;
    }
}

// Collapses the selection to one position and forgets the column kept for Up and Down. The anchor
// is read back after SetSelection, so it equals the start actually in force.
void CObjectEditor::PlaceCaret(CRichChild* pObject, int nIndex)
{
    m_nCaretX = -1;
    SetSelection(nIndex, nIndex);
    m_nAnchor = m_nSelStart;
    DrawCaret(pObject, TRUE, FALSE);
    DrawCaret(pObject, FALSE, TRUE);
}

// With a range selected, Left collapses it to its start and Right to its end, without a further
// step. Up and Down start from the range's end.
void CObjectEditor::MoveCaret(UINT nKey, BOOL bDraw)
{
    try {
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind()) return;
        StopCaret();
        const int s = m_nSelStart, e = m_nSelEnd;
        const int n = (int)pObject->m_arrText.GetSize();
        const BOOL bTrack = pObject->m_strType == "Track";
        int nNew = s;
        if (nKey == VK_LEFT) {
            m_nCaretX = -1;
            if (s != e) {
                nNew = s;
            } else if (s > 0) {
                nNew = s - 1;
                int r = 0, c = 0;
                // Hidden cells are stepped over, never entered.
                if (bTrack && !NumbersShown(pObject) && FindCell(pObject, nNew, r, c) && c == 1)
                    nNew = r > 0 ? pObject->m_arrTrackColumns[r - 1]->nTimeEnd : nNew + 1;
                // Must follow the number test, which may have just landed in a hidden time cell.
                // With both hidden, Left from the start of row 1's name goes to row 0's nTimeEnd,
                // then to its nNameEnd. In row 0 the caret stays where it was.
                if (bTrack && !TimesShown(pObject) && FindCell(pObject, nNew, r, c) && c == 3)
                    nNew = pObject->m_arrTrackColumns[r]->nNameEnd;
            }
        } else if (nKey == VK_RIGHT) {
            m_nCaretX = -1;
            if (s != e) {
                nNew = e;
            } else if (s < n - 1) {
                nNew = s + 1;
                int r = 0, c = 0;
                // Mirror of Left, so times are tested before numbers: from the end of row 0's name
                // to row 1's nNumberFirst, then to its nNameFirst. In the last row the step is
                // taken back.
                if (bTrack && !TimesShown(pObject) && FindCell(pObject, nNew, r, c) && c == 3)
                    nNew = r + 1 < pObject->m_arrTrackColumns.GetSize() ? pObject->m_arrTrackColumns[r + 1]->nNumberFirst
                                                                        : nNew - 1;
                if (bTrack && !NumbersShown(pObject) && FindCell(pObject, nNew, r, c) && c == 1)
                    nNew = pObject->m_arrTrackColumns[r]->nNameFirst;
            }
        } else if (nKey == VK_UP || nKey == VK_DOWN) {
            const CRect rc = CharPixelRect(pObject, e);
            if (rc.IsRectEmpty()) return;
            // A negative value means no column is kept yet. A character from x = 100 to 110 gives
            // 105, and further Up or Down presses aim at that x even across shorter lines.
            if (m_nCaretX < 0) m_nCaretX = (rc.left + rc.right) / 2;
            const CPoint pt(m_nCaretX, nKey == VK_UP ? rc.top - 1 : rc.bottom + 1);
            // Saved around the hit test, so the column survives whatever that call does to it.
            const int nKeep = m_nCaretX;
            nNew = HitTestChar(pt, FALSE);
            m_nCaretX = nKeep;
        } else {
            return;
        }
        SetSelection(nNew, nNew);
        if (bDraw) {
            DrawCaret(pObject, TRUE, FALSE);
            DrawCaret(pObject, FALSE, TRUE);
        }
    } catch (...) {
        ShowError(786);
    }
}

// One end of the selection, the anchor, stays put while the other moves. Moving past the anchor
// turns the selection round, and SetSelection is then given the larger position first.
void CObjectEditor::ExtendSelection(CRichChild* pObject, UINT nKey)
{
    try {
        if (!pObject || !pObject->IsTextKind()) return;
        const int nRects = (int)pObject->m_arrCharRects.GetSize();
        if (m_nSelStart < 0 || m_nSelEnd < 0 || m_nSelStart > nRects || m_nSelEnd > nRects) return;
        const int n = (int)pObject->m_arrText.GetSize();
        // The selection may have been set without the anchor. The start then becomes the anchor
        // and the end moves. With 3 to 7 selected and the anchor at 7, it is 3 that moves.
        if (m_nAnchor != m_nSelStart && m_nAnchor != m_nSelEnd) m_nAnchor = m_nSelStart;
        int nMoving = m_nAnchor == m_nSelStart ? m_nSelEnd : m_nSelStart;
        const BOOL bTrack = pObject->m_strType == "Track";
        if (nKey == VK_UP || nKey == VK_DOWN) {
            if (bTrack) {
                int r = 0, c = 0;
                if (!FindCell(pObject, nMoving, r, c)) return;
                r += nKey == VK_UP ? -1 : 1;
                if (r < 0 || r >= pObject->m_arrTrackColumns.GetSize()) return;
                int nFirst = 0, nEnd = 0;
                CellRange(pObject, r, c, nFirst, nEnd);
                // Up and Down in a track keep the column and aim at the middle of the neighbouring
                // cell: a range of 10 to 16 gives 13. Beyond the first or last row nothing
                // changes.
                nMoving = (nFirst + nEnd) / 2;
            } else {
                const CRect rc = CharPixelRect(pObject, nMoving);
                if (rc.IsRectEmpty()) return;
                if (m_nCaretX < 0) m_nCaretX = (rc.left + rc.right) / 2;
                const int nKeep = m_nCaretX;
                nMoving = HitTestChar(CPoint(m_nCaretX, nKey == VK_UP ? rc.top - 1 : rc.bottom + 1), FALSE);
                m_nCaretX = nKeep;
            }
        } else if (nKey == VK_LEFT || nKey == VK_RIGHT) {
            const int nStep = nKey == VK_RIGHT ? 1 : -1;
            int rA = 0, cA = 0, rM = 0, cM = 0;
            if (bTrack && FindCell(pObject, m_nAnchor, rA, cA) && FindCell(pObject, nMoving, rM, cM)) {
                // The shown cells in reading order; the moving end steps through them.
                auto shown = [&](int c) { return c == 2 || (c == 1 && NumbersShown(pObject)) || (c == 3 && TimesShown(pObject)); };
                // The loop ends because column 2 always counts as shown. With numbers hidden,
                // stepping right from row 0, column 3 passes row 1, column 1 and stops at row 1,
                // column 2. The result is FALSE once the row leaves the table, and r and c must
                // not be used then.
                auto nextCell = [&](int& r, int& c) {
                    do {
                        c += nStep;
                        if (c > 3) { c = 1; ++r; }
                        if (c < 1) { c = 3; --r; }
                    } while (!shown(c));
                    return r >= 0 && r < pObject->m_arrTrackColumns.GetSize();
                };
                int nFirst = 0, nEnd = 0;
                CellRange(pObject, rM, cM, nFirst, nEnd);
                // Inside the anchor's own cell the end moves by single positions, nEnd included.
                // Once outside it, each press goes a whole cell on.
                if (rA == rM && cA == cM && nMoving + nStep >= nFirst && nMoving + nStep <= nEnd) {
                    nMoving += nStep;
                } else {
                    int r = rM, c = cM;
                    if (!nextCell(r, c)) return;
                    if (r == rA && c == cA) {
                        // Coming back into the anchor's cell collapses the selection onto the
                        // anchor.
                        nMoving = m_nAnchor;
                    } else {
                        CellRange(pObject, r, c, nFirst, nEnd);
                        // The end stops at the near edge of the new cell: its first position going
                        // right, its end going left.
                        nMoving = nStep > 0 ? nFirst : nEnd;
                    }
                }
            } else {
                // The outer max matters for empty text, where n - 1 is -1 and the result must
                // still be 0.
                nMoving = std::max(0, std::min(n - 1, nMoving + nStep));
            }
        } else {
            return;
        }
        SetSelection(m_nAnchor, nMoving);
        DrawCaret(pObject, TRUE, FALSE);
        DrawCaret(pObject, FALSE, TRUE);
    } catch (...) {
        ShowError(874);
    }
}

// Tab goes down the column, not along the row, and selects the whole cell it reaches. After the
// last row it wraps to the first.
void CObjectEditor::NextTrackCell(CRichChild* pObject)
{
    try {
        if (!pObject || pObject->m_strType != "Track") return;
        StopCaret();
        EnsureCells(pObject);
        const int nRows = (int)pObject->m_arrTrackColumns.GetSize();
        if (nRows == 0) return;
        int nCol = m_nEndCol;
        if (nCol < 1 || nCol > 3) {
            int r = 0;
            // Without a usable column, the one holding the selection's end is taken, or else
            // column 2. The row found here is not used.
            if (!FindCell(pObject, m_nSelEnd, r, nCol)) nCol = 2;
        }
        // With 3 rows, an end row of 2 gives 0, and so does -1.
        const int nRow = m_nEndRow + 1 >= nRows || m_nEndRow + 1 < 0 ? 0 : m_nEndRow + 1;
        int nFirst = 0, nEnd = 0;
        CellRange(pObject, nRow, nCol, nFirst, nEnd);
        SetSelection(nFirst, nEnd);
        m_nAnchor = m_nSelStart;
        DrawCaret(pObject, TRUE, FALSE);
        DrawCaret(pObject, FALSE, TRUE);
    } catch (...) {
        ShowError(800);
    }
}

void CObjectEditor::OnMouseDown(CRichChild* pObject, CPoint point, UINT nFlags)
{
    try {
        m_nCaretX = -1;
        const int c = HitTestChar(point, TRUE);
        m_nAnchor = c;
        // A right click inside the selection keeps it for the context menu.
        if (nFlags == kRightButtonPress && m_nSelStart <= c && c <= m_nSelEnd) return;
        m_nSelStart = c;
        // The value -2 stands for no range shown yet, so the drag call that follows draws even a
        // bare caret.
        m_nShownStart = m_nShownEnd = -2;
        OnMouseDrag(point);
    } catch (...) {
        ShowError(816);
    }
}

// Selects between the anchor and the character under the mouse, in either direction: anchor 8 and
// hit 3 give 3 to 8. Movement that leaves the range unchanged returns early, without redrawing.
void CObjectEditor::OnMouseDrag(CPoint point)
{
    try {
        const int e = HitTestChar(point, TRUE);
        const int a = std::min(e, m_nAnchor), b = std::max(e, m_nAnchor);
        if (a == m_nShownStart && b == m_nShownEnd) return;
        SetSelection(a, b);
        DrawCaret(nullptr, FALSE, TRUE);
        // Skipped for the call made by the mouse press, so here the toolbar follows only once a
        // drag changes the range. The test must come before the shown range is stored.
        if (m_nShownStart != -2) UpdateFormatToolbar();
        m_nShownStart = a;
        m_nShownEnd = b;
    } catch (...) {
        ShowError(780);
    }
}
