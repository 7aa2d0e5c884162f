/*
 * Implements a one-row bar of image buttons and separators that draws itself and posts commands to
 * its owner frame. GetItemRect is the one source of positions for painting, hit tests and layout,
 * so a change there moves all three together. The mouse handlers share m_nHot, m_nPressed and the
 * capture: a press marks a button, and a release over the same button posts its id. Button states
 * come the other way, from the frame's command route through OnUpdateCmdUI and SetButtonStyle,
 * which repaints on a change.
 */
#include "platform/app/ToolBar.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/DockContext.h"
#include "platform/window/ImageList.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
// A button's state as its update handler sets it; the bar repaints only what changed.
class CToolCmdUI : public CCmdUI
{
public:
    // Keeps a reference, so the style passed in must outlive this object.
    explicit CToolCmdUI(UINT& nStyle) : m_nStyle(nStyle) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        // Touches just this bit, so a checked button keeps its check while disabled.
        m_nStyle = bOn ? (m_nStyle & ~TBBS_DISABLED) : (m_nStyle | TBBS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        // Any nonzero value counts as checked, the indeterminate 2 included.
        m_nStyle = nCheck ? (m_nStyle | TBBS_CHECKED) : (m_nStyle & ~TBBS_CHECKED);
    }
    // The buttons show no text, so a handler shared with a menu item may set one without effect
    // here.
    void SetText(LPCTSTR) override {}
private:
    UINT& m_nStyle;
};
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    m_dwCtrlStyle = dwCtrlStyle;
    // The bar styles ride in the window style's high bits on the platform; here they are kept apart.
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT
                              | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC);
    // Of the window styles only visibility is taken from the caller, and WS_CHILD is forced. The
    // bar starts with an empty rectangle and gets its size from layout.
    const DWORD dwWindow = (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD;
    return Create(nullptr, nullptr, dwWindow, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0) return FALSE;
    m_buttons.clear();
    // Counts buttons, not slots: a button, a separator and a button get images 0 and 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        // Without an array the slots still exist, with id 0, and SetButtonInfo can fill them; it
        // ignores an index past the count.
        const UINT nID = lpIDArray ? lpIDArray[i] : 0;
        if (nID == ID_SEPARATOR) m_buttons.push_back(Button{0, TBBS_SEPARATOR, kSeparatorWidth});
        else m_buttons.push_back(Button{nID, TBBS_BUTTON, iImage++});
    }
    // Both are indexes into the old array. Clearing them also means a press begun before the
    // change sends no command when released.
    m_nHot = m_nPressed = -1;
    if (m_hWnd) Invalidate();
    return TRUE;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    // A separator's "image" is its width.
    m_buttons[(size_t)nIndex] = Button{nID, nStyle, iImage};
    if (m_hWnd) Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || nIndex >= GetCount()) { nID = 0; nStyle = 0; iImage = -1; return; }
    const Button& b = m_buttons[(size_t)nIndex];
    nID = b.nID;
    nStyle = b.nStyle;
    iImage = b.iImage;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // An unchanged style returns early, so repeated command updates cause no repaint.
    if (nIndex < 0 || nIndex >= GetCount() || m_buttons[(size_t)nIndex].nStyle == nStyle) return;
    m_buttons[(size_t)nIndex].nStyle = nStyle;
    if (m_hWnd) Invalidate(FALSE);
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].nID : 0;
}

// Separators are skipped because the id they carry is no command. The first match wins when an id
// appears twice.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); i++)
        if (!(m_buttons[(size_t)i].nStyle & TBBS_SEPARATOR) && m_buttons[(size_t)i].nID == nIDFind) return i;
    return -1;
}

// The positions of all items start after this width, so setting or clearing CBRS_FLOATING on a bar
// with a gripper shifts its buttons by 8 pixels.
int CToolBar::GripperWidth() const
{
    // A floating bar is moved by its mini frame's caption instead.
    return (m_dwBarStyle & CBRS_GRIPPER) && !(m_dwBarStyle & CBRS_FLOATING) ? 8 : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!lpRect) return;
    // Adds up widths from the left. With a left border of 6, a gripper of 8, buttons 23 wide and a
    // separator of 12, the third item after a button and that separator starts at 14 + 23 + 12 =
    // 49. An index out of range gets an empty rectangle.
    int x = m_cxLeftBorder + GripperWidth();
    for (int i = 0; i < GetCount(); i++) {
        const Button& b = m_buttons[(size_t)i];
        const int cx = (b.nStyle & TBBS_SEPARATOR) ? (b.iImage > 0 ? b.iImage : kSeparatorWidth) : m_sizeButton.cx;
        if (i == nIndex) {
            *lpRect = CRect(x, m_cyTopBorder, x + cx, m_cyTopBorder + m_sizeButton.cy);
            return;
        }
        x += cx;
    }
    *lpRect = CRect(0, 0, 0, 0);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // One bad dimension rejects the whole call and keeps both old sizes.
    if (sizeButton.cx <= 0 || sizeButton.cy <= 0 || sizeImage.cx <= 0 || sizeImage.cy <= 0) return;
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd) Invalidate();
}

