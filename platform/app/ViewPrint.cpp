// The view's print job and print preview.
#include "platform/app/View.h"
#include "platform/app/PrintInfo.h"
#include "platform/app/PreviewView.h"
#include "platform/app/Document.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/WinApp.h"
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/Dialog.h"
#include "platform/base/Cp1252.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_NOSELECTION))
{
    // Until a view sets its own last page the job is open-ended, up to 65535; such a view ends it
    // by clearing m_bContinuePrinting.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const
{
    // The dialog's page numbers count only when the user chose a range; otherwise the view's
    // limits apply.
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}

namespace {

// "Printing" with the page being sent and a Cancel button, while the job runs.
class PrintProgress
{
public:
    PrintProgress(CWnd* pOwner, const CString& strDocument, const CString& strPrinter)
    {
        QWidget* pParent = nullptr;
        if (pOwner)
            if (QWidget* w = pOwner->GetQWidget()) pParent = w->window();
        m_dlg = new QDialog(pParent && pParent->isVisible() ? pParent : nullptr);
        m_dlg->setObjectName("printProgress");
        m_dlg->setWindowTitle("Printing");
        QVBoxLayout* box = new QVBoxLayout(m_dlg);
        QLabel* what = new QLabel(QString::fromUtf8(NameToNative(strDocument).c_str()));
        QLabel* where = new QLabel("on " + QString::fromUtf8(NameToNative(strPrinter).c_str()));
        m_page = new QLabel;
        m_page->setObjectName("page");
        QPushButton* cancel = new QPushButton("Cancel");
        cancel->setObjectName("cancel");
        box->addWidget(what);
        box->addWidget(where);
        box->addWidget(m_page);
        box->addWidget(cancel, 0, Qt::AlignHCenter);
        // The click only sets a flag, which the job reads at its next call of Page.
        QObject::connect(cancel, &QPushButton::clicked, m_dlg, [this]() { m_bCancelled = true; });
        m_dlg->setModal(true);
        m_dlg->show();
    }
    ~PrintProgress() { delete m_dlg; }
    // Shows the page and lets the user press Cancel; FALSE once cancelled.
    bool Page(UINT nPage)
    {
        m_page->setText(QString("Page %1").arg(nPage));
        // The job runs on the window thread, so the dialog is painted and hears Cancel only while
        // events are processed here.
        QApplication::processEvents();
        return !m_bCancelled;
    }

private:
    QDialog* m_dlg = nullptr;
    QLabel* m_page = nullptr;
    bool m_bCancelled = false;
};

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView*)
{
    // Clean-up written in OnEndPrinting thus serves a preview as well as a print job.
    OnEndPrinting(pDC, pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo) return FALSE;
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD.get();
    // The job starts from the current printer's settings (the default printer's when there
    // are none yet), in blocks of its own.
    PRINTDLG pd{};
    if (!pApp || !pApp->GetPrinterDeviceDefaults(&pd) || !pPD->SetHandles(pd.hDevMode, pd.hDevNames)) return FALSE;
    // A preview or a direct job keeps the current printer's settings and asks nothing; cancelling
    // the dialog makes the whole preparation fail.
    if (!pInfo->m_bPreview && !pInfo->m_bDirect) {
        pPD->m_pd.nCopies = (WORD)std::max<int>(1, pPD->m_pd.nCopies);
        if (pPD->DoModal() != IDOK) return FALSE;
    }
    // The job carries the copies; the page loop prints each page once.
    if (DEVMODE* pMode = pPD->GetDevMode()) {
        // dmCopies counts only with its bit in dmFields. The clamp turns 0 into 1 and keeps the
        // value within a short; a preview takes one copy.
        pMode->dmFields |= DM_COPIES;
        pMode->dmCopies = (short)(pInfo->m_bPreview ? 1 : std::clamp<int>(pPD->m_pd.nCopies, 1, 9999));
    }
    return pPD->CreatePrinterDC() != nullptr;
}

void CView::OnFilePrint()
{
    RunPrintJob(FALSE);
}

void CView::OnFilePrintDirect()
{
    RunPrintJob(TRUE);
}

void CView::RunPrintJob(BOOL bDirect)
{
    CPrintInfo info;
    info.m_bDirect = bDirect;
    if (!OnPreparePrinting(&info)) return;
    CPrinterDC* pDC = info.m_pPD->GetPrinterDC();
    if (!pDC) return;
    // The range asked for is cut to the view's pages: with pages 1 to 10, a choice of 8 to 20
    // gives 8 to 10, while 12 to 20 gives 12 to 10, which is empty and stops before StartDoc.
    const UINT nFrom = std::max<UINT>(info.GetFromPage(), info.GetMinPage());
    const UINT nTo = std::min<UINT>(info.GetToPage(), info.GetMaxPage());
    info.m_nCurPage = nFrom;
    OnBeginPrinting(pDC, &info);
    // The first page sets the document up: its sheet and orientation are the job's first.
    OnPrepareDC(pDC, &info);
    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (strTitle.IsEmpty()) strTitle = AfxGetAppName();
    // OnBeginPrinting has run by now, so OnEndPrinting must follow on this way out too. Only a
    // failed StartDoc gets a message; an empty range or a view that stopped the job gets none.
    if (nFrom > nTo || !info.m_bContinuePrinting || pDC->StartDoc(strTitle) == SP_ERROR) {
        OnEndPrinting(pDC, &info);
        if (nFrom <= nTo && info.m_bContinuePrinting) AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONSTOP);
        return;
    }
    BOOL bAborted = FALSE;
    {
        // The block takes the dialog down before the document is closed.
        PrintProgress progress(this, strTitle, pDC->GetDeviceName());
        for (UINT nPage = nFrom; nPage <= nTo; ++nPage) {
            info.m_nCurPage = nPage;
            // The first page was prepared before StartDoc and must not be prepared twice.
            if (nPage != nFrom) OnPrepareDC(pDC, &info);
            // A view that ran out of pages stops before StartPage, so no blank sheet comes out,
            // and the job still closes with EndDoc.
            if (!info.m_bContinuePrinting) break;
            // Qt's print engines send what was begun however the job ends, so Cancel is heard
            // between sheets: the sheet begun is drawn whole, none after it.
            if (!progress.Page(nPage) && nPage != nFrom) {
                bAborted = TRUE;
                break;
            }
            // Measured after OnPrepareDC, which may have changed the sheet.
            info.m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
            if (pDC->StartPage() == SP_ERROR) {
                bAborted = TRUE;
                break;
            }
            OnPrint(pDC, &info);
            if (pDC->EndPage() == SP_ERROR) {
                bAborted = TRUE;
                break;
            }
        }
    }
    if (bAborted) pDC->AbortDoc();
    else pDC->EndDoc();
    OnEndPrinting(pDC, &info);
}

