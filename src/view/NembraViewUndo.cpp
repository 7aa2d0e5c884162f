// Undo and redo: every change of a design is one step of partial before and after copies of
// the objects it touched, applied back or forward from the view's undo list.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/app/Document.h"
#include "platform/base/CRuntime.h"
#include "platform/image/XImage.h"
#include "platform/window/CmdTarget.h"
#include <cstring>

namespace {

const int kMaxUndoSteps = 50;

// The integer values, each kept in one field of a snapshot.
struct IntKey { const char* pszKey; int CRichChild::*pField; };
const IntKey kIntKeys[] = {
    {"left", &CRichChild::m_nLeft},
    {"top", &CRichChild::m_nTop},
    {"width", &CRichChild::m_nWidth},
    {"height", &CRichChild::m_nHeight},
    {"discPosition", &CRichChild::m_nUndoDiscPosition},
    {"bLinkText", &CRichChild::m_bLinkText},
    {"bAspectRatio", &CRichChild::m_bAspectRatio},
    {"bAutoFit", &CRichChild::m_bAutoFit},
    {"bBackground", &CRichChild::m_bBackground},
    {"textMargin", &CRichChild::m_nTextMargin},
};

// The option texts; an empty one is not recorded.
struct TextKey { const char* pszKey; CString CRichChild::*pField; };
const TextKey kTextKeys[] = {
    {"angle", &CRichChild::m_strAngle},
    {"wrapStyle", &CRichChild::m_strWrapStyle},
    {"alignment", &CRichChild::m_strAlignment},
    {"trackNumbers", &CRichChild::m_strTrackNumbers},
    {"textLayout", &CRichChild::m_strTextLayout},
};

// A copy that shares the source's decoded picture and kept bytes: pictures never change once
// made, so every step over a large photo holds the one picture.
void CopySharingPicture(CRichChild& target, CRichChild& source)
{
    target.Copy(&source, FALSE);
    target.m_pImage = source.m_pImage;
    target.SetImageData(source.m_pImageData);
}

BOOL StartsWith(const CString& str, const char* psz)
{
    return std::strncmp(str.GetString(), psz, std::strlen(psz)) == 0;
}

void NamesInOrder(const CTypedPtrArray<CObArray, CRichChild*>& arr, CStringArray& names)
{
    names.RemoveAll();
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i]) names.Add(arr[i]->m_strName);
}

BOOL SameNames(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize()) return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return FALSE;
    return TRUE;
}

} // namespace

void CNembraView::BeginUndoRecord()
{
    try {
        if (!m_bUndoEnabled) return;
        // A step opened inside an open one joins it; its End closes nothing.
        if (m_pOpenUndo) {
            m_nUndoNesting++;
            return;
        }
        m_pOpenUndo = new CUndoRecord;
        CRichChild* pCurrent = GetSelectedObject();
        if (pCurrent) m_pOpenUndo->m_strObjectName = pCurrent->m_strName;
        if (pCurrent && pCurrent->IsTextKind()) RecordUndoValue("prevCursor", pCurrent, "", "");
    } catch (...) {
        ShowError(868);
    }
}

