// The application object: its real start-up and shut-down in a fresh home folder (splash,
// hidden main frame, settings read, a new document, settings.ini written), the idle work one
// item per call, the interface font for the screen, and the colour tables.
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/NembraDoc.h"
#include "src/model/RichChild.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "platform/base/File.h"
#include "platform/base/Registry.h"
#include "platform/base/ResourceDir.h"
#include "platform/gdi/FontFamily.h"
#include "platform/window/Dialog.h"
#include "tests/support/ScopedEnv.h"
#include "platform/window/Resource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ApplicationRun.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

TEST_F(ApplicationRun, StartsHiddenBehindTheSplashThenShowsTheFrameAndWritesSettingsAtExit)
{
    ASSERT_FALSE(std::filesystem::exists(SettingsFile()));
    Start();
    EXPECT_EQ(1, theApp.m_bFirstRun);
    EXPECT_EQ(CString(m_home.Path().c_str()) + "/.config/Quorvik Software/Vintrello", theApp.m_strSettingsFolder);
    // The help file is named after the executable and sits beside it.
    EXPECT_EQ(AfxGetProgramFolder() + "/" + AfxGetProgramName() + ".chm", theApp.m_pszHelpFilePath);
    // A current system answers as NT 6, so the labels default to the documents folder.
    EXPECT_EQ(CString(m_home.Path().c_str()) + "/Documents/My Labels", theApp.GetDefaultLabelsFolder());
    ASSERT_NE(nullptr, theApp.m_splash.m_hWnd);
    EXPECT_TRUE(theApp.m_splash.IsWindowVisible());
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, pFrame->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_NE(0u, theApp.m_cfObject);
    EXPECT_EQ(26, theApp.m_imageList16.GetImageCount());
    EXPECT_TRUE(theApp.m_imgGripper.IsValid());
    EXPECT_EQ(0, theApp.m_imgGripper.GetTransIndex());
    EXPECT_EQ(RGB(0xFF, 0x00, 0xFF), theApp.m_imgGripper.GetTransColor());

    // The splash window hides itself; the view's timer then destroys it and shows the frame.
    ASSERT_TRUE(PumpUntil([&] { return pFrame->IsWindowVisible(); }, 6000));
    EXPECT_EQ(nullptr, theApp.m_splash.m_hWnd);
    EXPECT_TRUE(pView->m_bPaintEnabled);

    theApp.m_settings.m_strLastOpenFolder = "/srv/designs";
    Stop();
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_GT(theApp.m_settings.m_wpMainFrame.rcNormalPosition.right, 0);
    EXPECT_TRUE(TakeLastErrorShown().IsEmpty());
    EXPECT_TRUE(m_boxes.empty());

    // The second start reads what the first one wrote.
    theApp.m_settings = CSettings();
    Start();
    EXPECT_EQ(0, theApp.m_bFirstRun);
    EXPECT_EQ("/srv/designs", theApp.m_settings.m_strLastOpenFolder);
    Stop();
}

// settings.ini at exit: a write that fails (a full disk) shows "Error 922" and keeps the old
// file byte for byte; a folder that cannot be made at all is passed over without a word.
TEST_F(ApplicationRun, ExitTellsAFailedSettingsWriteAndKeepsTheOldFile)
{
    Start();
    Stop();
    const std::vector<uint8_t> before = ReadFileBytes(SettingsFile());
    ASSERT_FALSE(before.empty());

    Start();
    theApp.m_settings.m_strLastOpenFolder = "/srv/changed";
    CloseMainWindow();
    m_boxes.clear();
    CAtomicFile::FailWritesAfterForTesting(10);
    EXPECT_EQ(0, theApp.ExitInstance());
    CAtomicFile::FailWritesAfterForTesting(-1);
    EXPECT_EQ((std::vector<CString>{"Error 922"}), m_boxes);
    EXPECT_EQ(before, ReadFileBytes(SettingsFile()));
    int nFiles = 0;
    for (auto& e : std::filesystem::directory_iterator(theApp.m_strSettingsFolder.Std())) {
        nFiles += e.path().filename().string().rfind("settings.ini", 0) == 0;
    }
    EXPECT_EQ(1, nFiles);   // no temporary file beside it
    theApp.ExitInstance();  // the rest of the shut-down, with room on the disk again
    EXPECT_NE(before, ReadFileBytes(SettingsFile()));

    Start();
    CloseMainWindow();
    m_boxes.clear();
    TakeLastErrorShown();
    const CString strFolder = theApp.m_strSettingsFolder;
    WriteFileBytes(m_home.File("plain"), {'x'});
    theApp.m_strSettingsFolder = m_home.File("plain/settings").c_str();
    EXPECT_EQ(0, theApp.ExitInstance());
    theApp.m_strSettingsFolder = strFolder;
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ("", TakeLastErrorShown());
}

