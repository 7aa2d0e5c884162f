/*
 * Renders a print job into images and shows them in a Qt window with its own buttons. Create runs
 * the view's printing calls in order, OnBeginPrinting once and then OnPrepareDC and OnPrint for a
 * page, and keeps the finished pictures. After that the view draws nothing more: paging and
 * zooming change nCurrent or nZoom and call Show, which composes the sheet again from the stored
 * images. Closing goes through the view, which deletes this object, so nothing here may touch
 * members after Close.
 */
#include "platform/app/PreviewView.h"
#include "platform/app/PrintInfo.h"
#include "platform/app/View.h"
#include "platform/app/FrameWnd.h"
#include "platform/print/PreviewDC.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/Messages.h"
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

// A runaway page count (a view that never lowers its maximum) stops here.
static const int kMostPreviewPages = 100;

struct CPreviewView::Impl
{
    CView* pView = nullptr;
    std::unique_ptr<CPrintInfo> pInfo;
    std::vector<QImage> pages;
    int nCurrent = 0;
    int nZoom = 0;
    // The window can have the frame's window as Qt parent and be deleted with it. The QPointer
    // then turns null, and the destructor does not delete it twice.
    QPointer<QWidget> pWindow;
    QLabel* pPages = nullptr;
    QPushButton* pNext = nullptr;
    QPushButton* pPrev = nullptr;
    QPushButton* pZoom = nullptr;
};

CPreviewView::CPreviewView(CView* pView, std::unique_ptr<CPrintInfo> pInfo) : m_p(std::make_unique<Impl>())
{
    m_p->pView = pView;
    m_p->pInfo = std::move(pInfo);
}

CPreviewView::~CPreviewView()
{
    if (m_p->pWindow) delete m_p->pWindow.data();
}

BOOL CPreviewView::Create(int nScreenDpi)
{
    CPrintInfo* pInfo = m_p->pInfo.get();
    CPrinterDC* pPrinter = pInfo && pInfo->m_pPD ? pInfo->m_pPD->GetPrinterDC() : nullptr;
    if (!pPrinter) return FALSE;
    {
        // The block ends this context before the page contexts are made.
        CPreviewDC dc(pPrinter, nScreenDpi);
        m_p->pView->OnBeginPrinting(&dc, pInfo);
    }
    // The view may lower the maximum page while it sets pages up, so it is read each time.
    for (UINT nPage = pInfo->GetMinPage(); nPage <= pInfo->GetMaxPage() && (int)m_p->pages.size() < kMostPreviewPages;
         ++nPage) {
        // A new context for the page, so mapping modes or objects the view selected for the last
        // one do not carry over.
        CPreviewDC dc(pPrinter, nScreenDpi);
        pInfo->m_nCurPage = nPage;
        // Set again before OnPrepareDC, where a view ends the job by clearing it; the page it
        // clears it on is not drawn.
        pInfo->m_bContinuePrinting = TRUE;
        m_p->pView->OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting) break;
        pInfo->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        m_p->pView->OnPrint(&dc, pInfo);
        dc.Flush();
        // copy() gives the stored page its own pixels, since the context goes at the end of this
        // pass.
        m_p->pages.push_back(dc.GetImage().copy());
    }

    QWidget* pOwner = nullptr;
    if (CFrameWnd* pFrame = m_p->pView->GetParentFrame())
        if (QWidget* w = pFrame->GetQWidget()) pOwner = w->window();
    QWidget* pWindow = new QWidget(pOwner, Qt::Window);
    pWindow->setObjectName("printPreview");
    pWindow->setWindowTitle("Print Preview");
    // The destructor deletes the window, so Qt must not do so when it closes.
    pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_p->pWindow = pWindow;
    QVBoxLayout* top = new QVBoxLayout(pWindow);
    QHBoxLayout* bar = new QHBoxLayout;
    top->addLayout(bar);
    // The bar is already in the window's layout, so addWidget makes the window the button's parent
    // and owner.
    auto button = [&](const char* pszText, const char* pszName) {
        QPushButton* b = new QPushButton(pszText);
        b->setObjectName(pszName);
        bar->addWidget(b);
        return b;
    };
    QPushButton* pPrint = button("&Print...", "print");
    m_p->pNext = button("&Next Page", "nextPage");
    m_p->pPrev = button("Pre&v Page", "prevPage");
    m_p->pZoom = button("&Zoom", "zoom");
    QPushButton* pClose = button("&Close", "close");
    bar->addStretch(1);
    QScrollArea* pScroll = new QScrollArea;
    pScroll->setObjectName("pages");
    pScroll->setAlignment(Qt::AlignCenter);
    pScroll->setBackgroundRole(QPalette::Dark);
    m_p->pPages = new QLabel;
    m_p->pPages->setObjectName("pageImage");
    pScroll->setWidget(m_p->pPages);
    pScroll->setWidgetResizable(true);
    m_p->pPages->setAlignment(Qt::AlignCenter);
    top->addWidget(pScroll, 1);
    // Print and Close delete the window, so they run after the click, outside its handling.
    QObject::connect(pPrint, &QPushButton::clicked, pWindow,
                     [this, pWindow]() { QTimer::singleShot(0, pWindow, [this]() { Print(); }); });
    // With pWindow as context, deleting the window in the destructor also drops these connections
    // and any timer call still waiting, so no lambda runs on a deleted preview.
    QObject::connect(m_p->pNext, &QPushButton::clicked, pWindow, [this]() { NextPage(); });
    QObject::connect(m_p->pPrev, &QPushButton::clicked, pWindow, [this]() { PrevPage(); });
    QObject::connect(m_p->pZoom, &QPushButton::clicked, pWindow, [this]() { ToggleZoom(); });
    QObject::connect(pClose, &QPushButton::clicked, pWindow,
                     [this, pWindow]() { QTimer::singleShot(0, pWindow, [this]() { Close(); }); });
    pWindow->resize(900, 760);
    // Comes after resize, because Show scales the sheet to the window's size.
    Show();
    pWindow->show();
    return TRUE;
}

