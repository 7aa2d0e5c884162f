// Hue, saturation and lightness of a picture, with the worker thread that makes its display
// bitmap again while the user keeps dragging the sliders. The worker gets copies of what it
// needs (the shared picture, the three values, the size) and hands finished bitmaps back; the
// user-interface thread alone puts them into the objects.
#include "src/view/ObjectEditor.h"
#include "src/view/NembraView.h"
#include "src/view/ImageAdjust.h"
#include "src/model/RichChild.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// One picture to render: taken from its object on the user-interface thread.
struct RenderRequest
{
    const void* pKey = nullptr;                 // the object, only ever compared, never used
    std::shared_ptr<const CxImage> pImage;
    int nHue = 0, nSaturation = 0, nLightness = 0;
    CSize sz;
};

struct RenderResult
{
    RenderRequest request;
    std::shared_ptr<CBitmap> pBitmap;
};

// What the two threads share besides the application's two state fields. Each list keeps one
// entry per picture: a newer request or result replaces the older one.
struct RenderExchange
{
    std::mutex mutex;
    std::vector<RenderRequest> pending;
    std::vector<RenderResult> done;
    std::function<void()> fnBeforePass;
    std::atomic<int> nPasses{0};
};

// Never destroyed, so a worker that ends while the program exits still finds it.
RenderExchange& Exchange()
{
    static RenderExchange* s_pExchange = new RenderExchange;
    return *s_pExchange;
}

const void* KeyOf(const RenderRequest& request) { return request.pKey; }
const void* KeyOf(const RenderResult& result) { return result.request.pKey; }

// A newer entry for the same picture takes the older one's place.
template <class T>
void ReplaceOrAdd(std::vector<T>& list, T item)
{
    for (T& entry : list) {
        if (KeyOf(entry) == KeyOf(item)) {
            entry = std::move(item);
            return;
        }
    }
    list.push_back(std::move(item));
}

// Passes over the requests until a pass finds none waiting; the state becomes 0 under the same
// lock, so a request made meanwhile either is taken by this worker or starts a new one.
void ImageRenderThreadProc()
{
    RenderExchange& x = Exchange();
    CDC scaleDC;
    scaleDC.CreateCompatibleDC(nullptr);
    scaleDC.SetStretchBltMode(HALFTONE);
    for (;;) {
        std::vector<RenderRequest> work;
        std::function<void()> fnBeforePass;
        {
            std::lock_guard<std::mutex> lock(x.mutex);
            if (x.pending.empty()) {
                theApp.m_nImageRenderState = 0;
                break;
            }
            work.swap(x.pending);
            theApp.m_nImageRenderState = 1;
            fnBeforePass = x.fnBeforePass;
        }
        x.nPasses++;
        if (fnBeforePass) fnBeforePass();
        std::vector<RenderResult> results;
        for (RenderRequest& r : work) {
            HslAdjustParams params;
            params.nHue = r.nHue;
            params.nSaturation = r.nSaturation;
            params.nLightness = r.nLightness;
            params.pTables = &theApp;           // made at start-up, only read since
            std::shared_ptr<CxImage> pAdjusted, pScaled;
            std::shared_ptr<CBitmap> pBitmap = MakeDisplayBitmap(*r.pImage, params, r.sz, scaleDC, pAdjusted, pScaled);
            if (pBitmap) results.push_back(RenderResult{std::move(r), std::move(pBitmap)});
        }
        std::lock_guard<std::mutex> lock(x.mutex);
        for (RenderResult& result : results) ReplaceOrAdd(x.done, std::move(result));
        if (!x.done.empty()) theApp.m_bImageRendered = 1;
    }
}

} // namespace

int CObjectEditor::GetImageRenderPasses()
{
    return Exchange().nPasses;
}

void CObjectEditor::SetImageRenderPassHook(std::function<void()> fnBeforePass)
{
    RenderExchange& x = Exchange();
    std::lock_guard<std::mutex> lock(x.mutex);
    x.fnBeforePass = std::move(fnBeforePass);
}