TEST_F(ApplicationRun, IdleWorkDoesOneItemPerCallInItsOrder)
{
    Start();
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    // Two parts on different sheets and a text being edited.
    auto* pFront = new CRichChild;
    pFront->m_strName = "Front Cover"; pFront->m_strType = "Cover"; pFront->m_strPage = "2";
    auto* pBack = new CRichChild;
    pBack->m_strName = "Back Cover"; pBack->m_strType = "Cover"; pBack->m_strPage = "3";
    auto* pText = new CRichChild;
    pText->m_strName = "Text"; pText->m_strType = "Text"; pText->m_strPage = "2";
    pView->m_arrObjects.Add(pFront);
    pView->m_arrObjects.Add(pBack);
    pView->m_arrObjects.Add(pText);
    pView->m_strCurPage = "2";
    pView->m_arrSelection = {(int)pView->m_arrObjects.GetSize() - 1};
    pView->m_wndObjectEditor.SetSelection(0, 0);

    theApp.m_strPendingInput = "ab";
    theApp.m_bPendingRelayout = 1;
    theApp.m_bRepaintParts = 1;
    int nRepaints = pView->m_nRepaintCount;

    EXPECT_TRUE(theApp.OnIdle(0));                      // 1: the typed text, as one step
    EXPECT_EQ(nRepaints + 1, pView->m_nRepaintCount);  // the text is shown with its characters
    nRepaints = pView->m_nRepaintCount;
    EXPECT_TRUE(theApp.m_strPendingInput.IsEmpty());
    ASSERT_EQ(2, pText->m_arrText.GetSize());
    EXPECT_EQ("a", pText->m_arrText[0]);
    EXPECT_EQ("b", pText->m_arrText[1]);
    EXPECT_FALSE(pView->IsUndoRecordOpen());
    EXPECT_EQ(1, theApp.m_bPendingRelayout);
    EXPECT_EQ(1, theApp.m_bRepaintParts);

    EXPECT_TRUE(theApp.OnIdle(1));                      // 2: the re-layout of the edited text
    EXPECT_EQ(0, theApp.m_bPendingRelayout);
    EXPECT_EQ(1, theApp.m_bRepaintParts);
    EXPECT_EQ(nRepaints + 1, pView->m_nRepaintCount);
    nRepaints = pView->m_nRepaintCount;

    theApp.OnIdle(2);                                   // 3: the parts of the current sheet only
    EXPECT_EQ(0, theApp.m_bRepaintParts);
    EXPECT_EQ(nRepaints + 1, pView->m_nRepaintCount);
    EXPECT_TRUE(pView->m_bWaitCursor);

    // Nothing left: the framework's own idle work, which ends its pass.
    EXPECT_TRUE(theApp.OnIdle(0));
    EXPECT_FALSE(theApp.OnIdle(1));
    pView->m_arrSelection.clear();
    // The typed text changed the design; closing asks nothing of a design left unchanged.
    pView->GetDocument()->SetModifiedFlag(FALSE);
    Stop();
}

