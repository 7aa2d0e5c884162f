// The clipboard commands of the design view: text of the edited object, whole objects in the
// program's own format, pictures as packed bitmaps, and Delete Object.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/ui/MainFrame.h"
#include "platform/image/XImage.h"
#include "platform/window/Clipboard.h"
#include "platform/window/CmdTarget.h"
#include <cstring>

namespace {

// Puts bytes on the open clipboard in a block of exactly their size.
void PutBlock(UINT uFormat, const void* pBytes, size_t nSize)
{
    // SetClipboardData needs a movable block. The caller must already hold the clipboard open and
    // have emptied it.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!h) return;
    if (void* p = GlobalLock(h)) {
        // An empty buffer may have a null pointer, so the copy is skipped at size zero.
        if (nSize) std::memcpy(p, pBytes, nSize);
        GlobalUnlock(h);
    }
    // Once accepted, the block belongs to the system and must not be freed here; only a refused
    // one is still ours.
    if (!SetClipboardData(uFormat, h)) GlobalFree(h);
}

// The bytes of a format, with the clipboard opened and closed around the read; FALSE when it
// cannot be opened or does not offer the format.
BOOL TakeBlock(HWND hWnd, UINT uFormat, std::vector<BYTE>& bytes)
{
    if (!OpenClipboard(hWnd)) return FALSE;
    // The handle stays the clipboard's property: it is not freed, and its bytes are copied out
    // before the clipboard closes.
    HGLOBAL h = GetClipboardData(uFormat);
    const BYTE* p = h ? (const BYTE*)GlobalLock(h) : nullptr;
    if (p) {
        // GlobalSize can be larger than the size the writer asked for, so readers must find the
        // end of the data themselves, as OnEditPaste does with the zero.
        bytes.assign(p, p + GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    // The pointer is only compared here; after CloseClipboard its memory must no longer be read.
    return p != nullptr;
}

// The clipboard held open for one command, closed however the command ends.
class CClipboardOpen
{
public:
    explicit CClipboardOpen(HWND hWnd) : m_bOpen(OpenClipboard(hWnd)) {}
    ~CClipboardOpen() { if (m_bOpen) CloseClipboard(); }
    // A copy would close the clipboard a second time.
    CClipboardOpen(const CClipboardOpen&) = delete;
    CClipboardOpen& operator=(const CClipboardOpen&) = delete;
    BOOL IsOpen() const { return m_bOpen; }
private:
    BOOL m_bOpen;
};

// The selected characters of a track list, cell after cell: the selected parts of one track's
// number, title and time follow each other, and when the selection spans rows each track that
// gave text ends with a line, except the list's last track.
CString SelectedTrackText(const CRichChild* pObject, const CWordArray& arrCharState, BOOL bSpansRows)
{
    // The text array and the state array run in parallel, one entry per character, with state 2
    // meaning selected. TEXT_END_MARK closes each cell and is never copied itself.
    CString strText;
    int nColumn = 1;
    BOOL bRowText = FALSE;
    const INT_PTR nElements = pObject->m_arrText.GetSize();
    for (INT_PTR i = 0; i < arrCharState.GetSize() && i < nElements; ++i) {
        const CString& x = pObject->m_arrText[i];
        if (x == CString(TEXT_END_MARK)) {
            nColumn++;
            // The list's last mark leaves the loop before a line end can be added, so the text
            // does not finish with an empty line.
            if (i + 1 == nElements) break;
            // The third mark closes the track: the count goes from 1 to 4 and starts again. With
            // the selection spanning rows, the cells 1, Intro and 3:05 of a track that is not the
            // last give "1Intro3:05" and a line end.
            if (nColumn == 4) {
                nColumn = 1;
                // A track without selected characters adds no blank line.
                if (bRowText && bSpansRows) {
                    strText += "\r\n";
                    bRowText = FALSE;
                }
            }
        } else if (arrCharState[i] == 2) {
            // Line breaks are held as a lone carriage return, while clipboard text uses the CR LF
            // pair.
            strText += x == "\r" ? CString("\r\n") : x;
            bRowText = TRUE;
        }
    }
    return strText;
}

BOOL IsPart(const CRichChild* pObject)
{
    return pObject->m_strType == "Cover" || pObject->m_strType == "Page" || pObject->m_strType == "Boundary";
}

} // namespace

std::unique_ptr<CRichChild> CNembraView::ReadObjectRecord(const BYTE* pBytes, size_t nSize)
{
    // The upper limit keeps the cast to UINT below from losing part of the size.
    if (!pBytes || nSize == 0 || nSize > 0x7FFFFFFF) return nullptr;
    auto pObject = std::make_unique<CRichChild>();
    try {
        CMemFile file(pBytes, (UINT)nSize);
        CArchive ar(&file, CArchive::load);
        ar.m_nDesignVersion = 0;            // the current form, whatever design is open
        pObject->Serialize(ar);
        ar.Close();
    } catch (...) {
        // The clipboard can hold bytes that do not form a valid record. A throw while loading ends
        // here as a null result, and the unique_ptr frees the half-read object.
        return nullptr;
    }
    // Only texts and track lists are put; anything else is not the program's record.
    if (!pObject->IsTextKind()) return nullptr;
    return pObject;
}

void CNembraView::OnEditCopy()
{
    try {
        CRichChild* pObject = GetSelectedObject();
        if (!pObject || !pObject->IsTextKind()) return;
        CClipboardOpen clipboard(m_hWnd);
        if (!clipboard.IsOpen()) return;
        // Emptying also makes this window the clipboard's owner, and it has to come before the new
        // data is put.
        EmptyClipboard();
        CopyTextToClipboard(pObject);
    } catch (...) {
        ShowError(67);
    }
}

// Expects the clipboard to be open and emptied by the caller, as OnEditCopy does; it only adds the
// text.
void CNembraView::CopyTextToClipboard(CRichChild* pObject)
{
    try {
        if (!pObject) return;
        const CString strWhole = pObject->GetText();
        CString strText;
        if (pObject->m_strType == "Text") {
            int nStart = 0, nEnd = 0;
            m_wndObjectEditor.GetSelection(nStart, nEnd);
            const int nLength = strWhole.GetLength();
            // The selection can come back with its ends reversed, so they are swapped and then
            // clamped to the text. A selection of 7 to 3 in a text of 5 characters copies
            // positions 3 and 4.
            if (nStart > nEnd) std::swap(nStart, nEnd);
            if (nStart < 0) nStart = 0;
            if (nEnd > nLength) nEnd = nLength;
            for (int i = nStart; i < nEnd; ++i) {
                const char ch = strWhole[i];
                if (ch == TEXT_END_MARK) continue;
                if (ch == '\r') strText += "\r\n";
                else strText += ch;
            }
        } else if (pObject->m_strType == "Track") {
            // For a track list the selection is read from the editor's per-character states, and
            // differing start and end rows ask for line ends between tracks.
            strText = SelectedTrackText(pObject, m_wndObjectEditor.m_arrCharState,
                                        m_wndObjectEditor.m_nStartRow != m_wndObjectEditor.m_nEndRow);
        } else {
            return;
        }
        // CF_TEXT must end with a zero, so the block is one byte longer than the text.
        PutBlock(CF_TEXT, strText.GetString(), (size_t)strText.GetLength() + 1);
    } catch (...) {
        ShowError(658);
    }
}

void CNembraView::OnEditCut()
{
    try {
        CRichChild* pObject = GetSelectedObject();
        if (!pObject || !pObject->IsTextKind()) return;
        // The copy has to run while the selected characters still exist. It lies outside the undo
        // record because it changes nothing in the design.
        OnEditCopy();
        BeginUndoRecord();
        m_wndObjectEditor.CutText(TRUE, TRUE);
        EndUndoRecord();
    } catch (...) {
        ShowError(68);
    }
}

void CNembraView::OnEditPaste()
{
    try {
        CRichChild* pObject = GetSelectedObject();
        if (!pObject || !pObject->IsTextKind() || !IsClipboardFormatAvailable(CF_TEXT)) return;
        std::vector<BYTE> bytes;
        if (!TakeBlock(m_hWnd, CF_TEXT, bytes)) return;
        // Up to the first zero and never past the block.
        CString strText;
        for (size_t i = 0; i < bytes.size() && bytes[i]; ++i) {
            const char ch = (char)bytes[i];
            // The reverse of copying: "a", CR, LF, "b" becomes "a", CR, "b". The size test keeps
            // the look-ahead inside the block when the CR is its last byte.
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                strText += '\r';
                ++i;
            } else if (ch == TEXT_END_MARK || ch == '\t') {
                // TEXT_END_MARK separates cells in the object's text, so a pasted one must not get
                // in; it turns into a space, as does a tab.
                strText += ' ';
            } else {
                strText += ch;
            }
        }
        BeginUndoRecord();
        m_wndObjectEditor.InsertText(strText);
        EndUndoRecord();
    } catch (...) {
        ShowError(69);
    }
}

void CNembraView::OnCopyObject()
{
    try {
        CRichChild* pObject = GetSelectedObject();
        if (!pObject) return;
        CClipboardOpen clipboard(m_hWnd);
        if (!clipboard.IsOpen()) return;
        EmptyClipboard();
        // Both helpers rely on the clipboard this command has opened and emptied.
        if (pObject->IsTextKind()) CopyObjectToClipboard(pObject);
        else if (pObject->m_strType == "Image") CopyImageToClipboard(pObject);
    } catch (...) {
        ShowError(1074);
    }
}

void CNembraView::CopyObjectToClipboard(CRichChild* pObject)
{
    if (!pObject || !pObject->IsTextKind()) return;
    // The copy carries its own characters and is never linked; the object keeps its link.
    const int bLinkText = pObject->m_bLinkText;
    try {
        // The object itself is serialized, so its flag is changed only for that moment. Both the
        // normal path and the catch block put it back, otherwise a copy would unlink the original.
        pObject->m_bLinkText = 0;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pObject->Serialize(ar);
            // Closing flushes the archive's buffer into the file; the length and data read below
            // would otherwise be incomplete.
            ar.Close();
        }
        pObject->m_bLinkText = bLinkText;
        PutBlock(theApp.m_cfObject, file.GetData(), (size_t)file.GetLength());
    } catch (...) {
        pObject->m_bLinkText = bLinkText;
        ShowError(659);
    }
}

