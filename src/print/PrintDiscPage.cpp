#include "src/print/PrintPages.h"
#include "platform/image/XImage.h"

CPrintDiscPage::CPrintDiscPage() : CPrintPage(400, nullptr) {}
void CPrintDiscPage::RebuildTabs() {}
