/*
 * Sets up the back cover's print page: shared cover behaviour with its own template and error
 * numbers.
 */
#include "src/print/PrintPages.h"

namespace {
const PrintPageErrors kBackErrors = {715, 716, 717, 718, 722, 719, 720, 721, 724, 725, 726, 0, 1048, 867};
}

CPrintBackPage::CPrintBackPage() : CPrintCoverPage(IDD_PRINTPAGE_BACK, PAGE_BACK, kBackErrors) {}
