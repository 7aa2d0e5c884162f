#pragma once
// CMiniDockFrameWnd: the small top-level window a floating bar lives in: a thin caption of its
// own above one floating dock bar, sized from the bar's layout. Dragging the caption moves the
// bar (docking it where a dock bar takes it); a double click docks it again.
#include "platform/app/FrameWnd.h"
#include "platform/app/DockBar.h"

class CMiniDockFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    // A hidden frame owned by pParent (the dock site), holding its own floating dock bar.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Sizes the frame to its bar's layout and places the bar under the caption.
    void RecalcLayout(BOOL bNotify = TRUE);
    // The one bar floating here, or nullptr.
    CControlBar* GetFloatingBar() const;

    static constexpr int kCaptionHeight = 14;
    static constexpr int kBorder = 2;
    static constexpr int kMinWidth = 24;        // room for the close box and a little caption

    CDockBar m_wndDockBar{TRUE};
    CFrameWnd* m_pDockSite = nullptr;

protected:
    void PostNcDestroy() override;
    CRect CloseBoxRect() const;
    BOOL InCaption(CPoint point) const;
    BOOL m_bClosePressed = FALSE;
    BOOL m_bAutoDelete = FALSE;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
};
