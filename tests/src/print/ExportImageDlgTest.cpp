// The export dialog driven as a user drives it, offscreen, with the save dialog's answers
// queued and the program's message boxes answered: its lists, sizes and border clamp; an
// export written; an existing final file asked about; a bitmap the memory cannot hold, a
// failed write and Cancel during an export, each leaving the dialog usable or closed cleanly.
#include "src/print/ExportImageDlg.h"
#include "src/core/MessageDlg.h"
#include "src/view/NembraView.h"
#include "tests/src/view/ViewWindow.h"
#include "tests/support/ScreenshotResources.h"
#include "tests/support/TextObjects.h"
#include "platform/image/XImage.h"
#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include "platform/base/File.h"
#include "platform/gdi/Bitmap.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Messages.h"
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the export dialog through its real modal loop and plays a list of steps into it from a
// timer, each step waiting for its own condition. Before a run a test writes the starting choices
// into the global settings and queues the save dialog's answer, since both are needed once the
// loop has control. Message boxes raised meanwhile are recorded and answered by a modal hook that
// the fixture installs. What a step sees is copied into locals, because the dialog is gone when
// the run returns. The test then compares those copies, the recorded boxes and the files in a
// temporary folder.
std::string SizeOf(const std::string& path)
{
    // Errors go to /dev/null, so a missing file or one that is no image gives an empty string;
    // tests use that to tell a picture from other bytes.
    std::string out;
    if (FILE* p = popen(("identify -format '%wx%h' '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    // Directory order is unspecified and subfolders would be listed too; the tests compare the
    // result with an empty list or a single name, where order cannot matter.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> Items(const CComboBox& cmb)
{
    std::vector<std::string> items;
    for (int i = 0; i < cmb.GetCount(); ++i) {
        CString s;
        cmb.GetLBText(i, s);
        items.push_back(s.Std());
    }
    return items;
}

// What the user does once a condition holds.
struct Step
{
    // Asked again on timer ticks until it holds, so it must be quick and change nothing.
    std::function<bool()> when;
    // Run once, on the dialog's own thread, while the dialog is still open.
    std::function<void()> act;
};

class ExportDialogTest : public ViewWindowTest
{
protected:
    ExportDialogTest()
    {
        MakeView(400, 300);
        // The settings are global, so the units are fixed here and not left to whatever ran
        // before; a test that needs others sets them after this constructor.
        theApp.m_settings.m_strUnits = "Inches";
        CFileDialog::ClearAnswersForTesting();
        // The cast lets other dialogs pass, the export dialog itself included. A message box has
        // its text recorded and is ended at once, since nobody is there to close it and its modal
        // loop would hold up the test.
        CDialog::SetModalHookForTesting([this](CDialog* pDlg) {
            if (auto* pBox = dynamic_cast<CMessageDlg*>(pDlg)) {
                CString strText;
                pBox->m_editText.GetWindowText(strText);
                m_boxes.push_back(strText.Std());
                // 1 is Yes and 2 is No in the overwrite question. With no answer queued a box gets
                // 1, so a test needs to fill m_answers only when it wants a No.
                int nAnswer = 1;
                if (!m_answers.empty()) {
                    nAnswer = m_answers.front();
                    m_answers.pop_front();
                }
                pBox->EndDialog(nAnswer);
            }
        });
    }
    ~ExportDialogTest() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is. The limits
        // below are process-wide too, and -1 switches them off for the next test.
        CDialog::SetModalHookForTesting(nullptr);
        CFileDialog::ClearAnswersForTesting();
        SetBitmapMemoryLimitForTesting(-1);
        CAtomicFile::FailWritesAfterForTesting(-1);
    }

    // Runs the dialog modally, taking the steps in order; a dialog still open after 30 seconds
    // is ended with -5 so that a hang fails the test.
    INT_PTR Run(std::vector<Step> steps)
    {
        CExportImageDlg dlg;
        dlg.m_pView = m_pView;
        // Points at a local, so Press, Choose and the step conditions may use it only while this
        // call is running.
        m_pDlg = &dlg;
        size_t k = 0;
        QElapsedTimer clock;
        clock.start();
        // Declared after the dialog, the clock and the counter its lambda refers to, so it is
        // destroyed before them and cannot tick into dead locals.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // The timer starts before DoModal, so a tick can come when there is no window or no
            // modal loop yet; such a tick does nothing.
            if (!dlg.m_hWnd || !dlg.IsModalRunning()) return;
            if (clock.elapsed() > 30000) {
                // -5 equals neither IDOK nor IDCANCEL, so a test that compares the result fails.
                dlg.EndDialog(-5);
                return;
            }
            // At most one step is taken per tick. The counter moves on before act is called, so an
            // action that itself processes events cannot be started a second time.
            if (k < steps.size() && steps[k].when()) steps[k++].act();
        });
        timer.start(5);
        // Blocks until the dialog ends; its event loop is what delivers the timer's ticks.
        const INT_PTR nResult = dlg.DoModal();
        m_nStepsTaken = k;
        m_pDlg = nullptr;
        return nResult;
    }
    Step WhenPreviewShown(std::function<void()> act)
    {
        // The bitmap pointer is the sign that a preview has been made. It stays set while an old
        // preview is kept, so a step that waits for a new one must free the old one first.
        return {[this] { return m_pDlg->m_preview.m_pBitmap != nullptr; }, act};
    }
    // Posted, not sent: the action returns first and the dialog handles the button from its own
    // loop. Saving can open further modal dialogs, which would otherwise run inside the step.
    void Press(UINT nID) { m_pDlg->PostMessage(WM_COMMAND, nID, 0); }
    void Choose(CComboBox& cmb, int nIndex)
    {
        // SetCurSel does not notify the parent, so the selection change is sent by hand. As it is
        // sent and not posted, the dialog has handled it when this returns, and the next line may
        // read the lists.
        cmb.SetCurSel(nIndex);
        m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(cmb.GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)cmb.m_hWnd);
    }
    bool IsOpenForChoosing()
    {
        // The job must be gone as well as the controls being back; a box is recorded before it
        // closes, so the count of boxes alone would let a step act too early.
        return m_pDlg->m_btnSave.IsWindowVisible() && m_pDlg->m_cmbPart.IsWindowEnabled() &&
               m_pDlg->m_cmbOverlap.IsWindowEnabled() && !m_pDlg->m_pJob;
    }
    void Choices(int nPart, int nType, int nResolution, int nBorder, int nOverlap)
    {
        // Values are list indices, written to the settings the dialog opens with, so this belongs
        // before Run. As the tests use them, type 2 is PNG and 3 is TIFF, and resolutions 0, 1 and
        // 2 are 150, 300 and 600 dpi.
        CSettings& s = theApp.m_settings;
        s.m_nExportPart = nPart;
        s.m_nExportType = nType;
        s.m_nExportResolution = nResolution;
        s.m_nExportBorder = nBorder;
        s.m_nExportOverlap = nOverlap;
    }

    TempDir m_out;
    CExportImageDlg* m_pDlg = nullptr;
    size_t m_nStepsTaken = 0;
    // Texts in the order the boxes appeared; the size also tells a step how many have come up so
    // far.
    std::vector<std::string> m_boxes;
    std::deque<int> m_answers;
};

