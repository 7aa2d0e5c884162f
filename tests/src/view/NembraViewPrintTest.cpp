// The print road of the design view: the page range, the page set-up, jobs on the CUPS test
// queues read back with poppler, the disc shift, the calibration sheet and the preview.
#include "tests/src/view/PrintJobSupport.h"
#include "src/core/ShowError.h"
#include "platform/app/PreviewView.h"
#include "platform/app/PrintInfo.h"
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/Cursor.h"
#include "tests/support/PopupDriver.h"
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QElapsedTimer>
#include <QWidget>
#include <climits>
#include <map>
#include <sstream>
#include <QPushButton>

namespace {

// ---- the print range ----

struct RangeCase
{
    // One row of choices and the range they give. A range of 0 to 0 means nothing is to be
    // printed. bSkip tells that sheets 1 and 3 are wanted without sheet 2, so the job counts two
    // pages where the sheets span three.
    bool bFront, bBack, bDisc1, bDisc2;
    int nBackSheet;              // the insert paper's m_nPage2
    const char* pszLayout;
    int nFrom, nTo;
    bool bSkip;
};
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << (c.bFront ? "front " : "") << (c.bBack ? "back " : "") << (c.bDisc1 ? "disc1 " : "")
        << (c.bDisc2 ? "disc2 " : "") << "back on " << c.nBackSheet << ", " << c.pszLayout;
}

class PrintRange : public ViewWindowTest, public ::testing::WithParamInterface<RangeCase>
{
protected:
    // The flag is a global of the application; left set, it would shift the sheets of tests that
    // run later.
    ~PrintRange() override { theApp.m_bSkipFrontSheet = 0; }
};

TEST_P(PrintRange, FollowsTheLeastAndGreatestChosenSheet)
{
    const RangeCase& c = GetParam();
    CNembraView& v = MakeView(400, 300);
    v.m_strDiscLayout = c.pszLayout;
    v.GetInsertPaper()->m_nPage2 = c.nBackSheet;
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = c.bFront;
    s.m_bPrintBack = c.bBack;
    s.m_bPrintDisc1 = c.bDisc1;
    s.m_bPrintDisc2 = c.bDisc2;
    // Set beforehand, so the check after the constructor can tell a cleared flag from one that was
    // never set.
    theApp.m_bSkipFrontSheet = 1;
    CPrintLabelsDlg dlg(&v);
    EXPECT_EQ(0, theApp.m_bSkipFrontSheet);      // the constructor clears it
    // Two copies show that the total is sheets times copies: a range of 1 to 3 gives 6, and an
    // empty range gives 0 whatever the copies.
    v.m_nPrintCopies = 2;
    dlg.UpdatePageCount();
    EXPECT_EQ(c.nFrom, v.m_nPrintFrom);
    EXPECT_EQ(c.nTo, v.m_nPrintTo);
    EXPECT_EQ(c.bSkip, theApp.m_bSkipFrontSheet != 0);
    CString strTotal;
    strTotal.Format("Total pages to print: %d", c.nFrom == 0 ? 0 : (c.nTo - c.nFrom + 1) * 2);
    EXPECT_EQ(strTotal, dlg.TotalPagesText());
}

// Back cover on sheet 3 with Disc 1 and no front: the least sheet is 1 and the greatest 3, but
// sheet 2 holds nothing chosen, so the range closes up to 1 to 2 with the skip flag set. With the
// back on sheet 2 the same choice needs no skip.
INSTANTIATE_TEST_SUITE_P(Choices, PrintRange, ::testing::Values(
    RangeCase{false, false, false, false, 3, "Single", 0, 0, false},
    RangeCase{true, false, false, false, 3, "Single", 2, 2, false},
    RangeCase{false, true, false, false, 3, "Single", 3, 3, false},
    RangeCase{false, true, false, false, 2, "Single", 2, 2, false},      // both covers on sheet 2
    RangeCase{true, true, false, false, 3, "Single", 2, 3, false},
    RangeCase{false, false, true, false, 3, "Single", 1, 1, false},
    RangeCase{false, true, true, false, 3, "Single", 1, 2, true},        // skips the front sheet
    RangeCase{false, true, true, false, 2, "Single", 1, 2, false},
    RangeCase{true, true, true, false, 3, "Single", 1, 3, false},
    RangeCase{false, false, false, true, 3, "Single", 0, 0, false},      // disc 2 needs "Double"
    RangeCase{false, true, false, true, 3, "Single", 3, 3, false},
    RangeCase{false, false, false, true, 3, "Double", 1, 1, false},
    RangeCase{false, true, false, true, 3, "Double", 1, 2, true}),
    [](const auto& info) {
        // Builds names such as BD1Back3Single. The sheet and layout are part of the name because
        // the same parts occur with different ones, and googletest needs each name to be unique.
        const RangeCase& c = info.param;
        return std::string(c.bFront ? "F" : "") + (c.bBack ? "B" : "") + (c.bDisc1 ? "D1" : "") +
               (c.bDisc2 ? "D2" : "") + "Back" + std::to_string(c.nBackSheet) + c.pszLayout;
    });

// ---- the page set-up ----

struct SetUpCase
{
    // What is asked of the set-up, then what the device mode must hold afterwards. nPage counts
    // pages of the job, not sheets, and the two differ once the front sheet is skipped. An nPaper
    // of 0 means the paper must stay as it was.
    UINT nPage;
    bool bPreview, bDiscPrinterPaper, bSkip;
    short nOrientation, nPaper, nWidth, nLength;   // width and length only for the user paper
    UINT nMaxPage;                                 // after the set-up, with both covers on one sheet
};
void PrintTo(const SetUpCase& c, std::ostream* os)
{
    *os << "page " << c.nPage << (c.bPreview ? " in preview" : "") << (c.bDiscPrinterPaper ? " on disc paper" : "")
        << (c.bSkip ? " skipping the front sheet" : "");
}

