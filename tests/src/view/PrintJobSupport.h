#pragma once
// A design view with real printers: both printers' settings from the private CUPS scheduler
// (tools/cups-test-server.sh), the jobs it received and the documents it was sent, read with
// the scheduler's own files and poppler's tools. Everything changed is put back.
#include "tests/src/view/ViewWindow.h"
#include "src/print/PrintLabelsDlg.h"
#include "platform/print/Printers.h"
#include "platform/print/DevMode.h"
#include "platform/base/GlobalMemory.h"
#include "tests/support/CupsQueues.h"
#include "platform/window/Dialog.h"
#include "platform/window/Cursor.h"
#include "src/core/ShowError.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

inline const char* const kPdfQueue = "VintrelloPDF";
inline const char* const kTrayQueue = "VintrelloTrays";

inline std::string RunTool(const std::string& cmd)
{
    std::string out;
    if (FILE* f = popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    return out;
}

// Holds the scheduler for one test program while it prints and finds its job.
struct SchedulerLock
{
    int fd;
    SchedulerLock();
    ~SchedulerLock()
    {
        if (fd >= 0) close(fd);
    }
    SchedulerLock(const SchedulerLock&) = delete;
    SchedulerLock& operator=(const SchedulerLock&) = delete;
};

class PrintJobTest : public ViewWindowTest
{
public:
    PrintJobTest() : m_bOldNoPrinter(theApp.m_bNoPrinter), m_bOldSkip(theApp.m_bSkipFrontSheet)
    {
        theApp.FreePrinterHandles();
        TakeLastErrorShown();
    }
    ~PrintJobTest() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        theApp.FreePrinterHandles();
        theApp.m_bNoPrinter = m_bOldNoPrinter;
        theApp.m_bSkipFrontSheet = m_bOldSkip;
    }

    static bool HaveQueues() { return HaveCupsQueues({kPdfQueue, kTrayQueue}); }
    // Both printers from the fresh settings folder: the scheduler's default (the PDF queue),
    // then the named ones.
    void UsePrinters(const char* pszPaper, const char* pszDisc)
    {
        theApp.LoadPrinterSettings();
        theApp.SetPrinterByName(pszPaper, 0);
        theApp.SetPrinterByName(pszDisc, 1);
        theApp.SelectPrinter(0);
        theApp.ReadPageMetrics();
    }
    // The copies the paper printer's settings hold, as the last Print dialog left them.
    static void SetPaperCopies(int nCopies)
    {
        HGLOBAL h = theApp.m_hPaperDevMode;
        auto* p = h && GlobalSize(h) >= sizeof(DEVMODE) ? (DEVMODE*)GlobalLock(h) : nullptr;
        ASSERT_NE(nullptr, p);
        p->dmCopies = (short)nCopies;
        GlobalUnlock(h);
    }
    // A view whose papers have known sheets: disc paper A4 portrait, insert sheet 2 Letter
    // landscape, sheet 3 A4 portrait; every part chosen unless a test says otherwise.
    CNembraView& MakePrintView()
    {
        CNembraView& v = MakeView(400, 300);
        v.GetDiscPaper()->m_sizePage1 = CSize(8268, 11693);
        v.GetInsertPaper()->m_sizePage1 = CSize(11000, 8500);
        v.GetInsertPaper()->m_sizePage2 = CSize(8268, 11693);
        v.SelectObjectByName("Front Cover");
        CSettings& s = theApp.m_settings;
        s.m_bPrintFront = s.m_bPrintBack = s.m_bPrintDisc1 = 1;
        s.m_bPrintDisc2 = 0;
        s.m_bHelpCDPrinter = 0;
        return v;
    }
    // The Print dialog answers OK (and any other modal dialog, such as a message, is ended).
    void AnswerPrintDialog(int nButton = IDOK)
    {
        CDialog::SetModalHookForTesting([this, nButton](CDialog* pDlg) {
            ++m_nDialogs;
            m_bWaitOverDialog = m_bWaitOverDialog || AfxIsWaitCursor();
            if (dynamic_cast<CPrintLabelsDlg*>(pDlg)) pDlg->SendMessage(WM_COMMAND, nButton, 0);
            else {
                CString str;
                pDlg->GetDlgItemText(IDC_MSG_TEXT, str);
                m_strMessages += str.GetString();
                pDlg->EndDialog(IDOK);
            }
        });
    }

    static std::string SpoolFolder()
    {
        const char* s = std::getenv("CUPS_SERVER");
        std::string sock = s ? s : "/tmp/vintrello-cups/cups.sock";
        return sock.substr(0, sock.rfind('/')) + "/spool";
    }
    // The newest job the scheduler holds, on any queue.
    static int LastJobId()
    {
        int nLast = 0;
        const std::string out = RunTool("lpstat -W all -o");
        std::regex re("-([0-9]+) ");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it)
            nLast = std::max(nLast, std::atoi((*it)[1].str().c_str()));
        return nLast;
    }
    static std::string JobQueue(int nJob)
    {
        const std::string out = RunTool("lpstat -W all -o");
        std::smatch m;
        std::regex re("(\\S+)-" + std::to_string(nJob) + " ");
        return std::regex_search(out, m, re) ? m[1].str() : std::string();
    }
    static std::string DocumentOfJob(int nJob) { return DocumentOf(nJob); }
    // The document the job was sent, once the scheduler has it.
    static std::string DocumentOf(int nJob)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/d%05d-001", nJob);
        const std::string path = SpoolFolder() + name;
        for (int i = 0; i < 100 && !std::ifstream(path).good(); ++i) usleep(50000);
        return path;
    }
    // The job's "copies" attribute as the scheduler keeps it (an IPP integer), -1 when absent.
    static int JobCopies(int nJob)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/c%05d", nJob);
        const std::string key = std::string("\x21\x00\x06", 3) + "copies" + std::string("\x00\x04", 2);
        // The scheduler writes the job's control file a little after it takes the job.
        std::string bytes;
        size_t at = std::string::npos;
        for (int i = 0; i < 100 && at == std::string::npos; ++i) {
            std::ifstream f(SpoolFolder() + name, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
            at = bytes.find(key);
            if (at == std::string::npos) usleep(50000);
        }
        if (at == std::string::npos || at + key.size() + 4 > bytes.size()) return -1;
        const unsigned char* p = (const unsigned char*)bytes.data() + at + key.size();
        return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }
    // Runs a print command (Print unless told); the new job's id, or 0 when none was made. The
    // test programs run side by side, so each takes the scheduler to itself meanwhile.
    int PrintJob(CNembraView& v, void (CNembraView::*pCommand)() = &CNembraView::OnFilePrint)
    {
        SchedulerLock lock;
        const int nBefore = LastJobId();
        (v.*pCommand)();
        const int nAfter = LastJobId();
        return nAfter > nBefore ? nAfter : 0;
    }

    int m_nDialogs = 0;
    bool m_bWaitOverDialog = false;
    std::string m_strMessages;
    BYTE m_bOldNoPrinter;
    BYTE m_bOldSkip;
};

#define REQUIRE_QUEUES()                                                                   \
    if (!HaveQueues())                                                                     \
        GTEST_SKIP() << "no CUPS scheduler with the test queues; run eval \"$(tools/cups-test-server.sh)\" first"

inline SchedulerLock::SchedulerLock()
    : fd(open((PrintJobTest::SpoolFolder() + "/../print-tests.lock").c_str(), O_CREAT | O_RDWR, 0644))
{
    if (fd >= 0) flock(fd, LOCK_EX);
}
