// The editor as a window: its timers, the paint phases of the renderer, letting go of an
// object, re-layout after an edit, freeing objects and the tip about the last track.
#include "src/view/ObjectEditor.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "src/core/MessageDlg.h"
#include "src/core/ShowError.h"
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "platform/base/CRuntime.h"
#include "platform/window/Messages.h"

// Ties the editing state to the view's life: timers, rendering, edits and the freeing of objects
// all pass through here. Caret and selection exist as inverted pixels in the part bitmaps plus a
// record of what is inverted, so each path that redraws, leaves or frees an object must bring both
// into line. An edit ends in RefreshObject, which drops the old layout and repaints; the renderer
// then calls OnPaintPhase to put the marks back. The caret timer is started and stopped by the
// drawing code and ends itself once there is nothing to blink.
BEGIN_MESSAGE_MAP(CObjectEditor, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CRichChild* CObjectEditor::GetCurrentObject()
{
    try {
        return m_pView ? m_pView->GetSelectedObject() : nullptr;
    } catch (...) {
        ShowError(810);
        return nullptr;
    }
}

CRichChild* CObjectEditor::FindObjectByName(const CString& strName)
{
    try {
        return m_pView ? m_pView->FindObject(strName) : nullptr;
    } catch (...) {
        ShowError(811);
        return nullptr;
    }
}

void CObjectEditor::StartCaret()
{
    // Setting a timer whose ID is already running replaces it, so repeated calls give no second
    // timer but begin the 500 ms anew.
    if (m_hWnd) SetTimer(IDT_CARET, 500, nullptr);
}

void CObjectEditor::StopCaret()
{
    if (m_hWnd) KillTimer(IDT_CARET);
}

void CObjectEditor::OnTimer(UINT_PTR nIDEvent)
{
    try {
        switch (nIDEvent) {
        case IDT_CARET: {
            CRichChild* pObject = GetCurrentObject();
            // The timer stops itself when its object is gone; the next DrawCaret with a caret
            // starts it again.
            if (!m_pView || !m_pView->m_hWnd || !pObject || !pObject->IsTextKind()) {
                StopCaret();
                return;
            }
            if (m_nSelStart != m_nSelEnd || m_nSelStart < 0) {
                StopCaret();
                return;
            }
            // A caret shown is erased, one hidden drawn; never while the button drags a selection.
            const BOOL bShown = m_nSelStart < m_arrCharState.GetSize() && m_arrCharState[m_nSelStart] != 0;
            // GetKeyState is negative while the button is held. The other branch then runs, and a
            // caret already lit stays lit, because DrawCaret skips elements whose state does not
            // change.
            if (bShown && GetKeyState(VK_LBUTTON) >= 0) DrawCaret(nullptr, TRUE, TRUE);
            else DrawCaret(nullptr, FALSE, TRUE);
            break;
        }
        case IDT_TRACK_TIP:
            // A window timer repeats until killed. It must go before the tip opens, because the
            // message loop of the modal box would deliver it again.
            KillTimer(IDT_TRACK_TIP);
            ShowLastTrackTip();
            break;
        case IDT_FULL_REDRAW:
            KillTimer(IDT_FULL_REDRAW);
            if (m_pView) m_pView->RepaintObject(nullptr, TRUE);
            break;
        case IDT_IMAGE_RENDER:
            OnImageRenderTimer();
            break;
        default:
            break;
        }
    } catch (...) {
        ShowError(785);
    }
}

void CObjectEditor::OnPaintPhase(int nStage)
{
    try {
        if (nStage == 1044) {
            StopCaret();
            // The frame is forgotten, not erased: its pixels went with the cleared bitmap, and
            // inverting there now would draw it.
            m_nFrameRow = -1;
            return;
        }
        if (nStage != 1045) return;
        CRichChild* pObject = GetCurrentObject();
        if (!pObject || !pObject->IsTextKind()) return;
        // The bitmaps were drawn anew: the marks are put back into them.
        ResetCharState();
        SetSelection(m_nSelStart, m_nSelEnd);
        // No repaint is asked for, since this runs inside the renderer's own pass.
        DrawCaret(pObject, FALSE, FALSE);
    } catch (...) {
        ShowError(779);
    }
}

void CObjectEditor::LeaveObject(CRichChild* pObject)
{
    try {
        if (!pObject || !pObject->IsTextKind()) return;
        m_nStartRow = -1;
        DrawCaret(pObject, TRUE, FALSE);
        // This must follow DrawCaret, which starts the timer again even when it only clears.
        StopCaret();
        m_nSelStart = m_nSelEnd = 0;
    } catch (...) {
        ShowError(815);
    }
}

void CObjectEditor::RefreshObject(BOOL bLinked, BOOL bRepaint)
{
    try {
        // The column kept for Up and Down belongs to the old layout.
        m_nCaretX = -1;
        CRichChild* pObject = GetCurrentObject();
        if (!m_pView || !pObject || !pObject->IsTextKind()) return;
        // A re-layout after each keystroke is quick; the wait cursor would only flicker.
        m_pView->m_bWaitCursor = FALSE;
        if (bLinked && pObject->m_bLinkText) {
            CTypedPtrArray<CObArray, CRichChild*> arr;
            SelectedObjects(arr);
            for (INT_PTR i = 0; i < arr.GetSize(); ++i) DiscardLayout(arr[i], TRUE);
            if (bRepaint) {
                m_pView->RepaintObject(pObject, TRUE);
                // Copies on other pages are not repainted, but their layout is already dropped.
                for (INT_PTR i = 0; i < arr.GetSize(); ++i)
                    if (arr[i] != pObject && arr[i]->m_strPage == m_pView->m_strCurPage)
                        m_pView->RepaintObject(arr[i], FALSE);
            }
        } else {
            // Only the character boxes go here; the track cells stay, unlike in the linked case.
            DiscardLayout(pObject, FALSE);
            if (bRepaint) m_pView->RepaintObject(pObject, TRUE);
        }
        UpdateFormatToolbar();
        m_pView->m_bWaitCursor = TRUE;
        // Going through the timer lets this edit return to its caller before the modal box opens.
        if (m_bTipPending && m_hWnd) SetTimer(IDT_TRACK_TIP, 100, nullptr);
    } catch (...) {
        if (m_pView) m_pView->m_bWaitCursor = TRUE;
        ShowError(788);
    }
}

void CObjectEditor::ShowLastTrackTip()
{
    try {
        // Off is the starting value, so each way of closing the box other than result 1 leaves the
        // tip off.
        theApp.m_settings.m_bHelpTrack = 0;
        m_bTipPending = 0;
        theApp.m_strMsgText = "There must be at least one track.\r\nTo completely delete this object, "
                              "right-mouse click and select 'Delete Object'.";
        theApp.m_nMsgIcon = 4;
        theApp.m_strMsgButtons = "OK`";
        theApp.m_bMsgDontShow = 1;
        theApp.m_strMsgTitle = " Vintrello Tip:";
        CMessageDlg dlg;
        // 1: the box left unticked, so the tip comes again next time; 4: not again.
        if (dlg.DoModal() == 1) theApp.m_settings.m_bHelpTrack = 1;
    } catch (...) {
        ShowError(823);
    }
}

void CObjectEditor::SetObjectRect(CRichChild* pObject, int nLeft, int nTop, int nWidth, int nHeight)
{
    try {
        if (!m_pView) return;
        // Without an object the first selected index is used, and only when it lies inside the
        // object array.
        if (!pObject && !m_pView->m_arrSelection.empty()) {
            const int nIndex = m_pView->m_arrSelection[0];
            if (nIndex >= 0 && nIndex < m_pView->m_arrObjects.GetSize()) pObject = m_pView->m_arrObjects[nIndex];
        }
        if (!pObject) return;
        if (pObject->IsTextKind() || pObject->m_strType == "Image") {
            if (nLeft) pObject->Left(nLeft);
            if (nTop) pObject->Top(nTop);
            if (nWidth) pObject->Width(nWidth);
            if (nHeight) pObject->Height(nHeight);
            DiscardLayout(pObject, TRUE);
            return;
        }
        // For a part a 0 is no "leave as is": all four values are applied as given.
        if (pObject->m_strType != "Cover") return;
        // A whole part: its objects move with it, and on the disc sheet they scale with it.
        const int nOldLeft = pObject->Left(), nOldTop = pObject->Top();
        const int nOldWidth = pObject->Width(), nOldHeight = pObject->Height();
        const int dx = nLeft - nOldLeft, dy = nTop - nOldTop;
        const BOOL bDisc = pObject->m_strPage == "1";
        // A factor of 0 means no scaling. A width going from 200 to 300 gives 1.5; an unchanged or
        // zero old width gives 0.
        double sx = nWidth != nOldWidth && nOldWidth != 0 ? (double)nWidth / nOldWidth : 0;
        double sy = nHeight != nOldHeight && nOldHeight != 0 ? (double)nHeight / nOldHeight : 0;
        // The disc takes the width's factor both ways, so a change of height alone scales nothing.
        if (bDisc) sy = sx;
        pObject->Left(nLeft);
        pObject->Top(nTop);
        pObject->Width(nWidth);
        pObject->Height(nHeight);
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_pView->m_arrObjects[i];
            if (!p || p == pObject || p->m_strPart != pObject->m_strPart || p->m_strType == "Cover") continue;
            p->m_strPage = pObject->m_strPage;
            if (pObject->m_strPart == "Front Cover") DiscardLayout(p, TRUE);
            p->Left(p->Left() + dx);
            p->Top(p->Top() + dy);
            if (bDisc) {
                DiscardLayout(p, TRUE);
                if (sx != 0) {
                    // The object was shifted above, so its distance from the new corner is the old
                    // distance, which is now scaled. With the part going from left 100, width 200
                    // to left 120, width 300, an object at 150 is first moved to 170, then to (170
                    // - 120) * 1.5 + 120 = 195.
                    p->Left((int)((p->Left() - nLeft) * sx + pObject->Left()));
                    p->Width((int)(p->Width() * sx));
                }
                if (sy != 0) {
                    p->Top((int)((p->Top() - nTop) * sy + pObject->Top()));
                    p->Height((int)(p->Height() * sy));
                }
            } else if (p->m_strType == "Boundary") {
                // Boundaries are not scaled but derived from the part's new size. On a back cover
                // at left 10, width 150 and spine 6, the right tab starts at 154.
                p->Height(pObject->Height());
                if (pObject->m_strPart == "Back Cover") {
                    p->Width(pObject->m_nSpineWidth);
                    if (p->m_strName == "Right Tab")
                        p->Left(pObject->Left() + pObject->Width() - pObject->m_nSpineWidth);
                } else if (pObject->m_strPart == "Front Cover") {
                    p->Width(pObject->Width() / 2);
                }
            }
        }
    } catch (...) {
        ShowError(790);
    }
}

