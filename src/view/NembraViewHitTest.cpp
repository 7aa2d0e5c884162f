// What lies under a click, the selection and its current object, the eight handles, the
// cursor each place of the selection shows, and the repaint of single objects.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Rgn.h"
#include "platform/window/Cursor.h"

namespace {

// The comparison is exact and case counts, so the names put into m_arrHitExclude must be spelled
// as the objects carry them.
BOOL InList(const CStringArray& arr, const CString& str)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i] == str) return TRUE;
    return FALSE;
}

// These types are backgrounds rather than items. The frame, the mouse modes and centring all turn
// them away through this test, so a type added here loses its handles and can no longer be moved.
BOOL IsPart(const CRichChild* p)
{
    return p->m_strType == "Cover" || p->m_strType == "Boundary" || p->m_strType == "Page";
}

BOOL IsDisc(const CString& strName)
{
    return strName == "Disc 1" || strName == "Disc 2";
}

// A name up to its first "(": an album field and its numbered copies share it.
CString BaseName(const CString& strName)
{
    // "Title(2)" gives "Title", which equals the base of a plain "Title". A blank before the
    // bracket belongs to the base.
    const int n = strName.Find('(');
    return n < 0 ? strName : strName.Left(n);
}

// Removes the first entry named strName that comes after any of the earlier names.
void RemoveFirstAfter(CStringArray& list, const CString& strName, std::initializer_list<const char*> earlier)
{
    BOOL bSeen = FALSE;
    // An entry is compared before it is checked as one of the earlier names, so it cannot count as
    // its own predecessor. If strName comes first in the list, nothing is removed; otherwise at
    // most one entry goes.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (bSeen && list[i] == strName) {
            list.RemoveAt(i);
            return;
        }
        for (const char* psz : earlier)
            if (list[i] == psz) bSeen = TRUE;
    }
}

// MouseModeAt picks an entry by the index of the handle that was hit and returns pszMode as the
// mouse mode, so this table and the rectangles filled in by ComputeHandles must keep the same
// order.
struct HandleCursor { const char* pszMode; LPCTSTR pszCursor; };
// In the order of m_rcHandles.
const HandleCursor kHandles[8] = {
    {"Top", IDC_SIZENS}, {"Bottom", IDC_SIZENS}, {"Left", IDC_SIZEWE}, {"Right", IDC_SIZEWE},
    {"TopLeft", IDC_SIZENWSE}, {"BottomRight", IDC_SIZENWSE}, {"BottomLeft", IDC_SIZENESW},
    {"TopRight", IDC_SIZENESW},
};

} // namespace

// The selection holds indexes into m_arrObjects, and the first one is the current object; the
// others are fields linked to it. An empty selection, one longer than the object list or an index
// outside the list gives null, so callers must test the result.
CRichChild* CNembraView::GetSelectedObject()
{
    const INT_PTR nObjects = m_arrObjects.GetSize();
    const size_t nSelected = m_arrSelection.size();
    if (nObjects < 1 || nObjects > 32000 || nSelected < 1 || nSelected > 32000 || (INT_PTR)nSelected > nObjects)
        return nullptr;
    const int nIndex = m_arrSelection[0];
    if (nIndex < 0 || nIndex >= nObjects) return nullptr;
    return m_arrObjects[nIndex];
}

