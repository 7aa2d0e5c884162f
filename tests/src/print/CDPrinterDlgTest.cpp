// The CD Printer Properties dialog on the CUPS test queues: its printer and tray lists, the
// plain and reminder forms, and what it stores.
#include "src/print/CDPrinterDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/print/Printers.h"
#include "tests/support/CupsQueues.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The tests rely on what each queue offers: kPdf has no trays to list, kTrays has three with
// different names, and kTwins has two that are both called "Tray" but have different bins.
const char* const kPdf = "VintrelloPDF";
const char* const kTrays = "VintrelloTrays";
const char* const kTwins = "VintrelloTwinTrays";

// theApp with a fresh settings folder and printers from the test queues, put back afterwards.
class CDPrinterDialog : public ::testing::Test
{
protected:
    // The initializer list copies the old values before the body changes them. The destructor puts
    // these same three back, so a test that changes other state in theApp must restore it itself.
    CDPrinterDialog()
        : m_oldFolder(theApp.m_strSettingsFolder), m_oldSettings(theApp.m_settings), m_bOldNoPrinter(theApp.m_bNoPrinter)
    {
        theApp.FreePrinterHandles();
        theApp.m_strSettingsFolder = m_dir.Path().c_str();
        TakeLastErrorShown();
    }
    // The hook set by the last Run refers to that call's arguments, so it must not outlive the
    // test. The temporary folder is a member and goes only after this body, when theApp no longer
    // points to it.
    ~CDPrinterDialog() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        theApp.FreePrinterHandles();
        theApp.m_strSettingsFolder = m_oldFolder;
        theApp.m_settings = m_oldSettings;
        theApp.m_bNoPrinter = m_bOldNoPrinter;
    }
    static bool HaveQueues() { return HaveCupsQueues({kPdf, kTrays, kTwins}); }
    // The 1 selects the disc printer, the one whose handles DiscSource() reads and whose name
    // GetPrinterName(1) returns.
    void UseDiscPrinter(const char* pszName)
    {
        theApp.LoadPrinterSettings();
        theApp.SetPrinterByName(pszName, 1);
    }
    // Runs the dialog; the look runs while it is open, then the dialog ends with nButton.
    INT_PTR Run(BYTE bReminder, std::function<void(CCDPrinterDlg&)> look, int nButton = IDCANCEL)
    {
        // DoModal blocks, so all work on the open dialog has to happen in this hook.
        CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
            auto* p = dynamic_cast<CCDPrinterDlg*>(pDlg);
            // Another kind of dialog skips the look but still gets the button below.
            if (p && look) look(*p);
            // This acts like a press of the button and ends the modal loop, so DoModal returns and
            // the test goes on.
            pDlg->SendMessage(WM_COMMAND, nButton, 0);
        });
        CCDPrinterDlg dlg;
        dlg.m_bReminder = bReminder;
        return dlg.DoModal();
    }
    static std::vector<std::string> Entries(CComboBox& combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            out.push_back(s.GetString());
        }
        return out;
    }
    static short DiscSource()
    {
        // The source is copied out before the unlock, and -1 stands for a handle that can't be
        // locked.
        const DEVMODE* p = (const DEVMODE*)GlobalLock(theApp.m_hDiscDevMode);
        const short n = p ? p->dmDefaultSource : -1;
        GlobalUnlock(theApp.m_hDiscDevMode);
        return n;
    }

    TempDir m_dir;
    CString m_oldFolder;
    CSettings m_oldSettings;
    BYTE m_bOldNoPrinter;
};

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper and the test would run on.
#define REQUIRE_QUEUES()                                                                   \
    if (!HaveQueues())                                                                     \
        GTEST_SKIP() << "no CUPS scheduler with the test queues; run eval \"$(tools/cups-test-server.sh)\" first"

TEST_F(CDPrinterDialog, ListsTheTraysTrimmedEachWithItsBinAndSelectsTheCurrentOne)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kTrays);
    CStringArray names;
    CWordArray bins;
    // The bins are asked for without the dialog, to have something independent to compare its item
    // data with. The count is asserted because the loop below indexes bins up to 2.
    ASSERT_TRUE(theApp.GetPaperBins(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, names, bins));
    ASSERT_EQ(3, bins.GetSize());
    Run(0, [&](CCDPrinterDlg& d) {
        CString str;
        d.m_comboPrinter.GetLBText(d.m_comboPrinter.GetCurSel(), str);
        EXPECT_STREQ(kTrays, str.GetString());
        EXPECT_EQ((std::vector<std::string>{"Upper Tray", "Lower Tray", "CD Tray"}), Entries(d.m_comboTray));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bins[i], d.m_comboTray.GetItemData(i)) << i;
        EXPECT_TRUE(d.m_comboTray.IsWindowVisible());
        // A failed ASSERT here leaves only the lambda, so Run still closes the dialog.
        ASSERT_NE(CB_ERR, d.m_comboTray.GetCurSel());
        // dmDefaultSource is a signed short. The cast to WORD stops sign extension: a bin of
        // 0x8000 reads as -32768 and must compare as 32768, not as a huge DWORD_PTR.
        EXPECT_EQ((DWORD_PTR)(WORD)DiscSource(), d.m_comboTray.GetItemData(d.m_comboTray.GetCurSel()));
    });
}

