/*
 * Runs a pair of arrows that step a number within a range. A click goes through DefWindowProc to
 * Step, which takes in what the user typed in the buddy, moves by one, stores the result with
 * SetPos and then tells the parent. With UDS_SETBUDDYINT the buddy's text is the number that
 * counts and m_nPos is its last known value; without it m_nPos stands alone.
 */
#include "platform/window/SpinButton.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include "platform/gdi/Dc.h"
#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

int Clamp(int n, int nA, int nB)
{
    // std::clamp needs its bounds in order, while a range here may run backwards: Clamp(12, 10, 0)
    // gives 10.
    return std::clamp(n, std::min(nA, nB), std::max(nA, nB));
}

} // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // Only the pointer is kept, so the buddy must outlive its use here or be replaced first.
    CWnd* pOld = m_pBuddy;
    m_pBuddy = pWndBuddy;
    if (m_pBuddy && m_hWnd && (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        // The arrows take the buddy's height at its chosen side, as wide as they were made.
        CRect rcBuddy, rc;
        m_pBuddy->GetWindowRect(&rcBuddy);
        GetWindowRect(&rc);
        if (CWnd* pParent = GetParent()) {
            // MoveWindow places a child in its parent's client coordinates, while GetWindowRect
            // answers in screen ones.
            pParent->ScreenToClient(&rcBuddy);
            const int cx = rc.Width();
            const int x = (GetStyle() & UDS_ALIGNRIGHT) ? rcBuddy.right : rcBuddy.left - cx;
            MoveWindow(x, rcBuddy.top, cx, rcBuddy.Height());
        }
    }
    return pOld;
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return m_pBuddy; }

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    // The buddy's text stays as it is until a step or SetPos.
    m_nPos = Clamp(m_nPos, m_nLower, m_nUpper);
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // The position held, which may differ from a number typed in the buddy since the last step.
    const int nOld = m_nPos;
    m_nPos = Clamp(nPos, m_nLower, m_nUpper);
    if (m_pBuddy && (GetStyle() & UDS_SETBUDDYINT)) WriteBuddy();
    return nOld;
}

int CSpinButtonCtrl::GetPos() const
{
    // The typed number is clamped for the answer only; neither m_nPos nor the text changes.
    if (m_pBuddy && (GetStyle() & UDS_SETBUDDYINT)) return Clamp(ReadBuddy(), m_nLower, m_nUpper);
    return m_nPos;
}

// The buddy's leading number; text that is not one reads as the position held.
int CSpinButtonCtrl::ReadBuddy() const
{
    CString str;
    m_pBuddy->GetWindowText(str);
    const char* p = str.GetString();
    char* pEnd = nullptr;
    const long n = std::strtol(p, &pEnd, 10);
    // Nothing was parsed, as with empty text. Text such as "12 pt" reads as 12.
    if (pEnd == p) return m_nPos;
    // Brings a 64-bit long within int before the cast.
    return (int)std::clamp<long>(n, -1000000000L, 1000000000L);
}

void CSpinButtonCtrl::WriteBuddy()
{
    CString str;
    str.Format("%d", m_nPos);
    CString strNow;
    m_pBuddy->GetWindowText(strNow);
    // Leaves equal text alone, which spares the buddy a needless text change.
    if (strNow != str) m_pBuddy->SetWindowText(str);
}

BOOL CSpinButtonCtrl::Step(int nDelta)
{
    if (m_pBuddy && (GetStyle() & UDS_SETBUDDYINT)) m_nPos = Clamp(ReadBuddy(), m_nLower, m_nUpper);
    // Up moves toward the upper end, whichever way round the range is.
    const int nDir = m_nUpper >= m_nLower ? nDelta : -nDelta;
    int nNew = m_nPos + nDir;
    if (nNew != Clamp(nNew, m_nLower, m_nUpper)) {
        if (!(GetStyle() & UDS_WRAP)) {
            // The text is corrected even though no step is made: with 0 to 100 and "150" typed, a
            // step up fails but leaves "100".
            if (m_pBuddy && (GetStyle() & UDS_SETBUDDYINT)) WriteBuddy();
            return FALSE;
        }
        // Wrapping follows the arrow, not the sign of the move: past the upper end it goes to
        // m_nLower, also in a backward range.
        nNew = nDelta > 0 ? m_nLower : m_nUpper;
    }
    SetPos(nNew);
    // Sent after SetPos, so the parent's handler already finds the new number in the buddy.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)(short)m_nPos), (LPARAM)GetSafeHwnd());
    return TRUE;
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        CRect rc;
        GetClientRect(&rc);
        const int y = (short)HIWORD((DWORD)lParam);
        // In a height of 21, rows 0 to 9 step up and the rest step down.
        Step(y < rc.Height() / 2 ? 1 : -1);
        return 0;
    }
    case WM_ERASEBKGND:
        // Painting fills both halves completely, so nothing needs erasing.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                       dark = GetSysColor(COLOR_BTNSHADOW), text = GetSysColor(COLOR_BTNTEXT);
        const int nHalf = rc.Height() / 2;
        for (int k = 0; k < 2; k++) {
            const CRect r(0, k ? nHalf : 0, rc.Width(), k ? rc.Height() : nHalf);
            dc.FillSolidRect(&r, face);
            dc.FillSolidRect(r.left, r.top, r.Width(), 1, light);
            dc.FillSolidRect(r.left, r.top, 1, r.Height(), light);
            dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, dark);
            dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), dark);
            // A small solid triangle, pointing up on the upper arrow and down on the lower.
            const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
            for (int i = 0; i < 3; i++) {
                // The rows are 5, 3 and 1 pixels wide, laid upward from cy + 1 for the upper arrow
                // and downward from cy - 1 for the lower.
                const int row = k ? cy - 1 + i : cy + 1 - i;
                dc.FillSolidRect(cx - 2 + i, row, 5 - 2 * i, 1, text);
            }
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