// Gives disabled buttons as hits too, so callers check the style themselves; separators and gaps
// give -1.
int CToolBar::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_buttons[(size_t)i].nStyle & TBBS_SEPARATOR) continue;
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(pt)) return i;
    }
    return -1;
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rcLast(0, 0, 0, 0);
    if (GetCount() > 0) GetItemRect(GetCount() - 1, &rcLast);
    // The last item's right edge is the row's width. An empty bar still leaves room for its
    // gripper and borders.
    const int cx = (GetCount() > 0 ? rcLast.right : m_cxLeftBorder + GripperWidth()) + m_cxRightBorder;
    return CSize(cx, m_cyTopBorder + m_sizeButton.cy + m_cyBottomBorder);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (int i = 0; i < GetCount(); i++) {
        Button& b = m_buttons[(size_t)i];
        if (b.nStyle & TBBS_SEPARATOR) continue;
        // The handlers work on a copy. Were they to write into b.nStyle directly, SetButtonStyle
        // would find old and new equal and repaint nothing.
        UINT nStyle = b.nStyle;
        CToolCmdUI ui(nStyle);
        ui.m_nID = b.nID;
        ui.m_nIndex = (UINT)i;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
        SetButtonStyle(i, nStyle);
    }
}

BOOL CToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CToolBar::DrawGripper(CDC* pDC, const CRect& rcClient)
{
    if (!GripperWidth()) return;
    // Two raised ridges along the bar's left end.
    for (int x : {m_cxLeftBorder + 1, m_cxLeftBorder + 4})
        pDC->Draw3dRect(x, rcClient.top + 3, 3, rcClient.Height() - 6, GetSysColor(COLOR_BTNHIGHLIGHT),
                        GetSysColor(COLOR_BTNSHADOW));
}

void CToolBar::DrawButton(CDC* pDC, int nIndex, const CRect& rc)
{
    const Button& b = m_buttons[(size_t)nIndex];
    const bool bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    const bool bHot = nIndex == m_nHot && !bDisabled;
    // A held button looks pressed only while the mouse is over it and comes up when the mouse
    // slides off, though m_nPressed stays set. A checked one stays down either way.
    const bool bDown = (nIndex == m_nPressed && bHot) || (b.nStyle & TBBS_CHECKED);
    if (bDown) pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (bHot) pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CImageList* pList = m_ctrl.GetImageList();
    // Without a special list for the state, the normal images are used.
    if (bDisabled && m_ctrl.GetDisabledImageList()) pList = m_ctrl.GetDisabledImageList();
    else if (bHot && m_ctrl.GetHotImageList()) pList = m_ctrl.GetHotImageList();
    // A button with no usable image still has its edge drawn above.
    if (!pList || b.iImage < 0 || b.iImage >= pList->GetImageCount()) return;
    const int nShift = bDown ? 1 : 0;
    // Centres the image: 16 in a button 23 wide leaves (23 - 16) / 2 = 3 pixels at the left, or 4
    // when down.
    const CPoint pt(rc.left + (rc.Width() - m_sizeImage.cx) / 2 + nShift, rc.top + (rc.Height() - m_sizeImage.cy) / 2 + nShift);
    pList->Draw(pDC, b.iImage, pt, ILD_TRANSPARENT);
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawGripper(&dc, rcClient);
    for (int i = 0; i < GetCount(); i++) {
        if (m_buttons[(size_t)i].nStyle & TBBS_SEPARATOR) continue;
        CRect rc;
        GetItemRect(i, &rc);
        DrawButton(&dc, i, rc);
    }
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Under capture, moves outside the window arrive too, and a button cut off by the window's
    // edge must not turn hot there.
    const int nHot = rcClient.PtInRect(point) ? HitTest(point) : -1;
    if (nHot != m_nHot) {
        m_nHot = nHot;
        Invalidate(FALSE);
    }
    // The capture lets the bar see the mouse leave, so the hot button goes cold again.
    if (m_nHot >= 0 && GetCapture() != this) SetCapture();
    else if (m_nHot < 0 && m_nPressed < 0 && GetCapture() == this) ReleaseCapture();
}

BOOL CToolBar::OnGripper(CPoint point) const
{
    // The grip area is the whole strip from the left edge to the first button, wider than the two
    // ridges drawn.
    return GripperWidth() > 0 && point.x >= 0 && point.x < m_cxLeftBorder + GripperWidth();
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pDockContext && OnGripper(point)) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    const int n = HitTest(point);
    if (n < 0 || (m_buttons[(size_t)n].nStyle & TBBS_DISABLED)) return;
    // m_nHot is set as well, since DrawButton shows a pressed button down only when it is hot and
    // a press may come with no move before it.
    m_nPressed = m_nHot = n;
    SetCapture();
    Invalidate(FALSE);
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows sends a double click in place of the second press, so off the gripper it is handled
    // as a press and quick clicks all count.
    if (m_pDockContext && OnGripper(point)) m_pDockContext->ToggleDocking();
    else OnLButtonDown(nFlags, point);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    if (GetCapture() == this) ReleaseCapture();
    if (nPressed < 0) return;
    Invalidate(FALSE);
    // Sliding off the button before letting go cancels the command.
    if (HitTest(point) != nPressed) return;
    const UINT nID = m_buttons[(size_t)nPressed].nID;
    // As a menu's choice, the command arrives once the click is over.
    if (CFrameWnd* pFrame = GetOwnerFrame()) pFrame->PostMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}