void CObjectEditor::DiscardLayout(CRichChild* pObject, BOOL bWithCells)
{
    try {
        if (!pObject || !pObject->IsTextKind()) return;
        // While the boxes are gone DrawCaret returns without drawing, because it finds no
        // elements.
        pObject->m_arrCharRects.RemoveAll();
        pObject->m_arrCharRects2.RemoveAll();
        if (bWithCells) pObject->m_arrTrackColumns.RemoveAll();
    } catch (...) {
        ShowError(803);
    }
}

void CObjectEditor::FreeObjectData(CRichChild* pObject)
{
    int nStep = 0;
    try {
        // A null entry is passed over, so the array may hold gaps.
        if (!pObject) return;
        nStep = 1;
        DiscardLayout(pObject, TRUE);
        nStep = 2;
        pObject->m_arrText.RemoveAll();
        pObject->m_arrUnderline.RemoveAll();
        nStep = 3;
        pObject->m_arrColors.RemoveAll();
        pObject->m_arrFonts.RemoveAll();
        nStep = 4;
        if (pObject->m_strType == "Image") pObject->ReleasePicture();
        nStep = 5;
        // The caller's pointer is dead from here on; whoever holds it in a list must drop it, as
        // FreeAllObjects does after its loop.
        delete pObject;
    } catch (...) {
        ShowError(819, nStep);
    }
}

void CObjectEditor::FreeAllObjects()
{
    try {
        StopCaret();
        m_nFrameRow = -1;
        m_nCaretX = -1;
        m_nSelStart = m_nSelEnd = 0;
        m_nShownStart = m_nShownEnd = -2;
        m_nStartRow = m_nEndRow = m_nStartCol = m_nEndCol = 0;
        m_arrCharState.RemoveAll();
        if (!m_pView) return;
        // The selection holds indices into the object array, so it is emptied before the objects
        // behind them are freed.
        m_pView->m_arrSelection.clear();
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) FreeObjectData(m_pView->m_arrObjects[i]);
        m_pView->m_arrObjects.RemoveAll();
    } catch (...) {
        ShowError(802);
    }
}