class PageSetUp : public PrintJobTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PageSetUp, GivesTheSheetItsOrientationAndPaper)
{
    REQUIRE_QUEUES();
    const SetUpCase& c = GetParam();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    if (c.bDiscPrinterPaper) v.GetDiscPaper()->m_sizePage1 = CSize(5500, 5500);
    // Both covers go on sheet 2, so sheet 3 is empty. The preview then lowers the last page from 3
    // to 2, while a real job keeps the range it was given.
    v.GetInsertPaper()->m_nPage1 = 2;
    v.GetInsertPaper()->m_nPage2 = 2;
    theApp.m_bSkipFrontSheet = c.bSkip;
    CPrintInfo info;
    info.m_bPreview = c.bPreview;
    info.SetMaxPage(3);
    ASSERT_TRUE(info.m_pPD->SetHandles(theApp.m_hPaperDevMode, theApp.m_hPaperDevNames));
    CPrinterDC* pDC = info.m_pPD->CreatePrinterDC();
    ASSERT_NE(nullptr, pDC);
    // Read before OnPrepareDC changes the device mode; it is the expected value for the row whose
    // paper must not be touched.
    const short nPaperBefore = info.m_pPD->GetDevMode()->dmPaperSize;
    info.m_nCurPage = c.nPage;
    v.OnPrepareDC(pDC, &info);
    const DEVMODE* p = info.m_pPD->GetDevMode();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.nOrientation, p->dmOrientation);
    EXPECT_EQ(c.nPaper ? c.nPaper : nPaperBefore, p->dmPaperSize);
    // The width and length fields of a DEVMODE count for a user-defined size, in tenths of a
    // millimetre: 5500 thousandths of an inch are 139.7 mm, hence 1397.
    if (c.nPaper == DMPAPER_USER) {
        EXPECT_EQ(c.nWidth, p->dmPaperWidth);
        EXPECT_EQ(c.nLength, p->dmPaperLength);
    }
    EXPECT_EQ(c.nMaxPage, info.GetMaxPage());
    // The context took the settings: a landscape sheet is wider than high.
    EXPECT_EQ(c.nOrientation == DMORIENT_LANDSCAPE, pDC->GetDeviceCaps(PHYSICALWIDTH) > pDC->GetDeviceCaps(PHYSICALHEIGHT));
}

// Page 2 with the skip flag stands for sheet 3 and so gets A4 portrait; the preview ignores the
// flag and shows sheet 2 as Letter landscape. The 5500 square is set as a user paper in the
// preview only.
INSTANTIATE_TEST_SUITE_P(Sheets, PageSetUp, ::testing::Values(
    SetUpCase{1, false, false, false, DMORIENT_PORTRAIT, DMPAPER_A4, 0, 0, 3},
    SetUpCase{2, false, false, false, DMORIENT_LANDSCAPE, DMPAPER_LETTER, 0, 0, 3},
    SetUpCase{3, false, false, false, DMORIENT_PORTRAIT, DMPAPER_A4, 0, 0, 3},
    SetUpCase{2, false, false, true, DMORIENT_PORTRAIT, DMPAPER_A4, 0, 0, 3},    // prints sheet 3
    SetUpCase{2, true, false, true, DMORIENT_LANDSCAPE, DMPAPER_LETTER, 0, 0, 2}, // preview: no skip
    SetUpCase{1, true, true, false, DMORIENT_PORTRAIT, DMPAPER_USER, 1397, 1397, 2},
    SetUpCase{1, false, true, false, DMORIENT_PORTRAIT, 0, 0, 0, 3}),             // the disc printer's paper
    [](const auto& info) {
        const SetUpCase& c = info.param;
        return "Page" + std::to_string(c.nPage) + (c.bPreview ? "Preview" : "") + (c.bDiscPrinterPaper ? "OnDisc" : "") +
               (c.bSkip ? "Skip" : "");
    });

// ---- jobs on the queues ----

struct PdfPage { double w = 0, h = 0; int rot = -1; };
// Asks pdfinfo twice: first for the number of pages, then for the size and rotation of each. Sizes
// are in points, 72 to the inch. Without a page count in the output the list comes back empty, so
// callers check its size before they index it.
std::vector<PdfPage> PdfPages(const std::string& path)
{
    std::vector<PdfPage> pages;
    std::smatch m;
    const std::string head = RunTool("pdfinfo '" + path + "'");
    const std::regex count("Pages: +([0-9]+)");
    if (!std::regex_search(head, m, count)) return pages;
    // By default pdfinfo reports the size of the first page only; the range makes it print a line
    // for each page.
    const std::string out = RunTool("pdfinfo -f 1 -l " + m[1].str() + " '" + path + "'");
    std::regex size("Page +([0-9]+) size: +([0-9.]+) x ([0-9.]+)"), rot("Page +([0-9]+) rot: +([0-9]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), size); it != std::sregex_iterator(); ++it)
        pages.push_back({std::atof((*it)[2].str().c_str()), std::atof((*it)[3].str().c_str()), -1});
    for (auto it = std::sregex_iterator(out.begin(), out.end(), rot); it != std::sregex_iterator(); ++it) {
        // Rotations are matched by the page number in the text. A number of 0 would wrap to a huge
        // index, which the bounds check below turns away.
        const size_t i = (size_t)std::atoi((*it)[1].str().c_str()) - 1;
        if (i < pages.size()) pages[i].rot = std::atoi((*it)[2].str().c_str());
    }
    return pages;
}

// One page of a job's document at 100 dots per inch.
QImage Raster(const std::string& pdf, int nPage, const TempDir& dir)
{
    // With -singlefile pdftoppm adds no page number of its own, so the picture is exactly this
    // name plus ".png".
    const std::string out = dir.File("page" + std::to_string(nPage));
    RunTool("pdftoppm -r 100 -png -f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " -singlefile '" + pdf +
            "' '" + out + "'");
    // A picture that could not be made loads as a null image, and callers that could meet one test
    // for it or find no coloured pixels. The fixed format gives every caller plain RGB pixels.
    QImage img = QImage(QString::fromStdString(out + ".png")).convertToFormat(QImage::Format_RGB32);
    if (const char* keep = std::getenv("VINTRELLO_KEEP_RASTER")) img.save(QString(keep) + QString::number(nPage) + ".png");
    return img;
}

// The four colour tests leave gaps between them: a blended edge pixel such as 150, 150, 150 is
// neither dark nor white. Checks therefore aim at places inside a colour, or allow a pixel either
// way.
bool IsDark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }
bool IsWhite(QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; }
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

