// Scroll bars on Qt: each bar is a QScrollBar that keeps the platform's range, page and
// position, and reports what the user does as WM_HSCROLL / WM_VSCROLL. The bar never moves
// by itself; the window's handler sets the new position, as on the platform.
#include "platform/window/private/WndScroll.h"
#include "platform/window/private/WndBridge.h"
#include "platform/window/Controls.h"
#include <QScrollBar>
#include <algorithm>

namespace {

// The platform gives the horizontal codes the same values as the vertical ones (SB_LINERIGHT
// equals SB_LINEDOWN), so one table serves both orientations. Actions without a counterpart come
// out as SB_ENDSCROLL, which the caller takes as nothing to report.
UINT CodeForAction(int nAction)
{
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

// One bar's state and its reports. It lives as a child object of its QScrollBar.
class CBarLink : public QObject
{
public:
    CBarLink(QScrollBar* pBar, HWND hTarget, LPARAM lParam)
        : QObject(pBar), m_pBar(pBar), m_hTarget(hTarget), m_lParam(lParam)
    {
        pBar->setSingleStep(1);
        // Qt emits actionTriggered after it has moved the slider position but before it takes that
        // position over as the value. Resetting the slider position in here therefore undoes Qt's
        // own step.
        QObject::connect(pBar, &QAbstractSlider::actionTriggered, this, [this](int nAction) {
            const UINT nCode = CodeForAction(nAction);
            if (nCode == SB_ENDSCROLL) return;
            if (nCode == SB_THUMBTRACK) {
                // The thumb follows the mouse while it is dragged; the window decides the rest.
                m_nTrackPos = m_pBar->sliderPosition();
                Report(SB_THUMBTRACK, m_nTrackPos);
                return;
            }
            Report(nCode, 0);
            // Report sends synchronously, so m_nPos now holds whatever the handler set. If it set
            // nothing, the thumb goes back to where it was.
            if (m_pBar) m_pBar->setSliderPosition(m_nPos);
        });
        // The end of a drag sends the final position first and SB_ENDSCROLL last. Sync then puts
        // the thumb at m_nPos, which is the old place unless a handler accepted the new one.
        QObject::connect(pBar, &QAbstractSlider::sliderReleased, this, [this]() {
            Report(SB_THUMBPOSITION, m_nTrackPos);
            Report(SB_ENDSCROLL, 0);
            Sync();
        });
    }

    static CBarLink* Of(QScrollBar* pBar)
    {
        return pBar ? pBar->findChild<CBarLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    // The highest position that still shows a full page. Range 0..99 with page 10 gives 99 - 9 =
    // 90; pages 0 and 1 both give 99. The result is not below m_nMin.
    int Limit() const { return std::max(m_nMin, m_nMax - std::max((int)m_nPage - 1, 0)); }
    // A range that the page does not cover: the bar has something to scroll.
    bool Scrollable() const { return m_nMax > m_nMin && (m_nPage == 0 || (long long)m_nMax - m_nMin + 1 > m_nPage); }

    // Fields outside fMask keep their earlier values. Range comes before page and page before
    // position, since each is limited by the one before. The position is clamped even without
    // SIF_POS: at 90 in 0..99, a page growing from 10 to 20 pulls it back to 80.
    void Set(const SCROLLINFO& si)
    {
        if (si.fMask & SIF_RANGE) { m_nMin = si.nMin; m_nMax = std::max(si.nMin, si.nMax); }
        // The page cannot exceed the number of positions: for 0..99 a page of 500 becomes 100, and
        // Limit() is then 0.
        if (si.fMask & SIF_PAGE) m_nPage = std::min<UINT>(si.nPage, (UINT)((long long)m_nMax - m_nMin + 1));
        if (si.fMask & SIF_POS) m_nPos = si.nPos;
        m_nPos = std::min(std::max(m_nPos, m_nMin), Limit());
        Sync();
    }
    // Writes just the members that nMask selects and replaces the caller's fMask with it.
    void Get(SCROLLINFO& si, UINT nMask) const
    {
        si.fMask = nMask;
        if (nMask & SIF_RANGE) { si.nMin = m_nMin; si.nMax = m_nMax; }
        if (nMask & SIF_PAGE) si.nPage = m_nPage;
        if (nMask & SIF_POS) si.nPos = m_nPos;
        if (nMask & SIF_TRACKPOS) si.nTrackPos = m_nTrackPos;
    }
    // Copies the state into the Qt bar. Qt's maximum is the last reachable position while the
    // platform's includes the last page, so 0..99 with page 10 becomes 0..90. Signals are blocked
    // so that a change made by the program is not reported as the user's. The range goes first
    // because setValue clamps to it.
    void Sync()
    {
        if (!m_pBar) return;
        QSignalBlocker block(m_pBar);
        m_pBar->setRange(m_nMin, Limit());
        m_pBar->setPageStep(std::max<int>(1, (int)m_nPage));
        m_pBar->setValue(m_nPos);
        m_pBar->setEnabled(Scrollable());
    }

    // The platform's values, with m_nMax inclusive. They are kept here because the Qt bar holds
    // Limit() as its maximum and m_nMax could not be read back from it.
    int m_nMin = 0, m_nMax = 0;
    UINT m_nPage = 0;
    int m_nPos = 0, m_nTrackPos = 0;
    // Whether the bar is wanted. Layout turns this into the widget's visibility, and
    // ScrollBarsTake into the room it needs.
    bool m_bShown = false;

private:
    // The position travels in the high word, so only 16 bits arrive: 70000 is sent as 4464. A
    // handler with a longer range gets the full value from GetScrollInfo with SIF_TRACKPOS.
    void Report(UINT nCode, int nPos)
    {
        CWnd* pTarget = CWnd::FromHandle(m_hTarget);
        if (!pTarget || !m_pBar) return;
        const UINT nMsg = m_pBar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
        pTarget->SendMessage(nMsg, MAKEWPARAM((int)nCode, nPos & 0xFFFF), m_lParam);
    }

    QPointer<QScrollBar> m_pBar;
    // Kept as a handle and looked up again for each report, so no CWnd pointer is held between
    // messages.
    HWND m_hTarget;
    // The control's own handle for a scroll-bar control, 0 for a window's own bar; this is how a
    // handler tells them apart.
    LPARAM m_lParam;
};

// A window's own bars: made when first used, along the right and bottom edges of its widget.
class CWndScrollBars : public QObject
{
public:
    explicit CWndScrollBars(CWndBridge* b) : QObject(b), m_pBridge(b)
    {
        b->Widget()->installEventFilter(this);
    }

    // With bMake false, a window that has not used its bars yet gets null, which lets queries run
    // without creating anything.
    static CWndScrollBars* Of(const CWndBridge* b, bool bMake)
    {
        if (!b || !b->Widget()) return nullptr;
        // Not a Q_OBJECT class: findChild would take any child (a timer) for it.
        CWndScrollBars* p = nullptr;
        for (QObject* pChild : b->children())
            if ((p = dynamic_cast<CWndScrollBars*>(pChild))) break;
        if (!p && bMake) p = new CWndScrollBars(const_cast<CWndBridge*>(b));
        return p;
    }

    // Makes the bar on first use, and again if the widget was deleted and the QPointer became
    // null. It starts hidden; Layout shows it once m_bShown is set.
    CBarLink* Link(int nBar)
    {
        QPointer<QScrollBar>& bar = m_bars[nBar == SB_VERT ? 1 : 0];
        if (!bar) {
            bar = new QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, m_pBridge->Widget());
            bar->hide();
            new CBarLink(bar, m_pBridge->Handle(), 0);
        }
        return CBarLink::Of(bar);
    }
    const CBarLink* Peek(int nBar) const { return CBarLink::Of(m_bars[nBar == SB_VERT ? 1 : 0]); }
    bool Shown(int nBar) const { const CBarLink* p = Peek(nBar); return p && p->m_bShown; }

    // Places the bars and tells the window when its client area changed.
    void Layout(bool bNotify)
    {
        QWidget* w = m_pBridge->Widget();
        if (!w) return;
        const int cxV = GetSystemMetrics(SM_CXVSCROLL), cyH = GetSystemMetrics(SM_CYHSCROLL);
        const bool bH = Shown(SB_HORZ), bV = Shown(SB_VERT);
        // The bars stand inside the window's frame, at the client area's right and bottom.
        const QRect area = m_pBridge->ClientArea();
        const int nRight = area.x() + area.width(), nBottom = area.y() + area.height();
        if (QScrollBar* h = m_bars[0]) {
            // Each bar is shortened by the other's thickness, which leaves the corner free. In a
            // 300 by 200 area at 0,0 with 17-pixel bars, this one gets y 183 and width 283, the
            // vertical one x 283 and height 183.
            h->setGeometry(area.x(), nBottom - cyH, std::max(0, area.width() - (bV ? cxV : 0)), cyH);
            h->setVisible(bH);
        }
        if (QScrollBar* v = m_bars[1]) {
            v->setGeometry(nRight - cxV, area.y(), cxV, std::max(0, area.height() - (bH ? cyH : 0)));
            v->setVisible(bV);
        }
        const QSize take(bV ? cxV : 0, bH ? cyH : 0);
        if (bNotify && take != m_taken && m_pBridge->m_pWnd) {
            // Stored before sending, because a WM_SIZE handler often sets scroll info again and
            // re-enters Layout. The nested call then sends another WM_SIZE only if the set of
            // shown bars changed once more.
            m_taken = take;
            RECT rc;
            m_pBridge->m_pWnd->GetClientRect(&rc);
            m_pBridge->m_pWnd->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.right, rc.bottom));
        }
        m_taken = take;
    }

