// Times the part renderer with a 5120 x 2880 background photo on each of the four parts: the
// first render at the view's zoom 10 (the photo scaled into its display bitmap), the render
// and the window paint of an unchanged part (the display bitmap reused), and one part
// rendered into a new bitmap at 600 dots per inch. The photo is made with ImageMagick's
// convert in a temporary folder, which is removed at the end.
#include "bench/BenchClock.h"
#include "bench/BenchView.h"
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "platform/gdi/Dc.h"
#include "platform/image/XImage.h"
#include <QApplication>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    char szTemplate[] = "/tmp/vintrello-bench-XXXXXX";
    if (!mkdtemp(szTemplate)) return 1;
    const std::string dir = szTemplate;
    const std::string photo = dir + "/photo.jpg";
    const std::string cmd = "convert -size 1280x720 plasma:fractal -blur 0x2 -resize 5120x2880! -quality 90 '" + photo + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "convert failed: %s\n", cmd.c_str());
        return 1;
    }
    auto pPhoto = std::make_shared<CxImage>(photo.c_str(), IMAGE_JPG);
    if (!pPhoto->IsValid()) {
        std::fprintf(stderr, "cannot decode %s\n", photo.c_str());
        return 1;
    }
    std::printf("photo %d x %d\n", pPhoto->GetWidth(), pPhoto->GetHeight());

    theApp.m_strSettingsFolder = dir.c_str();
    theApp.m_strInstallFolder = dir.c_str();
    theApp.m_settings.m_bHelpScreen = 0;
    theApp.BuildLookupTables();

    CNembraView& v = MakeBenchView(1900, 1200, "Double");
    v.CreatePartBitmaps();
    v.m_bWaitCursor = FALSE;
    v.m_bPaintEnabled = TRUE;
    for (const char* pszPart : CNembraView::s_apszPartNames) {
        CRichChild* pPart = v.FindObject(pszPart);
        auto* p = new CRichChild;
        p->m_strName = CString("Photo on ") + pszPart;
        p->m_strType = "Image";
        p->m_strPart = pszPart;
        p->m_strPage = pPart->m_strPage;
        p->Left(pPart->Left());
        p->Top(pPart->Top());
        p->Width(pPart->Width());
        p->Height(pPart->m_strPage == "1" ? pPart->Width() : pPart->Height());
        p->m_bBackground = 1;
        p->m_pImage = pPhoto;
        v.m_arrObjects.Add(p);
    }

    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap screen;
    screen.CreateBitmap(1900, 1200, 1, 32, nullptr);
    CBitmap* pOld = mem.SelectObject(&screen);

    const int nRounds = 20;
    std::printf("%-12s %14s %16s %16s %14s\n", "part", "first (ms)", "re-render (ms)", "paint (ms)", "600 dpi (ms)");
    for (int n = 0; n < 4; ++n) {
        const char* pszPart = CNembraView::s_apszPartNames[n];
        v.m_nZoom = 10;
        v.SelectObjectByName(pszPart);
        v.m_strCurPart = pszPart;
        v.m_strCurPage = v.FindObject(pszPart)->m_strPage;
        v.m_rcPage = v.SheetRect(v.m_strCurPage);
        v.m_bRenderEnabled = TRUE;
        // Each part's display bitmap is made at its first render.
        auto t0 = Clock::now();
        v.RenderParts(CNembraView::RENDER_STAGE_CLEAR);
        v.RenderParts(CNembraView::RENDER_STAGE_DRAW);
        auto t1 = Clock::now();
        for (int i = 0; i < nRounds; ++i) {
            v.RenderParts(CNembraView::RENDER_STAGE_CLEAR);
            v.RenderParts(CNembraView::RENDER_STAGE_DRAW);
        }
        auto t2 = Clock::now();
        for (int i = 0; i < nRounds; ++i) {
            mem.SetWindowOrg(0, 0);
            mem.SelectClipRgn(nullptr);
            v.OnPrepareDC(&mem);
            v.OnDraw(&mem);
        }
        auto t3 = Clock::now();
        std::unique_ptr<CBitmap> pExport = v.RenderPartToDC(n, 2, 3, 0, 0xFFFFFF, 0);
        auto t4 = Clock::now();
        CSize sz = pExport ? pExport->GetBitmapDimension() : CSize(0, 0);
        std::printf("%-12s %14.2f %16.2f %16.2f %14.2f  (%ld x %ld)\n", pszPart, Ms(t0, t1), Ms(t1, t2) / nRounds,
                    Ms(t2, t3) / nRounds, Ms(t3, t4), (long)sz.cx, (long)sz.cy);
        // The export replaced the display bitmap with its own size; the screen's comes back.
        v.RenderParts(CNembraView::RENDER_STAGE_CLEAR);
        v.RenderParts(CNembraView::RENDER_STAGE_DRAW);
    }
    mem.SelectObject(pOld);
    v.DestroyWindow();
    std::filesystem::remove_all(dir);
    return 0;
}
