/*
 * Keeps a single-selection list of items and paints it, with its public calls sent as LB_ messages
 * to its own window. DefWindowProc answers them from the state in Impl, so a call and a message
 * sent from elsewhere take the same path. Owner-drawn items are measured and drawn through
 * AskOwner, which asks the parent or, without one, the list itself. Painting, hit testing and item
 * rectangles add up the stored item heights from the top, so these must agree with what is drawn.
 */
#include "platform/window/ListBox.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Font.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// In an owner-drawn list without strings the text stays empty and dwData holds the value given on
// insertion.
struct ListItem { CString strText; DWORD_PTR dwData = 0; int nHeight = 0; };

} // namespace

// The list's state. nCurSel is -1 when nothing is selected; nFixedHeight is 0 until
// LB_SETITEMHEIGHT sets it, and the font's height is used meanwhile.
struct CListBox::Impl
{
    std::vector<ListItem> items;
    int nCurSel = -1;
    int nFixedHeight = 0;
};

CListBox::CListBox() : m_pImpl(new Impl) {}

CListBox::~CListBox()
{
    // The window goes first: messages sent while it is destroyed can still reach DefWindowProc,
    // which reads m_pImpl.
    if (m_hWnd) DestroyWindow();
    delete m_pImpl;
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCTSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    // The cast through INT_PTR keeps the sign, so -1 arrives as -1 and means the end of the list.
    return (int)SendMessage(LB_INSERTSTRING, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpszItem);
}
int CListBox::DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT); }
int CListBox::GetCurSel() const { return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)(INT_PTR)nSelect); }
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETTEXT, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpszBuffer);
}
void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int n = GetTextLen(nIndex);
    // A bad index gives a negative length and leaves rString empty.
    if (n < 0) return;
    // One byte more than the length, for the NUL that LB_GETTEXT copies too.
    std::string buf((size_t)n + 1, '\0');
    if (GetText(nIndex, &buf[0]) != LB_ERR) rString = CString(buf.c_str());
}
int CListBox::GetTextLen(int nIndex) const
{
    return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETTEXTLEN, (WPARAM)(INT_PTR)nIndex);
}
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return (DWORD_PTR)const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, (WPARAM)(INT_PTR)nIndex);
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return (int)SendMessage(LB_SETITEMDATA, (WPARAM)(INT_PTR)nIndex, (LPARAM)dwItemData);
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETITEMRECT, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpRect);
}
int CListBox::GetItemHeight(int nIndex) const
{
    return (int)const_cast<CListBox*>(this)->SendMessage(LB_GETITEMHEIGHT, (WPARAM)(INT_PTR)nIndex);
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)(INT_PTR)nIndex, (LPARAM)cyItemHeight);
}

// Item messages that reach the list, from its parent or from AskOwner, end in DrawItem or
// MeasureItem. These two branches do not touch pResult, which is why AskOwner can pass null.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && lParam) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    if (message == WM_MEASUREITEM && lParam) {
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

