// The idle passes of the message loop: OnIdle runs with a count from 0 while it answers TRUE,
// stops when it answers FALSE, and starts again from 0 when a message arrives.
#include "platform/app/WinApp.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

namespace {

class CCountingApp : public CWinApp
{
public:
    std::vector<LONG> m_counts;
    BOOL OnIdle(LONG lCount) override
    {
        m_counts.push_back(lCount);
        return lCount < 2;
    }
};

void Pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(IdleLoop, RunsWhileTrueAndStartsAgainWithAMessage)
{
    CWinApp* pPrevious = AfxGetApp();
    {
        CCountingApp app;
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "idle", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
        app.KickIdle();
        Pump(50);
        EXPECT_EQ((std::vector<LONG>{0, 1, 2}), app.m_counts);
        app.m_counts.clear();
        wnd.PostMessage(WM_USER + 9);
        Pump(50);
        EXPECT_EQ((std::vector<LONG>{0, 1, 2}), app.m_counts);
        wnd.DestroyWindow();
    }
    // The suite's own application object, if it had one, comes back.
    EXPECT_TRUE(pPrevious == nullptr || AfxGetApp() == nullptr || AfxGetApp() == pPrevious);
}

} // namespace
