#include "src/print/PrintPages.h"
#include "platform/image/XImage.h"

CPrintFrontPage::CPrintFrontPage() : CPrintPage(398, nullptr) {}
void CPrintFrontPage::FillBorderChoices() {}
void CPrintFrontPage::DropSheetBitmap() {}