TEST_F(ExportDialogTest, SavesTheChosenPartUnderTheFinalName)
{
    // Lengths are in thousandths of an inch: 4625 plus an overlap of 100 on both sides is 4825,
    // which at 300 dpi is 1447.5 and is cut to 1447 pixels.
    m_pView->FindObject("Disc 1")->Width(4625);
    Choices(2, 2, 1, 0, 2);
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("disc").c_str());
    bool bListsOff = false;
    // The second step catches the moment a job exists, and checks that the choices are locked and
    // Save is hidden while it runs.
    const INT_PTR nResult = Run({WhenPreviewShown([this] { Press(IDOK); }),
                                 {[this] { return m_pDlg->m_pJob != nullptr; },
                                  [&] { bListsOff = !m_pDlg->m_cmbPart.IsWindowEnabled() &&
                                                    !m_pDlg->m_cmbType.IsWindowEnabled() &&
                                                    !m_pDlg->m_btnSave.IsWindowVisible(); }}});
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bListsOff);
    EXPECT_EQ("1447x1447", SizeOf(m_out.File("disc.png")));
    // The exact list shows that neither a file under the typed name nor a temporary one is left.
    EXPECT_EQ(std::vector<std::string>{"disc.png"}, FilesIn(m_out.Path()));
    // The setting holds the full path of the written file, not just its folder.
    EXPECT_EQ(CString(m_out.File("disc.png").c_str()), theApp.m_settings.m_strExportFolder);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ExportDialogTest, AsksAboutTheFinalNameNotTheTypedOne)
{
    Choices(0, 2, 0, 0, 0);
    const std::string final = m_out.File("cover.png");
    // Only cover.png exists, not the typed cover, so the question can come from nothing but the
    // completed name.
    WriteFileBytes(final, {'o', 'l', 'd'});
    // Two answers, because Save is pressed twice: after No the dialog goes back to choosing and
    // the second press asks for a name again.
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("cover").c_str());
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("cover").c_str());
    m_answers = {2, 1};                                   // No, then Yes
    std::vector<uint8_t> afterNo;
    const INT_PTR nResult = Run({WhenPreviewShown([this] { Press(IDOK); }),
                                 {[this] { return m_boxes.size() == 1 && IsOpenForChoosing(); },
                                  [&] {
                                      // Read before the second press, since the Yes that follows
                                      // replaces the file.
                                      afterNo = ReadFileBytes(final);
                                      Press(IDOK);
                                  }}});
    EXPECT_EQ(IDOK, nResult);
    ASSERT_EQ(2u, m_boxes.size());
    EXPECT_EQ(final + " already exists.\r\nDo you want to replace it?", m_boxes[0]);
    EXPECT_EQ((std::vector<uint8_t>{'o', 'l', 'd'}), afterNo);
    EXPECT_FALSE(SizeOf(final).empty());                 // replaced by the picture after Yes
}

