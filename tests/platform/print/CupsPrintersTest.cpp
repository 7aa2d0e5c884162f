// These tests need a CUPS scheduler with the two test queues of tools/cups-test-server.sh
// (.ci/run starts it); without one they are skipped and say why.
#include "platform/print/Printers.h"
#include "platform/print/PrinterDC.h"
#include "platform/base/LastError.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kPdf = "VintrelloPDF";
const char* const kTrays = "VintrelloTrays";

class CupsPrinters : public ::testing::Test
{
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests may rely on
    // both queues being there.
    void SetUp() override
    {
        if (!IsPrintServiceRunning())
            GTEST_SKIP() << "no CUPS scheduler answers; run eval \"$(tools/cups-test-server.sh)\" first";
        HANDLE h = nullptr;
        // The comma closes the first handle before h is used again for the second queue. If the
        // first open fails, the rest is not evaluated and there is nothing to close.
        if (!OpenPrinter(kPdf, &h, nullptr) || !(ClosePrinter(h), OpenPrinter(kTrays, &h, nullptr)))
            GTEST_SKIP() << "the scheduler lacks the test queues of tools/cups-test-server.sh";
        ClosePrinter(h);
    }
};

// Asks for the size first, then has a block of that size filled. The checks are EXPECT because
// ASSERT can only be used in functions that return void.
std::vector<BYTE> Defaults(const char* pszPrinter)
{
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinter(pszPrinter, &h, nullptr));
    // With no output block and mode 0 the call only returns the bytes needed: the DEVMODE itself
    // plus the option bytes that follow it.
    LONG n = DocumentProperties(nullptr, h, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ((LONG)(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES), n);
    // A failed call may give a negative n, which must not reach the vector as a size.
    std::vector<BYTE> block(n > 0 ? n : 1);
    EXPECT_EQ(IDOK, DocumentProperties(nullptr, h, nullptr, (DEVMODE*)block.data(), nullptr, DM_OUT_BUFFER));
    ClosePrinter(h);
    return block;
}

// Filled by position in Measure and in the PageCase table, so a change in the order of the members
// must be made in both.
struct Metrics
{
    int dpi, physW, physH, offX, offY, horz, vert;
};

// Starts from the queue's own defaults and changes only paper and orientation, so the printer's
// resolution and margins stay in force. The values are copied out before the device context is
// destroyed.
Metrics Measure(const char* pszPrinter, short nPaper, short nOrientation)
{
    std::vector<BYTE> block = Defaults(pszPrinter);
    DEVMODE* p = (DEVMODE*)block.data();
    p->dmPaperSize = nPaper;
    p->dmOrientation = nOrientation;
    CPrinterDC dc;
    EXPECT_TRUE(dc.CreateDC(pszPrinter, p, block.size()));
    return Metrics{dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(PHYSICALWIDTH),
                   dc.GetDeviceCaps(PHYSICALHEIGHT), dc.GetDeviceCaps(PHYSICALOFFSETX),
                   dc.GetDeviceCaps(PHYSICALOFFSETY), dc.GetDeviceCaps(HORZRES),
                   dc.GetDeviceCaps(VERTRES)};
}

} // namespace

// Walks the Win32 two-call pattern: no buffer, a buffer one byte short, then one of the exact
// size. Other queues may exist on the scheduler, so it looks for the two test queues by name and
// does not check the count.
TEST_F(CupsPrinters, EnumerationAsksForTheBufferSizeThenListsNamesAndPorts)
{
    DWORD nNeeded = 0, nCount = 0;
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, nullptr, 0,
                              &nNeeded, &nCount));
    EXPECT_EQ((DWORD)ERROR_INSUFFICIENT_BUFFER, GetLastError());
    // Two bare structures are not enough, because their texts are stored in the same buffer.
    ASSERT_GT(nNeeded, 2 * sizeof(PRINTER_INFO_5));
    std::vector<BYTE> buf(nNeeded);
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, buf.data(),
                              nNeeded - 1, &nNeeded, &nCount));
    ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, buf.data(),
                             nNeeded, &nNeeded, &nCount));
    const PRINTER_INFO_5* info = (const PRINTER_INFO_5*)buf.data();
    bool bPdf = false, bTrays = false;
    for (DWORD i = 0; i < nCount; ++i) {
        // every text lies inside the caller's buffer
        EXPECT_GE((const BYTE*)info[i].pPrinterName, buf.data());
        EXPECT_LT((const BYTE*)info[i].pPortName, buf.data() + buf.size());
        if (std::strcmp(info[i].pPrinterName, kPdf) == 0) {
            bPdf = true;
            EXPECT_STREQ("cups-pdf:/", info[i].pPortName);
        }
        // Or-ed in, so that a queue listed later does not clear the result.
        bTrays |= std::strcmp(info[i].pPrinterName, kTrays) == 0;
    }
    EXPECT_TRUE(bPdf);
    EXPECT_TRUE(bTrays);
    // The buffer is large enough by now, so what is refused here is level 2 and not the size.
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), nNeeded, &nNeeded, &nCount));
}