// Clears the colours first, so the part ends with exactly one and is painted plain.
void Fill(CRichChild* pPart, COLORREF cr)
{
    pPart->m_arrColors.RemoveAll();
    pPart->m_arrColors.Add(&cr);
}

class PrintJobs : public PrintJobTest {};

TEST_F(PrintJobs, SkippingTheFrontSheetPrintsTwoPagesTheSecondOfSheetThreesSize)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    v.GetInsertPaper()->m_nPage2 = 3;
    // With the front left out, sheets 1 and 3 remain. If the skip were lost between the page count
    // and the drawing, the second page would show sheet 2's size.
    theApp.m_settings.m_bPrintFront = 0;
    // The answer must be in place before PrintJob, which runs the dialog modally and returns only
    // after it has closed.
    AnswerPrintDialog();
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    EXPECT_FALSE(AfxIsWaitCursor());
    EXPECT_FALSE(m_bWaitOverDialog);
    const std::vector<PdfPage> pages = PdfPages(DocumentOf(nJob));
    ASSERT_EQ(2u, pages.size());
    // A4 is 210 by 297 mm, which at 72 points to the inch is 595.3 by 841.9.
    EXPECT_NEAR(595.3, pages[0].w, 1);           // sheet 1: A4 portrait
    EXPECT_NEAR(841.9, pages[0].h, 1);
    EXPECT_NEAR(595.3, pages[1].w, 1);           // sheet 3: A4 portrait, not sheet 2's Letter landscape
    EXPECT_NEAR(841.9, pages[1].h, 1);
    EXPECT_EQ(0, pages[1].rot);
}

TEST_F(PrintJobs, TheFirstSheetIsSetUpBeforeTheDocumentBegins)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    // Only the front cover is left, so the job's first page is sheet 2. A set-up made after the
    // document had begun would come too late for it and leave the queue's own paper.
    theApp.m_settings.m_bPrintBack = theApp.m_settings.m_bPrintDisc1 = 0;
    AnswerPrintDialog();
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    const std::vector<PdfPage> pages = PdfPages(DocumentOf(nJob));
    ASSERT_EQ(1u, pages.size());
    // 11 inches at 72 points are 792, and 8.5 inches are 612.
    EXPECT_NEAR(792, pages[0].w, 1);             // sheet 2: Letter landscape, not the queue's A4
    EXPECT_NEAR(612, pages[0].h, 1);
}

TEST_F(PrintJobs, CalibrationOffsetsAreStoredWithinTheScale)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    CDialog::SetModalHookForTesting([](CDialog* pDlg) {
        // Both values lie far outside the calibration scale, one on each side, and must be stored
        // as its ends, 40 and -40.
        pDlg->SetDlgItemText(IDC_OFFSET_HORZ, "999");
        pDlg->SetDlgItemText(IDC_OFFSET_VERT, "-999");
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);     // Esc stores them too
    });
    // A cancelled calibration gives no job but still has to leave calibration mode, or the next
    // ordinary print would draw the test sheet.
    EXPECT_EQ(0, PrintJob(v, &CNembraView::OnFilePrintCalibration));
    EXPECT_EQ(40, theApp.m_settings.m_nCalibrationX);
    EXPECT_EQ(-40, theApp.m_settings.m_nCalibrationY);
    EXPECT_FALSE(v.m_bCalibrationMode);
}

TEST_F(PrintJobs, CopiesGoWithTheJobAndEachSheetIsSentOnce)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    // Leaves the discs' sheet alone in the job, so the document should hold one page however many
    // copies are asked for.
    theApp.m_settings.m_bPrintFront = theApp.m_settings.m_bPrintBack = 0;
    // The Print dialog opens with the paper printer's copies.
    SetPaperCopies(2);
    v.m_nPrintCopies = 2;
    AnswerPrintDialog();
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    // The number of copies travels as a property of the job. Were the sheet also repeated in the
    // document, two copies would come out as four.
    EXPECT_EQ(2, JobCopies(nJob));
    EXPECT_EQ(1u, PdfPages(DocumentOf(nJob)).size());
}

// The whole road: the Print command opens the dialog, the dialog counts the pages of the
// parts chosen, and the job the scheduler gets holds exactly that many.
TEST_F(PrintJobs, TheJobHoldsThePagesThePrintDialogCounted)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    v.GetInsertPaper()->m_nPage2 = 3;           // sheets 1 to 3
    SetPaperCopies(1);
    CString strTotal;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        // The hook is called for every modal dialog on the way. Only the labels dialog has the
        // page total; another one is simply confirmed so that the print goes on.
        if (dynamic_cast<CPrintLabelsDlg*>(pDlg)) {
            pDlg->GetDlgItemText(IDC_TOTALPAGES, strTotal);
            pDlg->SendMessage(WM_COMMAND, IDOK, 0);
        } else {
            pDlg->EndDialog(IDOK);
        }
    });
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    EXPECT_EQ("Total pages to print: 3", strTotal);
    // The number is cut out of the text shown, so the last check compares what the user read with
    // what the queue received, not two internal counters.
    const CString strPrefix = "Total pages to print: ";
    ASSERT_EQ(0, strTotal.Find(strPrefix));
    const size_t nCounted = (size_t)atoi(strTotal.Mid(strPrefix.GetLength()));
    EXPECT_EQ(nCounted, PdfPages(DocumentOf(nJob)).size());
}