TEST_F(ExportDialogTest, ATypedNameThatExistsIsNotAskedAboutWhenTheFinalOneIsNew)
{
    Choices(0, 2, 0, 0, 0);
    // The reverse case: the typed name exists but cover.png does not, so nothing would be
    // overwritten. The last check shows that the typed file keeps its bytes.
    WriteFileBytes(m_out.File("cover"), {'t', 'y', 'p', 'e', 'd'});
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("cover").c_str());
    EXPECT_EQ(IDOK, Run({WhenPreviewShown([this] { Press(IDOK); })}));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(SizeOf(m_out.File("cover.png")).empty());
    EXPECT_EQ((std::vector<uint8_t>{'t', 'y', 'p', 'e', 'd'}), ReadFileBytes(m_out.File("cover")));
}

TEST_F(ExportDialogTest, ABitmapTooLargeForTheMemoryIsToldAndTheDialogStaysUsable)
{
    Choices(2, 2, 2, 0, 0);
    // The limit must still leave room for the preview, which the first and third steps wait for.
    SetBitmapMemoryLimitForTesting(8 << 20);              // a 600 dpi disc needs about 24 MB
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("disc.png").c_str());
    bool bUsable = false;
    CSize szPreview;
    const INT_PTR nResult = Run({WhenPreviewShown([this] { Press(IDOK); }),
                                 {[this] { return m_boxes.size() == 1 && IsOpenForChoosing(); },
                                  [&] {
                                      bUsable = true;
                                      // Without this the old disc preview would satisfy the next
                                      // step at once and its size would be measured in place of
                                      // the cover's.
                                      m_pDlg->m_preview.FreeImages();
                                      Choose(m_pDlg->m_cmbPart, 0);
                                  }},
                                 WhenPreviewShown([&] {
                                     // A disc is square, so a width greater than the height proves
                                     // that the preview was made anew for the front cover.
                                     szPreview = m_pDlg->m_preview.m_pBitmap->GetBitmapDimension();
                                     Press(IDCANCEL);
                                 })});
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(bUsable);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("Your computer does not have enough memory to complete this operation.\r\n\r\n"
              "Please choose a smaller resolution (300 DPI or below).",
              m_boxes[0]);
    // The front cover, wider than high, fills the preview's width less 20 pixels.
    EXPECT_GT(szPreview.cx, szPreview.cy);
    EXPECT_TRUE(FilesIn(m_out.Path()).empty());
}

