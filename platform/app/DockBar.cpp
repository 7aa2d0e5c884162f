#include "platform/app/DockBar.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/DockContext.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// Entries below this are placeholder ids, never bar addresses.
const UINT_PTR kPlaceholderLimit = 0x10000;

bool IsPlaceholder(void* p)
{
    return p && (UINT_PTR)p < kPlaceholderLimit;
}

// A bar takes room while it is not hidden, even before its frame is first shown.
bool IsShownBar(const CControlBar* pBar)
{
    const QWidget* w = pBar ? pBar->GetQWidget() : nullptr;
    return w && !w->isHidden();
}
}

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}

CDockBar::~CDockBar()
{
    // Bars still held forget this dock bar, so none reaches back into it later.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (CControlBar* pBar = GetDockedControlBar((int)i))
            if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    if (m_bFloating) m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    const DWORD dwWindow = (dwStyle & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) | WS_CHILD;
    return CWnd::Create(nullptr, nullptr, dwWindow, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::PostNcDestroy()
{
    if (m_bAutoDelete) delete this;
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize()) return nullptr;
    void* p = m_arrBars[nPos];
    return IsPlaceholder(p) ? nullptr : static_cast<CControlBar*>(p);
}

UINT CDockBar::GetPlaceholderID(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize()) return 0;
    void* p = m_arrBars[nPos];
    return IsPlaceholder(p) ? (UINT)(UINT_PTR)p : 0;
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (GetDockedControlBar((int)i)) n++;
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (IsShownBar(GetDockedControlBar((int)i))) n++;
    return n;
}

CSize CDockBar::BarSize(CControlBar* pBar) const
{
    return BarSizeFor(pBar, IsHorz(), m_bFloating);
}

CSize CDockBar::BarSizeFor(CControlBar* pBar, BOOL bHorz, BOOL bFloating)
{
    if (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
        return pBar->CalcDynamicLayout(-1, bFloating ? (LM_HORZ | LM_MRUWIDTH) : bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
    return pBar->CalcFixedLayout(FALSE, bHorz || bFloating);
}

CSize CDockBar::CalcLayout(int nLength, BOOL bMove)
{
    // Rows run along the edge, each as thick as its thickest bar; a bar that does not fit in
    // what is left of its row goes on a line of its own below (the rows themselves stay).
    const BOOL bHorz = IsHorz();
    if (nLength <= 0 || m_bFloating) nLength = INT_MAX / 4;
    int nAlong = 0, nAcross = 0, nRow = 0, nLongest = 0;
    auto endLine = [&]() {
        nAcross += nRow;
        nRow = 0;
        nAlong = 0;
    };
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        void* p = m_arrBars[i];
        if (!p) {
            endLine();
            continue;
        }
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (!pBar) continue;
        if (!IsShownBar(pBar)) {
            // A hidden bar waits where it would show, taking no room.
            if (bMove && pBar->m_hWnd) {
                CRect rc;
                pBar->GetWindowRect(&rc);
                if (bHorz) pBar->MoveWindow(nAlong, nAcross, rc.Width(), rc.Height(), FALSE);
                else pBar->MoveWindow(nAcross, nAlong, rc.Width(), rc.Height(), FALSE);
            }
            continue;
        }
        const CSize size = BarSize(pBar);
        const int cAlong = bHorz ? size.cx : size.cy, cAcross = bHorz ? size.cy : size.cx;
        if (nAlong > 0 && nAlong + cAlong > nLength) endLine();
        if (bMove) {
            if (bHorz) pBar->MoveWindow(nAlong, nAcross, size.cx, size.cy);
            else pBar->MoveWindow(nAcross, nAlong, size.cx, size.cy);
        }
        nAlong += cAlong;
        nLongest = std::max(nLongest, nAlong);
        nRow = std::max(nRow, cAcross);
    }
    endLine();
    return bHorz ? CSize(nLongest, nAcross) : CSize(nAcross, nLongest);
}

int CDockBar::EdgeLength() const
{
    CWnd* pParent = GetParent();
    if (!pParent || m_bFloating) return 0;
    CRect rc;
    pParent->GetClientRect(&rc);
    if (IsHorz()) return rc.Width();
    // A side edge runs between the top and bottom dock bars, as the frame lays them first.
    int nLength = rc.Height();
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParent))
        for (UINT nID : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM})
            if (CDockBar* pEdge = pFrame->GetDockBar(nID)) {
                CRect rcEdge;
                pEdge->GetWindowRect(&rcEdge);
                nLength -= rcEdge.Height();
            }
    return std::max(nLength, 0);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    const int nLength = EdgeLength();
    CSize size = CalcLayout(nLength, FALSE);
    // An edge with nothing shown on it takes no room at all.
    if (bStretch && !m_bFloating && (size.cx > 0 || size.cy > 0)) {
        if (IsHorz()) size.cx = std::max((int)size.cx, nLength);
        else size.cy = std::max((int)size.cy, nLength);
    }
    return size;
}

