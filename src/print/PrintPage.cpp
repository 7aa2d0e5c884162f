/*
 * Gives the Print dialog's sheet pages their common behaviour: list filling, the rules between
 * list entries and settings, and the sheet picture's placing. A border or overlap choice goes
 * straight into the application's settings, after which the parent tab control is asked for a
 * fresh picture and a neighbouring page may drop its own. A new picture is only stored and
 * flagged; the next paint posts a message, and handling that message sizes and places the preview
 * button. Paper changes, paper editing and preview clicks are passed on to the derived pages. The
 * view and the dialog are reached through the parent window, so a page finds them only as a child
 * of the tab control.
 */
#include "src/print/PrintPages.h"
#include "src/print/PrintTabCtrl.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/core/DialogSkin.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/LabelDim.h"
#include "src/view/NembraView.h"
#include "platform/window/PaintDC.h"
#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CPrintPage, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_CBN_SELCHANGE(IDC_LABELPAPER, &CPrintPage::OnSelChangePaper)
    ON_CONTROL(CBN_DROPDOWN, IDC_LABELPAPER, &CPrintPage::OnDropDownPaper)
    ON_CBN_SELCHANGE(IDC_BORDER, &CPrintPage::OnSelChangeBorder)
    ON_CBN_SELCHANGE(IDC_OVERLAP, &CPrintPage::OnSelChangeOverlap)
    ON_BN_CLICKED(IDC_EDITPAPER, &CPrintPage::OnEditPaper)
    ON_MESSAGE(UWM_PREVIEWCLICK, &CPrintPage::OnPreviewClick)
    ON_MESSAGE(UWM_LAYOUTPREVIEW, &CPrintPage::OnLayoutPreview)
END_MESSAGE_MAP()

namespace {
// Indexed by m_nPage, so the order must follow PAGE_FRONT, PAGE_BACK, PAGE_DISC.
const char* const kPageNames[3] = {"front", "back", "disc"};
const int kOverlaps[4] = {0, 50, 100, 150};
} // namespace

// The error table is kept by reference, not copied, so it must outlive the page.
CPrintPage::CPrintPage(UINT nIDTemplate, int nPage, const PrintPageErrors& errors)
    : CDialog(nIDTemplate), m_nPage(nPage), m_errors(errors)
{
}

CPrintPage::~CPrintPage() = default;

// Null while the parent is missing or is some other window; the callers test for that.
CPrintTabCtrl* CPrintPage::GetTabCtrl() const { return dynamic_cast<CPrintTabCtrl*>(GetParent()); }

CNembraView* CPrintPage::GetView() const
{
    CPrintTabCtrl* pTab = GetTabCtrl();
    return pTab ? pTab->m_pView : nullptr;
}

CPrintLabelsDlg* CPrintPage::GetPrintDlg() const
{
    CPrintTabCtrl* pTab = GetTabCtrl();
    return pTab ? pTab->m_pDlg : nullptr;
}

// Returns a reference into the settings, so assigning to the result changes the stored overlap at
// once.
int& CPrintPage::OverlapSetting() const
{
    CSettings& s = theApp.m_settings;
    return m_nPage == PAGE_FRONT ? s.m_nFrontOverlap : m_nPage == PAGE_BACK ? s.m_nBackOverlap : s.m_nDiscOverlap;
}

int CPrintPage::GetSelectedPaper() const
{
    // The list has no window until OnInitDialog subclasses it; before that nothing counts as
    // selected.
    if (!m_cboPaper.m_hWnd) return -1;
    const int nSel = m_cboPaper.GetCurSel();
    if (nSel < 0) return -1;
    // The list holds papers of one kind only, so an item's position differs from the paper's index
    // in the view; the item data carries the index.
    return (int)m_cboPaper.GetItemData(nSel);
}

CLabelDim* CPrintPage::GetSelectedLabelPaper() const
{
    CNembraView* pView = GetView();
    const int n = GetSelectedPaper();
    if (!pView || n < 0 || n >= pView->m_arrLabelPapers.GetSize()) return nullptr;
    return pView->m_arrLabelPapers[n];
}

void CPrintPage::SelectPaper(int nPaper)
{
    int nItem = -1;
    for (int i = 0; i < m_cboPaper.GetCount() && nItem < 0; ++i)
        if ((int)m_cboPaper.GetItemData(i) == nPaper) nItem = i;
    // With no matching item nItem is still -1, which clears the selection.
    m_cboPaper.SetCurSel(nItem);
}

// ---- the lists' rules ----

