// Times the whole export of a disc label at 600 dots per inch, as the export dialog runs it
// from Save to the file closed: the bitmap allocated by a worker, the part drawn on the
// user-interface thread, the file encoded and written by a second worker. The label holds a
// background photo with a hue, saturation and lightness change and 15 lines of text, and each
// format starts from the design as opened (no picture cache made yet). Prints one line per
// format and per stage of the PNG export, as "NAME SECONDS".
// Usage: bench_export PHOTO (bench/export.sh makes a 5120 x 2880 photo-like picture).
#include "bench/BenchClock.h"
#include "src/core/NembraApp.h"
#include "src/print/ExportJob.h"
#include "src/view/NembraView.h"
#include "tests/support/TextObjects.h"
#include "platform/image/XImage.h"
#include <QApplication>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

void WaitWhileWorking(CExportJob& job)
{
    while (job.GetState() == CExportJob::STATE_WORKING) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The photo's caches go, as in a design just read from its file.
void AsOpened(CRichChild* pPhoto)
{
    pPhoto->m_pDisplayBitmap.reset();
    pPhoto->m_pAdjustedImage.reset();
    pPhoto->m_pScaledImage.reset();
}

struct Stages { double alloc = 0, render = 0, write = 0; };

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PHOTO\n", argv[0]);
        return 2;
    }
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    auto pPhoto = std::make_shared<CxImage>(argv[1], CNembraApp::GetImageFormat(argv[1]));
    if (!pPhoto->IsValid()) {
        std::fprintf(stderr, "cannot decode %s\n", argv[1]);
        return 1;
    }
    char szTemplate[] = "/tmp/vintrello-bench-XXXXXX";
    if (!mkdtemp(szTemplate)) return 1;
    const std::string dir = szTemplate;
    theApp.m_strSettingsFolder = dir.c_str();
    theApp.m_strInstallFolder = dir.c_str();
    theApp.m_settings.m_bHelpScreen = 0;
    theApp.BuildLookupTables();

    auto* pView = new CNembraView;
    CNembraView& v = *pView;
    v.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1200, 900), nullptr, 1);
    v.LoadLabelPapers();
    v.m_strDiscLayout = "Single";
    v.m_strCaseKind = "Jewel";
    v.CreateDefaultParts();
    v.m_bWaitCursor = FALSE;

    CRichChild* pDisc = v.FindObject("Disc 1");
    auto* p = new CRichChild;
    p->m_strName = "Photo";
    p->m_strType = "Image";
    p->m_strPart = "Disc 1";
    p->m_strPage = pDisc->m_strPage;
    p->Left(pDisc->Left());
    p->Top(pDisc->Top());
    p->Width(pDisc->Width());
    p->Height(pDisc->Width());
    p->m_bBackground = 1;
    p->m_pImage = pPhoto;
    p->m_nHue = 40;
    p->m_nSaturation = 25;
    p->m_nLightness = -10;
    v.m_arrObjects.Add(p);

    TextObjectSpec text;
    text.pszOn = "Disc 1";
    text.rc = CRect(800, 300, 3825, 4325);
    text.nHeight = 140;
    text.pszAlignment = "Center";
    for (int i = 1; i <= 15; ++i) text.strText += (i > 1 ? "\r" : "") + std::to_string(i) + ". A track of the album";
    text.strText += TEXT_END_MARK;
    AddTextObject(v, text);

    const int nPart = CNembraView::PART_DISC1, nResolution = 2, nDpi = 600;
    const CSize sz = v.GetPartRenderSize(nPart, nResolution, 0);
    struct Format { const char* pszName; const char* pszExt; int nType; } formats[] = {
        {"png", ".png", IMAGE_PNG}, {"jpeg", ".jpg", IMAGE_JPG}, {"tiff", ".tif", IMAGE_TIF}, {"bmp", ".bmp", IMAGE_BMP}};
    Stages png;
    for (const Format& f : formats) {
        AsOpened(p);
        const std::string path = dir + "/disc" + f.pszExt;
        Stages s;
        const auto t0 = Clock::now();
        CExportJob job(path.c_str(), f.nType, sz, nDpi);
        job.StartAllocation();
        WaitWhileWorking(job);
        job.ResetState();
        const auto t1 = Clock::now();
        if (!job.Render(v, nPart, nResolution, 0, 0)) {
            std::fprintf(stderr, "render failed\n");
            return 1;
        }
        const auto t2 = Clock::now();
        job.StartSave();
        WaitWhileWorking(job);
        const auto t3 = Clock::now();
        if (job.GetState() != CExportJob::STATE_WRITTEN) {
            std::fprintf(stderr, "%s not written\n", path.c_str());
            return 1;
        }
        s.alloc = Ms(t0, t1) / 1000;
        s.render = Ms(t1, t2) / 1000;
        s.write = Ms(t2, t3) / 1000;
        if (f.nType == IMAGE_PNG) png = s;
        std::printf("%s %.2f\n", f.pszName, s.alloc + s.render + s.write);
    }
    std::printf("alloc %.2f\n", png.alloc);
    std::printf("render %.2f\n", png.render);
    std::printf("write %.2f\n", png.write);
    std::fprintf(stderr, "%ld x %ld pixels; the user-interface thread drew for %.0f%% of the PNG export\n", (long)sz.cx,
                 (long)sz.cy, 100.0 * png.render / (png.alloc + png.render + png.write));
    v.DestroyWindow();
    std::filesystem::remove_all(dir);
    return 0;
}