void CDockBar::LayoutBars()
{
    CRect rc;
    GetClientRect(&rc);
    CalcLayout(IsHorz() ? rc.Width() : rc.Height(), TRUE);
}

void CDockBar::OnSize(UINT, int, int)
{
    LayoutBars();
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

BOOL CDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDockBar::OnPaint()
{
    CPaintDC dc(this);
}

void CDockBar::SetBarParent(CControlBar* pBar, CWnd* pParent)
{
    QWidget* w = pBar->GetQWidget();
    QWidget* p = pParent ? pParent->GetQWidget() : nullptr;
    if (!w || !p || w->parentWidget() == p) return;
    // Qt hides a widget it moves to another parent; the bar keeps what it showed.
    const bool bShown = !w->isHidden();
    w->setParent(p);
    if (bShown) w->show();
}

int CDockBar::FindBar(CControlBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] == pBar) return (int)i;
    return -1;
}

int CDockBar::FindPlaceholder(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (GetPlaceholderID((int)i) == nID) return (int)i;
    return -1;
}

int CDockBar::InsertPosFor(LPCRECT lpRect) const
{
    // The row under the rectangle's top-left corner, and the place in it before the first bar
    // that starts further along; below every row (or with no rectangle), a new last row.
    const int nAppend = -1;
    if (!lpRect) return nAppend;
    CRect rcDock;
    GetWindowRect(&rcDock);
    const BOOL bHorz = IsHorz();
    const int nAt = bHorz ? lpRect->left : lpRect->top;
    const int nAcrossAt = bHorz ? lpRect->top : lpRect->left;
    const int nEdge = bHorz ? rcDock.top : rcDock.left;
    if (nAcrossAt < nEdge) return -2;            // before the first row
    int nRowStart = 0;
    int nAcross = nEdge;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        if (m_arrBars[i]) continue;
        // Row [nRowStart, i): its thickness from its shown bars' windows.
        int nThick = 0;
        for (INT_PTR j = nRowStart; j < i; j++)
            if (CControlBar* pBar = GetDockedControlBar((int)j); IsShownBar(pBar)) {
                CRect rc;
                pBar->GetWindowRect(&rc);
                nThick = std::max(nThick, (int)(bHorz ? rc.Height() : rc.Width()));
            }
        if (nThick > 0 && nAcrossAt < nAcross + nThick) {
            for (INT_PTR j = nRowStart; j < i; j++)
                if (CControlBar* pBar = GetDockedControlBar((int)j); IsShownBar(pBar)) {
                    CRect rc;
                    pBar->GetWindowRect(&rc);
                    if ((bHorz ? rc.left : rc.top) > nAt) return (int)j;
                }
            return (int)i;
        }
        nAcross += nThick;
        nRowStart = (int)i + 1;
    }
    return nAppend;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (!pBar || pBar == this) return;
    if (pBar->m_pDockBar && pBar->m_pDockBar != this) pBar->m_pDockBar->RemoveControlBar(pBar, !m_bFloating ? FALSE : TRUE);
    else if (pBar->m_pDockBar == this) RemoveControlBar(pBar);
    // A place kept for the bar takes it back; otherwise where the rectangle points.
    int nPos = lpRect ? -3 : FindPlaceholder((UINT)pBar->GetDlgCtrlID());
    if (nPos >= 0) {
        m_arrBars[nPos] = pBar;
    } else {
        nPos = InsertPosFor(lpRect);
        if (nPos == -1) {
            m_arrBars.Add(pBar);
            m_arrBars.Add(nullptr);
        } else if (nPos == -2) {
            m_arrBars.InsertAt(0, nullptr);
            m_arrBars.InsertAt(0, pBar);
        } else {
            m_arrBars.InsertAt(nPos, pBar);
        }
    }
    // Any other place kept for the bar here goes.
    for (int i = (int)m_arrBars.GetSize() - 1; i >= 0; i--)
        if (GetPlaceholderID(i) == (UINT)pBar->GetDlgCtrlID()) m_arrBars.RemoveAt(i);
    pBar->m_pDockBar = this;
    if (!pBar->m_pDockSite) pBar->m_pDockSite = m_pDockSite;
    const DWORD dwAlign = m_bFloating ? (CBRS_ALIGN_TOP | CBRS_FLOATING) : (m_dwBarStyle & CBRS_ALIGN_ANY);
    pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwAlign);
    SetBarParent(pBar, this);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, BOOL bKeepPlaceholder)
{
    const int nPos = FindBar(pBar);
    if (nPos < 0) return FALSE;
    if (bKeepPlaceholder && pBar->GetDlgCtrlID() > 0 && (UINT_PTR)pBar->GetDlgCtrlID() < kPlaceholderLimit) {
        m_arrBars[nPos] = (void*)(UINT_PTR)pBar->GetDlgCtrlID();
    } else {
        m_arrBars.RemoveAt(nPos);
        // A row left with nothing in it goes with its end.
        const bool bRowStart = nPos == 0 || m_arrBars[nPos - 1] == nullptr;
        if (bRowStart && nPos < m_arrBars.GetSize() && m_arrBars[nPos] == nullptr) m_arrBars.RemoveAt(nPos);
    }
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
    return TRUE;
}

