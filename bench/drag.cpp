// Times a move drag on the front cover of a design whose background is a 5120 x 2880 photo,
// at zoom 10: the press, 100 mouse moves (each erases and draws the drag rectangle) and the
// release with its undo step and repaint, sent to the design view as window messages.
#include "bench/BenchClock.h"
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "platform/image/XImage.h"
#include "platform/window/Dialog.h"
#include "platform/window/Messages.h"
#include <QApplication>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <algorithm>
#include <unistd.h>

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    char szFolder[] = "/tmp/vintrello-bench-XXXXXX";
    if (!mkdtemp(szFolder)) return 1;
    theApp.m_strSettingsFolder = szFolder;
    theApp.m_strInstallFolder = szFolder;
    theApp.m_settings.m_bGuides = 0;
    theApp.m_settings.m_bHelpScreen = 0;
    theApp.m_settings.m_bSnapToGrid = 1;
    theApp.m_settings.m_nGridX = 100;
    theApp.m_settings.m_nGridY = 100;

    auto* pView = new CNembraView;
    CNembraView& v = *pView;
    if (!v.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1)) return 1;
    v.m_fUnitsPerPixelX = v.m_fUnitsPerPixelY = (float)(1000.0 / 96);
    v.m_nPartDpiX = v.m_nPartDpiY = 96;
    v.LoadLabelPapers();
    v.m_strDiscLayout = "Single";
    v.m_strCaseKind = "Jewel";
    v.CreateDefaultParts();
    v.CreatePartBitmaps();                 // as the view's first update makes them

    // The photo covers the front cover as its background; a text box lies on it.
    CRichChild* pFront = v.FindObject("Front Cover");
    auto pPhoto = std::make_shared<CxImage>();
    if (!pPhoto->Create(5120, 2880, 24)) return 1;
    for (int y = 0; y < 2880; y += 3)
        for (int x = 0; x < 5120; x += 3) pPhoto->SetPixelColor(x, y, RGB(x & 255, y & 255, (x ^ y) & 255));
    auto add = [&](const char* pszName, const char* pszType, int l, int t, int w, int h) {
        auto* p = new CRichChild;
        p->m_strName = pszName;
        p->m_strType = pszType;
        p->m_strPart = "Front Cover";
        p->m_strPage = pFront->m_strPage;
        p->m_nLeft = l;
        p->m_nTop = t;
        p->m_nWidth = w;
        p->m_nHeight = h;
        p->m_strAngle = "0 degrees";
        v.m_arrObjects.Add(p);
        return p;
    };
    CRichChild* pBack = add("Background", "Image", pFront->m_nLeft, pFront->m_nTop, pFront->m_nWidth, pFront->m_nHeight);
    pBack->m_pImage = pPhoto;
    pBack->m_bBackground = 1;
    CRichChild* pTitle = add("Title", "Text", pFront->m_nLeft + 2500, pFront->m_nTop + 500, 2000, 800);
    pTitle->SetText(CString("Title") + TEXT_END_MARK);

    v.SelectObjectByName("Front Cover");
    v.m_nZoom = 10;
    v.ShowPart("");
    v.m_bPaintEnabled = TRUE;
    v.SelectObjectByName("Title", TRUE);
    AfxPumpMessages();

    // The offscreen desktop is 800 x 600, so is the window. Near the text box's right edge: a move.
    const CRect rc = v.GetObjectRect(pTitle, TRUE, TRUE);
    const CPoint ptStart(rc.right + 4, rc.top + 4);
    LPCTSTR pszCursor = nullptr;
    v.m_strMouseMode = v.MouseModeAt(ptStart, &pszCursor);
    if (v.m_strMouseMode != "Move") {
        std::printf("no move armed at %d, %d (%s)\n", ptStart.x, ptStart.y, v.m_strMouseMode.GetString());
        return 1;
    }
    const int nMoves = 100;
    std::vector<double> moves;
    auto t0 = Clock::now();
    v.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
    auto t1 = Clock::now();
    for (int i = 1; i <= nMoves; ++i) {
        auto a = Clock::now();
        v.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x - 2 * i, ptStart.y + i));
        // The window shows the inverted pixels, as the event loop would between two moves.
        AfxPumpMessages();
        moves.push_back(Ms(a, Clock::now()));
    }
    auto t2 = Clock::now();
    v.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x - 2 * nMoves, ptStart.y + nMoves));
    AfxPumpMessages();
    auto t3 = Clock::now();
    // The whole view drawn again, as a re-render asks.
    const int nRepaints = 20;
    auto t4 = Clock::now();
    for (int i = 0; i < nRepaints; ++i) {
        v.RepaintObject(nullptr, TRUE);
        AfxPumpMessages();
    }
    auto t5 = Clock::now();
    std::sort(moves.begin(), moves.end());
    std::printf("press:                       %8.3f ms\n", Ms(t0, t1));
    std::printf("move step (mean of %d):     %8.3f ms\n", nMoves, Ms(t1, t2) / nMoves);
    std::printf("move step (median / worst):  %8.3f / %.3f ms\n", moves[moves.size() / 2], moves.back());
    std::printf("release with repaint:        %8.3f ms\n", Ms(t2, t3));
    std::printf("full repaint (mean of %d):   %8.3f ms\n", nRepaints, Ms(t4, t5) / nRepaints);
    std::printf("drag rectangle inversions:   %d, undo steps %d, title at %d, %d\n\n", v.m_nDragRectDraws,
                (int)v.m_arrUndo.GetSize(), pTitle->Left(), pTitle->Top());

    v.DestroyWindow();
    AfxPumpMessages();
    std::error_code ec;
    std::filesystem::remove_all(szFolder, ec);
    return 0;
}