void CPreviewView::Show()
{
    if (!m_p->pPages) return;
    const int n = GetPageCount();
    if (n == 0) {
        // Reached when the view stops the job on its first page. The buttons stay as they are, but
        // NextPage and PrevPage return at once with no pages.
        m_p->pPages->setText("No pages");
        return;
    }
    // Whole pages side by side, two at a time when there are two left; or one at its own size.
    const int nShown = m_p->nZoom == 0 && m_p->nCurrent + 1 < n ? 2 : 1;
    const int nGap = 16;
    int w = 0, h = 0;
    for (int i = 0; i < nShown; ++i) {
        w += m_p->pages[(size_t)(m_p->nCurrent + i)].width() + (i ? nGap : 0);
        h = std::max(h, m_p->pages[(size_t)(m_p->nCurrent + i)].height());
    }
    // Two pages of 800 by 1000 give w = 1616 and h = 1000, so a sheet of 1648 by 1032 with a 16
    // pixel margin all round.
    QImage sheet(w + 2 * nGap, h + 2 * nGap, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    {
        // The block ends the painter before the sheet is made into a pixmap.
        QPainter p(&sheet);
        int x = nGap;
        for (int i = 0; i < nShown; ++i) {
            const QImage& page = m_p->pages[(size_t)(m_p->nCurrent + i)];
            // The black shadow goes first, three pixels down and right, so that the page covers
            // all but its edge.
            p.fillRect(x + 3, nGap + 3, page.width(), page.height(), Qt::black);
            p.drawImage(x, nGap, page);
            x += page.width() + nGap;
        }
    }
    QPixmap pix = QPixmap::fromImage(sheet);
    if (m_p->nZoom == 0 && m_p->pWindow) {
        // The sheet is only ever shrunk, not enlarged. At 900 by 760 the room is 860 by 670, and a
        // sheet of 1648 by 1032 is held by its width and comes out about 860 by 538.
        const QSize room = m_p->pWindow->size() - QSize(40, 90);
        if (room.width() > 0 && room.height() > 0 && (pix.width() > room.width() || pix.height() > room.height()))
            pix = pix.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    m_p->pPages->setPixmap(pix);
    // With 3 pages at zoom 0, nCurrent 0 shows the first two and leaves Next on; nCurrent 1 shows
    // the last two and turns it off.
    m_p->pNext->setEnabled(m_p->nCurrent + nShown < n);
    m_p->pPrev->setEnabled(m_p->nCurrent > 0);
}

int CPreviewView::GetPageCount() const { return (int)m_p->pages.size(); }

CSize CPreviewView::GetPageSize(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPageCount()) return CSize(0, 0);
    return CSize(m_p->pages[(size_t)nIndex].width(), m_p->pages[(size_t)nIndex].height());
}

const QImage* CPreviewView::GetPageImage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPageCount()) return nullptr;
    // Points into the page vector, so it is good only while the preview lives.
    return &m_p->pages[(size_t)nIndex];
}

int CPreviewView::GetCurrentPage() const { return m_p->nCurrent; }
int CPreviewView::GetZoom() const { return m_p->nZoom; }
CPrintInfo* CPreviewView::GetPrintInfo() const { return m_p->pInfo.get(); }
QWidget* CPreviewView::GetWidget() const { return m_p->pWindow.data(); }

void CPreviewView::NextPage()
{
    if (m_p->nCurrent + 1 >= GetPageCount()) return;
    ++m_p->nCurrent;
    Show();
}

void CPreviewView::PrevPage()
{
    if (m_p->nCurrent == 0) return;
    --m_p->nCurrent;
    Show();
}

void CPreviewView::ToggleZoom()
{
    m_p->nZoom = 1 - m_p->nZoom;
    Show();
}

void CPreviewView::Print()
{
    // Copied first, because Close deletes this object and m_p with it.
    CView* pView = m_p->pView;
    Close();
    // After the preview is gone, as if the user had chosen Print.
    pView->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::Close()
{
    // The view ends the preview and deletes this object.
    m_p->pView->ClosePrintPreview();
}
