// Mouse editing: a press selects what lies under it or arms a drag, a drag moves or resizes
// an inverted rectangle (snapped, bounded, kept in proportion), and the release writes the
// result into the object as one undo step.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/gdi/Dc.h"
#include "platform/kits/NewMenu.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"

namespace {

// The flags value of a press made by the right button: it selects, never drags.
const UINT kRightButtonPress = 999;

BOOL IsHandleMode(const CString& strMode)
{
    return !strMode.IsEmpty() && strMode != "Select" && strMode != "Move";
}

BOOL Has(const CString& strMode, std::initializer_list<const char*> modes)
{
    for (const char* psz : modes)
        if (strMode == psz) return TRUE;
    return FALSE;
}

} // namespace

// To the nearest multiple of nStep, an exact half down, cut toward zero; a step of 0 or less
// (a damaged settings file) leaves the value.
int CNembraView::SnapToGrid(int nValue, int nStep)
{
    if (nStep <= 0) return nValue;
    const int q = nValue / nStep;
    int n = q * nStep;
    if (nValue - n > nStep * 0.5) n += nStep;
    return n;
}

void CNembraView::ToggleDragRect()
{
    if (m_rcDrag.IsRectEmpty()) return;
    DrawDragRect(nullptr, m_rcDrag);
    m_nDragRectDraws++;
    m_bDragRectShown = !m_bDragRectShown;
}

BOOL CNembraView::PreTranslateMessage(MSG* pMsg)
{
    // The editor sees every key first; its answer does not stop the key, so accelerators
    // such as Ctrl+Z still work while text is edited.
    m_wndObjectEditor.PreTranslateKey(pMsg);
    return CScrollView::PreTranslateMessage(pMsg);
}

void CNembraView::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        CRichChild* pBefore = GetSelectedObject();
        if (!pBefore) return;
        const CString strBefore = pBefore->m_strName;
        m_ptDragStart = m_ptLastMouse = point;
        m_rcDrag.SetRectEmpty();
        m_bDragRectShown = FALSE;
        if (nFlags != kRightButtonPress) {
            SetCapture();
            m_bTracking = TRUE;
        }
        Default();
        if (m_strMouseMode.IsEmpty() || m_bDoubleClick) {
            m_bDoubleClick = FALSE;
            m_strMouseMode = "";
            CRichChild* pTarget = HitTestParts(point);
            if (!pTarget) return;
            if (m_strDiscLayout == "Single" && pTarget->m_strName == "Disc 2") {
                // One disc: Disc 1 goes where the user clicked (the disc printer's paper has one place).
                if (m_rcPage.Height() != 5500) m_wndObjectEditor.SetDiscPosition(4, FALSE, FALSE);
                SelectObjectByName("Disc 1", TRUE);
            } else {
                SelectObjectByName(pTarget->m_strName, TRUE);
            }
            CRichChild* pSelected = GetSelectedObject();
            if (pSelected && pSelected->IsTextKind()) {
                LPCTSTR pszCursor = nullptr;
                m_strMouseMode = "Select";
                if (!MouseModeAt(point, &pszCursor).IsEmpty() && pszCursor)
                    ::SetCursor(pszCursor == MAKEINTRESOURCE(IDC_CURSOR_ROTATED_IBEAM)
                                    ? AfxLoadCursor(IDC_CURSOR_ROTATED_IBEAM) : ::LoadCursor(nullptr, pszCursor));
            }
        }
        CRichChild* pObject = GetSelectedObject();
        if (!pObject) return;
        if (nFlags == kRightButtonPress && pObject->m_strName != strBefore) nFlags = 0;
        if (m_strMouseMode == "Select") {
            m_wndObjectEditor.OnMouseDown(pObject, point, nFlags);
            return;
        }
        if (nFlags == kRightButtonPress || m_strMouseMode.IsEmpty()) return;
        // A drag begins: the object shows without its frame while the rectangle moves.
        StopSelectionBlink();
        m_wndObjectEditor.StopCaret();
        RepaintObject(nullptr, FALSE);
        m_rcDrag = GetObjectRect(pObject, TRUE, TRUE);
        // With the guides shown, the guide outline around the object is the first rectangle.
        if (!theApp.m_settings.m_bGuides) ToggleDragRect();
        else m_bDragRectShown = TRUE;
    } catch (...) {
        ShowError(78);
    }
}

