#include "src/view/ObjectEditor.h"
#include "src/model/RichChild.h"
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include "src/core/NembraApp.h"
#include "platform/base/CRuntime.h"

void CObjectEditor::InsertText(const CString& strText)
{
    if (!m_pObject || strText.IsEmpty()) return;
    // The text holds one character per element; the caret stays inside it.
    INT_PTR nSize = m_pObject->m_arrText.GetSize();
    if (m_nCaret < 0) m_nCaret = 0;
    if (m_nCaret > nSize) m_nCaret = (int)nSize;
    for (int i = 0; i < strText.GetLength(); i++) {
        m_pObject->m_arrText.InsertAt(m_nCaret, CString(strText[i]));
        m_nCaret++;
    }
}

void CObjectEditor::RefreshObject(BOOL bRelayout, BOOL bLinked)
{
    // The layout of an edited object is made by the text layout, which keeps nothing between
    // calls yet; there is nothing cached to discard.
}

void CObjectEditor::SetObjectRect(CRichChild* pObject, int nLeft, int nTop, int nWidth, int nHeight)
{
    try {
        if (!m_pView) return;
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
        if (pObject->m_strType != "Cover") return;
        // A whole part: its objects move with it, and on the disc sheet they scale with it.
        const int nOldLeft = pObject->Left(), nOldTop = pObject->Top();
        const int nOldWidth = pObject->Width(), nOldHeight = pObject->Height();
        const int dx = nLeft - nOldLeft, dy = nTop - nOldTop;
        const BOOL bDisc = pObject->m_strPage == "1";
        double sx = nWidth != nOldWidth && nOldWidth != 0 ? (double)nWidth / nOldWidth : 0;
        double sy = nHeight != nOldHeight && nOldHeight != 0 ? (double)nHeight / nOldHeight : 0;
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
                    p->Left((int)((p->Left() - nLeft) * sx + pObject->Left()));
                    p->Width((int)(p->Width() * sx));
                }
                if (sy != 0) {
                    p->Top((int)((p->Top() - nTop) * sy + pObject->Top()));
                    p->Height((int)(p->Height() * sy));
                }
            } else if (p->m_strType == "Boundary") {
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

void CObjectEditor::SetSelection(int nStart, int nEnd)
{
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    m_nCaret = nEnd;
}

void CObjectEditor::DiscardLayout(CRichChild* pObject, BOOL bTracks)
{
    if (!pObject) return;
    pObject->m_arrCharRects.RemoveAll();
    pObject->m_arrCharRects2.RemoveAll();
    if (bTracks) pObject->m_arrTrackColumns.RemoveAll();
}

void CObjectEditor::FreeObjectData(CRichChild* pObject)
{
    if (!pObject) return;
    if (m_pObject == pObject) m_pObject = nullptr;
    pObject->ReleasePicture();
    DiscardLayout(pObject, TRUE);
}

void CObjectEditor::LeaveObject(CRichChild* pObject)
{
    if (pObject && m_pObject == pObject) m_pObject = nullptr;
}

void CObjectEditor::ResetCharState()
{
    // The editor keeps no pending character format between objects yet: nothing to reset.
}