// A printer chosen in the dialog's list changes nothing until Print; then it takes the job.
TEST_F(PrintJobs, ThePrinterChosenInTheDialogTakesTheJobOnceConfirmed)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    theApp.m_settings.m_bPrintBack = theApp.m_settings.m_bPrintDisc1 = 0;
    CString strBeforeOK;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        if (!dynamic_cast<CPrintLabelsDlg*>(pDlg)) {
            pDlg->EndDialog(IDOK);
            return;
        }
        auto* pList = dynamic_cast<CComboBox*>(pDlg->GetDlgItem(IDC_PRINTER_NAME));
        // An ASSERT here returns from the lambda only, and the test body goes on after the dialog.
        ASSERT_NE(nullptr, pList);
        const int nTrays = pList->FindStringExact(-1, kTrayQueue);
        ASSERT_NE(CB_ERR, nTrays);
        pList->SetCurSel(nTrays);
        // In Win32, SetCurSel raises no CBN_SELCHANGE, so the test sends the notification that a
        // user's choice would cause.
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTER_NAME, CBN_SELCHANGE), (LPARAM)pList->GetSafeHwnd());
        // Read between the choice and OK. At this point the application must still hold the old
        // printer.
        strBeforeOK = theApp.GetPrinterName(0);
        pDlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    EXPECT_EQ(CString(kPdfQueue), strBeforeOK);
    EXPECT_EQ(CString(kTrayQueue), theApp.GetPrinterName(0));
    EXPECT_EQ(kTrayQueue, JobQueue(nJob));
}

TEST_F(PrintJobs, CopiesBelowOneGoOutAsOne)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    theApp.m_settings.m_bPrintFront = theApp.m_settings.m_bPrintBack = 0;
    CDialog::SetModalHookForTesting([](CDialog* pDlg) {
        // The zero is typed into the dialog's field, so the correction to 1 is tested on the path
        // from the control to the view.
        pDlg->SetDlgItemText(IDC_COPIES, "0");
        pDlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    EXPECT_EQ(1, v.m_nPrintCopies);
    const int nCopies = JobCopies(nJob);
    EXPECT_TRUE(nCopies == 1 || nCopies == -1) << nCopies;
}

TEST_F(PrintJobs, WithoutPrintersTheUserIsToldAndNoJobIsMade)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    theApp.m_bNoPrinter = 1;
    AnswerPrintDialog();
    // PrintJob gives 0 when nothing was queued. The wait cursor is checked as well, because this
    // path leaves the command early.
    EXPECT_EQ(0, PrintJob(v));
    EXPECT_EQ("The are no printers attached to your system.", m_strMessages);
    EXPECT_FALSE(AfxIsWaitCursor());
}

TEST_F(PrintJobs, ACancelledPrintDialogMakesNoJobAndEndsTheWaitCursor)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    AnswerPrintDialog(IDCANCEL);
    EXPECT_EQ(0, PrintJob(v));
    // Exactly one dialog: after Cancel no further one may open.
    EXPECT_EQ(1, m_nDialogs);
    EXPECT_FALSE(AfxIsWaitCursor());
}

