#pragma once
// CComboBox: a drop-down list of texts, each with a value of the program's (item data). The
// user's choice reaches the parent as CBN_SELCHANGE; choosing by program sends nothing. The
// parent hears CBN_DROPDOWN before the list opens, so it may fill the list then.
#include "platform/window/Wnd.h"

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    // CBS_DROPDOWNLIST (CBS_SORT keeps the texts in case-blind order as they are added).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void ResetContent();
    int AddString(LPCTSTR lpszString);                   // the new index, CB_ERR on failure
    int InsertString(int nIndex, LPCTSTR lpszString);    // -1 appends
    int DeleteString(UINT nIndex);                       // the count left, CB_ERR for a bad index
    int GetCount() const;
    int GetCurSel() const;                               // CB_ERR with nothing chosen
    int SetCurSel(int nSelect);                          // -1 clears; CB_ERR for a bad index
    int GetLBText(int nIndex, LPTSTR lpszText) const;    // the length copied, CB_ERR for a bad index
    void GetLBText(int nIndex, CString& rString) const;  // empty for a bad index
    int GetLBTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;             // CB_ERR for a bad index
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    // Case-blind searches after nStartAfter (-1: the whole list), wrapping round to the start.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;       // the text begins so
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;    // the whole text
    int SelectString(int nStartAfter, LPCTSTR lpszString);           // FindString, then chosen
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    // The open list's width: at least the control's own, wider when set so.
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);                    // the width now, CB_ERR on failure
};
