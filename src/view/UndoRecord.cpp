/*
 * Keeps the before and after snapshots of one undo step and notes which per-character arrays each
 * snapshot really holds. GetSnapshot is the way in: it reuses what FindSnapshot returns, or adds a
 * blank snapshot to the list for that direction. MarkArray and HasArray share one set of string
 * keys, so marks live apart from the snapshots and are tied to them only by direction and name.
 * FreeSnapshots must therefore empty both together.
 */
#include "src/view/UndoRecord.h"

namespace {

// For bNext TRUE, array "Text" and name "Title" the key is "nText", the byte 1, then "Title"; the
// separator keeps array and name from running together.
std::string ArrayKey(BOOL bNext, const CString& strName, const char* pszArray)
{
    return std::string(bNext ? "n" : "p") + pszArray + '\x01' + strName.Std();
}

} // namespace

CUndoRecord::~CUndoRecord()
{
    FreeSnapshots();
}

CRichChild* CUndoRecord::FindSnapshot(BOOL bNext, const CString& strName)
{
    CTypedPtrArray<CObArray, CRichChild*>& arr = bNext ? m_arrNext : m_arrPrev;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i] && arr[i]->m_strName == strName) return arr[i];
    return nullptr;
}

CRichChild* CUndoRecord::GetSnapshot(BOOL bNext, const CRichChild& object)
{
    if (CRichChild* p = FindSnapshot(bNext, object.m_strName)) return p;
    auto* p = new CRichChild;
    p->m_strName = object.m_strName;
    p->m_strPart = object.m_strPart;
    p->m_strPage = object.m_strPage;
    p->m_strType = object.m_strType;
    p->m_strImagePath = object.m_strImagePath;
    // A field left out of this list would keep its constructor's value and pass for a recorded
    // one.
    for (int* pn : {&p->m_nLeft, &p->m_nTop, &p->m_nWidth, &p->m_nHeight, &p->m_bLinkText, &p->m_bAspectRatio,
                    &p->m_bAutoFit, &p->m_bBackground, &p->m_nTextMargin, &p->m_nHue, &p->m_nSaturation,
                    &p->m_nLightness, &p->m_nUndoDiscPosition})
        *pn = UNDO_NOT_RECORDED;
    (bNext ? m_arrNext : m_arrPrev).Add(p);
    return p;
}

void CUndoRecord::MarkArray(BOOL bNext, const CString& strName, const char* pszArray)
{
    m_setArrays.insert(ArrayKey(bNext, strName, pszArray));
}

BOOL CUndoRecord::HasArray(BOOL bNext, const CString& strName, const char* pszArray) const
{
    return m_setArrays.count(ArrayKey(bNext, strName, pszArray)) != 0;
}

void CUndoRecord::MarkAllArrays(BOOL bNext, const CString& strName)
{
    for (const char* psz : {"Text", "Underline", "Color", "Font"}) MarkArray(bNext, strName, psz);
}

void CUndoRecord::FreeSnapshots()
{
    for (CTypedPtrArray<CObArray, CRichChild*>* pArr : {&m_arrPrev, &m_arrNext}) {
        for (INT_PTR i = 0; i < pArr->GetSize(); ++i) {
            // The picture must be released while the object still exists; the delete below accepts
            // null entries.
            if (CRichChild* p = (*pArr)[i]) p->ReleasePicture();
            delete (*pArr)[i];
        }
        pArr->RemoveAll();
    }
    m_arrPrevOrder.RemoveAll();
    m_arrNextOrder.RemoveAll();
    // Marks left behind would make a later snapshot of the same name claim arrays it never
    // recorded.
    m_setArrays.clear();
}
