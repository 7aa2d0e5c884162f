// New objects on the current part: unique names, text boxes, album fields, track lists and
// pictures with their defaults, the Insert commands and where new and pasted objects go.
#include "src/view/NembraView.h"
#include "src/view/DiscChoiceDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/image/XImage.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/FileDialog.h"
#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Creates text and picture objects on the current part and adds them to m_arrObjects. InsertObject
// drives an Insert command: it sizes a box and places it, either at the context menu's point or
// through PlacePastedObject, asks for a file or a disc where needed, then calls CreateTextObject
// or CreateImageObject inside one undo record. Both creators name the object, fit its box by
// passing through the mouse code's "Move" mode, and hand the object to the array. Their position
// and part depend on m_strCurPart and m_strCurPage, so these must be set beforehand.
BOOL BeginsWith(const CString& str, const char* psz)
{
    return std::strncmp(str.GetString(), psz, std::strlen(psz)) == 0;
}

// The first candidate no object bears: the name, the separator and n from 1 upward. After
// each name found taken the search starts again from the first object.
CString FirstFreeName(const CTypedPtrArray<CObArray, CRichChild*>& arr, const CString& strName, const char* pszOpen,
                      const char* pszClose)
{
    // Numbers freed by deleted objects are used again: with "Text 1" and "Text 3" present, "Text"
    // gives "Text 2". The loop ends because a finite array cannot hold every number.
    for (int n = 1;; ++n) {
        CString strCandidate;
        strCandidate.Format("%s%s%d%s", strName.GetString(), pszOpen, n, pszClose);
        BOOL bTaken = FALSE;
        // Null entries in the array count as not taken.
        for (INT_PTR i = 0; i < arr.GetSize() && !bTaken; ++i)
            bTaken = arr[i] && arr[i]->m_strName == strCandidate;
        if (!bTaken) return strCandidate;
    }
}

// A placement offset from one draw: the last three decimal digits v, +v/2 from 500 on and
// -(v/2) below.
int OffsetOf(int nRandom)
{
    // The result runs from -249 to 499: 499 gives -249, 500 gives 250, 999 gives 499.
    const int v = nRandom % 1000;
    return v >= 500 ? v / 2 : -(v / 2);
}

// Pairs of description and pattern separated by bars, closed by a double bar; a new file type
// needs both halves, and a place in the first pair to show under all images.
const char kImageFilter[] =
    "All Image Files|*.jpg;*.jpeg;*.bmp;*.dib;*.gif;*.tif;*.tiff;*.png;*.ico;*.wmf;*.emf|"
    "JPEG Files (*.jpg;*.jpeg)|*.JPG;*.JPEG|Bitmap Files (*.bmp;*.dib)|*.BMP;*.DIB|GIFF Files (*.gif)|*.gif|"
    "TIFF Files (*.tif;*.tiff)|*.tif;*tiff|PNG Files (*.png)|*.png|Icon Files (*.ico)|*.ico|"
    "MetaFiles (*.wmf;*.emf)|*.WMF;*.EMF|All Files (*.*)|*.*||";

DWORD SystemTickCount()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days. It serves only as
    // a random seed, where a wrap does no harm.
    return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The number is added even when the plain name is free, so a first "Image" becomes "Image(1)".
void CNembraView::MakeUniqueName(CString& strName)
{
    try {
        strName = FirstFreeName(m_arrObjects, strName, "(", ")");
    } catch (...) {
        ShowError(37);
    }
}

// Same search as MakeUniqueName with a space before the number, used for free text: "Text" becomes
// "Text 1".
void CNembraView::MakeNumberedName(CString& strName)
{
    try {
        strName = FirstFreeName(m_arrObjects, strName, " ", "");
    } catch (...) {
        ShowError(137);
    }
}

int CNembraView::PlacementRandom(unsigned int nSeed)
{
    // The classic 15-bit linear congruential step: the first number after seeding.
    const unsigned int nState = nSeed * 214013u + 2531011u;
    // Bits 16 to 30 of the state, so 0 to 32767. Seed 1 gives 2745024 and from it 41, which
    // OffsetOf turns into -20.
    return (int)((nState >> 16) & 0x7FFF);
}