std::vector<CString> CPrintPage::BorderChoices(int nPage, BOOL bFolded)
{
    // The position of an entry is a pair of bits, 1 for the border and 2 for the fold lines;
    // BorderSelection and ApplyBorderChoice rely on this order.
    if (nPage == PAGE_BACK) return {"No Border", "Print Border", "Print Fold Lines", "Print Border + Fold Lines"};
    if (nPage == PAGE_FRONT && bFolded) return {"No Border", "Print Border", "Print Fold Line", "Print Border + Fold Line"};
    return {"No Border", "Print Border"};
}

int CPrintPage::BorderSelection(int nPage, BOOL bFolded, const CSettings& s)
{
    if (nPage == PAGE_DISC) return s.m_bDiscOutline ? 1 : 0;
    const BOOL bBorder = nPage == PAGE_FRONT ? s.m_bFrontBorder : s.m_bBackBorder;
    const BOOL bFold = nPage == PAGE_FRONT ? s.m_bFrontFold : s.m_bBackFold;
    // The unfolded front list has two entries only, so a stored fold setting is left out: with
    // border and fold both on, the sum below would give 3, past the end.
    if (nPage == PAGE_FRONT && !bFolded) return bBorder ? 1 : 0;
    return (bBorder ? 1 : 0) + (bFold ? 2 : 0);
}

void CPrintPage::ApplyBorderChoice(int nPage, BOOL bFolded, int nIndex, CSettings& s)
{
    const int nCount = (int)BorderChoices(nPage, bFolded).size();
    // Also turns away the -1 that GetCurSel returns with nothing selected, leaving the settings as
    // they were.
    if (nIndex < 0 || nIndex >= nCount) return;
    if (nPage == PAGE_DISC) {
        s.m_bDiscOutline = nIndex != 0;
        return;
    }
    BYTE& bBorder = nPage == PAGE_FRONT ? s.m_bFrontBorder : s.m_bBackBorder;
    BYTE& bFold = nPage == PAGE_FRONT ? s.m_bFrontFold : s.m_bBackFold;
    bBorder = (nIndex & 1) != 0;
    // Entry 2 gives fold without border, entry 3 gives both. Where the list has only two entries,
    // a choice always turns the fold setting off.
    bFold = nIndex >= 2;
}

std::vector<CString> CPrintPage::OverlapChoices(const CString& strUnits)
{
    // Any unit other than "Inches" gets millimetres. Both lists must keep the order of kOverlaps.
    if (strUnits == "Inches") return {"0.00 ''", "0.05 ''", "0.10 ''", "0.15 ''"};
    return {"0.0 mm", "1.3 mm", "2.5 mm", "3.8 mm"};
}

int CPrintPage::OverlapSelection(int nOverlap)
{
    const int* p = std::find(std::begin(kOverlaps), std::end(kOverlaps), nOverlap);
    // A stored overlap that is not one of the four, say 75, gives -1 and so leaves the list with
    // no selection.
    return p == std::end(kOverlaps) ? -1 : (int)(p - kOverlaps);
}

int CPrintPage::OverlapOfChoice(int nIndex)
{
    return nIndex >= 0 && nIndex < 4 ? kOverlaps[nIndex] : 0;
}

CPoint CPrintPage::ClickToLabel(CPoint pt, const CRect& rcButton, CSize sizeSheet)
{
    CRect rc(rcButton);
    rc.DeflateRect(1, 1);
    // A button with nothing inside its frame would mean dividing by zero; (-1, -1) stands for no
    // point.
    if (rc.Width() <= 0 || rc.Height() <= 0) return CPoint(-1, -1);
    // Divided first, in floating point: the sheet is many times the picture's size, and an
    // integer quotient would shift every point towards the sheet's top-left corner.
    return CPoint((int)std::trunc((double)sizeSheet.cx / rc.Width() * pt.x),
                  (int)std::trunc((double)sizeSheet.cy / rc.Height() * pt.y));
}

// ---- opening ----

void CPrintPage::FillBorderList()
{
    // Emptied first, so the list can be filled again when the fold entries come or go.
    m_cboBorder.ResetContent();
    const BOOL bFolded = IsFolded();
    for (const CString& str : BorderChoices(m_nPage, bFolded)) m_cboBorder.AddString(str);
    m_cboBorder.SetCurSel(BorderSelection(m_nPage, bFolded, theApp.m_settings));
}

