/*
 * Ties the document, frame and view classes of one kind of document together by run-time class and
 * builds them on demand. The base template makes the objects and the links between them, while the
 * single-document template keeps at most one document and reuses it together with its frame. An
 * open goes through the document first, then the frame, then the content, and the views get their
 * first update last. AddDocument and RemoveDocument keep the document's back pointer and the
 * template's own pointer in step.
 */
#include "platform/app/DocTemplate.h"
#include "platform/app/Document.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass) return nullptr;
    CDocument* pDoc = DYNAMIC_DOWNCAST(CDocument, m_pDocClass->CreateObject());
    // AddDocument is virtual, so a single-document template also records the new document as its
    // only one here.
    if (pDoc) AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // With no frame class, or a class that is not a CFrameWnd, there is no frame and the caller
    // gets null.
    CFrameWnd* pFrame = m_pFrameClass ? DYNAMIC_DOWNCAST(CFrameWnd, m_pFrameClass->CreateObject()) : nullptr;
    if (!pFrame) return nullptr;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was never made frees itself here.
        if (!pFrame->m_hWnd) delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    pDocument->SetTitle("Untitled");
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified()
{
    CDocument* pDoc = GetFirstDocument();
    // With no document open there is nothing to ask about, so the answer is TRUE.
    return !pDoc || pDoc->SaveModified();
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession)
{
    if (CDocument* pDoc = GetFirstDocument()) pDoc->OnCloseDocument();
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        CDocument* p = m_pOnlyDoc;
        // Both links are cut before the delete, so while the document is being destroyed neither
        // side still points at the other.
        m_pOnlyDoc = nullptr;
        p->m_pDocTemplate = nullptr;
        delete p;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Only the held document clears the slot; removing some other document leaves the current one
    // in place.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDoc) {
        // When SaveModified answers FALSE the open stops here, with the present document and its
        // frame untouched.
        if (!pDoc->SaveModified()) return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        // The frame is found through the first view; a document without views gets a new frame
        // below.
        if (CView* v = pDoc->GetNextView(pos)) pFrame = v->GetParentFrame();
    } else {
        pDoc = CreateNewDocument();
        if (!pDoc) return nullptr;
    }
    if (!pFrame) {
        bCreated = TRUE;
        pFrame = CreateNewFrame(pDoc, nullptr);
        if (!pFrame) {
            delete pDoc;
            return nullptr;
        }
    }
    CWinApp* pApp = AfxGetApp();
    if (!lpszPathName || !*lpszPathName) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            // Only a frame made by this call is destroyed on failure; a reused one stays.
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
        pDoc->SetPathName(lpszPathName);
    }
    // The first frame made becomes the main window, and later ones don't replace it.
    if (bCreated && pApp && !pApp->m_pMainWnd) pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
