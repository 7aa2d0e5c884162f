#include "src/view/ObjectEditor.h"
#include "src/model/RichChild.h"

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
