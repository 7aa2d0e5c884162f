#pragma once
// The print preview: a window of its own showing each page of the job at its own paper size
// (one or two pages at a time), with Print, Next Page, Prev Page, Zoom and Close. The pages are
// drawn by the view's page set-up and page drawing through a preview context.
#include "platform/base/Geometry.h"
#include <memory>

class CView;
class QImage;
class QWidget;
struct CPrintInfo;

class CPreviewView
{
public:
    CPreviewView(CView* pView, std::unique_ptr<CPrintInfo> pInfo);
    ~CPreviewView();
    CPreviewView(const CPreviewView&) = delete;
    CPreviewView& operator=(const CPreviewView&) = delete;

    // Draws the pages and shows the window; FALSE when the job has no printer context.
    BOOL Create(int nScreenDpi);

    int GetPageCount() const;
    CSize GetPageSize(int nIndex) const;        // pixels at the screen resolution
    const QImage* GetPageImage(int nIndex) const;
    int GetCurrentPage() const;                 // the page shown first, from 0
    int GetZoom() const;                        // 0 whole pages, 1 the paper's own size
    CPrintInfo* GetPrintInfo() const;
    QWidget* GetWidget() const;

    void NextPage();
    void PrevPage();
    void ToggleZoom();
    // Closes the preview, then runs the view's Print command.
    void Print();
    void Close();

private:
    void Show();
    struct Impl;
    std::unique_ptr<Impl> m_p;
};