// Centres rc in the usable area b of the current part, then shifts it by a random amount so that
// successive objects do not cover each other exactly. The centring adds to rc's position, so rc
// must come in with its top-left corner at 0,0, as InsertObject passes it.
void CNembraView::PlacePastedObject(CRect& rc, BOOL bFit)
{
    try {
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) return;
        const int l = pPart->Left(), t = pPart->Top(), w = pPart->Width(), h = pPart->Height();
        CRect b(l, t, l + w, t + h);
        if (pPart->m_strName == "Front Cover" && pPart->m_bFolded) {
            // A folded cover: the half the current object is on.
            CRichChild* pCurrent = GetSelectedObject();
            if (!pCurrent) return;
            if (pCurrent->Left() + pCurrent->Width() / 2 > l + w / 2 || pCurrent == pPart) b.left += (b.right - b.left) / 2;
            else b.right -= (b.right - b.left) / 2;
        } else if (pPart->m_strPage == "1") {
            // A disc: the part of its square left of the hole, less the text margin.
            b.bottom = t + w;
            // With l 0, w 4000, h 1000 and a margin of 100, the right edge is 4000 - 2000 - 500 -
            // 100 = 1400.
            b.right = l + w - w / 2 - h / 2 - pPart->TextMargin();
        }
        if (bFit && rc.Width() > b.Width()) rc.right = rc.left + b.Width();
        rc.OffsetRect((b.left + b.right) / 2 - rc.Width() / 2, (b.top + b.bottom) / 2 - rc.Height() / 2);

        // m_fnTickCount, when set, replaces the clock, which makes the placement repeatable.
        const std::function<DWORD()> tick = m_fnTickCount ? m_fnTickCount : SystemTickCount;
        const int dx = OffsetOf(PlacementRandom(tick()));
        // Read in its own statement so that the order of the tick calls is fixed; a substitute
        // clock that returns a sequence relies on it.
        const DWORD nFirst = tick();
        const int dy = OffsetOf(PlacementRandom(nFirst + tick()));
        rc.OffsetRect(dx, dy);

        // The right edge is corrected before the left, so a box wider than the area ends up flush
        // with the left side.
        if (rc.right > b.right) rc.OffsetRect(b.right - rc.right, 0);
        if (rc.left < b.left) rc.OffsetRect(b.left - rc.left, 0);
    } catch (...) {
        ShowError(695);
    }
}

