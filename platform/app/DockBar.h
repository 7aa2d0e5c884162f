#pragma once
// CDockBar: one edge of a frame (or the inside of a floating mini frame) holding control bars
// in rows. The frame sizes it from CalcFixedLayout and it places its bars inside itself.
#include "platform/app/ControlBar.h"
#include "platform/base/Collections.h"

#define AFX_IDW_DOCKBAR_TOP     0xE81B  // 59419
#define AFX_IDW_DOCKBAR_LEFT    0xE81C  // 59420
#define AFX_IDW_DOCKBAR_RIGHT   0xE81D  // 59421
#define AFX_IDW_DOCKBAR_BOTTOM  0xE81E  // 59422
#define AFX_IDW_DOCKBAR_FLOAT   0xE81F  // the dock bar inside a mini frame

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;
    // dwStyle carries the edge (CBRS_ALIGN_*) with the window style bits.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // The size the dock bar needs for its rows of visible bars: across its edge, the sum of the
    // rows; along it, the longest row (stretched to the frame's length when bStretch).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsDockBar() const override { return TRUE; }

    // Takes the bar into this dock bar: at the row and place nearest lpRect (in screen
    // coordinates), or at the end on a row of its own without one.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out; a bar that is only leaving for a while may leave its id as a
    // placeholder (see below). FALSE when the bar was not here.
    BOOL RemoveControlBar(CControlBar* pBar, BOOL bKeepPlaceholder = FALSE);
    // The bars held (placeholders not counted).
    int GetDockedCount() const;
    // The visible bars held.
    int GetDockedVisibleCount() const;

    // The entry at nPos: the bar, or nullptr for a row end or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;
    // The id a placeholder stands for, 0 for any other entry.
    UINT GetPlaceholderID(int nPos) const;
    // Places the bars inside the dock bar's client area, rows from the edge outwards.
    void LayoutBars();
    // The size the rows need when the edge is nLength long (0: unlimited), placing the bars
    // when bMove.
    CSize CalcLayout(int nLength, BOOL bMove = FALSE);
    // The size the bar takes in this dock bar.
    CSize BarSize(CControlBar* pBar) const;
    // The size a bar asks for lying along (bHorz) or across an edge, or floating.
    static CSize BarSizeFor(CControlBar* pBar, BOOL bHorz, BOOL bFloating);
    BOOL IsHorz() const { return (m_dwBarStyle & CBRS_ORIENT_HORZ) != 0 || m_bFloating; }

    // Rows of bars; nullptr ends a row, and a small integer (below 0x10000) is the id of a bar
    // that floats or has gone and keeps its place here for when it comes back.
    CPtrArray m_arrBars;
    BOOL m_bFloating = FALSE;
    // Made by the frame's EnableDocking (or a mini frame), so freed with the window.
    BOOL m_bAutoDelete = FALSE;

    // Replaces the rows with arr (bars, placeholder ids, nullptr row ends, as m_arrBars): each
    // bar listed leaves the dock bar it was in; a bar that was here and is not listed keeps a
    // row of its own at the end.
    void TakeRows(const CPtrArray& arr);
    // Makes pParent the bar's window parent, keeping whether it was shown.
    static void SetBarParent(CControlBar* pBar, CWnd* pParent);

protected:
    void PostNcDestroy() override;
    int EdgeLength() const;
    int FindBar(CControlBar* pBar) const;
    int FindPlaceholder(UINT nID) const;
    // Where in m_arrBars a bar dropped at lpRect goes: an index, -1 for a new last row, -2 for
    // a new first row.
    int InsertPosFor(LPCRECT lpRect) const;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
};
