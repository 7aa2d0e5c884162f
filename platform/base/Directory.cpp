/*
 * Refuses an empty or NUL-holding path, then makes one folder level or a whole chain through the
 * file system's own calls.
 */
#include "platform/base/Directory.h"
#include "platform/base/Cp1252.h"
#include <filesystem>
#include <sys/stat.h>

BOOL CreateDirectory(const CString& strPathName, void*)
{
    if (strPathName.IsEmpty() || !IsWholePath(strPathName)) return FALSE;
    return ::mkdir(NameToNative(strPathName).c_str(), 0777) == 0;
}

BOOL CreateDirectoryPath(const CString& strPathName)
{
    if (strPathName.IsEmpty() || !IsWholePath(strPathName)) return FALSE;
    std::error_code ec;
    std::filesystem::path path(NameToNative(strPathName));
    std::filesystem::create_directories(path, ec);
    // An existing folder counts as success; a plain file in its place does not.
    return std::filesystem::is_directory(path, ec);
}
