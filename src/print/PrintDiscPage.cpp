/*
 * Runs the disc page: choosing a disc paper, placing the discs on the sheet and reaching the disc
 * printer's settings. The position list and the disc printer button take turns, depending on
 * whether the chosen paper is a disc printer's. Paper changes and wizard edits both go through
 * ApplyPaper; list choices and preview clicks both go through ChangeDiscPosition.
 */
#include "src/print/PrintPages.h"
#include "src/print/PrintTabCtrl.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/print/CDPrinterDlg.h"
#include "src/print/LabelWizardDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/LabelDim.h"
#include "src/view/NembraView.h"
#include "platform/window/Cursor.h"

BEGIN_MESSAGE_MAP(CPrintDiscPage, CPrintPage)
    ON_CBN_SELCHANGE(IDC_DISCPOSITION, &CPrintDiscPage::OnSelChangeDiscPosition)
    ON_BN_CLICKED(IDC_CDPRINTERPROPS, &CPrintDiscPage::OnCDPrinterProperties)
END_MESSAGE_MAP()

namespace {
const PrintPageErrors kDiscErrors = {737, 736, 729, 729, 730, 727, 728, 731, 0, 732, 733, 0, 735, 866};
}

CPrintDiscPage::CPrintDiscPage() : CPrintPage(IDD_PRINTPAGE_DISC, PAGE_DISC, kDiscErrors) {}

CPrintDiscPage::~CPrintDiscPage()
{
    // ExtractIcon made this icon for the page, so the page has to destroy it.
    if (m_hCDPrinterIcon) DestroyIcon(m_hCDPrinterIcon);
}

void CPrintDiscPage::DropImages()
{
    m_pImage1.reset();
    m_pImage2.reset();
}

void CPrintDiscPage::InitPage()
{
    m_cboDiscPosition.SubclassDlgItem(IDC_DISCPOSITION, this);
    m_lblDiscPosition.SubclassDlgItem(IDC_DISCPOSITION_LABEL, this);
    m_btnCDPrinter.SubclassDlgItem(IDC_CDPRINTERPROPS, this);
    m_btnCDPrinter.SetTextFont(&theApp.m_fontUI);
    m_btnCDPrinter.SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
    m_hCDPrinterIcon = theApp.m_imageList19.ExtractIcon(4);
    if (m_hCDPrinterIcon) m_btnCDPrinter.SetIcon(m_hCDPrinterIcon);

    CNembraView* pView = GetView();
    // The list has two entries for a Double layout and three otherwise, so an index means
    // something different in each.
    const BOOL bDouble = pView && pView->m_strDiscLayout == "Double";
    m_lblDiscPosition.SetWindowText(bDouble ? "Disc Position" : "Duplicate - Disc Position");
    m_cboDiscPosition.ResetContent();
    if (bDouble) {
        m_cboDiscPosition.AddString("Disc 1 on Top");
        m_cboDiscPosition.AddString("Disc 1 on Bottom");
    } else {
        for (const char* psz : {"Top", "Bottom", "Duplicate Disc"}) m_cboDiscPosition.AddString(psz);
    }
    SelectDiscPosition();
    const CLabelDim* pPaper = GetSelectedLabelPaper();
    if (pPaper && CPrintTabCtrl::IsCDPrinterPaper(*pPaper)) ShowPositionList(FALSE);
}

// A Double layout is read from where the discs really sit: with Disc 1 at top 500 and Disc 2 at
// top 20 the result is index 1, "Disc 1 on Bottom". If either disc is missing, index 0 is chosen.
void CPrintDiscPage::SelectDiscPosition()
{
    CNembraView* pView = GetView();
    if (!pView || !m_cboDiscPosition.m_hWnd) return;
    if (pView->m_strDiscLayout == "Double") {
        const CRichChild* p1 = pView->FindObject("Disc 1");
        const CRichChild* p2 = pView->FindObject("Disc 2");
        m_cboDiscPosition.SetCurSel(p1 && p2 && p1->m_nTop >= p2->m_nTop ? 1 : 0);
    } else {
        // The stored position counts from 1 and the list from 0: a stored 3 selects index 2,
        // "Duplicate Disc".
        m_cboDiscPosition.SetCurSel(theApp.m_settings.m_nDiscPosition - 1);
    }
}

void CPrintDiscPage::ShowPositionList(BOOL bShow)
{
    m_bPositionShown = bShow ? 1 : 0;
    m_cboDiscPosition.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_lblDiscPosition.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_btnCDPrinter.ShowWindow(bShow ? SW_HIDE : SW_SHOW);
}