CRichChild* CNembraView::CreateTextObject(const CString& strName, CRect rc, BOOL bSelect)
{
    CRichChild* pObject = nullptr;
    try {
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) return nullptr;
        CWaitCursor wait;
        const CRect rcPart = pPart->GetRect();
        CRect rcOverlap;
        // Must come before m_strCurPage and m_strCurPart are copied below, so the object gets the
        // part that is current after this call.
        if (!rcOverlap.IntersectRect(&rc, &rcPart)) PickPartNearest(rc.left, rc.top, rc.right, rc.bottom);

        pObject = new CRichChild;
        pObject->m_strType = BeginsWith(strName, "Track") ? "Track" : "Text";
        const BOOL bFreeText = BeginsWith(strName, "Text");
        pObject->m_strName = strName;
        if (bFreeText) MakeNumberedName(pObject->m_strName);
        else MakeUniqueName(pObject->m_strName);
        pObject->m_strPage = m_strCurPage;
        pObject->m_strPart = m_strCurPart;

        // Kept inside its part as a move would keep it.
        m_strMouseMode = "Move";
        // ConstrainDragRect compares client pixels and acts by m_strMouseMode, hence the
        // conversion there and back.
        CRect rcClient = LabelRectToClient(rc, TRUE, TRUE);
        ConstrainDragRect(pObject, rcClient);
        rc = ClientRectToLabel(rcClient, TRUE);
        // OnLButtonDown looks for an object under the mouse only while the mode is empty, so a
        // leftover "Move" would turn the next press into a drag.
        m_strMouseMode.Empty();
        pObject->Left(rc.left);
        pObject->Top(rc.top);
        pObject->Width(rc.Width());
        pObject->Height(rc.Height());

        const BOOL bTrack = pObject->m_strType == "Track";
        const BOOL bDisc = pObject->m_strPage == "1";
        pObject->Alignment("Center");
        pObject->Angle("0 degrees");
        pObject->LinkText(bFreeText ? 0 : 1);
        // The album field is looked up by the kind passed in, not by the numbered name: "Track
        // List - Disc 2", not "Track List - Disc 2(1)".
        pObject->SetText(bFreeText ? CString("Text") + TEXT_END_MARK : GetAlbumField(strName));
        pObject->WrapStyle(!bTrack || bDisc ? "Word-Wrap" : "Multi-Line");
        if (bTrack) {
            pObject->TrackNumbers("Track Numbers && Times");
            pObject->TextLayout(bDisc ? "Bottom" : "Table Format");
        }
        pObject->AutoFit(1);

        // One format at the first character; every other one is "as before".
        const INT_PTR n = pObject->m_arrText.GetSize();
        pObject->m_arrFonts.SetSize(n);
        pObject->m_arrColors.SetSize(n);
        pObject->m_arrUnderline.SetSize(n);
        for (INT_PTR i = 0; i < n; ++i) pObject->m_arrUnderline[i] = 0;
        if (n > 0) {
            LOGFONT lf{};
            std::strcpy(lf.lfFaceName, "Arial");
            lf.lfHeight = 400;
            lf.lfWeight = 400;
            lf.lfCharSet = 1;
            const COLORREF crBlack = 0;
            pObject->m_arrFonts.SetAt(0, &lf);
            pObject->m_arrColors.SetAt(0, &crBlack);
        }

        m_arrObjects.Add(pObject);
        CRichChild* pMade = pObject;
        // The array holds the object now; without this, a failure in the selection steps would
        // make the handler delete an object still in the list.
        pObject = nullptr;
        if (bSelect) {
            SelectObjectByName(pMade->m_strName, FALSE);
            StartSelectionBlink();
            m_wndObjectEditor.RefreshPropertyBar();
            RepaintObject(nullptr, TRUE);
        }
        return pMade;
    } catch (...) {
        delete pObject;
        ShowError(4);
        return nullptr;
    }
}

CRichChild* CNembraView::CreateImageObject(CRect rc, const CString& strPath, BOOL bBackground, CRichChild* pLoaded)
{
    // Takes ownership of pLoaded at once, so each early return below frees it.
    std::unique_ptr<CRichChild> pObject(pLoaded);
    try {
        CRichChild* pPart = FindObject(m_strCurPart);
        if (!pPart) return nullptr;
        CWaitCursor wait;
        const CRect rcPart = pPart->GetRect();
        CRect rcOverlap;
        if (!rcOverlap.IntersectRect(&rc, &rcPart)) PickPartNearest(rc.left, rc.top, rc.right, rc.bottom);

        if (!pObject) {
            pObject = std::make_unique<CRichChild>();
            auto pImage = std::make_shared<CxImage>();
            pImage->Load(strPath, CNembraApp::GetImageFormat(strPath));
            pObject->m_pImage = std::move(pImage);
            // It has said why when it cannot.
            if (!LoadObjectImage(pObject.get(), strPath)) return nullptr;
        }
        pObject->m_strImagePath = strPath;
        pObject->m_strType = "Image";
        pObject->m_strName = "Image";
        MakeUniqueName(pObject->m_strName);
        pObject->m_strPage = m_strCurPage;
        pObject->m_strPart = m_strCurPart;
        pObject->Background(bBackground);

        m_strMouseMode = "Move";
        CRect rcClient = LabelRectToClient(rc, TRUE, TRUE);
        ConstrainDragRect(pObject.get(), rcClient);
        rc = ClientRectToLabel(rcClient, TRUE);
        m_strMouseMode.Empty();
        pObject->Left(rc.left);
        pObject->Top(rc.top);
        pObject->Width(rc.Width());
        pObject->Height(rc.Height());
        // ConstrainDragRect reads this lock when a handle is dragged; the "Move" pass above does
        // not depend on it.
        pObject->AspectRatio(1);

        // Released because the array keeps the pointer; otherwise the object would be deleted on
        // return.
        CRichChild* pMade = pObject.release();
        m_arrObjects.Add(pMade);
        if (bBackground) {
            // It moves down to its part's fills and takes the part's size.
            m_wndObjectEditor.SetAsBackground(pMade, FALSE);
        } else {
            // The box takes the picture's proportions; it keeps its top-left corner.
            int w = pMade->Width(), h = pMade->Height();
            // Works in label units here, without zoom. A 3000 x 2000 picture in a 1500 x 1500 box
            // gets 1500 x 1000. On FALSE the box keeps its size.
            if (ConstrainAspectRatio(pMade, w, h, FALSE)) {
                pMade->Width(w);
                pMade->Height(h);
            }
        }

        SelectObjectByName(pMade->m_strName, FALSE);
        StartSelectionBlink();
        m_wndObjectEditor.RefreshPropertyBar();
        RepaintObject(nullptr, TRUE);
        if (!bBackground && m_hWnd) SetFocus();
        return pMade;
    } catch (...) {
        ShowError(2);
        return nullptr;
    }
}