void CNembraView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    try {
        m_bDoubleClick = TRUE;
        OnLButtonDown(nFlags, point);
        Default();
    } catch (...) {
        ShowError(77);
    }
}

void CNembraView::OnRButtonDown(UINT nFlags, CPoint point)
{
    try {
        if (m_bTracking) return;
        Default();
        OnLButtonDown(kRightButtonPress, point);
    } catch (...) {
        ShowError(84);
    }
}

void CNembraView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The commands that show a picture of the 16 x 16 list, and which one.
    static const struct { UINT nID; int nImage; } kIcons[] = {
        {ID_EDIT_UNDO, 8}, {ID_EDIT_REDO, 9}, {ID_EDIT_CUT, 4}, {ID_EDIT_COPY, 5},
        {ID_EDIT_PASTE, 6}, {ID_EDIT_DELETEOBJECT, 7},
    };
    try {
        m_ptContextMenu = point;
        m_bContextMenuOpen = TRUE;
        CNewMenu menu;
        if (!menu.LoadMenu(IDR_CONTEXTMENU)) throw CString("menu");
        auto* pPopup = static_cast<CNewMenu*>(menu.GetSubMenu(0));
        if (!pPopup) throw CString("menu");
        pPopup->SetMenuTitle(" ", 6);
        for (const auto& icon : kIcons) pPopup->ModifyODMenu(nullptr, icon.nID, &theApp.m_imageList16, icon.nImage);
        // Owned by the main frame, so the chosen command takes the frame's route to this view.
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, theApp.m_pMainWnd);
        menu.DestroyMenu();
        m_bContextMenuOpen = FALSE;
        // The point stays a moment for a command that places an object where the menu was.
        SetTimer(IDT_CONTEXT_POINT, 100, nullptr);
    } catch (...) {
        ShowError(60);
    }
}

void CNembraView::OnMouseMove(UINT nFlags, CPoint point)
{
    try {
        if (!m_bTracking || nFlags != MK_LBUTTON) {
            Default();
            return;
        }
        m_ptLastMouse = point;
        if (m_strMouseMode == "Select") m_wndObjectEditor.OnMouseDrag(point);
        if (m_strMouseMode.IsEmpty() || m_strMouseMode == "Select") return;
        CRichChild* pObject = GetSelectedObject();
        if (!pObject) return;
        const int dx = point.x - m_ptDragStart.x, dy = point.y - m_ptDragStart.y;
        const CSettings& s = theApp.m_settings;
        if (m_bDragRectShown) {
            // The rectangle drawn last goes (with the guides shown, the first time the outline).
            if (m_rcDrag.IsRectEmpty()) m_rcDrag = GetObjectRect(pObject, TRUE, TRUE);
            ToggleDragRect();
        }
        CRect rc = GetObjectRect(pObject, TRUE, TRUE);
        if (m_strMouseMode == "Move") {
            rc.OffsetRect(dx, dy);
            if (s.m_bSnapToGrid) {
                const CRect rcLabel = ClientRectToLabel(rc, TRUE);
                CRect rcSnapped(SnapToGrid(rcLabel.left, s.m_nGridX), SnapToGrid(rcLabel.top, s.m_nGridY), 0, 0);
                rcSnapped = LabelRectToClient(rcSnapped, TRUE, TRUE);
                rc.OffsetRect(rcSnapped.left - rc.left, rcSnapped.top - rc.top);
            }
        } else {
            const CString& m = m_strMouseMode;
            const BOOL bRight = Has(m, {"Right", "BottomRight", "TopRight"});
            const BOOL bBottom = Has(m, {"Bottom", "BottomLeft", "BottomRight"});
            const BOOL bLeft = Has(m, {"Left", "BottomLeft", "TopLeft"});
            const BOOL bTop = Has(m, {"Top", "TopLeft", "TopRight"});
            if (bRight) rc.right += dx;
            if (bBottom) rc.bottom += dy;
            if (bLeft) rc.left += dx;
            if (bTop) rc.top += dy;
            if (s.m_bSnapToGrid) {
                CRect rcLabel = ClientRectToLabel(rc, TRUE);
                rcLabel = CRect(SnapToGrid(rcLabel.left, s.m_nGridX), SnapToGrid(rcLabel.top, s.m_nGridY),
                                SnapToGrid(rcLabel.right, s.m_nGridX), SnapToGrid(rcLabel.bottom, s.m_nGridY));
                const CRect rcSnapped = LabelRectToClient(rcLabel, TRUE, TRUE);
                if (bRight) rc.right = rcSnapped.right;
                if (bBottom) rc.bottom = rcSnapped.bottom;
                if (bLeft) rc.left = rcSnapped.left;
                if (bTop) rc.top = rcSnapped.top;
            }
        }
        if (!(pObject->m_strType == "Image" && m_strMouseMode == "Move")) ConstrainDragRect(pObject, rc);
        m_rcDrag = rc;
        ToggleDragRect();
    } catch (...) {
        ShowError(80);
    }
}

