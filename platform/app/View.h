#pragma once
// CView: a child window that shows its document and draws itself through OnDraw; CScrollView
// adds a scrollable area.
#include "platform/window/Wnd.h"
#include "platform/gdi/GdiTypes.h"

class CDocument;
#include <memory>

class CFrameWnd;
class CPreviewView;
struct CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // Printing (ViewPrint.cpp). A job runs the preparation, makes the printer context, sets
    // up its first page before the document begins, then for each page of the range the page
    // set-up (OnPrepareDC) and the page (OnPrint), and ends with OnEndPrinting. A preview runs
    // the same pages onto screen images in a window of its own.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The print dialog unless the job is direct, then the printer context from its choice.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintDirect();   // the current printer as it is, no print dialog
    afx_msg void OnFilePrintPreview();
    // The preview window while it is open, else null.
    CPreviewView* GetPrintPreview() const { return m_pPreview.get(); }
    // Ends the open preview (its Close button).
    void ClosePrintPreview();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

protected:
    void RunPrintJob(BOOL bDirect);
    std::unique_ptr<CPreviewView> m_pPreview;

    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
};

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;
    // The scrollable area in device units (the map mode MM_TEXT), with page and line steps
    // (by default a tenth of the area and a tenth of the page).
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The scroll position is the position of the window's scroll bars.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalDev; }
    void GetScrollBarSizes(CSize& sizeSb) const;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    // Shows the bars the area needs at the window's size (a bar takes room from the other
    // direction, so one can bring the other) and gives them range, page and position.
    void UpdateBars();
    // What one user action on a bar does: line and page steps, the thumb, the ends.
    BOOL OnScroll(int nBar, UINT nSBCode, UINT nPos16);

    int m_nMapMode = 0;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bInsideUpdate = FALSE;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
};