void CNembraView::InsertObject(const CString& strKind)
{
    try {
        CString strName = strKind;
        const BOOL bBox = strKind == "Track List" || strKind == "Image";
        CRect rc(0, 0, bBox ? 1500 : 2000, bBox ? 1500 : 400);
        // An x of -1 means there is no menu point to use.
        if (m_ptContextMenu.x != -1) {
            // Chosen from the view's menu: centred where the menu was opened.
            m_ptContextMenu = ScreenToLabel(m_ptContextMenu);
            // A 2000 x 400 box opened at 3000,1000 moves by 2000,800 and so spans 2000 to 4000 and
            // 800 to 1200.
            rc.OffsetRect(m_ptContextMenu.x - rc.Width() / 2, m_ptContextMenu.y - rc.Height() / 2);
        } else {
            PlacePastedObject(rc, TRUE);
        }

        std::unique_ptr<CRichChild> pLoaded;
        CString strPath;
        if (strKind == "Image") {
            // A reference, so the fallback folder and the chosen one are both written into the
            // setting itself.
            CString& strFolder = theApp.m_settings.m_strInsertImageFolder;
            if (strFolder.IsEmpty()) strFolder = theApp.m_strPicturesFolder;
            CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_READONLY, kImageFilter, this);
            dlg.m_ofn.lpstrTitle = "Insert Image";
            dlg.m_ofn.lpstrInitialDir = strFolder.GetString();
            if (dlg.DoModal() != IDOK) return;
            strPath = dlg.GetPathName();
            const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
            // The trailing slash is kept: "C:\Pics\a.png" leaves "C:\Pics\". With no slash, nSlash
            // is -1 and the folder becomes empty.
            strFolder = strPath.Left(nSlash + 1);
            // A picture that cannot be read is told before anything is recorded: it leaves no
            // step to undo and the design unchanged.
            pLoaded = std::make_unique<CRichChild>();
            auto pImage = std::make_shared<CxImage>();
            pImage->Load(strPath, CNembraApp::GetImageFormat(strPath));
            pLoaded->m_pImage = std::move(pImage);
            if (!LoadObjectImage(pLoaded.get(), strPath)) return;
        } else if (strKind != "Text" && m_strDiscLayout == "Double") {
            CDiscChoiceDlg dlg("Which disc would you like to add the text?");
            const INT_PTR nDisc = dlg.DoModal();
            if (nDisc != 1 && nDisc != 2) {
                ShowPart(CString());
                return;
            }
            // The suffix stays in the name given to CreateTextObject, so it selects the album
            // field and becomes part of the object's name.
            strName += nDisc == 1 ? " - Disc 1" : " - Disc 2";
        }

        // Opened only after the dialogs, so cancelling one records no step.
        BeginUndoRecord();
        // The order is the whole list's; the part stands in when nothing is selected.
        RecordUndoValue("prevOrder", GetSelectedObject() ? nullptr : FindObject(m_strCurPart), "", "");
        if (strKind == "Image") CreateImageObject(rc, strPath, FALSE, pLoaded.release());
        else CreateTextObject(strName, rc, TRUE);
        // The "next" values are recorded after the creation, when the new object is in the list
        // and selected.
        RecordUndoValue("nextRich", nullptr, "", "");
        RecordUndoValue("nextOrder", nullptr, "", "");
        EndUndoRecord();
    } catch (...) {
        ShowError(924);
    }
}
