// The two printers' settings of the application. The tests that need real printers use the
// queues of tools/cups-test-server.sh and are skipped without a CUPS scheduler.
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/base/File.h"
#include "platform/print/Printers.h"
#include "platform/window/ComboBox.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Both queues must be in the printer list, or HavePrinters returns false and the tests that begin
// with REQUIRE_PRINTERS are skipped.
const char* const kPdf = "VintrelloPDF";
const char* const kTrays = "VintrelloTrays";

// theApp with a fresh settings folder and no printer handles, put back afterwards.
class PrinterSettings : public ::testing::Test
{
protected:
    // The folder in use is copied in the initialiser, before the body replaces it. The old handles
    // are freed first so that no block from an earlier test looks like something read from the new
    // folder. Taking the last error here empties it, so a later check for "" or "Error 978" sees
    // this test's own messages.
    PrinterSettings() : m_oldFolder(theApp.m_strSettingsFolder)
    {
        theApp.FreePrinterHandles();
        theApp.m_strSettingsFolder = m_dir.Path().c_str();
        theApp.m_bNoPrinter = 0;
        theApp.m_rcPrintableA4 = CRect();
        theApp.m_rcPrintableLetter = CRect();
        TakeLastErrorShown();
    }
    // Runs before m_dir is destroyed, so theApp points back at its old folder by the time the
    // temporary one goes. It also frees blocks that a test put straight into the members of
    // theApp.
    ~PrinterSettings() override
    {
        theApp.FreePrinterHandles();
        theApp.m_strSettingsFolder = m_oldFolder;
    }

    // Adds one for each list entry that carries one of the two names and asks for exactly two, so
    // a queue listed twice also makes the tests skip.
    static bool HavePrinters()
    {
        if (!IsPrintServiceRunning()) return false;
        int nFound = 0;
        for (int i = 0; i < theApp.m_printerList.m_nCount; ++i) {
            CString name = theApp.m_printerList.GetPrinterName(i);
            nFound += name == kPdf || name == kTrays;
        }
        return nFound == 2;
    }

    // Copies the content of a global block so that two blocks can be compared by value. The lock
    // is released before returning, which keeps the block's lock count as it was.
    std::vector<BYTE> Bytes(HGLOBAL h)
    {
        const BYTE* p = (const BYTE*)GlobalLock(h);
        std::vector<BYTE> out(p, p + GlobalSize(h));
        GlobalUnlock(h);
        return out;
    }

    TempDir m_dir;
    CString m_oldFolder;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. It has to
// be in the test body itself, ahead of the first step that needs a queue.
#define REQUIRE_PRINTERS()                                                                 \
    if (!HavePrinters())                                                                   \
        GTEST_SKIP() << "no CUPS scheduler with the test queues; run eval \"$(tools/cups-test-server.sh)\" first"

} // namespace

TEST_F(PrinterSettings, AFileIsReadIntoBlocksOfItsOwnSizesAndWrittenBackByteForByte)
{
    // Null handles make PrinterIniFile read, handles make it write. The last argument picks the
    // printer: 1 is the disc printer with printerCD.ini, 0 the paper printer with printer.ini.
    const std::vector<uint8_t> golden = ReadFileBytes(FixturePath("printer/printer.ini"));
    WriteFileBytes(m_dir.File("printerCD.ini"), golden);
    theApp.PrinterIniFile(nullptr, nullptr, 1);
    EXPECT_EQ("", TakeLastErrorShown());
    ASSERT_NE(nullptr, theApp.m_hDiscDevMode);
    // The two sizes are the numbers on the first two lines of the file, so the blocks must be
    // exactly as long as the file says.
    EXPECT_EQ(700u, GlobalSize(theApp.m_hDiscDevMode));
    EXPECT_EQ(48u, GlobalSize(theApp.m_hDiscDevNames));
    EXPECT_EQ(99, Bytes(theApp.m_hDiscDevMode)[99]);
    EXPECT_EQ(nullptr, theApp.m_hPaperDevMode);         // the other printer is not touched
    EXPECT_EQ(kPdf, theApp.GetPrinterName(1));
    EXPECT_EQ("", theApp.GetPrinterName(0));

    // Without removing the copy first, a save that did nothing would still leave the golden bytes
    // in place and the comparison would pass.
    std::filesystem::remove(m_dir.File("printerCD.ini"));
    theApp.PrinterIniFile(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, 1);
    EXPECT_EQ(golden, ReadFileBytes(m_dir.File("printerCD.ini")));
}