// The front cover filled red with an overlap of 50 (5 pixels at 100 dpi), its border and fold.
class CoverRaster : public PrintJobTest
{
public:
    QImage PrintFront(const char* pszQueue, int nCalX = 0, int nCalY = 0)
    {
        UsePrinters(pszQueue, pszQueue);
        // Reuses the view when there is one, so a test can print twice, on another queue or with
        // other offsets, and compare the same design.
        CNembraView& v = m_pView ? *m_pView : MakePrintView();
        CSettings& s = theApp.m_settings;
        s.m_bPrintBack = s.m_bPrintDisc1 = 0;
        s.m_nFrontOverlap = 50;
        s.m_bFrontBorder = s.m_bFrontFold = 1;
        s.m_nCalibrationX = nCalX;
        s.m_nCalibrationY = nCalY;
        CRichChild* pFront = v.FindObject("Front Cover");
        pFront->m_bFolded = 1;
        Fill(pFront, RGB(255, 0, 0));
        AnswerPrintDialog();
        const int nJob = PrintJob(v);
        // An EXPECT, as googletest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_NE(0, nJob);
        EXPECT_EQ(pszQueue, JobQueue(nJob));
        return Raster(DocumentOf(nJob), 1, m_dir);
    }
    // Gives the print callback of PrintBackBounds, which is no member of this class, a public way
    // to PrintJob.
    int Print(CNembraView& v) { return PrintJob(v); }
    // The red area's bounds in pixels.
    static QRect RedBounds(const QImage& img)
    {
        // Starts as a null rectangle, which leaves the union with the first red pixel equal to
        // that pixel. With no red at all it stays empty, and the tests check for that.
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (IsRed(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
        return r;
    }
    TempDir m_dir;
};

TEST_F(CoverRaster, TheCoverIsGrownByItsOverlapWithItsBorderAndFold)
{
    REQUIRE_QUEUES();
    const QImage img = PrintFront(kPdfQueue);
    ASSERT_FALSE(img.isNull());
    // Positions are thousandths of an inch, so a tenth of them is a pixel at 100 dpi. A cover at
    // 800 with a width of 9520 gives l = 80, r = 1032 and fold = 556.
    const CRichChild* p = m_pView->FindObject("Front Cover");
    // A folded cover: its inside is the left half, the front its right half.
    const int l = p->m_nLeft / 10, t = p->m_nTop / 10, r = (p->m_nLeft + p->m_nWidth) / 10,
              b = (p->m_nTop + p->m_nHeight) / 10, my = (t + b) / 2, fold = (p->m_nLeft + p->m_nWidth / 2) / 10;
    const QRect red = RedBounds(img);
    // The overlap grows the fill on the three outer sides only; at the fold it starts exactly on
    // the line, or it would run onto the inside half. QRect's right and bottom name the last pixel
    // inside, hence the + 1.
    EXPECT_NEAR(t - 5, red.top(), 1);
    EXPECT_NEAR(r + 5, red.right() + 1, 1);
    EXPECT_NEAR(b + 5, red.bottom() + 1, 1);
    EXPECT_NEAR(fold, red.left(), 1);
    // Eight pixels out is past the overlap of five, and 20 pixels in from the left lies on the
    // unfilled inside half.
    EXPECT_TRUE(IsWhite(img.pixel(r + 8, my)));
    EXPECT_TRUE(IsWhite(img.pixel(l + 20, my)));
    // Rounding may put a thin line on either side of a pixel boundary, so either neighbour will
    // do.
    EXPECT_TRUE(IsDark(img.pixel(l, my)) || IsDark(img.pixel(l - 1, my)));          // border
    EXPECT_TRUE(IsDark(img.pixel((l + r) / 2, t)) || IsDark(img.pixel((l + r) / 2, t - 1)));
    EXPECT_TRUE(IsDark(img.pixel(fold, my)) || IsDark(img.pixel(fold - 1, my)));    // fold
    EXPECT_TRUE(IsRed(img.pixel(fold + 3, my)));
}

TEST_F(CoverRaster, APrinterWithMarginsPrintsAtTheSamePaperPlace)
{
    REQUIRE_QUEUES();
    // The PDF queue gives the reference place. An offset for the printer's margins that was missed
    // or applied twice would move the red area by about 25 pixels.
    const QRect onPdf = RedBounds(PrintFront(kPdfQueue));
    const QRect onTrays = RedBounds(PrintFront(kTrayQueue));
    ASSERT_FALSE(onPdf.isEmpty());
    // The tray queue cannot print the outer quarter inch; the rest stands where it stood.
    EXPECT_NEAR(onPdf.left(), onTrays.left(), 1);
    EXPECT_NEAR(onPdf.top(), onTrays.top(), 1);
}

// The back cover alone, on sheet 3 (A4 portrait), filled red without overlap.
QRect PrintBackBounds(PrintJobTest& t, CNembraView& v, const TempDir& dir, int nCalX, int nCalY,
                      int (*print)(PrintJobTest&, CNembraView&))
{
    // The front and Disc 1 are switched off, so the back cover's sheet is the first page of the
    // document, the one that is rastered. With no overlap the red area is the cover itself.
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintDisc1 = 0;
    s.m_bPrintBack = 1;
    s.m_nBackOverlap = 0;
    s.m_nCalibrationX = nCalX;
    s.m_nCalibrationY = nCalY;
    Fill(v.FindObject("Back Cover"), RGB(255, 0, 0));
    const int nJob = print(t, v);
    EXPECT_NE(0, nJob);
    QRect r;
    const QImage img = Raster(PrintJobTest::DocumentOfJob(nJob), 1, dir);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsRed(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(CoverRaster, CalibrationMovesAPortraitSheetRightAndUp)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    v.GetInsertPaper()->m_nPage2 = 3;
    // Guards the premise of the test: the part has to sit on the sheet the paper names, or the
    // portrait page would not show it.
    ASSERT_EQ("3", v.FindObject("Back Cover")->m_strPage);
    AnswerPrintDialog();
    // Captures nothing, so it converts to the plain function pointer PrintBackBounds takes. The
    // cast holds because the fixture passed in is this very CoverRaster.
    auto print = [](PrintJobTest& t, CNembraView& view) { return static_cast<CoverRaster&>(t).Print(view); };
    const QRect before = PrintBackBounds(*this, v, m_dir, 0, 0, print);
    const QRect after = PrintBackBounds(*this, v, m_dir, 4, -2, print);
    ASSERT_FALSE(before.isEmpty());
    // One calibration step is 25 thousandths of an inch, or 2.5 pixels at 100 dpi. Four steps give
    // 10 pixels to the right, and minus two give 5 pixels up.
    EXPECT_NEAR(before.left() + 10, after.left(), 1);
    EXPECT_NEAR(before.top() - 5, after.top(), 1);
}

TEST_F(CoverRaster, CalibrationMovesALandscapeSheetAlongTheSwappedAxes)
{
    REQUIRE_QUEUES();
    // The front cover lies on the landscape sheet. The steps are those of the portrait test, 10
    // and 5 pixels, but here the horizontal 4 moves the print up by 10 and the vertical -2 moves
    // it left by 5.
    const QRect before = RedBounds(PrintFront(kPdfQueue));
    const QRect after = RedBounds(PrintFront(kPdfQueue, 4, -2));
    ASSERT_FALSE(before.isEmpty());
    // The sheet's horizontal offset runs along the page's vertical axis and the vertical one
    // against its horizontal axis.
    EXPECT_NEAR(before.left() - 5, after.left(), 1);
    EXPECT_NEAR(before.top() - 10, after.top(), 1);
}

TEST_F(CoverRaster, TheDiscRingIsFilledAndItsHoleLeftWhite)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = s.m_bPrintBack = 0;
    // Without overlap the fill should end at the disc's own edge, so a point 3 pixels outside must
    // already be white.
    s.m_nDiscOverlap = 0;
    CRichChild* pDisc = v.FindObject("Disc 1");
    Fill(pDisc, RGB(0, 0, 255));
    AnswerPrintDialog();
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    const QImage img = Raster(DocumentOf(nJob), 1, m_dir);
    // The argument chooses between the two circles' boxes: FALSE gives the disc's outer edge, TRUE
    // its hole.
    const CRect outer = pDisc->GetRect(FALSE), hole = pDisc->GetRect(TRUE);
    const int cx = outer.CenterPoint().x / 10, cy = outer.CenterPoint().y / 10;
    EXPECT_TRUE(IsWhite(img.pixel(cx, cy)));                                         // the hole
    // The mean of the two right edges is the middle of the ring; dividing by 20 halves the sum and
    // turns units into pixels in one step.
    EXPECT_TRUE(IsBlue(img.pixel((hole.right + outer.right) / 20, cy)));             // the ring
    EXPECT_TRUE(IsWhite(img.pixel(outer.right / 10 + 3, cy)));                       // outside
    // Just inside the corner of the bounding square, but outside the circle. A fill that took the
    // square would colour it.
    EXPECT_TRUE(IsWhite(img.pixel(outer.left / 10 + 2, outer.top / 10 + 2)));        // the corner
}

// ---- the disc shift of a paper for a printer that prints on discs ----

class DiscPrinterJob : public PrintJobTest
{
protected:
    struct Place { int l, t; };
    // A snapshot in list order, so two of them can be compared entry by entry. Every entry is
    // read, so the list must hold no null.
    std::vector<Place> Places(CNembraView& v)
    {
        std::vector<Place> out;
        for (INT_PTR i = 0; i < v.m_arrObjects.GetSize(); ++i) out.push_back({v.m_arrObjects[i]->m_nLeft, v.m_arrObjects[i]->m_nTop});
        return out;
    }
    CNembraView& MakeDiscPaperView()
    {
        // The queues differ for paper and discs, so the queue that got the job shows which printer
        // was chosen.
        UsePrinters(kPdfQueue, kTrayQueue);
        CNembraView& v = MakePrintView();
        CLabelDim* pDisc = v.GetDiscPaper();
        // The 5500 square is what makes this a paper for a disc printer. With both covers off, the
        // job is the disc sheet alone.
        pDisc->m_sizePage1 = CSize(5500, 5500);
        pDisc->m_rcExtra[0] = CRect(2000, 3000, 6500, 7500);
        CSettings& s = theApp.m_settings;
        s.m_bPrintFront = s.m_bPrintBack = 0;
        return v;
    }
};

TEST_F(DiscPrinterJob, GoesToTheDiscPrinterOnALetterPageAndLeavesTheDesignAsItWas)
{
    REQUIRE_QUEUES();
    CNembraView& v = MakeDiscPaperView();
    const std::vector<Place> before = Places(v);
    // The shift for the printer moves parts and moves them back. The undo list must not grow by
    // it, or the user could undo a move never made by hand.
    const INT_PTR nUndo = v.m_arrUndo.GetSize();
    AnswerPrintDialog();
    const int nJob = PrintJob(v);
    ASSERT_NE(0, nJob);
    EXPECT_EQ(kTrayQueue, JobQueue(nJob));
    const std::vector<PdfPage> pages = PdfPages(DocumentOf(nJob));
    ASSERT_EQ(1u, pages.size());
    EXPECT_LT(pages[0].w, pages[0].h);
    const std::vector<Place> after = Places(v);
    // Needed before the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].l, after[i].l) << i;
        EXPECT_EQ(before[i].t, after[i].t) << i;
    }
    EXPECT_EQ(nUndo, v.m_arrUndo.GetSize());
    EXPECT_TRUE(v.m_bUndoEnabled);
    EXPECT_FALSE(v.m_bPrintOnDisc);
    // The disc printer is used for this job only; the paper printer is the current one again
    // afterwards.
    EXPECT_EQ(theApp.GetPrinterName(0), CString(kPdfQueue));
}

TEST_F(DiscPrinterJob, AShiftFailingPartWayPutsBackWhatItMoved)
{
    REQUIRE_QUEUES();
    CNembraView& v = MakeDiscPaperView();
    // A position no shift can reach: the sum leaves the range of an int. The objects before it
    // move, it does not.
    CRichChild* pFar = AddItem("Far", "Image", "Disc 1", INT_MAX - 10, 0, 100, 100);
    // Taken after the far object was added, so the snapshot covers it too.
    const std::vector<Place> before = Places(v);
    AnswerPrintDialog();
    // The failed shift is reported but does not stop the job, so a job number is still expected
    // along with the error.
    ASSERT_NE(0, PrintJob(v));
    EXPECT_EQ("Error 945", TakeLastErrorShown());
    const std::vector<Place> after = Places(v);
    for (size_t i = 0; i < before.size(); ++i) {
        // Objects ahead of the far one had already moved when the sum overflowed, so equal places
        // here mean the move was undone for them.
        EXPECT_EQ(before[i].l, after[i].l) << i;
        EXPECT_EQ(before[i].t, after[i].t) << i;
    }
    EXPECT_EQ(INT_MAX - 10, pFar->m_nLeft);
    EXPECT_TRUE(v.m_bUndoEnabled);
}

TEST_F(DiscPrinterJob, TheReminderCancelledLeavesThePrintDialogOpen)
{
    REQUIRE_QUEUES();
    CNembraView& v = MakeDiscPaperView();
    theApp.m_settings.m_bHelpCDPrinter = 1;
    int nReminders = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        if (dynamic_cast<CPrintLabelsDlg*>(pDlg)) {
            // SendMessage returns only after OK has been handled. The reminder opens inside that
            // call, comes to this same hook and takes the other branch before control returns
            // here.
            pDlg->SendMessage(WM_COMMAND, IDOK, 0);
            // Still open after a cancelled reminder: cancel it now.
            if (pDlg->IsModalRunning() && pDlg->IsWindowVisible()) pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
        } else {
            ++nReminders;
            pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    });
    EXPECT_EQ(0, PrintJob(v));
    // One reminder, and no second one when the print dialog itself is cancelled.
    EXPECT_EQ(1, nReminders);
    EXPECT_FALSE(v.m_bPrintOnDisc);
    EXPECT_FALSE(AfxIsWaitCursor());
}

