/*
 * Finds the CD drives by reading the kernel's table, taking the names from it and trying each one
 * as a device. AfxListCDDrives reads the file into a bounded buffer and passes it to
 * AfxParseCDDriveNames, which works on text alone and needs no drive. The names come back filtered
 * and sorted, and those whose device under /dev answers as a CD-ROM go to the caller. Failures
 * give an empty or shorter list, not an error.
 */
#include "platform/cdrom/CDRom.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {
// The kernel's table is a few lines of a few hundred bytes; more than this is not its table.
const size_t kMaxInfoBytes = 64 * 1024;
const size_t kMaxLineBytes = 4096;
const size_t kMaxNameBytes = 32;
const int kMaxDrives = 256;
const char kNameKey[] = "drive name:";

// Neither '/' nor '.' passes, so "/dev/" with the name appended is an entry directly in that
// folder.
bool IsDeviceName(const std::string& s)
{
    if (s.empty() || s.size() > kMaxNameBytes) return false;
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// "sr2" before "sr10": shorter names first, then by their bytes.
bool NumberedBefore(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool IsCDRomDevice(const std::string& strPath)
{
    // O_NONBLOCK lets the open succeed on a drive without a disc.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The driver answers with a mask of capabilities, zero or more; a device that does not know
    // the request gives -1.
    const bool bCDRom = ::ioctl(fd, CDROM_GET_CAPABILITY, 0) >= 0;
    ::close(fd);
    return bCDRom;
}
}

void AfxParseCDDriveNames(const char* pText, size_t nLength, CStringArray& arrNames)
{
    arrNames.RemoveAll();
    if (!pText) return;
    std::vector<std::string> names;
    size_t nLine = 0;
    while (nLine < nLength) {
        const void* pEnd = std::memchr(pText + nLine, '\n', nLength - nLine);
        // The last line may lack its newline; it then ends with the text.
        const size_t nEnd = pEnd ? (size_t)((const char*)pEnd - pText) : nLength;
        const size_t nSize = nEnd - nLine;
        const size_t nKey = sizeof(kNameKey) - 1;
        // The key must stand at the very start of the line. "drive name:", two tabs, "sr1", a tab
        // and "sr0" give sr0 and sr1 after sorting.
        if (nSize <= kMaxLineBytes && nSize >= nKey && std::memcmp(pText + nLine, kNameKey, nKey) == 0) {
            size_t i = nLine + nKey;
            while (i < nEnd) {
                while (i < nEnd && (pText[i] == ' ' || pText[i] == '\t' || pText[i] == '\r')) i++;
                size_t j = i;
                while (j < nEnd && pText[j] != ' ' && pText[j] != '\t' && pText[j] != '\r') j++;
                // Blanks at the end of the line leave an empty word, which is skipped.
                if (j > i) {
                    const std::string word(pText + i, j - i);
                    if (IsDeviceName(word) && std::find(names.begin(), names.end(), word) == names.end()
                        && (int)names.size() < kMaxDrives)
                        names.push_back(word);
                }
                i = j;
            }
        }
        // After a last line without newline this is nLength + 1, which also ends the loop.
        nLine = nEnd + 1;
    }
    std::sort(names.begin(), names.end(), NumberedBefore);
    for (const std::string& s : names) arrNames.Add(s.c_str());
}

int AfxListCDDrives(LPCTSTR lpszInfoFile, CStringArray& arrDevices)
{
    arrDevices.RemoveAll();
    if (!lpszInfoFile) return 0;
    const int fd = ::open(lpszInfoFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    // A file of the proc file system tells no size: read until its end, up to the limit.
    std::vector<char> text(kMaxInfoBytes);
    size_t nRead = 0;
    while (nRead < text.size()) {
        const ssize_t n = ::read(fd, text.data() + nRead, text.size() - nRead);
        // A signal can interrupt the read before any byte arrives; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        // End of file and an error both stop here, and what was read so far is still parsed.
        if (n <= 0) break;
        nRead += (size_t)n;
    }
    ::close(fd);
    CStringArray names;
    AfxParseCDDriveNames(text.data(), nRead, names);
    for (INT_PTR i = 0; i < names.GetSize(); i++) {
        const std::string strPath = std::string("/dev/") + names[i].GetString();
        if (IsCDRomDevice(strPath)) arrDevices.Add(strPath.c_str());
    }
    return (int)arrDevices.GetSize();
}