// A save that cannot be written, as on a full disk: "Error 978", the old file keeps every
// byte, nothing is left beside it, and the blocks are unlocked again.
TEST_F(PrinterSettings, AFailedSaveKeepsTheOldFileAndIsTold)
{
    const std::vector<uint8_t> golden = ReadFileBytes(FixturePath("printer/printer.ini"));
    WriteFileBytes(m_dir.File("printerCD.ini"), golden);
    // These blocks stay the test's own: PrinterIniFile gets them as arguments and they are not put
    // into theApp, so the test frees them at its end.
    HGLOBAL hMode = GlobalAlloc(GHND, 40), hNames = GlobalAlloc(GHND, 20);
    // The limit is static and stays in force until -1 lifts it. That is done straight after the
    // save, before the checks, so that later writes are not hit by it.
    CAtomicFile::FailWritesAfterForTesting(8);
    theApp.PrinterIniFile(hMode, hNames, 1);
    CAtomicFile::FailWritesAfterForTesting(-1);
    EXPECT_EQ("Error 978", TakeLastErrorShown());
    EXPECT_EQ(golden, ReadFileBytes(m_dir.File("printerCD.ini")));
    // One entry is printerCD.ini itself; a temporary file left by the failed save would make it
    // two.
    int nFiles = 0;
    for (auto& e : std::filesystem::directory_iterator(m_dir.Path())) { (void)e; ++nFiles; }
    EXPECT_EQ(1, nFiles);
    // GlobalFlags carries the lock count in the bits of GMEM_LOCKCOUNT. A path that returned on
    // the failed write without unlocking would leave 1 here.
    EXPECT_EQ(0u, GlobalFlags(hMode) & GMEM_LOCKCOUNT);
    EXPECT_EQ(0u, GlobalFlags(hNames) & GMEM_LOCKCOUNT);

    // With room on the disk the same save goes through without a word.
    theApp.PrinterIniFile(hMode, hNames, 1);
    EXPECT_EQ("", TakeLastErrorShown());
    EXPECT_EQ(3u + 3u + 40u + 20u, ReadFileBytes(m_dir.File("printerCD.ini")).size());   // "40\n20\n", the blocks
    GlobalFree(hMode);
    GlobalFree(hNames);
}