void CView::OnFilePrintPreview()
{
    if (m_pPreview) return;
    auto pInfo = std::make_unique<CPrintInfo>();
    pInfo->m_bPreview = TRUE;
    CPrintInfo* pRaw = pInfo.get();
    if (!OnPreparePrinting(pRaw) || !pRaw->m_pPD->GetPrinterDC()) return;
    auto pPreview = std::make_unique<CPreviewView>(this, std::move(pInfo));
    m_pPreview = std::move(pPreview);
    // A preview that fails to open still goes through OnEndPrintPreview, so the view can release
    // what it prepared.
    if (!m_pPreview->Create(GdiScreenDpi())) {
        CPreviewView* p = m_pPreview.get();
        CPreviewDC dc(p->GetPrintInfo()->m_pPD->GetPrinterDC(), GdiScreenDpi());
        OnEndPrintPreview(&dc, p->GetPrintInfo(), CPoint(0, 0), p);
        m_pPreview.reset();
    }
}

void CView::ClosePrintPreview()
{
    if (!m_pPreview) return;
    CPreviewView* p = m_pPreview.get();
    CPrintInfo* pInfo = p->GetPrintInfo();
    {
        // The block ends the context before reset destroys the preview and the print info it was
        // made from.
        CPreviewDC dc(pInfo->m_pPD->GetPrinterDC(), GdiScreenDpi());
        OnEndPrintPreview(&dc, pInfo, CPoint(0, 0), p);
    }
    m_pPreview.reset();
}
