/*
 * Manages the content a design view owns: it frees and resets objects, papers and undo steps,
 * builds the default parts of a new design and completes pictures that were decoded elsewhere.
 * Objects and papers are raw pointers owned by their arrays, while pictures are shared and
 * replaced rather than edited. CreateDefaultParts takes its geometry from GetInsertPaper and
 * GetDiscPaper, which add a built-in paper when none fits. Failures end in a message here instead
 * of an exception reaching the caller.
 */
#include "src/view/NembraView.h"
#include "platform/base/CRuntime.h"
#include "platform/base/File.h"
#include "platform/image/XImage.h"
#include "platform/window/Dialog.h"
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "src/core/ShowError.h"
#include "src/ui/MainFrame.h"
#include <cstdio>

namespace {

// A COLORREF stores blue, green and red from high byte to low; white reads the same in either
// order.
const COLORREF kWhite = 0xFFFFFF;

} // namespace

// An exception during set-up is reported and swallowed, so the view object still comes into being.
CNembraView::CNembraView()
{
    try {
        SetActiveLabelView(this);
        m_wndObjectEditor.m_pView = this;
        InitMetrics();
    } catch (...) {
        ShowError(654);
    }
}

CNembraView::~CNembraView()
{
    delete m_pOpenUndo;
    m_pOpenUndo = nullptr;
    TruncateUndoList(0, TRUE);
    DeleteLineBitmaps();
    DeletePartBitmaps();
    DeleteObjects();
    DeleteLabelPapers();
    // Another view may have registered itself since, so the registration is cleared only while it
    // still points here.
    if (GetActiveLabelView() == this)
        SetActiveLabelView(nullptr);
}

void CNembraView::ShowAlbumFieldInPanel(const CString& strFieldName)
{
    if (m_pMessageSink) m_pMessageSink->PanelFieldShown(strFieldName);
}

// The sink is told first because the message box is modal and returns only once the user closes
// it.
void CNembraView::ShowErrorMessage(const CString& strMessage)
{
    ReportMessage(strMessage);
    AfxMessageBox(strMessage, MB_OK | MB_ICONSTOP);
}

void CNembraView::ShowUserMessage(const CString& strMessage)
{
    ReportMessage(strMessage);
    ShowMessage(strMessage, 1);
}

// The selection holds indexes into m_arrObjects, so it has to be emptied together with the array.
void CNembraView::DeleteObjects()
{
    for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i)
        delete m_arrObjects[i];
    m_arrObjects.RemoveAll();
    m_arrSelection.clear();
}

// The two paper indexes keep their values; GetDiscPaper and GetInsertPaper check them against the
// list size before use.
void CNembraView::DeleteLabelPapers()
{
    for (INT_PTR i = 0; i < m_arrLabelPapers.GetSize(); ++i)
        delete m_arrLabelPapers[i];
    m_arrLabelPapers.RemoveAll();
}

// Label papers, zoom, current part and page, disc layout and case kind are not reset here.
void CNembraView::ResetView()
{
    try {
        m_bBlinkOn = FALSE;
        // KillTimer needs a window, and a view can be reset while it has none.
        if (m_hWnd) KillTimer(IDT_SELECTION_BLINK);
        m_bPartialPaint = FALSE;
        // The editor forgets caret and selection and frees every object of the design.
        m_wndObjectEditor.FreeAllObjects();
        delete m_pOpenUndo;
        m_pOpenUndo = nullptr;
        m_nUndoNesting = 0;
        TruncateUndoList(0, TRUE);
        m_nUndoPos = -1;
        m_arrHitList.RemoveAll();
        m_arrHitExclude.RemoveAll();
        // The cast gives null when the parent is missing or is another kind of frame, and the
        // choice is then left alone.
        if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame()))
            pFrame->m_nDiscChoice = 1;
        m_bUndoEnabled = TRUE;
        m_bCalibrationMode = FALSE;
        m_strMouseMode = "";
        m_vecPropertyRows.clear();
        m_vecTextRows.clear();
        m_arrOldImages.clear();
        m_arrOldImageData.clear();
        m_arrOldImageSizes.clear();
        m_nPictureCounter = 0;
        for (CRect& rc : m_rcHandles) rc.SetRectEmpty();
        m_ptViewportOrg = CPoint(0, 0);
    } catch (...) {
        ShowError(18);
    }
}

// Names are compared exactly and the lowest index wins when two objects share one; null entries
// are skipped.
CRichChild* CNembraView::FindObject(const CString& strName)
{
    for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i)
        if (m_arrObjects[i] && m_arrObjects[i]->m_strName == strName)
            return m_arrObjects[i];
    return nullptr;
}

