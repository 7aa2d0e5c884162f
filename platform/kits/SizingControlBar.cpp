/*
 * Gives a docked or floating panel a size the user can drag, and draws its caption and edges
 * itself. The frame's layout asks CalcFixedLayout or CalcDynamicLayout for the size, which comes
 * from one of three stored sizes according to the bar's state. ClientInWindow sets the border
 * between client and non-client area, and the size calculation, hit testing and painting all start
 * from it. A press on an edge begins tracking with the mouse captured; each move then writes the
 * state's size and calls Relayout, until release, Esc or loss of the capture. Bars enter
 * themselves in a shared list, through which the sizes of a whole frame are saved and loaded.
 */
#include "platform/kits/SizingControlBar.h"
#include "platform/app/DockBar.h"
#include "platform/app/DockContext.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/MiniDockFrameWnd.h"
#include "platform/app/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/ImageList.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {
const int kStepBits = 20;
// Kept in 64 bits: a pixel number times 2^20 no longer fits a 32-bit int from pixel 2048 on.
const int64_t kSteps = int64_t(1) << kStepBits;
}

// The step is found by a division rounded up, without a loop. From 0 to 255 over 4 pixels, pixel 0
// falls in step 262143 and gets 63, and pixel 3 in step 1048575 and gets 254: each pixel takes the
// last step that reaches into it, so the first one is already past the first colour.
COLORREF CaptionGradientColor(int nPixel, int nLength, COLORREF clrFirst, COLORREF clrSecond)
{
    if (nLength <= 0 || nPixel < 0 || nPixel >= nLength) return clrFirst;
    // Step i covers the pixels from (length x i) >> 20 up to (length x (i + 1)) >> 20; the one
    // that covers a pixel is the first whose end passes it. Past 2^20 pixels, the last step.
    int64_t i = (((int64_t)nPixel + 1) * kSteps + nLength - 1) / nLength - 1;
    if (i >= kSteps) i = kSteps - 1;
    // The two weights add up to 2^20, so the shifted sum stays between the two channel values.
    auto blend = [i](int a, int b) { return (int)(((int64_t)a * (kSteps - i) + (int64_t)b * i) >> kStepBits); };
    return RGB(blend(GetRValue(clrFirst), GetRValue(clrSecond)), blend(GetGValue(clrFirst), GetGValue(clrSecond)),
               blend(GetBValue(clrFirst), GetBValue(clrSecond)));
}

void FillCaptionGradient(CDC* pDC, const RECT& rc, BOOL bVertical, COLORREF clrFirst, COLORREF clrSecond)
{
    if (!pDC) return;
    // Taken in 64 bits so that far-apart coordinates cannot overflow the subtraction.
    const int64_t nWidth = (int64_t)rc.right - rc.left, nHeight = (int64_t)rc.bottom - rc.top;
    if (nWidth <= 0 || nHeight <= 0) return;
    const int nLength = (int)(bVertical ? nHeight : nWidth);
    // Runs of one colour are filled at once.
    int nRun = 0;
    COLORREF clrRun = CaptionGradientColor(0, nLength, clrFirst, clrSecond);
    for (int p = 1; p <= nLength; p++) {
        // The round at p == nLength has no pixel of its own; it is there to fill the last run,
        // which no change of colour would end.
        const COLORREF clr = p < nLength ? CaptionGradientColor(p, nLength, clrFirst, clrSecond) : clrRun;
        if (p < nLength && clr == clrRun) continue;
        // Pixels count up from the bottom here: with the bottom at 100, the run from 10 to 15
        // fills 5 rows from y = 85.
        if (bVertical) pDC->FillSolidRect(rc.left, rc.bottom - p, (int)nWidth, p - nRun, clrRun);
        else pDC->FillSolidRect(rc.left + nRun, rc.top, p - nRun, (int)nHeight, clrRun);
        nRun = p;
        clrRun = clr;
    }
}