TEST_F(ApplicationRun, TypedCharactersGoOnlyIntoATextOrATrackList)
{
    Start();
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    auto* pPicture = new CRichChild;
    pPicture->m_strName = "Picture"; pPicture->m_strType = "Image"; pPicture->m_strPage = "2";
    pView->m_arrObjects.Add(pPicture);
    pView->m_arrSelection = {(int)pView->m_arrObjects.GetSize() - 1};
    const INT_PTR nSteps = pView->m_arrUndo.GetSize();
    theApp.m_strPendingInput = "ab";
    EXPECT_TRUE(theApp.OnIdle(0));
    EXPECT_TRUE(theApp.m_strPendingInput.IsEmpty());      // taken, and dropped
    EXPECT_EQ(0, pPicture->m_arrText.GetSize());
    EXPECT_EQ(nSteps, pView->m_arrUndo.GetSize());
    EXPECT_FALSE(pView->IsUndoRecordOpen());
    pView->m_arrSelection.clear();
    Stop();
}

TEST_F(ApplicationRun, SavingThePaperPrintersFileRepaintsTheDesignAndTheDiscPrintersDoesNot)
{
    Start();
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    HGLOBAL hMode = GlobalAlloc(GHND, 40), hNames = GlobalAlloc(GHND, 20);
    const int nRepaints = pView->m_nRepaintCount;
    theApp.PrinterIniFile(hMode, hNames, 1);
    EXPECT_EQ(nRepaints, pView->m_nRepaintCount);
    theApp.PrinterIniFile(hMode, hNames, 0);
    EXPECT_EQ(nRepaints + 1, pView->m_nRepaintCount);
    EXPECT_TRUE(std::filesystem::exists(theApp.m_strSettingsFolder.Std() + "/printer.ini"));
    GlobalFree(hMode);
    GlobalFree(hNames);
    Stop();
}

TEST_F(ApplicationRun, OpeningByPathReadsTheDesignIntoTheViewAsItIs)
{
    Start();
    HoldSplash();
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, pFrame->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    const std::string path = m_home.Path() + "/Reopened.vnt";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        ASSERT_TRUE(pDoc->WriteDesign(file));
    }
    ASSERT_TRUE(pDoc->OpenDesignFile(path.c_str()));
    const CSize total = pView->GetTotalSize();
    ASSERT_NE(CSize(0, 0), total);

    // The recent-file list and the shell open by path: the design is read into the same
    // document and the view keeps the scroll area that showing its part gives it (the
    // framework's first update would set it back to nothing).
    EXPECT_EQ(pDoc, theApp.OpenDocumentFile(path.c_str()));
    EXPECT_EQ(CString(path.c_str()), pDoc->GetPathName());
    EXPECT_EQ(total, pView->GetTotalSize());
    EXPECT_FALSE(pFrame->IsWindowVisible());            // still behind the splash window

    // A file that is not there is told and is a failure the list can act on.
    int nBoxes = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) { nBoxes++; pDlg->EndDialog(1); });
    EXPECT_EQ(nullptr, theApp.OpenDocumentFile((m_home.Path() + "/Gone.vnt").c_str()));
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_EQ(1, nBoxes);
    EXPECT_EQ(CString(path.c_str()), pDoc->GetPathName());
    Stop();
}

TEST_F(ApplicationRun, OpeningByPathOffersUnsavedChangesThenReadsTheDesign)
{
    Start();
    HoldSplash();
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, pFrame->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    const CString strDefault = (m_home.Path() + "/Default1.vnt").c_str();
    {
        CFile file;
        ASSERT_TRUE(file.Open(strDefault, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        ASSERT_TRUE(pDoc->WriteDesign(file));
    }
    int nBoxes = 0, nAnswer = 1;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) { nBoxes++; pDlg->EndDialog(nAnswer); });
    // A default design opened from the recent-file list reads as one: sample fields, and the
    // title that makes Save ask for a new name, which no later path setting undoes.
    EXPECT_EQ(pDoc, theApp.OpenDocumentFile(strDefault));
    EXPECT_EQ(CString("Untitled.vnt"), pDoc->GetTitle());
    EXPECT_EQ(0, nBoxes);
    // Unsaved changes are offered for saving first: Cancel keeps them, No lets the design go.
    pDoc->SetModifiedFlag(TRUE);
    pDoc->SetTitle("Changed.vnt");
    nAnswer = 3;
    EXPECT_EQ(pDoc, theApp.OpenDocumentFile(strDefault));
    EXPECT_EQ(1, nBoxes);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(CString("Changed.vnt"), pDoc->GetTitle());
    nAnswer = 2;
    EXPECT_EQ(pDoc, theApp.OpenDocumentFile(strDefault));
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_EQ(2, nBoxes);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(CString("Untitled.vnt"), pDoc->GetTitle());
    Stop();
}

