/*
 * Lists the entries of one folder whose names match a wildcard, one per call. FindFirstFile splits
 * the path, opens the folder and already delivers the first match; FindNextFile resumes the same
 * directory stream. Names are matched in their Windows-1252 form, while the file system is asked
 * with the native bytes. The handle is a heap-allocated FindState that owns the stream, so each
 * successful FindFirstFile needs one FindClose, after which the handle must not be used.
 */
#include "platform/shell/FileFind.h"
#include "platform/base/Cp1252.h"
#include "platform/base/private/QtString.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstring>
#include <ctime>
#include <string>

namespace {

struct FindState
{
    DIR* dir = nullptr;
    std::string folder;                 // native bytes, ends with "/"
    CString pattern;
};

unsigned char Fold(unsigned char c)
{
    // ASCII and the Windows-1252 letters with accents fold to lower case.
    if (c >= 'A' && c <= 'Z') return (unsigned char)(c + 32);
    // 0xD7 is the multiplication sign; adding 32 would make it equal to the division sign at 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return (unsigned char)(c + 32);
    // These three capitals have their small forms 16 higher, for example 0x8A and 0x9A.
    if (c == 0x8A || c == 0x8C || c == 0x8E) return (unsigned char)(c + 16);
    // The small form of this letter lies outside the block, at 0xFF.
    if (c == 0x9F) return 0xFF;
    return c;
}

// A "*" first takes nothing; each later mismatch lets it take one more character and retries from
// there. For "a*c" on "abcc" it takes "b", finds the pattern used up with a "c" left, then takes
// "bc" and matches the last "c". Only the latest "*" needs remembering, since longer runs for an
// earlier one cannot help.
bool Match(const char* p, const char* n)
{
    // Iterative wildcard match with back-tracking to the last "*".
    const char* star = nullptr;
    const char* back = nullptr;
    while (*n) {
        if (*p == '*') { star = p++; back = n; continue; }
        if (*p == '?' || (*p && Fold((unsigned char)*p) == Fold((unsigned char)*n))) { p++; n++; continue; }
        if (star) { p = star + 1; n = ++back; continue; }
        return false;
    }
    while (*p == '*') p++;
    // The pattern must be used up too: "ab?" does not match "ab", while "ab*" does.
    return *p == 0;
}

void ToFileTime(const struct timespec& ts, FILETIME& ft)
{
    // Seconds between 1601 and 1970.
    long long t = ((long long)ts.tv_sec + 11644473600LL) * 10000000LL + ts.tv_nsec / 100;
    // Times before 1601 cannot be expressed and become zero.
    if (t < 0) t = 0;
    ft.dwLowDateTime = (DWORD)(t & 0xFFFFFFFF);
    ft.dwHighDateTime = (DWORD)((unsigned long long)t >> 32);
}

// Fills the record for one entry; false when it cannot be reported.
bool Describe(FindState& s, const char* nativeName, const CString& name, WIN32_FIND_DATA* fd)
{
    std::string full = s.folder + nativeName;
    struct stat lst, st;
    // lstat tells whether the entry itself is a link; stat then supplies type, size and times of
    // its target.
    if (lstat(full.c_str(), &lst) != 0) return false;
    bool link = S_ISLNK(lst.st_mode);
    if (link) {
        if (stat(full.c_str(), &st) != 0) return false;
    } else {
        st = lst;
    }
    // The name and its NUL must fit cFileName. A longer name is skipped, not cut, since a cut name
    // would not open the file.
    if (name.GetLength() >= MAX_PATH) return false;
    std::memset(fd, 0, sizeof *fd);
    DWORD attr = 0;
    if (S_ISDIR(st.st_mode)) attr |= FILE_ATTRIBUTE_DIRECTORY;
    if (link) attr |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (nativeName[0] == '.' && std::strcmp(nativeName, ".") && std::strcmp(nativeName, "..")) attr |= FILE_ATTRIBUTE_HIDDEN;
    // Looks at the owner's write bit alone, not at what the current user may do.
    if (!(st.st_mode & S_IWUSR)) attr |= FILE_ATTRIBUTE_READONLY;
    // Gives a plain, writable, visible file the archive bit, so no record comes back without
    // attributes.
    if (!attr) attr = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    fd->dwFileAttributes = attr;
    // The file system keeps no creation time we can rely on; the last change stands in.
    ToFileTime(st.st_mtim, fd->ftCreationTime);
    ToFileTime(st.st_atim, fd->ftLastAccessTime);
    ToFileTime(st.st_mtim, fd->ftLastWriteTime);
    unsigned long long size = S_ISDIR(st.st_mode) ? 0 : (unsigned long long)st.st_size;
    // A size of 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
    fd->nFileSizeHigh = (DWORD)(size >> 32);
    fd->nFileSizeLow = (DWORD)(size & 0xFFFFFFFF);
    std::memcpy(fd->cFileName, name.GetString(), (size_t)name.GetLength() + 1);
    return true;
}

// An entry that cannot be described is passed over and the search goes on. The end of the folder
// and a read error both give false.
bool Next(FindState& s, WIN32_FIND_DATA* fd)
{
    while (struct dirent* e = readdir(s.dir)) {
        CString name = NameFromNative(e->d_name);
        if (!Match(s.pattern.GetString(), name.GetString())) continue;
        if (Describe(s, e->d_name, name, fd)) return true;
    }
    return false;
}

} // namespace