// nStep records the stage reached, so the message for an unexpected exception can tell where it
// happened. A null object returns FALSE without any message.
BOOL CNembraView::LoadObjectImage(CRichChild* pObject, const CString& strPath)
{
    int nStep = 0;
    try {
        if (!pObject)
            return FALSE;
        if (!pObject->m_pImage || !pObject->m_pImage->IsValid()) {
            pObject->ReleasePicture();
            // A file that is there but cannot be opened (a folder, no right to read it) is as
            // good as gone; only one that opens holds a picture of an unknown format.
            CFile file;
            const BOOL bOpens = file.Open(strPath, CFile::modeRead | CFile::typeBinary);
            ShowUserMessage(bOpens ? "Invalid image format." : "The image file has been moved or deleted");
            return FALSE;
        }
        nStep = 1;
        if (pObject->m_pImage->AlphaIsValid()) {
            // A picture is never changed once made: the flattened one replaces it.
            auto pFlat = std::make_shared<CxImage>(*pObject->m_pImage);
            // Flattening works on a copy because m_pImage may be shared; other holders keep the
            // picture with its alpha.
            pFlat->AlphaFlatten(kWhite);
            pObject->m_pImage = std::move(pFlat);
        }
        nStep = 2;
        if (CNembraApp::GetImageFormat(strPath) == IMAGE_JPG) {
            auto pData = std::make_shared<std::vector<BYTE>>();
            BOOL bRead = FALSE;
            try {
                CFile file;
                if (file.Open(strPath, CFile::modeRead | CFile::typeBinary)) {
                    ULONGLONG nLength = file.GetLength();
                    // An empty file counts as unreadable, and the upper bound keeps the length
                    // within the UINT that Read takes.
                    if (nLength > 0 && nLength < 0x7FFFFFFF) {
                        pData->resize((size_t)nLength);
                        // A short read counts as a failure, so partial JPEG bytes are never
                        // stored.
                        bRead = file.Read(pData->data(), (UINT)nLength) == (UINT)nLength;
                    }
                }
            } catch (const CException&) {
                // Caught here so that a file error takes the same path as a failed open: the
                // picture is released and the user is told.
                bRead = FALSE;
            }
            if (!bRead) {
                pObject->ReleasePicture();
                ShowUserMessage("Error: The image file has been moved.");
                return FALSE;
            }
            pObject->SetImageData(std::move(pData));
        }
        // Past the JPEG bytes (stage 3) to the end (stage 4) nothing is left that can fail.
        return TRUE;
    } catch (...) {
        ShowErrorMessage(StepErrorText(863, nStep));
        return FALSE;
    }
}

// An index within the list is trusted as it is; otherwise the first paper of kind 0 is taken and
// its index remembered. With an empty list a built-in disc paper is added at index 0, so the next
// call returns it at once.
CLabelDim* CNembraView::GetDiscPaper()
{
    if (m_nDiscPaper >= 0 && m_nDiscPaper < m_arrLabelPapers.GetSize())
        return m_arrLabelPapers[m_nDiscPaper];
    for (INT_PTR i = 0; i < m_arrLabelPapers.GetSize(); ++i)
        if (m_arrLabelPapers[i]->m_nKind == 0) { m_nDiscPaper = (int)i; return m_arrLabelPapers[i]; }
    auto* pPaper = new CLabelDim;
    MakeBuiltInPaper(pPaper, "Disc");
    // The list owns the new paper from here on, and DeleteLabelPapers frees it.
    m_nDiscPaper = (int)m_arrLabelPapers.Add(pPaper);
    return pPaper;
}

// Works like GetDiscPaper with kind 2 for "DVD" and 1 for any other case. An index within the list
// is returned without comparing its kind, so a change of case kind must also update
// m_nInsertPaper.
CLabelDim* CNembraView::GetInsertPaper()
{
    const int nKind = m_strCaseKind == "DVD" ? 2 : 1;
    if (m_nInsertPaper >= 0 && m_nInsertPaper < m_arrLabelPapers.GetSize())
        return m_arrLabelPapers[m_nInsertPaper];
    for (INT_PTR i = 0; i < m_arrLabelPapers.GetSize(); ++i)
        if (m_arrLabelPapers[i]->m_nKind == nKind) { m_nInsertPaper = (int)i; return m_arrLabelPapers[i]; }
    auto* pPaper = new CLabelDim;
    MakeBuiltInPaper(pPaper, nKind == 2 ? "DVD" : "Jewel");
    m_nInsertPaper = (int)m_arrLabelPapers.Add(pPaper);
    return pPaper;
}