TEST_F(PrinterSettings, ADamagedFileChangesNothing)
{
    // A good file is loaded first, so there are blocks that a bad file could spoil; starting from
    // null handles would not show a block that was freed or half replaced.
    const std::vector<uint8_t> golden = ReadFileBytes(FixturePath("printer/printer.ini"));
    WriteFileBytes(m_dir.File("printer.ini"), golden);
    theApp.PrinterIniFile(nullptr, nullptr, 0);
    const std::vector<BYTE> before = Bytes(theApp.m_hPaperDevMode);
    struct Case { const char* pszName; std::string content; const char* pszError; };
    // An empty file is passed over without a message, the others report an error. Behind the sizes
    // "0" and "-5" stand 60 bytes, enough for the 48 of the second block, so it is the size itself
    // that is refused. The last case drops one byte of the golden file: 700 and 48 are announced,
    // but only 747 bytes follow.
    const Case cases[] = {
        {"empty", "", ""},
        {"one line", "700\n", "Error 978"},
        {"negative size", "-5\n48\n" + std::string(60, 'x'), "Error 978"},
        {"zero size", "0\n48\n" + std::string(60, 'x'), "Error 978"},
        {"huge size", "99999999\n48\n" + std::string(60, 'x'), "Error 978"},
        {"no digits", "abc\n48\n" + std::string(60, 'x'), "Error 978"},
        {"short blocks", std::string(golden.begin(), golden.end() - 1), "Error 978"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteFileBytes(m_dir.File("printer.ini"), std::vector<uint8_t>(c.content.begin(), c.content.end()));
        theApp.PrinterIniFile(nullptr, nullptr, 0);
        EXPECT_EQ(c.pszError, TakeLastErrorShown());
        // The block is read again after each case, so the earlier settings have to survive all the
        // bad files in turn.
        EXPECT_EQ(before, Bytes(theApp.m_hPaperDevMode));
        EXPECT_EQ(48u, GlobalSize(theApp.m_hPaperDevNames));
    }
    std::filesystem::remove(m_dir.File("printer.ini"));
    theApp.PrinterIniFile(nullptr, nullptr, 0);         // no file: nothing changes
    EXPECT_EQ(before, Bytes(theApp.m_hPaperDevMode));
}

TEST_F(PrinterSettings, ABadDeviceNamesBlockHasNoName)
{
    // A DEVNAMES header is four little-endian words: driver offset 8, device offset 200, port
    // offset 9 and the default flag 0. The whole block has 10 bytes, so the device name would
    // start far past its end and GetPrinterName has to give an empty text.
    const unsigned char bad[] = {8, 0, 200, 0, 9, 0, 0, 0, 'a', 0};
    theApp.m_hDiscDevNames = GlobalAlloc(GHND, sizeof bad);
    std::memcpy(GlobalLock(theApp.m_hDiscDevNames), bad, sizeof bad);
    GlobalUnlock(theApp.m_hDiscDevNames);
    EXPECT_EQ("", theApp.GetPrinterName(1));
}

TEST_F(PrinterSettings, MakingAPrinterCurrentCopiesItsBlocks)
{
    const std::vector<uint8_t> golden = ReadFileBytes(FixturePath("printer/printer.ini"));
    WriteFileBytes(m_dir.File("printer.ini"), golden);
    theApp.PrinterIniFile(nullptr, nullptr, 0);
    // Only the paper printer was loaded, and that is not enough: m_hDevMode stays null until the
    // disc printer has its blocks too.
    theApp.SelectPrinter(0);                            // the disc printer has nothing yet
    EXPECT_EQ(nullptr, theApp.m_hDevMode);
    theApp.m_hDiscDevMode = CNembraApp::CopyGlobalBlock(theApp.m_hPaperDevMode);
    theApp.m_hDiscDevNames = CNembraApp::CopyGlobalBlock(theApp.m_hPaperDevNames);
    theApp.SelectPrinter(0);
    ASSERT_NE(nullptr, theApp.m_hDevMode);
    // The handles must differ while the bytes agree. If the current printer shared the paper
    // printer's handle, freeing or changing one would damage the other.
    EXPECT_NE(theApp.m_hPaperDevMode, theApp.m_hDevMode);
    EXPECT_EQ(Bytes(theApp.m_hPaperDevMode), Bytes(theApp.m_hDevMode));
    EXPECT_EQ(nullptr, CNembraApp::CopyGlobalBlock(nullptr));
}

TEST_F(PrinterSettings, PrintersAreSetAndChangedByName)
{
    REQUIRE_PRINTERS();
    // An unknown name gives 0, which is also the index of the first printer, so the index alone
    // does not tell whether the name was found.
    EXPECT_EQ(0, theApp.FindPrinterIndex("Not Installed"));
    const int nTrays = theApp.FindPrinterIndex(kTrays);
    EXPECT_EQ(kTrays, theApp.m_printerList.GetPrinterName(nTrays));
    // An index equal to the count is one past the last printer and gives the text "Error"; a
    // negative index is treated as 0.
    EXPECT_EQ("Error", theApp.m_printerList.GetPrinterName(theApp.m_printerList.m_nCount));
    EXPECT_EQ(theApp.m_printerList.GetPrinterName(0), theApp.m_printerList.GetPrinterName(-4));

    // SetPrinterByName changes the blocks in memory and leaves the file alone, while ChangePrinter
    // below also saves when the printer really changes.
    theApp.SetPrinterByName(kPdf, 1);
    EXPECT_EQ(kPdf, theApp.GetPrinterName(1));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("printerCD.ini")));
    theApp.ChangePrinter(std::string("  ") + kPdf + " ", 1);   // the same printer: nothing saved
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("printerCD.ini")));
    theApp.ChangePrinter(kTrays, 1);
    EXPECT_EQ(kTrays, theApp.GetPrinterName(1));
    ASSERT_TRUE(std::filesystem::exists(m_dir.File("printerCD.ini")));
    // The saved file names the new printer.
    theApp.FreePrinterHandles();
    // The handles were freed just before, so the name checked next can come from nowhere but the
    // file.
    theApp.PrinterIniFile(nullptr, nullptr, 1);
    EXPECT_EQ(kTrays, theApp.GetPrinterName(1));

    // A listed printer that can no longer be opened: the disc printer and its file stay its
    // own, whichever printer is current.
    theApp.SetPrinterByName(kPdf, 0);
    // Names, ports and the count describe one list and have to change together. The new entry's
    // index is the old count, which is why the count is lowered first below and then serves as the
    // index to remove.
    theApp.m_printerList.m_listNames.Add("Vintrello Gone");
    theApp.m_printerList.m_listPorts.Add("ipp://gone/");
    theApp.m_printerList.m_nCount++;
    theApp.ChangePrinter("Vintrello Gone", 1);
    theApp.m_printerList.m_nCount--;
    theApp.m_printerList.m_listNames.RemoveAt(theApp.m_printerList.m_nCount);
    theApp.m_printerList.m_listPorts.RemoveAt(theApp.m_printerList.m_nCount);
    // The paper printer was set to the PDF queue, so a fall back to the current printer would show
    // up here as the wrong name.
    EXPECT_EQ(kTrays, theApp.GetPrinterName(1));
    theApp.FreePrinterHandles();
    theApp.PrinterIniFile(nullptr, nullptr, 1);
    EXPECT_EQ(kTrays, theApp.GetPrinterName(1));
}

