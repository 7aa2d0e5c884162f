#pragma once
// CListCtrl in report view: rows of texts under a header of columns, each row with a value of
// the program's (item data). A class that handles WM_PAINT draws the rows' area itself; its
// default processing there is the list's own drawing. CHeaderCtrl is the list's header.
#include "platform/window/Wnd.h"

// List styles
#define LVS_REPORT          0x0001
#define LVS_SINGLESEL       0x0004
#define LVS_SHOWSELALWAYS   0x0008
#define LVS_OWNERDRAWFIXED  0x0400
#define LVS_NOCOLUMNHEADER  0x4000
#define LVS_NOSORTHEADER    0x8000
#define LVCFMT_LEFT         0x0000
#define LVCFMT_RIGHT        0x0001
#define LVCFMT_CENTER       0x0002
// Item rectangle parts
#define LVIR_BOUNDS         0
#define LVIR_ICON           1
#define LVIR_LABEL          2

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    int GetItemCount() const;
    // A column's rectangle in the header's client coordinates.
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
private:
    friend class CListCtrl;
    BOOL AttachHeader(QWidget* pHeader);
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    CHeaderCtrl* GetHeaderCtrl() const;

    int GetItemCount() const;
    int InsertItem(int nItem, LPCTSTR lpszItem);          // the new row's index, -1 on failure
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;   // empty for a bad row or column
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;               // 0 for a bad row
    // Rectangles in the list's client coordinates (the header is inside it, at the top).
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const; // the row under the point, -1 for none
    int GetSelectionMark() const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
};
#define LVIS_SELECTED       0x0002
#define LVIS_FOCUSED        0x0001