void CNembraView::OnLButtonUp(UINT nFlags, CPoint point)
{
    try {
        if (!m_bTracking) return;
        // The flag goes first: the capture's end is then no loss of it.
        m_bTracking = FALSE;
        ReleaseCapture();
        Default();
        if (m_strMouseMode.IsEmpty() || m_strMouseMode == "Select") return;
        // The rectangle goes before the object is drawn at its new place.
        if (m_bDragRectShown && !m_rcDrag.IsRectEmpty()) ToggleDragRect();
        m_bDragRectShown = FALSE;
        BOOL bApplied = FALSE;
        CRichChild* pObject = GetSelectedObject();
        const CRect rcObject = pObject ? GetObjectRect(pObject, TRUE, TRUE) : CRect(0, 0, 0, 0);
        if (m_ptLastMouse != m_ptDragStart && pObject && !rcObject.IsRectEmpty() && !m_rcDrag.IsRectEmpty()) {
            const CRect rcLabel = ClientRectToLabel(m_rcDrag, TRUE);
            // A value whose pixels did not change stays as it is.
            const int nLeft = m_rcDrag.left == rcObject.left ? 0 : rcLabel.left;
            const int nTop = m_rcDrag.top == rcObject.top ? 0 : rcLabel.top;
            const int nWidth = m_rcDrag.Width() == rcObject.Width() ? 0 : rcLabel.Width();
            const int nHeight = m_rcDrag.Height() == rcObject.Height() ? 0 : rcLabel.Height();
            BeginUndoRecord();
            m_wndObjectEditor.SetObjectRect(pObject, nLeft, nTop, nWidth, nHeight);
            EndUndoRecord();
            bApplied = TRUE;
        }
        m_rcDrag.SetRectEmpty();
        StartSelectionBlink();
        RepaintObject(nullptr, bApplied);
    } catch (...) {
        ShowError(79);
    }
}

void CNembraView::OnCaptureChanged(CWnd*)
{
    // Another window took the mouse mid-drag: the drag ends as if it had not begun.
    if (m_bTracking) CancelDrag();
}

void CNembraView::CancelDrag()
{
    try {
        m_bTracking = FALSE;
        if (m_bDragRectShown && !m_rcDrag.IsRectEmpty()) ToggleDragRect();
        m_bDragRectShown = FALSE;
        m_rcDrag.SetRectEmpty();
        const BOOL bDrag = IsHandleMode(m_strMouseMode) || m_strMouseMode == "Move";
        m_strMouseMode = "";
        if (bDrag) {
            StartSelectionBlink();
            RepaintObject(nullptr, FALSE);
        }
    } catch (...) {
        ShowError(79);
    }
}