TEST_F(PrinterSettings, TheListMakesADeviceNamesBlockByteForByte)
{
    REQUIRE_PRINTERS();
    CPrinterList& list = theApp.m_printerList;
    const int nIndex = theApp.FindPrinterIndex(kTrays);
    const std::string port = list.GetPortName(nIndex).Std();
    HGLOBAL hMode = nullptr, hNames = nullptr;
    ASSERT_TRUE(list.SelectPrinter(hMode, hNames, nIndex));
    // The length 2 is given because the literal contains a zero byte, at which a plain C string
    // would end.
    std::string expected = std::string("\x08\0", 2);
    // The device name starts after the 8-byte header, the 8 letters of "winspool" and its zero:
    // offset 17. The queue name has 14 letters and a zero, so the port starts at 32.
    const size_t nDevice = 8 + 8 + 1, nPort = nDevice + std::strlen(kTrays) + 1;
    // Both offsets are below 128 and fit the low byte of their word, so the high bytes are 0; the
    // last two bytes are the default flag.
    expected += std::string{(char)nDevice, 0, (char)nPort, 0, 0, 0};
    expected += std::string("winspool") + '\0' + kTrays + '\0' + port + '\0';
    const std::vector<BYTE> names = Bytes(hNames);
    EXPECT_EQ(8 + 3 + 8 + std::strlen(kTrays) + port.size(), names.size());
    EXPECT_EQ(expected, std::string(names.begin(), names.end()));

    // A printer that cannot be opened leaves the caller's blocks as they were.
    const HGLOBAL hOldMode = hMode, hOldNames = hNames;
    // The handles are passed by reference, so a failed call could have cleared or replaced them.
    // They must come back unchanged, as the caller still has to free them.
    EXPECT_FALSE(list.OpenPrinterHandles(hMode, hNames, "Vintrello Gone", "winspool", "ipp://gone/"));
    EXPECT_EQ(hOldMode, hMode);
    EXPECT_EQ(hOldNames, hNames);
    GlobalFree(hMode);
    GlobalFree(hNames);
}

