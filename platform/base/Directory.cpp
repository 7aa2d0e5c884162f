#include "platform/base/Directory.h"
#include "platform/base/Cp1252.h"
#include <filesystem>
#include <sys/stat.h>

BOOL CreateDirectory(LPCSTR lpPathName, void*)
{
    if (!lpPathName || !*lpPathName) return FALSE;
    return ::mkdir(Cp1252ToUtf8(CString(lpPathName)).c_str(), 0777) == 0;
}

BOOL CreateDirectoryPath(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName) return FALSE;
    std::error_code ec;
    std::filesystem::path path(Cp1252ToUtf8(CString(lpPathName)));
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}
