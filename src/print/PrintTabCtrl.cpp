#include "src/print/PrintTabCtrl.h"
#include "src/model/LabelDim.h"

BEGIN_MESSAGE_MAP(CPrintTabCtrl, CStyledTabCtrl)
END_MESSAGE_MAP()

CPrintTabCtrl::CPrintTabCtrl()
{
    SetLookFlags(TRUE, 3);
}

BOOL CPrintTabCtrl::IsCDPrinterPaper(const CLabelDim& paper)
{
    return paper.m_nKind == 0 && paper.m_sizePage1.cy == 5500;
}

void CPrintTabCtrl::CreatePages() {}
void CPrintTabCtrl::OnSelChange() {}
void CPrintTabCtrl::DrawSheetPreview(LPCTSTR) {}
void CPrintTabCtrl::InsertTabs(BOOL) {}
void CPrintTabCtrl::RenderFrontPreview(CDC*) {}
void CPrintTabCtrl::RenderBackPreview(CDC*) {}
void CPrintTabCtrl::RenderDiscPreview(CDC*) {}
void CPrintTabCtrl::OnTimer(UINT_PTR) {}
void CPrintTabCtrl::OnDestroy() {}
void CPrintTabCtrl::OnSelChangeReflected(NMHDR*, LRESULT* pResult) { *pResult = 0; }