TEST_F(ExportDialogTest, AFailedWriteIsToldAndTheDialogGoesBackToChoosing)
{
    Choices(1, 3, 1, 0, 0);
    const std::string path = m_out.File("back.tif");
    WriteFileBytes(path, {'o', 'l', 'd'});
    // Makes the write fail after the user has agreed to replace the file, the point at which the
    // old contents could be lost. The overwrite question gets the default Yes.
    CAtomicFile::FailWritesAfterForTesting(1000);
    CFileDialog::QueueAnswerForTesting(IDOK, path.c_str());
    bool bOpen = false;
    const INT_PTR nResult = Run({WhenPreviewShown([this] { Press(IDOK); }),
                                 {[this] { return m_boxes.size() == 2 && IsOpenForChoosing(); },
                                  [&] {
                                      bOpen = true;
                                      Press(IDCANCEL);
                                  }}});
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(2u, m_boxes.size());                        // the overwrite question, then the failure
    EXPECT_EQ("The image file could not be written:\r\n" + path, m_boxes[1]);
    // The old bytes survive because the target is replaced only by a complete file; the folder
    // list then shows that the unfinished one was removed.
    EXPECT_EQ((std::vector<uint8_t>{'o', 'l', 'd'}), ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"back.tif"}, FilesIn(m_out.Path()));
}

TEST_F(ExportDialogTest, CancelDuringAnExportStopsItAndLeavesNoFile)
{
    // 9 inches at 600 dpi is 5400 pixels across, which keeps the save running long enough for a 5
    // ms poll to catch it.
    m_pView->FindObject("Front Cover")->Width(9000);
    Choices(0, 2, 2, 0, 0);
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("cover.png").c_str());
    int nStateSeen = -1;
    const INT_PTR nResult = Run({WhenPreviewShown([this] { Press(IDOK); }),
                                 {[this] { return m_pDlg->m_pJob && m_pDlg->m_pJob->GetStatus() == " Saving Image File"; },
                                  [&] {
                                      // Taken before Cancel is posted, to prove that the worker
                                      // was still busy and not already done.
                                      nStateSeen = m_pDlg->m_pJob->GetState();
                                      Press(IDCANCEL);
                                  }}});
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(CExportJob::STATE_WORKING, nStateSeen);     // cancelled while the file was being written
    EXPECT_TRUE(FilesIn(m_out.Path()).empty());
}

// The part list by case kind and disc layout.
struct PartsCase { const char* pszCase; const char* pszLayout; std::vector<std::string> parts; };
// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it must
// stay in the namespace of its type.
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.pszCase << " " << c.pszLayout; }
// The fixture is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would add a second Test base.
class ExportPartList : public ExportDialogTest, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(ExportPartList, NamesThePartsOfTheDesign)
{
    m_pView->m_strCaseKind = GetParam().pszCase;
    m_pView->m_strDiscLayout = GetParam().pszLayout;
    // Index 3 exists only with two discs. For a single disc the list has three parts, and the
    // choice must come back as 2.
    Choices(3, 0, 0, 0, 0);
    std::vector<std::string> parts;
    int nChosen = -1;
    Run({WhenPreviewShown([&] {
        // The controls live only as long as the dialog, so the list is copied before Cancel.
        parts = Items(m_pDlg->m_cmbPart);
        nChosen = m_pDlg->GetPart();
        Press(IDCANCEL);
    })});
    EXPECT_EQ(GetParam().parts, parts);
    EXPECT_EQ((int)GetParam().parts.size() - 1, nChosen);  // a stored fourth part clamped
}