// Without bEvenUnchanged, a paper equal to the view's is skipped. EditPaper passes TRUE because a
// template can change while its index stays the same.
void CPrintDiscPage::ApplyPaper(BOOL bEvenUnchanged)
{
    CNembraView* pView = GetView();
    CPrintTabCtrl* pTab = GetTabCtrl();
    const CLabelDim* pPaper = GetSelectedLabelPaper();
    if (!pView || !pTab || !pPaper) return;
    CNembraView& v = *pView;
    const int nPaper = GetSelectedPaper();
    if (!bEvenUnchanged && nPaper == v.m_nDiscPaper) return;

    const BOOL bCDPrinter = CPrintTabCtrl::IsCDPrinterPaper(*pPaper);
    const BOOL bDouble = v.m_strDiscLayout == "Double";
    // Equality means the wrong control is showing: a disc printer's paper (1) with the list still
    // shown (1) calls for the button. Both sides must be exactly 0 or 1 for this to work.
    if (bCDPrinter == IsPositionListShown()) {
        ShowPositionList(!bCDPrinter);
        // The tabs depend on the kind of paper only in a Double layout, so other layouts keep
        // theirs.
        if (bDouble) RebuildTabs();
    }
    {
        CPaintingSuspended painting(v);
        // The index goes into the view first, because ApplyLabelPaper is called without one.
        v.m_nDiscPaper = nPaper;
        v.ApplyLabelPaper();
        v.SaveLabelPapers();
        DropImages();
        // The list tells where the discs sit now: a disc printer's paper puts them in the
        // first place, so the choice made before it no longer holds.
        if (IsPositionListShown()) {
            SelectDiscPosition();
            const int nSel = m_cboDiscPosition.GetCurSel();
            // An index of 1 is stored as 2. With nothing selected the index is -1, and the test
            // keeps that from being stored as 0.
            if (nSel >= 0) theApp.m_settings.m_nDiscPosition = (BYTE)(nSel + 1);
        }
        pTab->DrawSheetPreview("disc");
        LayoutPreview();
        RedrawPreview(FALSE);
        if (v.m_strCurPage == "1") {
            v.ShowPartCentered(TRUE, FALSE);
            painting.Resume();
            v.ShowPart("");
        }
    }
    // The new paper may or may not be one that prints on the discs.
    if (CPrintLabelsDlg* pDlg = GetPrintDlg()) pDlg->UpdateSelection(0);
}

// Deleting the tabs loses the selection, so the disc tab, index 2, is selected again afterwards.
// An error is reported here and does not stop ApplyPaper.
void CPrintDiscPage::RebuildTabs()
{
    try {
        CPrintTabCtrl* pTab = GetTabCtrl();
        CNembraView* pView = GetView();
        if (!pTab || !pView) return;
        const CLabelDim* pPaper = GetSelectedLabelPaper();
        pTab->DeleteAllItems();
        pTab->InsertTabs(pPaper && CPrintTabCtrl::IsCDPrinterPaper(*pPaper) && pView->m_strDiscLayout == "Double");
        pTab->SetCurSel(2);
    } catch (...) {
        ShowError(944);
    }
}

void CPrintDiscPage::EditPaper()
{
    const int nPaper = GetSelectedPaper();
    if (nPaper < 0) return;
    CLabelWizardDlg wizard(nPaper, FALSE, TRUE, this);
    if (wizard.DoModal() != IDOK) return;
    // The edited paper is applied, saved and drawn again although its index is the same.
    ApplyPaper(TRUE);
}

void CPrintDiscPage::OnSelChangeDiscPosition()
{
    try {
        ChangeDiscPosition();
    } catch (...) {
        ShowError(734);
    }
}

void CPrintDiscPage::ChangeDiscPosition()
{
    CNembraView* pView = GetView();
    CPrintTabCtrl* pTab = GetTabCtrl();
    const int nSel = m_cboDiscPosition.GetCurSel();
    if (!pView || !pTab || nSel < 0 || nSel > 3) return;
    // The discs are moved before the sheet is drawn, so that the preview shows the new place.
    pView->m_wndObjectEditor.SetDiscPosition(nSel + 1, TRUE, TRUE);
    pTab->DrawSheetPreview("disc");
    RedrawPreview(FALSE);
}

void CPrintDiscPage::PreviewClick(CPoint pt)
{
    const CLabelDim* p = GetSelectedLabelPaper();
    if (!p) return;
    CRect rcButton;
    m_btnPreview.GetClientRect(&rcButton);
    const CPoint at = ClickToLabel(pt, rcButton, p->m_sizePage1);
    // The width also serves as the height, so each place is a square: left 100, top 50 and width
    // 400 reach to 500 and 450. Where the squares overlap, the first place wins.
    const CRect rcPlace1(p->m_nLeft1, p->m_nTop1, p->m_nLeft1 + p->m_nWidth1, p->m_nTop1 + p->m_nWidth1);
    const CRect rcPlace2(p->m_nLeft2, p->m_nTop2, p->m_nLeft2 + p->m_nWidth2, p->m_nTop2 + p->m_nWidth2);
    const int nItem = rcPlace1.PtInRect(at) ? 0 : rcPlace2.PtInRect(at) ? 1 : -1;
    // SetCurSel sends no change notice, so the new position is applied directly below.
    if (nItem < 0 || m_cboDiscPosition.SetCurSel(nItem) < 0) return;
    ChangeDiscPosition();
}

void CPrintDiscPage::OnCDPrinterProperties()
{
    try {
        CCDPrinterDlg dlg(GetPrintDlg() ? (CWnd*)GetPrintDlg() : (CWnd*)this);
        dlg.m_bReminder = 0;
        dlg.DoModal();
    } catch (...) {
        ShowError(981);
    }
}