TEST_F(CDPrinterDialog, TraysOfOneNameKeepTheirOwnBins)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kTwins);
    CStringArray names;
    CWordArray bins;
    ASSERT_TRUE(theApp.GetPaperBins(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, names, bins));
    ASSERT_EQ(2, bins.GetSize());
    // With equal bins the checks below could not tell the two entries apart.
    ASSERT_NE(bins[0], bins[1]);
    Run(0, [&](CCDPrinterDlg& d) {
        EXPECT_EQ((std::vector<std::string>{"Tray", "Tray"}), Entries(d.m_comboTray));
        EXPECT_EQ(bins[0], d.m_comboTray.GetItemData(0));
        EXPECT_EQ(bins[1], d.m_comboTray.GetItemData(1));
        // The driver's default is the second: the entry of that bin is chosen, not the first of its name.
        EXPECT_EQ((DWORD_PTR)(WORD)DiscSource(), d.m_comboTray.GetItemData(d.m_comboTray.GetCurSel()));
        // Choosing the first stores its own bin in printerCD.ini.
        d.m_comboTray.SetCurSel(0);
        // SetCurSel sends no notification, so the test sends the CBN_SELCHANGE that a user's
        // choice would cause.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDPRINTER_TRAY, CBN_SELCHANGE), (LPARAM)d.m_comboTray.GetSafeHwnd());
        EXPECT_EQ(bins[0], (WORD)DiscSource());
    });
    // Run ended with Cancel, yet the choice must last. Freeing the handles first makes the last
    // check read what was stored, not what was still in memory.
    theApp.FreePrinterHandles();
    theApp.PrinterIniFile(nullptr, nullptr, 1);
    EXPECT_EQ(bins[0], (WORD)DiscSource());
}

// An nSource of 0 leaves the printer's own default source in place; another value overwrites it
// before the dialog opens.
struct HiddenCase { const char* pszPrinter; short nSource; const char* pszWhy; };
// GoogleTest finds this by argument type and prints the reason instead of the raw bytes of the
// struct.
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.pszWhy; }
class TrayListHidden : public CDPrinterDialog, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(TrayListHidden, WhenThereIsNoTrayToChoose)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(GetParam().pszPrinter);
    if (GetParam().nSource) {
        DEVMODE* p = (DEVMODE*)GlobalLock(theApp.m_hDiscDevMode);
        p->dmDefaultSource = GetParam().nSource;
        GlobalUnlock(theApp.m_hDiscDevMode);
    }
    Run(0, [&](CCDPrinterDlg& d) {
        EXPECT_FALSE(d.m_comboTray.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_CDPRINTER_TRAY_GROUP)->IsWindowVisible());
        EXPECT_TRUE(d.m_comboPrinter.IsWindowVisible());
    });
}

// The suffix of a test name must be unique and may not hold spaces, so it is derived from nSource
// and not from pszWhy: 0 gives "NoTrays", 999 gives "UnknownSource".
INSTANTIATE_TEST_SUITE_P(Printers, TrayListHidden, ::testing::Values(
    HiddenCase{kPdf, 0, "no trays"},
    HiddenCase{kTrays, 999, "a source that no tray has"}),
    [](const auto& info) { return std::string(info.param.nSource ? "UnknownSource" : "NoTrays"); });

TEST_F(CDPrinterDialog, ThePlainFormHidesTheReminderAndSaysOK)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kTrays);
    CRect rcReminder, rcPlain;
    // The reminder form is opened first only to measure its height for the comparison at the end.
    Run(1, [&](CCDPrinterDlg& d) {
        EXPECT_TRUE(d.m_chkDontShow.IsWindowVisible());
        d.GetWindowRect(&rcReminder);
    });
    Run(0, [&](CCDPrinterDlg& d) {
        EXPECT_FALSE(d.m_chkDontShow.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_CDPRINTER_NOTE1)->IsWindowVisible());
        CString str;
        d.m_btnOK.GetWindowText(str);
        EXPECT_EQ("OK", str);
        CRect rcGroup, rcClient, rcOK;
        // GetWindowRect gives screen coordinates, so both rectangles are converted before they are
        // compared with client positions. The plain form keeps 14 pixels above the group and below
        // OK: if OK ends at 200, the client area ends at 214.
        d.GetDlgItem(IDC_CDPRINTER_GROUP)->GetWindowRect(&rcGroup);
        d.ScreenToClient(&rcGroup);
        EXPECT_EQ(14, rcGroup.top);
        d.m_btnOK.GetWindowRect(&rcOK);
        d.ScreenToClient(&rcOK);
        d.GetClientRect(&rcClient);
        EXPECT_EQ(rcOK.bottom + 14, rcClient.bottom);
        d.GetWindowRect(&rcPlain);
    });
    EXPECT_LT(rcPlain.Height(), rcReminder.Height());
}