// Each way to name a printer has its own sign of failure: FALSE with a null handle, -1, a negative
// result, or a device context that is not valid.
TEST_F(CupsPrinters, UnknownPrintersAreRefused)
{
    HANDLE h = nullptr;
    EXPECT_FALSE(OpenPrinter("No Such Printer", &h, nullptr));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(-1, DeviceCapabilities("No Such Printer", "", DC_BINS, nullptr, nullptr));
    EXPECT_LT(DocumentProperties(nullptr, nullptr, (LPSTR) "No Such Printer", nullptr, nullptr, DM_OUT_BUFFER), 0);
    CPrinterDC dc;
    EXPECT_FALSE(dc.CreateDC("No Such Printer", nullptr, 0));
    EXPECT_FALSE(dc.IsValid());
}

TEST_F(CupsPrinters, DefaultsComeFromTheQueue)
{
    std::vector<BYTE> block = Defaults(kPdf);
    const DEVMODE* p = (const DEVMODE*)block.data();
    EXPECT_TRUE(IsValidDevMode(p, block.size()));
    EXPECT_STREQ(kPdf, p->dmDeviceName);
    EXPECT_EQ(DMPAPER_A4, p->dmPaperSize);          // the queue was made with PageSize=A4
    EXPECT_EQ(DMORIENT_PORTRAIT, p->dmOrientation);
    EXPECT_EQ(300, p->dmPrintQuality);              // the driver's default resolution
    EXPECT_EQ(1, p->dmCopies);
    EXPECT_FALSE(p->dmFields & DM_DEFAULTSOURCE);    // no trays to choose
    char buf[64];
    // The size goes in as the room in buf, terminating zero included. The check below relies on
    // kPdf being the scheduler's default queue.
    DWORD n = sizeof buf;
    ASSERT_TRUE(GetDefaultPrinter(buf, &n));
    EXPECT_STREQ(kPdf, buf);
}

TEST_F(CupsPrinters, TraysAreListedWithTheirNamesAndBinIds)
{
    // A known queue without trays gives 0, whereas an unknown printer gives -1.
    EXPECT_EQ(0, DeviceCapabilities(kPdf, "cups-pdf:/", DC_BINNAMES, nullptr, nullptr));
    // Without an output buffer only the count comes back. It is asserted before the fixed arrays
    // below are filled, as they have room for just three trays.
    ASSERT_EQ(3, DeviceCapabilities(kTrays, "cups-pdf:/", DC_BINNAMES, nullptr, nullptr));
    char names[3 * CCHBINNAME];
    WORD bins[3];
    ASSERT_EQ(3, DeviceCapabilities(kTrays, "cups-pdf:/", DC_BINNAMES, names, nullptr));
    ASSERT_EQ(3, DeviceCapabilities(kTrays, "cups-pdf:/", DC_BINS, (LPSTR)bins, nullptr));
    // Names lie in slots of CCHBINNAME bytes, 24 each, so the third starts at byte 48. A name that
    // fills its slot has no zero byte, hence strnlen.
    EXPECT_EQ("Upper Tray", std::string(names, strnlen(names, CCHBINNAME)));
    EXPECT_EQ("Lower Tray", std::string(names + CCHBINNAME, strnlen(names + CCHBINNAME, CCHBINNAME)));
    // The blanks belong to the name and are kept here.
    EXPECT_EQ("  CD Tray  ", std::string(names + 2 * CCHBINNAME, strnlen(names + 2 * CCHBINNAME, CCHBINNAME)));
    EXPECT_EQ(DMBIN_UPPER, bins[0]);
    EXPECT_EQ(DMBIN_LOWER, bins[1]);
    // DMBIN_USER is 256, so this tray at position 2 has the number 258.
    EXPECT_EQ(DMBIN_USER + 2, bins[2]);             // a tray with a name of its own
    std::vector<BYTE> block = Defaults(kTrays);
    const DEVMODE* p = (const DEVMODE*)block.data();
    EXPECT_TRUE(p->dmFields & DM_DEFAULTSOURCE);
    EXPECT_EQ(DMBIN_LOWER, p->dmDefaultSource);    // the driver's default tray
}