    bool eventFilter(QObject* pObj, QEvent* pEvent) override
    {
        if (pObj == m_pBridge->Widget() && pEvent->type() == QEvent::Resize) Layout(false);
        // The event is only observed; the widget must still receive its resize.
        return false;
    }

private:
    CWndBridge* m_pBridge;
    QPointer<QScrollBar> m_bars[2];
    QSize m_taken;
};

// Setters pass bMake true and readers false. For SB_CTL the window itself must be a scroll-bar
// control, and its link comes from LinkScrollBarControl, so bMake plays no part. Any other value,
// SB_BOTH included, gives null.
CBarLink* LinkFor(const CWnd* pWnd, int nBar, bool bMake)
{
    CWndBridge* b = pWnd ? CWndBridge::FromHandle(pWnd->m_hWnd) : nullptr;
    if (!b) return nullptr;
    if (nBar == SB_CTL) return CBarLink::Of(qobject_cast<QScrollBar*>(b->Widget()));
    if (nBar != SB_HORZ && nBar != SB_VERT) return nullptr;
    CWndScrollBars* pBars = CWndScrollBars::Of(b, bMake);
    if (!pBars) return nullptr;
    return bMake ? pBars->Link(nBar) : const_cast<CBarLink*>(pBars->Peek(nBar));
}