// ---------------------------------------------------------------------------------------------
// The sizing bar

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// The largest size a bar keeps: 32767 along an edge stands for "as long as the dock bar".
const int kMaxSize = 32766;

CString s_strCaptionFace = "Arial";
int s_nCaptionPointTenths = 85;
// Only the pointer is kept, so the list must live as long as bars are painted with it.
CImageList* s_pCaptionIcons = nullptr;
int s_nCaptionIcon = -1;
UINT s_nSideEdgeCursor = 0;

// The six numbers of a bar's sizes, in the order they are kept.
const char* const kSizeEntries[] = {"sizeHorzCX", "sizeHorzCY", "sizeVertCX", "sizeVertCY", "sizeFloatCX", "sizeFloatCY"};

// The id keeps the bars of one profile apart: "Layout" and id 120 give "Layout-SCBar-120".
CString SizeSection(LPCTSTR lpszProfileName, UINT nID)
{
    CString s;
    s.Format("%s-SCBar-%u", lpszProfileName, nID);
    return s;
}
}

std::vector<CSizingControlBar*>& CSizingControlBar::Bars()
{
    // Made at the first call, so the list exists even for a bar constructed before main begins.
    static std::vector<CSizingControlBar*> s_bars;
    return s_bars;
}

CSizingControlBar::CSizingControlBar()
{
    Bars().push_back(this);
}

CSizingControlBar::~CSizingControlBar()
{
    auto& bars = Bars();
    // The list holds plain pointers, so a bar must leave it before it is gone; GlobalSaveState and
    // GlobalLoadState follow each one.
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

BOOL CSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    // The style word carries two kinds of bits: the bar bits listed here are kept in m_dwBarStyle,
    // the window bits go to the window, and WS_CHILD is added even when the caller left it out.
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    const DWORD dwWindow = (dwStyle & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) | WS_CHILD;
    // The rectangle is empty because the frame's layout gives the bar its place and size.
    return CWnd::Create(nullptr, lpszWindowName, dwWindow, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CSizingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The panels' own controls keep their states; the bar has no commands of its own.
}

CSize CSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch) return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);
    return bHorz ? m_szHorz : m_szVert;
}

CSize CSizingControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        const BOOL bHorz = (dwMode & LM_HORZ) != 0;
        if (dwMode & LM_STRETCH) return CalcFixedLayout(TRUE, bHorz);
        // Docked, the bar runs the whole length of its dock bar, once the frame has given the
        // dock bar one; across the edge it keeps its state's size.
        CSize size = bHorz ? m_szHorz : m_szVert;
        if (m_pDockBar && m_pDockBar->m_hWnd) {
            // Until the dock bar has a length, the stored size serves along the edge too. The
            // length passed to the method plays no part while docked.
            CRect rc;
            m_pDockBar->GetClientRect(&rc);
            const int nLength = bHorz ? rc.Width() : rc.Height();
            if (nLength > 0) (bHorz ? size.cx : size.cy) = nLength;
        }
        return size;
    }
    if (dwMode & (LM_MRUWIDTH | LM_COMMIT) || nLength <= 0) return m_szFloat;
    // A floating frame being sized gives one side; the other stays.
    int& nSide = (dwMode & LM_LENGTHY) ? m_szFloat.cy : m_szFloat.cx;
    // The given side is stored first and raised to the minimum after: a width of 20 ends as 37
    // with the default minimum. The result stays in m_szFloat, so later calls and SaveState see
    // it.
    nSide = std::min(nLength, kMaxSize);
    m_szFloat.cx = std::max(m_szFloat.cx, m_szMinFloat.cx);
    m_szFloat.cy = std::max(m_szFloat.cy, m_szMinFloat.cy);
    return m_szFloat;
}