void CNembraView::CopyImageToClipboard(CRichChild* pObject)
{
    try {
        // Like the other put helpers, this needs the clipboard open and emptied.
        if (!pObject || pObject->m_strType != "Image" || !pObject->m_pImage) return;
        CWaitCursor wait;
        std::vector<BYTE> dib;
        if (pObject->m_pImage->EncodeDib(dib)) PutBlock(CF_DIB, dib.data(), dib.size());
    } catch (...) {
        ShowError(660);
    }
}

void CNembraView::OnCutObject()
{
    try {
        OnCopyObject();
        // Deleting comes second because the copy reads the selected object, which the delete
        // frees. The delete makes its own undo step and refuses parts.
        OnDeleteObject();
    } catch (...) {
        ShowError(1073);
    }
}

void CNembraView::OnCopyImage()
{
    try {
        if (m_strThumbImagePath.IsEmpty()) return;
        {
            CWaitCursor wait;
            // A temporary object that never enters m_arrObjects; it exists so that
            // CopyImageToClipboard can be reused for a thumbnail.
            CRichChild picture;
            auto pImage = std::make_shared<CxImage>();
            pImage->Load(m_strThumbImagePath, CNembraApp::GetImageFormat(m_strThumbImagePath));
            picture.m_pImage = std::move(pImage);
            picture.m_strType = "Image";
            // The clipboard is emptied only after the picture has loaded, so a failure here keeps
            // its earlier contents.
            if (LoadObjectImage(&picture, m_strThumbImagePath)) {
                CClipboardOpen clipboard(m_hWnd);
                if (clipboard.IsOpen()) {
                    EmptyClipboard();
                    CopyImageToClipboard(&picture);
                }
            }
            picture.ReleasePicture();
        }
        m_strThumbImagePath.Empty();
    } catch (...) {
        // The path serves one command, so it is cleared after a failure too.
        m_strThumbImagePath.Empty();
        ShowError(656);
    }
}

