#pragma once
// The Print dialog's tab control: one tab per sheet, the three pages that show them, and the
// sheet pictures those pages show.
#include "src/print/PrintPages.h"
#include "src/ui/controls/SkinTabCtrl.h"

class CNembraView;
class CPrintLabelsDlg;
class CLabelDim;

#define IDT_SHEET_FRONT 1104
#define IDT_SHEET_BACK  1106
#define IDT_SHEET_DISC  1107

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
    DECLARE_MESSAGE_MAP()
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSelChangeReflected(NMHDR* pNMHDR, LRESULT* pResult);
};
