// The print dialog: a printer list with its Properties, and the copies unless it is the
// print set-up. Each control has an object name, so tests can drive it.
#include "platform/print/PrintDlg.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Printers.h"
#include "platform/base/Cp1252.h"
#include "platform/window/Wnd.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Returns a block the caller owns, or null for a null handle or when memory runs out. The source
// stays with its owner.
HGLOBAL CopyBlock(HGLOBAL h)
{
    const void* p = h ? GlobalLock(h) : nullptr;
    if (!p) return nullptr;
    const size_t n = GlobalSize(h);
    HGLOBAL hCopy = GlobalAlloc(GHND, n);
    void* q = hCopy ? GlobalLock(hCopy) : nullptr;
    if (q) {
        std::memcpy(q, p, n);
        GlobalUnlock(hCopy);
    } else if (hCopy) {
        GlobalFree(hCopy);
        hCopy = nullptr;
    }
    GlobalUnlock(h);
    return hCopy;
}

// Puts a new pair of printer handles in place of the dialog's when bTake is set; otherwise the
// new pair is a choice not taken and is freed.
void TakeHandles(BOOL bTake, PRINTDLG& pd, HGLOBAL hMode, HGLOBAL hNames)
{
    // After the swap the locals hold the dialog's old pair, so the same two frees serve both
    // cases.
    if (bTake) {
        std::swap(pd.hDevMode, hMode);
        std::swap(pd.hDevNames, hNames);
    }
    GlobalFree(hMode);
    GlobalFree(hNames);
}

QWidget* OwnerOf(CWnd* pWnd)
{
    QWidget* pOwner = nullptr;
    if (pWnd)
        if (QWidget* w = pWnd->GetQWidget()) pOwner = w->window();
    // The active window steps in when the parent has no widget. A window that is not visible is
    // not returned, which leaves the dialog without an owner.
    if (!pOwner) pOwner = QApplication::activeWindow();
    return pOwner && pOwner->isVisible() ? pOwner : nullptr;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd)
{
    // The zeroed handles stand for no printer chosen yet, which GetDevMode checks for.
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    // The context was created from these blocks, so it goes before they are freed.
    m_pDC.reset();
    GlobalFree(m_pd.hDevMode);
    GlobalFree(m_pd.hDevNames);
}

// Works on copies, so the caller still owns what it passed. It is both or neither: if one copy
// fails, the other is freed and the dialog keeps its earlier pair.
BOOL CPrintDialog::SetHandles(HGLOBAL hDevMode, HGLOBAL hDevNames)
{
    HGLOBAL hMode = CopyBlock(hDevMode), hNames = CopyBlock(hDevNames);
    const BOOL bCopied = hMode && hNames;
    TakeHandles(bCopied, m_pd, hMode, hNames);
    return bCopied;
}

