#include "src/print/PrintPages.h"
#include "platform/image/XImage.h"

CPrintPage::CPrintPage(UINT nIDTemplate, const int* pErrors) : CDialog(nIDTemplate), m_pErrors(pErrors) {}
CPrintPage::~CPrintPage() = default;
int CPrintPage::GetSelectedPaper() const { return -1; }
CLabelDim* CPrintPage::GetSelectedLabelPaper() const { return nullptr; }
void CPrintPage::SetSheetBitmap(std::unique_ptr<CBitmap> pBitmap) { m_btnPreview.m_pBitmap = std::move(pBitmap); }
void CPrintPage::LayoutPreview() {}
CPrintTabCtrl* CPrintPage::GetTabCtrl() const { return nullptr; }
CNembraView* CPrintPage::GetView() const { return nullptr; }
CPrintLabelsDlg* CPrintPage::GetPrintDlg() const { return nullptr; }
