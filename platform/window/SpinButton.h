#pragma once
// CSpinButtonCtrl: an up-down of arrows that steps a position within its range. With
// UDS_SETBUDDYINT the position is written into its buddy edit as a number and read back from
// it before each step (setting the buddy or the range leaves its text alone); each step reaches the parent as WM_VSCROLL with SB_THUMBPOSITION.
#include "platform/window/Wnd.h"

#define UDS_WRAP            0x0001
#define UDS_SETBUDDYINT     0x0002
#define UDS_ALIGNRIGHT      0x0004
#define UDS_ALIGNLEFT       0x0008
#define UDS_AUTOBUDDY       0x0010
#define UDS_ARROWKEYS       0x0020
#define UDS_NOTHOUSANDS     0x0080

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    // UDS_ALIGNRIGHT / UDS_ALIGNLEFT place the arrows against that side of the buddy set later.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CWnd* SetBuddy(CWnd* pWndBuddy);                     // the previous buddy
    CWnd* GetBuddy() const;
    void SetRange(int nLower, int nUpper);               // an upper below the lower steps backwards
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);                                // clamped to the range; the old position
    int GetPos() const;                                  // the buddy's number, clamped, with UDS_SETBUDDYINT
    // One step up (nDelta 1) or down (-1), as a click on that arrow; FALSE at the range's end.
    BOOL Step(int nDelta);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ReadBuddy() const;
    void WriteBuddy();
    CWnd* m_pBuddy = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