BOOL MatchFilePattern(LPCSTR pszPattern, LPCSTR pszName)
{
    // Only the exact pattern "*.*" is special; "a*.*" still needs a dot in the name.
    if (!pszPattern || !pszName) return FALSE;
    // "*.*" is every name, with or without a dot, as on the platform.
    if (std::strcmp(pszPattern, "*.*") == 0) return TRUE;
    return Match(pszPattern, pszName);
}

HANDLE FindFirstFile(const CString& path, WIN32_FIND_DATA* fd)
{
    if (!fd || !IsWholePath(path)) return INVALID_HANDLE_VALUE;
    int slash = path.ReverseFind('/');
    CString folder = slash >= 0 ? path.Left(slash + 1) : CString("./");
    CString pattern = slash >= 0 ? path.Mid(slash + 1) : path;
    // A path that ends with a slash has no pattern and finds nothing.
    if (pattern.IsEmpty()) return INVALID_HANDLE_VALUE;
    if (pattern == "*.*") pattern = "*";
    auto* s = new FindState;
    s->folder = NameToNative(folder);
    s->pattern = pattern;
    s->dir = opendir(s->folder.c_str());
    // On failure everything is released here, so the caller has no handle to close.
    if (!s->dir || !Next(*s, fd)) {
        if (s->dir) closedir(s->dir);
        delete s;
        return INVALID_HANDLE_VALUE;
    }
    return s;
}

BOOL FindNextFile(HANDLE h, WIN32_FIND_DATA* fd)
{
    if (!h || h == INVALID_HANDLE_VALUE || !fd) return FALSE;
    return Next(*static_cast<FindState*>(h), fd) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE h)
{
    if (!h || h == INVALID_HANDLE_VALUE) return FALSE;
    auto* s = static_cast<FindState*>(h);
    if (s->dir) closedir(s->dir);
    delete s;
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* in, FILETIME* out)
{
    if (!in || !out) return FALSE;
    long long t = ((long long)in->dwHighDateTime << 32) | in->dwLowDateTime;
    // Whole seconds serve only to look up the zone offset; t keeps its fraction.
    time_t unixSec = (time_t)(t / 10000000LL - 11644473600LL);
    struct tm local;
    long long offset = 0;
    // The offset is the one in force at that moment, daylight saving included. One hour east adds
    // 36,000,000,000 units; if the lookup fails, the time is copied unchanged.
    if (localtime_r(&unixSec, &local)) offset = local.tm_gmtoff;
    t += offset * 10000000LL;
    if (t < 0) t = 0;
    out->dwLowDateTime = (DWORD)(t & 0xFFFFFFFF);
    out->dwHighDateTime = (DWORD)((unsigned long long)t >> 32);
    return TRUE;
}