void CDockBar::TakeRows(const CPtrArray& arr)
{
    std::vector<CControlBar*> listed;
    std::vector<UINT> held;
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        void* p = arr[i];
        if (IsPlaceholder(p)) held.push_back((UINT)(UINT_PTR)p);
        else if (p) listed.push_back(static_cast<CControlBar*>(p));
    }
    // Bars here now that the rows leave out: one whose place the rows keep is leaving (it
    // floats); any other stays, on a row of its own.
    CPtrArray rows;
    rows.Copy(arr);
    std::vector<CControlBar*> leaving;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (!pBar || std::find(listed.begin(), listed.end(), pBar) != listed.end()) continue;
        if (std::find(held.begin(), held.end(), (UINT)pBar->GetDlgCtrlID()) != held.end()) {
            leaving.push_back(pBar);
        } else {
            rows.Add(pBar);
            rows.Add(nullptr);
        }
    }
    for (CControlBar* pBar : listed)
        if (pBar->m_pDockBar && pBar->m_pDockBar != this) pBar->m_pDockBar->RemoveControlBar(pBar);
    // Drop empty rows and a bar listed twice; end the last row.
    m_arrBars.RemoveAll();
    std::vector<CControlBar*> seen;
    bool bRowHasEntry = false;
    for (INT_PTR i = 0; i < rows.GetSize(); i++) {
        void* p = rows[i];
        if (!p) {
            if (bRowHasEntry) m_arrBars.Add(nullptr);
            bRowHasEntry = false;
            continue;
        }
        if (!IsPlaceholder(p)) {
            CControlBar* pBar = static_cast<CControlBar*>(p);
            if (std::find(seen.begin(), seen.end(), pBar) != seen.end()) continue;
            seen.push_back(pBar);
        }
        m_arrBars.Add(p);
        bRowHasEntry = true;
    }
    if (bRowHasEntry) m_arrBars.Add(nullptr);
    for (CControlBar* pBar : seen) {
        pBar->m_pDockBar = this;
        if (!pBar->m_pDockSite) pBar->m_pDockSite = m_pDockSite;
        pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwBarStyle & CBRS_ALIGN_ANY));
        SetBarParent(pBar, this);
    }
    for (CControlBar* pBar : leaving)
        if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}