// Null also stands for a block that fails IsValidDevMode, so callers can use the fields without
// checking again. The pointer ends when the handles are replaced.
DEVMODE* CPrintDialog::GetDevMode() const
{
    // Blocks of this layer never move, so the pointer stays good while the block lives.
    DEVMODE* p = m_pd.hDevMode ? (DEVMODE*)GlobalLock(m_pd.hDevMode) : nullptr;
    if (!p) return nullptr;
    const BOOL bSound = IsValidDevMode(p, GlobalSize(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    return bSound ? p : nullptr;
}

CString CPrintDialog::GetDeviceName() const
{
    CString strDevice;
    ReadDevNames(m_pd.hDevNames, nullptr, &strDevice, nullptr);
    return strDevice;
}

int CPrintDialog::GetCopies() const
{
    // The job carries the count; a count below one still prints once.
    if (const DEVMODE* p = GetDevMode())
        if (p->dmFields & DM_COPIES) return std::max<int>(1, p->dmCopies);
    return std::max<int>(1, m_pd.nCopies);
}

// The dialog owns the context: the pointer is good until the next call or the dialog's end. On
// failure the earlier context is already gone.
CPrinterDC* CPrintDialog::CreatePrinterDC()
{
    m_pDC.reset();
    auto pDC = std::make_unique<CPrinterDC>();
    if (!pDC->CreateFromHandles(m_pd.hDevNames, m_pd.hDevMode)) return nullptr;
    m_pDC = std::move(pDC);
    return m_pDC.get();
}

INT_PTR CPrintDialog::DoModal()
{
    std::vector<std::string> names;
    {
        DWORD cbNeeded = 0, nCount = 0;
        // The call without a buffer only asks for the size. The names are copied into strings
        // because the records point into buf, which ends with this scope.
        EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, nullptr, 0, &cbNeeded, &nCount);
        std::vector<BYTE> buf(std::max<DWORD>(cbNeeded, 1));
        if (cbNeeded && EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, buf.data(),
                                     (DWORD)buf.size(), &cbNeeded, &nCount)) {
            const PRINTER_INFO_5* info = (const PRINTER_INFO_5*)buf.data();
            for (DWORD i = 0; i < nCount; ++i) names.push_back(info[i].pPrinterName);
        }
    }
    if (names.empty()) return IDCANCEL;
    CString strCurrent = GetDeviceName();

    QDialog dlg(OwnerOf(m_pParentWnd));
    dlg.setObjectName(m_bSetupOnly ? "printSetup" : "print");
    dlg.setWindowTitle(m_bSetupOnly ? "Print Setup" : "Print");
    QVBoxLayout* top = new QVBoxLayout(&dlg);
    QFormLayout* form = new QFormLayout;
    top->addLayout(form);
    QComboBox* printer = new QComboBox;
    printer->setObjectName("printer");
    // Only the shown text is converted; names keeps the original bytes for the printer calls. A
    // list index is used directly in names, so both must stay in the same order.
    for (const std::string& n : names) printer->addItem(QString::fromUtf8(Cp1252ToUtf8(CString(n.c_str())).c_str()));
    for (size_t i = 0; i < names.size(); ++i)
        if (strCurrent == names[i].c_str()) printer->setCurrentIndex((int)i);
    QPushButton* properties = new QPushButton("Properties...");
    properties->setObjectName("properties");
    form->addRow("Printer:", printer);
    form->addRow("", properties);
    QSpinBox* copies = nullptr;
    if (!m_bSetupOnly) {
        copies = new QSpinBox;
        copies->setObjectName("copies");
        copies->setRange(1, 999);
        // The spin box holds the value to its range, so a stored 2000 shows as 999.
        copies->setValue(GetCopies());
        form->addRow("Copies:", copies);
    }
    // The printer's own blocks as the user changes printer or its properties.
    HGLOBAL hMode = CopyBlock(m_pd.hDevMode), hNames = CopyBlock(m_pd.hDevNames);
    // The new pair is made before the old one is freed, so a failure leaves the earlier blocks in
    // place. It touches only the local copies, not m_pd.
    auto takePrinter = [&](int nIndex) {
        if (nIndex < 0 || nIndex >= (int)names.size()) return;
        HGLOBAL hNewMode = nullptr, hNewNames = nullptr;
        if (!MakePrinterHandles(names[(size_t)nIndex].c_str(), &hNewMode, &hNewNames)) return;
        GlobalFree(hMode);
        GlobalFree(hNames);
        hMode = hNewMode;
        hNames = hNewNames;
    };
    // New blocks are made only if a copy is missing or the dialog's printer is not the selected
    // one; otherwise the earlier settings stay. The signal is connected afterwards, so filling the
    // list does not replace them.
    if (!hMode || !hNames || strCurrent != names[(size_t)std::max(0, printer->currentIndex())].c_str())
        takePrinter(printer->currentIndex());
    QObject::connect(printer, QOverload<int>::of(&QComboBox::currentIndexChanged), &dlg, takePrinter);
    QObject::connect(properties, &QPushButton::clicked, &dlg, [&]() {
        const int nIndex = printer->currentIndex();
        if (nIndex < 0 || !hMode) return;
        HANDLE hPrinter = nullptr;
        if (!OpenPrinter(names[(size_t)nIndex].c_str(), &hPrinter, nullptr)) return;
        // Mode 0 asks only for the size needed. The block must be that large because the settings
        // are written back over the ones read.
        const LONG nNeeded = DocumentProperties(nullptr, hPrinter, nullptr, nullptr, nullptr, 0);
        if (nNeeded > 0 && GlobalSize(hMode) >= (size_t)nNeeded) {
            DEVMODE* p = (DEVMODE*)GlobalLock(hMode);
            DocumentProperties(nullptr, hPrinter, (LPSTR)names[(size_t)nIndex].c_str(), p, p,
                               DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
            GlobalUnlock(hMode);
        }
        ClosePrinter(hPrinter);
    });
    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    top->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // All changes so far were made to local copies, so Cancel leaves m_pd as it was.
    const bool bOk = dlg.exec() == QDialog::Accepted && hMode && hNames;
    TakeHandles(bOk, m_pd, hMode, hNames);
    if (!bOk) return IDCANCEL;
    if (copies) {
        m_pd.nCopies = (WORD)copies->value();
        // This must follow TakeHandles so that GetDevMode finds the block just accepted. The count
        // goes here too because GetCopies prefers it to nCopies.
        if (DEVMODE* p = GetDevMode()) {
            p->dmFields |= DM_COPIES;
            p->dmCopies = (short)copies->value();
        }
    }
    return IDOK;
}