void CNembraView::OnPasteObject()
{
    try {
        CRichChild* pPart = FindObject(m_strCurPart);
        // An x of -1 means there is no menu point. A real point arrives in screen pixels and is
        // converted in place to label units.
        if (m_ptContextMenu.x != -1) m_ptContextMenu = ScreenToLabel(m_ptContextMenu);
        if (!pPart) return;
        const int l = pPart->Left(), t = pPart->Top(), w = pPart->Width();
        // On page "1" the area is taken as a square as wide as the part: a width of 4000 reaches
        // from t to t + 4000, whatever the part's height.
        const CRect rcPart(l, t, l + w, pPart->m_strPage == "1" ? t + w : t + pPart->Height());
        // A point outside the part is dropped, and PlacePastedObject then chooses the place.
        if (m_ptContextMenu.x != -1 && !rcPart.PtInRect(m_ptContextMenu)) m_ptContextMenu = CPoint(-1, -1);

        std::unique_ptr<CRichChild> pObject;
        CRect rc;
        if (IsClipboardFormatAvailable(CF_DIB)) {
            // A picture comes first, whatever else is offered with it.
            CWaitCursor wait;
            std::vector<BYTE> dib;
            if (!TakeBlock(m_hWnd, CF_DIB, dib)) return;
            pObject = std::make_unique<CRichChild>();
            auto pImage = std::make_shared<CxImage>();
            pImage->CreateFromDib(dib.data(), dib.size());
            pObject->m_pImage = std::move(pImage);
            // Returning here leaves the design untouched, as nothing has been added or recorded
            // yet.
            if (!LoadObjectImage(pObject.get(), CString())) return;
            pObject->m_strType = "Image";
            pObject->m_strName = "Image";
            pObject->m_bBackground = 0;
            pObject->m_bAspectRatio = 1;
            // The picture starts from a box of one inch by one inch in label units, which
            // ConstrainAspectRatio then receives.
            int nWidth = 1000, nHeight = 1000;
            ConstrainAspectRatio(pObject.get(), nWidth, nHeight, FALSE);
            rc = CRect(0, 0, nWidth, nHeight);
        } else if (IsClipboardFormatAvailable(theApp.m_cfObject)) {
            std::vector<BYTE> record;
            if (!TakeBlock(m_hWnd, theApp.m_cfObject, record)) return;
            pObject = ReadObjectRecord(record.data(), record.size());
            if (!pObject) {
                ShowError(657);
                return;
            }
            const int nBracket = pObject->m_strName.Find('(');
            // Cuts a bracketed ending, so "Title(2)" goes to MakeUniqueName as "Title".
            if (nBracket >= 0) pObject->m_strName = pObject->m_strName.Left(nBracket);
            pObject->m_bLinkText = 0;
            // A track list takes a layout its new sheet offers.
            if (pObject->m_strType == "Track") {
                CString& strLayout = pObject->m_strTextLayout;
                // Page "1" replaces just two layouts, while other pages accept only three.
                // "Bottom" pasted on page "2" becomes "1 Column", and "2 Columns" is kept on
                // either.
                if (m_strCurPage == "1") {
                    if (strLayout == "1 Column" || strLayout == "Table Format") strLayout = "Bottom";
                } else if (strLayout != "1 Column" && strLayout != "2 Columns" && strLayout != "Table Format") {
                    strLayout = "1 Column";
                }
            }
            rc = CRect(0, 0, pObject->m_nWidth, pObject->m_nHeight);
        } else {
            return;
        }
        // Selecting and deleting find objects by name, so the new name must be unique before the
        // object joins the list.
        MakeUniqueName(pObject->m_strName);
        pObject->m_strPage = m_strCurPage;
        pObject->m_strPart = m_strCurPart;
        // Centres the object on the menu point: 1000 by 400 units at (2000, 1500) starts at (1500,
        // 1300).
        if (m_ptContextMenu.x != -1)
            rc.OffsetRect(m_ptContextMenu.x - rc.Width() / 2, m_ptContextMenu.y - rc.Height() / 2);
        else
            PlacePastedObject(rc, pObject->m_strType != "Image");

        // One step, so undo takes the pasted object away again and the design counts as
        // changed until it is saved.
        BeginUndoRecord();
        // The old order has to be recorded before the list changes, and the "next" values after
        // the object is added and selected.
        RecordUndoValue("prevOrder", GetSelectedObject() ? nullptr : pPart, "", "");
        pObject->Left(rc.left);
        pObject->Top(rc.top);
        pObject->Width(rc.Width());
        pObject->Height(rc.Height());
        // The list holds plain pointers and takes ownership here. Until this line the unique_ptr
        // frees the object on any early return or throw; afterwards only pPasted may be used.
        CRichChild* pPasted = pObject.release();
        m_arrObjects.Add(pPasted);
        // The lookup by name can succeed only once the object is in the list.
        SelectObjectByName(pPasted->m_strName, FALSE);
        RecordUndoValue("nextRich", pPasted, "", "");
        RecordUndoValue("nextOrder", pPasted, "", "");
        EndUndoRecord();
        StartSelectionBlink();
        m_wndObjectEditor.RefreshPropertyBar();
        RepaintObject(nullptr, TRUE);
    } catch (...) {
        ShowError(657);
    }
}