void Relayout(const CWnd* pWnd)
{
    CWndBridge* b = pWnd ? CWndBridge::FromHandle(pWnd->m_hWnd) : nullptr;
    if (CWndScrollBars* pBars = CWndScrollBars::Of(b, false)) pBars->Layout(true);
}

} // namespace

void LayoutWindowScrollBars(CWndBridge* b)
{
    if (CWndScrollBars* pBars = CWndScrollBars::Of(b, false)) pBars->Layout(false);
}

// Goes by m_bShown and not by the widgets' visibility, so the room already counts before Layout
// has shown the bars.
QSize ScrollBarsTake(const CWndBridge* b)
{
    const CWndScrollBars* pBars = CWndScrollBars::Of(b, false);
    if (!pBars) return QSize(0, 0);
    return QSize(pBars->Shown(SB_VERT) ? GetSystemMetrics(SM_CXVSCROLL) : 0,
                 pBars->Shown(SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
}

void AlignScrollBarControl(CREATESTRUCT& cs)
{
    if (cs.style & SBS_VERT) {
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        // The move needs the original width, so it comes before cx is replaced. With x 10, width
        // 100 and a 17-pixel bar, x becomes 93 and the right edge stays at 110.
        if (cs.style & SBS_RIGHTALIGN) cs.x += cs.cx - cx;
        if (cs.style & (SBS_LEFTALIGN | SBS_RIGHTALIGN)) cs.cx = cx;
    } else {
        const int cy = GetSystemMetrics(SM_CYHSCROLL);
        if (cs.style & SBS_BOTTOMALIGN) cs.y += cs.cy - cy;
        if (cs.style & (SBS_TOPALIGN | SBS_BOTTOMALIGN)) cs.cy = cy;
    }
}

void LinkScrollBarControl(CWndBridge* b)
{
    auto* pBar = b ? qobject_cast<QScrollBar*>(b->Widget()) : nullptr;
    if (!pBar) return;
    QWidget* pParent = pBar->parentWidget();
    CWndBridge* pb = pParent ? CWndBridge::ForWidget(pParent) : nullptr;
    auto* pLink = new CBarLink(pBar, pb ? pb->Handle() : nullptr, (LPARAM)b->Handle());
    pLink->m_bShown = true;
    // Replaces Qt's default range of 0..99 with the platform's empty 0..0, which also disables the
    // bar until a range is set.
    pLink->Sync();
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    if (nBar == SB_CTL) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); return; }
    for (int n : {SB_HORZ, SB_VERT}) {
        if (nBar != SB_BOTH && (int)nBar != n) continue;
        // Hiding passes bMake false, so a bar that was never used is not created just to be
        // hidden.
        if (CBarLink* p = LinkFor(this, n, bShow != FALSE)) p->m_bShown = bShow != FALSE;
    }
    Relayout(this);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo) return FALSE;
    CBarLink* p = LinkFor(this, nBar, true);
    if (!p) return FALSE;
    p->Set(*lpScrollInfo);
    // A position alone cannot change whether there is something to scroll, and a control's
    // visibility is left to ShowWindow. Range 0..99 with page 100 covers everything, so a window's
    // bar is hidden.
    if (nBar != SB_CTL && (lpScrollInfo->fMask & (SIF_RANGE | SIF_PAGE))) {
        // A window's bar shows while its range has something to scroll, unless asked to stay.
        p->m_bShown = p->Scrollable() || ((lpScrollInfo->fMask & SIF_DISABLENOSCROLL) && p->m_bShown);
        Relayout(this);
    }
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    if (!lpScrollInfo) return FALSE;
    const CBarLink* p = LinkFor(this, nBar, false);
    if (!p) return FALSE;
    p->Get(*lpScrollInfo, nMask);
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const
{
    const CBarLink* p = LinkFor(this, nBar, false);
    return p ? p->m_nPos : 0;
}

// Calls Set directly, so the bar's visibility stays as it is. The range must be set first: a new
// bar has 0..0, and position 5 would be clamped to 0.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    CBarLink* p = LinkFor(this, nBar, true);
    if (!p) return 0;
    const int nOld = p->m_nPos;
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    p->Set(si);
    return nOld;
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    const CBarLink* p = LinkFor(this, nBar, false);
    if (lpMinPos) *lpMinPos = p ? p->m_nMin : 0;
    if (lpMaxPos) *lpMaxPos = p ? p->m_nMax : 0;
}

// Goes through SetScrollInfo so that the bar is shown or hidden to suit the new range; the page is
// kept, up to the range's size.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(nBar, &si, bRedraw);
}

int CWnd::GetScrollLimit(int nBar) const
{
    const CBarLink* p = LinkFor(this, nBar, false);
    return p ? p->Limit() : 0;
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
