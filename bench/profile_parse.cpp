// Reading the profile: generated registry.reg files of 40,000 to 1.3 million entries, as many
// values in one key and as many keys of one value each, timed from the first call that needs
// the file. Files over the size limit are refused unread, so they cost only a look at their size.
#include "platform/base/Registry.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Values(int n)
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Bench]\n";
    for (int i = 0; i < n; ++i) text += "\"File" + std::to_string(i) + "\"=\"/home/user/My Labels/cd.vnt\"\n";
    return text;
}

std::string Keys(int n)
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Bench]\n";
    for (int i = 0; i < n; ++i)
        text += "\n[HKEY_CURRENT_USER\\Software\\Bench\\Key" + std::to_string(i) + "]\n\"Count\"=dword:00000001\n";
    return text;
}

} // namespace

int main()
{
    char tmpl[] = "/tmp/bench-profile-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string dir = tmpl;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir + "/none").c_str(), 1);
    RegSetApplicationName("BenchProfile");
    const std::string file = RegUserHivePath().Std();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());

    for (int shape = 0; shape < 2; ++shape) {
        for (int n : {40000, 80000, 160000, 1300000}) {
            const std::string text = shape == 0 ? Values(n) : Keys(n);
            std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), (std::streamsize)text.size());
            const auto t0 = std::chrono::steady_clock::now();
            HKEY h = nullptr;
            const LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Bench", 0, KEY_READ, &h);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (h) RegCloseKey(h);
            std::printf("%-7s %8d entries  %9zu bytes  %-8s %9.1f ms\n", shape == 0 ? "values" : "keys", n,
                        text.size(), RegHiveTooLarge(HKEY_CURRENT_USER) ? "refused" : r == ERROR_SUCCESS ? "read" : "missing",
                        ms);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
