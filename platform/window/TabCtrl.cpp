/*
 * Draws and runs a row of tabs above a display area. The item methods pack their arguments into
 * TCM_ messages to the control's own window, and DefWindowProc carries these out on the state in
 * Impl, so a direct message and a method call behave alike. No layout is stored: TabRects works
 * out the rectangles anew for each paint, click and query from the font, images and fixed size,
 * which keeps drawing and hit-testing in step. A click asks the parent before the choice changes
 * and tells it afterwards.
 */
#include "platform/window/TabCtrl.h"
#include "platform/window/Controls.h"
#include "platform/window/ImageList.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Font.h"
#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// An image of -1 means none; lParam is the caller's value, handed back unread.
struct TabItem { CString strText; int nImage = -1; LPARAM lParam = 0; };

// Tabs sit 2 pixels in from the top left; the text has 6 pixels each side and 3 above and
// below; the chosen tab stands out 2 pixels to the sides and above.
const int kOrigin = 2;
const int kPadX = 6;
const int kPadY = 3;
// The display area sits inside the frame with 4 pixels each side and 2 under the tab row.
const int kDisplayMargin = 4;
const int kDisplayGap = 2;

} // namespace

// The control's state. The chosen index is -1 exactly when there are no items: the first insertion
// chooses tab 0, clearing resets it, and a choice outside the list is refused.
struct CTabCtrl::Impl
{
    std::vector<TabItem> items;
    int nCurSel = -1;
    // Borrowed: the control never deletes the list, so it must outlive its use here.
    CImageList* pImages = nullptr;
    // A zero part means that dimension is measured from the text and image.
    CSize fixed{0, 0};
};

CTabCtrl::CTabCtrl() : m_pImpl(new Impl) {}

CTabCtrl::~CTabCtrl()
{
    // The window must go first: messages sent while it is destroyed reach DefWindowProc, which
    // reads m_pImpl.
    if (m_hWnd) DestroyWindow();
    delete m_pImpl;
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    // The cast is harmless to the caller's text, since the insertion only copies from it.
    item.pszText = const_cast<LPSTR>(lpszItem ? lpszItem : "");
    item.iImage = nImage;
    return (int)SendMessage(TCM_INSERTITEM, (WPARAM)(INT_PTR)nItem, (LPARAM)&item);
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const
{
    // SendMessage is not const, hence the cast; the request itself changes nothing in the control.
    return (BOOL)const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEM, (WPARAM)(INT_PTR)nItem, (LPARAM)pItem);
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pItem)
{
    return (BOOL)SendMessage(TCM_SETITEM, (WPARAM)(INT_PTR)nItem, (LPARAM)pItem);
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lpRect);
}

int CTabCtrl::GetItemCount() const { return (int)const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMCOUNT); }
BOOL CTabCtrl::DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
int CTabCtrl::GetCurSel() const { return (int)const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETCURSEL); }
int CTabCtrl::SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)(INT_PTR)nItem); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return (BOOL)const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMRECT, (WPARAM)(INT_PTR)nItem, (LPARAM)lpRect);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return (CImageList*)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList);
}

CImageList* CTabCtrl::GetImageList() const
{
    return (CImageList*)const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETIMAGELIST);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // The previous size comes back packed in one value, width in the low word and height in the
    // high one.
    const DWORD dw = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(dw), HIWORD(dw));
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Answers without touching pResult, which lets the paint code pass null for it.
    if (message == WM_DRAWITEM && lParam) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