// Stores the width as given, without applying the minimum or asking for a layout; it shows when
// the frame next lays out.
void CSizingControlBar::SetStateWidth(int nWidth, LPCTSTR lpszState)
{
    const CString strState = lpszState ? lpszState : "";
    if (strState == "Float") m_szFloat.cx = nWidth;
    else if (strState == "Horz") m_szHorz.cx = nWidth;
    else if (strState == "Vert") m_szVert.cx = nWidth;
}

void CSizingControlBar::SetStateHeight(int nHeight, LPCTSTR lpszState)
{
    const CString strState = lpszState ? lpszState : "";
    if (strState == "Float") m_szFloat.cy = nHeight;
    else if (strState == "Horz") m_szHorz.cy = nHeight;
    else if (strState == "Vert") m_szVert.cy = nHeight;
    if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
}

CString CSizingControlBar::GetDockSideName() const
{
    // Asked first because a floating bar sits in a dock bar as well, the one inside its floating
    // frame.
    if (IsFloating()) return "Float";
    if (!m_pDockBar || !m_pDockBar->m_hWnd) return "";
    switch (m_pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_TOP: return "Top";
    case AFX_IDW_DOCKBAR_LEFT: return "Left";
    case AFX_IDW_DOCKBAR_RIGHT: return "Right";
    case AFX_IDW_DOCKBAR_BOTTOM: return "Bottom";
    default: return "";
    }
}

BOOL CSizingControlBar::IsHorzDocked() const
{
    const CString s = GetDockSideName();
    return s == "Top" || s == "Bottom";
}

BOOL CSizingControlBar::IsVisible() const
{
    const QWidget* w = GetQWidget();
    return w && !w->isHidden();
}

BOOL CSizingControlBar::IsVertDocked() const
{
    const CString s = GetDockSideName();
    return s == "Left" || s == "Right";
}

// Returns a reference so that dragging and Esc can write the size in place. A bar that is neither
// floating nor docked at the top or bottom uses the vertical size, and StateMinSize chooses in the
// same way.
CSize& CSizingControlBar::StateSize()
{
    if (IsFloating()) return m_szFloat;
    return IsHorzDocked() ? m_szHorz : m_szVert;
}

const CSize& CSizingControlBar::StateMinSize() const
{
    if (IsFloating()) return m_szMinFloat;
    return IsHorzDocked() ? m_szMinHorz : m_szMinVert;
}

// ---------------------------------------------------------------------------------------------
// Sizes in the profile

void CSizingControlBar::SaveState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    // Without a window there is no control id to name the section with.
    if (!pApp || !m_hWnd) return;
    const CString strSection = SizeSection(lpszProfileName, (UINT)GetDlgCtrlID());
    // The order must match kSizeEntries, here and where LoadState reads the values back.
    const int values[] = {m_szHorz.cx, m_szHorz.cy, m_szVert.cx, m_szVert.cy, m_szFloat.cx, m_szFloat.cy};
    for (size_t i = 0; i < std::size(kSizeEntries); i++) pApp->WriteProfileInt(strSection, kSizeEntries[i], values[i]);
}

BOOL CSizingControlBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !m_hWnd) return FALSE;
    const CString strSection = SizeSection(lpszProfileName, (UINT)GetDlgCtrlID());
    // All six are read before any is used, so one bad entry leaves the bar's sizes as they were.
    int values[std::size(kSizeEntries)];
    for (size_t i = 0; i < std::size(kSizeEntries); i++) {
        // A missing entry reads as the default, which no size can be.
        const int n = (int)pApp->GetProfileInt(strSection, kSizeEntries[i], -1);
        if (n < 1 || n > kMaxSize) return FALSE;
        values[i] = n;
    }
    // A stored size can lie below the bar's minimum and is raised to it: a width of 10 becomes 33
    // with the default minimum.
    m_szHorz = CSize(std::max(values[0], m_szMinHorz.cx), std::max(values[1], m_szMinHorz.cy));
    m_szVert = CSize(std::max(values[2], m_szMinVert.cx), std::max(values[3], m_szMinVert.cy));
    m_szFloat = CSize(std::max(values[4], m_szMinFloat.cx), std::max(values[5], m_szMinFloat.cy));
    return TRUE;
}