void CNembraView::OnDeleteObject()
{
    try {
        CRichChild* pCurrent = GetSelectedObject();
        // Cover, page and boundary cannot be deleted, which also protects the part that is
        // selected afterwards.
        if (!pCurrent || IsPart(pCurrent)) return;
        const CString strName = pCurrent->m_strName;
        BeginUndoRecord();
        RecordUndoValue("prevOrder", nullptr, "", "");
        // The object's old state must be recorded while it is still selected and alive.
        RecordUndoValue("prevRich", nullptr, "", "");
        for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
            CRichChild* pObject = m_arrObjects[i];
            if (!pObject || pObject->m_strName != strName) continue;
            // The selection holds indexes into m_arrObjects. Removing an entry shifts the later
            // ones, so an old index could mean another object or lie past the end.
            m_arrSelection.clear();
            // The pointer leaves the list before the object is freed, so the list never holds a
            // dead one.
            m_arrObjects.RemoveAt(i);
            // The editor frees the object with all it holds.
            m_wndObjectEditor.FreeObjectData(pObject);
            // Only the first match goes; pObject is gone and the indexes have moved, so the loop
            // must not run on.
            break;
        }
        // The selection falls back to the current part before the new order is recorded.
        SelectObjectByName(m_strCurPart, FALSE);
        RepaintObject(nullptr, TRUE);
        m_wndObjectEditor.RefreshPropertyBar();
        RecordUndoValue("nextOrder", nullptr, "", "");
        EndUndoRecord();
    } catch (...) {
        ShowError(696);
    }
}

