/*
 * Keeps the device settings of two printers, one for paper and one for discs, each as a device
 * mode block and a device names block. A third pair, the application's current one, is what the
 * printer list and the properties dialog work on; SelectPrinter copies a printer's own pair into
 * it, and changes are copied back and saved. Pairs are copied and never shared, so freeing one
 * handle leaves the others valid. At start the files are read first and the default printer fills
 * the gaps. Saving the paper printer also measures its printable areas again, so its own handles
 * must be up to date before the save.
 */
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/Archive.h"
#include "src/view/NembraView.h"
#include "platform/base/CRuntime.h"
#include "platform/base/File.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Printers.h"
#include "platform/window/ComboBox.h"
#include <cstring>
#include <vector>

namespace {

// A device mode or device names block in a printer file is never larger than this.
const int kMaxBlock = 1 << 20;

// Any number other than 1 means the paper printer, as in the rest of these methods. An empty
// folder gives a bare file name, so the code that writes or deletes tests the folder first.
CString PrinterFile(const CString& strFolder, int nPrinter)
{
    CString path(strFolder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    return path + (nPrinter == 1 ? "printerCD.ini" : "printer.ini");
}

// Takes the handle by reference and clears it, so a second call on the same handle does nothing.
// The error paths of ReadPageMetrics rely on this.
void FreeBlock(HGLOBAL& h)
{
    if (h) GlobalFree(h);
    h = nullptr;
}

} // namespace

// Returns a separate block that the caller must free, or null when the source is null, cannot be
// locked or cannot be copied.
HGLOBAL CNembraApp::CopyGlobalBlock(HGLOBAL hBlock)
{
    if (!hBlock) return nullptr;
    const size_t nSize = GlobalSize(hBlock);
    const void* pFrom = GlobalLock(hBlock);
    if (!pFrom) return nullptr;
    HGLOBAL hCopy = GlobalAlloc(GHND, nSize);
    void* pTo = GlobalLock(hCopy);
    // A failed allocation ends in the else branch too, because locking a null handle gives null.
    if (pTo) {
        std::memcpy(pTo, pFrom, nSize);
        GlobalUnlock(hCopy);
    } else {
        GlobalFree(hCopy);
        hCopy = nullptr;
    }
    GlobalUnlock(hBlock);
    return hCopy;
}

// The first argument picks the direction: with a device mode the blocks are saved, with null the
// printer's file is loaded into its own handles.
void CNembraApp::PrinterIniFile(HGLOBAL hDevMode, HGLOBAL hDevNames, int nPrinter)
{
    const CString strPath = PrinterFile(m_strSettingsFolder, nPrinter);
    if (hDevMode) {
        // Saving. A file that cannot be made is left alone; a write that fails keeps the old
        // file and is told. The paper printer is measured again either way.
        try {
            CAtomicFile file;
            if (!m_strSettingsFolder.IsEmpty() && file.Open(strPath)) {
                const size_t nMode = GlobalSize(hDevMode), nNames = GlobalSize(hDevNames);
                const void* pMode = GlobalLock(hDevMode);
                const void* pNames = GlobalLock(hDevNames);
                // Called on both the normal and the throwing path, so the caller's blocks never
                // stay locked after a failed write.
                auto unlock = [&] {
                    if (pMode) GlobalUnlock(hDevMode);
                    if (pNames) GlobalUnlock(hDevNames);
                };
                try {
                    CArchive ar(&file, CArchive::store, 4096);
                    CString line;
                    // The file starts with the two sizes as text lines, followed by the raw
                    // blocks. For blocks of 220 and 90 bytes it holds "220", "90" and then 310
                    // bytes. Loading accepts only sizes above zero.
                    line.Format("%u\n", (unsigned)nMode);
                    ar.WriteString(line);
                    line.Format("%u\n", (unsigned)nNames);
                    ar.WriteString(line);
                    if (pMode) ar.Write(pMode, (UINT)nMode);
                    if (pNames) ar.Write(pNames, (UINT)nNames);
                    // Closing the archive first pushes its buffered bytes into the file; a commit
                    // before that could keep an incomplete file.
                    ar.Close();
                    file.Commit();
                } catch (...) {
                    unlock();
                    throw;
                }
                unlock();
            }
        } catch (...) {
            ShowError(978);
        }
        // The measuring reads m_hPaperDevMode and m_hPaperDevNames, not the blocks passed in, so a
        // caller stores its changes there before saving.
        if (nPrinter == 0) {
            // The printable areas may have changed: every part is drawn again.
            ReadPageMetrics();
            if (CNembraView* pView = GetActiveView()) pView->RepaintObject(nullptr, TRUE);
        }
        return;
    }

    // Loading: both sizes are checked against what the file holds before anything changes.
    try {
        CFile file;
        // A missing file is no error: the handles stay as they are, and LoadPrinterSettings fills
        // the empty ones from the default printer.
        if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite)) return;
        CArchive ar(&file, CArchive::load, 4096);
        CString strMode, strNames;
        if (!ar.ReadString(strMode)) return;
        if (!ar.ReadString(strNames)) throw CArchiveException(CArchiveException::endOfFile);
        const int nMode = TextToInt(strMode), nNames = TextToInt(strNames);
        // Both sizes must lie between 1 and 1048576, which bounds the allocations below.
        if (nMode <= 0 || nNames <= 0 || nMode > kMaxBlock || nNames > kMaxBlock)
            throw CArchiveException(CArchiveException::badIndex);
        ar.CheckAvailable((ULONGLONG)nMode + (ULONGLONG)nNames);
        HGLOBAL hMode = GlobalAlloc(GHND, (size_t)nMode);
        HGLOBAL hNames = GlobalAlloc(GHND, (size_t)nNames);
        void* pMode = GlobalLock(hMode);
        void* pNames = GlobalLock(hNames);
        // The reads run from left to right in file order, and a short read of either block counts
        // as failure.
        const bool bRead = pMode && pNames && ar.Read(pMode, (UINT)nMode) == (UINT)nMode &&
                           ar.Read(pNames, (UINT)nNames) == (UINT)nNames;
        if (pMode) GlobalUnlock(hMode);
        if (pNames) GlobalUnlock(hNames);
        if (!bRead) {
            GlobalFree(hMode);
            GlobalFree(hNames);
            throw CArchiveException(CArchiveException::endOfFile);
        }
        // The old pair is replaced only now that both new blocks are complete, so a failed load
        // leaves the printer's settings untouched. Ownership of the new blocks passes to the
        // members here.
        HGLOBAL& hOwnMode = nPrinter == 1 ? m_hDiscDevMode : m_hPaperDevMode;
        HGLOBAL& hOwnNames = nPrinter == 1 ? m_hDiscDevNames : m_hPaperDevNames;
        FreeBlock(hOwnMode);
        FreeBlock(hOwnNames);
        hOwnMode = hMode;
        hOwnNames = hNames;
        ar.Abort();
    } catch (...) {
        ShowError(978);
    }
}