TEST_F(CDPrinterDialog, AReminderCancelledWithItsBoxTickedStaysOffAfterASettingsRoundTrip)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kTrays);
    theApp.m_settings.m_bHelpCDPrinter = 1;
    EXPECT_EQ(IDCANCEL, Run(1, [&](CCDPrinterDlg& d) { d.m_chkDontShow.SetCheck(BST_CHECKED); }));
    EXPECT_EQ(0, theApp.m_settings.m_bHelpCDPrinter);
    ASSERT_TRUE(theApp.m_settings.WriteToFolder(theApp.m_strSettingsFolder));
    // Fresh settings replace those in memory, so the value checked below has passed through the
    // folder.
    theApp.m_settings = CSettings();
    ASSERT_TRUE(theApp.m_settings.ReadFromFolder(theApp.m_strSettingsFolder));
    EXPECT_EQ(0, theApp.m_settings.m_bHelpCDPrinter);
}

TEST_F(CDPrinterDialog, ATickedBoxInThePlainFormChangesNothing)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kTrays);
    theApp.m_settings.m_bHelpCDPrinter = 1;
    // The box is hidden in this form but can still be ticked by code. OK is used so that the
    // dialog has its full chance to store it.
    EXPECT_EQ(IDOK, Run(0, [&](CCDPrinterDlg& d) { d.m_chkDontShow.SetCheck(BST_CHECKED); }, IDOK));
    EXPECT_EQ(1, theApp.m_settings.m_bHelpCDPrinter);
}

TEST_F(CDPrinterDialog, ChoosingAPrinterStoresItAtOnce)
{
    REQUIRE_QUEUES();
    UseDiscPrinter(kPdf);
    Run(0, [&](CCDPrinterDlg& d) {
        // The search starts at the top (-1) and matches the whole name, so a queue whose name
        // merely begins the same is not picked.
        d.m_comboPrinter.SetCurSel(d.m_comboPrinter.FindStringExact(-1, kTrays));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDPRINTER, CBN_SELCHANGE), (LPARAM)d.m_comboPrinter.GetSafeHwnd());
        // Checked while the dialog is still open, which shows that the choice itself stores the
        // printer and not the closing button.
        EXPECT_EQ(CString(kTrays), theApp.GetPrinterName(1));
    });
    theApp.FreePrinterHandles();
    theApp.PrinterIniFile(nullptr, nullptr, 1);
    EXPECT_EQ(CString(kTrays), theApp.GetPrinterName(1));
}

} // namespace

namespace {

// Holds the dialog on screen for tools/screenshots.sh: the form named by
// VINTRELLO_SCREENSHOT_FORM ("reminder" or "plain"), with the skin and icons of the start-up.
TEST_F(CDPrinterDialog, HoldsForAScreenshot)
{
    const char* hold = std::getenv("VINTRELLO_SCREENSHOT_HOLD_MS");
    const char* form = std::getenv("VINTRELLO_SCREENSHOT_FORM");
    // Both variables are needed, so an ordinary test run never stops here to wait.
    if (!hold || !form) GTEST_SKIP() << "only for tools/screenshots.sh";
    REQUIRE_QUEUES();
    UseDiscPrinter(kTrays);
    const int ms = std::atoi(hold);
    CBitmap icons;
    // The list is filled only while it is empty, so icons loaded earlier are not added twice.
    // Magenta, RGB(255, 0, 255), becomes the transparent colour.
    if (icons.LoadBitmap(IDB_ICONS16) && theApp.m_imageList16.GetImageCount() == 0 &&
        theApp.m_imageList16.Create(16, 16, ILC_COLOR24 | ILC_MASK, 26, 0))
        theApp.m_imageList16.Add(&icons, RGB(255, 0, 255));
    CDC skin;
    skin.CreateCompatibleDC(nullptr);
    CBitmap pattern;
    // pOld stays null if the bitmap can't be loaded, and the clean-up at the end then has nothing
    // to select back.
    CBitmap* pOld = pattern.LoadBitmap(IDB_SKIN1) ? skin.SelectObject(&pattern) : nullptr;
    theApp.m_pSkinDC1 = &skin;
    // Any form name other than "reminder" shows the plain form. The loop keeps handling events so
    // that the dialog paints while it is held: with 3000 it stays about three seconds, then Run
    // cancels it. Text that is no number gives 0 and closes it at once.
    Run(std::string(form) == "reminder", [ms](CCDPrinterDlg&) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    // The fixture does not restore this pointer, and skin is a local, so it must be cleared here.
    // The pattern is then deselected because it is destroyed before skin, having been declared
    // after it.
    theApp.m_pSkinDC1 = nullptr;
    if (pOld) skin.SelectObject(pOld);
}

} // namespace