namespace {

// Measures with the list's font selected, or the DC's own font when none is set, and puts the old
// font back before the DC goes.
int TextHeight(CListBox& list)
{
    CClientDC dc(&list);
    CFont* pOld = list.GetFont() ? dc.SelectObject(list.GetFont()) : nullptr;
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    if (pOld) dc.SelectObject(pOld);
    return (int)tm.tmHeight;
}

// Sends the parent a list message about an item; the list's own class when it has no parent.
void AskOwner(CListBox& list, UINT message, LPARAM lParam)
{
    if (CWnd* pParent = list.GetParent()) pParent->SendMessage(message, (WPARAM)list.GetDlgCtrlID(), lParam);
    else list.OnChildNotify(message, (WPARAM)list.GetDlgCtrlID(), lParam, nullptr);
}

} // namespace

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Impl& d = *m_pImpl;
    const int nIndex = (int)(INT_PTR)wParam;
    // Only meaningful for messages whose wParam is an item index; the others ignore it.
    const bool bValid = nIndex >= 0 && nIndex < (int)d.items.size();
    const DWORD dwStyle = GetStyle();
    const BOOL bOwnerDraw = (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    switch (message) {
    case LB_ADDSTRING: case LB_INSERTSTRING: {
        int i = message == LB_ADDSTRING ? (int)d.items.size() : nIndex;
        if (i == -1) i = (int)d.items.size();
        // An index equal to the count is allowed and appends, so bValid cannot be used here.
        if (i < 0 || i > (int)d.items.size()) return LB_ERR;
        try {
            ListItem item;
            // An owner-drawn list without strings keeps the value given as the item's data.
            if (bOwnerDraw && !(dwStyle & LBS_HASSTRINGS)) item.dwData = (DWORD_PTR)lParam;
            else item.strText = lParam ? (const char*)lParam : "";
            d.items.insert(d.items.begin() + i, item);
        } catch (const std::bad_alloc&) {
            return LB_ERRSPACE;
        }
        // The item is already in the list when it is measured, so an owner that asks for its data
        // during WM_MEASUREITEM finds it.
        int nHeight = d.nFixedHeight > 0 ? d.nFixedHeight : TextHeight(*this);
        if (dwStyle & LBS_OWNERDRAWVARIABLE) {
            CRect rc;
            GetClientRect(&rc);
            // The default height goes in with the question; an owner that leaves itemHeight alone
            // keeps it.
            MEASUREITEMSTRUCT mis = {ODT_LISTBOX, (UINT)GetDlgCtrlID(), (UINT)i, (UINT)rc.Width(), (UINT)nHeight,
                                     (ULONG_PTR)d.items[(size_t)i].dwData};
            AskOwner(*this, WM_MEASUREITEM, (LPARAM)&mis);
            nHeight = (int)mis.itemHeight;
        }
        d.items[(size_t)i].nHeight = nHeight;
        // An item put at or before the selected one moves it down: with 2 selected, inserting at 1
        // makes it 3. No selection stays -1, since i is not negative.
        if (d.nCurSel >= i) d.nCurSel++;
        Invalidate();
        return i;
    }
    case LB_DELETESTRING:
        if (!bValid) return LB_ERR;
        d.items.erase(d.items.begin() + nIndex);
        // Deleting the selected item clears the selection. Deleting one above moves it up: with 3
        // selected, deleting 1 makes it 2.
        if (d.nCurSel == nIndex) d.nCurSel = -1;
        else if (d.nCurSel > nIndex) d.nCurSel--;
        Invalidate();
        return (LRESULT)d.items.size();
    case LB_RESETCONTENT:
        // The fixed height is kept for the items added later.
        d.items.clear();
        d.nCurSel = -1;
        Invalidate();
        return 0;
    case LB_GETCOUNT:
        return (LRESULT)d.items.size();
    case LB_GETCURSEL:
        return d.nCurSel;
    case LB_SETCURSEL:
        // An index outside the list clears the selection and returns LB_ERR, also when -1 is
        // passed to clear it on purpose.
        d.nCurSel = bValid ? nIndex : -1;
        Invalidate();
        return bValid ? nIndex : LB_ERR;
    case LB_GETTEXTLEN:
        return bValid ? d.items[(size_t)nIndex].strText.GetLength() : LB_ERR;
    case LB_GETTEXT: {
        if (!bValid || !lParam) return LB_ERR;
        // The caller's buffer holds GetTextLen + 1 bytes, as the call requires.
        const CString& str = d.items[(size_t)nIndex].strText;
        // The terminating NUL is copied but not counted in the result.
        std::memcpy((char*)lParam, str.GetString(), (size_t)str.GetLength() + 1);
        return str.GetLength();
    }
    case LB_GETITEMDATA:
        // Item data equal to LB_ERR cannot be told from a bad index by the result alone.
        return bValid ? (LRESULT)d.items[(size_t)nIndex].dwData : LB_ERR;
    case LB_SETITEMDATA:
        if (!bValid) return LB_ERR;
        d.items[(size_t)nIndex].dwData = (DWORD_PTR)lParam;
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        if (dwStyle & LBS_OWNERDRAWVARIABLE) return bValid ? d.items[(size_t)nIndex].nHeight : LB_ERR;
        // Without variable heights one height serves the whole list, so the index is not checked.
        return d.nFixedHeight > 0 ? d.nFixedHeight : TextHeight(*this);
    case LB_SETITEMHEIGHT:
        // Heights from 1 to 255 are accepted.
        if (lParam <= 0 || lParam > 255) return LB_ERR;
        if (dwStyle & LBS_OWNERDRAWVARIABLE) {
            if (!bValid) return LB_ERR;
            d.items[(size_t)nIndex].nHeight = (int)lParam;
        } else {
            d.nFixedHeight = (int)lParam;
            // The layout reads each item's own height, so the items already present must be
            // changed too; later ones take nFixedHeight.
            for (ListItem& item : d.items) item.nHeight = (int)lParam;
        }
        Invalidate();
        return LB_OKAY;
    case LB_GETITEMRECT: {
        if (!bValid || !lParam) return LB_ERR;
        CRect rc;
        GetClientRect(&rc);
        int y = 0;
        // The top is the sum of the heights above: with heights 10, 12 and 14, item 2 runs from y
        // = 22 to 36.
        for (int i = 0; i < nIndex; i++) y += d.items[(size_t)i].nHeight;
        *(LPRECT)lParam = RECT{0, y, rc.Width(), y + d.items[(size_t)nIndex].nHeight};
        return LB_OKAY;
    }
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (!pDC) return FALSE;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
        return TRUE;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
        const BOOL bEnabled = IsWindowEnabled();
        const BOOL bFocus = GetFocus() == this;
        int y = 0;
        // Stops at the first item that starts below the client area; one cut by the lower edge is
        // still drawn.
        for (int i = 0; i < (int)d.items.size() && y < rcClient.bottom; i++) {
            const ListItem& item = d.items[(size_t)i];
            const CRect rc(0, y, rcClient.Width(), y + item.nHeight);
            // Moved on before the owner-draw branch, whose continue skips the rest of the loop.
            y += item.nHeight;
            const BOOL bSel = i == d.nCurSel;
            if (bOwnerDraw) {
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_LISTBOX;
                dis.CtlID = (UINT)GetDlgCtrlID();
                dis.itemID = (UINT)i;
                dis.itemAction = ODA_DRAWENTIRE;
                // The focus state is set only on the selected item, and only while the list has
                // the focus.
                dis.itemState = (bSel ? ODS_SELECTED : 0) | (bEnabled ? 0 : ODS_DISABLED) | (bSel && bFocus ? ODS_FOCUS : 0);
                dis.hwndItem = m_hWnd;
                dis.hDC = dc.m_hDC;
                dis.rcItem = rc;
                dis.itemData = (ULONG_PTR)item.dwData;
                AskOwner(*this, WM_DRAWITEM, (LPARAM)&dis);
                continue;
            }
            dc.FillSolidRect(&rc, GetSysColor(bSel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            dc.SetBkMode(TRANSPARENT);
            // Disabled wins over selected, so a selected item in a disabled list has grey text on
            // the highlight colour.
            dc.SetTextColor(GetSysColor(!bEnabled ? COLOR_GRAYTEXT : bSel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            CRect rcText = rc;
            rcText.left += 2;
            // DT_NOPREFIX draws an "&" in the text as it is instead of underlining the next
            // letter.
            dc.DrawText(item.strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (pOld) dc.SelectObject(pOld);
        return 0;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
        const int yClick = (short)HIWORD((DWORD)lParam);
        int y = 0;
        for (int i = 0; i < (int)d.items.size(); i++) {
            y += d.items[(size_t)i].nHeight;
            // y is now the item's lower edge, so the first edge below the click names the item:
            // with heights of 16, a click at 20 passes 16 and stops at 32, item 1. A click below
            // the last item changes nothing.
            if (yClick >= y) continue;
            SetFocus();
            const BOOL bChanged = i != d.nCurSel;
            // Set before the parent is told, so a handler that asks for the selection gets the new
            // one.
            d.nCurSel = i;
            Invalidate();
            CWnd* pParent = GetParent();
            if (pParent && (dwStyle & LBS_NOTIFY)) {
                // A click on the item already selected sends no LBN_SELCHANGE. A double click that
                // also changes the selection sends that first, then LBN_DBLCLK.
                if (bChanged) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)m_hWnd);
                if (message == WM_LBUTTONDBLCLK) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_DBLCLK), (LPARAM)m_hWnd);
            }
            // Leaves the loop without reading the items again, as a handler may have changed them.
            break;
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