// Makes a printer's pair the current one. Nothing happens until all four own handles exist, so at
// start it has to follow the filling of the gaps.
void CNembraApp::SelectPrinter(int nPrinter)
{
    if (!m_hPaperDevMode || !m_hPaperDevNames || !m_hDiscDevMode || !m_hDiscDevNames) return;
    HGLOBAL hMode = nPrinter == 1 ? m_hDiscDevMode : m_hPaperDevMode;
    HGLOBAL hNames = nPrinter == 1 ? m_hDiscDevNames : m_hPaperDevNames;
    HGLOBAL hModeCopy = CopyGlobalBlock(hMode);
    HGLOBAL hNamesCopy = CopyGlobalBlock(hNames);
    if (!hModeCopy || !hNamesCopy) {
        GlobalFree(hModeCopy);
        GlobalFree(hNamesCopy);
        // The next start takes the default printer's settings again.
        const CString strPath = PrinterFile(m_strSettingsFolder, nPrinter);
        if (!m_strSettingsFolder.IsEmpty() && CFile::Exists(strPath)) {
            try {
                CFile::Remove(strPath);
            } catch (...) {
            }
        }
        return;
    }
    // Both copies exist by now, so the current pair is never left half replaced.
    FreeBlock(m_hDevMode);
    FreeBlock(m_hDevNames);
    m_hDevMode = hModeCopy;
    m_hDevNames = hNamesCopy;
}

// Reads the printer's own names block, so the answer does not depend on which printer is current.
CString CNembraApp::GetPrinterName(int nPrinter)
{
    CString strDevice;
    ReadDevNames(nPrinter == 1 ? m_hDiscDevNames : m_hPaperDevNames, nullptr, &strDevice, nullptr);
    return strDevice;
}

// The comparison is exact. A name that is not in the list gives 0, the same answer as for the
// first entry, so a caller cannot tell the two apart.
int CNembraApp::FindPrinterIndex(const CString& strDevice)
{
    try {
        for (int i = 0; i < m_printerList.m_nCount; ++i)
            if (m_printerList.GetPrinterName(i) == strDevice) return i;
        return 0;
    } catch (...) {
        ShowError(1016);
        return 0;
    }
}

