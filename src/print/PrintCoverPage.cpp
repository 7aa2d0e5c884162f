/*
 * Runs what the two cover pages have in common: choosing a paper, editing it and clicking the
 * sheet preview. The covers share one insert paper, whose index the view keeps, so a choice on one
 * page is carried to the other through the tab control. A paper change is stored in the view
 * first; then the old images are dropped and the preview and page count are brought up to date.
 */
#include "src/print/PrintPages.h"
#include "src/print/PrintTabCtrl.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/print/LabelWizardDlg.h"
#include "src/core/ShowError.h"
#include "src/model/LabelDim.h"
#include "src/view/NembraView.h"

CPrintCoverPage::CPrintCoverPage(UINT nIDTemplate, int nPage, const PrintPageErrors& errors)
    : CPrintPage(nIDTemplate, nPage, errors)
{
}

// Throws when there is no tab control, so ChangePaper checks for one before it calls this.
CPrintCoverPage& CPrintCoverPage::Neighbour() const
{
    CPrintTabCtrl* pTab = GetTabCtrl();
    if (!pTab) throw CInvalidArgException();
    if (m_nPage == PAGE_FRONT) return pTab->m_pageBack;
    return pTab->m_pageFront;
}

void CPrintCoverPage::DropSheetBitmap()
{
    try {
        m_btnPreview.m_pBitmap.reset();
    } catch (...) {
        ShowError(m_errors.nDropBitmap);
    }
}

void CPrintCoverPage::ChangePaper()
{
    CNembraView* pView = GetView();
    CPrintTabCtrl* pTab = GetTabCtrl();
    const int nPaper = GetSelectedPaper();
    // Picking the paper already in use ends here, which spares a full redraw.
    if (!pView || !pTab || nPaper < 0 || nPaper == pView->m_nInsertPaper) return;
    CNembraView& v = *pView;
    CPaintingSuspended painting(v);
    v.m_nInsertPaper = nPaper;
    CPrintCoverPage& other = Neighbour();
    other.SelectPaper(nPaper);
    other.DropSheetBitmap();
    v.ApplyLabelPaper();
    v.SaveLabelPapers();
    pTab->m_pageFront.DropImages();
    pTab->m_pageBack.DropImages();
    pTab->DrawSheetPreview(m_nPage == PAGE_FRONT ? "front" : "back");
    if (CPrintLabelsDlg* pDlg = GetPrintDlg()) pDlg->UpdatePageCount();
    // The new paper may fold the front cover or not.
    pTab->m_pageFront.FillBorderChoices();
    LayoutPreview();
    RedrawPreview(FALSE);
    // Cover papers refresh the view only off page "1"; the disc page does the reverse.
    if (v.m_strCurPage != "1") {
        v.SelectObjectByName(v.m_strCurPart);
        v.ShowPartCentered(TRUE, FALSE);
        painting.Resume();
        v.ShowPart("");
        v.m_wndObjectEditor.RefreshPropertyBar();
    }
}

void CPrintCoverPage::EditPaper()
{
    CNembraView* pView = GetView();
    CPrintTabCtrl* pTab = GetTabCtrl();
    const int nPaper = GetSelectedPaper();
    if (!pView || !pTab || nPaper < 0) return;
    auto folded = [pView]() {
        const CRichChild* pFront = pView->FindObject("Front Cover");
        return pFront && pFront->m_bFolded;
    };
    // Read before the wizard runs, because the edit can change the fold and the border list
    // depends on it.
    const bool bWasFolded = folded();
    CLabelWizardDlg wizard(nPaper, FALSE, m_nPage == PAGE_FRONT, this);
    if (wizard.DoModal() != IDOK) return;
    if (folded() != bWasFolded) {
        pTab->m_pageFront.DropImages();
        pTab->m_pageFront.FillBorderChoices();
    }
    // Both covers are drawn again, since one template describes the two of them.
    pTab->DrawSheetPreview(m_nPage == PAGE_FRONT ? "front" : "back");
    pTab->DrawSheetPreview(m_nPage == PAGE_FRONT ? "back" : "front");
    LayoutPreview();
    RedrawPreview(FALSE);
    pView->ShowPartCentered(TRUE, FALSE);
    pView->ShowPart("");
}

void CPrintCoverPage::PreviewClick(CPoint pt)
{
    const CLabelDim* p = GetSelectedLabelPaper();
    CPrintTabCtrl* pTab = GetTabCtrl();
    CNembraView* pView = GetView();
    // Only a sheet holding both covers shows the other one to click on.
    if (!p || !pTab || !pView || p->m_nPage1 != p->m_nPage2) return;
    CRect rcButton;
    m_btnPreview.GetClientRect(&rcButton);
    const CPoint at = ClickToLabel(pt, rcButton, p->m_sizePage1);
    // With m_nLeft2 at 100 and m_nWidth2 at 200 the back cover takes x from 100 to 299: PtInRect
    // leaves out the right edge.
    const CRect rcOther = m_nPage == PAGE_FRONT
                              ? CRect(p->m_nLeft2, p->m_nTop2, p->m_nLeft2 + p->m_nWidth2, p->m_nTop2 + p->m_nHeight2)
                              : CRect(p->m_nLeft1, p->m_nTop1, p->m_nLeft1 + p->m_nWidth1, p->m_nTop1 + p->m_nHeight1);
    if (!rcOther.PtInRect(at)) return;
    // SetCurSel sends no change notice, so OnSelChange is called by hand.
    pTab->SetCurSel(CPrintTabCtrl::CoverTab(pView->m_strCaseKind, m_nPage == PAGE_FRONT ? PAGE_BACK : PAGE_FRONT));
    pTab->OnSelChange();
}