INSTANTIATE_TEST_SUITE_P(Designs, ExportPartList, ::testing::Values(
    PartsCase{"Jewel", "Single", {"Front Cover", "Back Cover", "Disc Label"}},
    PartsCase{"Jewel", "Double", {"Front Cover", "Back Cover", "Disc 1", "Disc 2"}},
    PartsCase{"DVD", "Single", {"Booklet", "Case", "Disc Label"}},
    PartsCase{"DVD", "Double", {"Booklet", "Case", "Disc 1", "Disc 2"}}),
    [](const auto& info) { return std::string(info.param.pszCase) + info.param.pszLayout; });

// The border list of each part and the wanted index clamped into it when the part changes.
struct BorderCase { int nFrom; int nBorder; bool bFolded; int nTo; std::vector<std::string> borders; int nKept; };
void PrintTo(const BorderCase& c, std::ostream* os)
{
    *os << "part " << c.nFrom << " border " << c.nBorder << (c.bFolded ? " folded" : "") << " to part " << c.nTo;
}
class ExportBorderList : public ExportDialogTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(ExportBorderList, KeepsTheBorderIndexWithinThePartsEntries)
{
    const BorderCase& c = GetParam();
    // The fold entries of the front cover depend on this flag; in the cases below the back cover
    // has four entries either way and a disc has two.
    m_pView->FindObject("Front Cover")->m_bFolded = c.bFolded;
    Choices(c.nFrom, 0, 0, c.nBorder, 0);
    std::vector<std::string> borders;
    int nKept = -1;
    Run({WhenPreviewShown([&] {
        // The part change is handled inside this call, so the border list read next is that of the
        // new part.
        Choose(m_pDlg->m_cmbPart, c.nTo);
        borders = Items(m_pDlg->m_cmbBorder);
        nKept = m_pDlg->GetBorder();
        Press(IDCANCEL);
    })});
    EXPECT_EQ(c.borders, borders);
    EXPECT_EQ(c.nKept, nKept);
}

// Going from border 3 to a list of two entries gives 1, the last index; going to a folded cover
// with four entries keeps 3. The last two cases show that an index which still fits is left alone.
INSTANTIATE_TEST_SUITE_P(Parts, ExportBorderList, ::testing::Values(
    BorderCase{1, 3, false, 2, {"No Border", "Border"}, 1},
    BorderCase{1, 3, false, 0, {"No Border", "Border"}, 1},
    BorderCase{1, 3, true, 0, {"No Border", "Border", "Fold Line", "Border & Fold Line"}, 3},
    BorderCase{2, 1, false, 1, {"No Border", "Border", "Fold Lines", "Border & Fold Lines"}, 1},
    BorderCase{0, 2, true, 1, {"No Border", "Border", "Fold Lines", "Border & Fold Lines"}, 2}),
    [](const auto& info) {
        const BorderCase& c = info.param;
        return "From" + std::to_string(c.nFrom) + "Border" + std::to_string(c.nBorder) + (c.bFolded ? "Folded" : "") +
               "To" + std::to_string(c.nTo);
    });

// The size of the result in pixels and in the user's length units.
struct SizeCase { const char* pszUnits; int nResolution; int nOverlap; const char* pszPixels; const char* pszLength; };
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.pszUnits << " resolution " << c.nResolution << " overlap " << c.nOverlap;
}
class ExportSizes : public ExportDialogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ExportSizes, ShowPixelsAndLength)
{
    const SizeCase& c = GetParam();
    // Replaces the Inches set by the fixture; it has to come before Run, as the labels are read
    // from the first preview on.
    theApp.m_settings.m_strUnits = c.pszUnits;
    m_pView->FindObject("Disc 1")->Width(4625);
    Choices(2, 0, c.nResolution, 0, c.nOverlap);
    CString strPixels, strLength;
    Run({WhenPreviewShown([&] {
        m_pDlg->m_lblPixels.GetWindowText(strPixels);
        m_pDlg->m_lblLength.GetWindowText(strLength);
        Press(IDCANCEL);
    })});
    EXPECT_EQ(CString(c.pszPixels), strPixels);
    EXPECT_EQ(CString(c.pszLength), strLength);
}