// Lets the printer list open the device into the current pair, then copies that pair to the
// printer's own handles. A refusal leaves the own handles alone. Saving the file is left to the
// caller.
void CNembraApp::SetPrinterByName(const CString& strDevice, int nPrinter)
{
    try {
        const int nIndex = FindPrinterIndex(strDevice);
        if (!m_printerList.SelectPrinter(m_hDevMode, m_hDevNames, nIndex)) return;
        HGLOBAL& hMode = nPrinter == 1 ? m_hDiscDevMode : m_hPaperDevMode;
        HGLOBAL& hNames = nPrinter == 1 ? m_hDiscDevNames : m_hPaperDevNames;
        FreeBlock(hMode);
        FreeBlock(hNames);
        hMode = CopyGlobalBlock(m_hDevMode);
        hNames = CopyGlobalBlock(m_hDevNames);
    } catch (...) {
        ShowError(1014);
    }
}

void CNembraApp::ChangePrinter(const CString& strDevice, int nPrinter)
{
    try {
        CString strWanted(strDevice), strNow = GetPrinterName(nPrinter);
        // Trim changes the string it is called on, so local copies are compared and strDevice
        // keeps its text. An unchanged name ends here without writing the file or measuring again.
        if (strWanted.Trim() == strNow.Trim()) return;
        SetPrinterByName(strDevice, nPrinter);
        // The printer's own blocks: the copies of the current ones once it has changed, and
        // its old ones still when the named printer could not be opened, so that its file
        // never takes another printer's settings.
        PrinterIniFile(nPrinter == 1 ? m_hDiscDevMode : m_hPaperDevMode,
                       nPrinter == 1 ? m_hDiscDevNames : m_hPaperDevNames, nPrinter);
    } catch (...) {
        ShowError(1017);
    }
}