// ---- the calibration sheet ----

// Runs of dark pixels along a row or a column of the image.
int DarkRuns(const QImage& img, int nFixed, bool bRow, int nFrom, int nTo)
{
    // Counts changes from light to dark, so a line several pixels thick is one run. Both ends of
    // the range are included, and a run already dark at nFrom counts.
    int nRuns = 0;
    bool bIn = false;
    for (int i = nFrom; i <= nTo; ++i) {
        const bool bDark = IsDark(bRow ? img.pixel(i, nFixed) : img.pixel(nFixed, i));
        if (bDark && !bIn) ++nRuns;
        bIn = bDark;
    }
    return nRuns;
}

struct CalibrationCase { bool bLandscape; };
void PrintTo(const CalibrationCase& c, std::ostream* os) { *os << (c.bLandscape ? "landscape" : "portrait"); }
class CalibrationSheet : public PrintJobTest, public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(CalibrationSheet, HasEightyOneTicksPerAxisSeventeenLongAndTheCrosshairAtTheCentre)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    // Set by hand, since the view's drawing methods are called directly here without the
    // calibration command that would switch the mode.
    v.m_bCalibrationMode = TRUE;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    ASSERT_TRUE(info.m_pPD->SetHandles(theApp.m_hPaperDevMode, theApp.m_hPaperDevNames));
    CPrinterDC* pPrinter = info.m_pPD->CreatePrinterDC();
    ASSERT_NE(nullptr, pPrinter);
    // 300 dpi: ticks 25 units apart stand 7.5 pixels apart.
    CPreviewDC dc(pPrinter, 300);
    // Sheet 2 is the landscape one and sheet 3 the portrait one.
    info.m_nCurPage = GetParam().bLandscape ? 2 : 3;
    // The order matters: OnPrepareDC sets up the sheet that OnPrint draws on, and the picture is
    // read after Flush.
    v.OnPrepareDC(&dc, &info);
    v.OnPrint(&dc, &info);
    dc.Flush();
    v.m_bCalibrationMode = FALSE;
    const QImage& img = dc.GetImage();
    // Letter landscape and A4 portrait in thousandths of an inch. The width check comes first,
    // because the pixel positions below rest on this size.
    const CSize size = GetParam().bLandscape ? CSize(11000, 8500) : CSize(8268, 11693);
    ASSERT_NEAR(size.cx * 300 / 1000, img.width(), 2);
    auto px = [](int nUnits) { return nUnits * 300 / 1000; };
    const int cx = px(size.cx / 2), cy = px(size.cy / 2);
    // The centre, then points 1400 units along the axes: the cross reaches beyond the scale, which
    // ends at 1000.
    EXPECT_TRUE(IsDark(img.pixel(cx, cy)));
    EXPECT_TRUE(IsDark(img.pixel(cx + px(1400), cy)));
    EXPECT_TRUE(IsDark(img.pixel(cx, cy - px(1400))));
    // Rows and columns crossing every tick (15 units from the line) and only the long ones (40).
    const int a = cx - px(1010), b = cx + px(1010), c = cy - px(1010), d = cy + px(1010);
    // The scale runs from -40 to 40 in steps of 25 units, that is 81 ticks within 1000 units of
    // the centre; a and b reach 10 units further so the end ticks are met. Every fifth tick is
    // long: 80 / 5 + 1 = 17. The run at the centre, where the other axis passes, is one of them.
    EXPECT_EQ(81, DarkRuns(img, cy + px(15), true, a, b));
    EXPECT_EQ(17, DarkRuns(img, cy + px(40), true, a, b));
    EXPECT_EQ(81, DarkRuns(img, cx + px(15), false, c, d));
    EXPECT_EQ(17, DarkRuns(img, cx + px(40), false, c, d));
    // Beyond the scale, inside the white cross, nothing is drawn.
    EXPECT_TRUE(IsWhite(img.pixel(cx + px(1100), cy + px(15))));
}