void CNembraView::RecordUndoValue(const CString& strKey, CRichChild* pObject, const CString& strOld,
                                  const CString& strNew)
{
    try {
        if (!m_bUndoEnabled || !m_pOpenUndo) return;
        if (!pObject) pObject = GetSelectedObject();
        if (!pObject) return;
        if (CDocument* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
        CUndoRecordingOff recordingOff(*this);
        CUndoRecord& rec = *m_pOpenUndo;
        if (strKey != "prevCursor" && strKey != "nextCursor") rec.m_bChanged = TRUE;

        if (strKey == "prevOrder" || strKey == "nextOrder") {
            // The order belongs to the whole list, not to one object's snapshot.
            if (strKey == "prevOrder") {
                if (rec.m_arrPrevOrder.IsEmpty()) NamesInOrder(m_arrObjects, rec.m_arrPrevOrder);
            } else {
                NamesInOrder(m_arrObjects, rec.m_arrNextOrder);
            }
            if (SameNames(rec.m_arrPrevOrder, rec.m_arrNextOrder)) {
                rec.m_arrPrevOrder.RemoveAll();
                rec.m_arrNextOrder.RemoveAll();
            }
            return;
        }

        const BOOL bPrevKey = StartsWith(strKey, "prev"), bNextKey = StartsWith(strKey, "next");
        CRichChild* pBefore = (!strOld.IsEmpty() || bPrevKey) ? rec.GetSnapshot(FALSE, *pObject) : nullptr;
        CRichChild* pAfter = (!strNew.IsEmpty() || bNextKey) ? rec.GetSnapshot(TRUE, *pObject) : nullptr;

        for (const IntKey& k : kIntKeys) {
            if (strKey != k.pszKey) continue;
            // The first value recorded in a step is the one before it.
            if (pBefore && pBefore->*k.pField == UNDO_NOT_RECORDED) pBefore->*k.pField = TextToInt(strOld);
            if (pAfter) pAfter->*k.pField = TextToInt(strNew);
            return;
        }
        for (const TextKey& k : kTextKeys) {
            if (strKey != k.pszKey) continue;
            if (pBefore && (pBefore->*k.pField).IsEmpty()) pBefore->*k.pField = strOld;
            if (pAfter) pAfter->*k.pField = strNew;
            return;
        }

        // The prev/next pairs: the "prev" copy is made once per step, the "next" one each time.
        CRichChild* pSnap = bPrevKey ? pBefore : pAfter;
        if (!pSnap) return;
        const BOOL bNext = !bPrevKey;
        const CString strWhat = strKey.Mid(4);
        auto firstTime = [&](const char* pszArray) {
            if (!bNext && rec.HasArray(FALSE, pObject->m_strName, pszArray)) return FALSE;
            rec.MarkArray(bNext, pObject->m_strName, pszArray);
            return TRUE;
        };
        if (strWhat == "Cursor") {
            m_objectEditor.GetSelection(pSnap->m_nUndoSelStart, pSnap->m_nUndoSelEnd);
        } else if (strWhat == "Text") {
            if (!firstTime("Text")) return;
            // A part carries the text of the album field its image-path text names.
            pSnap->m_arrText.Copy(pObject->m_arrText);
        } else if (strWhat == "Underline") {
            if (firstTime("Underline")) pSnap->m_arrUnderline.Copy(pObject->m_arrUnderline);
        } else if (strWhat == "Color") {
            if (firstTime("Color")) pSnap->m_arrColors = pObject->m_arrColors;
        } else if (strWhat == "Font") {
            if (firstTime("Font")) pSnap->m_arrFonts = pObject->m_arrFonts;
        } else if (strWhat == "Rich") {
            CopySharingPicture(*pSnap, *pObject);
            rec.MarkAllArrays(bNext, pObject->m_strName);
        } else if (strWhat == "HSL") {
            pSnap->m_nHue = pObject->m_nHue;
            pSnap->m_nSaturation = pObject->m_nSaturation;
            pSnap->m_nLightness = pObject->m_nLightness;
        }
    } catch (...) {
        ShowError(870);
    }
}

void CNembraView::EndUndoRecord()
{
    try {
        if (!m_bUndoEnabled || !m_pOpenUndo) return;
        if (m_nUndoNesting > 0) {
            m_nUndoNesting--;
            return;
        }
        const BOOL bTail = m_nUndoPos != m_arrUndo.GetSize() - 1;
        if (bTail && !m_pOpenUndo->m_bChanged) {
            // A step that changed nothing leaves the steps that can be redone.
            delete m_pOpenUndo;
            m_pOpenUndo = nullptr;
            return;
        }
        if (bTail) TruncateUndoList(m_nUndoPos + 1, TRUE);
        if (m_arrUndo.GetSize() >= kMaxUndoSteps) {
            TruncateUndoList(0, FALSE);
            m_nUndoPos--;
        }
        CRichChild* pCurrent = GetSelectedObject();
        if (pCurrent && pCurrent->IsTextKind()) RecordUndoValue("nextCursor", pCurrent, "", "");
        m_arrUndo.Add(m_pOpenUndo);
        m_pOpenUndo = nullptr;
        m_bSavedAsDefault = FALSE;
        m_nUndoPos++;
    } catch (...) {
        ShowError(869);
    }
}

void CNembraView::TruncateUndoList(int nFirst, BOOL bToEnd)
{
    try {
        if (nFirst < 0 || nFirst >= m_arrUndo.GetSize()) return;
        const INT_PTR nCount = bToEnd ? m_arrUndo.GetSize() - nFirst : 1;
        for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) {
            CUndoRecord* pRecord = m_arrUndo[i];
            if (!pRecord) continue;
            for (CTypedPtrArray<CObArray, CRichChild*>* pArr : {&pRecord->m_arrPrev, &pRecord->m_arrNext})
                for (INT_PTR j = 0; j < pArr->GetSize(); ++j) m_objectEditor.FreeObjectData((*pArr)[j]);
            delete pRecord;
        }
        m_arrUndo.RemoveAt(nFirst, nCount);
    } catch (...) {
        ShowError(871);
    }
}