BOOL CPrintPage::OnInitDialog()
{
    try {
        CDialog::OnInitDialog();
        CNembraView* pView = GetView();
        if (CPrintTabCtrl* pTab = GetTabCtrl()) {
            CRect rcClient;
            GetClientRect(&rcClient);
            CRect rc(0, 0, rcClient.Width(), rcClient.Height());
            // Turns the rectangle into the tab control's display area. Only its left and top are
            // used, since SWP_NOSIZE keeps the page's size.
            pTab->AdjustRect(FALSE, &rc);
            SetWindowPos(nullptr, rc.left - 2, rc.top - 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }

        m_btnPreview.SubclassDlgItem(IDC_PREVIEW, this);
        m_btnPreview.m_bTopLeft = 1;
        m_btnPreview.m_pView = pView;
        m_cboPaper.SubclassDlgItem(IDC_LABELPAPER, this);
        m_cboBorder.SubclassDlgItem(IDC_BORDER, this);
        m_cboOverlap.SubclassDlgItem(IDC_OVERLAP, this);
        m_lblPaper.SubclassDlgItem(IDC_LABELPAPER_LABEL, this);
        m_lblBorder.SubclassDlgItem(IDC_BORDER_LABEL, this);
        m_lblOverlap.SubclassDlgItem(IDC_OVERLAP_LABEL, this);
        m_btnEdit.SubclassDlgItem(IDC_EDITPAPER, this);
        m_btnEdit.SetTextFont(&theApp.m_fontUI);
        m_btnEdit.SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);

        // The covers' papers are those of the design's case; the disc page's are disc sheets.
        if (pView) {
            // The paper kinds are 0 for disc sheets, 1 for covers of other cases and 2 for DVD
            // covers.
            const int nKind = m_nPage == PAGE_DISC ? 0 : pView->m_strCaseKind == "DVD" ? 2 : 1;
            for (INT_PTR i = 0; i < pView->m_arrLabelPapers.GetSize(); ++i) {
                const CLabelDim* p = pView->m_arrLabelPapers[i];
                if (!p || p->m_nKind != nKind) continue;
                const int nItem = m_cboPaper.AddString(p->m_strName);
                // AddString returns where the item landed, which in a sorted list need not be the
                // end, so the index is attached to that item.
                if (nItem >= 0) m_cboPaper.SetItemData(nItem, (DWORD_PTR)i);
            }
            // Must follow the filling, as it searches the items. Both cover pages start from the
            // same insert paper.
            SelectPaper(m_nPage == PAGE_DISC ? pView->m_nDiscPaper : pView->m_nInsertPaper);
        }
        FillBorderList();
        for (const CString& str : OverlapChoices(theApp.m_settings.m_strUnits)) m_cboOverlap.AddString(str);
        m_cboOverlap.SetCurSel(OverlapSelection(OverlapSetting()));
        InitPage();
    } catch (...) {
        ShowError(m_errors.nInit);
        // For a dialog's opening, FALSE only tells Windows not to set the default focus; it does
        // not close the page.
        return FALSE;
    }
    return TRUE;
}

// ---- the sheet picture ----

void CPrintPage::SetSheetBitmap(std::unique_ptr<CBitmap> pBitmap)
{
    try {
        m_btnPreview.m_pBitmap = std::move(pBitmap);
        // The flag stays set while there is no picture, because OnPaint acts on it only once one
        // is held.
        m_bLayoutPending = 1;
    } catch (...) {
        ShowError(m_errors.nSetBitmap);
    }
}

void CPrintPage::LayoutPreview()
{
    try {
        if (!m_btnPreview.m_hWnd || !m_cboPaper.m_hWnd || !HasSheetBitmap()) return;
        // In MFC this is the size stored by SetBitmapDimension, not one read from the pixels, so
        // it must have been set on the bitmap or the button shrinks to nothing.
        const CSize sz = m_btnPreview.m_pBitmap->GetBitmapDimension();
        CRect rcList, rcClient;
        m_cboPaper.GetWindowRect(&rcList);
        ScreenToClient(&rcList);
        GetClientRect(&rcClient);
        int y = (rcClient.Height() - sz.cy) / 2;
        // A cover's picture never starts below the paper list's top. With a client height of 300,
        // a 200 by 260 picture and the list at left 240, top 15, y is min(20, 15) = 15 and x is
        // 120 - 100 = 20.
        if (m_nPage != PAGE_DISC) y = std::min<int>(y, rcList.top);
        m_btnPreview.MoveWindow(rcList.left / 2 - sz.cx / 2, y, sz.cx, sz.cy);
    } catch (...) {
        ShowError(m_errors.nLayout);
    }
}

void CPrintPage::RedrawPreview(BOOL bDrawSheet)
{
    // The sheet is drawn before the button is invalidated, so that the repaint shows the new
    // picture.
    if (bDrawSheet)
        if (CPrintTabCtrl* pTab = GetTabCtrl()) pTab->DrawSheetPreview(kPageNames[m_nPage]);
    if (!m_btnPreview.m_hWnd) return;
    m_btnPreview.Invalidate(FALSE);
    m_btnPreview.SetFocus();
}

