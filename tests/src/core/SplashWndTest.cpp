// The splash window: shaped to the non-magenta pixels of its picture, hidden by its own timer
// after 2500 ms but not destroyed, and hidden all the same when its picture cannot be loaded.
#include "src/core/SplashWnd.h"
#include "platform/gdi/Bitmap.h"
#include "platform/window/Resource.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <string>

namespace {

TEST(SplashWindow, IsShapedByItsPictureAndHidesItselfAfterItsTime)
{
    const CString strFound = AfxGetResourceFolder();
    SetResourceFolder(strFound);
    QElapsedTimer t;
    t.start();                                         // before either window arms its hide timer
    CSplashWnd shaped;
    ASSERT_TRUE(shaped.Show());
    EXPECT_EQ(300, shaped.m_nWidth);
    EXPECT_EQ(300, shaped.m_nHeight);
    QRegion mask = shaped.GetQWidget()->mask();
    EXPECT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(2, 2)));         // magenta corner: not part of the window
    EXPECT_FALSE(mask.contains(QPoint(150, 151)));     // the disc's hole
    EXPECT_TRUE(mask.contains(QPoint(150, 60)));       // on the disc
    EXPECT_TRUE(mask.contains(QPoint(30, 150)));       // on the case

    // A picture that cannot be found leaves the window unshaped; it still hides in time.
    TempDir empty;
    SetResourceFolder(empty.Path().c_str());
    CSplashWnd plain;
    ASSERT_TRUE(plain.Show());
    SetResourceFolder(strFound);
    EXPECT_TRUE(plain.GetQWidget()->mask().isEmpty());
    EXPECT_EQ(0, plain.m_nWidth);

    while (t.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(shaped.IsWindowVisible());
    // When each window went: not before its 2500 ms, and not much after them either (the
    // slack is for a loaded machine running the sanitizers; a timer of 6 s or more fails).
    qint64 nShapedGone = -1, nPlainGone = -1;
    while ((nShapedGone < 0 || nPlainGone < 0) && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (nShapedGone < 0 && !shaped.IsWindowVisible()) nShapedGone = t.elapsed();
        if (nPlainGone < 0 && !plain.IsWindowVisible()) nPlainGone = t.elapsed();
    }
    for (qint64 nGone : {nShapedGone, nPlainGone}) {
        EXPECT_GE(nGone, 2500);
        EXPECT_LT(nGone, 6000);
    }
    EXPECT_FALSE(shaped.IsWindowVisible());
    EXPECT_FALSE(plain.IsWindowVisible());
    // Hidden, not destroyed: the design view's start-up timer destroys it.
    EXPECT_NE(nullptr, shaped.m_hWnd);
    EXPECT_NE(nullptr, plain.m_hWnd);
    shaped.DestroyWindow();
    plain.DestroyWindow();
}

} // namespace