void CNembraView::ApplyUndoRecord(int nDirection)
{
    int nStep = 1;
    CWaitCursor* pWait = nullptr;
    try {
        if (m_arrUndo.IsEmpty()) return;
        const BOOL bRedo = nDirection == 1;
        INT_PTR nIndex;
        if (!bRedo) {
            if (m_nUndoPos < 0) return;
            nIndex = m_nUndoPos < m_arrUndo.GetSize() ? m_nUndoPos : m_arrUndo.GetSize() - 1;
        } else {
            nIndex = (INT_PTR)m_nUndoPos + 1;
            if (nIndex < 0 || nIndex >= m_arrUndo.GetSize()) return;
        }
        CUndoRecord& rec = *m_arrUndo[nIndex];
        CUndoRecordingOff recordingOff(*this);
        if (m_hWnd) pWait = new CWaitCursor;

        nStep = 2;
        const CStringArray& order = bRedo ? rec.m_arrNextOrder : rec.m_arrPrevOrder;
        const BOOL bOrder = !order.IsEmpty();
        if (bOrder) {
            std::vector<CRichChild*> aside;
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) aside.push_back(m_arrObjects[i]);
            m_arrSelection.clear();
            m_arrObjects.RemoveAll();
            for (INT_PTR i = 0; i < order.GetSize(); ++i) {
                CRichChild* pObject = nullptr;
                for (auto it = aside.begin(); it != aside.end(); ++it) {
                    if (*it && (*it)->m_strName == order[i]) {
                        pObject = *it;
                        aside.erase(it);
                        break;
                    }
                }
                if (!pObject) {
                    CRichChild* pSnap = rec.FindSnapshot(bRedo, order[i]);
                    if (!pSnap) continue;
                    pObject = new CRichChild;
                    CopySharingPicture(*pObject, *pSnap);
                }
                m_arrObjects.Add(pObject);
            }
            // What did not exist at that point goes, kept whole in the other direction's copy
            // so the opposite command can make it again.
            for (CRichChild* pObject : aside) {
                if (!pObject) continue;
                if (CRichChild* pOther = rec.FindSnapshot(!bRedo, pObject->m_strName)) {
                    CopySharingPicture(*pOther, *pObject);
                    rec.MarkAllArrays(!bRedo, pObject->m_strName);
                }
                m_objectEditor.FreeObjectData(pObject);
                delete pObject;
            }
        }

        nStep = 3;
        for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
            CRichChild* pObject = m_arrObjects[i];
            if (!pObject || pObject->m_strType != "Image" || pObject->m_pImage || pObject->m_strImagePath.IsEmpty())
                continue;
            auto pImage = std::make_shared<CxImage>();
            pImage->Load(pObject->m_strImagePath, CNembraApp::GetImageFormat(pObject->m_strImagePath));
            pObject->m_pImage = pImage;
            if (!LoadObjectImage(pObject, pObject->m_strImagePath)) pObject->ReleasePicture();
        }

        nStep = 4;
        CString strPart, strSelect;
        BOOL bDiscPosition = FALSE, bMarginRing = FALSE, bAdjusted = FALSE;
        CTypedPtrArray<CObArray, CRichChild*>& snaps = bRedo ? rec.m_arrNext : rec.m_arrPrev;
        for (INT_PTR i = 0; i < snaps.GetSize(); ++i) {
            CRichChild* pSnap = snaps[i];
            CRichChild* pObject = pSnap ? FindObject(pSnap->m_strName) : nullptr;
            if (!pObject) continue;
            for (const IntKey& k : kIntKeys) {
                const int n = pSnap->*k.pField;
                if (n == UNDO_NOT_RECORDED) continue;
                const CString strKey = k.pszKey;
                if (strKey == "discPosition") {
                    theApp.m_settings.m_nDiscPosition = n;
                    bDiscPosition = TRUE;
                } else if (strKey == "textMargin") {
                    m_objectEditor.SetTextMargin(pObject, n);
                    if (pObject->m_strPage == "1" && !theApp.m_settings.m_bGuides) bMarginRing = TRUE;
                } else {
                    pObject->*k.pField = n;
                }
            }
            for (const TextKey& k : kTextKeys)
                if (!(pSnap->*k.pField).IsEmpty()) pObject->*k.pField = pSnap->*k.pField;
            if (pSnap->m_nHue != UNDO_NOT_RECORDED) {
                pObject->m_nHue = pSnap->m_nHue;
                pObject->m_nSaturation = pSnap->m_nSaturation;
                pObject->m_nLightness = pSnap->m_nLightness;
                bAdjusted = TRUE;
            }
            const CString& strName = pSnap->m_strName;
            if (rec.HasArray(bRedo, strName, "Text")) {
                if (pObject->m_strType == "Cover") {
                    if (!pSnap->m_strImagePath.IsEmpty()) {
                        SetAlbumField(pSnap->m_strImagePath, pSnap->GetText(), TRUE);
                        if (m_hWnd) SetFocus();
                    }
                } else {
                    pObject->m_arrText.Copy(pSnap->m_arrText);
                    if (pObject->m_bLinkText) SetAlbumField(pObject->m_strName, pObject->GetText(), TRUE);
                }
            }
            if (rec.HasArray(bRedo, strName, "Underline") &&
                pSnap->m_arrUnderline.GetSize() == pObject->m_arrText.GetSize())
                pObject->m_arrUnderline.Copy(pSnap->m_arrUnderline);
            if (rec.HasArray(bRedo, strName, "Color")) {
                pObject->m_arrColors = pSnap->m_arrColors;
                if (pObject->IsTextKind() && pObject->m_arrColors.GetSize() < pObject->m_arrText.GetSize())
                    pObject->m_arrColors.SetSize(pObject->m_arrText.GetSize());
            }
            if (rec.HasArray(bRedo, strName, "Font") && pSnap->m_arrFonts.GetSize() == pObject->m_arrText.GetSize())
                pObject->m_arrFonts = pSnap->m_arrFonts;
            m_objectEditor.DiscardLayout(pObject, TRUE);
            if (strSelect.IsEmpty()) {
                strPart = pObject->m_strPart;
                strSelect = pObject->m_strName;
            }
        }

        nStep = 5;
        if (CRichChild* pNamed = rec.m_strObjectName.IsEmpty() ? nullptr : FindObject(rec.m_strObjectName)) {
            if (bAdjusted) pNamed->m_pDisplayBitmap.reset();
            if (strSelect.IsEmpty()) {
                strPart = pNamed->m_strPart;
                strSelect = pNamed->m_strName;
            }
            // A picture that is a tab's background selects the tab.
            if (pNamed->m_bBackground == 3) strSelect = "Left Tab";
            else if (pNamed->m_bBackground == 4) strSelect = "Right Tab";
        }
        if (strPart == "Disc 2" && m_strDiscLayout == "Single") strPart = "Disc 1";

        nStep = 6;
        m_nUndoPos += bRedo ? 1 : -1;

        nStep = 7;
        CRichChild* pCurrent = GetSelectedObject();
        if (!strSelect.IsEmpty() && (bOrder || !pCurrent || pCurrent->m_strName != strSelect)) {
            SelectObjectByName(strSelect, FALSE);
            StartSelectionBlink();
        }
        pCurrent = GetSelectedObject();
        if (pCurrent && pCurrent->IsTextKind()) {
            int nStart = 0, nEnd = 0;
            if (CRichChild* pSnap = rec.FindSnapshot(bRedo, pCurrent->m_strName)) {
                nStart = pSnap->m_nUndoSelStart;
                nEnd = pSnap->m_nUndoSelEnd;
            }
            const int nLength = (int)pCurrent->m_arrText.GetSize();
            if (nStart < 0 || nStart > nLength) nStart = 0;
            if (nEnd < 0 || nEnd > nLength) nEnd = 0;
            m_objectEditor.SetSelection(nStart, nEnd);
        }

        nStep = 8;
        if ((!strPart.IsEmpty() && strPart != m_strCurPart) || bDiscPosition) {
            const BOOL bPaint = m_bPaintEnabled;
            m_bPaintEnabled = FALSE;
            ShowPartCentered(TRUE, FALSE);
            m_bPaintEnabled = bPaint;
            ShowPart(strPart);
        } else {
            RepaintObject(nullptr, TRUE);
        }

        nStep = 9;
        // A new disc margin is shown for a moment while the guides that show it are off.
        if (bMarginRing && m_hWnd) SetTimer(IDT_FULL_REDRAW, 700, nullptr);
        nStep = 10;
    } catch (...) {
        CString str;
        str.Format("Error 100 - Step %d", nStep);
        ShowErrorMessage(str);
    }
    delete pWait;
}

void CNembraView::OnEditUndo()
{
    try {
        ApplyUndoRecord(0);
    } catch (...) {
        ShowError(71);
    }
}

void CNembraView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndo());
}

void CNembraView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanRedo());
}

void CNembraView::OnEditRedo()
{
    try {
        ApplyUndoRecord(1);
    } catch (...) {
        ShowError(70);
    }
}
