#pragma once
// The docking kit's resizable bars: a panel that docks on one edge of its frame or floats, keeps
// a size for each of its three states, and is resized by dragging its sizing edge. Its caption,
// with the hide button, and the edges live in the bar's non-client area. The caption is a
// two-colour gradient along its length, drawn here pixel by pixel so every length shows the
// same blend.
#include "platform/app/ControlBar.h"
#include "platform/gdi/Dc.h"
#include <vector>

class CImageList;

// The caption's colour at pixel nPixel (0 at the start) of a caption nLength pixels long: the
// length is cut into 2^20 equal steps and each pixel takes the colour of the step that covers
// it, each of red, green and blue (first x (2^20 - i) + second x i) >> 20 at step i.
COLORREF CaptionGradientColor(int nPixel, int nLength, COLORREF clrFirst, COLORREF clrSecond);
// Fills the rectangle with the gradient: left to right, or for a vertical caption bottom to top.
void FillCaptionGradient(CDC* pDC, const RECT& rc, BOOL bVertical, COLORREF clrFirst, COLORREF clrSecond);

// The kit's style word (SetSCBStyle).
#define SCBS_SHOWEDGES  0x0010          // the sizing edges are drawn raised

class CSizingControlBar : public CControlBar
{
    DECLARE_DYNAMIC(CSizingControlBar)
public:
    CSizingControlBar();
    ~CSizingControlBar() override;

    // A child bar of the frame with its title; dwStyle holds the window and bar style bits.
    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    void SetSCBStyle(DWORD dwStyle) { m_dwSCBStyle = dwStyle; }
    DWORD GetSCBStyle() const { return m_dwSCBStyle; }

    // Docked, the state's size across the edge and the dock bar's whole length along it
    // (the frame's when stretched); floating, the
    // floating size, which a length given for one side changes.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // TRUE while the user drags a sizing edge.
    BOOL IsTracking() const { return m_bTracking; }
    // The width or height of a state: "Horz" docked at the top or bottom, "Vert" at the left or
    // right, "Float" floating; any other name changes nothing. A new height lays the frame out
    // again when it next can.
    void SetStateWidth(int nWidth, LPCTSTR lpszState);
    void SetStateHeight(int nHeight, LPCTSTR lpszState);
    // "Float", or the edge it is docked on: "Top", "Left", "Right", "Bottom"; "" otherwise.
    CString GetDockSideName() const;
    BOOL IsHorzDocked() const;
    // Shown itself, whether or not the frame (or floating frame) holding it is shown yet.
    BOOL IsVisible() const;
    BOOL IsVertDocked() const;

    // The three sizes, kept in a section of their own per bar, named after the profile section
    // and the bar's id. A section missing a value or holding one out of range is passed over.
    void SaveState(LPCTSTR lpszProfileName) const;
    BOOL LoadState(LPCTSTR lpszProfileName);
    // Every sizing bar that docks in the frame.
    static void GlobalSaveState(CFrameWnd* pFrame, LPCTSTR lpszProfileName);
    static void GlobalLoadState(CFrameWnd* pFrame, LPCTSTR lpszProfileName);

    // What every caption shows: the title's face and size (tenths of a point, bold), and the
    // picture beside the hide button. The cursor over a left or right sizing edge.
    static void SetCaptionFont(LPCTSTR lpszFace, int nPointTenths);
    static void SetCaptionIcon(CImageList* pImageList, int nImage);
    static void SetSideEdgeCursor(UINT nIDResource);

    // Paints the caption in window coordinates for the bar's area rcArea: the gradient, the
    // title, the hide button and the caption picture.
    virtual void PaintCaption(CDC* pDC, const CRect& rcArea);
    // The client area inside a window rectangle (both in the same coordinates).
    CRect ClientInWindow(const CRect& rcWindow) const;
    // The hide button and the sizing edge of hit-test code nHitTest, in window coordinates
    // (empty when the bar has no such edge now).
    CRect CloseButtonRect() const;
    CRect EdgeRect(UINT nHitTest) const;
    // The width of a docked bar's sizing edge and the depth of its caption.
    static const int kEdge = 14;
    static const int kFloatEdge = 4;
    static const int kCaption = 25;

    CSize m_szHorz = CSize(200, 200);
    CSize m_szVert = CSize(200, 200);
    CSize m_szFloat = CSize(200, 200);
    CSize m_szMinHorz = CSize(33, 32);
    CSize m_szMinVert = CSize(33, 32);
    CSize m_szMinFloat = CSize(37, 32);

protected:
    // Called when a drag of a sizing edge has ended with the button's release; bMovedX tells
    // whether the mouse ended at another x than it started.
    virtual void OnTrackingEnded(BOOL bMovedX);
    // The non-client parts as the kit draws them: edges, then the caption.
    virtual void PaintNonClientArea(CDC* pDC, const CRect& rcWindow);
    void StartTracking(UINT nHitTest, CPoint ptScreen);
    void StopTracking();
    void OnTrackUpdateSize(CPoint ptScreen);
    // The hit-test code of a point in screen coordinates.
    UINT HitTest(CPoint ptScreen) const;
    // The frame (or the floating frame) lays the bar out again.
    void Relayout();
    CSize& StateSize();
    const CSize& StateMinSize() const;
    // Which sides carry a sizing edge now (HTLEFT, HTTOP, HTRIGHT, HTBOTTOM).
    std::vector<UINT> SizingEdges() const;

    DWORD m_dwSCBStyle = 0;
    BOOL m_bTracking = FALSE;
    UINT m_htEdge = 0;
    CPoint m_ptTrackStart;
    CSize m_szTrackStart;
    BOOL m_bClosePressed = FALSE;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    static std::vector<CSizingControlBar*>& Bars();
};