// Makes the object of that name the current one and returns it. The old selection is dropped
// before the search, so an unknown name returns null and leaves nothing selected. With bRefresh
// FALSE neither the blinking nor a repaint is started.
CRichChild* CNembraView::SelectObjectByName(const CString& strName, BOOL bRefresh)
{
    try {
        // This has to come before the selection is cleared, because GetSelectedObject reads the
        // old object from it.
        m_wndObjectEditor.LeaveObject(GetSelectedObject());
        m_arrSelection.clear();
        CRichChild* pObject = nullptr;
        for (INT_PTR i = 0; i < m_arrObjects.GetSize() && !pObject; ++i) {
            if (m_arrObjects[i] && m_arrObjects[i]->m_strName == strName) {
                pObject = m_arrObjects[i];
                m_arrSelection.push_back((int)i);
            }
        }
        if (!pObject) return nullptr;
        // Selecting a sheet changes the current page but keeps the current part as it was.
        if (pObject->m_strType != "Page") m_strCurPart = pObject->m_strPart;
        m_strCurPage = pObject->m_strPage;
        UpdateCommandFlags(pObject);
        if (pObject->IsTextKind()) m_wndObjectEditor.ResetCharState();
        // Linked fields with the same base name join the selection behind the chosen one. If the
        // object at index 7 was asked for and 3 is linked to it, the selection becomes 7, 3, and
        // GetSelectedObject still returns the one asked for.
        if (pObject->m_bLinkText) {
            const CString strBase = BaseName(strName);
            for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_arrObjects[i];
                if (p && p != pObject && p->m_bLinkText && BaseName(p->m_strName) == strBase)
                    m_arrSelection.push_back((int)i);
            }
        }
        // Blinking starts before the repaint because DrawSelectionFrame draws nothing while
        // m_bBlinkOn is off.
        if (bRefresh) {
            StartSelectionBlink();
            RepaintObject(nullptr, FALSE);
        }
        return pObject;
    } catch (...) {
        ShowError(682);
        return nullptr;
    }
}

// Gives an object's place in client coordinates; null stands for the current object, and an empty
// rectangle comes back if there is none. bOuter matters for the two discs only, where it chooses
// between the outer circle and the hole.
CRect CNembraView::GetObjectRect(CRichChild* pObject, BOOL bScrolled, BOOL bOuter)
{
    try {
        if (!pObject) pObject = GetSelectedObject();
        if (!pObject) return CRect(0, 0, 0, 0);
        const int l = pObject->Left(), t = pObject->Top(), w = pObject->Width(), h = pObject->Height();
        CRect rc(l, t, l + w, t + h);
        // A disc stores its outer diameter as the width and the diameter of its hole as the
        // height. With w = 400 and h = 100, d is 200 - 50 = 150, so the hole runs from l + 150 to
        // l + 250 and is centred in the square of side 400.
        if (IsDisc(pObject->m_strName)) {
            if (bOuter) {
                rc.bottom = t + w;
            } else {
                const int d = w / 2 - h / 2;
                rc = CRect(l + d, t + d, l + d + h, t + d + h);
            }
        }
        return LabelRectToClient(rc, TRUE, bScrolled);
    } catch (...) {
        ShowError(683);
        return CRect(0, 0, 0, 0);
    }
}

// Finds the object with the smallest area under a client point on the current page, skipping the
// names in m_arrHitExclude. An empty name means that nothing is left there or the point is off the
// sheet. HitTestParts calls it repeatedly to build the stack from the smallest to the largest.
CString CNembraView::HitTestSmallest(const CPoint& point)
{
    try {
        CString strBest;
        double dBestArea = 1e10;
        for (const char* pszDisc : {"Disc 1", "Disc 2"}) {
            CRichChild* pDisc = FindObject(pszDisc);
            // Both disc objects have to exist in the design, even when another page is shown;
            // without one of them no object is found at all.
            if (!pDisc) return CString();
            if (pDisc->m_strPage != m_strCurPage || InList(m_arrHitExclude, pszDisc)) continue;
            // The ring only: a click in the hole goes through the disc.
            const CRect rcOuter = GetObjectRect(pDisc, TRUE, TRUE), rcHole = GetObjectRect(pDisc, TRUE, FALSE);
            CRgn ring, hole;
            ring.CreateEllipticRgnIndirect(&rcOuter);
            hole.CreateEllipticRgnIndirect(&rcHole);
            ring.CombineRgn(&ring, &hole, RGN_DIFF);
            if (ring.PtInRegion(point)) {
                strBest = pszDisc;
                // The full circle counts as the area, hole included: a width of 400 gives 200 *
                // 200 * 3.14159, about 125664. Where both rings hold the point, Disc 2 replaces
                // Disc 1 here, and Disc 1 turns up in the next round once Disc 2 is excluded.
                const int nRadius = pDisc->Width() / 2;
                dBestArea = (double)nRadius * nRadius * 3.14159;
            }
        }
        // The rings were tested in client pixels; from here on the point is in label units, as the
        // objects are. A point off the sheet finds nothing, even if a ring was hit above.
        const CPoint pt = ClientToLabel(point, TRUE);
        if (pt.x < 0 || pt.y < 0 || pt.x > m_rcPage.right || pt.y > m_rcPage.bottom) return CString();
        CRichChild* pFront = FindObject("Front Cover");
        for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_arrObjects[i];
            if (!p || p->m_strPage != m_strCurPage || IsDisc(p->m_strName) || InList(m_arrHitExclude, p->m_strName))
                continue;
            // The 64-bit type keeps left plus width from overflowing an int. The right and bottom
            // edges do not belong to the object: one at 100 with a width of 50 takes 100 to 149.
            const LONGLONG l = p->Left(), t = p->Top();
            if (pt.x < l || pt.y < t || pt.x >= l + p->Width() || pt.y >= t + p->Height()) continue;
            // An unfolded front cover shows its inside to its left only as a guide.
            if (p->m_strPart == "Front Cover" && p->m_strType != "Cover" && pFront && !pFront->m_bFolded &&
                (p->m_strType == "Boundary" || l + p->Width() - 50 <= pFront->Left()))
                continue;
            // The product is formed as a double, since width times height can pass the range of an
            // int. With equal areas the later object in m_arrObjects wins, because the test below
            // also accepts an equal value.
            const double dArea = (double)p->Width() * p->Height();
            if (dArea <= dBestArea) {
                dBestArea = dArea;
                strBest = p->m_strName;
            }
        }
        return strBest;
    } catch (...) {
        ShowError(92);
        return CString();
    }
}