// Merges a request into the queue's defaults twice, first with sound values and then with
// senseless ones. A bad value is not an error: the call still returns IDOK and the default stands
// in for it.
TEST_F(CupsPrinters, ChangesMergeOnlyWhenTheyMakeSense)
{
    std::vector<BYTE> in = Defaults(kTrays);
    DEVMODE* p = (DEVMODE*)in.data();
    // dmFields says which members of the input count; the four changed below are named here.
    p->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_COPIES;
    p->dmOrientation = DMORIENT_LANDSCAPE;
    p->dmPaperSize = DMPAPER_LETTER;
    p->dmDefaultSource = DMBIN_USER + 2;
    p->dmCopies = 3;
    std::vector<BYTE> out(in.size());
    // The handle is null, so the printer is found by the name given as the third argument.
    EXPECT_EQ(IDOK, DocumentProperties(nullptr, nullptr, (LPSTR)kTrays, (DEVMODE*)out.data(), p,
                                       DM_IN_BUFFER | DM_OUT_BUFFER));
    const DEVMODE* q = (const DEVMODE*)out.data();
    EXPECT_EQ(DMORIENT_LANDSCAPE, q->dmOrientation);
    EXPECT_EQ(DMPAPER_LETTER, q->dmPaperSize);
    EXPECT_EQ(DMBIN_USER + 2, q->dmDefaultSource);
    EXPECT_EQ(3, q->dmCopies);

    p->dmOrientation = 7;                           // no such orientation
    p->dmPaperSize = 5;                             // a paper code this layer does not take
    p->dmDefaultSource = 99;                        // no such tray
    p->dmCopies = -2;
    EXPECT_EQ(IDOK, DocumentProperties(nullptr, nullptr, (LPSTR)kTrays, (DEVMODE*)out.data(), p,
                                       DM_IN_BUFFER | DM_OUT_BUFFER));
    // Still reads the same block, since out was not resized. The second call started again from
    // the queue's defaults: the landscape and Letter left in out by the first call are gone.
    EXPECT_EQ(DMORIENT_PORTRAIT, q->dmOrientation);
    EXPECT_EQ(DMPAPER_A4, q->dmPaperSize);
    EXPECT_EQ(DMBIN_LOWER, q->dmDefaultSource);
    EXPECT_EQ(1, q->dmCopies);
}

struct PageCase
{
    const char* pszPrinter;
    short nPaper;
    short nOrientation;
    Metrics expected;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.pszPrinter << (c.nPaper == DMPAPER_A4 ? " A4" : " Letter")
        << (c.nOrientation == DMORIENT_LANDSCAPE ? " landscape" : " portrait");
}

// Deriving from CupsPrinters brings its SetUp along, so these cases are skipped too when the
// queues are absent.
class PageMetrics : public CupsPrinters, public ::testing::WithParamInterface<PageCase> {};