void CNembraView::ConstrainDragRect(CRichChild* pObject, CRect& rc)
{
    try {
        if (!pObject) return;
        CRichChild* pPart = FindObject(pObject->m_strPart);
        if (!pPart) return;
        CRect p = GetObjectRect(pPart, TRUE, TRUE);
        if (p.IsRectEmpty()) return;
        p.DeflateRect(1, 1);
        const double z = m_nZoom * 0.1;
        const int nMinW = m_fUnitsPerPixelX > 0 ? (int)(z * 100 / m_fUnitsPerPixelX) : 0;
        const int nMinH = m_fUnitsPerPixelY > 0 ? (int)(z * 100 / m_fUnitsPerPixelY) : 0;
        const CString& m = m_strMouseMode;
        if (m == "Move") {
            if (rc.left < p.left) rc.OffsetRect(p.left - rc.left, 0);
            if (rc.right > p.right) rc.OffsetRect(p.right - rc.right, 0);
            if (rc.top < p.top) rc.OffsetRect(0, p.top - rc.top);
            if (rc.bottom > p.bottom) rc.OffsetRect(0, p.bottom - rc.bottom);
        } else if (IsHandleMode(m)) {
            int w = rc.Width() < nMinW ? nMinW : rc.Width();
            int h = rc.Height() < nMinH ? nMinH : rc.Height();
            const BOOL bLocked = pObject->m_strType == "Image" && pObject->AspectRatio();
            if (bLocked) {
                // A side handle: only that side's length counts; the other follows the picture.
                if (m == "Right" || m == "Left") h = 12000;
                if (m == "Top" || m == "Bottom") w = 12000;
                if (w < nMinW) w = nMinW;
                if (h < nMinH) h = nMinH;
                if (!ConstrainAspectRatio(pObject, w, h, TRUE)) {
                    w = rc.Width();
                    h = rc.Height();
                }
            }
            if (Has(m, {"Top", "TopLeft", "TopRight"})) rc.top = rc.bottom - h;
            if (Has(m, {"Bottom", "BottomLeft", "BottomRight"})) rc.bottom = rc.top + h;
            if (Has(m, {"Left", "BottomLeft", "TopLeft"})) rc.left = rc.right - w;
            if (Has(m, {"Right", "BottomRight", "TopRight"})) rc.right = rc.left + w;
            if (bLocked) {
                // Centred across the drag.
                if (m == "Right" || m == "Left") {
                    const int d = ((rc.bottom - rc.top) - h) / 2;
                    rc.top += d;
                    rc.bottom -= d;
                } else if (m == "Top" || m == "Bottom") {
                    const int d = ((rc.right - rc.left) - w) / 2;
                    rc.left += d;
                    rc.right -= d;
                }
            }
        }
        // A picture may reach beyond its part; anything else stays inside.
        if (pObject->m_strType == "Image") return;
        if (rc.left < p.left) rc.left = p.left;
        if (rc.top < p.top) rc.top = p.top;
        if (rc.right > p.right) rc.right = p.right;
        if (rc.bottom > p.bottom) rc.bottom = p.bottom;
    } catch (...) {
        ShowError(106);
    }
}

BOOL CNembraView::ConstrainAspectRatio(CRichChild* pObject, int& nWidth, int& nHeight, BOOL bPixels)
{
    try {
        if (!pObject || !pObject->m_pImage || !pObject->m_pImage->IsValid()) return FALSE;
        const double pw = pObject->m_pImage->GetWidth(), ph = pObject->m_pImage->GetHeight();
        if (pw == 0 || ph == 0 || nWidth <= 0 || nHeight <= 0) return FALSE;
        if (nWidth / nHeight > 500 || nHeight / nWidth > 500) return FALSE;
        const double z = m_nZoom * 0.1;
        if (bPixels && (z <= 0 || m_fUnitsPerPixelX <= 0 || m_fUnitsPerPixelY <= 0)) return FALSE;
        double w = nWidth, h = nHeight;
        if (bPixels) {
            w = w * m_fUnitsPerPixelX / z + 1;
            h = h * m_fUnitsPerPixelY / z + 1;
        }
        if (pw / ph > w / h) h = w / pw * ph;
        else if (pw / ph < w / h) w = h / ph * pw;
        if (bPixels) {
            w = w * z / m_fUnitsPerPixelX;
            h = h * z / m_fUnitsPerPixelY;
        }
        nWidth = (int)w;
        nHeight = (int)h;
        return TRUE;
    } catch (...) {
        ShowError(7);
        return FALSE;
    }
}