TEST_F(ApplicationRun, OpeningADesignByPathTwiceScrollsItsCurrentPartBothTimes)
{
    Start();
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    CNembraDoc* pDoc = DYNAMIC_DOWNCAST(CNembraDoc, pView->GetDocument());
    ASSERT_NE(nullptr, pDoc);
    const std::string path = m_home.Path() + "/Twice.vnt";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        ASSERT_TRUE(pDoc->WriteDesign(file));
    }
    for (int nOpen = 1; nOpen <= 2; ++nOpen) {
        SCOPED_TRACE(nOpen);
        ASSERT_EQ(pDoc, theApp.OpenDocumentFile(path.c_str()));
        // The sheet of the current part at the view's zoom, with the margins around it.
        const CRect rcSheet = pView->LabelRectToClient(pView->m_rcPage, TRUE, FALSE);
        ASSERT_GT(rcSheet.Width(), 0);
        EXPECT_EQ(CSize(rcSheet.Width() + 34, rcSheet.Height() + 34), pView->GetTotalSize());
    }
    Stop();
}

// Runs a test in another working folder and goes back to the old one.
class ScopedWorkingFolder
{
public:
    explicit ScopedWorkingFolder(const std::string& path) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

TEST_F(ApplicationRun, TheFirstStartMakesTheLabelsFolder)
{
    const std::string labels = m_home.Path() + "/Documents/My Labels";
    ASSERT_FALSE(std::filesystem::exists(m_home.Path() + "/Documents"));
    // Whatever stands beside the program stays as it is: an installed copy is read-only.
    const std::filesystem::path beside = std::filesystem::path(AfxGetProgramFolder().Std()) / "Default1.vnt";
    std::error_code ec;
    const auto besideBefore = std::filesystem::last_write_time(beside, ec);
    const bool bBesideBefore = !ec;
    const mode_t oldMask = umask(022);
    Start();
    umask(oldMask);
    EXPECT_EQ(1, theApp.m_bFirstRun);
    EXPECT_EQ(CString(labels.c_str()), theApp.m_settings.m_strLabelsFolder);
    // Made with its parents, as an installer makes it, with the user's file mask.
    ASSERT_TRUE(std::filesystem::is_directory(labels));
    EXPECT_EQ(std::filesystem::perms(0755),
              std::filesystem::status(labels).permissions() & std::filesystem::perms::mask);
    // With none beside the program to open, the blank default design is written there, and
    // nowhere else.
    if (!bBesideBefore) {
        EXPECT_TRUE(std::filesystem::exists(labels + "/Default1.vnt"));
    }
    const auto besideAfter = std::filesystem::last_write_time(beside, ec);
    EXPECT_EQ(bBesideBefore, !ec) << beside;
    if (bBesideBefore && !ec) {
        EXPECT_TRUE(besideBefore == besideAfter) << beside;
    }
    Stop();

    // A later start with usable settings leaves the folders alone: one removed stays removed.
    std::filesystem::remove_all(labels);
    theApp.m_settings = CSettings();
    Start();
    EXPECT_EQ(0, theApp.m_bFirstRun);
    EXPECT_EQ(CString(labels.c_str()), theApp.m_settings.m_strLabelsFolder);
    EXPECT_FALSE(std::filesystem::exists(labels));
    Stop();
}

TEST_F(ApplicationRun, AFolderImportedFromAnEarlierInstallationIsCheckedToo)
{
    // An earlier installation's key in the system profile, naming a relative picture folder.
    const std::string system = m_home.Path() + "/etc-xdg/vintrello";
    std::filesystem::create_directories(system);
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvik\\Vintrello]\n"
                             "\"BrowseDefaultPath\"=\"Pictures\"\n\"Units\"=\"Millimeters\"\n";
    WriteFileBytes(system + "/registry.reg", std::vector<uint8_t>(text.begin(), text.end()));
    Start();
    EXPECT_EQ(0, theApp.m_bFirstRun);
    EXPECT_EQ("Millimeters", theApp.m_settings.m_strUnits);
    EXPECT_EQ(theApp.m_strInstallFolder + "/Backgrounds", theApp.m_settings.m_strBrowseDefaultPath);
    EXPECT_TRUE(std::filesystem::is_directory(m_home.Path() + "/Documents/My Labels"));
    Stop();
}

