/*
 * Carries what is typed in an edit control into the design while it is being typed. Each update
 * notification reaches WriteField through OnUpdate, which writes either the grid's cell or the
 * view's album field, as m_strField decides. PreTranslateMessage takes the keys that mean more
 * than typing: it hands undo and redo to the view, moves between grid cells by simulated clicks,
 * and sends Enter through the same write path. The view and the grid are looked up anew for each
 * action, and either may be null.
 */
#include "src/ui/controls/InPlaceEdit.h"
#include "src/album/TrackListGrid.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/RichChild.h"
#include "src/view/AlbumFieldUndo.h"
#include "src/view/NembraView.h"
#include "platform/app/FrameWnd.h"
#include "platform/window/PaintDC.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_EN_UPDATE_REFLECT(&CInPlaceEdit::OnUpdate)
    ON_EN_SETFOCUS_REFLECT(&CInPlaceEdit::OnFocusGained)
    ON_EN_KILLFOCUS_REFLECT(&CInPlaceEdit::OnFocusLost)
END_MESSAGE_MAP()

CNembraView* GetDesignView()
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    return pFrame ? DYNAMIC_DOWNCAST(CNembraView, pFrame->GetActiveView()) : nullptr;
}

BOOL CInPlaceEdit::IsTrackField() const
{
    // Compares only the first 10 characters, so "Track List - Disc 2" counts as well.
    return std::strncmp(m_strField.GetString(), "Track List", 10) == 0;
}

CTrackListGrid* CInPlaceEdit::Grid() const
{
    return DYNAMIC_DOWNCAST(CTrackListGrid, GetParent());
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    try {
        if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
        if (theApp.m_fontUIScaled.GetSafeHandle()) SetFont(&theApp.m_fontUIScaled, TRUE);
        return 0;
    } catch (...) {
        ShowError(975);
        // Only -1 would stop the creation, so the window is kept even after an exception.
        return 0;
    }
}

BOOL CInPlaceEdit::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CInPlaceEdit::OnUpdate()
{
    // The editor's own text changes (the line break it puts in) are part of the write.
    if (m_bWriting) return;
    try {
        m_bWriting = TRUE;
        // Clears the flag on every way out, an exception included; otherwise one failed write
        // would block all later ones.
        struct Clear { BOOL& b; ~Clear() { b = FALSE; } } clear{m_bWriting};
        WriteField();
    } catch (...) {
        ShowError(972);
    }
}

void CInPlaceEdit::WriteField()
{
    CNembraView* pView = GetDesignView();
    if (!pView) return;
    CString strText;
    GetWindowText(strText);
    if (m_nBreakPos != -1) {
        // Keeps the break inside the text. For "AB" with the break at 1, the text becomes "A\r\nB"
        // and the caret goes to 3, just after the break.
        const int nAt = m_nBreakPos < 0 ? 0 : m_nBreakPos > strText.GetLength() ? strText.GetLength() : m_nBreakPos;
        // Reset before the text is set, so that the break goes in once.
        m_nBreakPos = -1;
        strText = strText.Left(nAt) + "\r\n" + strText.Mid(nAt);
        SetWindowText(strText);
        SetSel(nAt + 2, nAt + 2);
        SendMessage(EM_SCROLLCARET);
    }
    {
        // Created before the field changes and committed after it; an exception in between goes to
        // OnUpdate without the Commit.
        CAlbumFieldUndo step(*pView, m_strField);
        if (IsTrackField()) {
            if (CTrackListGrid* pGrid = Grid()) pGrid->UpdateCell(strText);
        } else {
            CString strField(strText);
            // The album field gets "\r" alone for a line break. Taking out all end marks before
            // adding one leaves exactly one, at the end, and an empty text is stored as just the
            // mark.
            strField.Replace("\r\n", "\r");
            strField.Remove(TEXT_END_MARK);
            strField += TEXT_END_MARK;
            pView->SetAlbumField(m_strField, strField, FALSE);
        }
        step.Commit();
    }
    theApp.m_bRepaintParts = 1;
}

void CInPlaceEdit::OnFocusGained()
{
    try {
        if (CNembraView* pView = GetDesignView()) pView->SelectObjectByName("Page " + pView->m_strCurPage);
    } catch (...) {
        ShowError(974);
    }
}

void CInPlaceEdit::OnFocusLost()
{
    try {
        if (!IsTrackField()) return;
        CTrackListGrid* pGrid = Grid();
        // Noted before the editor is hidden, since hiding it can move the focus; the same window
        // gets it back below.
        const HWND hFocus = GetFocusHandle();
        ShowWindow(SW_HIDE);
        if (pGrid) {
            // Takes no row of its own, so it is called before the current track is set to -1.
            pGrid->RedrawCurrentTrack();
            pGrid->m_nCurTrack = -1;
            pGrid->m_nCurColumn = -1;
        }
        if (CWnd* pFocus = CWnd::FromHandle(hFocus)) pFocus->SetFocus();
    } catch (...) {
        ShowError(976);
    }
}