INSTANTIATE_TEST_SUITE_P(Sheets, CalibrationSheet, ::testing::Values(CalibrationCase{false}, CalibrationCase{true}),
                         [](const auto& info) { return std::string(info.param.bLandscape ? "Landscape" : "Portrait"); });

TEST_F(PrintJobs, ThePrintedCalibrationSheetCarriesItsScaleAndInstructions)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    theApp.m_settings.m_bPrintFront = theApp.m_settings.m_bPrintBack = 0;
    AnswerPrintDialog();
    const int nJob = PrintJob(v, &CNembraView::OnFilePrintCalibration);
    ASSERT_NE(0, nJob);
    // The final dash makes pdftotext write to standard output, where RunTool collects it.
    const std::string text = RunTool("pdftotext -layout '" + DocumentOf(nJob) + "' -");
    for (const char* psz : {"^ ^ ^ Top ^ ^ ^", "Vintrello Printer Calibration",
                            "1. Carefully fold this sheet in half vertically.",
                            "6. Repeat this process until the crosshairs line up with the folds.",
                            "each time, so perfect calibration may not be possible."})
        EXPECT_NE(std::string::npos, text.find(psz)) << psz;
    // Each label but 0 on both scales.
    std::istringstream words(text);
    // Counts whole words, so "1." from the instructions is not taken for a number. A word that
    // never occurred reads as 0, which is what the label 0 must give.
    std::map<std::string, int> counts;
    for (std::string w; words >> w;) ++counts[w];
    for (int n = -40; n <= 40; n += 10) EXPECT_EQ(n == 0 ? 0 : 2, counts[std::to_string(n)]) << n;
    EXPECT_EQ(2, counts["Horizontal"]);
    EXPECT_EQ(2, counts["Vertical"]);
}