// The damaged settings.ini files of tests/fixtures/settings, each the only change to a home.
class DamagedSettingsStart : public ApplicationRun, public ::testing::WithParamInterface<const char*> {};
TEST_P(DamagedSettingsStart, StartsInASaneWindowWithTheDefaultFolders)
{
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    WriteFileBytes(SettingsFile(), ReadFileBytes(FixturePath(std::string("settings/") + GetParam())));
    TempDir work;
    const std::string labels = m_home.Path() + "/Documents/My Labels";
    int nDialogs = 0;           // "Error saving the default file." and the like
    struct ModalHook {
        explicit ModalHook(std::function<void(CDialog*)> f) { CDialog::SetModalHookForTesting(std::move(f)); }
        ~ModalHook() { CDialog::SetModalHookForTesting(nullptr); }
    } hook([&](CDialog* pDlg) { nDialogs++; pDlg->EndDialog(IDOK); });
    CMainFrame* pFrame = nullptr;
    {
        ScopedWorkingFolder cwd(work.Path());
        Start();
        EXPECT_EQ(0, theApp.m_bFirstRun);
        const CSettings& s = theApp.m_settings;
        EXPECT_EQ(CString(labels.c_str()), s.m_strLabelsFolder);
        EXPECT_TRUE(CSettings::IsUsableFolder(s.m_strBrowseDefaultPath)) << s.m_strBrowseDefaultPath.Std();
        for (const CString* p : {&s.m_strLastSaveFolder, &s.m_strLastOpenFolder, &s.m_strInsertImageFolder,
                                 &s.m_strExportFolder})
            EXPECT_TRUE(p->IsEmpty() || CSettings::IsUsableFolder(*p)) << p->Std();
        EXPECT_TRUE(std::filesystem::is_directory(labels));

        pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(PumpUntil([&] { return pFrame->IsWindowVisible(); }, 6000));
        PumpUntil([] { return false; }, 50);
        RECT rcWork;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
        CRect rc;
        pFrame->GetWindowRect(&rc);
        EXPECT_FALSE(rc.IsRectEmpty());
        EXPECT_TRUE(rc.left >= rcWork.left && rc.top >= rcWork.top && rc.right <= rcWork.right &&
                    rc.bottom <= rcWork.bottom)
            << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        EXPECT_FALSE(pFrame->IsIconic());
        Stop();
    }
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));     // nothing in the working folder
    EXPECT_EQ(0, nDialogs);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(TakeLastErrorShown().IsEmpty());
    // What goes back to the file is sane too.
    CSettings written;
    ASSERT_TRUE(written.ReadFromFolder(theApp.m_strSettingsFolder));
    EXPECT_EQ(CString(labels.c_str()), written.m_strLabelsFolder);
    RECT rcWork;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_TRUE(CSettings::PlacementFits(written.m_wpMainFrame, rcWork));
}
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedSettingsStart, ::testing::Values(
    "folders-relative.ini", "folders-empty.ini", "folders-dotdot.ini", "folders-nul.ini", "folders-control.ini",
    "placement-huge.ini", "placement-offscreen.ini", "placement-extreme.ini"),
    [](const auto& info) {
        std::string name = info.param;
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

struct DpiCase { int nDpi; float fScale; int nSize; };
void PrintTo(const DpiCase& c, std::ostream* os)
{
    *os << c.nDpi << " dpi: scale " << c.fScale << ", size " << c.nSize;
}
class InterfaceFont : public ::testing::TestWithParam<DpiCase> {};
TEST_P(InterfaceFont, FollowsTheScreenResolution)
{
    theApp.ChooseInterfaceFont(GetParam().nDpi);
    EXPECT_FLOAT_EQ(GetParam().fScale, theApp.m_fDpiScale);
    EXPECT_EQ(GetParam().nSize, theApp.m_nUIFontSize);
    if (!GdiFontFamilyExists("Microsoft Sans Serif")) {
        EXPECT_EQ("Arial", theApp.m_strUIFontName);
    }
    EXPECT_NE(nullptr, theApp.m_fontUI.m_hObject);
    EXPECT_NE(nullptr, theApp.m_fontUIScaled.m_hObject);
}
INSTANTIATE_TEST_SUITE_P(Screens, InterfaceFont, ::testing::Values(
    DpiCase{96, 1.0f, 85}, DpiCase{120, 0.8f, 68}, DpiCase{144, 96.0f / 144, 56}),
    [](const auto& info) { return "Dpi" + std::to_string(info.param.nDpi); });

// The profile is named for the program, so a new build reads the recent files and the
// imported settings of the earlier runs where they were left.
TEST(ProfileFiles, StayWhereEarlierRunsLeftThem)
{
    TempDir dir;
    ScopedEnv user("XDG_CONFIG_HOME", dir.File("config"));
    ScopedEnv system("XDG_CONFIG_DIRS", dir.File("xdg"));
    EXPECT_EQ(dir.File("config/vintrello/registry.reg"), std::string(RegUserHivePath()));
    std::filesystem::create_directories(dir.File("xdg/vintrello"));
    WriteFileBytes(dir.File("xdg/vintrello/registry.reg"), {'R', 'E', 'G', 'E', 'D', 'I', 'T', '4', '\n'});
    EXPECT_EQ(dir.File("xdg/vintrello/registry.reg"), std::string(RegMachineHivePath()));
}

TEST(ColourTables, MatchTheirGoldenValues)
{
    theApp.BuildLookupTables();
    const CNembraApp& a = theApp;
    struct { int k, v; } percent[] = {{0, 0}, {1, 0}, {51, 10}, {255, 50}, {509, 99}, {510, 100}};
    for (auto& p : percent) EXPECT_EQ(p.v, a.m_anPercentTable[p.k]) << p.k;
    EXPECT_EQ(0.0f, a.m_afSixtyOver[0]);
    EXPECT_EQ(60.0f, a.m_afSixtyOver[1]);
    EXPECT_EQ(8.571428298950195f, a.m_afSixtyOver[7]);
    EXPECT_EQ(0.23529411852359772f, a.m_afSixtyOver[255]);
    EXPECT_EQ(0.150514997831990597f, a.m_afSaturationCurve[2]);
    EXPECT_EQ(a.m_afSaturationCurve[2], a.m_afSaturationCurve[0]);
    EXPECT_EQ(a.m_afSaturationCurve[2], a.m_afSaturationCurve[1]);
    EXPECT_EQ(0.5f, a.m_afSaturationCurve[10]);
    EXPECT_EQ(1.0f, a.m_afSaturationCurve[100]);
    struct { int i, j, v; } sat[] = {{10, 0, 0}, {10, 150, 35}, {100, 200, 100}, {100, 0, 0}, {0, 200, 15},
                                     {1, 100, 1}, {50, 150, 92}, {50, 50, 7}};
    for (auto& s : sat) EXPECT_EQ(s.v, a.m_anSaturationTable[s.i][s.j]) << s.i << "," << s.j;
    struct { int j, v; } light[] = {{0, -255}, {1, -237}, {95, -11}, {100, 0}, {101, 2}, {105, 11},
                                    {199, 237}, {200, 255}};
    for (auto& l : light) EXPECT_EQ(l.v, a.m_anLightnessTable[l.j]) << l.j;
}

} // namespace
