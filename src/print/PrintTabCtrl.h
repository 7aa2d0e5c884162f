#pragma once
// The Print dialog's tab control: one tab per sheet, the three pages that show them, and the
// sheet pictures those pages show.
#include "src/print/PrintPages.h"
#include "src/ui/controls/SkinTabCtrl.h"

class CNembraView;
class CPrintLabelsDlg;
class CLabelDim;


class CPrintTabCtrl : public CStyledTabCtrl
{
public:
    // The Print dialog's tabs are drawn flat and in colour by the tab class.
    CPrintTabCtrl();

    // Makes the disc, front and back pages, shows the current tab's page and starts the two
    // cover previews a moment later.
    void CreatePages();
    // Shows the page the current tab names (also called directly, not only as TCN_SELCHANGE).
    void OnSelChange();
    // Draws the sheet picture of "front", "back" or "disc" and hands it to that page.
    void DrawSheetPreview(LPCTSTR pszPage);
    // Inserts the tabs for the view's case kind: "Front", "Back" or "Case", "Booklet", then
    // "Disc 1", "Disc 2" when bTwoDiscTabs, else "Disc".
    void InsertTabs(BOOL bTwoDiscTabs);
    // A disc paper of a printer that prints on the discs themselves.
    static BOOL IsCDPrinterPaper(const CLabelDim& paper);
    // The tab of a cover page (CPrintPage::PAGE_FRONT or PAGE_BACK) for the case kind.
    static int CoverTab(const CString& strCaseKind, int nPage);
    // The picture size of a sheet fitted into a square of nSquare pixels, without its frame.
    static CSize FitSheet(CSize sizeSheet, int nSquare);
    // The current tab's text.
    CString GetCurTabText() const;

    // The part pictures inside the sheet picture, drawn into the sheet's memory context.
    void RenderFrontPreview(CDC* pDC);
    void RenderBackPreview(CDC* pDC);
    void RenderDiscPreview(CDC* pDC);

    CNembraView* m_pView = nullptr;     // the design printed; set by the dialog, not owned
    CPrintLabelsDlg* m_pDlg = nullptr;  // the Print dialog holding this control, not owned
    CPrintFrontPage m_pageFront;
    CPrintBackPage m_pageBack;
    CPrintDiscPage m_pageDisc;

protected:
    CPrintPage* PageNamed(LPCTSTR pszPage);
    // Draws a cover's cached picture into the sheet context, rendering it first when needed.
    void RenderCoverPreview(CDC* pDC, CPrintCoverPage& page, int nPart);
    // Shows a page and has it painted at once.
    static void ShowNow(CPrintPage& page);

    DECLARE_MESSAGE_MAP()
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSelChangeReflected(NMHDR* pNMHDR, LRESULT* pResult);
};