void CPrintPage::OnPaint()
{
    try {
        // The default handling does the painting and validates the window; without it Windows
        // would keep sending paint messages.
        Default();
        // The button is moved once this paint is over: moving a child while its parent is
        // being painted would ask for another paint inside this one.
        if (m_bLayoutPending && HasSheetBitmap()) {
            // Cleared before posting, so further paints arriving before the message is handled do
            // not post it again.
            m_bLayoutPending = 0;
            PostMessage(UWM_LAYOUTPREVIEW);
        }
    } catch (...) {
        ShowError(m_errors.nPaint);
    }
}

LRESULT CPrintPage::OnLayoutPreview(WPARAM, LPARAM)
{
    LayoutPreview();
    return 0;
}

BOOL CPrintPage::OnEraseBkgnd(CDC* pDC)
{
    try {
        PaintDialogSkin(this, pDC);
    } catch (...) {
        ShowError(m_errors.nErase);
    }
    // Reports the background as erased even after a failure, so Windows does not erase it again.
    return TRUE;
}

BOOL CPrintPage::DestroyWindow()
{
    // Done here and not in the base destructor, where the derived page's DropImages could no
    // longer be reached.
    DropImages();
    return CDialog::DestroyWindow();
}

// ---- the handlers ----

void CPrintPage::OnDropDownPaper()
{
    int nWidest = 0;
    try {
        CClientDC dc(this);
        // A new device context starts with the system font; the texts must be measured in the
        // page's own font.
        CFont* pOld = dc.SelectObject(GetFont());
        for (int i = 0; i < m_cboPaper.GetCount(); ++i) {
            CString str;
            m_cboPaper.GetLBText(i, str);
            nWidest = std::max<int>(nWidest, dc.GetTextExtent(str).cx);
        }
        // Room for a scroll bar, one digit's width and 2 pixels: a widest text of 180 with a 17
        // pixel bar and a 7 pixel digit gives 206.
        nWidest += GetSystemMetrics(SM_CXVSCROLL) + dc.GetTextExtent(CString("0")).cx + 2;
        dc.SelectObject(pOld);
    } catch (...) {
        ShowError(m_errors.nDropDown);
        return;
    }
    // A separate block, so that a failure to set the width is reported under its own error number.
    try {
        m_cboPaper.SetDroppedWidth(nWidest);
    } catch (...) {
        ShowError(m_errors.nDropDownWidth);
    }
}

void CPrintPage::OnSelChangePaper()
{
    try {
        ChangePaper();
    } catch (...) {
        ShowError(m_errors.nPaper);
    }
}

void CPrintPage::OnEditPaper()
{
    try {
        EditPaper();
    } catch (...) {
        ShowError(m_errors.nEdit);
    }
}

void CPrintPage::OnSelChangeBorder()
{
    try {
        ApplyBorderChoice(m_nPage, IsFolded(), m_cboBorder.GetCurSel(), theApp.m_settings);
        RedrawPreview(TRUE);
        // A paper with both covers on one sheet shows both covers' marks on both pages.
        DropNeighbourSheet();
    } catch (...) {
        ShowError(m_errors.nBorder);
    }
}

void CPrintPage::OnSelChangeOverlap()
{
    try {
        const int nSel = m_cboOverlap.GetCurSel();
        // Without this, no selection would be stored as overlap 0, which OverlapOfChoice returns
        // for an index out of range.
        if (nSel < 0) return;
        OverlapSetting() = OverlapOfChoice(nSel);
        // The part pictures are rendered with the overlap.
        DropImages();
        RedrawPreview(TRUE);
        DropNeighbourSheet();
    } catch (...) {
        ShowError(m_errors.nOverlap);
    }
}

LRESULT CPrintPage::OnPreviewClick(WPARAM, LPARAM lParam)
{
    // The button made the record for this message; it is ours to free whatever happens.
    std::unique_ptr<int[]> pPoint((int*)lParam);
    try {
        // The record is two ints, x then y, and must come from new int[] to match the delete[]
        // that frees it. A null record is ignored.
        if (pPoint) PreviewClick(CPoint(pPoint[0], pPoint[1]));
    } catch (...) {
        ShowError(m_errors.nClick);
    }
    return 0;
}

CPaintingSuspended::CPaintingSuspended(CNembraView& view) : m_view(view)
{
    // The earlier value is not kept, so guards do not nest: the first to end turns painting on for
    // all.
    m_view.m_bPaintEnabled = FALSE;
}

void CPaintingSuspended::Resume()
{
    // May be called more than once; the destructor calls it again after an early Resume.
    m_view.m_bPaintEnabled = TRUE;
}