// Builds the list of everything stacked under a click and returns the object to select: the
// smallest at first, then the next larger one with each further click on the same stack.
// m_arrHitList keeps its contents between calls, which is how a repeated click is recognised.
CRichChild* CNembraView::HitTestParts(const CPoint& point)
{
    try {
        // The previous list is copied before it is emptied, because it is compared with the new
        // one further down.
        CStringArray kept;
        kept.Copy(m_arrHitList);
        m_arrHitExclude.RemoveAll();
        m_arrHitList.RemoveAll();
        // Each name found is excluded from the next round, so the list grows from small to large
        // and the loop ends when nothing remains. Without the exclusion the same name would come
        // back forever.
        for (;;) {
            const CString strName = HitTestSmallest(point);
            if (strName.IsEmpty()) break;
            m_arrHitList.Add(strName);
            m_arrHitExclude.Add(strName);
        }
        if (m_arrHitList.IsEmpty()) m_arrHitList.Add("Page " + m_strCurPage);
        // The sheet itself is clickable only where nothing else is.
        for (INT_PTR i = 1; i < m_arrHitList.GetSize(); ++i) {
            // The search starts at the second entry, so a sheet that stands first stays as the
            // only thing hit or the smallest one.
            if (m_arrHitList[i] == "Page 1" || m_arrHitList[i] == "Page 2" || m_arrHitList[i] == "Page 3") {
                m_arrHitList.RemoveAt(i);
                break;
            }
        }
        // A cover listed behind its own inside or one of its tabs is dropped, so repeated clicks
        // do not stop at the larger object behind the panel.
        RemoveFirstAfter(m_arrHitList, "Front Cover", {"Front Cover (Inside)"});
        RemoveFirstAfter(m_arrHitList, "Back Cover", {"Left Tab", "Right Tab"});
        // On the disc printer's paper only the disc shown is there.
        if (m_rcPage.Height() == 5500 && IsDisc(m_strCurPart)) {
            const CString strOther = m_strCurPart == "Disc 1" ? "Disc 2" : "Disc 1";
            // Running backwards keeps the indexes still to be visited valid while entries are
            // removed.
            for (INT_PTR i = m_arrHitList.GetSize() - 1; i >= 0; --i) {
                CRichChild* p = FindObject(m_arrHitList[i]);
                if (p && p->m_strPart == strOther) m_arrHitList.RemoveAt(i);
            }
        }
        if (m_arrHitList.IsEmpty()) return nullptr;
        CString strTarget = m_arrHitList[0];
        // The clicked point itself is not compared: another point over the same objects in the
        // same order counts as the same place.
        BOOL bSame = kept.GetSize() == m_arrHitList.GetSize();
        for (INT_PTR i = 0; bSame && i < kept.GetSize(); ++i) bSame = kept[i] == m_arrHitList[i];
        if (bSame) {
            // The same place again: the next one stacked there, round to the smallest.
            if (CRichChild* pCurrent = GetSelectedObject()) {
                // With three entries and the second one current, the target is (1 + 1) % 3 = 2,
                // the third; from the third, (2 + 1) % 3 = 0 leads back to the smallest. If the
                // current object is not in the list, the smallest stays the target.
                for (INT_PTR i = 0; i < m_arrHitList.GetSize(); ++i) {
                    if (m_arrHitList[i] == pCurrent->m_strName) {
                        strTarget = m_arrHitList[(i + 1) % m_arrHitList.GetSize()];
                        break;
                    }
                }
            }
        }
        return FindObject(strTarget);
    } catch (...) {
        ShowError(680);
        return nullptr;
    }
}