TEST_F(PrinterSettings, TraysOfThePrinterInTheDriversOrder)
{
    REQUIRE_PRINTERS();
    theApp.SetPrinterByName(kTrays, 1);
    CStringArray names;
    CWordArray bins;
    // Names and bin numbers are parallel arrays: bins[1] is the number of the tray called
    // names[1].
    ASSERT_TRUE(theApp.GetPaperBins(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, names, bins));
    ASSERT_EQ(3, names.GetSize());
    EXPECT_EQ("Upper Tray", names[0]);
    EXPECT_EQ("  CD Tray  ", names[2]);     // as the driver names it; the dialog trims
    EXPECT_EQ(DMBIN_LOWER, bins[1]);

    theApp.SetPrinterByName(kPdf, 1);
    // Both arrays are emptied first, so the zero sizes below show that the failing call added
    // nothing.
    names.RemoveAll();
    bins.RemoveAll();
    EXPECT_FALSE(theApp.GetPaperBins(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, names, bins));
    EXPECT_EQ(0, names.GetSize());
    EXPECT_EQ(0, bins.GetSize());
}

TEST_F(PrinterSettings, PrintableAreasAreReadForThePaperPrinterOnly)
{
    REQUIRE_PRINTERS();
    theApp.SetPrinterByName(kTrays, 1);
    theApp.PrinterIniFile(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, 1);
    EXPECT_EQ(CRect(), theApp.m_rcPrintableA4);         // the disc printer's file: no measuring

    theApp.SetPrinterByName(kTrays, 0);
    theApp.PrinterIniFile(theApp.m_hPaperDevMode, theApp.m_hPaperDevNames, 0);
    // 300 dots per inch: 3.333 thousandths per dot; a quarter inch left and right, a third at
    // the top and half an inch at the bottom stay unprinted. A4's last printable column and row
    // are dots 2403 and 3357, multiples of 3: the float step times each lies just below 8010
    // and 11190.
    auto sides = [](const CRect& rc) {
        return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
               std::to_string(rc.bottom);
    };
    // At 300 dots per inch 253 and 336 are what dots 76 and 101 give, 253.33 and 336.67 with the
    // fraction cut off.
    EXPECT_EQ("253,336,8009,11189", sides(theApp.m_rcPrintableA4));
    // Letter has 2550 by 3300 dots. Less the margins of 75 and 150, the last printable column is
    // 2474 and the last row 3149, which give 8246.67 and 10496.67 before truncation.
    EXPECT_EQ("253,336,8246,10496", sides(theApp.m_rcPrintableLetter));
    // The paper printer's own settings stay as they were.
    HGLOBAL hMode = theApp.m_hPaperDevMode;
    const DEVMODE* p = (const DEVMODE*)GlobalLock(hMode);
    // A paper size left behind by measuring Letter would show here.
    EXPECT_EQ(DMPAPER_A4, p->dmPaperSize);
    GlobalUnlock(hMode);

    theApp.m_bNoPrinter = 1;
    // Cleared by hand, so an empty rectangle afterwards means that ReadPageMetrics did not measure
    // while m_bNoPrinter is set.
    theApp.m_rcPrintableA4 = CRect();
    theApp.ReadPageMetrics();
    EXPECT_EQ(CRect(), theApp.m_rcPrintableA4);
}

struct DotsCase { int nDpi; int nDots; int nUnits; };
void PrintTo(const DotsCase& c, std::ostream* os)
{
    *os << "dot " << c.nDots << " at " << c.nDpi << " dpi";
}
class PrintableUnits : public ::testing::TestWithParam<DotsCase> {};
TEST_P(PrintableUnits, TruncateTheDoubleProductOfTheFloatStep)
{
    const DotsCase& c = GetParam();
    // The step is a float, about 3.33333325 at 300 dpi, and the product is taken in double. Six
    // dots give 19.9999995, which truncates to 19, where exact arithmetic would give 20.
    EXPECT_EQ(c.nUnits, CNembraApp::DotsToUnits(c.nDots, 1000.0f / (float)c.nDpi));
}
INSTANTIATE_TEST_SUITE_P(AtPrinterResolutions, PrintableUnits, ::testing::Values(
    DotsCase{300, 1, 3},
    DotsCase{300, 3, 9},            // a float product would round up to 10
    DotsCase{300, 6, 19},
    DotsCase{300, 3357, 11189},
    DotsCase{600, 600, 999},        // one inch lands just short of 1000
    DotsCase{1200, 1200, 999},
    DotsCase{96, 96, 1000}),        // the float step lies above 1000 / 96 here
    [](const auto& info) { const DotsCase& c = info.param;
        return "Dot" + std::to_string(c.nDots) + "at" + std::to_string(c.nDpi); });

