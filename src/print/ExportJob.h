#pragma once
// One export of a label part to an image file. A worker allocates the bitmap, the user-interface
// thread draws the part into it, and a second worker encodes it straight from its pixels into
// the file. The job owns its worker and waits for it when it goes, so no worker outlives what
// it writes into; the watching dialog reads the state and the status text.
#include "platform/base/String.h"
#include "platform/gdi/Bitmap.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class CNembraView;

class CExportJob
{
public:
    enum { STATE_WORKING = 0, STATE_ALLOCATED = 1, STATE_WRITTEN = 2, STATE_WRITE_FAILED = 3 };

    // The file, its image format code, the bitmap's size in pixels and the dots per inch.
    CExportJob(const CString& strPath, int nFormat, CSize szPixels, int nDpi);
    ~CExportJob();
    CExportJob(const CExportJob&) = delete;
    CExportJob& operator=(const CExportJob&) = delete;

    // The resolution written into the file: BMP and PNG at 300 and 600 store one dot more.
    static int StoredDpi(int nFormat, int nDpi);

    // The allocation worker; STATE_ALLOCATED follows, with or without a bitmap.
    void StartAllocation();
    BOOL HasBitmap() const { return m_hDib != nullptr; }
    // On the user-interface thread once allocated: the part drawn into the bitmap, white behind.
    // FALSE when the renderer failed; the bitmap is gone then.
    BOOL Render(CNembraView& view, int nPart, int nResolution, int nMarks, int nOverlap);
    // The save worker; STATE_WRITTEN or STATE_WRITE_FAILED follows.
    void StartSave();
    // Asks the worker to stop and waits for it; a file being written is left out.
    void Stop();

    int GetState() const { return m_nState.load(std::memory_order_acquire); }
    void ResetState() { m_nState.store(STATE_WORKING, std::memory_order_relaxed); }
    CString GetStatus() const;
    void SetStatus(const CString& strStatus);

    // A failure the worker caught, for the dialog to report: "Error N" (with its step when
    // not 0); 0 when none. Read once the state has moved on.
    int m_nError = 0;
    int m_nErrorStep = 0;

    const CString m_strPath;
    const int m_nFormat;
    const CSize m_szPixels;
    const int m_nDpi;

private:
    void Allocate();
    void Save();
    void Join();

    std::atomic<int> m_nState{STATE_WORKING};
    std::atomic<bool> m_bStop{false};
    HBITMAP m_hDib = nullptr;                   // the allocation worker's, until Render takes it
    std::unique_ptr<CBitmap> m_pBitmap;         // drawn; read by the save worker
    std::thread m_worker;
    mutable std::mutex m_mutex;
    CString m_strStatus;
};

// The path the export writes for a typed path and the type's extension (".png"): the
// extension is appended unless the last four characters are it in any case, which are then
// written as given.
CString ExportPathWithExtension(const CString& strPath, const CString& strExt);