// 300 dots per inch. The PDF queue prints the whole sheet; the tray queue's driver keeps
// 18 pt left and right, 24 pt at the top and 36 pt at the bottom of A4 and Letter.
INSTANTIATE_TEST_SUITE_P(AtThreeHundredDpi, PageMetrics, ::testing::Values(
    PageCase{kPdf, DMPAPER_A4, DMORIENT_PORTRAIT, {300, 2480, 3508, 0, 0, 2480, 3508}},
    PageCase{kPdf, DMPAPER_LETTER, DMORIENT_PORTRAIT, {300, 2550, 3300, 0, 0, 2550, 3300}},
    PageCase{kTrays, DMPAPER_A4, DMORIENT_PORTRAIT, {300, 2480, 3508, 75, 100, 2330, 3258}},
    PageCase{kTrays, DMPAPER_LETTER, DMORIENT_PORTRAIT, {300, 2550, 3300, 75, 100, 2400, 3050}},
    PageCase{kTrays, DMPAPER_LETTER, DMORIENT_LANDSCAPE, {300, 3300, 2550, 100, 75, 3050, 2400}}),
    [](const ::testing::TestParamInfo<PageCase>& i) {
        // Gives names such as "VintrelloTraysLetterLandscape".
        return std::string(i.param.pszPrinter) + (i.param.nPaper == DMPAPER_A4 ? "A4" : "Letter") +
               (i.param.nOrientation == DMORIENT_LANDSCAPE ? "Landscape" : "Portrait");
    });

// A point is 1/72 inch, so at 300 dpi 18 pt are 75 dots, 24 pt are 100 and 36 pt are 150. A4 on
// the tray queue thus keeps 2480 - 75 - 75 = 2330 by 3508 - 100 - 150 = 3258 dots. In landscape
// the margins turn with the sheet, which makes the left offset 100 and the top one 75.
TEST_P(PageMetrics, ComeFromTheDriversPrintableArea)
{
    const PageCase& c = GetParam();
    Metrics m = Measure(c.pszPrinter, c.nPaper, c.nOrientation);
    EXPECT_EQ(c.expected.dpi, m.dpi);
    // One dot of tolerance covers rounding: 210 mm are 2480.3 dots, but 595 whole points are
    // 2479.2.
    EXPECT_NEAR(c.expected.physW, m.physW, 1);
    EXPECT_NEAR(c.expected.physH, m.physH, 1);
    EXPECT_NEAR(c.expected.offX, m.offX, 1);
    EXPECT_NEAR(c.expected.offY, m.offY, 1);
    EXPECT_NEAR(c.expected.horz, m.horz, 1);
    EXPECT_NEAR(c.expected.vert, m.vert, 1);
}

TEST_F(CupsPrinters, ResetBetweenPagesTakesTheNewPaper)
{
    std::vector<BYTE> block = Defaults(kTrays);
    DEVMODE* p = (DEVMODE*)block.data();
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreateDC(kTrays, p, block.size()));
    EXPECT_NEAR(2480, dc.GetDeviceCaps(PHYSICALWIDTH), 1);
    // The paper code alone does not carry a size; width and length are given in tenths of a
    // millimetre and announced in dmFields.
    p->dmPaperSize = DMPAPER_USER;
    p->dmPaperWidth = 1200;                         // a 120 x 120 mm disc sheet
    p->dmPaperLength = 1200;
    p->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    ASSERT_TRUE(dc.ResetDC(p, block.size()));
    // 120 mm / 25.4 * 300 = 1417.3 dots.
    EXPECT_NEAR(1417, dc.GetDeviceCaps(PHYSICALWIDTH), 1);
    EXPECT_NEAR(1417, dc.GetDeviceCaps(PHYSICALHEIGHT), 1);
    EXPECT_FALSE(dc.ResetDC(p, block.size() - 1));  // a block too short for its options
    // The queue's default is the lower tray, so "Upper" below can only come from this change. The
    // full length is passed again, and the refused call before it must not have spoiled the device
    // context.
    p->dmDefaultSource = DMBIN_UPPER;
    ASSERT_TRUE(dc.ResetDC(p, block.size()));
    const CStringArray& options = dc.GetJobOptions();
    ASSERT_GE(options.GetSize(), 2);
    // Names and values take turns in the array, so a name at index i has its value at i + 1.
    EXPECT_EQ("InputSlot", options[0]);
    EXPECT_EQ("Upper", options[1]);
}