void CNembraApp::EditPrinterProperties(CWnd* pParent, CWnd* pPrinterCombo, int nPrinter)
{
    try {
        // The wait cursor until the dialog shows.
        struct Wait {
            CNembraApp& app;
            bool bOn = true;
            explicit Wait(CNembraApp& a) : app(a) { app.DoWaitCursor(1); }
            // The flag makes a second call harmless: End runs by hand before the dialog and again
            // from the destructor, and an extra -1 would unbalance the wait cursor count.
            void End() { if (bOn) app.DoWaitCursor(-1); bOn = false; }
            ~Wait() { End(); }
        } wait(*this);
        CString strName = GetPrinterName(nPrinter);
        strName.Trim();
        // The cast gives null for a null pointer or for a window that is no combo box; the printer
        // then stays as it is.
        if (CComboBox* pCombo = DYNAMIC_DOWNCAST(CComboBox, pPrinterCombo)) {
            CString strChosen;
            pCombo->GetLBText(pCombo->GetCurSel(), strChosen);
            strChosen.Trim();
            if (!strChosen.IsEmpty() && strChosen != strName) {
                SetPrinterByName(strChosen, nPrinter);
                // The name is read back from the blocks, since the chosen printer may not have
                // been opened.
                strName = GetPrinterName(nPrinter);
                strName.Trim();
            }
        }
        // The dialog edits the current device mode, so this printer's pair has to be made current
        // first.
        SelectPrinter(nPrinter);
        HANDLE hPrinter = nullptr;
        if (!OpenPrinter(strName, &hPrinter, nullptr)) return;
        // The dialog writes a whole device mode of this layer; a smaller block (read from an
        // older file) is first grown to that size.
        const LONG nNeeded = DocumentProperties(nullptr, hPrinter, nullptr, nullptr, nullptr, 0);
        if (nNeeded <= 0 || !m_hDevMode) {
            ClosePrinter(hPrinter);
            return;
        }
        if (GlobalSize(m_hDevMode) < (size_t)nNeeded) {
            // GHND clears the new block, so the bytes past the old content are zero: growing 156
            // bytes to 220 leaves 64 zero bytes at the end.
            HGLOBAL hBigger = GlobalAlloc(GHND, (size_t)nNeeded);
            void* pTo = GlobalLock(hBigger);
            const void* pFrom = GlobalLock(m_hDevMode);
            if (pTo && pFrom) std::memcpy(pTo, pFrom, GlobalSize(m_hDevMode));
            if (pFrom) GlobalUnlock(m_hDevMode);
            if (pTo) GlobalUnlock(hBigger);
            if (!pTo) {
                GlobalFree(hBigger);
                ClosePrinter(hPrinter);
                return;
            }
            GlobalFree(m_hDevMode);
            m_hDevMode = hBigger;
        }
        DEVMODE* pMode = (DEVMODE*)GlobalLock(m_hDevMode);
        wait.End();
        // The same block is input and output: the dialog opens with the present settings and
        // writes the chosen ones over them. Only OK carries them on to the printer's own handle
        // and file.
        LONG nResult = DocumentProperties(pParent ? pParent->GetSafeHwnd() : nullptr, hPrinter,
                                          (LPSTR)strName.GetString(), pMode, pMode,
                                          DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
        GlobalUnlock(m_hDevMode);
        ClosePrinter(hPrinter);
        if (nResult != IDOK) return;
        HGLOBAL& hMode = nPrinter == 1 ? m_hDiscDevMode : m_hPaperDevMode;
        FreeBlock(hMode);
        hMode = CopyGlobalBlock(m_hDevMode);
        PrinterIniFile(m_hDevMode, m_hDevNames, nPrinter);
    } catch (...) {
        ShowError(1012);
    }
}

int CNembraApp::DotsToUnits(int nDots, float fUnitsPerDot)
{
    // The product stays in double precision up to the truncation: rounded to a float first,
    // 3 x 3.3333333 would become 10 where the machine made 9.9999998 and kept 9.
    return (int)((double)nDots * (double)fUnitsPerDot);
}

// Measures on copies of the paper printer's blocks, because orientation and paper size are
// overwritten below and the user's own choice must survive. Without a printer, or when no context
// can be made, both rectangles keep their values.
void CNembraApp::ReadPageMetrics()
{
    if (m_bNoPrinter) return;
    int nStep = 0;
    HGLOBAL hMode = nullptr, hNames = nullptr;
    try {
        nStep = 1;
        hMode = CopyGlobalBlock(m_hPaperDevMode);
        hNames = CopyGlobalBlock(m_hPaperDevNames);
        CPrinterDC dc;
        if (!hMode || !hNames || !dc.CreateFromHandles(hNames, hMode)) {
            FreeBlock(hMode);
            FreeBlock(hNames);
            return;
        }
        nStep = 2;
        // Thousandths of an inch per dot: at 600 dots per inch the factor is about 1.6667.
        const float ux = 1000.0f / (float)dc.GetDeviceCaps(LOGPIXELSX);
        const float uy = 1000.0f / (float)dc.GetDeviceCaps(LOGPIXELSY);
        const size_t nModeSize = GlobalSize(hMode);
        DEVMODE* pMode = (DEVMODE*)GlobalLock(hMode);
        // A block that is no device mode of this layer: the printer's own settings serve.
        std::vector<BYTE> own;
        if (!IsValidDevMode(pMode, nModeSize)) {
            GlobalUnlock(hMode);
            // From here a null pMode also means that the handle is no longer locked, which the
            // unlock at the end checks.
            pMode = nullptr;
            CString strDevice;
            ReadDevNames(hNames, nullptr, &strDevice, nullptr);
            own.resize(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
            if (DocumentProperties(nullptr, nullptr, (LPSTR)strDevice.GetString(), (DEVMODE*)own.data(),
                                   nullptr, DM_OUT_BUFFER) != IDOK)
                throw CInvalidArgException();
        }
        DEVMODE* p = pMode ? pMode : (DEVMODE*)own.data();
        const size_t nSize = pMode ? nModeSize : own.size();
        auto measure = [&](short nPaper, CRect& rc) {
            // The driver heeds a device mode member only when its bit in dmFields is set.
            p->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
            p->dmOrientation = DMORIENT_PORTRAIT;
            p->dmPaperSize = nPaper;
            // The context must take on the paper before the sizes are read, or they would belong
            // to the previous one.
            if (!dc.ResetDC(p, nSize)) throw CInvalidArgException();
            const int offX = dc.GetDeviceCaps(PHYSICALOFFSETX), offY = dc.GetDeviceCaps(PHYSICALOFFSETY);
            const int horz = dc.GetDeviceCaps(HORZRES), vert = dc.GetDeviceCaps(VERTRES);
            // Each edge is drawn in by one dot. At 600 dots per inch with an offset of 100 and a
            // width of 4760 dots, left is 101 dots or 168 units, and right is 4859 dots or 8098
            // units.
            rc.left = DotsToUnits(offX + 1, ux);
            rc.top = DotsToUnits(offY + 1, uy);
            rc.right = DotsToUnits(offX + horz - 1, ux);
            rc.bottom = DotsToUnits(offY + vert - 1, uy);
        };
        nStep = 3;
        measure(DMPAPER_A4, m_rcPrintableA4);
        nStep = 4;
        // If this second measurement throws, the A4 rectangle is already new while the Letter one
        // keeps its old values.
        measure(DMPAPER_LETTER, m_rcPrintableLetter);
        nStep = 5;
        if (pMode) GlobalUnlock(hMode);
        FreeBlock(hMode);
        FreeBlock(hNames);
    } catch (...) {
        FreeBlock(hMode);
        FreeBlock(hNames);
        ShowError(1019, nStep);
    }
}

// Appends to two parallel arrays, where the same position holds a bin's name and its number. They
// are not emptied first, so the caller passes empty arrays to get just this printer's bins.
BOOL CNembraApp::GetPaperBins(HGLOBAL hDevMode, HGLOBAL hDevNames, CStringArray& arrBinNames,
                              CWordArray& arrBins)
{
    try {
        CString strDevice, strPort;
        if (!ReadDevNames(hDevNames, nullptr, &strDevice, &strPort)) return FALSE;
        const size_t nModeSize = GlobalSize(hDevMode);
        const DEVMODE* pMode = (const DEVMODE*)GlobalLock(hDevMode);
        const DEVMODE* pUse = IsValidDevMode(pMode, nModeSize) ? pMode : nullptr;
        // Without a buffer the query only returns the count, which sizes the buffers for the two
        // real queries.
        const int nCount = DeviceCapabilitiesInto(strDevice, strPort, DC_BINNAMES, nullptr, 0, pUse);
        BOOL bOk = FALSE;
        if (nCount > 0 && nCount <= 1000) {
            std::vector<char> names((size_t)nCount * CCHBINNAME);
            std::vector<WORD> bins((size_t)nCount);
            // Both lists must come back with the first count; otherwise names and numbers could
            // not be paired, and nothing is added.
            if (DeviceCapabilitiesInto(strDevice, strPort, DC_BINNAMES, names.data(), names.size(), pUse) == nCount &&
                DeviceCapabilitiesInto(strDevice, strPort, DC_BINS, (LPSTR)bins.data(),
                                       bins.size() * sizeof(WORD), pUse) == nCount) {
                for (int i = 0; i < nCount; ++i) {
                    const char* pName = names.data() + (size_t)i * CCHBINNAME;
                    // A name that fills all CCHBINNAME characters has no terminating zero, so its
                    // length is bounded here.
                    arrBinNames.Add(CString(pName, (int)strnlen(pName, CCHBINNAME)));
                    arrBins.Add(bins[(size_t)i]);
                }
                bOk = TRUE;
            }
        }
        if (pMode) GlobalUnlock(hDevMode);
        return bOk;
    } catch (...) {
        ShowError(1069);
        return FALSE;
    }
}

void CNembraApp::LoadPrinterSettings()
{
    PrinterIniFile(nullptr, nullptr, 0);
    PrinterIniFile(nullptr, nullptr, 1);
    PRINTDLG pd;
    std::memset(&pd, 0, sizeof pd);
    pd.lStructSize = sizeof pd;
    // Without a default printer the blocks read from the files are kept, but none is made current
    // and ReadPageMetrics does nothing.
    if (!GetPrinterDeviceDefaults(&pd)) {
        m_bNoPrinter = 1;
        return;
    }
    m_bNoPrinter = 0;
    if (!m_hPaperDevMode) m_hPaperDevMode = CopyGlobalBlock(pd.hDevMode);
    if (!m_hPaperDevNames) m_hPaperDevNames = CopyGlobalBlock(pd.hDevNames);
    // A disc printer without a file starts from the paper printer's settings, which may come from
    // that printer's file and not from the default, so the paper handles are filled first.
    if (!m_hDiscDevMode) m_hDiscDevMode = CopyGlobalBlock(m_hPaperDevMode);
    if (!m_hDiscDevNames) m_hDiscDevNames = CopyGlobalBlock(m_hPaperDevNames);
    SelectPrinter(0);
    ReadPageMetrics();
}

// Each handle owns a block of its own, so nothing is freed twice, and the cleared handles allow
// another call.
void CNembraApp::FreePrinterHandles()
{
    FreeBlock(m_hPaperDevMode);
    FreeBlock(m_hPaperDevNames);
    FreeBlock(m_hDiscDevMode);
    FreeBlock(m_hDiscDevNames);
    FreeBlock(m_hDevMode);
    FreeBlock(m_hDevNames);
}