void CSizingControlBar::GlobalSaveState(CFrameWnd* pFrame, LPCTSTR lpszProfileName)
{
    for (CSizingControlBar* pBar : Bars())
        if (pBar->m_hWnd && pBar->GetDockingFrame() == pFrame) pBar->SaveState(lpszProfileName);
}

void CSizingControlBar::GlobalLoadState(CFrameWnd* pFrame, LPCTSTR lpszProfileName)
{
    // The result of LoadState is ignored, so a bar without stored sizes keeps its own and the
    // others are still read.
    for (CSizingControlBar* pBar : Bars())
        if (pBar->m_hWnd && pBar->GetDockingFrame() == pFrame) pBar->LoadState(lpszProfileName);
}

// ---------------------------------------------------------------------------------------------
// Geometry: the sizing edges face the view while docked, and surround a floating bar; the
// caption runs along the top, or down the left side of a bar docked at the top or bottom.

std::vector<UINT> CSizingControlBar::SizingEdges() const
{
    const CString s = GetDockSideName();
    // The order settles the corners, where two edges overlap: HitTest takes the first match, so a
    // corner of a floating bar counts as its left or right edge and changes the width alone.
    if (s == "Float") return {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM};
    if (s == "Left") return {HTRIGHT};
    if (s == "Right") return {HTLEFT};
    if (s == "Top") return {HTBOTTOM};
    if (s == "Bottom") return {HTTOP};
    return {};
}

// Takes off the sizing edges, then the caption. A 200 x 300 bar docked at the left loses 14 pixels
// at the right and 25 at the top, leaving (0, 25, 186, 300). Floating, the 4-pixel top edge lies
// within the caption's 25 pixels and is not added to them. Docked at the top or bottom, the
// caption takes 26 pixels at the left instead.
CRect CSizingControlBar::ClientInWindow(const CRect& rcWindow) const
{
    CRect rc = rcWindow;
    const int nEdge = IsFloating() ? kFloatEdge : kEdge;
    for (UINT ht : SizingEdges()) {
        if (ht == HTLEFT) rc.left += nEdge;
        if (ht == HTRIGHT) rc.right -= nEdge;
        if (ht == HTTOP) rc.top += nEdge;
        if (ht == HTBOTTOM) rc.bottom -= nEdge;
    }
    if (IsHorzDocked()) rc.left += kCaption + 1;
    else rc.top = std::max(rc.top, rcWindow.top + kCaption);
    // A window smaller than its edges and caption gets an empty client area, not one with its
    // sides crossed.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

// The window's rectangle moved to (0, 0): the window coordinates that the edges, the hide button
// and the painting share.
static CRect WindowAtOrigin(const CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}

CRect CSizingControlBar::EdgeRect(UINT nHitTest) const
{
    const CRect rcWindow = WindowAtOrigin(this);
    const std::vector<UINT> edges = SizingEdges();
    if (std::find(edges.begin(), edges.end(), nHitTest) == edges.end()) return CRect(0, 0, 0, 0);
    const int nEdge = IsFloating() ? kFloatEdge : kEdge;
    CRect rc = rcWindow;
    if (nHitTest == HTLEFT) rc.right = rc.left + nEdge;
    if (nHitTest == HTRIGHT) rc.left = rc.right - nEdge;
    if (nHitTest == HTTOP) rc.bottom = rc.top + nEdge;
    if (nHitTest == HTBOTTOM) rc.top = rc.bottom - nEdge;
    return rc;
}

CRect CSizingControlBar::CloseButtonRect() const
{
    const CRect rcClient = ClientInWindow(WindowAtOrigin(this));
    // A 12-pixel square: at the top of a caption down the side, at the right end of one along
    // the top.
    if (IsHorzDocked()) {
        // Docked at the top, the client area starts at x = 26, which puts the button at 4 to 16,
        // within the caption beside it.
        const int x = rcClient.left - kCaption - 1 + 4;
        return CRect(x, rcClient.top + 4, x + 12, rcClient.top + 16);
    }
    // For a 200-pixel bar docked at the left, the client area ends at 186 and the button covers
    // 169 to 181.
    return CRect(rcClient.right - 17, 7, rcClient.right - 5, 19);
}

UINT CSizingControlBar::HitTest(CPoint ptScreen) const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(ptScreen)) return HTNOWHERE;
    const CPoint pt(ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top);
    for (UINT ht : SizingEdges())
        if (EdgeRect(ht).PtInRect(pt)) return ht;
    if (CloseButtonRect().PtInRect(pt)) return HTCLOSE;
    if (ClientInWindow(WindowAtOrigin(this)).PtInRect(pt)) return HTCLIENT;
    // The caption has no rectangle of its own: what is no edge, button or client area drags the
    // bar.
    return HTCAPTION;
}

void CSizingControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The first rectangle comes as the window's and goes back as the client area (also when
    // only a rectangle is passed, which is where the first one lies).
    if (!lpncsp) return;
    lpncsp->rgrc[0] = ClientInWindow(CRect(lpncsp->rgrc[0]));
}

LRESULT CSizingControlBar::OnNcHitTest(CPoint point)
{
    return HitTest(point);
}

// ---------------------------------------------------------------------------------------------
// Mouse: edges resize, the caption drags, the hide button hides.

void CSizingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_bTracking) return;
    switch (nHitTest) {
    case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
        StartTracking(nHitTest, point);
        break;
    case HTCLOSE:
        // The press is only noted; the bar hides on release, and only if the mouse is still over
        // the button then.
        m_bClosePressed = TRUE;
        break;
    case HTCAPTION:
        if (m_pDockContext) m_pDockContext->StartDrag(point);
        break;
    default:
        break;
    }
}

void CSizingControlBar::OnNcLButtonUp(UINT nHitTest, CPoint)
{
    // The note is cleared wherever the release falls, so a press that slid off the button cannot
    // hide the bar at some later release.
    const BOOL bPressed = m_bClosePressed;
    m_bClosePressed = FALSE;
    if (bPressed && nHitTest == HTCLOSE && m_pDockSite) m_pDockSite->ShowControlBar(this, FALSE, FALSE);
}

// Keeps the starting point and size, from which each move is worked out afresh. With the mouse
// captured, moves and the release arrive as client messages even outside the bar, which is why
// OnMouseMove and OnLButtonUp carry the drag on.
void CSizingControlBar::StartTracking(UINT nHitTest, CPoint ptScreen)
{
    m_htEdge = nHitTest;
    m_ptTrackStart = ptScreen;
    m_szTrackStart = StateSize();
    m_bTracking = TRUE;
    SetCapture();
}

void CSizingControlBar::StopTracking()
{
    // Cleared first: giving the capture back tells the bar, which then has nothing to stop.
    m_bTracking = FALSE;
    // Another window may hold the capture by now, and it must not lose it here.
    if (GetCapture() == this) ReleaseCapture();
}

void CSizingControlBar::OnTrackUpdateSize(CPoint ptScreen)
{
    CSize& sz = StateSize();
    const CSize& szMin = StateMinSize();
    const int dx = ptScreen.x - m_ptTrackStart.x, dy = ptScreen.y - m_ptTrackStart.y;
    // Counts from the size at the start, not from the last one, so after running into a limit the
    // edge meets the pointer again on the way back. Dragging the left edge from x = 500 to 470
    // turns a width of 200 into 230.
    CSize szNew = m_szTrackStart;
    if (m_htEdge == HTLEFT) szNew.cx -= dx;
    if (m_htEdge == HTRIGHT) szNew.cx += dx;
    if (m_htEdge == HTTOP) szNew.cy -= dy;
    if (m_htEdge == HTBOTTOM) szNew.cy += dy;
    szNew.cx = std::min(std::max(szNew.cx, szMin.cx), kMaxSize);
    szNew.cy = std::min(std::max(szNew.cy, szMin.cy), kMaxSize);
    // Moves along the edge, or beyond a limit, change nothing and are spared a layout.
    if (szNew == sz) return;
    sz = szNew;
    Relayout();
}

