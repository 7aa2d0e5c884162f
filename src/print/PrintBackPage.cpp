#include "src/print/PrintPages.h"
#include "platform/image/XImage.h"

CPrintBackPage::CPrintBackPage() : CPrintPage(399, nullptr) {}
void CPrintBackPage::DropSheetBitmap() {}