// Fills m_rcHandles with eight squares of 10 pixels that lie just outside the object's frame, in
// coordinates that leave the scroll position out. pObject must not be null. Callers run this
// before they read the rectangles, because these belong to whichever object was computed last.
void CNembraView::ComputeHandles(CRichChild* pObject)
{
    const int l = pObject->Left(), t = pObject->Top();
    CRect f = LabelRectToClient(CRect(l, t, l + pObject->Width(), t + pObject->Height()), TRUE, FALSE);
    f.InflateRect(1, 1);
    // For a frame from 100 to 200 the middle is 150, and the top handle covers 145 to 155.
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    m_rcHandles[0] = CRect(cx - 5, f.top - 10, cx + 5, f.top);
    m_rcHandles[1] = CRect(cx - 5, f.bottom, cx + 5, f.bottom + 10);
    m_rcHandles[2] = CRect(f.left - 10, cy - 5, f.left, cy + 5);
    m_rcHandles[3] = CRect(f.right, cy - 5, f.right + 10, cy + 5);
    m_rcHandles[4] = CRect(f.left - 10, f.top - 10, f.left, f.top);
    m_rcHandles[5] = CRect(f.right, f.bottom, f.right + 10, f.bottom + 10);
    m_rcHandles[6] = CRect(f.left - 10, f.bottom, f.left, f.bottom + 10);
    m_rcHandles[7] = CRect(f.right, f.top - 10, f.right + 10, f.top);
}

// The handles are inverted rather than painted, so drawing them a second time at the same place
// restores what was below. Without a DC only the rectangles are brought up to date. If there is no
// item to frame, the blinking is stopped here.
void CNembraView::DrawSelectionFrame(CDC* pDC, CRichChild* pObject)
{
    try {
        if (!m_bBlinkOn) return;
        if (!pObject) pObject = GetSelectedObject();
        if (!pObject || IsPart(pObject)) {
            StopSelectionBlink();
            return;
        }
        ComputeHandles(pObject);
        if (!pDC) return;
        for (const CRect& rc : m_rcHandles) pDC->InvertRect(&rc);
    } catch (...) {
        ShowError(685);
    }
}

void CNembraView::StartSelectionBlink()
{
    try {
        m_bBlinkOn = TRUE;
        StepSelectionBlink();
        // The flag is read again after the first step, so that no timer is started if the blinking
        // was ended in the meantime. OnTimer then makes a further step about every 75
        // milliseconds.
        if (m_hWnd && m_bBlinkOn) SetTimer(IDT_SELECTION_BLINK, 75, nullptr);
    } catch (...) {
        ShowError(688);
    }
}

void CNembraView::StopSelectionBlink()
{
    m_bBlinkOn = FALSE;
    // A timer belongs to its window, so without a window only the flag is cleared.
    if (m_hWnd) KillTimer(IDT_SELECTION_BLINK);
}

