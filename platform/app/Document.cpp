/*
 * Ties a document to its views and its template, and carries it through new, save and close.
 * AddView and RemoveView keep the view list and each view's back pointer in step. A save runs from
 * SaveModified through DoFileSave and DoSave to OnSaveDocument, which returns FALSE here until a
 * derived class overrides it to write the file.
 */
#include "platform/app/Document.h"
#include "platform/app/DocTemplate.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"
#include "platform/window/Dialog.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views may outlive the document, so none keeps a pointer to it.
    for (CView* v : m_viewList) v->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CView* v : m_viewList) {
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    CString title = m_strPathName;
    // The later of the two separators counts: "C:\a/b.txt" gives n = 4 and the title "b.txt". With
    // neither, n is -1 and the whole path is the title.
    int n = std::max(title.ReverseFind('/'), title.ReverseFind('\\'));
    if (n >= 0) title = title.Mid(n + 1);
    SetTitle(title);
    if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString prompt = "Save changes to " + (m_strPathName.IsEmpty() ? m_strTitle : m_strPathName) + "?";
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    // A save that fails returns FALSE, so it stops the caller just as Cancel does.
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    return SaveModified();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The program's documents read their own files.
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    return FALSE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) return FALSE;
    if (!OnSaveDocument(path)) return FALSE;
    // The path changes only after the write succeeded; a failed save leaves the old one in place.
    if (bReplace) SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}

void CDocument::OnCloseDocument()
{
    BOOL bAutoDelete = m_bAutoDelete;
    // Held at FALSE while the frames go, so code that honours the flag cannot free the document
    // during the loop.
    m_bAutoDelete = FALSE;
    // A copy, because RemoveView would change m_viewList under the loop.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views) {
        if (CFrameWnd* f = v->GetParentFrame()) {
            if (f->m_hWnd) f->DestroyWindow();
        }
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end()) m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A POSITION is a 1-based index cast to a pointer, so null can mean the end: two views give 1,
    // 2, null.
    return m_viewList.empty() ? nullptr : (POSITION)(UINT_PTR)1;
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    size_t i = (size_t)(UINT_PTR)rPosition;
    if (i == 0 || i > m_viewList.size()) { rPosition = nullptr; return nullptr; }
    CView* v = m_viewList[i - 1];
    rPosition = i < m_viewList.size() ? (POSITION)(UINT_PTR)(i + 1) : nullptr;
    return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* v : m_viewList) {
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
    }
}