namespace {

// A fixed height wins outright. Otherwise the taller of text and image gets the padding and one
// more pixel: a 13-pixel font gives 13 + 6 + 1 = 20, and with 16-pixel images 23.
int TabHeight(CDC& dc, CImageList* pImages, CSize fixed)
{
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    int cxImage = 0, cyImage = 0;
    if (pImages) pImages->GetImageSize(&cxImage, &cyImage);
    return fixed.cy > 0 ? fixed.cy : std::max((int)tm.tmHeight, cyImage) + 2 * kPadY + 1;
}

// The height of the tab row as the control lays it out with the font it is given.
int TabRowHeight(CTabCtrl& tab, CImageList* pImages, CSize fixed)
{
    CClientDC dc(&tab);
    // Measuring needs the control's own font in the context; the former one is put back before the
    // context goes.
    CFont* pOld = tab.GetFont() ? dc.SelectObject(tab.GetFont()) : nullptr;
    const int nHeight = TabHeight(dc, pImages, fixed);
    if (pOld) dc.SelectObject(pOld);
    return nHeight;
}

// The tabs' rectangles as the control lays them out with the font it is given.
std::vector<CRect> TabRects(CTabCtrl& tab, const std::vector<TabItem>& items, CImageList* pImages, CSize fixed)
{
    std::vector<CRect> out;
    CClientDC dc(&tab);
    CFont* pOld = tab.GetFont() ? dc.SelectObject(tab.GetFont()) : nullptr;
    int cxImage = 0, cyImage = 0;
    if (pImages) pImages->GetImageSize(&cxImage, &cyImage);
    const int nHeight = TabHeight(dc, pImages, fixed);
    // The fixed width counts only with the style set and a positive width, whereas a fixed height
    // in TabHeight needs no style.
    const BOOL bFixed = (tab.GetStyle() & TCS_FIXEDWIDTH) && fixed.cx > 0;
    int x = kOrigin;
    for (const TabItem& item : items) {
        // Text 40 pixels wide gives 40 + 12 = 52; a 16-pixel image adds 16 + 3, making 71.
        int cx = bFixed ? fixed.cx : dc.GetTextExtent(item.strText).cx + 2 * kPadX;
        if (!bFixed && pImages && item.nImage >= 0) cx += cxImage + kPadX / 2;
        // Right and bottom edges are exclusive and tabs abut: widths of 52 and 60 give x from 2 to
        // 54 and from 54 to 114. The result has one rectangle per item, in item order, which
        // callers rely on when indexing.
        out.emplace_back(x, kOrigin, x + cx, kOrigin + nHeight);
        x += cx;
    }
    if (pOld) dc.SelectObject(pOld);
    return out;
}

void DrawTabEdges(CDC& dc, CRect rc, BOOL bSelected)
{
    // Two pixels left, above and right but one below, so the chosen tab overlaps its neighbours
    // and the frame's top line.
    if (bSelected) rc.InflateRect(2, 2, 2, 1);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    dc.FillSolidRect(rc.left, rc.top + 2, 1, rc.Height() - 2, light);
    // This single pixel and its dark twin at the right cut the upper corners, as the side lines
    // start two rows down.
    dc.FillSolidRect(rc.left + 1, rc.top + 1, 1, 1, light);
    dc.FillSolidRect(rc.left + 2, rc.top, rc.Width() - 4, 1, light);
    dc.FillSolidRect(rc.right - 2, rc.top + 1, 1, 1, dark);
    dc.FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 2, dark);
}

} // namespace

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Impl& d = *m_pImpl;
    switch (message) {
    case TCM_GETITEMCOUNT:
        return (LRESULT)d.items.size();
    case TCM_INSERTITEM: {
        const TCITEM* p = (const TCITEM*)lParam;
        int i = (int)(INT_PTR)wParam;
        if (!p || i < 0) return -1;
        // A position past the end appends; a negative one was refused above.
        i = std::min(i, (int)d.items.size());
        TabItem item;
        if (p->mask & TCIF_TEXT) item.strText = p->pszText ? p->pszText : "";
        if (p->mask & TCIF_IMAGE) item.nImage = p->iImage;
        if (p->mask & TCIF_PARAM) item.lParam = p->lParam;
        d.items.insert(d.items.begin() + i, item);
        // The first tab becomes the choice. Later, an insertion at or before the chosen tab moves
        // the index along so the same tab stays chosen: with 1 chosen, inserting at 0 makes it 2.
        if (d.nCurSel < 0) d.nCurSel = 0;
        else if (i <= d.nCurSel && d.items.size() > 1) d.nCurSel++;
        Invalidate();
        return i;
    }
    case TCM_GETITEM: {
        TCITEM* p = (TCITEM*)lParam;
        const int i = (int)(INT_PTR)wParam;
        if (!p || i < 0 || i >= (int)d.items.size()) return FALSE;
        const TabItem& item = d.items[(size_t)i];
        // The text goes into the caller's buffer, cut to fit with its ending zero: "General" into
        // 4 bytes gives "Gen". With no buffer or no size the text is skipped and the other fields
        // are still filled.
        if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
            const int n = std::min(item.strText.GetLength(), p->cchTextMax - 1);
            std::memcpy(p->pszText, item.strText.GetString(), (size_t)n);
            p->pszText[n] = 0;
        }
        if (p->mask & TCIF_IMAGE) p->iImage = item.nImage;
        if (p->mask & TCIF_PARAM) p->lParam = item.lParam;
        return TRUE;
    }
    case TCM_SETITEM: {
        const TCITEM* p = (const TCITEM*)lParam;
        const int i = (int)(INT_PTR)wParam;
        if (!p || i < 0 || i >= (int)d.items.size()) return FALSE;
        TabItem& item = d.items[(size_t)i];
        // Only the fields named in the mask change; a null text with TCIF_TEXT empties the label.
        if (p->mask & TCIF_TEXT) item.strText = p->pszText ? p->pszText : "";
        if (p->mask & TCIF_IMAGE) item.nImage = p->iImage;
        if (p->mask & TCIF_PARAM) item.lParam = p->lParam;
        Invalidate();
        return TRUE;
    }
    case TCM_ADJUSTRECT: {
        auto* r = (LPRECT)lParam;
        if (!r) return 0;
        const int nTop = kOrigin + TabRowHeight(*this, d.pImages, d.fixed) + kDisplayGap;
        // A zero wParam turns the window's rectangle into the display area, nonzero the reverse by
        // the same amounts. With a 20-pixel row nTop is 24, so (0, 0, 200, 100) becomes (4, 24,
        // 196, 96) and back.
        const int k = wParam ? -1 : 1;
        r->left += k * kDisplayMargin;
        r->top += k * nTop;
        r->right -= k * kDisplayMargin;
        r->bottom -= k * kDisplayMargin;
        return 0;
    }
    case TCM_DELETEALLITEMS:
        d.items.clear();
        d.nCurSel = -1;
        Invalidate();
        return TRUE;
    case TCM_GETCURSEL:
        return d.nCurSel;
    case TCM_SETCURSEL: {
        const int i = (int)(INT_PTR)wParam;
        // A bad index leaves the choice as it was.
        if (i < 0 || i >= (int)d.items.size()) return -1;
        const int nOld = d.nCurSel;
        d.nCurSel = i;
        // The parent is not told of a choice made by message; only a click sends the
        // notifications.
        Invalidate();
        return nOld;
    }
    case TCM_GETITEMRECT: {
        const int i = (int)(INT_PTR)wParam;
        // The index is checked here because the rectangles below are indexed directly.
        if (!lParam || i < 0 || i >= (int)d.items.size()) return FALSE;
        *(LPRECT)lParam = TabRects(*this, d.items, d.pImages, d.fixed)[(size_t)i];
        return TRUE;
    }
    case TCM_SETIMAGELIST: {
        CImageList* pOld = d.pImages;
        d.pImages = (CImageList*)lParam;
        Invalidate();
        return (LRESULT)pOld;
    }
    case TCM_GETIMAGELIST:
        return (LRESULT)d.pImages;
    case TCM_SETITEMSIZE: {
        const CSize old = d.fixed;
        // A part that is zero or negative leaves that dimension as it was, so (80, 0) sets the
        // width alone.
        if ((short)LOWORD((DWORD)lParam) > 0) d.fixed.cx = (short)LOWORD((DWORD)lParam);
        if ((short)HIWORD((DWORD)lParam) > 0) d.fixed.cy = (short)HIWORD((DWORD)lParam);
        Invalidate();
        return MAKELONG(old.cx, old.cy);
    }
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (!pDC) return FALSE;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        const std::vector<CRect> tabs = TabRects(*this, d.items, d.pImages, d.fixed);
        // All tabs share one bottom edge, so the first one's gives the top of the frame.
        const int nTop = tabs.empty() ? kOrigin : tabs[0].bottom;
        // The display area's frame, its top line broken by the chosen tab.
        dc.Draw3dRect(rc.left, nTop, rc.Width(), rc.bottom - nTop, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        // A second, lighter shadow line just inside the dark outer edge, here along the bottom and
        // next down the right side.
        dc.FillSolidRect(rc.left + 1, rc.bottom - 2, rc.Width() - 2, 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(rc.right - 2, nTop + 1, 1, rc.bottom - nTop - 2, GetSysColor(COLOR_BTNSHADOW));
        CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
        const BOOL bOwnerDraw = (GetStyle() & TCS_OWNERDRAWFIXED) != 0;
        CWnd* pParent = GetParent();
        // The chosen tab last, over its neighbours.
        std::vector<int> order;
        for (int i = 0; i < (int)tabs.size(); i++) if (i != d.nCurSel) order.push_back(i);
        // Drawn in plain order, the next tab would cover the right edge of the chosen one, which
        // reaches 2 pixels into it.
        if (d.nCurSel >= 0 && d.nCurSel < (int)tabs.size()) order.push_back(d.nCurSel);
        for (int i : order) {
            const BOOL bSel = i == d.nCurSel;
            CRect rcTab = tabs[(size_t)i];
            DrawTabEdges(dc, rcTab, bSel);
            if (bSel) {
                // The chosen tab opens into the display area.
                dc.FillSolidRect(rcTab.left - 1, rcTab.top - 1, rcTab.Width() + 2, rcTab.Height() + 2, GetSysColor(COLOR_BTNFACE));
                // The same growth as in DrawTabEdges, so the contents are placed within the tab as
                // it was drawn.
                rcTab.InflateRect(2, 2, 2, 1);
            }
            if (bOwnerDraw) {
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_TAB;
                dis.CtlID = (UINT)GetDlgCtrlID();
                dis.itemID = (UINT)i;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = bSel ? ODS_SELECTED : 0;
                dis.hwndItem = m_hWnd;
                dis.hDC = dc.m_hDC;
                dis.rcItem = rcTab;
                // The tab's lParam travels along, so the drawing code can find its own data
                // without asking for the item.
                dis.itemData = (ULONG_PTR)d.items[(size_t)i].lParam;
                // The call returns once the drawing is done, so the structure and context on the
                // stack stay valid throughout. With no parent the control's own DrawItem is
                // reached through OnChildNotify.
                if (pParent) pParent->SendMessage(WM_DRAWITEM, (WPARAM)dis.CtlID, (LPARAM)&dis);
                else OnChildNotify(WM_DRAWITEM, (WPARAM)dis.CtlID, (LPARAM)&dis, nullptr);
                // An owner-drawn tab gets its edges from this code, but its image and text are
                // left to the owner.
                continue;
            }
            CRect rcText = rcTab;
            // Takes half the side padding here; the image adds the other half, so it starts 6
            // pixels inside the tab's edge.
            rcText.DeflateRect(kPadX / 2, kPadY);
            const TabItem& item = d.items[(size_t)i];
            if (d.pImages && item.nImage >= 0) {
                int cx = 0, cy = 0;
                d.pImages->GetImageSize(&cx, &cy);
                d.pImages->Draw(&dc, item.nImage, CPoint(rcText.left + kPadX / 2, rcText.top), ILD_TRANSPARENT);
                // The text is centred in what remains to the right of the image.
                rcText.left += cx + kPadX / 2;
            }
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            dc.DrawText(item.strText, &rcText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        // The control's font must not stay selected when the context is destroyed.
        if (pOld) dc.SelectObject(pOld);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        const CPoint pt((short)LOWORD((DWORD)lParam), (short)HIWORD((DWORD)lParam));
        const std::vector<CRect> tabs = TabRects(*this, d.items, d.pImages, d.fixed);
        for (int i = 0; i < (int)tabs.size(); i++) {
            // A click on the tab already chosen matches nothing and sends nothing.
            if (!tabs[(size_t)i].PtInRect(pt) || i == d.nCurSel) continue;
            CWnd* pParent = GetParent();
            NMHDR nm = {m_hWnd, (UINT_PTR)GetDlgCtrlID(), (UINT)TCN_SELCHANGING};
            // A nonzero answer from the parent refuses the change and the old tab stays chosen.
            // Without a parent no one is asked.
            if (pParent && pParent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm)) break;
            // Set before TCN_SELCHANGE goes out, so a handler that calls GetCurSel gets the new
            // tab; during TCN_SELCHANGING it still gets the old one.
            d.nCurSel = i;
            Invalidate();
            nm.code = (UINT)TCN_SELCHANGE;
            if (pParent) pParent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
            break;
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
