// The worker that makes a picture's display bitmap again after a hue, saturation or lightness
// change. It runs under ThreadSanitizer too (tools/test.sh), so the hand-over between the
// user-interface thread and the worker is checked for races as well as for its result.
#include "tests/src/view/ViewWindow.h"
#include "src/view/ImageAdjust.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// Waits up to ten seconds for the worker to have nothing more to do.
bool WaitForIdleWorker()
{
    for (int i = 0; i < 1000; ++i) {
        if (theApp.m_nImageRenderState == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<BYTE> Pixels(const CBitmap& bitmap)
{
    const CSize sz = bitmap.GetBitmapDimension();
    std::vector<BYTE> bits((size_t)sz.cx * sz.cy * 4);
    bits.resize(bitmap.GetBitmapBits((DWORD)bits.size(), bits.data()));
    return bits;
}

// A design view with its part bitmaps, the colour tables and a photograph on the front cover,
// current. The worker's hook and its state are checked empty again after each test.
class ImageRenderWorker : public ViewWindowTest
{
protected:
    ImageRenderWorker()
    {
        CNembraView& v = MakeView(900, 700);
        if (!v.m_pPartDC[0]) v.CreatePartBitmaps();
        v.m_bWaitCursor = FALSE;
        theApp.BuildLookupTables();
        CRichChild* pFront = v.FindObject("Front Cover");
        m_pPhoto = AddItem("Photo", "Image", "Front Cover", pFront->m_nLeft + 500, pFront->m_nTop + 500, 2400, 1800);
        m_pPhoto->m_pImage = std::make_shared<CxImage>(VINTRELLO_FIXTURES "/logo.jpg", IMAGE_JPG);
        Show("Front Cover");
        v.SelectObjectByName("Photo");
    }
    ~ImageRenderWorker() override
    {
        CObjectEditor::SetImageRenderPassHook(nullptr);
        EXPECT_TRUE(WaitForIdleWorker());
        theApp.m_bImageRendered = 0;
    }
    CRichChild* m_pPhoto = nullptr;
};

// While the first pass renders hue 40, two more changes arrive: the worker makes exactly one
// more pass, with the last values, and the timer shows that pass's picture.
TEST_F(ImageRenderWorker, ChangesDuringAPassGiveOneMorePassWithTheLatestValues)
{
    ASSERT_TRUE(m_pPhoto->m_pImage->IsValid());
    ASSERT_EQ(0, theApp.m_nImageRenderState);
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> nHookCalls{0};
    CObjectEditor::SetImageRenderPassHook([&, released] {
        if (nHookCalls++ == 0) {
            entered.set_value();
            released.wait();
        }
    });
    const int nPasses = CObjectEditor::GetImageRenderPasses();
    CObjectEditor& editor = m_pView->m_wndObjectEditor;

    editor.SetImageHSL(40, 0, 0, TRUE);
    ASSERT_EQ(std::future_status::ready, entered.get_future().wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(1, theApp.m_nImageRenderState);
    editor.SetImageHSL(80, 10, 0, TRUE);
    EXPECT_EQ(2, theApp.m_nImageRenderState);
    editor.SetImageHSL(120, 20, -10, TRUE);
    release.set_value();
    // The watch runs meanwhile, as the 10 ms timer does: it shows what is finished and repaints
    // while the worker renders the next pass.
    for (int i = 0; i < 1000 && theApp.m_nImageRenderState != 0; ++i) {
        editor.OnImageRenderTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(WaitForIdleWorker());
    editor.OnImageRenderTimer();

    EXPECT_EQ(nPasses + 2, CObjectEditor::GetImageRenderPasses());
    EXPECT_EQ(0, theApp.m_bImageRendered);
    ASSERT_TRUE(m_pPhoto->m_pDisplayBitmap);
    EXPECT_EQ(120, m_pPhoto->m_nDisplayHue);
    EXPECT_EQ(20, m_pPhoto->m_nDisplaySaturation);
    EXPECT_EQ(-10, m_pPhoto->m_nDisplayLightness);
    EXPECT_TRUE(m_pPhoto->m_rcDisplay.IsRectEmpty());

    // The picture shown is the one the view would make itself, and the view keeps using it.
    HslAdjustParams params;
    params.nHue = 120;
    params.nSaturation = 20;
    params.nLightness = -10;
    params.pTables = &theApp;
    const CRect rc = m_pView->PartPixelRect(m_pPhoto);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetStretchBltMode(HALFTONE);
    std::shared_ptr<CxImage> pAdjusted, pScaled;
    auto pExpected = MakeDisplayBitmap(*m_pPhoto->m_pImage, params, DisplayBitmapSize(rc.Width(), rc.Height()), dc,
                                       pAdjusted, pScaled);
    ASSERT_TRUE(pExpected);
    EXPECT_EQ(pExpected->GetBitmapDimension(), m_pPhoto->m_pDisplayBitmap->GetBitmapDimension());
    EXPECT_TRUE(Pixels(*pExpected) == Pixels(*m_pPhoto->m_pDisplayBitmap));
    const CBitmap* pShown = m_pPhoto->m_pDisplayBitmap.get();
    m_pView->RepaintObject(nullptr, TRUE);
    EXPECT_EQ(pShown, m_pPhoto->m_pDisplayBitmap.get());

    // Three changes, three undo steps.
    m_pView->OnEditUndo();
    EXPECT_EQ(80, m_pPhoto->m_nHue);
}

// Without a change nothing is started and nothing is recorded.
TEST_F(ImageRenderWorker, TheSameValuesStartNoPass)
{
    const int nPasses = CObjectEditor::GetImageRenderPasses();
    const INT_PTR nSteps = m_pView->m_arrUndo.GetSize();
    m_pView->m_wndObjectEditor.SetImageHSL(0, 0, 0, TRUE);
    EXPECT_EQ(0, theApp.m_nImageRenderState);
    EXPECT_EQ(nPasses, CObjectEditor::GetImageRenderPasses());
    EXPECT_EQ(nSteps, m_pView->m_arrUndo.GetSize());
}

} // namespace
