// Test entry point: a Qt application on the offscreen platform, the C numeric locale, then
// the suites, with message boxes that never wait for a user.
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// fontconfig keeps its configuration and caches to the end of the process (its stacks cannot be
// unwound further than its own frames), so allocations made inside it are left out of the leak
// report. It is the only library listed: everything allocated by Qt or by our code is reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// The sanitizers' settings travel with the test programs, so a suite run by hand behaves as under
// ctest: leaks are checked, and undefined behaviour stops the program with its stack.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The profile and the user's data folders of this process are its own, made empty here and
    // removed at the end: no test reads what an earlier run or the user left in ~/.config, nor
    // writes there, and programs run side by side by ctest do not see each other's profiles.
    // Removed by an exit handler, since some tests end the process through the application's exit.
    static char szHome[] = "/tmp/vintrello-test-XXXXXX";
    if (!mkdtemp(szHome)) return 2;
    const std::string strHome = szHome;
    setenv("XDG_CONFIG_HOME", (strHome + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (strHome + "/data").c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(szHome, ec);
    });
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // No test waits for a user: every message box answers OK at once unless a test installs
    // its own handler to look at what was shown.
    AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    return RUN_ALL_TESTS();
}
