/*
 * Splits an export between worker threads and the thread that draws: one worker makes a white
 * bitmap, Render moves it into a CBitmap and has the view draw on it, and another worker writes
 * that to disk. The calls must come in the order StartAllocation, Render, StartSave. Each first
 * joins the previous worker, and a worker stores its state last, so its results are in place once
 * that state is seen.
 */
#include "src/print/ExportJob.h"
#include "src/core/DrawUtil.h"
#include "src/view/NembraView.h"
#include "platform/image/ImageWriter.h"
#include "platform/image/XImage.h"
#include <cstring>

CExportJob::CExportJob(const CString& strPath, int nFormat, CSize szPixels, int nDpi)
    : m_strPath(strPath), m_nFormat(nFormat), m_szPixels(szPixels), m_nDpi(nDpi)
{
}

CExportJob::~CExportJob()
{
    Stop();
    // A bitmap allocated but never drawn is still the job's.
    if (m_hDib) ::DeleteObject(m_hDib);
}

int CExportJob::StoredDpi(int nFormat, int nDpi)
{
    // BMP and PNG hold whole pixels per metre: 300 dpi becomes 11811 and converts back to
    // 299.9994, while 301 becomes 11850 and gives 300.99.
    if ((nFormat == IMAGE_BMP || nFormat == IMAGE_PNG) && (nDpi == 300 || nDpi == 600)) return nDpi + 1;
    return nDpi;
}

CString CExportJob::GetStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strStatus;
}

void CExportJob::SetStatus(const CString& strStatus)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strStatus = strStatus;
}

void CExportJob::Join()
{
    if (m_worker.joinable()) m_worker.join();
}

void CExportJob::Stop()
{
    m_bStop.store(true, std::memory_order_relaxed);
    Join();
}

void CExportJob::StartAllocation()
{
    // Assigning to a std::thread that is still joinable ends the program, so the old worker is
    // joined first.
    Join();
    m_nState.store(STATE_WORKING, std::memory_order_relaxed);
    m_worker = std::thread([this] { Allocate(); });
}

void CExportJob::Allocate()
{
    HBITMAP h = nullptr;
    try {
        void* pBits = nullptr;
        h = CreateDibSection(nullptr, m_szPixels.cx, m_szPixels.cy, &pBits, 24);
        if (h && pBits) {
            // Filling it here also brings its memory in, so drawing does not wait for it.
            const size_t nStride = ((size_t)m_szPixels.cx * 24 + 31) / 32 * 4;
            // Rows are padded to four bytes: 5 pixels need 15 bytes, and nStride gives 151 / 32 *
            // 4 = 16.
            std::memset(pBits, 0xFF, nStride * (size_t)m_szPixels.cy);
        }
    } catch (...) {
        // Message boxes belong to the user-interface thread; the dialog shows this one.
        m_nError = 1050;
    }
    m_hDib = h;
    // The release store pairs with the acquire in GetState, so the plain members m_hDib and
    // m_nError may be read once STATE_ALLOCATED is seen.
    m_nState.store(STATE_ALLOCATED, std::memory_order_release);
}

BOOL CExportJob::Render(CNembraView& view, int nPart, int nResolution, int nMarks, int nOverlap)
{
    Join();
    if (!m_hDib) return FALSE;
    auto pTarget = std::make_unique<CBitmap>();
    pTarget->Attach(m_hDib);
    // The CBitmap owns the handle now; left set here, it would be deleted a second time by the
    // destructor.
    m_hDib = nullptr;
    m_pBitmap = view.RenderPartToDC(nPart, nResolution, nMarks, nOverlap, 0xFFFFFF, 0, std::move(pTarget));
    return m_pBitmap != nullptr;
}

void CExportJob::StartSave()
{
    Join();
    m_nState.store(STATE_WORKING, std::memory_order_relaxed);
    m_worker = std::thread([this] { Save(); });
}

void CExportJob::Save()
{
    int nStep = 3;
    // Remains the result when there is no bitmap or something throws, so both end in
    // STATE_WRITE_FAILED.
    int nResult = IMAGE_WRITE_FAILED;
    try {
        SetStatus(" Saving Image File");
        if (m_pBitmap) {
            nStep = 4;
            const int nStored = StoredDpi(m_nFormat, m_nDpi);
            nResult = SaveBitmapImage((HBITMAP)*m_pBitmap, m_strPath, m_nFormat, nStored, nStored, &m_bStop);
            nStep = 5;
        }
    } catch (...) {
        m_nError = 1049;
        m_nErrorStep = nStep;
    }
    m_nState.store(nResult == IMAGE_WRITE_OK ? STATE_WRITTEN : STATE_WRITE_FAILED, std::memory_order_release);
}

// With ".png", "cover.PNG" becomes "cover.png" and "cover.jpg" becomes "cover.jpg.png".
CString ExportPathWithExtension(const CString& strPath, const CString& strExt)
{
    const int n = strExt.GetLength();
    if (strPath.GetLength() >= n && strPath.Right(n).CompareNoCase(strExt) == 0)
        return strPath.Left(strPath.GetLength() - n) + strExt;
    return strPath + strExt;
}