TEST_F(PrintJobs, CancelInTheProgressWindowStopsAfterThePageDrawn)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    v.GetInsertPaper()->m_nPage2 = 3;           // pages 1 to 3
    AnswerPrintDialog();
    // Declared ahead of the timer, so it outlives the callback that holds a reference to it.
    bool bCancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "printProgress" && w->isVisible())
                if (auto* b = w->findChild<QPushButton*>("cancel")) {
                    b->click();
                    bCancelled = true;
                }
    });
    // An interval of 0 fires whenever the event loop is otherwise idle. PrintJob blocks here, so
    // the click has to come from events handled while the job runs.
    poll.start(0);
    // Either outcome is accepted: no job at all, or a job with the one sheet already drawn. Three
    // pages would mean the button had no effect.
    const int nJob = PrintJob(v);
    EXPECT_TRUE(bCancelled);
    // The print engine cannot take back what it began: the sheet drawn goes, no further one.
    if (nJob) EXPECT_EQ(1u, PdfPages(DocumentOf(nJob)).size());
}

// ---- the preview ----

class PrintPreview : public PrintJobTest {};

TEST_F(PrintPreview, ShowsEachSheetAtItsOwnSizeAndDiscPrinterPaperAsASquare)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kTrayQueue);
    CNembraView& v = MakePrintView();
    v.GetDiscPaper()->m_sizePage1 = CSize(5500, 5500);
    v.GetInsertPaper()->m_nPage1 = 2;
    v.GetInsertPaper()->m_nPage2 = 3;
    // The CD Printer dialog made the disc printer current; the preview still measures the paper printer.
    theApp.SelectPrinter(1);
    v.OnFilePrintPreview();
    CPreviewView* p = v.GetPrintPreview();
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(v.m_bPanelsBusy);
    EXPECT_STREQ(kPdfQueue, p->GetPrintInfo()->m_pPD->GetPrinterDC()->GetDeviceName());
    // Page sizes are the sheet's thousandths of an inch at the screen's resolution: 5500 at 96 dpi
    // is 528 pixels.
    const int dpi = GdiScreenDpi();
    ASSERT_EQ(3, p->GetPageCount());
    // In page order: the disc printer's square, the front cover's Letter landscape, the back
    // cover's A4 portrait.
    const CSize sizes[3] = {CSize(5500, 5500), CSize(11000, 8500), CSize(8268, 11693)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sizes[i].cx * dpi / 1000, p->GetPageSize(i).cx, 1) << i;
        EXPECT_NEAR(sizes[i].cy * dpi / 1000, p->GetPageSize(i).cy, 1) << i;
    }
    // Pages count from 0, so the second sheet is page 1.
    p->NextPage();
    EXPECT_EQ(1, p->GetCurrentPage());
    p->PrevPage();
    EXPECT_EQ(0, p->GetCurrentPage());
    // After this the view no longer knows the preview, and p must not be used again. The panels
    // are freed with it.
    p->Close();
    EXPECT_EQ(nullptr, v.GetPrintPreview());
    EXPECT_FALSE(v.m_bPanelsBusy);
}

TEST_F(PrintPreview, BothCoversOnOneSheetOfferTwoPages)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    v.GetInsertPaper()->m_nPage1 = 2;
    v.GetInsertPaper()->m_nPage2 = 2;
    v.OnFilePrintPreview();
    ASSERT_NE(nullptr, v.GetPrintPreview());
    // With both covers on sheet 2 nothing is left for a third page.
    EXPECT_EQ(2, v.GetPrintPreview()->GetPageCount());
    v.GetPrintPreview()->Close();
}

TEST_F(PrintPreview, ItsPrintButtonClosesItAndRunsThePrintCommand)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    // Prepared before the preview opens, because the print command shows its dialog later, from
    // the event loop.
    AnswerPrintDialog(IDCANCEL);
    v.OnFilePrintPreview();
    ASSERT_NE(nullptr, v.GetPrintPreview());
    v.GetPrintPreview()->Print();
    EXPECT_EQ(nullptr, v.GetPrintPreview());
    EXPECT_FALSE(v.m_bPanelsBusy);
    // The dialog need not have opened when Print returns, so events are pumped until it is
    // counted. The exact count afterwards shows that the command ran once.
    EXPECT_TRUE(PumpEventsUntil([&]() { return m_nDialogs > 0; }));
    EXPECT_EQ(1, m_nDialogs);                   // the Print dialog, answered Cancel
}

TEST_F(PrintPreview, ThePrintSetupCommandOpensThePrintSetup)
{
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    bool bSeen = false;
    // OnCmdMsg blocks while the set-up dialog is open, so the timer has to be started first. It
    // fires inside the dialog's own event loop and rejects it, which lets the command return.
    QTimer::singleShot(50, [&]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "printSetup" && w->isVisible()) {
                bSeen = true;
                static_cast<QDialog*>(w)->reject();
            }
    });
    EXPECT_TRUE(theApp.OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(bSeen);
}

// Holds the preview on screen for tools/screenshots.sh: a design with coloured parts.
TEST_F(PrintPreview, HoldsForAScreenshot)
{
    // Looked up before anything else, so an ordinary run skips without touching a printer queue.
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    if (!hold) GTEST_SKIP() << "only for tools/screenshots.sh";
    REQUIRE_QUEUES();
    UsePrinters(kPdfQueue, kPdfQueue);
    CNembraView& v = MakePrintView();
    Fill(v.FindObject("Front Cover"), RGB(200, 40, 40));
    Fill(v.FindObject("Back Cover"), RGB(40, 90, 200));
    Fill(v.FindObject("Disc 1"), RGB(240, 180, 30));
    theApp.m_settings.m_bDiscOutline = 1;
    v.OnFilePrintPreview();
    ASSERT_NE(nullptr, v.GetPrintPreview());
    QWidget* w = v.GetPrintPreview()->GetWidget();
    w->move(0, 0);
    w->resize(1200, 760);
    v.GetPrintPreview()->ToggleZoom();
    v.GetPrintPreview()->ToggleZoom();
    // Keeps handling events for the given number of milliseconds, so the window stays painted
    // while the picture is taken. A value that is no number reads as 0 and ends the wait at once.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < std::atoi(hold)) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    v.GetPrintPreview()->Close();
}

} // namespace