TEST_F(CupsPrinters, ThePropertiesDialogReturnsTheUsersChoices)
{
    std::vector<BYTE> block = Defaults(kTrays);
    std::vector<BYTE> out(block.size());
    bool bShown = false;
    // DocumentProperties blocks while its dialog is open, so the answer is queued beforehand and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&]() {
        QDialog* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no dialog to answer, bShown stays false and the check after the call reports it.
        if (!dlg) return;
        bShown = true;
        QComboBox* orientation = dlg->findChild<QComboBox*>("orientation");
        QComboBox* tray = dlg->findChild<QComboBox*>("tray");
        // Looked up by the stored value, so the order of the entries does not matter.
        if (orientation) orientation->setCurrentIndex(orientation->findData(DMORIENT_LANDSCAPE));
        if (tray) {
            EXPECT_EQ(3, tray->count());
            EXPECT_EQ("CD Tray", tray->itemText(2));      // shown without its blanks
            tray->setCurrentIndex(2);
        }
        dlg->accept();
    });
    EXPECT_EQ(IDOK, DocumentProperties(nullptr, nullptr, (LPSTR)kTrays, (DEVMODE*)out.data(),
                                       (const DEVMODE*)block.data(), DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER));
    EXPECT_TRUE(bShown);
    const DEVMODE* q = (const DEVMODE*)out.data();
    EXPECT_EQ(DMORIENT_LANDSCAPE, q->dmOrientation);
    EXPECT_EQ(DMBIN_USER + 2, q->dmDefaultSource);

    std::vector<BYTE> untouched(out);
    // The first timer fired once only, so the second dialog needs its own. The input is still the
    // portrait default while out holds landscape, so any write on cancel would differ from the
    // copy.
    QTimer::singleShot(0, []() {
        if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(IDCANCEL, DocumentProperties(nullptr, nullptr, (LPSTR)kTrays, (DEVMODE*)out.data(),
                                           (const DEVMODE*)block.data(), DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER));
    EXPECT_EQ(untouched, out);
}

// Holds the order of calls: a page needs an open document, a second StartDoc is refused without
// harming the first, and the sheet is changed by ResetDC between EndPage and the next StartPage.
TEST_F(CupsPrinters, ADocumentIntoAFileHasAPageForEachStartPageWithItsOwnSheet)
{
    TempDir dir;
    const std::string path = dir.File("job.pdf");
    std::vector<BYTE> block = Defaults(kTrays);
    DEVMODE* p = (DEVMODE*)block.data();
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreateDC(kTrays, p, block.size()));
    EXPECT_EQ(SP_ERROR, dc.StartPage());                   // no document yet
    DOCINFO di = {sizeof(DOCINFO), "Labels", path.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    EXPECT_EQ(SP_ERROR, dc.StartDoc("again"));
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_NEAR(2330, dc.GetDeviceCaps(HORZRES), 1);     // the metrics stay those of the printer
    dc.FillSolidRect(0, 0, 300, 300, RGB(255, 0, 0));
    ASSERT_GT(dc.EndPage(), 0);
    p->dmPaperSize = DMPAPER_LETTER;
    p->dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_TRUE(dc.ResetDC(p, block.size()));
    EXPECT_NEAR(3300, dc.GetDeviceCaps(PHYSICALWIDTH), 1);
    ASSERT_GT(dc.StartPage(), 0);
    dc.FillSolidRect(0, 0, 300, 300, RGB(0, 0, 255));
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    // Read only after EndDoc, when the document has been finished.
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::string pdf(bytes.begin(), bytes.end());
    // Searching backwards from position 0 can match only at the very start of the file.
    ASSERT_EQ(0u, pdf.rfind("%PDF", 0));
    size_t nPages = 0;
    // The line end in the pattern keeps "/Type /Pages", the page tree, out of the count.
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++nPages;
    EXPECT_EQ(2u, nPages);
    EXPECT_NE(std::string::npos, pdf.find("/MediaBox [0 0 595.000000 842.000000]"));   // A4 portrait
    // The box is the whole sheet in points, not the printable area: 11 x 8.5 inches are 792 x 612.
    EXPECT_NE(std::string::npos, pdf.find("/MediaBox [0 0 792.000000 612.000000]"));   // Letter landscape
}