TEST_F(PrinterSettings, StartUpFillsWhatTheFilesDidNotGive)
{
    REQUIRE_PRINTERS();
    char name[256];
    // GetDefaultPrinter takes the size of the buffer in this variable, so it must be set before
    // the call.
    DWORD n = sizeof name;
    ASSERT_TRUE(GetDefaultPrinter(name, &n));
    theApp.LoadPrinterSettings();
    EXPECT_EQ(0, theApp.m_bNoPrinter);
    EXPECT_EQ(name, theApp.GetPrinterName(0));
    EXPECT_EQ(name, theApp.GetPrinterName(1));
    ASSERT_NE(nullptr, theApp.m_hDevMode);
    EXPECT_EQ(Bytes(theApp.m_hPaperDevMode), Bytes(theApp.m_hDevMode));
    // The default printer may be any queue, so its margins are not known here. A4 is about 8268
    // thousandths of an inch wide, and a right edge above 8000 shows that it was measured.
    EXPECT_GT(theApp.m_rcPrintableA4.right, 8000);
}

TEST_F(PrinterSettings, ThePropertiesButtonStoresWhatTheUserChose)
{
    REQUIRE_PRINTERS();
    theApp.SetPrinterByName(kTrays, 1);
    theApp.SetPrinterByName(kPdf, 0);
    // The dialog is modal and blocks the call below, so the answer is queued beforehand; the timer
    // fires once the dialog runs its own event loop.
    QTimer::singleShot(0, []() {
        QDialog* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        if (QComboBox* o = dlg->findChild<QComboBox*>("orientation")) o->setCurrentIndex(1);
        dlg->accept();
    });
    theApp.EditPrinterProperties(nullptr, nullptr, 1);
    const DEVMODE* p = (const DEVMODE*)GlobalLock(theApp.m_hDiscDevMode);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(DMORIENT_LANDSCAPE, p->dmOrientation);
    GlobalUnlock(theApp.m_hDiscDevMode);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("printerCD.ini")));
    // The button was pressed for the disc printer, so the paper printer's file must not appear.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("printer.ini")));

    // Cancelled: nothing changes and nothing is written.
    std::filesystem::remove(m_dir.File("printerCD.ini"));
    // Queued again, as a single-shot timer fires once and the second dialog needs its own answer.
    QTimer::singleShot(0, []() {
        if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
    });
    theApp.EditPrinterProperties(nullptr, nullptr, 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("printerCD.ini")));
}

TEST_F(PrinterSettings, ThePropertiesButtonFirstSwitchesToThePrinterChosenInTheList)
{
    REQUIRE_PRINTERS();
    theApp.SetPrinterByName(kTrays, 1);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "printers", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 150, 20), &parent, 1127));
    combo.AddString(kTrays);
    combo.AddString(CString(" ") + kPdf + " ");          // the chosen text is trimmed
    // The list is not sorted, so index 1 is the PDF entry added second, while the disc printer is
    // still the tray queue.
    combo.SetCurSel(1);
    // The dialog is cancelled, yet the new printer stays: the switch happens before the dialog
    // opens and is not undone by it.
    QTimer::singleShot(0, []() {
        if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
    });
    theApp.EditPrinterProperties(&parent, &combo, 1);
    EXPECT_STREQ(kPdf, CString(theApp.GetPrinterName(1)).Trim().GetString());

    // Nothing chosen: the printer stays.
    combo.SetCurSel(-1);
    // With no selection the dialog still opens, for the printer already set, and has to be closed.
    QTimer::singleShot(0, []() {
        if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
    });
    theApp.EditPrinterProperties(&parent, &combo, 1);
    EXPECT_STREQ(kPdf, CString(theApp.GetPrinterName(1)).Trim().GetString());
    combo.DestroyWindow();
    parent.DestroyWindow();
}
