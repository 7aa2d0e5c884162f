/*
 * Views on a document: CView attaches itself to the document named in its creation context, paints
 * by preparing the device context before it calls OnDraw, and offers commands to its own map
 * before the document's. CScrollView keeps no scroll position of its own; the window's scroll bars
 * hold it. SetScrollSizes stores the area and steps, UpdateBars gives the bars their range, and a
 * scroll message passes through OnScroll to ScrollToPosition, which clamps the new place and
 * repaints. OnPrepareDC then shifts the origin, so OnDraw can work in coordinates of the whole
 * area.
 */
#include "platform/app/View.h"
#include "platform/app/Document.h"
#include "platform/app/DocTemplate.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/PreviewView.h"
#include "platform/app/PrintInfo.h"
#include "platform/window/PaintDC.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent()) {
        if (CFrameWnd* f = DYNAMIC_DOWNCAST(CFrameWnd, p)) return f;
    }
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // lpCreateParams is cast to CCreateContext, so whoever creates a view must pass one or null.
    CCreateContext* pContext = lpcs ? (CCreateContext*)lpcs->lpCreateParams : nullptr;
    if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    Invalidate(TRUE);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy()
{
    // The view owns itself: it must come from new, and no pointer to it may be used once its
    // window is destroyed.
    delete this;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalDev = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_pageDev = CSize(sizePage.cx ? sizePage.cx : m_totalDev.cx / 10, sizePage.cy ? sizePage.cy : m_totalDev.cy / 10);
    m_lineDev = CSize(sizeLine.cx ? sizeLine.cx : m_pageDev.cx / 10, sizeLine.cy ? sizeLine.cy : m_pageDev.cy / 10);
    // Before the window exists the sizes are only stored; OnSize applies them later.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::GetScrollBarSizes(CSize& sizeSb) const
{
    sizeSb = CSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar can resize the client area, and OnSize calls back here; the flag
    // stops that recursion.
    if (m_bInsideUpdate || !m_hWnd) return;
    m_bInsideUpdate = TRUE;
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    const CPoint ptOld = GetScrollPosition();
    // The client area with no bar shown: the bars shown now give their room back first.
    ShowScrollBar(SB_BOTH, FALSE);
    CRect rc;
    GetClientRect(&rc);
    const CSize client(rc.Width(), rc.Height());
    BOOL bNeedH = m_totalDev.cx > client.cx;
    BOOL bNeedV = m_totalDev.cy > client.cy;
    // Take a client of 300 by 200, 16-pixel bars and an area of 310 by 190: the horizontal bar is
    // needed, it leaves 184 rows, and 190 no longer fits, so the vertical bar comes too.
    if (bNeedH && !bNeedV) bNeedV = m_totalDev.cy > client.cy - sizeSb.cy;
    if (bNeedV && !bNeedH) bNeedH = m_totalDev.cx > client.cx - sizeSb.cx;
    const CSize view(client.cx - (bNeedV ? sizeSb.cx : 0), client.cy - (bNeedH ? sizeSb.cy : 0));
    auto setBar = [&](int nBar, BOOL bNeed, LONG nTotal, LONG nView, LONG nOld) {
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // nMax is inclusive: an area of 1000 in a view of 300 gets range 0 to 999 and page 300, so
        // the last position is 700, the limit nPos is held to below.
        si.nMax = bNeed ? (int)nTotal - 1 : 0;
        si.nPage = bNeed ? (UINT)std::max<LONG>(0, nView) : 0;
        si.nPos = bNeed ? (int)std::min<LONG>(nOld, nTotal - nView) : 0;
        SetScrollInfo(nBar, &si, TRUE);
    };
    setBar(SB_HORZ, bNeedH, m_totalDev.cx, view.cx, ptOld.x);
    setBar(SB_VERT, bNeedV, m_totalDev.cy, view.cy, ptOld.y);
    m_bInsideUpdate = FALSE;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CRect rc;
    GetClientRect(&rc);
    const LONG maxX = std::max<LONG>(0, m_totalDev.cx - rc.Width());
    const LONG maxY = std::max<LONG>(0, m_totalDev.cy - rc.Height());
    const CPoint p(std::min(std::max<LONG>(0, pt.x), maxX), std::min(std::max<LONG>(0, pt.y), maxY));
    if (p == GetScrollPosition()) return;
    SetScrollPos(SB_HORZ, p.x);
    SetScrollPos(SB_VERT, p.y);
    Invalidate(TRUE);
}

BOOL CScrollView::OnScroll(int nBar, UINT nSBCode, UINT nPos16)
{
    const BOOL bHorz = nBar == SB_HORZ;
    const LONG nPage = bHorz ? m_pageDev.cx : m_pageDev.cy;
    const LONG nLine = bHorz ? m_lineDev.cx : m_lineDev.cy;
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(nBar, &si)) return FALSE;
    LONG nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_TOP: nPos = 0; break;
    // nMax lies past the last valid position; ScrollToPosition pulls it back.
    case SB_BOTTOM: nPos = si.nMax; break;
    // With the thumb at 70000 the message carries 4464, which matches the low 16 bits of
    // nTrackPos, so 70000 is used.
    case SB_THUMBTRACK: case SB_THUMBPOSITION:
        // The message carries 16 bits of the thumb; the bar keeps all of them.
        nPos = (si.nTrackPos & 0xFFFF) == (int)nPos16 ? si.nTrackPos : (LONG)nPos16;
        break;
    default: return FALSE;
    }
    CPoint pt = GetScrollPosition();
    (bHorz ? pt.x : pt.y) = nPos;
    const CPoint ptBefore = GetScrollPosition();
    ScrollToPosition(pt);
    return GetScrollPosition() != ptBefore;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Map mode 0 means SetScrollSizes has not run yet, so there is no area to fit bars to.
    if (m_nMapMode != 0) UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar) { CView::OnHScroll(nSBCode, nPos, pScrollBar); return; }
    OnScroll(SB_HORZ, nSBCode, nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar) { CView::OnVScroll(nSBCode, nPos, pScrollBar); return; }
    OnScroll(SB_VERT, nSBCode, nPos);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Scrolled down to 150, the origin moves to -150 and row 150 of the area falls on the window's
    // top row; a printed page must not shift with the window.
    if (pDC && !pDC->m_bPrinting) {
        const CPoint pt = GetScrollPosition();
        pDC->SetViewportOrg(-pt.x, -pt.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}