void CObjectEditor::SetImageHSL(int nHue, int nSaturation, int nLightness, BOOL bRecord)
{
    try {
        CRichChild* p = m_pView ? m_pView->GetSelectedObject() : nullptr;
        if (!p || p->m_strType != "Image") return;
        if (p->m_nHue == nHue && p->m_nSaturation == nSaturation && p->m_nLightness == nLightness) return;
        if (bRecord) {
            m_pView->BeginUndoRecord();
            m_pView->RecordUndoValue("prevHSL", p, "", "");
        }
        p->m_nHue = nHue;
        p->m_nSaturation = nSaturation;
        p->m_nLightness = nLightness;
        // The size the part's renderer draws the picture at, so the bitmap made is the one used.
        p->m_rcDisplay = m_pView->PartPixelRect(p);
        if (bRecord) {
            m_pView->RecordUndoValue("nextHSL", p, "", "");
            m_pView->EndUndoRecord();
        }
        if (!p->m_pImage || !p->m_pImage->IsValid()) return;
        RenderRequest request;
        request.pKey = p;
        request.pImage = p->m_pImage;
        request.nHue = nHue;
        request.nSaturation = nSaturation;
        request.nLightness = nLightness;
        request.sz = DisplayBitmapSize(p->m_rcDisplay.Width(), p->m_rcDisplay.Height());
        if (request.sz.cx <= 0 || request.sz.cy <= 0) return;
        RenderExchange& x = Exchange();
        BOOL bStart = FALSE;
        {
            std::lock_guard<std::mutex> lock(x.mutex);
            ReplaceOrAdd(x.pending, std::move(request));
            bStart = theApp.m_nImageRenderState == 0;
            theApp.m_nImageRenderState = bStart ? 1 : 2;
        }
        if (!bStart) return;
        try {
            std::thread(ImageRenderThreadProc).detach();
        } catch (...) {
            // No worker could start: the next change tries again rather than waiting on none.
            std::lock_guard<std::mutex> lock(x.mutex);
            x.pending.clear();
            theApp.m_nImageRenderState = 0;
            throw;
        }
        // The view owns the watch until the editor has a window of its own.
        if (m_pView->m_hWnd) m_pView->SetTimer(IDT_IMAGE_RENDER, 10, nullptr);
    } catch (...) {
        ShowError(813);
    }
}

void CObjectEditor::OnImageRenderTimer()
{
    try {
        if (!m_pView) return;
        RenderExchange& x = Exchange();
        std::vector<RenderResult> done;
        int nState;
        {
            std::lock_guard<std::mutex> lock(x.mutex);
            done.swap(x.done);
            theApp.m_bImageRendered = 0;
            nState = theApp.m_nImageRenderState;
        }
        if (done.empty()) {
            if (nState == 0 && m_pView->m_hWnd) m_pView->KillTimer(IDT_IMAGE_RENDER);
            return;
        }
        for (RenderResult& result : done) {
            const RenderRequest& r = result.request;
            for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
                CRichChild* p = m_pView->m_arrObjects[i];
                // A result for values changed since is left: a later pass brings the current one.
                if (p != r.pKey || p->m_pImage != r.pImage || p->m_nHue != r.nHue ||
                    p->m_nSaturation != r.nSaturation || p->m_nLightness != r.nLightness)
                    continue;
                p->m_pDisplayBitmap = result.pBitmap;
                p->m_pDisplaySource = r.pImage;
                p->m_nDisplayHue = r.nHue;
                p->m_nDisplaySaturation = r.nSaturation;
                p->m_nDisplayLightness = r.nLightness;
                p->m_rcDisplay.SetRectEmpty();
            }
        }
        m_pView->m_bWaitCursor = FALSE;
        m_pView->RepaintObject(m_pView->GetSelectedObject(), TRUE);
        m_pView->m_bWaitCursor = TRUE;
    } catch (...) {
        ShowError(785);
    }
}
