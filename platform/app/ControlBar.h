#pragma once
// CControlBar: a bar along an edge of a frame (tool bars, docking panels). The frame lays its
// bars out around the view; at idle each bar shows its commands' states.
#include "platform/window/Wnd.h"

class CFrameWnd;
class CDockBar;
class CDockContext;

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
#define CBRS_FLOATING       0x0001L     // the bar sits in a floating frame now
#define CBRS_FLOAT_MULTI    0x0002L
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT           (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT          (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BORDER_ANY     0x0F00L
#define CBRS_ORIENT_HORZ    (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT    (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY     (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)

// What CalcDynamicLayout is asked for.
#define LM_STRETCH   0x01   // fill the length given
#define LM_HORZ      0x02   // lying along a top or bottom edge
#define LM_MRUWIDTH  0x04   // the width the bar had last while floating
#define LM_HORZDOCK  0x08   // docked on a top or bottom dock bar
#define LM_VERTDOCK  0x10   // docked on a left or right dock bar
#define LM_LENGTHY   0x20   // nLength is a height, not a width
#define LM_COMMIT    0x40   // the bar keeps the size it answers

#define AFX_IDW_TOOLBAR     0xE800

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;
    // The bar's size on its edge: along the edge (bHorz for top and bottom) and across it.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size of a bar whose shape follows where it sits (CBRS_SIZE_DYNAMIC); by default the
    // fixed layout for that orientation.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Shows the commands' states of the bar's items, asked of pTarget's route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }

    // The edges the bar may dock on (CBRS_ALIGN_* bits); 0 keeps it where the frame put it.
    // Makes the bar's drag context.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    // The frame the bar docks in, also while it floats in a mini frame.
    CFrameWnd* GetDockingFrame() const;

    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;       // the frame whose dock bars may take the bar
    CDockBar* m_pDockBar = nullptr;         // the dock bar holding the bar now, docked or floating
    CDockContext* m_pDockContext = nullptr; // owned; made by EnableDocking
    int m_cxLeftBorder = 2, m_cyTopBorder = 2, m_cxRightBorder = 2, m_cyBottomBorder = 2;

protected:
    CFrameWnd* GetOwnerFrame() const;
    // While the bar is being dragged its mouse and keys drive the drag, before any handler.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
};