// Paints at once through a DC of its own instead of waiting for a paint message. Null repaints the
// whole view, an object only its own rectangle. bRender has the parts rendered anew first, which
// is needed when the design itself has changed and happens even without a window.
void CNembraView::RepaintObject(CRichChild* pObject, BOOL bRender)
{
    try {
        m_nRepaintCount++;
        // A full repaint does what the pending timer would have done, so the timer is cancelled.
        if (!pObject && m_hWnd) KillTimer(IDT_VIEW_REPAINT);
        if (bRender) {
            RenderParts(RENDER_STAGE_CLEAR);
            RenderParts(RENDER_STAGE_DRAW);
        }
        if (!m_hWnd) return;
        CDC* pDC = GetDC();
        if (!pDC) return;
        const CPoint ptScroll = GetScrollPosition();
        // A DC from GetDC starts at the corner of the client area and knows nothing of scrolling.
        // Moving the origin puts content at 300 on client position 100 when the view is scrolled
        // by 200.
        pDC->OffsetWindowOrg(ptScroll.x, ptScroll.y);
        if (pObject) {
            // The rectangle is asked for without scrolling, because the origin of the DC already
            // carries the scroll position; taking it off here as well would move the clip away
            // from the object.
            CRect rc = GetObjectRect(pObject, FALSE, TRUE);
            rc.OffsetRect(-m_ptViewportOrg.x, -m_ptViewportOrg.y);
            pDC->IntersectClipRect(&rc);
            // The flag may be set only while OnDraw runs for a single object. The normal path and
            // the catch both clear it, or later full paints would be taken for partial ones.
            m_bPartialPaint = TRUE;
        }
        OnDraw(pDC);
        m_bPartialPaint = FALSE;
        ReleaseDC(pDC);
        // A duplicated disc shows Disc 1 again in the second place.
        if (pObject && pObject->m_strPage == "1" && m_strDiscLayout == "Single" &&
            theApp.m_settings.m_nDiscPosition == 3 && pObject->m_strName != "Disc 2") {
            // This call goes one level deep and no further, since the condition above leaves out
            // Disc 2.
            if (CRichChild* pDisc2 = FindObject("Disc 2")) RepaintObject(pDisc2, FALSE);
        }
    } catch (...) {
        m_bPartialPaint = FALSE;
        ShowError(687);
    }
}

// Null or a background part switches the object commands off; a text or a picture switches them
// on. Copying text always starts switched off after a selection. Without a window there is no
// frame to tell, and nothing happens.
void CNembraView::UpdateCommandFlags(CRichChild* pObject)
{
    try {
        CMainFrame* pFrame = m_hWnd ? DYNAMIC_DOWNCAST(CMainFrame, (CObject*)GetParentFrame()) : nullptr;
        if (!pFrame) return;
        const BYTE bItem = pObject && (pObject->IsTextKind() || pObject->m_strType == "Image");
        pFrame->m_bCanCopyText = 0;
        pFrame->m_bCanCutObject = pFrame->m_bCanCopyObject = bItem;
        pFrame->m_bCanCenterV = pFrame->m_bCanCenterH = bItem;
    } catch (...) {
        ShowError(693);
    }
}

// The places are tested in order: the eight handles, then the inside of a text, then the object
// with a border around it. The first match gives the mode and sets *ppszCursor. An empty result
// leaves *ppszCursor untouched, so the mode has to be tested before the cursor is used.
CString CNembraView::MouseModeAt(const CPoint& point, LPCTSTR* ppszCursor)
{
    CRichChild* pObject = GetSelectedObject();
    if (!pObject || m_bContextMenuOpen || IsPart(pObject)) return CString();
    CRect rcClient;
    GetClientRectNoBars(rcClient);
    if (!rcClient.PtInRect(point)) return CString();
    ComputeHandles(pObject);
    const CPoint ptScroll = GetScrollPosition();
    for (int i = 0; i < 8; ++i) {
        // Each handle of 10 pixels catches the mouse over 20, and is shifted into scrolled client
        // coordinates to match the point. On an object less than about 30 pixels wide the enlarged
        // handles overlap, and the lower index wins.
        CRect rc = m_rcHandles[i];
        rc.InflateRect(5, 5);
        rc.OffsetRect(-ptScroll.x - m_ptViewportOrg.x, -ptScroll.y - m_ptViewportOrg.y);
        if (rc.PtInRect(point)) {
            *ppszCursor = kHandles[i].pszCursor;
            return kHandles[i].pszMode;
        }
    }
    CRect rcObject = GetObjectRect(pObject, TRUE, TRUE);
    if (pObject->IsTextKind() && rcObject.PtInRect(point)) {
        const CString strAngle = pObject->Angle();
        *ppszCursor = strAngle == "0 degrees" || strAngle == "180 degrees" ? IDC_IBEAM
                                                                           : MAKEINTRESOURCE(IDC_CURSOR_ROTATED_IBEAM);
        return "Select";
    }
    // For a text only this border of 12 pixels moves it, as its inside was taken for selecting
    // above. A picture can be moved from its whole area as well.
    rcObject.InflateRect(12, 12);
    if (rcObject.PtInRect(point)) {
        *ppszCursor = IDC_SIZEALL;
        return "Move";
    }
    return CString();
}

