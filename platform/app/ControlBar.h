#pragma once
// CControlBar: a bar along an edge of a frame (tool bars, docking panels). The frame lays its
// bars out around the view; at idle each bar shows its commands' states.
#include "platform/window/Wnd.h"

class CFrameWnd;

// Bar styles
#define CBRS_BORDER_LEFT    0x0100L
#define CBRS_BORDER_TOP     0x0200L
#define CBRS_BORDER_RIGHT   0x0400L
#define CBRS_BORDER_BOTTOM  0x0800L
#define CBRS_ALIGN_LEFT     0x1000L
#define CBRS_ALIGN_TOP      0x2000L
#define CBRS_ALIGN_RIGHT    0x4000L
#define CBRS_ALIGN_BOTTOM   0x8000L
#define CBRS_ALIGN_ANY      0xF000L
#define CBRS_TOOLTIPS       0x0010L
#define CBRS_FLYBY          0x0020L
#define CBRS_GRIPPER        0x00400000L
#define CBRS_SIZE_DYNAMIC   0x0080L
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define AFX_IDW_TOOLBAR     0xE800

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    // The bar's size on its edge: along the edge (bHorz for top and bottom) and across it.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Shows the commands' states of the bar's items, asked of pTarget's route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }

    DWORD m_dwBarStyle = 0;
    int m_cxLeftBorder = 2, m_cyTopBorder = 2, m_cxRightBorder = 2, m_cyBottomBorder = 2;

protected:
    CFrameWnd* GetOwnerFrame() const;
    DECLARE_MESSAGE_MAP()
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
};