void CSizingControlBar::Relayout()
{
    if (IsFloating()) {
        // The dock bar of a floating bar is a child of the floating frame, so that frame is found
        // through it.
        if (CWnd* pMini = m_pDockBar ? m_pDockBar->GetParent() : nullptr)
            if (CMiniDockFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pMini)) pFrame->RecalcLayout();
        return;
    }
    if (m_pDockSite) m_pDockSite->RecalcLayout();
}

void CSizingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // The drag is measured on the screen, because the bar's own origin can shift as it is resized
    // and client coordinates would shift with it.
    ClientToScreen(&point);
    OnTrackUpdateSize(point);
}

void CSizingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // The release point counts as a last move. OnTrackingEnded comes after the capture is
        // given back, so an override finds the drag over; Esc and a lost capture do not call it.
        OnTrackUpdateSize(ptScreen);
        StopTracking();
        OnTrackingEnded(ptScreen.x != m_ptTrackStart.x);
    }
    CControlBar::OnLButtonUp(nFlags, point);
}

// Does nothing here; it is the place for derived bars to act on a finished drag.
void CSizingControlBar::OnTrackingEnded(BOOL)
{
}

void CSizingControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the drag ends where it is.
    if (m_bTracking && pWnd != this) m_bTracking = FALSE;
}

void CSizingControlBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Esc during a drag puts the size back.
    if (m_bTracking && nChar == VK_ESCAPE) {
        // Restored before Relayout, which reads the size again through the layout methods.
        StateSize() = m_szTrackStart;
        StopTracking();
        Relayout();
        return;
    }
    CControlBar::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CSizingControlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Without a cursor set, or when it cannot be loaded, the base class chooses.
    if ((nHitTest == HTLEFT || nHitTest == HTRIGHT) && s_nSideEdgeCursor)
        if (HCURSOR hCursor = AfxLoadCursor(s_nSideEdgeCursor)) {
            SetCursor(hCursor);
            return TRUE;
        }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------------------------
// Painting

void CSizingControlBar::SetCaptionFont(LPCTSTR lpszFace, int nPointTenths)
{
    // Changes what the next painting uses; bars already on the screen are not repainted from here.
    s_strCaptionFace = lpszFace ? lpszFace : "";
    s_nCaptionPointTenths = nPointTenths;
}

void CSizingControlBar::SetCaptionIcon(CImageList* pImageList, int nImage)
{
    s_pCaptionIcons = pImageList;
    s_nCaptionIcon = nImage;
}

void CSizingControlBar::SetSideEdgeCursor(UINT nIDResource)
{
    s_nSideEdgeCursor = nIDResource;
}

void CSizingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    PaintNonClientArea(&dc, WindowAtOrigin(this));
}

