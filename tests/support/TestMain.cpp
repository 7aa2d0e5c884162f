// Test entry point: a Qt application on the offscreen platform, the C numeric locale, then
// the suites, with message boxes that never wait for a user.
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <clocale>
#include <cstdlib>

// The leak report leaves out what system libraries keep to the end, as tools/lsan.supp lists
// (the test environment that ctest is given does not reach the suites through discovery).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libQt6Core.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libcups.so\n"
           "leak:libgnutls.so\n"
           "leak:libp11-kit.so\n";
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // No test waits for a user: every message box answers OK at once unless a test installs
    // its own handler to look at what was shown.
    AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    return RUN_ALL_TESTS();
}
