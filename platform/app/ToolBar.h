#pragma once
// CToolBar: a row of flat buttons with pictures from image lists (normal, hot under the mouse,
// disabled) and separators, drawn by the bar itself through a device context, so a program's bar
// may paint its own background under them. A click sends the button's command to the frame.
#include "platform/app/ControlBar.h"
#include <vector>

class CImageList;

// Button styles and states
#define TBSTYLE_FLAT        0x0800
#define TBSTYLE_TRANSPARENT 0x8000
#define TBBS_BUTTON         0x0000
#define TBBS_SEPARATOR      0x0001
#define TBBS_CHECKBOX       0x0002
#define TBBS_DROPDOWN       0x0008
#define TBBS_CHECKED        0x00010000
#define TBBS_PRESSED        0x00020000
#define TBBS_DISABLED       0x00040000
#define ID_SEPARATOR        0

// The bar's image lists, as the framework reaches them through the bar's control.
class CToolBarCtrl
{
public:
    CImageList* SetImageList(CImageList* pList) { return Swap(m_pNormal, pList); }
    CImageList* SetHotImageList(CImageList* pList) { return Swap(m_pHot, pList); }
    CImageList* SetDisabledImageList(CImageList* pList) { return Swap(m_pDisabled, pList); }
    CImageList* GetImageList() const { return m_pNormal; }
    CImageList* GetHotImageList() const { return m_pHot; }
    CImageList* GetDisabledImageList() const { return m_pDisabled; }
private:
    static CImageList* Swap(CImageList*& pSlot, CImageList* pNew) { CImageList* p = pSlot; pSlot = pNew; return p; }
    CImageList* m_pNormal = nullptr;
    CImageList* m_pHot = nullptr;
    CImageList* m_pDisabled = nullptr;
};

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // One button per id, ID_SEPARATOR making a separator; the buttons take pictures 0, 1, ...
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    int GetCount() const { return (int)m_buttons.size(); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    // The button's rectangle in the bar's client area.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Buttons of sizeButton, pictures of sizeImage centred in them.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
    // The button under a client point; -1 over none (or a separator).
    int HitTest(CPoint pt) const;
    int GetHotItem() const { return m_nHot; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Button { UINT nID; UINT nStyle; int iImage; };
    // A separator's width, and the gripper's room at the bar's left.
    static const int kSeparatorWidth = 8;
    int GripperWidth() const;
    // Draws one button (its frame for the hot or pressed state, then its picture).
    virtual void DrawButton(CDC* pDC, int nIndex, const CRect& rc);
    void DrawGripper(CDC* pDC, const CRect& rcClient);

    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    // The gripper's strip at the bar's left end, where a drag moves the bar.
    BOOL OnGripper(CPoint point) const;

    std::vector<Button> m_buttons;
    CSize m_sizeButton = CSize(23, 22);
    CSize m_sizeImage = CSize(16, 15);
    CToolBarCtrl m_ctrl;
    DWORD m_dwCtrlStyle = 0;
    int m_nHot = -1;
    int m_nPressed = -1;
};