// The length is worked out from the whole pixels, not from the design: 1447 / 300 is 4.823 inches,
// though the disc with overlap is 4.825. In millimeters that is 122.5. Overlap 3 adds 150 on both
// sides: 4925 at 600 dpi is 2955 pixels, or 125.1 mm.
INSTANTIATE_TEST_SUITE_P(Units, ExportSizes, ::testing::Values(
    SizeCase{"Inches", 1, 2, "1447 x 1447 pixels ", "4.823 x 4.823 inches"},
    SizeCase{"Millimeters", 1, 2, "1447 x 1447 pixels ", "122.5 x 122.5 millimeters"},
    SizeCase{"Inches", 0, 0, "693 x 693 pixels ", "4.620 x 4.620 inches"},
    SizeCase{"Millimeters", 2, 3, "2955 x 2955 pixels ", "125.1 x 125.1 millimeters"}),
    [](const auto& info) {
        const SizeCase& c = info.param;
        return std::string(c.pszUnits) + std::to_string(c.nResolution) + "o" + std::to_string(c.nOverlap);
    });

// For tools/screenshots.sh: the dialog with the preview of a front cover, then during its
// export at 600 dpi; a file named by VINTRELLO_SCREENSHOT_SIGNAL + ".preview" or ".export"
// says when each is on screen, and each is held for VINTRELLO_SCREENSHOT_HOLD_MS.
TEST_F(ExportDialogTest, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    const char* signal = std::getenv("VINTRELLO_SCREENSHOT_SIGNAL");
    // Both variables are needed; in an ordinary run the test ends here as skipped.
    if (!hold || !signal) GTEST_SKIP() << "only for tools/screenshots.sh";
    const int ms = std::atoi(hold);
    ScreenshotResources resources;
    theApp.BuildLookupTables();

    CRichChild* pFront = m_pView->FindObject("Front Cover");
    const char* photo = std::getenv("VINTRELLO_SCREENSHOT_PHOTO");
    CRichChild* p = AddItem("Photo", "Image", "Front Cover", pFront->Left(), pFront->Top(), pFront->Width(),
                            pFront->Height());
    // The type must match the file: a photo from the environment is read as JPEG, the fixture as
    // PNG. The temporary string from FixturePath lives until the end of this statement, long
    // enough for the constructor.
    p->m_pImage = std::make_shared<CxImage>(photo ? photo : FixturePath("quad.png").c_str(),
                                            photo ? IMAGE_JPG : IMAGE_PNG);
    p->m_nHue = 40;
    TextObjectSpec title;
    title.rc = CRect(300, 400, 4400, 1200);
    title.strText = std::string("Songs of the Long Evening") + TEXT_END_MARK;
    title.nHeight = 260;
    title.nWeight = 700;
    title.cr = 0xFFFFFF;
    title.pszAlignment = "Center";
    AddTextObject(*m_pView, title);

    // Processes events while it waits, where a plain sleep would leave the window unpainted.
    auto holdFor = [](int nMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < nMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    Choices(0, 3, 2, 3, 2);
    CFileDialog::QueueAnswerForTesting(IDOK, m_out.File("cover.tif").c_str());
    // The preview gets 300 ms to be painted before its signal file appears. The hold counts
    // towards the 30 seconds of Run, so hold and export together must stay below that. The second
    // step takes dots in the window title as the sign that the export is under way.
    Run({WhenPreviewShown([&] {
             holdFor(300);
             std::ofstream(std::string(signal) + ".preview") << "shown\n";
             holdFor(ms);
             Press(IDOK);
         }),
         {[this] { CString s; m_pDlg->GetWindowText(s); return s.Find("...") >= 0; },
          [&] { std::ofstream(std::string(signal) + ".export") << "shown\n"; }}});
}

} // namespace