void CSizingControlBar::PaintNonClientArea(CDC* pDC, const CRect& rcWindow)
{
    const CRect rcClient = ClientInWindow(rcWindow);
    const int nSaved = pDC->SaveDC();
    // Cuts the client area out, so that the background fill does not paint over the panel's
    // contents.
    pDC->ExcludeClipRect(&rcClient);
    pDC->FillSolidRect(&rcWindow, GetSysColor(COLOR_BTNFACE));
    if (m_dwSCBStyle & SCBS_SHOWEDGES)
        for (UINT ht : SizingEdges()) {
            CRect rcEdge = EdgeRect(ht);
            pDC->Draw3dRect(&rcEdge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    pDC->RestoreDC(nSaved);
    // PaintCaption takes the 5 extra pixels off again for a caption along the top: with the client
    // area ending at 186, the area ends at 191 and the gradient at 186.
    if (!rcClient.IsRectEmpty()) PaintCaption(pDC, CRect(rcClient.left, 0, rcClient.right + 5, rcClient.bottom));
}

void CSizingControlBar::PaintCaption(CDC* pDC, const CRect& rcArea)
{
    if (!pDC) return;
    const BOOL bVertical = IsHorzDocked();
    const CRect rcClose = CloseButtonRect();
    CRect rc;
    // Down the side, the gradient begins 3 pixels below the hide button and leaves it on the plain
    // background; along the top it runs from 4 to 22, beneath the button at 7 to 19.
    if (bVertical) {
        rc.left = rcArea.left - kCaption - 1;
        rc.right = rc.left + 20;
        rc.top = rcClose.bottom + 3;
        rc.bottom = rcArea.bottom;
    } else {
        rc.left = rcArea.left;
        rc.right = rcArea.right - 5;
        rc.top = 4;
        rc.bottom = 22;
    }
    const COLORREF clrStart = GetSysColor(COLOR_ACTIVECAPTION);
    // Stays FALSE if the query fails, which picks the fixed light blue as the end colour.
    BOOL bGradient = FALSE;
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &bGradient, 0);
    const COLORREF clrEnd = bGradient ? GetSysColor(COLOR_GRADIENTACTIVECAPTION) : RGB(0xA6, 0xCA, 0xF0);
    FillCaptionGradient(pDC, rc, bVertical, clrStart, clrEnd);

    CFont font;
    LOGFONT lf = {};
    // 720 is 72 points to the inch times ten: 85 tenths at 96 dots per inch come to 11 pixels. The
    // minus sign asks for the height of the characters without the internal leading.
    lf.lfHeight = -MulDiv(s_nCaptionPointTenths, pDC->GetDeviceCaps(LOGPIXELSY), 720);
    lf.lfWeight = FW_BOLD;
    // In tenths of a degree: 900 turns the title to read from bottom to top, so it starts near the
    // caption's lower end.
    lf.lfEscapement = lf.lfOrientation = bVertical ? 900 : 0;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", (LPCTSTR)s_strCaptionFace);
    font.CreateFontIndirect(&lf);
    const int nSaved = pDC->SaveDC();
    // Cuts a title that is too long at the end of the caption.
    pDC->IntersectClipRect(&rc);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CString strTitle;
    GetWindowText(strTitle);
    if (bVertical) pDC->TextOut(rc.left + 1, rc.bottom - 21, strTitle);
    else pDC->TextOut(rc.left + 22, rc.top + 2, strTitle);
    // The font is a local object and must be out of the DC before it is destroyed; the same holds
    // for the pen below.
    pDC->SelectObject(pOldFont);
    pDC->RestoreDC(nSaved);

    // The hide button: a cross on the caption.
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_CAPTIONTEXT));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Two passes one pixel apart thicken the strokes. LineTo leaves out its end point, hence the
    // uneven offsets: for a button from 169 to 181, the first pass covers x = 171 to 178 in both
    // directions.
    for (int d = 0; d < 2; d++) {
        pDC->MoveTo(rcClose.left + 2 + d, rcClose.top + 2);
        pDC->LineTo(rcClose.right - 2 + d, rcClose.bottom - 2);
        pDC->MoveTo(rcClose.right - 3 + d, rcClose.top + 2);
        pDC->LineTo(rcClose.left + 1 + d, rcClose.bottom - 2);
    }
    pDC->SelectObject(pOldPen);
    if (s_pCaptionIcons && s_nCaptionIcon >= 0)
        s_pCaptionIcons->Draw(pDC, s_nCaptionIcon, CPoint(rc.left + 2, rc.top + 1), ILD_TRANSPARENT);
}
