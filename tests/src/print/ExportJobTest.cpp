// The export of a label part to an image file, read back with independent tools: sizes by
// ImageMagick's identify, the stored resolution by pngcheck, exiftool, tiffinfo and the BMP
// header itself, corner colours of a four-colour picture; a stop, a failed write and a bitmap
// the memory cannot hold leave no file.
#include "src/print/ExportJob.h"
#include "src/core/DrawUtil.h"
#include "tests/src/view/ViewWindow.h"
#include "platform/base/File.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/ImageWriter.h"
#include "platform/image/XImage.h"
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

// What a command prints on its standard output.
std::string Output(const std::string& strCommand)
{
    // An empty result stands for a command that could not be started as well as for one that
    // printed nothing. The exit code is not looked at, so callers judge by the text alone.
    std::string out;
    FILE* p = popen((strCommand + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// ImageMagick's view of a file: its size, and a pixel as "R,G,B".
std::string SizeOf(const std::string& path) { return Output("identify -format '%wx%h' '" + path + "'"); }
std::string PixelOf(const std::string& path, int x, int y)
{
    // The fx channels run from 0 to 1, so they are scaled to 255 and cut to whole numbers; pure
    // red reads as 255,0,0.
    return Output("identify -format '%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.r)],%[fx:int(255*p{" +
               std::to_string(x) + "," + std::to_string(y) + "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," +
               std::to_string(y) + "}.b)]' '" + path + "'");
}

// Files in a folder, to see that nothing half-written stays behind.
int FilesIn(const std::string& folder)
{
    int n = 0;
    // Counts regular files only, each adding 1, so a subfolder would not show up here.
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

// A design view whose export runs the job the dialog runs, waiting for each state as the
// dialog's timer does. The write and bitmap limits tests set are put back after.
class ExportJobTest : public ViewWindowTest
{
protected:
    ExportJobTest() { MakeView(400, 300); }
    ~ExportJobTest() override
    {
        // Both limits are process-wide, so they are lifted even when a test stopped early at a
        // failed assertion.
        SetBitmapMemoryLimitForTesting(-1);
        CAtomicFile::FailWritesAfterForTesting(-1);
    }
    static bool WaitFor(CExportJob& job, int nNotState)
    {
        // Polls up to 3000 times at 5 ms, about 15 seconds, so a stuck worker gives false and not
        // a hang.
        for (int i = 0; i < 3000 && job.GetState() == nNotState; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return job.GetState() != nNotState;
    }
    // The whole export of a part; the job's last state.
    int Export(const std::string& path, int nFormat, int nPart, int nResolution, int nMarks, int nOverlap)
    {
        // Turns the resolution code into the figure stored in the file; the pixel size comes
        // separately from the view for the same code, and the two must agree.
        const int nDpi = nResolution == 1 ? 300 : nResolution == 2 ? 600 : 150;
        CExportJob job(path.c_str(), nFormat, m_pView->GetPartRenderSize(nPart, nResolution, nOverlap), nDpi);
        // The bitmap is allocated by a worker, drawn on this thread and saved by a worker again,
        // with a wait after both worker phases. The negative results tell where it ended: -1 a
        // wait ran out, -2 there is no bitmap, -3 the drawing failed.
        job.StartAllocation();
        if (!WaitFor(job, CExportJob::STATE_WORKING)) return -1;
        // Clears the outcome of the allocation, so that the second wait is not met by the state
        // the first one left.
        job.ResetState();
        if (!job.HasBitmap()) return -2;
        if (!job.Render(*m_pView, nPart, nResolution, nMarks, nOverlap)) return -3;
        job.StartSave();
        if (!WaitFor(job, CExportJob::STATE_WORKING)) return -1;
        return job.GetState();
    }
    // The four-colour picture over the whole front cover, resized to w x h units.
    void PictureCover(int w, int h)
    {
        // A thousand units make an inch: 1000 x 500 gives 150 x 75 pixels at 150 dpi. The picture
        // item takes the cover's position and size, so its four colours reach the corners.
        CRichChild* pFront = m_pView->FindObject("Front Cover");
        pFront->Width(w);
        pFront->Height(h);
        CRichChild* p = AddItem("Quad", "Image", "Front Cover", pFront->Left(), pFront->Top(), w, h);
        p->m_pImage = std::make_shared<CxImage>(FixturePath("quad.png").c_str(), IMAGE_PNG);
    }
    TempDir m_out;
};

struct PathCase { const char* pszTyped; const char* pszExt; const char* pszWritten; };
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.pszTyped << " as " << c.pszExt << " is " << c.pszWritten; }
class ExtensionRule : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExtensionRule, AddsOrSpellsTheTypesExtension)
{
    EXPECT_EQ(CString(GetParam().pszWritten), ExportPathWithExtension(GetParam().pszTyped, GetParam().pszExt));
}

// An extension that matches but for its case is respelled, any other is kept and the type's own
// added, as in cover.jpg.png. The bare name png has no dot, so it does not count as an extension.
INSTANTIATE_TEST_SUITE_P(Names, ExtensionRule, ::testing::Values(
    PathCase{"/tmp/cover.PNG", ".png", "/tmp/cover.png"},
    PathCase{"/tmp/cover", ".png", "/tmp/cover.png"},
    PathCase{"/tmp/cover.jpg", ".png", "/tmp/cover.jpg.png"},
    PathCase{"/tmp/cover.Tif", ".tif", "/tmp/cover.tif"},
    PathCase{"png", ".png", "png.png"}),
    [](const auto& info) { return CaseName(info.param.pszTyped) + "_" + CaseName(info.param.pszExt); });

// The resolution each file stores, as the independent tool reads it.
struct DpiCase { int nFormat; int nResolution; const char* pszExt; const char* pszCommand; const char* pszExpect; };
void PrintTo(const DpiCase& c, std::ostream* os)
{
    *os << c.pszExt << " at resolution code " << c.nResolution << ": " << c.pszExpect;
}
class StoredResolution : public ExportJobTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(StoredResolution, IsReadBackByTheFormatsOwnTool)
{
    const DpiCase& c = GetParam();
    PictureCover(1000, 500);
    const std::string path = m_out.File(std::string("cover") + c.pszExt);
    // An assertion, so that the tool is not run on a file that was not written.
    ASSERT_EQ(CExportJob::STATE_WRITTEN, Export(path, c.nFormat, 0, c.nResolution, 0, 0));
    const std::string out = Output(std::string(c.pszCommand) + " '" + path + "'");
    EXPECT_NE(std::string::npos, out.find(c.pszExpect)) << out;
}

// The texts must match the tools' output exactly, padding included. 150 dpi is 150 / 0.0254 =
// 5905.5 pixels per metre, cut to 5905. The BMP row asks identify for pixels per centimetre, so
// its 118.5 is the same density as the 11850 per metre of the PNG row.
INSTANTIATE_TEST_SUITE_P(Formats, StoredResolution, ::testing::Values(
    DpiCase{IMAGE_PNG, 0, ".png", "pngcheck -v", "5905x5905 pixels/meter"},
    DpiCase{IMAGE_PNG, 1, ".png", "pngcheck -v", "11850x11850 pixels/meter"},
    DpiCase{IMAGE_PNG, 2, ".png", "pngcheck -v", "23661x23661 pixels/meter"},
    DpiCase{IMAGE_JPG, 1, ".jpg", "exiftool -XResolution -YResolution -ResolutionUnit",
            "X Resolution                    : 300\nY Resolution                    : 300\nResolution Unit                 : inches"},
    DpiCase{IMAGE_JPG, 0, ".jpg", "exiftool -XResolution", "X Resolution                    : 150"},
    DpiCase{IMAGE_TIF, 1, ".tif", "tiffinfo", "Resolution: 300, 300 pixels/inch"},
    DpiCase{IMAGE_TIF, 2, ".tif", "tiffinfo", "Resolution: 600, 600 pixels/inch"},
    DpiCase{IMAGE_BMP, 1, ".bmp", "identify -units PixelsPerCentimeter -format '%x'", "118.5"}),
    [](const auto& info) { return CaseName(info.param.pszExt) + "_" + std::to_string(info.param.nResolution); });

TEST_F(ExportJobTest, ABitmapFileStoresItsResolutionInItsHeader)
{
    PictureCover(1000, 500);
    const std::string path = m_out.File("cover.bmp");
    ASSERT_EQ(CExportJob::STATE_WRITTEN, Export(path, IMAGE_BMP, 0, 0, 0, 0));
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Guards the iterators below, which reach up to byte 46. 54 is the 14-byte file header plus
    // the 40-byte info header.
    ASSERT_GE(bytes.size(), 54u);
    // The two resolution fields lie at bytes 38 to 45, low byte first: 0x1711 is 5905.
    EXPECT_EQ(HexBytes({0x11, 0x17, 0, 0, 0x11, 0x17, 0, 0}),              // 5905 per metre both ways
              HexBytes(std::vector<uint8_t>(bytes.begin() + 38, bytes.begin() + 46)));
    // 150 pixels of 3 bytes make 450, and BMP rows are padded to a multiple of four, hence 452.
    EXPECT_EQ(bytes.size(), 54u + 452u * 75u);                             // 150 x 75 pixels, rows of 452 bytes
}

// The corners of the four-colour picture, in every format: no swapped channels, no flipped rows.
struct CornerCase { int nFormat; const char* pszExt; int nTolerance; };
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.pszExt; }
class ExportCorners : public ExportJobTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(ExportCorners, KeepColourAndOrientation)
{
    const CornerCase& c = GetParam();
    PictureCover(2000, 1500);                                             // 300 x 225 at 150 dpi
    const std::string path = m_out.File(std::string("cover") + c.pszExt);
    ASSERT_EQ(CExportJob::STATE_WRITTEN, Export(path, c.nFormat, 0, 0, 0, 0));
    EXPECT_EQ("300x225", SizeOf(path));
    // Points 10 pixels in from the corners of a 300 x 225 image: 299 - 10 is 289 and 224 - 10 is
    // 214. Four different colours make a swapped channel or a flipped axis show up.
    struct { int x, y; int r, g, b; } corners[] = {
        {10, 10, 255, 0, 0}, {289, 10, 0, 255, 0}, {10, 214, 0, 0, 255}, {289, 214, 255, 255, 255}};
    for (const auto& k : corners) {
        int r = -1, g = -1, b = -1;
        const std::string px = PixelOf(path, k.x, k.y);
        // Fewer than three numbers means that identify gave no pixel; the raw text is then
        // printed.
        ASSERT_EQ(3, std::sscanf(px.c_str(), "%d,%d,%d", &r, &g, &b)) << px;
        EXPECT_NEAR(k.r, r, c.nTolerance) << k.x << "," << k.y;
        EXPECT_NEAR(k.g, g, c.nTolerance) << k.x << "," << k.y;
        EXPECT_NEAR(k.b, b, c.nTolerance) << k.x << "," << k.y;
    }
}

// The lossless formats must match exactly; JPEG changes colours a little, so it may be off by 12.
INSTANTIATE_TEST_SUITE_P(Formats, ExportCorners, ::testing::Values(
    CornerCase{IMAGE_BMP, ".bmp", 0}, CornerCase{IMAGE_PNG, ".png", 0},
    CornerCase{IMAGE_TIF, ".tif", 0}, CornerCase{IMAGE_JPG, ".jpg", 12}),
    [](const auto& info) { return CaseName(info.param.pszExt); });

TEST_F(ExportJobTest, ADiscAtThreeHundredDpiWithATenthOfAnInchOverlapIs1447Square)
{
    CRichChild* pDisc = m_pView->FindObject("Disc 1");
    pDisc->Width(4625);
    // A COLORREF keeps blue in its high byte, so this is pure blue, read back below as 0,0,255.
    const COLORREF blue = 0xFF0000;
    pDisc->m_arrColors.SetAt(0, &blue);
    EXPECT_EQ(CSize(1447, 1447), m_pView->GetPartRenderSize(2, 1, 2));
    const std::string path = m_out.File("disc.png");
    ASSERT_EQ(CExportJob::STATE_WRITTEN, Export(path, IMAGE_PNG, 2, 1, 0, 2));
    EXPECT_EQ("1447x1447", SizeOf(path));
    // 723 is the middle of 0 to 1446. The corners and the hole must stay white, while a point 60
    // pixels below the top edge lies on the printed ring.
    EXPECT_EQ("255,255,255", PixelOf(path, 0, 0));                        // outside the ring
    EXPECT_EQ("255,255,255", PixelOf(path, 1446, 1446));
    EXPECT_EQ("255,255,255", PixelOf(path, 723, 723));                    // the hole
    EXPECT_EQ("0,0,255", PixelOf(path, 723, 60));                         // the ring
}

TEST_F(ExportJobTest, TheRendererDrawsIntoTheTargetItIsGivenAndRefusesOneOfAnotherSize)
{
    PictureCover(1000, 500);
    const CSize sz = m_pView->GetPartRenderSize(0, 0, 0);
    auto pTarget = std::make_unique<CBitmap>();
    void* pBits = nullptr;
    // The target must have exactly the size the view reports for the same part, resolution and
    // overlap.
    pTarget->Attach(CreateDibSection(nullptr, sz.cx, sz.cy, &pBits, 24));
    // Kept because ownership moves into the renderer; comparing addresses then proves that the
    // same bitmap came back and not a copy.
    CBitmap* pGiven = pTarget.get();
    std::unique_ptr<CBitmap> pDrawn = m_pView->RenderPartToDC(0, 0, 0, 0, 0xFFFFFF, 0, std::move(pTarget));
    ASSERT_EQ(pGiven, pDrawn.get());
    CxImage img;
    ASSERT_TRUE(img.CreateFromHBITMAP((HBITMAP)*pDrawn));
    EXPECT_EQ(RGB(255, 0, 0), img.GetPixelColor(5, 5));

    // A later render makes its own bitmap and leaves the export's as it was.
    std::unique_ptr<CBitmap> pLater = m_pView->RenderPartToDC(0, 7, 0, 0, 0xFFFFFF, 0);
    ASSERT_TRUE(pLater);
    EXPECT_NE(pDrawn.get(), pLater.get());
    CxImage again;
    ASSERT_TRUE(again.CreateFromHBITMAP((HBITMAP)*pDrawn));
    EXPECT_EQ(CSize(150, 75), CSize(again.GetWidth(), again.GetHeight()));

    auto pWrong = std::make_unique<CBitmap>();
    // One pixel too wide is enough for a refusal, which comes back as a null pointer.
    pWrong->Attach(CreateDibSection(nullptr, sz.cx + 1, sz.cy, &pBits, 24));
    EXPECT_FALSE(m_pView->RenderPartToDC(0, 0, 0, 0, 0xFFFFFF, 0, std::move(pWrong)));
}

TEST_F(ExportJobTest, ABitmapTheMemoryCannotHoldIsNotAllocated)
{
    PictureCover(1000, 500);
    // At 3 bytes a pixel the small one takes 452 x 75 = 33900 bytes, below the 65536 allowed, and
    // the large one 540000.
    SetBitmapMemoryLimitForTesting(64 * 1024);                            // 150 x 75 fits, 600 x 300 does not
    const std::string path = m_out.File("cover.png");
    EXPECT_EQ(-2, Export(path, IMAGE_PNG, 0, 2, 0, 0));
    EXPECT_EQ(0, FilesIn(m_out.Path()));
    // The limit is still in force, so this shows that a refusal does not spoil a later export that
    // fits.
    EXPECT_EQ(CExportJob::STATE_WRITTEN, Export(path, IMAGE_PNG, 0, 0, 0, 0));
}

TEST_F(ExportJobTest, AFailedWriteLeavesTheOldFileAndNoOther)
{
    PictureCover(1000, 500);
    const std::string path = m_out.File("cover.tif");
    WriteFileBytes(path, {'o', 'l', 'd'});
    // The write breaks off after it has begun, so there is an unfinished file to clear away; the
    // count of 1 below is the old file alone.
    CAtomicFile::FailWritesAfterForTesting(100);
    EXPECT_EQ(CExportJob::STATE_WRITE_FAILED, Export(path, IMAGE_TIF, 0, 1, 0, 0));
    EXPECT_EQ((std::vector<uint8_t>{'o', 'l', 'd'}), ReadFileBytes(path));
    EXPECT_EQ(1, FilesIn(m_out.Path()));
}

TEST_F(ExportJobTest, AStoppedSaveLeavesNoFile)
{
    PictureCover(4000, 4000);                                             // 2400 x 2400 at 600 dpi
    const std::string path = m_out.File("cover.png");
    {
        // The inner scope destroys the job before the folder is counted, so nothing of it can
        // still be writing.
        CExportJob job(path.c_str(), IMAGE_PNG, m_pView->GetPartRenderSize(0, 2, 0), 600);
        job.StartAllocation();
        ASSERT_TRUE(WaitFor(job, CExportJob::STATE_WORKING));
        job.ResetState();
        ASSERT_TRUE(job.Render(*m_pView, 0, 2, 0, 0));
        job.StartSave();
        // Gives the worker time to get into the save. The picture has to be large enough not to be
        // finished within these 20 ms, or the state would be written and the check would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        job.Stop();
        EXPECT_NE(CExportJob::STATE_WRITTEN, job.GetState());
    }
    EXPECT_EQ(0, FilesIn(m_out.Path()));
}

TEST_F(ExportJobTest, AJobGoingWhileItsWorkerAllocatesWaitsForIt)
{
    const std::string path = m_out.File("cover.png");
    // Leaving the loop body destroys the job right after its worker was started. Five rounds give
    // the two threads several chances to meet at different points; passing means that no round
    // crashed or hung.
    for (int i = 0; i < 5; ++i) {
        CExportJob job(path.c_str(), IMAGE_PNG, CSize(3000, 3000), 600);
        job.StartAllocation();
    }
    // No save was started, so the path given to the jobs must not have been created.
    EXPECT_EQ(0, FilesIn(m_out.Path()));
}

} // namespace