void CInPlaceEdit::ClickIntoGrid(CPoint ptGrid)
{
    CTrackListGrid* pGrid = Grid();
    if (!pGrid) return;
    const CString strEdge = pGrid->m_strDragEdge;
    pGrid->m_strDragEdge.Empty();
    // Puts the drag edge back when the function ends, also by an exception.
    struct Restore { CTrackListGrid* p; CString str; ~Restore() { p->m_strDragEdge = str; } } restore{pGrid, strEdge};
    pGrid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGrid.x, ptGrid.y));
    CPoint pt = ptGrid;
    pGrid->ClientToScreen(&pt);
    // Converted only after the grid has handled the press, so the point is right for wherever the
    // editor stands by then.
    ScreenToClient(&pt);
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void CInPlaceEdit::MoveToNextRow()
{
    CTrackListGrid* pGrid = Grid();
    if (!pGrid) return;
    CRect rc;
    GetWindowRect(&rc);
    // Below the last row the point would fall outside the rows: the column's header instead,
    // so that the point lands in the first row.
    CPoint ptLast(rc.left + 1, rc.bottom - 1);
    pGrid->ScreenToClient(&ptLast);
    // With 12 items, only a hit on item 11 counts as the last row; from there the move wraps round
    // to the top.
    if (pGrid->GetItemCount() > 0 && pGrid->HitTest(ptLast) == pGrid->GetItemCount() - 1) {
        CHeaderCtrl* pHeader = pGrid->GetHeaderCtrl();
        CRect rcHead;
        if (pHeader && pHeader->GetItemRect(pGrid->m_nCurColumn, &rcHead)) {
            pHeader->ClientToScreen(&rcHead);
            rc = rcHead;
        }
    }
    CPoint pt(rc.left, rc.bottom + 4);
    pGrid->ScreenToClient(&pt);
    ClickIntoGrid(pt);
    // Selects the whole text, so that typing replaces it.
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

void CInPlaceEdit::MoveToRowAcross(BOOL bDown)
{
    CTrackListGrid* pGrid = Grid();
    if (!pGrid) return;
    int nStart = 0, nCaret = 0;
    GetSel(nStart, nCaret);
    CPoint ptChar = PosFromChar((UINT)nCaret);
    // In the one-line text "Song" with the caret at 4, this takes the position of the "g" and adds
    // its width. An empty text adds nothing.
    if (nCaret == LineLength(nCaret)) {
        // At the end of its line the caret has no character of its own: the one before it,
        // and that character's width.
        const int nPrev = nCaret > 0 ? nCaret - 1 : 0;
        CString strText;
        GetWindowText(strText);
        ptChar = PosFromChar((UINT)nPrev);
        if (nPrev < strText.GetLength()) {
            CClientDC dc(this);
            CFont* pOld = theApp.m_fontUIScaled.GetSafeHandle() ? dc.SelectObject(&theApp.m_fontUIScaled) : nullptr;
            ptChar.x += dc.GetTextExtent(strText.Mid(nPrev, 1)).cx;
            if (pOld) dc.SelectObject(pOld);
        }
    }
    CRect rc;
    GetWindowRect(&rc);
    CPoint pt = ptChar;
    ClientToScreen(&pt);
    // Only the height is replaced: x stays at the caret, so the click lands under or over it, 4
    // pixels beyond the editor.
    pt.y = bDown ? rc.bottom + 4 : rc.top - 4;
    pGrid->ScreenToClient(&pt);
    ClickIntoGrid(pt);
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    try {
        // Undo and redo act on the design: the keys only, never a message whose flags happen
        // to read 'Z' or 'Y'.
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'Z' || pMsg->wParam == 'Y') && GetKeyState(VK_CONTROL) < 0) {
            // When a track cell's editor has the focus, this also runs OnFocusLost, which hides
            // it.
            if (CNembraView* pView = GetDesignView()) pView->SetFocus();
            return CEdit::PreTranslateMessage(pMsg);
        }
        if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN && IsTrackField()) {
            if (pMsg->wParam == VK_TAB) {
                MoveToNextRow();
                // Stops the Tab here, so that dialog navigation does not move the focus as well.
                return TRUE;
            }
            int nStart = 0, nCaret = 0;
            GetSel(nStart, nCaret);
            const int nLine = LineFromChar(nCaret);
            if ((pMsg->wParam == VK_DOWN && nLine == GetLineCount() - 1) || (pMsg->wParam == VK_UP && nLine == 0))
                MoveToRowAcross(pMsg->wParam == VK_DOWN);
        }
        if (pMsg->hwnd == m_hWnd && pMsg->message == WM_CHAR && pMsg->wParam == 13) {
            // The break goes in by the write that follows, and only there: the edit does not
            // break the line itself, whatever its styles.
            int nEnd = 0;
            // Takes the start of the selection as the place for the break; WriteField, called
            // through OnUpdate, puts it in.
            GetSel(m_nBreakPos, nEnd);
            OnUpdate();
            return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    } catch (...) {
        ShowError(973);
        return FALSE;
    }
}