namespace {
CMainFrame* FrameOf(CNembraView* pView)
{
    // Null when the view has no window or its parent frame is of another class; the update
    // handlers then disable their command.
    return pView->m_hWnd ? DYNAMIC_DOWNCAST(CMainFrame, (CObject*)pView->GetParentFrame()) : nullptr;
}
}

void CNembraView::OnUpdateEditCopyCut(CCmdUI* pCmdUI)
{
    CRichChild* pObject = GetSelectedObject();
    int nStart = 0, nEnd = 0;
    m_wndObjectEditor.GetSelection(nStart, nEnd);
    // The ends may be reversed, so the test is for inequality, not for start before end.
    pCmdUI->Enable(pObject && pObject->IsTextKind() && nStart != nEnd);
}

void CNembraView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CRichChild* pObject = GetSelectedObject();
    // The same conditions under which OnEditPaste goes ahead.
    pCmdUI->Enable(pObject && pObject->IsTextKind() && IsClipboardFormatAvailable(CF_TEXT));
}

void CNembraView::OnUpdateCutObject(CCmdUI* pCmdUI)
{
    CMainFrame* pFrame = FrameOf(this);
    pCmdUI->Enable(pFrame && pFrame->m_bCanCutObject);
}

void CNembraView::OnUpdateCopyObject(CCmdUI* pCmdUI)
{
    CMainFrame* pFrame = FrameOf(this);
    pCmdUI->Enable(pFrame && pFrame->m_bCanCopyObject);
}

void CNembraView::OnUpdatePasteObject(CCmdUI* pCmdUI)
{
    // Either format that OnPasteObject reads is enough.
    pCmdUI->Enable(IsClipboardFormatAvailable(theApp.m_cfObject) || IsClipboardFormatAvailable(CF_DIB));
}

void CNembraView::OnUpdateDeleteObject(CCmdUI* pCmdUI)
{
    CRichChild* pObject = GetSelectedObject();
    pCmdUI->Enable(pObject && (pObject->IsTextKind() || pObject->m_strType == "Image"));
}