BOOL CNembraView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    try {
        // The old mode is cleared first, so a failure below does not leave the mode of an earlier
        // mouse position behind.
        m_strMouseMode = "";
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        LPCTSTR pszCursor = nullptr;
        m_strMouseMode = MouseModeAt(point, &pszCursor);
        if (!m_strMouseMode.IsEmpty()) {
            // The rotated cursor is a resource of the program, while LoadCursor with a null
            // instance finds only the system's cursors; the two need different calls.
            const BOOL bOwn = pszCursor == MAKEINTRESOURCE(IDC_CURSOR_ROTATED_IBEAM);
            ::SetCursor(bOwn ? AfxLoadCursor(IDC_CURSOR_ROTATED_IBEAM) : ::LoadCursor(nullptr, pszCursor));
            return TRUE;
        }
        return CScrollView::OnSetCursor(pWnd, nHitTest, message);
    } catch (...) {
        ShowError(85);
        return FALSE;
    }
}

void CNembraView::CenterSelectedObject(BOOL bHorizontal)
{
    try {
        CRichChild* pObject = GetSelectedObject();
        if (!pObject || IsPart(pObject)) return;
        CRichChild* pPart = FindObject(pObject->m_strPart);
        if (!pPart) return;
        int l = pPart->Left(), t = pPart->Top();
        int r = l + pPart->Width(), b = t + pPart->Height();
        // Example: a folded cover from 0 to 9600 and an object whose centre is at 6000. As 6000 is
        // past 4800, l becomes 4800 and the object is centred around 7200.
        if (pPart->m_strName == "Front Cover" && pPart->m_bFolded) {
            // A folded booklet: the half that holds the object's centre.
            if (pObject->Left() + pObject->Width() / 2 > pPart->Left() + pPart->Width() / 2) l += (r - l) / 2;
            else r -= (r - l) / 2;
        } else if (pPart->m_strPage == "1") {
            // The height of a disc is that of its hole, so its lower edge comes from the width. A
            // disc of width 400 and height 100 at the top 0 has its middle at 200, not at 50.
            b = t + pPart->Width();
        }
        // Only the asked direction changes. Between 0 and 4800 an object of width 1000 gets the
        // left edge 2400 - 500 = 1900.
        if (bHorizontal) pObject->Left((l + r) / 2 - pObject->Width() / 2);
        else pObject->Top((t + b) / 2 - pObject->Height() / 2);
        m_wndObjectEditor.DiscardLayout(pObject, TRUE);
        RepaintObject(nullptr, TRUE);
    } catch (...) {
        ShowError(694);
    }
}

void CNembraView::OnCenterHorizontally()
{
    try {
        BeginUndoRecord();
        // This call catches its own failures, so EndUndoRecord is still reached and the undo
        // bracket is closed.
        CenterSelectedObject(TRUE);
        EndUndoRecord();
    } catch (...) {
        ShowError(113);
    }
}

void CNembraView::OnCenterVertically()
{
    try {
        BeginUndoRecord();
        CenterSelectedObject(FALSE);
        EndUndoRecord();
    } catch (...) {
        ShowError(114);
    }
}
