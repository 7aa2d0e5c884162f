/*
 * Adds to the shared cover page what the front cover needs: a test for folding and a border list
 * that can be refilled when the paper changes.
 */
#include "src/print/PrintPages.h"
#include "src/core/ShowError.h"
#include "src/view/NembraView.h"

namespace {
const PrintPageErrors kFrontErrors = {738, 741, 739, 740, 742, 743, 744, 745, 747, 748, 749, 750, 1047, 865};
}

CPrintFrontPage::CPrintFrontPage() : CPrintCoverPage(IDD_PRINTPAGE_FRONT, PAGE_FRONT, kFrontErrors) {}

BOOL CPrintFrontPage::IsFolded() const
{
    CNembraView* pView = GetView();
    const CRichChild* pFront = pView ? pView->FindObject("Front Cover") : nullptr;
    return pFront && pFront->m_bFolded;
}

void CPrintFrontPage::FillBorderChoices()
{
    try {
        // Other code may ask for a refill while the list has no window; nothing is done then.
        if (m_cboBorder.m_hWnd) FillBorderList();
    } catch (...) {
        ShowError(m_errors.nFillBorder);
    }
}