// Appends to m_arrObjects without clearing it, so the caller starts from an empty design. If an
// exception interrupts it, the parts already added stay.
void CNembraView::CreateDefaultParts()
{
    try {
        m_strCurPage = "1";
        m_strCurPart = "Disc 1";
        m_albumInfo.m_strPage = m_strCurPage;
        m_albumInfo.m_strPart = m_strCurPart;
        m_albumInfo.m_strDiscLayout = m_strDiscLayout;
        m_albumInfo.m_strCaseKind = m_strCaseKind;
        // Must come before GetInsertPaper below, which would otherwise return the paper of the
        // previous index whatever its kind.
        MatchInsertPaperToCase();
        m_nZoom = 6;
        m_albumInfo.m_nZoom = 6;
        SetSampleAlbumFields();

        const CLabelDim I = *GetInsertPaper();
        const CLabelDim D = *GetDiscPaper();
        // The array owns each object; the returned pointer only lets the caller set more on it.
        // The order of the calls becomes the z-order.
        auto add = [&](const char* pszName, const char* pszType, const char* pszPart, const CString& strPage,
                       int l, int t, int w, int h, bool bWhite) {
            auto* p = new CRichChild;
            p->m_strName = pszName;
            p->m_strType = pszType;
            p->m_strPart = pszPart;
            p->m_strPage = strPage;
            p->Left(l);
            p->Top(t);
            p->Width(w);
            p->Height(h);
            if (bWhite)
                p->m_arrColors.Add(&kWhite);
            m_arrObjects.Add(p);
            return p;
        };
        const CString s1 = IntToText(I.m_nPage1), s2 = IntToText(I.m_nPage2);
        CRichChild* pFront = add("Front Cover", "Cover", "Front Cover", s1, I.m_nLeft1, I.m_nTop1, I.m_nWidth1, I.m_nHeight1, true);
        pFront->m_bFolded = I.m_bFolded;
        // A folded cover has its inside on the left half of the same area: left 100, width 2400
        // gives an inside at 100, 1200 wide. Unfolded, the inside is a full-width panel to the
        // left: left 1300, width 1200 puts it at 100.
        if (I.m_bFolded)
            add("Front Cover (Inside)", "Boundary", "Front Cover", s1, I.m_nLeft1, I.m_nTop1, I.m_nWidth1 / 2, I.m_nHeight1, true);
        else
            add("Front Cover (Inside)", "Boundary", "Front Cover", s1, I.m_nLeft1 - I.m_nWidth1, I.m_nTop1, I.m_nWidth1, I.m_nHeight1, true);
        CRichChild* pBack = add("Back Cover", "Cover", "Back Cover", s2, I.m_nLeft2, I.m_nTop2, I.m_nWidth2, I.m_nHeight2, true);
        pBack->m_nSpineWidth = I.m_nTabWidth;
        add("Left Tab", "Boundary", "Back Cover", s2, I.m_nLeft2, I.m_nTop2, I.m_nTabWidth, I.m_nHeight2, true);
        // Aligned to the right edge of the back cover: left 100, width 5900 and tab 250 give 5750.
        add("Right Tab", "Boundary", "Back Cover", s2, I.m_nLeft2 + I.m_nWidth2 - I.m_nTabWidth, I.m_nTop2, I.m_nTabWidth, I.m_nHeight2, true);
        // Pages 2 and 3 are the insert paper's two sheets, while page 1 below is the first sheet
        // of the disc paper.
        add("Page 2", "Page", "", "2", 0, 0, I.m_sizePage1.cx, I.m_sizePage1.cy, false);
        add("Page 3", "Page", "", "3", 0, 0, I.m_sizePage2.cx, I.m_sizePage2.cy, false);
        add("Page 1", "Page", "", "1", 0, 0, D.m_sizePage1.cx, D.m_sizePage1.cy, false);
        const int nDiscPosition = theApp.m_settings.m_nDiscPosition;
        // Setting 1 puts Disc 1 in the first place whatever the layout, and 3 does so only for
        // "Single". With 3 and "Double", Disc 1 gets item2 and Disc 2 gets item1.
        const bool bFirstPlace = nDiscPosition == 1 || (nDiscPosition == 3 && m_strDiscLayout == "Single");
        struct Item { int l, t, w, h; } item1{D.m_nLeft1, D.m_nTop1, D.m_nWidth1, D.m_nHeight1},
                                        item2{D.m_nLeft2, D.m_nTop2, D.m_nWidth2, D.m_nHeight2};
        const Item& d1 = bFirstPlace ? item1 : item2;
        const Item& d2 = bFirstPlace ? item2 : item1;
        add("Disc 1", "Cover", "Disc 1", "1", d1.l, d1.t, d1.w, d1.h, true)->TextMargin(50);
        add("Disc 2", "Cover", "Disc 2", "1", d2.l, d2.t, d2.w, d2.h, true)->TextMargin(50);
    } catch (...) {
        ShowErrorMessage("Error 44");
    }
}
