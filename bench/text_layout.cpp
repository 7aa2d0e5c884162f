// Times the text layout with the real fonts: a 20-track list with AutoFit on the Front Cover
// and a 300-character AutoFit text on Disc 1, each laid out from scratch as typing makes it do.
// The first layout fills the advance cache; the figures after it are what typing costs.
#include "bench/BenchClock.h"
#include "bench/BenchView.h"
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Puts a text object on the named part and returns it; the view's object list holds it too. rc is
// relative to the part's top left corner, while the object stores sheet positions. The text must
// not be empty, since entry 0 of the style arrays is set.
static CRichChild* AddObject(CNembraView& v, const char* pszType, const char* pszPart, const CRect& rc,
                             const std::string& strText)
{
    CRichChild* pPart = v.FindObject(pszPart);
    auto* p = new CRichChild;
    p->m_strName = pszType;
    p->m_strType = pszType;
    p->m_strPart = pszPart;
    p->m_strPage = pPart->m_strPage;
    p->m_nLeft = pPart->m_nLeft + rc.left;
    p->m_nTop = pPart->m_nTop + rc.top;
    p->m_nWidth = rc.Width();
    p->m_nHeight = rc.Height();
    p->m_strWrapStyle = "Word-Wrap";
    p->m_strAlignment = "Center";
    p->m_strAngle = "0 degrees";
    p->m_strTextLayout = "1 Column";
    p->m_strTrackNumbers = "Track Numbers && Times";
    p->m_bAutoFit = TRUE;
    p->SetText(strText.c_str());
    // The style arrays run parallel to m_arrText, so SetText has to come first to give their
    // length. Font and colour are set for entry 0 only.
    const INT_PTR n = p->m_arrText.GetSize();
    p->m_arrFonts.SetSize(n);
    LOGFONT lf{};
    lf.lfHeight = 120;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    p->m_arrFonts.SetAt(0, &lf);
    p->m_arrColors.SetSize(n);
    const COLORREF cr = 0;
    p->m_arrColors.SetAt(0, &cr);
    p->m_arrUnderline.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i) p->m_arrUnderline[i] = 0;
    v.m_arrObjects.Add(p);
    return p;
}

// Emptying both rectangle arrays makes each pass lay the text out anew. The fonts are not reset
// between passes, so a pass starts from the height the one before left. The height printed last
// can be compared with the 120 that AddObject set.
static void Time(CNembraView& v, CRichChild* p, const char* pszWhat)
{
    std::vector<double> ms;
    for (int k = 0; k < 21; ++k) {
        p->m_arrCharRects.RemoveAll();
        p->m_arrCharRects2.RemoveAll();
        const auto t0 = Clock::now();
        v.PrepareTextLayout(p);
        ms.push_back(Ms(t0, Clock::now()));
    }
    const double first = ms[0];
    // With the first pass taken out, 20 figures remain, and ms[10] after sorting is the upper of
    // the two middle ones.
    ms.erase(ms.begin());
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s first %7.2f ms, then median %6.2f ms, worst %6.2f ms (font %d)\n", pszWhat, first,
                ms[ms.size() / 2], ms.back(), (int)p->m_arrFonts[0]->lfHeight);
}

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    // Set after the QApplication, whose constructor takes the locale from the environment on Unix
    // and could bring back a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    char szTemplate[] = "/tmp/vintrello-bench-XXXXXX";
    if (!mkdtemp(szTemplate)) return 1;
    theApp.m_strSettingsFolder = szTemplate;
    theApp.m_strInstallFolder = szTemplate;

    CNembraView& v = MakeBenchView(1200, 900, "Single");

    std::string strTracks;
    // The literal is split after \x08 because a hex escape takes in every hex digit that follows,
    // and the A of the title is one. Track 1 becomes "1. ", mark, "A Song Called Number 1", mark,
    // " 3:11", mark. Adding 10 keeps the seconds at two digits, up to 3:30.
    for (int i = 1; i <= 20; ++i)
        strTracks += std::to_string(i) + ". \x08" + "A Song Called Number " + std::to_string(i) + "\x08 3:" +
                     std::to_string(10 + i) + "\x08";
    const CRichChild* pFront = v.FindObject("Front Cover");
    CRichChild* pTracks = AddObject(v, "Track", "Front Cover", CRect(300, 300, pFront->m_nWidth / 2 - 300,
                                    pFront->m_nHeight - 300), strTracks);
    Time(v, pTracks, "20-track list, AutoFit");

    std::string strText;
    while (strText.size() < 299) strText += "Label text on the ring of a disc ";
    // The phrase has 33 characters, so the loop stops at 330. The cut to 299 leaves room for the
    // closing mark as the 300th.
    strText.resize(299);
    strText += '\x08';
    const int nDisc = v.FindObject("Disc 1")->m_nWidth;
    CRichChild* pText = AddObject(v, "Text", "Disc 1", CRect(0, 0, nDisc, nDisc), strText);
    Time(v, pText, "300 characters on a disc, AutoFit");

    v.DestroyWindow();
    std::system((std::string("rm -rf '") + szTemplate + "'").c_str());
    return 0;
}
