#pragma once
// CTabCtrl: a row of tabs over a display area, drawn by the layer through a device context
// (so a class may count its pixels). With TCS_OWNERDRAWFIXED, also set after creation, the
// parent draws each tab through WM_DRAWITEM, which reaches the control's own DrawItem first.
#include "platform/window/Controls.h"

class CImageList;

#define TCS_FIXEDWIDTH      0x0400
#define TCS_OWNERDRAWFIXED  0x2000
#define TCIF_TEXT           0x0001
#define TCIF_IMAGE          0x0002
#define TCIF_PARAM          0x0008
#define TCM_GETIMAGELIST    0x1302
#define TCM_SETIMAGELIST    0x1303
#define TCM_GETITEMCOUNT    0x1304
#define TCM_GETITEM         0x1305
#define TCM_SETITEM         0x1306
#define TCM_INSERTITEM      0x1307
#define TCM_DELETEALLITEMS  0x1309
#define TCM_GETITEMRECT     0x130A
#define TCM_GETCURSEL       0x130B
#define TCM_SETCURSEL       0x130C
#define TCM_ADJUSTRECT      0x1328
#define TCM_SETITEMSIZE     0x1329
#define TCN_SELCHANGE       (-551)
#define TCN_SELCHANGING     (-552)
#define ODT_TAB             101

struct TCITEM
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl();
    ~CTabCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1);    // -1 on failure
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;              // text up to cchTextMax - 1
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);                    // the fields the mask names
    // The display area under the tabs from the control's rectangle (bLarger FALSE), or the
    // control's rectangle that gives a display area (bLarger TRUE), both in the same coordinates.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    int GetItemCount() const;
    BOOL DeleteAllItems();
    int GetCurSel() const;                                            // -1 with no tab
    int SetCurSel(int nItem);                                         // the old one, -1 for a bad index
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    CSize SetItemSize(CSize size);                                    // TCS_FIXEDWIDTH widths; 0 keeps
    // The owner-drawn tab: called for the parent's WM_DRAWITEM about this control.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Impl;
    Impl* m_pImpl;
};
